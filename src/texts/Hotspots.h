#pragma once
// The hot spots of the data panel's aspect grid and their text keys, computed without any window.
//
// A hot spot joins a rectangle of the aspect grid (twips of the grid picture) with the status text
// of a click (sinfo), the key list that names the interpretation texts of the element (sKey), the
// order of the printed texts (SortKey) and a description (the "<DESCRIPTION>" of a text). The
// interpretation text files are written against these keys, so their form is fixed:
//
//   point, chart with cusps      "Sonne 5|Sonne H10"         (name, sign 1..12; name, " H", house)
//   point, chart without cusps   "Sonne 5"
//   point of a solar return      "Sonne 5|Sonne H10|REF Sonne 5|REF Sonne H12" (radix parts last)
//   aspect                       "[KON ][HARM ][ASP ][]Sonne Mond"  (SPAN instead of HARM when tense)
//   aspect with mirror point     "[SP0 ][KON ][HARM ][ASP ][]Sonne Mond"
//   mirror point alone           "[SP0 ]Sonne Mond"
//   solar aspect repeating a radix main aspect
//                                "[RR_KON ][RR_HARM ][RR_ASP ][KON ][HARM ][ASP ][]Sonne Mond"
//
// A key list is split at "|"; each part is looked up on its own. A part with brackets is a
// template: each bracketed alternative + the text after the last "]", in order, then that text
// alone. Point names are those of Config_Planeten in the current language (common parameter 36),
// so the keys of an English interface read "Sun 5|Sun H10"; aspect codes are the same in both.
//
// Sort keys: the AC 1 (solar return 150); a cell with the AC as second point 2 (solar return:
// aspect id + 150, radix repetition radix aspect id + 500); point p 100 * p; cell (c, r)
// 100 * c + aspect id (radix repetition 1000 * c + radix aspect id). Equal sort keys keep list order.
//
// Public API (the panel, the text reader and the text print use only this):
//   Aspektgitter::Aktuell(W, H, texte)  the charts, layer and point counts of the grid of Horoskop_akt
//   HotspotBau::Punkt / Zelle     one point or cell hot spot, exactly as the panel shows it
//   Gitter_durchlaufen            the same walk with a visitor that draws each step (the panel)
//   Hotspots_bauen(list, ...)     the whole list of Horoskop_akt in the panel's order (left column,
//                                 top row, then the cells column by column), without drawing
//
// Everything reads Horoskop_akt, its reference charts and the catalogues, and leaves the aspect
// catalogue's cursor on the last aspect used and Config_Horoskopart on the chart's kind. A
// failure (a kind, point or aspect id missing from its catalogue) shows its message and ends.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class clHoroskop;
class clVector;

namespace morvalen::texts {

// The texts of the hot spots in the current language.
struct HotspotTexte {
    QString Haus = QStringLiteral(", Haus ");
    QString Ruecklaeufig = QStringLiteral(" rückläufig");
    QString Zunehmend = QStringLiteral(", zunehmend");
    QString Wiederholung = QStringLiteral("; Wiederholung vom Radix");
    QString Unbekannter_Typ = QStringLiteral("Unbekannter Horoskoptyp: ");

