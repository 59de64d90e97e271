/*
 * Lets code that fills a ComboTarget work on either a combo box or a list widget. Each call is
 * forwarded to the wrapped widget, so the adapters keep no entries of their own. They hold plain
 * pointers without owning them, and the widget must outlive its adapter.
 */
#pragma once
// QComboBox and QListWidget as fill targets of the catalogues and place lookups.
#include <QComboBox>
#include <QListWidget>

#include "platform/ComboFill.h"

namespace morvalen::platform {

class ComboBoxTarget : public ComboTarget {
public:
    explicit ComboBoxTarget(QComboBox* box) : box_(box) {}
    void clear() override { box_->clear(); }
    void addItem(const QString& text, qint64 itemData) override { box_->addItem(text, QVariant::fromValue(itemData)); }
    int count() const override { return box_->count(); }
    QString itemText(int index) const override { return box_->itemText(index); }
    // An entry without data reads as 0, because an invalid QVariant converts to that.
    qint64 itemData(int index) const override { return box_->itemData(index).toLongLong(); }
    int currentIndex() const override { return box_->currentIndex(); }
    void setCurrentIndex(int index) override { box_->setCurrentIndex(index); }

private:
    QComboBox* box_;
};

class ListWidgetTarget : public ComboTarget {
public:
    explicit ListWidgetTarget(QListWidget* list) : list_(list) {}
    void clear() override { list_->clear(); }
    void addItem(const QString& text, qint64 itemData) override {
        // Passing the list to the constructor appends the item and gives the list ownership, so no
        // addItem or delete follows.
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, QVariant::fromValue(itemData));
    }
    int count() const override { return list_->count(); }
    QString itemText(int index) const override { return list_->item(index)->text(); }
    qint64 itemData(int index) const override { return list_->item(index)->data(Qt::UserRole).toLongLong(); }
    // The row is -1 when the list has no current item.
    int currentIndex() const override { return list_->currentRow(); }
    void setCurrentIndex(int index) override { list_->setCurrentRow(index); }

private:
    QListWidget* list_;
};

}  // namespace morvalen::platform
