/*
 * Cuts a text by trying ever shorter beginnings against the caller's width function, at word ends
 * first if asked, then letter by letter. The mark alone, or nothing, is the last resort.
 */
#include "platform/Auslassung.h"

namespace morvalen::platform {

namespace {

// A comma, a full stop or a hyphen before the mark would read as part of the text.
QString ohneZeichen(QString t) {
    while (!t.isEmpty() && QStringLiteral(" ,;:.-").contains(t.back())) t.chop(1);
    return t;
}

bool leer(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

QString Gekuerzt(const QString& text, double raum, const std::function<double(const QString&)>& breite,
                 Schnitt schnitt) {
    if (breite(text) <= raum) return text;
    const auto passt = [&](const QString& t) { return !leer(t) && breite(t + kAuslassung) <= raum; };
    QString teil;
    if (schnitt == Schnitt::Woerter) {
        for (qsizetype i = text.size() - 1; i > 0 && teil.isEmpty(); --i) {
            // Position i is a cut if a blank stands there or a hyphen just before: "Anna-Maria
            // Berg" in 8 characters fails at 10 and cuts at 5, giving "Anna…".
            if (text.at(i) != QLatin1Char(' ') && text.at(i - 1) != QLatin1Char('-')) continue;
            const QString t = ohneZeichen(text.left(i));
            if (passt(t)) teil = t;
        }
    }
    if (teil.isEmpty()) {
        // Also reached in word mode when no word end fits; each pass drops at least one letter, so
        // the loop ends.
        teil = ohneZeichen(text);
        while (!leer(teil) && !passt(teil)) teil = ohneZeichen(teil.chopped(1));
        if (leer(teil)) teil.clear();
    }
    if (!teil.isEmpty()) return teil + kAuslassung;
    return breite(kAuslassung) <= raum ? kAuslassung : QString();
}

QString Spaltentext(const QString& text, int zeichen) {
    return Gekuerzt(
        text, zeichen, [](const QString& t) { return static_cast<double>(t.size()); }, Schnitt::Zeichen);
}

}  // namespace morvalen::platform
