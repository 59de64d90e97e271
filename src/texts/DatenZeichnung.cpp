#include "texts/DatenZeichnung.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/CoordText.h"
#include "config/DateTime.h"
#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Auslassung.h"
#include "platform/Messages.h"
#include "platform/widgets/Surface.h"
#include "wheel/Glyphs.h"

namespace morvalen::texts {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;

namespace {

const QString kTitel = QStringLiteral("Fehler in Horoskop_Daten:Horoskop_Daten_Update");
const QString kSans = QStringLiteral("MS Sans Serif");
const QString kSymbol = QStringLiteral("Wingdings");
constexpr RgbColor kGrau = 0xE0E0E0;
// Largest font size of the orbs in the aspect grid.
constexpr float kOrbGroesse = 7;
// Where the digits' ink starts below the top of their line, as a part of the line's height (a
// little above it in the fonts installed here).
constexpr double kZiffernOben = 0.15;

// The clock time as the user's locale writes a long time, without a zone name.
QString zeitText(const QTime& t) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zone);
    return QLocale().toString(t, format.trimmed());
}

QString datumText(const clHoroskop& h) { return DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()); }

// The next tab stop: the next multiple of 14 average character widths of the current font.
void naechsterTab(Surface& s) {
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double breite = 14 * s.TextWidth(alphabet) / alphabet.size();
    if (breite <= 0) return;
    s.CurrentX((std::floor(s.CurrentX() / breite) + 1) * breite);
}

// One line of the position list: label, tab, position text and a blank, the sign glyph.
void positionsZeile(Surface& s, const QString& label, double laenge, float groesse) {
    int zeichen = 0;
    std::string symbol;
    float grad = 0;
    COMMON::Position_im_Zeichen(laenge, zeichen, symbol, grad);
    s.FontName(kSans);
    s.FontSize(groesse);
    s.Print(label, false);
    naechsterTab(s);
    s.Print(QString::fromStdString(COMMON::Convert_Grad_to_String(grad)) + QStringLiteral(" "), false);
    s.FontName(kSymbol);
    s.Print(QString::fromStdString(symbol), false);
    s.FontName(kSans);
}

// The surface's width and height in twips.
double breiteVon(const Surface& s) { return s.ScaleWidth(); }
double hoeheVon(const Surface& s) { return s.ScaleHeight(); }

// The grid's glyphs and aspect marks, drawn step by step as the hot spots are built.
class GitterZeichner : public GitterBesucher {
public:
    GitterZeichner(Surface& s, const Aspektgitter& g) : s_(s), g_(g) {}

    void Punkt(int p, bool linkeSpalte, int platz) override {
        const double w = g_.W / 16, h = g_.H / 17;
        float farbe;
        if (linkeSpalte) {
            const bool zus =
                g_.Art == QLatin1String("SYN") || (!g_.Radix_innen && g_.Radix_innen_allowed && g_.Aspekt_zu_Radix);
            farbe = zus ? Config_Farbschema.Farbe_Planetenzus(1, true) : Config_Farbschema.Farbe_Planeten(1, true);
            s_.CurrentX(0.1 * w);
            s_.CurrentY((platz + 0.2) * h);
        } else {
            farbe = g_.Radix_innen ? Config_Farbschema.Farbe_Planetenzus(1, true)
                                   : Config_Farbschema.Farbe_Planeten(1, true);
            s_.CurrentX((platz + 0.1) * w);
            s_.CurrentY(0.2 * h);
        }
        COMMON::Draw_Symbol_Zelle(s_, static_cast<std::int16_t>(p), farbe, 10);
    }

    void Zellen_beginnen() override {
        s_.FontName(QStringLiteral("Arial"));
        s_.FontSize(6);
    }

