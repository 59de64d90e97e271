#pragma once
// An ordered list of stored-horoscope ids with one cursor, walked like a record set: MoveFirst,
// then Item and either Delete (the next id moves under the cursor) or MoveNext, until EOF. The
// extended search fills the one instance Suchergebnis and narrows it criterion by criterion; the
// horoscope browser then lists those charts instead of the whole database.
//
// Positions count from 1. The cursor is 0 after creation and after clear; positions past the
// count lie past the end. The capacity starts at 100 and grows by 100 at a time.
#include <cstdint>
#include <memory>
#include <vector>

class clVektorID {
public:
    static constexpr int kSchritt = 100;
    // Count and cursor are signed 16-bit numbers. The list holds at most 32,766 ids, so that the
    // largest cursor (32,767) always lies past the end and every walk ends.
    static constexpr int kMaxCursor = 32767;
    static constexpr int kMaxAnzahl = kMaxCursor - 1;

    clVektorID();
    ~clVektorID();

    // Appends an id; the cursor stays. A full list (kMaxAnzahl ids) ignores further ids.
    void AddItem(int32_t id);
    void MoveFirst();
    // Moves on by one without checking the count; the largest cursor stays where it is.
    void MoveNext();
    // True when the cursor lies past the count (EOF itself is a macro of the C library).
    bool EOF_() const;
    // The id at the cursor, 0 when the cursor designates none.
    int32_t Item() const;
    // Removes the id at the cursor; later ids move one position forward, the cursor keeps its
    // value. Nothing happens when the cursor designates no id.
    void Delete();
    int16_t ItemCount() const;
    // Discards all ids; capacity back to 100, count and cursor 0.
    void clear();

    // The number of positions reserved (for tests and diagnostics).
    int Kapazitaet() const { return static_cast<int>(ids_.size()); }

private:
    std::vector<int32_t> ids_;  // capacity positions; ids at 0 .. anzahl_ - 1
    int16_t anzahl_ = 0;
    int16_t cursor_ = 0;
};

// The result list of the extended search: no list until the browser's search button makes one.
extern std::unique_ptr<clVektorID> Suchergebnis;
