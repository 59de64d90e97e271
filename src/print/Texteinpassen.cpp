// Texts fitted to the room a page gives them: the titles of every printed page (a chart's name
// over its wheel, a person's name over a time graphic, a map or a diagram) and the lines of the
// business card. Names are the user's own and may be of any length; the room is not.
#include <algorithm>

#include "platform/Auslassung.h"
#include "platform/widgets/Surface.h"
#include "print/Print.h"

namespace Print {

namespace {

// The smallest size, in points, a text is set in to fit its box: that of the page's footer.
constexpr double kKleinsteEinpassung = 6;

}  // namespace

Eingepasst Text_einpassen(Surface& d, const QString& text, double breite, double kleinste) {
    const double groesse = d.FontSize();
    // Smaller first, down to what still reads on paper (a text already set smaller keeps its
    // size): a name read whole is worth more than its size.
    kleinste = std::min(groesse, std::max(kleinste, kKleinsteEinpassung));
    Eingepasst e{text, groesse};
    for (double g = groesse; d.TextWidth(text) > breite && g - 0.25 >= kleinste - 1e-9;) {
        g -= 0.25;
        d.FontSize(g);
        e.groesse = g;
    }
    // Then cut after the last whole word that fits, with the mark.
    if (d.TextWidth(text) > breite)
        e.text = morvalen::platform::Gekuerzt(text, breite, [&d](const QString& t) { return d.TextWidth(t); });
    d.FontSize(groesse);
    return e;
}

Eingepasst Titel_einpassen(Surface& d, const QString& text, double breite) {
    return Text_einpassen(d, text, breite, 0.75 * d.FontSize());
}

QString Print_Titel(Surface& d, const QString& text, double breite, bool zeilenende) {
    const double groesse = d.FontSize();
    const Eingepasst e = Titel_einpassen(d, text, breite);
    d.FontSize(e.groesse);
    d.Print(e.text, zeilenende);
    d.FontSize(groesse);
    return e.text;
}

void Print_Text_Breite(Surface& d, QString text, double breite) {
    const double groesse = d.FontSize();
    const Eingepasst e = Text_einpassen(d, text, breite, kKleinsteEinpassung);
    d.FontSize(e.groesse);
    d.Print(e.text);
    d.FontSize(groesse);
}

}  // namespace Print
