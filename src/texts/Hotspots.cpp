/*
 * Builds the clickable fields of the aspect grid from Horoskop_akt: Aspektgitter::Aktuell picks
 * the charts and numbers the rows and columns, HotspotBau turns one point or one cell into a
 * Hotspot, and Gitter_durchlaufen walks the grid and appends the results to the list. The
 * numbering must stand before a hot spot is built, because the rectangles are read from it. Names
 * and codes come from catalogues with a current entry, so each lookup has to be followed by its
 * reads before another one moves that entry. Hotspots_bauen runs the same walk without a visitor,
 * which gives the same list without drawing.
 */
#include "texts/Hotspots.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "wheel/clVector.h"

namespace morvalen::texts {

namespace {

const QString kTitel = QStringLiteral("Fehler in Horoskop_Daten:Horoskop_Daten_Update");

// Moves the current entry of Config_Planeten to p and returns the name as a copy, so two names can
// be fetched one after the other and then joined.
QString punktName(int p) {
    Config_Planeten.Find_Zeichen(p);
    return Config_Planeten.Name();
}

// Sign 1..12 and degrees within it.
void zeichen(double laenge, int& s, float& d) {
    std::string symbol;
    COMMON::Convert_Laenge_to_Zeichen(static_cast<float>(laenge), s, symbol, d);
}

// h starts at 0, and Punkt adds the " H" part to a key only for h > 0, so a position that gets no
// house yields a key with the sign alone.
int haus(double laenge, const clHoroskop& chart) {
    int h = 0;
    MVMOD2::Get_Haus(laenge, chart, h);
    return h;
}

// An orb as "0.0", with the decimal separator of the user's locale.
QString orbis(float orb) { return QLocale().toString(static_cast<double>(orb), 'f', 1); }

// Makes aspect id current; false after the message with this title.
bool aspektAktuell(long id, const QString& titel) {
    // Find_ID comes first because it also makes the aspect current: after true, Name, Name_kurz
    // and Harmonisch can be read for this id. Id 0 counts as not found whatever the lookup says.
    if (Config_Aspekte.Find_ID(id) != 0 && id != 0) return true;
    morvalen::platform::MsgBox(QStringLiteral("Aspekt-ID nicht gefunden: ") + QString::number(id),
                               morvalen::platform::vbOKOnly, titel);
    return false;
}

// Two point names as the cell texts join them: "c " + " - " + r, so two blanks before the dash.
QString paar(const QString& c, const QString& r) { return c + QStringLiteral(" ") + QStringLiteral(" - ") + r; }

}  // namespace

HotspotTexte HotspotTexte::forLanguage(bool english) {
    // The German texts are the default values of the members, so only English has to assign
    // anything. A new text needs both its default and a line here.
    HotspotTexte t;
    if (english) {
        t.Haus = QStringLiteral(", house ");
        t.Ruecklaeufig = QStringLiteral(" retrograde");
        t.Zunehmend = QStringLiteral(", rising");
        t.Wiederholung = QStringLiteral("; repetition from Radix");
        t.Unbekannter_Typ = QStringLiteral("Unknown horoscope type: ");
    }
    return t;
}

HotspotTexte HotspotTexte::aktuell() { return forLanguage(Config_Parameter.PSingle(Par_Sprache) == 2.0f); }

std::optional<Aspektgitter> Aspektgitter::Aktuell(double W, double H, const HotspotTexte& texte) {
    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 0) {
        morvalen::platform::MsgBox(texte.Unbekannter_Typ + QString::number(Horoskop_akt.Typ_ID()),
                                   morvalen::platform::vbOKOnly, QStringLiteral("Horoskop_Daten_Update"));
        return std::nullopt;
    }
    Aspektgitter g;
    g.Art = Config_Horoskopart.Name_kurz();
    g.Radix_innen = Config_Horoskopart.Radix_innen();
    g.Radix_innen_allowed = Config_Horoskopart.Radix_innen_allowed();
    g.Aspekt_zu_Radix = Config_Horoskopart.Aspekt_zu_Radix();
    g.W = W;
    g.H = H;

