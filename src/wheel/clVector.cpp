/*
 * Keeps rectangles in a list and answers which one holds a point, with a cursor that carries the
 * answer between calls. Find moves the cursor, and the getters then read key, description or sort
 * key from the item it stands on. GetKeySorted_First reorders that same list, so item numbers
 * taken before it may name other items afterwards.
 */
#include "wheel/clVector.h"

#include <utility>

#include "platform/plain/BasicText.h"

clVector::clVector() { clear(); }

void clVector::AddItem(float sx, float sy, float sdx, float sdy, const QString& sinfo, const QString& sKey,
                       std::int16_t SortKey, const QString& Description) {
    const long index = count_ + 1;
    // A count kept beside the vector's own storage: from 10, the 11th item raises it to 11 + 10 =
    // 21.
    if (index > capacity_) capacity_ = index + growth_;
    items_.resize(static_cast<size_t>(index) + 1);
    Item& it = items_[static_cast<size_t>(index)];
    it.x = sx;
    it.y = sy;
    it.dx = sdx;
    it.dy = sdy;
    it.info = sinfo;
    it.key = sKey;
    it.sortKey = SortKey;
    it.description = Description;
    count_ = index;
}

void clVector::clear() {
    // One blank item fills slot 0, so the first AddItem lands at index 1.
    items_.assign(1, Item{});
    count_ = 0;
    cursor_ = 0;
    capacity_ = 10;
    growth_ = 10;
}

QString clVector::Find(float x, float Y) {
    cursor_ = 0;
    QString result;
    // A hit with empty text leaves result empty, so the search goes on to items beneath it.
    while (result.isEmpty() && cursor_ < count_) {
        ++cursor_;
        const Item& it = items_[static_cast<size_t>(cursor_)];
        if (x >= it.x && x <= it.x + it.dx && Y >= it.y && Y <= it.y + it.dy) result = it.info;
    }
    return result;
}

const clVector::Item* clVector::atCursor() const {
    // The cursor is 0 after clear, and SetActIndex does no range check.
    if (cursor_ < 1 || cursor_ > count_) return nullptr;
    return &items_[static_cast<size_t>(cursor_)];
}

QString clVector::getKey() const {
    const Item* it = atCursor();
    return it ? it->key : QString();
}

QString clVector::getDescription() const {
    const Item* it = atCursor();
    return it ? it->description : QString();
}

QString clVector::GetKeySorted_First() {
    if (count_ == 0) return QString();
    // Exchange sort: neighbours swap only when the later key is strictly smaller, which keeps
    // items of equal sort keys in the order they were added.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (long i = 1; i < count_; ++i) {
            Item& a = items_[static_cast<size_t>(i)];
            Item& b = items_[static_cast<size_t>(i + 1)];
            if (b.sortKey < a.sortKey) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
    cursor_ = 1;
    return items_[1].key;
}

QString clVector::GetKeySorted_Next() {
    // On the last item the cursor stays put, so repeated calls keep returning "".
    if (count_ == 0 || cursor_ >= count_) return QString();
    ++cursor_;
    return items_[static_cast<size_t>(cursor_)].key;
}

QVariant clVector::GetActIndex() const { return QVariant::fromValue<std::int16_t>(cursor_); }

QVariant clVector::GetActSortKey() const {
    const Item* it = atCursor();
    return it ? QVariant::fromValue<std::int16_t>(it->sortKey) : QVariant();
}

void clVector::SetActIndex(const QVariant& Idx) { cursor_ = morvalen::basic::CInt(Idx.toDouble()); }