    bool Zelle(int c, int r, int spalte, int zeile) override {
        const double w = g_.W / 16, h = g_.H / 17;
        const int schicht = g_.Schicht;
        if (Horoskop_akt.Aspekt_Aktiv(c, r, schicht)) {
            const long id = Horoskop_akt.Aspekt_ID(c, r, schicht);
            if (!finde(id)) return false;
            // The orb in the lower half of the cell, centred and inside its borders: as large as
            // fits, from 7 points down (the fonts installed here are wider than the one the grid
            // was made for, in which 6 points reached just to the cell's border).
            const QString orb =
                QLocale().toString(static_cast<double>(Horoskop_akt.Aspekt_Orbis(c, r, schicht)), 'f', 1);
            const double rand = 15;  // twips: clear of each grid line
            for (float groesse = kOrbGroesse; groesse > 4; groesse -= 0.5f) {
                s_.FontSize(groesse);
                if (s_.TextWidth(orb) <= w - 2 * rand) break;
            }
            const double orbY = (zeile + 0.5) * h;
            glyph(spalte * w, zeile * h, orbY + kZiffernOben * s_.TextHeight(orb) - zeile * h, id);
            s_.CurrentX(spalte * w + std::max(rand, (w - s_.TextWidth(orb)) / 2));
            s_.CurrentY(orbY);
            s_.Print(orb);
            s_.FontSize(6);
            if (Horoskop_akt.Aspekt_Applikativ(c, r, schicht).value_or(false)) {
                s_.CurrentX(std::min((spalte + 0.7) * w, (spalte + 1) * w - rand - s_.TextWidth(QStringLiteral("a"))));
                s_.CurrentY((zeile + 0.15) * h);
                s_.Print(QStringLiteral("a"));
            }
        }
        if (Horoskop_akt.Aspekt_Aktiv(c, r, schicht + 2)) {
            if (!finde(Horoskop_akt.Aspekt_ID(c, r, schicht + 2))) return false;
            s_.FillStyle(morvalen::platform::vbFSTransparent);
            s_.Line(spalte * w, zeile * h, spalte * w + g_.W / 96, zeile * h + g_.H / 85, morvalen::platform::vbBlack,
                    Surface::Box);
        }
        return true;
    }

private:
    // The aspect glyph at the cell's top left at size 9. Where its lowest strokes would reach into
    // the orb's digits (the circles of conjunction and opposition come down to the orb's first
    // digit in the wider fonts installed here), it moves up, no nearer than a margin to the grid
    // line above, and only where even that is not enough it is drawn smaller.
    void glyph(double x, double y, double orbOben, long id) {
        const auto winkel = static_cast<std::int16_t>(std::lround(Config_Aspekte.Winkel()));
        const double stift = 8;  // twips: half the pen, and the gap kept to a grid line or to the digits
        const COMMON::Aspektsymbol_Platz p =
            COMMON::Aspektsymbol_ueber_Orbis(winkel, 9, orbOben - 2 * stift, 15 + stift);
        s_.CurrentX(x);
        s_.CurrentY(y + p.dy);
        COMMON::Draw_Aspektsymbol(s_, winkel, Config_Farbschema.Farbe_Aspekt(1, id, true), static_cast<float>(p.size));
    }

    static bool finde(long id) {
        if (id != 0 && Config_Aspekte.Find_ID(id) != 0) return true;
        morvalen::platform::MsgBox(QStringLiteral("Aspekt-ID nicht gefunden: ") + QString::number(id),
                                   morvalen::platform::vbOKOnly, kTitel);
        return false;
    }

    Surface& s_;
    const Aspektgitter& g_;
};

}  // namespace

DatenTexte DatenTexte::forLanguage(bool english) {
    DatenTexte t;
    t.Hotspot = HotspotTexte::forLanguage(english);
    if (english) {
        t.Kein_Separator = QStringLiteral("No separator found (;)");
        t.Aktuelles_Horoskop = QStringLiteral("Actual horoscope");
        const char* elemente[4] = {"Fire   ", "Earth  ", "Air    ", "Water  "};
        for (int i = 0; i < 4; ++i) t.Elemente[i] = QString::fromLatin1(elemente[i]);
        t.Qualitaeten[0] = QStringLiteral("Cardinal     ");
        t.Qualitaeten[1] = QStringLiteral("Fixed        ");
        t.Qualitaeten[2] = QStringLiteral("Mutable      ");
        t.Koepfe[0] = QStringLiteral("sign");
        t.Koepfe[1] = QStringLiteral("house");
        t.Koepfe[2] = QStringLiteral("S+H");
        t.Quadrant = QStringLiteral("hemisphere ");
        t.Druck = QStringLiteral("print: ");
        t.Combinort = QStringLiteral("Combine place: ");
    }
    t.Ort = config::Ortstexte::forLanguage(english);
    return t;
}

