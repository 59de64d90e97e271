/*
 * Lets code that fills a ComboTarget run without a widget; a test then reads the public vectors,
 * where one index gives a row's text and data.
 */
#pragma once
// A combo/list fill target for tests: keeps the entries in vectors.
#include <QString>
#include <vector>

#include "platform/ComboFill.h"

namespace morvalen::testing {

class VectorCombo : public platform::ComboTarget {
public:
    void clear() override {
        texts.clear();
        data.clear();
        current = -1;
    }
    void addItem(const QString& text, qint64 itemData) override {
        texts.push_back(text);
        data.push_back(itemData);
    }
    int count() const override { return static_cast<int>(texts.size()); }
    // at() throws std::out_of_range for a missing row, -1 included.
    QString itemText(int index) const override { return texts.at(index); }
    qint64 itemData(int index) const override { return data.at(index); }
    int currentIndex() const override { return current; }
    void setCurrentIndex(int index) override { current = index; }

    std::vector<QString> texts;
    std::vector<qint64> data;
    // No row chosen; addItem leaves it so, where a QComboBox would select its first entry.
    int current = -1;
};

}  // namespace morvalen::testing
