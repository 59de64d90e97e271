#include "platform/widgets/Gekuerzte_Liste.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/Auslassung.h"

namespace morvalen::platform {

Gekuerzte_Liste::Gekuerzte_Liste(QWidget* parent) : QComboBox(parent) {}

QString Gekuerzte_Liste::Angezeigter_Text() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The style draws the text a pixel in from either side of the field.
    const QFontMetricsF fm(font());
    return Gekuerzt(
        opt.currentText, feld.width() - 2, [&fm](const QString& t) { return fm.horizontalAdvance(t); },
        Schnitt::Zeichen);
}

void Gekuerzte_Liste::paintEvent(QPaintEvent*) {
    // As QComboBox draws itself, with the text cut to the field.
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = Angezeigter_Text();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

}  // namespace morvalen::platform
