#pragma once
// What the data panel shows of the current chart, drawn on any four surfaces (the panel's
// pictures, images, recordings): the person box, the position list with the house cusps, the
// aspect grid with its point glyphs, and the distribution over elements, qualities, Yang and Yin
// and quadrants. It keeps the hot-spot list of the grid, rebuilt by every update.
//
// Everything is read from Horoskop_akt, its reference charts and the catalogues; run twice on the
// same state it draws the same pictures. It leaves Config_Horoskopart on the chart's kind (the
// text panel and the text print take their text file from it).
#include <QRectF>
#include <QString>
#include <string>

#include "config/Ortstexte.h"
#include "texts/Hotspots.h"
#include "wheel/clVector.h"

namespace morvalen::platform {
class Surface;
}

namespace morvalen::texts {

// The panel's texts in the current language.
struct DatenTexte {
    HotspotTexte Hotspot;
    QString Kein_Separator = QStringLiteral("Kein Seperator gefunden (;)");
    QString Aktuelles_Horoskop = QStringLiteral("Aktuelles Horoskop");
    QString Elemente[4] = {QStringLiteral("Feuer  "), QStringLiteral("Erde   "), QStringLiteral("Luft   "),
                           QStringLiteral("Wasser ")};
    QString Qualitaeten[3] = {QStringLiteral("Kardinal     "), QStringLiteral("Fix          "),
                              QStringLiteral("Veränderlich ")};
    QString Koepfe[3] = {QStringLiteral("Zeichen"), QStringLiteral("Haus"), QStringLiteral("Z+H")};
    QString Quadrant = QStringLiteral("Quadrant ");
    QString Druck = QStringLiteral("Druck: ");
    // The person box's words that are not names: the combin place's head, and the compass words
    // and zone names of the coordinates and the time zone.
    QString Combinort = QStringLiteral("Combinort: ");
    config::Ortstexte Ort;

    // German for every language parameter but 2 (English).
    static DatenTexte forLanguage(bool english);
};

class DatenZeichnung {
public:
    // The update: clears and redraws the four pictures and rebuilds the hot-spot list. A failure
    // shows its message and ends the update there: what was drawn stays, the pictures not yet
    // reached keep what they showed, the list holds what was added so far.
    void Horoskop_Daten_Update(morvalen::platform::Surface& person, morvalen::platform::Surface& aspekt,
                               morvalen::platform::Surface& planeten, morvalen::platform::Surface& verteilung);

    // The person box alone, drawn again (after a language switch). False when its failure
    // message was shown.
    bool Person_Update(morvalen::platform::Surface& person) { return this->person(person); }

    clVector& Hotspot_List() { return hotspots_; }

    DatenTexte Texte;
    // Subtracted from the base font size 9 of the person box, the positions and the distribution.
    float Fontsize_Offset = 0;
    // The part of the person box a button covers (twips; none when empty): a line of the box that
    // would run under it, or out of the box, is set smaller until it fits beside it.
    QRectF Person_Aussparung;

private:
    bool person(morvalen::platform::Surface& s);
    bool planeten(morvalen::platform::Surface& s, const Aspektgitter& g);
    bool aspekte(morvalen::platform::Surface& s, Aspektgitter& g);
    void verteilung(morvalen::platform::Surface& s);

    clVector hotspots_;
};

}  // namespace morvalen::texts