    // A kind that needs a reference chart but has none cannot show its grid: the update stops
    // there with a message rather than draw half a picture.
    bool fehlt = false;
    // Shows a message for the first missing reference chart only, however many are asked for. It
    // returns the null pointer all the same, so nothing may be read through the chart pointers
    // until fehlt has been tested below.
    auto ref = [&fehlt](int n) -> clHoroskop* {
        auto* h = const_cast<clHoroskop*>(Horoskop_akt.Referenz_ohne_Meldung(n));
        if (!h && !fehlt) {
            fehlt = true;
            morvalen::platform::MsgBox(QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = ") + QString::number(n),
                                       morvalen::platform::vbOKOnly, QStringLiteral("Horoskop_Daten_Update"));
        }
        return h;
    };
    const bool syn = g.Art == QLatin1String("SYN");
    g.Liste = syn ? ref(1) : &Horoskop_akt;
    if (syn)
        g.Zeilen = ref(2);
    else if (g.Radix_innen && g.Aspekt_zu_Radix)
        g.Zeilen = ref(1);
    else
        g.Zeilen = &Horoskop_akt;
    if (g.Art == QLatin1String("TRA") || g.Art == QLatin1String("PRO") || g.Art == QLatin1String("DIR"))
        g.Spitzen = ref(1);
    else
        g.Spitzen = g.Liste;
    if (g.Art == QLatin1String("SOL")) g.Radix = ref(1);
    // Has to stand before the first use of Liste and Zeilen, either of which may be null up to
    // here.
    if (fehlt) return std::nullopt;

    g.Schicht = g.Aspekt_zu_Radix ? 1 : 0;
    // Without houses the two highest ids drop out. The cell columns end one point before the list
    // does: with a Max_Planet of 14, nListe is 14 and nSpalten 13 with houses, 12 and 11 without.
    const bool listeHaeuser = g.Liste->Hat_Haeuser();
    g.nListe = g.Liste->Max_Planet() - (listeHaeuser ? 0 : 2);
    g.nZeilen = g.Zeilen->Max_Planet() - (g.Zeilen->Hat_Haeuser() ? 0 : 2);
    g.nSpalten = g.Liste->Max_Planet() - 1 - (listeHaeuser ? 0 : 2);
    // Places count from 1, since row 0 and column 0 of the picture hold the glyphs. If a chart has
    // points 1, 2 and 4, they get places 1, 2 and 3, and point 3 keeps 0. The limit of 16 is the
    // last index of the arrays.
    for (int p = 1; p <= std::min(g.nZeilen, 16); ++p)
        if (g.Zeilen->Hat_Punkt(p)) g.Zeile[static_cast<size_t>(p)] = ++g.Zeilen_belegt;
    int spalte = 0;
    for (int p = 1; p <= std::min(g.nListe, 16); ++p)
        if (g.Liste->Hat_Punkt(p)) {
            g.Spalte[static_cast<size_t>(p)] = ++spalte;
            // Points beyond nSpalten still get a place for their glyph in the top row, but do not
            // count as a cell column in use.
            if (p <= g.nSpalten) g.Spalten_belegt = spalte;
        }
    return g;
}

// Places rise with the point id, so the first one met is the lowest and the last one the highest.
// The range is cut to 1..16, and both results are 0 when no point in it has a place.
bool Aspektgitter::Plaetze(int von, int bis, bool zeilen, int& erster, int& letzter) const {
    const std::array<int, 17>& platz = zeilen ? Zeile : Spalte;
    erster = letzter = 0;
    for (int p = std::max(von, 1); p <= std::min(bis, 16); ++p) {
        const int n = platz[static_cast<size_t>(p)];
        if (n == 0) continue;
        if (erster == 0) erster = n;
        letzter = n;
    }
    return erster > 0;
}

