#pragma once
// What the non-window code (catalogues, place lookups) needs of a combo or list box: fill it with
// texts that carry an id as item data, and choose an entry. Window code adapts QComboBox and
// QListWidget to it (platform/widgets/ComboAdapters.h); tests use a plain vector.
#include <QString>
#include <QtGlobal>

namespace morvalen::platform {

class ComboTarget {
public:
    virtual ~ComboTarget() = default;
    virtual void clear() = 0;
    virtual void addItem(const QString& text, qint64 itemData) = 0;
    virtual int count() const = 0;
    virtual QString itemText(int index) const = 0;
    virtual qint64 itemData(int index) const = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;  // -1: no entry chosen
};

}  // namespace morvalen::platform
