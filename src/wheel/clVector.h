#pragma once
// The clickable rectangles (hot spots) of a drawing: each with the status text of a click, an
// interpretation-text key, a sort key and a description. The chart window keeps one list for its
// wheel, the data panel one for its tables; the text reader walks the panel's keys in sort order.
// Items and the cursor are counted from 1; cursor 0 stands before the first item.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

class clVector {
public:
    clVector();

    void AddItem(float sx, float sy, float sdx, float sdy, const QString& sinfo, const QString& sKey,
                 std::int16_t SortKey, const QString& Description);
    void clear();
    // Status text of the first item (in list order) whose rectangle, borders included, holds the
    // point and whose text is not empty; "" when none. The cursor stays on the hit item, or on
    // the last item after a miss.
    QString Find(float x, float Y);
    // Key and description under the cursor; "" when the cursor stands on no item.
    QString getKey() const;
    QString getDescription() const;
    // Sorts the items by sort key (stable; the sorted order replaces the stored one), puts the
    // cursor on the first and returns its key; "" for an empty list.
    QString GetKeySorted_First();
    // Advances the cursor and returns that item's key; "" (cursor unchanged) at the end.
    QString GetKeySorted_Next();
    QVariant GetActIndex() const;
    // Sort key under the cursor; an empty value when the cursor stands on no item.
    QVariant GetActSortKey() const;
    void SetActIndex(const QVariant& Idx);

    // Item count and the storage reserved (grows to the new item's index + 10 when full).
    long Count() const { return count_; }
    long Capacity() const { return capacity_; }

private:
    struct Item {
        float x = 0, y = 0, dx = 0, dy = 0;
        QString info, key, description;
        std::int16_t sortKey = 0;
    };
    const Item* atCursor() const;

    std::vector<Item> items_;  // items_[0] unused, so indices are the 1-based item numbers
    long count_ = 0;
    long capacity_ = 10;
    long growth_ = 10;
    std::int16_t cursor_ = 0;
};
