#pragma once
// An ordered list of stored-horoscope ids with one cursor, walked like a record set: MoveFirst,
// then Item and either Delete (the next id moves under the cursor) or MoveNext, until EOF. The
// extended search fills the one instance Suchergebnis and narrows it criterion by criterion; the
// horoscope browser then lists those charts instead of the whole database.
//
// Positions count from 1. The cursor is 0 after creation and after clear; positions past the
// count lie past the end. The capacity starts at 100 and grows by 100 at a time.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class clVektorID {
public:
    static constexpr int kSchritt = 100;
    // Count and cursor are 32-bit numbers: a search over every stored chart keeps every match.
    // The list holds at most `grenze` ids, so that the largest cursor (grenze + 1) always lies
    // past the end and every walk ends.
    static constexpr int32_t kMaxAnzahl = INT32_MAX - 1;

    explicit clVektorID(int32_t grenze = kMaxAnzahl);
    ~clVektorID();

    // Appends an id (a Person id: 64 bits, as the database numbers them); the cursor stays. A
    // full list (grenze ids) ignores further ids.
    void AddItem(int64_t id);
    void MoveFirst();
    // Moves on by one without checking the count; the largest cursor stays where it is.
    void MoveNext();
    // True when the cursor lies past the count (EOF itself is a macro of the C library).
    bool EOF_() const;
    // The id at the cursor, 0 when the cursor designates none.
    int64_t Item() const;
    // Removes the id at the cursor; later ids move one position forward, the cursor keeps its
    // value. Nothing happens when the cursor designates no id.
    void Delete();
    int32_t ItemCount() const;
    // The most ids the list holds.
    int32_t Grenze() const { return grenze_; }
    // Discards all ids; capacity back to 100, count and cursor 0.
    void clear();

    // The number of positions reserved (for tests and diagnostics).
    int Kapazitaet() const { return static_cast<int>(ids_.size()); }

private:
    std::vector<int64_t> ids_;  // capacity positions; ids at 0 .. anzahl_ - 1
    int32_t grenze_;
    int32_t anzahl_ = 0;
    int32_t cursor_ = 0;
};

// The result list of the extended search: no list until the browser's search button makes one.
extern std::unique_ptr<clVektorID> Suchergebnis;
