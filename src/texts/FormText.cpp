/*
 * Strips tags in one left-to-right scan, copying the text between them.
 */
#include "texts/FormText.h"

namespace morvalen::texts::FormText {

QString Remove_Tags(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) break;
        const qsizetype gt = text.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0) break;
        // The blanks end at lt at the latest, so a piece of blanks alone adds nothing.
        qsizetype start = pos;
        while (start < lt && text.at(start) == QLatin1Char(' ')) ++start;
        out.append(QStringView(text).mid(start, lt - start));
        pos = gt + 1;
    }
    // After an unclosed "<", pos still stands before its piece, whose leading blanks therefore
    // survive.
    out.append(QStringView(text).mid(pos));
    return out;
}

}  // namespace morvalen::texts::FormText