Hotspot HotspotBau::Punkt(int p, bool linkeSpalte) const {
    const clHoroskop& X = linkeSpalte ? *g_.Zeilen : *g_.Liste;
    const QString name = punktName(p);
    const double laenge = X.Planet_Laenge(p);
    int s = 0;
    float d = 0;
    zeichen(laenge, s, d);
    int h = haus(laenge, X);

    Hotspot hs;
    hs.sKey = name + QStringLiteral(" ") + QString::number(s);
    if (h > 0) hs.sKey += QStringLiteral("|") + name + QStringLiteral(" H") + QString::number(h);
    // Steps of 100 leave room for the aspects: point 3 gets 300 and an aspect with id 5 in its
    // column 305, so a point's text precedes those of its aspects. The AC's 1 puts it ahead of
    // point 1 with 100.
    hs.SortKey = static_cast<std::int16_t>(p == Punkt::AC ? 1 : 100 * p);

    // s, d and h are overwritten here on purpose: the REF parts and the description below use the
    // radix sign and house. The parts of the solar chart are already in sKey by then and stay in
    // front.
    if (g_.Radix) {
        // A solar return adds the radix position of the point, and its texts tell that one.
        const double lr = g_.Radix->Planet_Laenge(p);
        zeichen(lr, s, d);
        h = haus(lr, *g_.Radix);
        hs.sKey += QStringLiteral("|REF ") + name + QStringLiteral(" ") + QString::number(s);
        if (h > 0) hs.sKey += QStringLiteral("|REF ") + name + QStringLiteral(" H") + QString::number(h);
        if (p == Punkt::AC) hs.SortKey = 150;
    }

    const QString zeichenName = Config_Tierkreis.Name_Lang(s);
    // The position as written, to the whole minute: its sign may be the next one.
    int sg = 0;
    float dg = 0;
    std::string symbol;
    COMMON::Position_im_Zeichen(g_.Radix ? g_.Radix->Planet_Laenge(p) : laenge, sg, symbol, dg);
    hs.sinfo = name + QStringLiteral(" in ") + Config_Tierkreis.Name_Lang(sg) + QStringLiteral(",") +
               QString::fromStdString(COMMON::Convert_Grad_to_String_kurz(dg));
    if (X.Planet_Speed(p) < 0) hs.sinfo += t_.Ruecklaeufig;
    // Takes the sign from s, as the key does, and not the rounded sg of the status text, so that
    // the description fits the interpretation text looked up.
    hs.Description = name + QStringLiteral(" in ") + zeichenName + t_.Haus + QString::number(h);

    // The picture is divided into 16 columns and 17 rows. With the print's size of 3985 by 5365 a
    // field is about 249 by 316 twips, and the glyph in row 3 of the left column starts at 3.2 *
    // 316, about 1010.
    const double w = g_.W / 16, hh = g_.H / 17;
    if (linkeSpalte) {
        hs.sx = static_cast<float>(0.1 * w);
        hs.sy = static_cast<float>((g_.Zeile[static_cast<size_t>(p)] + 0.2) * hh);
    } else {
        hs.sx = static_cast<float>((g_.Spalte[static_cast<size_t>(p)] + 0.1) * w);
        hs.sy = static_cast<float>(0.2 * hh);
    }
    hs.sdx = static_cast<float>(w);
    hs.sdy = static_cast<float>(hh);
    return hs;
}

// Looks at two layers for the pair: the ordinary aspect in schicht and the mirror point in schicht
// + 2. An empty hotspot with true means that neither is active, so callers must test both results.
bool HotspotBau::Zelle(int c, int r, std::optional<Hotspot>& hotspot) const {
    hotspot.reset();
    const clHoroskop& akt = Horoskop_akt;
    const int schicht = g_.Schicht;
    const QString nameC = punktName(c);
    const QString nameR = punktName(r);
    const QString namen = nameC + QStringLiteral(" ") + nameR;

    QString info, key, beschreibung;
    long aktuell = 0;  // the aspect last made current: its id goes into the sort key
    bool hauptaspekt = false;

    if (akt.Aspekt_Aktiv(c, r, schicht)) {
        const long id = akt.Aspekt_ID(c, r, schicht);
        if (!aspektAktuell(id, kTitel)) return false;
        aktuell = id;
        hauptaspekt = Config_Aspekte.IsMainaspekt_Id(id);
        key = QStringLiteral("[") + Config_Aspekte.Name_kurz() + QStringLiteral(" ]") +
              (Config_Aspekte.Harmonisch() ? QStringLiteral("[HARM ][ASP ][]") : QStringLiteral("[SPAN ][ASP ][]")) +
              namen;
        beschreibung = Config_Aspekte.Name() + QStringLiteral(" ") + paar(nameC, nameR);
        info = Config_Aspekte.Name() + QStringLiteral(", ") + orbis(akt.Aspekt_Orbis(c, r, schicht));
        // An aspect for which the chart gives no answer is treated as not applying and gets no
        // addition.
        if (akt.Aspekt_Applikativ(c, r, schicht).value_or(false)) info += t_.Zunehmend;
    }
    // info can serve as the flag because an active aspect puts at least the comma and the orb into
    // it.
    const bool aspekt = !info.isEmpty();

    if (akt.Aspekt_Aktiv(c, r, schicht + 2)) {
        const long id = akt.Aspekt_ID(c, r, schicht + 2);
        if (!aspektAktuell(id, kTitel)) return false;
        aktuell = id;
        const QString code = QStringLiteral("[") + Config_Aspekte.Name_kurz() + QStringLiteral(" ]");
        const QString text = Config_Aspekte.Name() + QStringLiteral(" ") + paar(nameC, nameR);
        const QString orb = Config_Aspekte.Name() + QStringLiteral(", ") + orbis(akt.Aspekt_Orbis(c, r, schicht + 2));
        // With both present the mirror code goes in front of the aspect's key, so the lookup tries
        // it first, while description and status text name the aspect first. aktuell now holds the
        // mirror point's id, which therefore decides the sort key.
        if (aspekt) {
            key = code + key;
            beschreibung += QStringLiteral("; ") + text;
            info += QStringLiteral(";  ") + orb;
        } else {
            key = code + namen;
            beschreibung = text;
            info = orb;
        }
    }
    if (info.isEmpty()) return true;

    int sort = 100 * c + static_cast<int>(aktuell);
    // The value 2 follows directly on the AC's own 1. In a solar return the AC has 150, so an
    // aspect with id 5 to it gets 155.
    if (r == Punkt::AC) sort = g_.Radix ? static_cast<int>(aktuell) + 150 : 2;

    // A repetition needs a main aspect of the same pair in both charts, though not the same one.
    // Its codes go before the existing key, so the texts for repetitions are tried first, and the
    // description is replaced, not extended. With c = 3 and radix aspect id 5 the sort key becomes
    // 3005.
    if (g_.Radix && aspekt && hauptaspekt && g_.Radix->Aspekt_Aktiv(c, r, 0)) {
        const long b = g_.Radix->Aspekt_ID(c, r, 0);
        if (Config_Aspekte.IsMainaspekt_Id(b)) {
            if (!aspektAktuell(b, kTitel + QStringLiteral(" 1"))) return false;
            beschreibung = Config_Aspekte.Name() + QStringLiteral(" ") + paar(nameC, nameR) + t_.Wiederholung;
            key = QStringLiteral("[RR_") + Config_Aspekte.Name_kurz() + QStringLiteral(" ]") +
                  (Config_Aspekte.Harmonisch() ? QStringLiteral("[RR_HARM ][RR_ASP ]")
                                               : QStringLiteral("[RR_SPAN ][RR_ASP ]")) +
                  key;
            info += t_.Wiederholung;
            sort = r == Punkt::AC ? static_cast<int>(b) + 500 : 1000 * c + static_cast<int>(b);
        }
    }

    Hotspot hs;
    hs.sinfo = info;
    hs.sKey = key;
    hs.SortKey = static_cast<std::int16_t>(sort);
    hs.Description = beschreibung;
    hs.sx = static_cast<float>(g_.Spalte[static_cast<size_t>(c)] * g_.W / 16);
    hs.sy = static_cast<float>(g_.Zeile[static_cast<size_t>(r)] * g_.H / 17);
    hs.sdx = static_cast<float>(g_.W / 16);
    hs.sdy = static_cast<float>(g_.H / 17);
    hotspot = hs;
    return true;
}

