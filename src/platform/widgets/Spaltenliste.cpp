#include "platform/widgets/Spaltenliste.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetricsF>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace morvalen::platform {

namespace {

class Zeilen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), Zeilenhoehe(option.font)));
        return s;
    }
};

}  // namespace

int Zeilenhoehe(const QFont& schrift) {
    const QFontMetricsF fm(schrift);
    // The ink that reaches highest and lowest, measured from the baseline.
    const QRectF tinte = fm.tightBoundingRect(QStringLiteral("ÄÖÜÅÉÂÑ()gjpqy"));
    // The views centre the font's line in the row: its middle, measured from the baseline.
    const double mitte = fm.height() / 2 - fm.ascent();
    const double halb = std::max(mitte - tinte.top(), tinte.bottom() - mitte);
    // One pixel above and below for the blank line, one for rounding the line's place.
    return 2 * static_cast<int>(std::ceil(halb)) + 3;
}

void Spaltenliste(QAbstractItemView* liste) {
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    liste->setFont(mono);
    liste->setItemDelegate(new Zeilen(liste));
}

}  // namespace morvalen::platform
