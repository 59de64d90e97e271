/*
 * Swaps the German words in coordinate and time zone texts for those of the window language,
 * leaving the numbers alone. forLanguage picks the words; Koordinate and Zone only read them.
 */
#include "config/Ortstexte.h"

#include <QRegularExpression>

namespace morvalen::config {

Ortstexte Ortstexte::forLanguage(bool english) {
    Ortstexte t;
    if (english) {
        t.Richtungen[0] = QStringLiteral(" East");
        t.Richtungen[1] = QStringLiteral(" West");
        t.Richtungen[2] = QStringLiteral(" North");
        t.Richtungen[3] = QStringLiteral(" South");
        t.Englisch = true;
    }
    return t;
}

QString Ortstexte::Koordinate(const std::string& text) const {
    static const Ortstexte deutsch;
    QString k = QString::fromStdString(text);
    for (int i = 0; i < 4; ++i)
        if (k.endsWith(deutsch.Richtungen[i])) {
            // A text ending in " Ost" loses those four characters and gets " East"; one without a
            // known ending comes back unchanged.
            k.chop(deutsch.Richtungen[i].size());
            return k + Richtungen[i];
        }
    return k;
}

QString Ortstexte::Zone(const QString& text) const {
    if (!Englisch) return text;
    // The three zones with German names, and the summer-time mark the chart adds.
    static const QRegularExpression zone(QStringLiteral("^(WEZ|MEZ|OEZ)\\b"));
    static const QRegularExpression sommerzeit(QStringLiteral("\\bSZ( [-+]\\d+)$"));
    QString z = text;
    const auto m = zone.match(z);
    if (m.hasMatch()) {
        const QString kurz = m.captured(1);
        z.replace(0, kurz.size(),
                  kurz == QLatin1String("WEZ")   ? QStringLiteral("WET")
                  : kurz == QLatin1String("MEZ") ? QStringLiteral("CET")
                                                 : QStringLiteral("EET"));
    }
    // The mark counts only when a signed number after it ends the text: "MEZ (GMT+1) SZ +1"
    // becomes "CET (GMT+1) DST +1".
    z.replace(sommerzeit, QStringLiteral("DST\\1"));
    return z;
}

}  // namespace morvalen::config