void DatenZeichnung::Horoskop_Daten_Update(Surface& person, Surface& aspekt, Surface& planeten, Surface& verteilung) {
    if (!this->person(person)) return;
    std::optional<Aspektgitter> g = Aspektgitter::Aktuell(breiteVon(aspekt) - 50, hoeheVon(aspekt) - 50, Texte.Hotspot);
    if (!g) return;
    if (!this->planeten(planeten, *g)) return;
    if (!aspekte(aspekt, *g)) return;
    this->verteilung(verteilung);
    // The text panel and the text print read the kind from the catalogue's cursor.
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
}

bool DatenZeichnung::person(Surface& s) {
    s.Cls();
    s.FontName(kSans);
    s.FontBold(true);
    s.FontSize(9 - Fontsize_Offset);
    const clHoroskop& h = Horoskop_akt;
    if (Config_Horoskopart.Find_ID(h.Typ_ID()) == 0) {
        morvalen::platform::MsgBox(Texte.Hotspot.Unbekannter_Typ + QString::number(h.Typ_ID()),
                                   morvalen::platform::vbOKOnly, QStringLiteral("Horoskop_Daten_Update"));
        return false;
    }
    const QString art = Config_Horoskopart.Name_kurz();
    auto ist = [&art](const char* k) { return art == QLatin1String(k); };
    bool erste = true;
    const float groesse = 9 - Fontsize_Offset;
    // `koordinaten`: the line of the place's coordinates, which is never cut.
    auto zeile = [&](const QString& text, bool koordinaten = false) {
        // A long line (a synastry's partners with date, time and zone) gets a smaller size
        // rather than running out of the box or under the edit button.
        const double oben = s.CurrentY(), hoehe = s.TextHeight(text);
        const bool neben =
            !Person_Aussparung.isEmpty() && oben < Person_Aussparung.bottom() && oben + hoehe > Person_Aussparung.top();
        const double frei = neben ? Person_Aussparung.left() : s.ScaleWidth();
        const float kleinste = koordinaten ? 1 : 5;
        for (float g = groesse; g > kleinste && s.TextWidth(text) > frei; g -= 0.5f) s.FontSize(g - 0.5f);
        // A name too long even so ends in "…" after its last whole word that fits, not cut off
        // by the box's edge inside a letter.
        s.Print(koordinaten ? text : morvalen::platform::Gekuerzt(text, frei, [&s](const QString& t) {
            return s.TextWidth(t);
        }));
        s.FontSize(groesse);
        if (erste) s.FontBold(false);
        erste = false;
    };
    const QString drei = QStringLiteral("   ");
    auto ortZeilen = [&](const clHoroskop& o) {
        zeile(o.Ort() + drei + o.Land());
        zeile(Texte.Ort.Koordinate(COMMON::Convert_Laenge_to_String(o.Laenge())) + drei +
                  Texte.Ort.Koordinate(MVMOD2::Convert_Breite_to_String(o.Breite())),
              true);
    };

    if (ist("AKT") || ist("AKA")) {
        const QDateTime jetzt = QDateTime::currentDateTime();
        zeile(Texte.Aktuelles_Horoskop);
        zeile(DateTime::FormatDatumstring(jetzt.date().year(), jetzt.date().month(), jetzt.date().day()) + drei +
              zeitText(jetzt.time()));
        ortZeilen(h);
    } else if (ist("COM")) {
        zeile(h.Name());
        zeile(datumText(h) + QStringLiteral("    ") + zeitText(h.zeit()) + QStringLiteral(" GMT"));
        // The place of a combin holds the mean latitude and longitude in the short form, "lat;lon".
        const QString ort = h.Ort();
        int i = 0;
        while (i < ort.size() && ort.at(i) != QLatin1Char(';')) ++i;
        if (i >= ort.size() - 1) {
            morvalen::platform::MsgBox(Texte.Kein_Separator, morvalen::platform::vbOKOnly,
                                       QStringLiteral("Horoskop_Daten_Update"));
            return false;
        }
        std::string breite, laenge;
        MVMOD2::Convert_Breite_kurz_to_String(ort.left(i).toStdString(), breite);
        MVMOD2::Convert_Laenge_kurz_to_String(ort.mid(i + 1).toStdString(), laenge);
        zeile(Texte.Combinort + Texte.Ort.Koordinate(laenge) + QStringLiteral("  ") + Texte.Ort.Koordinate(breite),
              true);
    } else if (ist("KST")) {
        zeile(h.Name());
    } else if (ist("SYN")) {
        zeile(h.Name());
        for (int n = 1; n <= 2; ++n)
            if (const clHoroskop* r = h.Referenz_ohne_Meldung(n))
                zeile(r->Name() + drei + datumText(*r) + drei + zeitText(r->zeit()) + QStringLiteral("  ") +
                      Texte.Ort.Zone(r->Zeitzone_Kurzname_SZ()));
    } else if (ist("PRO") || ist("DIR")) {
        zeile(h.Name());
        zeile(datumText(h) + drei + zeitText(h.zeit()) + drei + Texte.Ort.Zone(h.Zeitzone_Kurzname_SZ()));
        if (const clHoroskop* r = h.Referenz_ohne_Meldung(1)) ortZeilen(*r);
    } else {
        zeile(h.Name());
        zeile(datumText(h) + drei + zeitText(h.zeit()) + drei + Texte.Ort.Zone(h.Zeitzone_Kurzname_SZ()));
        ortZeilen(h);
    }
    s.FontBold(false);
    return true;
}