    // German for every language parameter but 2 (English).
    static HotspotTexte forLanguage(bool english);
    // The texts of common parameter 36 as it stands.
    static HotspotTexte aktuell();
};

struct Hotspot {
    float sx = 0, sy = 0, sdx = 0, sdy = 0;
    QString sinfo;
    QString sKey;
    std::int16_t SortKey = 0;
    QString Description;
};

// The grid of the current chart: which chart gives the top row (and the position list), which the
// left column, whose cusps are listed, and which aspect layer the cells show.
struct Aspektgitter {
    QString Art;                    // the kind's short code
    clHoroskop* Liste = nullptr;    // top row and position list: SYN Ref(1), else Horoskop_akt
    clHoroskop* Zeilen = nullptr;   // left column: SYN Ref(2); Ref(1) with radix inside and aspects to it
    clHoroskop* Spitzen = nullptr;  // listed cusps: TRA, PRO, DIR Ref(1), else the list chart
    clHoroskop* Radix = nullptr;    // SOL only: Ref(1), whose positions and aspects the keys add
    int Schicht = 0;                // 1 with aspects to the reference chart, else 0; mirror layer + 2
    int nListe = 0, nZeilen = 0, nSpalten = 0;
    bool Radix_innen = false, Radix_innen_allowed = false, Aspekt_zu_Radix = false;
    double W = 0, H = 0;  // grid picture width and height less 50 twips
    // Where each point stands (index = point id, 0 = nowhere): its row among the row chart's
    // points up to nZeilen and its column among the list chart's up to nListe, counted in id order
    // over the points the chart has (clHoroskop::Hat_Punkt), so that a point it lacks (Luzifer
    // switched off or without its file, the AC and MC without houses) leaves no empty row or
    // column. Zeilen_belegt and Spalten_belegt: the rows and the cell columns (points up to
    // nSpalten) in use.
    std::array<int, 17> Zeile{}, Spalte{};
    int Zeilen_belegt = 0, Spalten_belegt = 0;
    // The rows (or cell columns) of the points von..bis that have one; false when none has.
    bool Plaetze(int von, int bis, bool zeilen, int& erster, int& letzter) const;

    // Makes the kind of Horoskop_akt current and picks its charts. Nothing, after a message, when
    // the kind is not in the catalogue (Unbekannter_Typ of the texts) or a reference chart the
    // kind needs is missing (the reference lookup's own message).
    static std::optional<Aspektgitter> Aktuell(double W, double H, const HotspotTexte& texte);
};

class HotspotBau {
public:
    HotspotBau(const Aspektgitter& gitter, HotspotTexte texte) : g_(gitter), t_(std::move(texte)) {}

    // The hot spot of point p's glyph: in the left column (the row chart's point) or the top row
    // (the list chart's point). The point must be active in that chart.
    Hotspot Punkt(int p, bool linkeSpalte) const;
    // The hot spot of cell (c, r): nothing when it shows no aspect. False after the message of an
    // aspect id missing from Config_Aspekte.
    bool Zelle(int c, int r, std::optional<Hotspot>& hotspot) const;

private:
    const Aspektgitter& g_;
    HotspotTexte t_;
};

// Appends a hot spot to a list.
void Anfuegen(clVector& list, const Hotspot& h);

// What the panel draws while the hot spots are built: called before each point's and each cell's
// hot spot, in the list's order.
class GitterBesucher {
public:
    virtual ~GitterBesucher() = default;
    // The glyph of point p in the left column (in row `platz`) or the top row (in column `platz`).
    virtual void Punkt(int p, bool linkeSpalte, int platz) = 0;
    // Once, after the glyphs and before the first cell.
    virtual void Zellen_beginnen() = 0;
    // The aspect glyphs of points c and r, in the cell of column `spalte` and row `zeile`; false
    // ends the run (its failure message has been shown).
    virtual bool Zelle(int c, int r, int spalte, int zeile) = 0;
};

// Appends the hot spots of grid g to the list in the panel's order: the left column's points in
// ascending id, the top row's, then the cells column by column, rows ascending. With a visitor,
// each step is drawn first. False after a failure message.
bool Gitter_durchlaufen(clVector& list, const Aspektgitter& g, const HotspotTexte& texte,
                        GitterBesucher* besucher = nullptr);

// Empties the list and fills it with every hot spot of Horoskop_akt's grid of the given size
// (twips less 50), in the panel's order. False after a failure message (the list then holds the
// hot spots built so far).
bool Hotspots_bauen(clVector& list, double W, double H, const HotspotTexte& texte);

}  // namespace morvalen::texts