void Anfuegen(clVector& list, const Hotspot& h) {
    list.AddItem(h.sx, h.sy, h.sdx, h.sdy, h.sinfo, h.sKey, h.SortKey, h.Description);
}

bool Gitter_durchlaufen(clVector& list, const Aspektgitter& g, const HotspotTexte& texte, GitterBesucher* besucher) {
    const HotspotBau bau(g, texte);
    // The point counts come from the charts and may exceed 16, so the index is checked here. A
    // result of 0 means that the point has no place and is skipped.
    const auto zeile = [&g](int p) { return p >= 1 && p <= 16 ? g.Zeile[static_cast<size_t>(p)] : 0; };
    const auto spalte = [&g](int p) { return p >= 1 && p <= 16 ? g.Spalte[static_cast<size_t>(p)] : 0; };
    for (int p = 1; p <= g.nListe; ++p)
        if (zeile(p) > 0) {
            if (besucher) besucher->Punkt(p, true, zeile(p));
            Anfuegen(list, bau.Punkt(p, true));
        }
    for (int p = 1; p <= g.nListe; ++p)
        if (spalte(p) > 0) {
            if (besucher) besucher->Punkt(p, false, spalte(p));
            Anfuegen(list, bau.Punkt(p, false));
        }
    if (besucher) besucher->Zellen_beginnen();
    for (int c = 1; c <= g.nSpalten; ++c)
        for (int r = 1; r <= g.nZeilen; ++r) {
            if (spalte(c) == 0 || zeile(r) == 0) continue;
            // Drawing comes before building, and a failure in either ends the walk at once. What
            // was appended before it stays in the list.
            if (besucher && !besucher->Zelle(c, r, spalte(c), zeile(r))) return false;
            std::optional<Hotspot> h;
            if (!bau.Zelle(c, r, h)) return false;
            if (h) Anfuegen(list, *h);
        }
    return true;
}

bool Hotspots_bauen(clVector& list, double W, double H, const HotspotTexte& texte) {
    // Emptied before the grid is worked out, so that a failure there leaves an empty list and not
    // the hot spots of an earlier chart.
    list.clear();
    const std::optional<Aspektgitter> g = Aspektgitter::Aktuell(W, H, texte);
    return g && Gitter_durchlaufen(list, *g, texte, nullptr);
}

}  // namespace morvalen::texts