bool DatenZeichnung::planeten(Surface& s, const Aspektgitter& g) {
    s.Cls();
    s.FontBold(false);
    const float groesse = 9 - Fontsize_Offset;
    s.FontName(kSans);
    s.FontSize(groesse);
    const clHoroskop& liste = *g.Liste;
    for (int p = 1; p <= g.nListe; ++p) {
        if (!liste.Planet_aktiv(p)) continue;
        if (Config_Planeten.Find_Zeichen(p) == 0) {
            morvalen::platform::MsgBox(QStringLiteral("Planet-ID nicht gefunden: ") + QString::number(p),
                                       morvalen::platform::vbOKOnly, kTitel);
            return false;
        }
        positionsZeile(s, Config_Planeten.Name(), liste.Planet_Laenge(p), groesse);
        s.Print(liste.Planet_Speed(p) < 0 ? QStringLiteral(" R") : QString());
    }
    // The cusps of the cusp chart (a transit's radix) under a list chart with houses; neither
    // lists cusps it does not have.
    if (!liste.Hat_Haeuser() || !g.Spitzen->Hat_Haeuser()) {
        s.Print(QString());
    } else {
        if (!Config_Hausersystem.Find_ID_gemeldet(liste.Haeusersystem_ID(),
                                                  QStringLiteral("Häusersystem-ID nicht gefunden: "),
                                                  QStringLiteral("Fehler in Horoskop_daten:Horoskop_Daten_Update")))
            return false;
        // The house system's name heads the cusps on the line between them and the points: behind
        // the AC line the picture's width cut the longer names ("Regiomontanus").
        s.CurrentX(0);
        s.Print(QStringLiteral("(") + Config_Hausersystem.Name() + QStringLiteral(")"));
        const struct {
            const char* label;
            int haus;
        } spitzen[] = {{"AC", 1}, {"MC", 10}, {"2", 2}, {"3", 3}, {"11", 11}, {"12", 12}};
        for (const auto& sp : spitzen) {
            positionsZeile(s, QString::fromLatin1(sp.label), g.Spitzen->Haus_Laenge(sp.haus), groesse);
            s.Print(QString());
        }
    }
    return true;
}

