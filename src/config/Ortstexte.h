#pragma once
// A place's coordinates and time zone in the language of the windows. The coordinate texts name
// their direction in German (" Ost", " West", " Nord", " Süd") and the places database names the
// zones of Europe in German ("MEZ (GMT+1)", with " SZ +1" for summer time added by the chart);
// these turn them into English. The data panel, the entry dialogs, the current-sky settings and
// the rhythm print show them so.
#include <QString>
#include <string>

namespace morvalen::config {

struct Ortstexte {
    // The compass words the coordinate texts end in: east, west, north, south.
    QString Richtungen[4] = {QStringLiteral(" Ost"), QStringLiteral(" West"), QStringLiteral(" Nord"),
                             QStringLiteral(" Süd")};
    bool Englisch = false;

    // German for every language parameter but 2 (English).
    static Ortstexte forLanguage(bool english);

    // A coordinate text (which names its direction in German) in this language.
    QString Koordinate(const std::string& text) const;
    // A time zone's text as the chart holds it ("MEZ (GMT+1) SZ +1") in this language.
    QString Zone(const QString& text) const;
};

}  // namespace morvalen::config
