/*
 * The vector's size is the reserved capacity, so the count alone says which slots are live, and
 * slots past it hold 0. Deleting never shrinks the vector; clear sets it back.
 */
#include "dbcore/clVektorID.h"

#include <algorithm>

std::unique_ptr<clVektorID> Suchergebnis;

clVektorID::clVektorID(int32_t grenze) : ids_(kSchritt, 0), grenze_(grenze < 1 ? 1 : grenze) {}

clVektorID::~clVektorID() {
    anzahl_ = 0;
    cursor_ = 0;
}

void clVektorID::AddItem(int64_t id) {
    if (anzahl_ >= grenze_) return;
    if (static_cast<size_t>(anzahl_) + 1 > ids_.size()) ids_.resize(ids_.size() + kSchritt, 0);
    ids_[static_cast<size_t>(anzahl_)] = id;
    ++anzahl_;
}

void clVektorID::MoveFirst() { cursor_ = 1; }

void clVektorID::MoveNext() {
    // The largest cursor is past every possible count already.
    if (cursor_ <= grenze_) ++cursor_;
}

bool clVektorID::EOF_() const { return cursor_ > anzahl_; }

int64_t clVektorID::Item() const {
    if (cursor_ < 1 || cursor_ > anzahl_) return 0;
    return ids_[static_cast<size_t>(cursor_ - 1)];
}

void clVektorID::Delete() {
    if (cursor_ < 1 || cursor_ > anzahl_) return;
    auto pos = ids_.begin() + (cursor_ - 1);
    // With ids 7, 8, 9 and cursor 2, 9 moves onto 8 and the count drops to 2. The cursor now
    // designates 9, so a MoveNext here would skip it.
    std::move(pos + 1, ids_.begin() + anzahl_, pos);
    --anzahl_;
    ids_[static_cast<size_t>(anzahl_)] = 0;
}

int32_t clVektorID::ItemCount() const { return anzahl_; }

void clVektorID::clear() {
    ids_.assign(kSchritt, 0);
    anzahl_ = 0;
    cursor_ = 0;
}