bool DatenZeichnung::aspekte(Surface& s, Aspektgitter& g) {
    hotspots_.clear();
    s.Cls();
    s.FontName(kSans);
    // The picture's own size again, not the 6 points the cells of the last update left: the AC
    // and MC glyphs are letters in this font, and a second update must draw the same picture.
    s.FontSize(8.25);
    s.FontBold(false);
    s.ForeColor(morvalen::platform::vbBlack);
    const double W = g.W, H = g.H;
    const double w = W / 16, h = H / 17;

    // The cells whose aspects the kind leaves out of its range are marked grey.
    if (Config_Horoskopart.ParameterN(Art_Par_Aspektbereich) == 1.0f) {
        const int erster = static_cast<int>(std::lround(Config_Horoskopart.ParameterN(Art_Par_von_Planet)));
        const int letzter = static_cast<int>(std::lround(Config_Horoskopart.ParameterN(Art_Par_bis_Planet)));
        const bool beide = g.Art == QLatin1String("SYN") || g.Aspekt_zu_Radix;
        // A range of points by id, drawn over the rows and columns of the points the chart has.
        auto feld = [&](int c1, int c2, int r1, int r2) {
            int s1, s2, z1, z2;
            if (!g.Plaetze(c1, c2, false, s1, s2) || !g.Plaetze(r1, r2, true, z1, z2)) return;
            s.Line(s1 * w, z1 * h, s1 * w + (s2 - s1 + 1) * w, z1 * h + (z2 - z1 + 1) * h, kGrau, Surface::BoxFilled);
        };
        feld(1, erster - 1, erster, letzter);
        if (beide) feld(erster, letzter, 1, erster - 1);
        if (Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC) == 1.0f) {
            feld(erster, letzter, 15, 15);
            if (beide) feld(15, 15, erster, letzter);
        }
        if (Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC) == 1.0f) feld(erster, letzter, 16, 16);
    }

    // The lines above each row and left of each cell column in use, and one after the last; with
    // every row and column in use they run over the whole picture.
    const double rechts = g.Spalten_belegt >= 15 ? breiteVon(s) - 1 : (g.Spalten_belegt + 1) * w;
    const double unten = g.Zeilen_belegt >= 16 ? hoeheVon(s) - 1 : (g.Zeilen_belegt + 1) * h;
    for (int k = 1; k <= std::min(g.Zeilen_belegt + 1, 16); ++k) s.Line(1, k * h, rechts, k * h);
    for (int k = 1; k <= std::min(g.Spalten_belegt + 1, 16); ++k) s.Line(k * w, 1, k * w, unten);

    GitterZeichner zeichner(s, g);
    return Gitter_durchlaufen(hotspots_, g, Texte.Hotspot, &zeichner);
}

void DatenZeichnung::verteilung(Surface& s) {
    float elemente[4][3] = {}, qualitaeten[3][3] = {}, yangYin[2][3] = {}, quadranten[4] = {};
    COMMON::Rechnen_Verteilung_Prozent(elemente, qualitaeten, yangYin, quadranten);

    s.Cls();
    s.FontName(kSans);
    s.FontBold(false);
    s.FontSize(9 - Fontsize_Offset);
    const double breite = breiteVon(s);
    auto zeile = [&s](double x, const QString& text) {
        s.CurrentX(x);
        s.Print(text);
    };
    auto prozent = [](float v) { return QString::number(static_cast<int>(std::lround(v))) + QStringLiteral("%"); };

    s.CurrentY(10);
    zeile(0, QStringLiteral(" "));
    for (const QString& e : Texte.Elemente) zeile(0, e);
    zeile(0, QString());
    for (const QString& q : Texte.Qualitaeten) zeile(0, q);
    zeile(0, QString());
    zeile(0, QStringLiteral("Yang "));
    zeile(0, QStringLiteral("Yin  "));
    zeile(0, QString());

    const bool zuH = Config_Gewichtung.Planeten_ZuH;
    const double spalteX[3] = {0.32 * breite, 0.55 * breite, 0.75 * breite};
    for (int k = 0; k < 3; ++k) {
        const double x = spalteX[k];
        s.CurrentY(10);
        if (k > 0 && !zuH) {
            // Without house weights the two columns stay empty: twelve empty lines.
            for (int i = 0; i < 12; ++i) zeile(x, QString());
            continue;
        }
        zeile(x, Texte.Koepfe[k]);
        for (auto& e : elemente) zeile(x, prozent(e[k]));
        zeile(x, QString());
        for (auto& q : qualitaeten) zeile(x, prozent(q[k]));
        zeile(x, QString());
        for (auto& y : yangYin) zeile(x, prozent(y[k]));
    }

    const clHoroskop* basis = &Horoskop_akt;
    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) != 0 &&
        Config_Horoskopart.Name_kurz() == QLatin1String("TRA"))
        basis = Horoskop_akt.Referenz_ohne_Meldung(1);
    if (basis && basis->Hat_Haeuser()) {
        zeile(0, QString());
        for (int q = 0; q < 4; ++q) {
            s.CurrentX(0);
            s.Print(Texte.Quadrant + QString::number(q + 1) + QStringLiteral(" "), false);
            zeile(0.55 * breite, prozent(quadranten[q]));
        }
    }
}

}  // namespace morvalen::texts
