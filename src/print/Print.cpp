// The chart page entry points and the page procedures of every kind of chart.
#include "print/Print.h"

#include <QLocale>
#include <QRectF>
#include <QTime>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "astro/CoordText.h"
#include "config/DateTime.h"
#include "config/Ortstexte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"
#include "platform/Auslassung.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/Surface.h"
#include "print/PrintIntern.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelGeometry.h"
#include "wheel/WheelParts.h"

namespace Print {

using morvalen::platform::MsgBox;
using morvalen::platform::RgbColor;
using morvalen::platform::vbBlack;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;
using morvalen::platform::vbSolid;

QString Datumtext(const clHoroskop& h) { return DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()); }

QString Uhrzeittext(const clHoroskop& h) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(h.zeit(), format.trimmed());
}

QString Laengentext(const clHoroskop& h) { return morvalen::config::Ortstexte().Laenge(h.Laenge()); }
QString Breitentext(const clHoroskop& h) { return morvalen::config::Ortstexte().Breite(h.Breite()); }

QString Datenzeile(const clHoroskop& h, const morvalen::config::Ortstexte& ort) {
    return Datumtext(h) + QStringLiteral("  ") + Uhrzeittext(h) + QStringLiteral("  ") +
           ort.Zone(h.Zeitzone_Kurzname_SZ()) + QStringLiteral(";  ") + h.Ort() + QStringLiteral(", ") + h.Land() +
           QStringLiteral(";  ") + ort.Laenge(h.Laenge()) + QStringLiteral(",  ") + ort.Breite(h.Breite());
}

namespace {

constexpr RgbColor kCyan = 0xFFFF00;  // red 0, green 255, blue 255

const QString kTitelGrafik = QStringLiteral("Print.Print_Grafik");
const QString kTitelSerie = QStringLiteral("Print_Grafik_Serie");

bool ist(const QString& kurz, const char* code) { return kurz == QLatin1String(code); }

bool energieOffen() {
    const Seitenteile& t = seitenteile();
    return t.Energie_Grafik_offen && t.Energie_Grafik_offen();
}

void teil(const std::function<void(Surface&, float)>& f, Surface& s, float Faktor) {
    if (f) f(s, Faktor);
}

// ---- Geometry ---------------------------------------------------------------------------

// The wheel measures of the loaded layout; k is 0.8 on the two-ring pages, whose wheel is
// smaller around the same centre.
void geometrie(float F, bool zweiRinge) {
    const clCDruckbilder& L = Config_Druckbilder;
    Seitenmasse& m = Seite().m;
    const float k = zweiRinge ? 0.8f : 1.0f;
    m.Faktor = F;
    m.Mitte_X = (L.Kreis_X + m.Druck_X0) * F;
    m.Mitte_Y = (L.Kreis_Y + m.Druck_Y0) * F;
    m.Radius_aussen = L.Kreis_aussen * F * k;
    m.Radius_aussen_klein = L.Kreis_aussen_klein * F * k;
    m.Radius_Skala = L.Kreis_aussen_skala * F * k;
    // The sum is whole; only its half may have a fraction.
    const int summe = L.Kreis_aussen_klein + L.Kreis_aussen_skala;
    m.Radius_Teilstrich = summe / 2.0f * F * k;
    m.Radius_innen = L.Kreis_innen * F * k;
    m.Radius_Haeuser = L.Kreis_Haeuser * F * k;
    m.Radius_Planeten = L.Kreis_Planeten * F * k;
    if (zweiRinge) m.Radius_Planeten_zus = L.Kreis_Planeten_zus * F * k;
    m.Radius_Achsen = L.Kreis_Achsen * F * k;
    m.Objektgroesse = L.Objectsize * F * k;
}

// ---- Head block -----------------------------------------------------------------------------

class Kopf {
public:
    Kopf(Surface& s, float F) : s_(s), F_(F) {}
    // The places beside the MC axis where its label would stand (page twips), which the lines
    // keep clear of as they keep clear of the wheel.
    void mcFreihalten(std::vector<QRectF> plaetze) { mc_ = std::move(plaetze); }
    // On a two-ring page the head's lines run on above the wheel's top, across the room by the MC
    // axis: the places there where its label may stand (page twips, in the order the wheel tries
    // them). The lines are held back until the head is whole (ausgeben), which then gives way to
    // the place that costs it least.
    void mcAusweichen(std::vector<QRectF> orte) {
        orte_ = std::move(orte);
        zurueck_ = true;
    }

    // Kind title right-aligned at the (unscaled) axis radius, then the name at the left of the
    // same line, in the room up to a letter's width before the kind title: a longer name is set
    // smaller and cut (Print_Titel), so that it neither runs under the kind title nor, beyond
    // it, off the paper or into the next chart of a serial sheet. False when the layout prints
    // no head (name size 0 or 1).
    bool beginnen(const QString& art) {
        const clCDruckbilder& L = Config_Druckbilder;
        if (L.Fontsize_Name <= 1) return false;
        const Seitenmasse& m = Seite().m;
        s_.FontName(L.FontName);
        s_.DrawStyle(vbSolid);
        s_.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
        s_.FontBold(true);
        s_.FontSize(L.Fontsize_Name);
        s_.ForeColor(kCyan);
        s_.CurrentY(m.Druck_Y0 * F_);
        const double artLinks = rechts() - s_.TextWidth(art);
        s_.CurrentX(artLinks);
        // The kind and the name never give way to "MC".
        fest_ = true;
        drucke(art);
        const double unter = s_.CurrentY();
        s_.ForeColor(vbBlack);
        s_.CurrentX(links());
        s_.CurrentY(m.Druck_Y0 * F_);
        drucke(m.Titel, artLinks - s_.TextWidth(QStringLiteral("W")) - links());
        fest_ = false;
        // A name set smaller ends its line sooner: the data lines start below the kind title.
        s_.CurrentY(std::max(s_.CurrentY(), unter));
        s_.FontBold(false);
        s_.FontSize(L.Fontsize_Daten);
        return true;
    }

    double links() const { return Seite().m.Druck_X0 * F_; }
    // The head's right end: that of the kind title.
    double rechts() const {
        const clCDruckbilder& L = Config_Druckbilder;
        return (L.Kreis_Achsen + Seite().m.Druck_X0 + L.Kreis_X) * F_;
    }

    // One data line from x (the left margin unless given).
    void zeile(const QString& text, bool fett = false, double x = -1) {
        s_.FontBold(fett);
        s_.CurrentX(x < 0 ? links() : x);
        drucke(text);
        s_.FontBold(false);
    }
    // The line of a place's coordinates, `laenge` + `trenner` + `breite`: never cut inside them,
    // since a longitude without its latitude, or a latitude without its minutes and hemisphere,
    // reads as a place elsewhere. Where the whole line has no room, the latitude goes on below
    // the longitude, from the same x.
    void koordinaten(const QString& laenge, const QString& trenner, const QString& breite, double x = -1) {
        trenner_ = trenner;
        zeile(laenge + trenner + breite, false, x);
        trenner_.clear();
    }
    // A data line around a name, `vorne` + name + `hinten`, that ends by the head's right end: a
    // name too long for it is cut after a whole word with "…", the line keeping its size.
    void zeileMitName(const QString& vorne, const QString& name, const QString& hinten) {
        s_.FontBold(false);
        const double frei = rechts() - links() - s_.TextWidth(vorne + hinten);
        zeile(vorne + Text_einpassen(s_, name, frei, s_.FontSize()).text + hinten);
    }
    // A line of the head, remembered for the wheel's labels to keep clear of. A line long enough
    // to reach the wheel's outer circle (the small charts of a serial sheet, long place lines) is
    // set smaller until it ends short of the circle, in steps of a twentieth down to seven tenths
    // of its size, never below the smallest readable size.
    // A title is fitted to `breite` first, when given.
    void drucke(const QString& text, std::optional<double> breite = std::nullopt) {
        const double groesse = s_.FontSize();
        QString t = text;
        // A title keeps its size where it fits its room (a name read whole is worth more); the
        // places of "MC" beside its axis do not shrink it, only the lines under it.
        titel_ = breite.has_value();
        if (breite) {
            const Eingepasst e = Titel_einpassen(s_, text, *breite);
            s_.FontSize(e.groesse);
            t = e.text;
        }
        const double g = s_.FontSize();
        kleiner(g, [&] { return reichtInsRad(t); });
        // Still into the wheel at the smallest readable size: the line breaks at its last wide gap
        // (the four blanks between its pieces, or what stands between a place's coordinates,
        // whose comma stays with the first) and goes on below, from the same x.
        const bool koordinaten = !trenner_.isEmpty();
        const QString gap = koordinaten ? trenner_ : QStringLiteral("    ");
        const qsizetype luecke = t.lastIndexOf(gap);
        if (luecke > 0 && reichtInsRad(t)) {
            const double x = s_.CurrentX();
            drucke(t.left(luecke) + gap.trimmed());
            s_.CurrentX(x);
            drucke(t.mid(luecke + gap.size()));
            s_.FontSize(groesse);
            return;
        }
        // A line without such a gap (a long place name) is cut after its last whole word that
        // ends short of the circle, with "…": the wheel never runs through a head's text. A
        // coordinate, alone on its line, is never cut.
        if (reichtInsRad(t) && !koordinaten) t = Text_einpassen(s_, t, raum(), s_.FontSize()).text;
        const Zeile z{QRectF(s_.CurrentX(), s_.CurrentY(), s_.TextWidth(t), s_.TextHeight(t)),
                      t,
                      s_.FontName(),
                      s_.FontSize(),
                      g,
                      s_.FontBold(),
                      s_.ForeColor(),
                      fest_,
                      zurueck_ ? (koordinaten ? s_.TextWidth(t) : kuerzeste(t)) : 0.0};
        if (zurueck_) {
            // Where the line would end it, as Print ends it.
            zeilen_.push_back(z);
            s_.CurrentX(s_.ScaleLeft());
            s_.CurrentY(s_.CurrentY() + z.box.height());
        } else {
            zeileDrucken(z);
        }
        s_.FontSize(groesse);
    }
    // The lines held back (mcAusweichen), printed: each line beside the place by the MC axis that
    // costs the head least ends short of it as every line of the head that has no room does, set
    // smaller first and then cut after its last whole word with "…" (the lines under it keep their
    // places).
    void ausgeben() {
        if (!zurueck_) return;
        zurueck_ = false;
        const QString name = s_.FontName();
        const double groesse = s_.FontSize();
        const bool fett = s_.FontBold();
        const RgbColor farbe = s_.ForeColor();
        const std::optional<QRectF> mc = mcOrt();
        for (Zeile& z : zeilen_) {
            schrift(z);
            if (mc)
                if (const std::optional<double> bis = vorDemOrt(z, *mc)) {
                    kleiner(z.voll, [&] { return s_.TextWidth(z.text) > *bis; });
                    z.text = Text_einpassen(s_, z.text, *bis, s_.FontSize()).text;
                }
            zeileDrucken(z);
        }
        zeilen_.clear();
        s_.FontName(name);
        s_.FontSize(groesse);
        s_.FontBold(fett);
        s_.ForeColor(farbe);
    }
    // Half the height of "W" in the data font.
    void luecke() { s_.CurrentY(s_.CurrentY() + s_.TextHeight(QStringLiteral("W")) / 2); }
    // A lead text and the rest of the line behind it; the lead's width in the data font.
    double einzug(const QString& vorne) {
        s_.FontBold(false);
        return links() + s_.TextWidth(vorne);
    }

private:
    // Whether `text` at the current position, left of the wheel's centre, reaches the outer
    // circle with a gap of a third of its height, or runs on past the head's right end: a line
    // above the wheel's top, which no circle bounds (a transit's long radix place), ran off the
    // paper.
    bool reichtInsRad(const QString& text) const { return s_.TextWidth(text) > raum(); }
    // The room before both; a twip to spare for the kind title, which ends at the head's end.
    double raum() const { return std::min(vorDemRad(), rechts() - s_.CurrentX() + 1); }
    // The room a line at the current position has before that gap to the circle (unbounded
    // where its height passes the circle by, or right of the centre).
    double vorDemRad() const {
        const Seitenmasse& m = Seite().m;
        const double x = s_.CurrentX(), y = s_.CurrentY(), h = s_.TextHeight(QStringLiteral("W"));
        constexpr double kUnbegrenzt = 1e12;
        if (m.Radius_aussen <= 0 || x >= m.Mitte_X) return kUnbegrenzt;
        const double r = m.Radius_aussen + h / 3;
        const double dy = std::clamp<double>(m.Mitte_Y, y, y + h) - m.Mitte_Y;
        if (std::abs(dy) >= r) return vorDemMc();
        return std::min(m.Mitte_X - std::sqrt(r * r - dy * dy) - x, vorDemMc());
    }
    // The room before the places of "MC" beside its axis: a line that would stand beside both of
    // them, within three of its heights, ends short of the nearer one (a label there would read
    // as part of the line, and "MC" moved a third of a quadrant away from its axis).
    double vorDemMc() const {
        constexpr double kUnbegrenzt = 1e12;
        const double x = s_.CurrentX(), y = s_.CurrentY(), h = s_.TextHeight(QStringLiteral("W"));
        if (titel_) return kUnbegrenzt;
        // A place above the chart's top is none: the label cannot stand there whatever the head.
        const double oben = Seite().m.Druck_Y0 * F_;
        double raum = kUnbegrenzt;
        bool erster = true;
        for (const QRectF& b : mc_) {
            if (b.top() < oben) continue;
            if (erster) raum = -kUnbegrenzt, erster = false;
            const bool daneben = y - h / 2 < b.bottom() && y + 1.5 * h > b.top() && x + 3 * h < b.left();
            raum = std::max(raum, daneben ? b.left() - 3 * h - x : kUnbegrenzt);
        }
        return raum;
    }

    // A line of the head as it prints: its box at its place, its text and font.
    struct Zeile {
        QRectF box;
        QString text;
        QString name;
        double punkte = 0;
        double voll = 0;  // the size it was given, before it was set smaller to fit
        bool fett = false;
        RgbColor farbe = vbBlack;
        bool fest = false;      // the kind or the name, which keep their room
        double mindestens = 0;  // how much of it a cut leaves at least (kuerzeste)
    };
    // A line without room is set smaller before a word of it is cut: in steps of a twentieth of
    // `voll`, the size it was given, while `zuBreit` says it still lacks room, down to seven
    // tenths of it and never below the smallest readable size.
    template <class ZuBreit>
    void kleiner(double voll, ZuBreit zuBreit) {
        for (double stufe = 1; stufe > 0.66 && voll * stufe >= kKleinsteSchrift && zuBreit(); stufe -= 0.05)
            s_.FontSize(voll * stufe);
    }
    void schrift(const Zeile& z) {
        s_.FontName(z.name);
        s_.FontSize(z.punkte);
        s_.FontBold(z.fett);
        s_.ForeColor(z.farbe);
    }
    void zeileDrucken(const Zeile& z) {
        Seite().Kopftexte.emplace_back(z.box.x(), z.box.y(), s_.TextWidth(z.text), s_.TextHeight(z.text));
        s_.CurrentX(z.box.x());
        s_.CurrentY(z.box.y());
        s_.Print(z.text);
    }
    // How far line z may run where it stands beside place b, as a label beside a head's line
    // would read as part of it (within three of its heights after it, or half a height above or
    // below it): up to three heights before it. None where it keeps clear of b anyway; less than
    // nothing where it starts too near b, or is the kind or the name.
    static std::optional<double> vorDemOrt(const Zeile& z, const QRectF& b) {
        const double h = z.box.height();
        if (!z.box.adjusted(-3 * h, -h / 2, 3 * h, h / 2).intersects(b)) return std::nullopt;
        return z.fest ? -1.0 : b.left() - 3 * h - z.box.left();
    }
    // How much of line `text` (in the current font) a cut leaves at least: its first word, after
    // its lead where it has one ("Radix-Daten:", which says nothing alone), with "…", and a third
    // of it.
    double kuerzeste(const QString& text) const {
        const qsizetype doppelpunkt = text.indexOf(QLatin1Char(':'));
        const qsizetype ab =
            doppelpunkt > 0 && !text.left(doppelpunkt).contains(QLatin1Char(' ')) ? doppelpunkt + 1 : 0;
        qsizetype wort = ab;
        while (wort < text.size() && text.at(wort) == QLatin1Char(' ')) ++wort;
        const qsizetype ende = text.indexOf(QLatin1Char(' '), wort);
        return std::max(s_.TextWidth(text) / 3,
                        s_.TextWidth(text.left(ende < 0 ? text.size() : ende) + morvalen::platform::kAuslassung));
    }
    // The place by the MC axis that costs the held lines least (none cut where one is free of
    // them): none where each would cut a line shorter than it allows (kuerzeste).
    std::optional<QRectF> mcOrt() const {
        std::optional<QRectF> bester;
        double wenigste = 0;
        for (const QRectF& b : orte_) {
            double weg = 0;
            bool geht = true;
            for (const Zeile& z : zeilen_) {
                const std::optional<double> bis = vorDemOrt(z, b);
                if (!bis) continue;
                if (*bis < z.mindestens) {
                    geht = false;
                    break;
                }
                weg += std::max(0.0, z.box.width() - *bis);
            }
            if (geht && (!bester || weg < wenigste)) bester = b, wenigste = weg;
            if (bester && wenigste == 0) break;
        }
        return bester;
    }

    Surface& s_;
    float F_;
    std::vector<QRectF> mc_;
    bool titel_ = false;
    bool fest_ = false;
    std::vector<QRectF> orte_;
    bool zurueck_ = false;
    // While a line of coordinates prints (koordinaten): what stands between them.
    QString trenner_;
    std::vector<Zeile> zeilen_;
};

// Pen and font of the wheel, also on a page without a head.
void radstift(Surface& s) {
    const clCDruckbilder& L = Config_Druckbilder;
    s.FontName(L.FontName);
    s.DrawStyle(vbSolid);
    s.DrawWidth(Stiftbreite(Seite().m.Druck_Strich_duenn));
    s.ForeColor(vbBlack);
    s.FontSize(L.Fontsize_Daten);
    s.FontBold(false);
}

// The wheel and the tables of a page, in the order every kind shares.
void rad(Surface& s, float F, bool zweiRinge) {
    Print_Kreis(s, F);
    Print_Aspekte(s, F);
    Print_Spitzentexte(s, F);
    Print_Planeten(s, F);
    if (zweiRinge) Print_Planeten_zus(s, F);
}

void tabellen(Surface& s, float F, bool synastrie) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenteile& t = seitenteile();
    if (L.Pladata_Ja) {
        teil(t.Printer_Planetdaten, s, F);
        if (synastrie) teil(t.Printer_Planetdaten2, s, F);
    }
    if (L.Asptab_Ja) teil(t.Printer_Aspektdiagramm, s, F);
    // A synastry has no distribution of its own.
    if (L.Vert_Ja && !synastrie) teil(t.Printer_Verteilung, s, F);
}

void monde(Surface& s) {
    const Seitenteile& t = seitenteile();
    if (Horoskop_akt.Eklipsen() && t.Print_Mond) t.Print_Mond(s);
}

// A one-ring page of the chart itself: radix, combin, composite.
void einRing(Surface& s, float F, const QString& art, const std::function<void(Kopf&)>& daten, bool mitMonden) {
    geometrie(F, false);
    Seite().MitMonden = mitMonden && Horoskop_akt.Eklipsen();
    Kopf kopf(s, F);
    kopf.mcFreihalten(Mc_Plaetze(s));
    if (kopf.beginnen(art) && daten) daten(kopf);
    radstift(s);
    rad(s, F, false);
    tabellen(s, F, false);
    if (mitMonden) monde(s);
}

// The page being printed has no degree labels (its layout's degree size is 1 point or less).
bool g_ohneGrade = false;

// A layout without degree labels still names the second chart's AC and MC in the degree font:
// for the page they take the size of a small shipped layout's (6 points), not 1.5, and the
// labels stay off. The stored layout keeps its value.
class OhneGradzahlen {
public:
    explicit OhneGradzahlen(bool wheel) : alt_(Config_Druckbilder.Fontsize_Gradzahl) {
        g_ohneGrade = alt_ <= 1;
        if (g_ohneGrade && wheel) Config_Druckbilder.Fontsize_Gradzahl = 4;
    }
    ~OhneGradzahlen() {
        Config_Druckbilder.Fontsize_Gradzahl = alt_;
        g_ohneGrade = false;
    }
    OhneGradzahlen(const OhneGradzahlen&) = delete;
    OhneGradzahlen& operator=(const OhneGradzahlen&) = delete;

private:
    const std::int16_t alt_;
};

// The dispatch of both entry points; false (after the message) for a kind without a page.
bool seiteDerArt(Surface& s, float F, const QString& kurz, bool horizontErlaubt, const QString& titel) {
    const OhneGradzahlen ohneGrade(!ist(kurz, "HOR"));
    if (ist(kurz, "RAD")) {
        Print_Grafik_Radix(s, F);
    } else if (ist(kurz, "SOL")) {
        Print_Grafik_Solar(s, F);
    } else if (ist(kurz, "PRO") || ist(kurz, "TRA") || ist(kurz, "DIR")) {
        Print_Grafik_Transit(s, F);
    } else if (ist(kurz, "COM")) {
        Print_Grafik_Combin(s, F);
    } else if (ist(kurz, "KST")) {
        Print_Grafik_Komposit(s, F);
    } else if (ist(kurz, "SYN")) {
        Print_Grafik_Synastrie(s, F);
    } else if (ist(kurz, "HOR") && horizontErlaubt && seitenteile().Print_Grafik_Horizont) {
        seitenteile().Print_Grafik_Horizont(s, F);
    } else {
        MsgBox(QStringLiteral("Unbekannte Horoskopart: ") + kurz, titel);
        return false;
    }
    return true;
}

// The kind's screen layout, else "Standard"; false after the message when neither exists.
bool darstellung(const QString& titel) {
    const long id = Config_Horoskopart.Darstellung();
    if (Config_Darstellungen.Find_ID(id) != 0) return true;
    if (Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID()) != 0) return true;
    MsgBox(QStringLiteral("Darstellung nicht gefunden ID=") + QString::number(id), titel);
    return false;
}

void mittelkreis(Surface& s) {
    const Seitenmasse& m = Seite().m;
    s.FillColor(static_cast<RgbColor>(std::lround(COMMON::Get_BackColor(s))));
    s.FillStyle(vbFSSolid);
    s.Circle(m.Mitte_X, m.Mitte_Y, m.Radius_innen);
    s.FillStyle(vbFSTransparent);
}

// A new page starts from nothing: measures, title and rings of the page before are gone.
void neueSeite(float x0, float y0, const QString& titel) {
    Druckseite& seite = Seite();
    seite = Druckseite{};
    seite.m.Druck_X0 = x0;
    seite.m.Druck_Y0 = y0;
    seite.m.Druck_Strich_dick = Config_Druckbilder.Strich_dick;
    seite.m.Druck_Strich_duenn = Config_Druckbilder.Strich_duenn;
    seite.m.Titel = titel;
}

void abbrechen(Surface& s) { s.KillDoc(); }

// Ink nearer than 5 mm to the paper's edge falls into many printers' unprintable margin. A page
// is drawn from the corner of the printable area, which a printer keeps (usually) 10 points in;
// the surface may be as wide as that area or as the whole paper, so its far edges are taken as
// the paper's. The page's block, from the layout's margins, wheel and table columns, is moved and,
// when it is too large, made smaller by a scale on the surface until it keeps that distance; a
// layout that keeps it prints as it is. The layout itself stays as stored.
constexpr double kTwipsJeMm = 1440 / 25.4;
constexpr double kRandMm = 5, kDruckerrandMm = 10 / 72.0 * 25.4, kTinteMm = 0.5;
// How far from a surface's right and bottom edges ink keeps 5 mm from the paper's, in twips.
constexpr double kRandRechts = (kRandMm + kDruckerrandMm + kTinteMm) * kTwipsJeMm;

void einpassen(Surface& s, float F) {
    const clCDruckbilder& L = Config_Druckbilder;
    const bool synastrie = ist(Config_Horoskopart.Name_kurz(), "SYN");
    const double x0 = L.X0, y0 = L.Y0;
    const double r = std::max({L.Kreis_Achsen, L.Kreis_aussen, L.Kreis_Planeten_zus, L.Kreis_Haeuser});
    QRectF block(x0 + L.Kreis_X - r, y0 + L.Kreis_Y - r, 2 * r, 2 * r);
    block |= QRectF(x0, y0, 1, 1);
    double tabellenEnde = 0;
    if (L.Pladata_Ja) tabellenEnde = L.Pladata_X_WID;
    if (L.Asptab_Ja) tabellenEnde = 10.0 + L.Pladata_X_WID + L.Asptab_X_WID;
    if (synastrie ? L.Pladata_Ja : L.Vert_Ja) tabellenEnde = 20.0 + L.Pladata_X_WID + L.Asptab_X_WID + L.Vert_X_WID;
    if (tabellenEnde > 0) block |= QRectF(x0 + L.Pladata_X, y0 + L.Pladata_Y, tabellenEnde, L.Pladata_Y_WID);
    const QRectF tinte(block.left() * F, block.top() * F, block.width() * F, block.height() * F);
    const double innen = Randabstand(), aussen = kRandRechts;
    const QRectF frei(innen, innen, s.Width() - innen - aussen, s.Height() - innen - aussen);
    if (frei.contains(tinte) || frei.width() <= 0 || frei.height() <= 0) return;
    const double k = std::min({1.0, frei.width() / tinte.width(), frei.height() / tinte.height()});
    const double links = std::clamp(tinte.left(), frei.left(), frei.right() - k * tinte.width()),
                 oben = std::clamp(tinte.top(), frei.top(), frei.bottom() - k * tinte.height());
    // A point p of the page prints at k * p + versatz.
    const double vx = links - k * tinte.left(), vy = oben - k * tinte.top();
    s.Scale(-vx / k, -vy / k, (s.Width() - vx) / k, (s.Height() - vy) / k);
}

}  // namespace

double Randabstand() { return (kRandMm - kDruckerrandMm + kTinteMm) * kTwipsJeMm; }

QRectF Tintenbereich(const Surface& s) {
    const double innen = Randabstand(), aussen = kRandRechts;
    if (!(s.Width() > 0) || !(s.Height() > 0)) return {};
    const double kx = s.ScaleWidth() / s.Width(), ky = s.ScaleHeight() / s.Height();
    return {s.ScaleLeft() + innen * kx, s.ScaleTop() + innen * ky, (s.Width() - innen - aussen) * kx,
            (s.Height() - innen - aussen) * ky};
}

Druckseite& Seite() {
    static Druckseite seite;
    return seite;
}

Seitenteile& seitenteile() {
    static Seitenteile teile;
    return teile;
}

bool Print_Grafik(Surface& drucker, long layoutId, const QString& titel) {
    if (Config_Druckbilder.Load_Druckbild(layoutId) == 0) {
        MsgBox(QStringLiteral("Fehler beim Laden der Druckbild-Daten für ID=") + QString::number(layoutId),
               kTitelGrafik);
        abbrechen(drucker);
        return false;
    }
    const long typ = Horoskop_akt.Typ_ID();
    // The kind decides the screen layout; the caller made it current, this makes sure.
    Config_Horoskopart.Find_ID(typ);
    if (!darstellung(kTitelGrafik)) {
        abbrechen(drucker);
        return false;
    }
    const float F = static_cast<float>(std::lround(drucker.Width())) / 1000.0f;
    if (F <= 0) {
        MsgBox(QStringLiteral("Druckerfehler"), kTitelGrafik);
        abbrechen(drucker);
        return false;
    }
    neueSeite(static_cast<float>(Config_Druckbilder.X0), static_cast<float>(Config_Druckbilder.Y0), titel);
    if (Config_Horoskopart.Find_ID(typ) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ_ID=") + QString::number(typ), kTitelGrafik);
        abbrechen(drucker);
        return false;
    }
    const QString kurz = Config_Horoskopart.Name_kurz();
    // The scale that fits the page is the page's own: the surface gets its own back.
    struct Skala {
        Surface& s;
        int mode = s.ScaleMode();
        ~Skala() { s.ScaleMode(mode); }
    } skala{drucker};
    einpassen(drucker, F);
    try {
        if (!seiteDerArt(drucker, F, kurz, true, kTitelGrafik)) {
            abbrechen(drucker);
            return false;
        }
        // The middle circle covers the aspect lines inside it; the energy view draws none.
        if (!ist(kurz, "HOR") && !energieOffen() && Config_Darstellungen.Mittelkreis_leer()) mittelkreis(drucker);
    } catch (const std::exception& e) {
        abbrechen(drucker);
        MsgBox(QStringLiteral("Druckerfehler: ") + QString::fromUtf8(e.what()), kTitelGrafik);
        return false;
    }
    drucker.EndDoc();
    // A job the printer could not begin (no printer, a file that cannot be written) is no page.
    if (auto* p = dynamic_cast<morvalen::platform::PrinterSurface*>(&drucker); p && p->Failed()) {
        MsgBox(QStringLiteral("Druckerfehler"), kTitelGrafik);
        return false;
    }
    return true;
}

bool Gradzahlen_im_Druckbild() { return !g_ohneGrade && Config_Druckbilder.Fontsize_Gradzahl > 1; }

bool Print_Grafik_Serie(Surface& drucker, float Faktor, float x, float y) {
    neueSeite(x, y, Horoskop_akt.Name());
    const long typ = Horoskop_akt.Typ_ID();
    if (Config_Horoskopart.Find_ID(typ) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ_ID=") + QString::number(typ), kTitelSerie);
        return false;
    }
    if (!darstellung(kTitelSerie)) return false;
    if (!seiteDerArt(drucker, Faktor, Config_Horoskopart.Name_kurz(), false, kTitelSerie)) return false;
    if (Config_Darstellungen.Mittelkreis_leer()) mittelkreis(drucker);
    return true;
}

// ---- Pages by kind -------------------------------------------------------------------------

namespace {
// The data lines of a radix head: date, time and zone, place, coordinates.
void radixDaten(Kopf& k) {
    const clHoroskop& C = Horoskop_akt;
    k.zeile(Datumtext(C) + QStringLiteral("    ") + Uhrzeittext(C) + QStringLiteral("  ") + C.Zeitzone_Kurzname_SZ());
    k.luecke();
    k.zeile(C.Ort() + QStringLiteral("    ") + C.Land(), true);
    k.koordinaten(Laengentext(C), QStringLiteral("    "), Breitentext(C));
}
}  // namespace

void Print_Grafik_Radix(Surface& s, float F) {
    const auto daten = radixDaten;
    if (!energieOffen()) {
        einRing(s, F, QStringLiteral("RADIX"), daten, true);
        return;
    }
    // With the energy view open the page shows its relationships in place of the wheel.
    geometrie(F, false);
    Kopf kopf(s, F);
    if (kopf.beginnen(QStringLiteral("RADIX"))) daten(kopf);
    radstift(s);
    teil(seitenteile().Energie_Print, s, F);
}

void Print_Grafik_Combin(Surface& s, float F) {
    const clHoroskop& C = Horoskop_akt;
    einRing(
        s, F, QStringLiteral("Combin"),
        [&C](Kopf& k) {
            k.zeile(Datumtext(C) + QStringLiteral("   ") + Uhrzeittext(C));
            k.luecke();
            k.koordinaten(QStringLiteral("Combinort: ") + Laengentext(C), QStringLiteral("    "), Breitentext(C));
        },
        true);
}

void Print_Grafik_Komposit(Surface& s, float F) { einRing(s, F, QStringLiteral("Komposit"), nullptr, false); }

void Print_Grafik_Solar(Surface& s, float F) {
    const clHoroskop& C = Horoskop_akt;
    const clHoroskop* R = Horoskop_akt.ReferenzHoroskop(1);
    geometrie(F, true);
    Kopf kopf(s, F);
    kopf.mcAusweichen(Mc_Orte(s));
    // Without its radix the page leaves out the radix lines rather than print wrong data.
    if (kopf.beginnen(QStringLiteral("SOLAR"))) {
        if (R)
            kopf.zeile(Datumtext(*R) + QStringLiteral("    ") + Uhrzeittext(*R) + QStringLiteral("   ") +
                       R->Zeitzone_Kurzname_SZ());
        kopf.luecke();
        kopf.zeile(Datumtext(C) + QStringLiteral("    ") + Uhrzeittext(C));
        if (R) {
            kopf.zeile(R->Ort() + QStringLiteral("    ") + R->Land(), true);
            kopf.koordinaten(Laengentext(*R), QStringLiteral("    "), Breitentext(*R));
        }
    }
    kopf.ausgeben();
    radstift(s);
    rad(s, F, true);
    tabellen(s, F, false);
}

void Print_Grafik_Synastrie(Surface& s, float F) {
    geometrie(F, true);
    Kopf kopf(s, F);
    kopf.mcAusweichen(Mc_Orte(s));
    if (kopf.beginnen(QStringLiteral("Synastrie"))) {
        for (int n = 1; n <= 2; ++n) {
            const clHoroskop* P = Horoskop_akt.ReferenzHoroskop(n);
            if (!P) continue;
            kopf.zeileMitName(QString::number(n) + QStringLiteral(". "), P->Name(),
                              QStringLiteral("    ") + Datumtext(*P) + QStringLiteral("    ") + Uhrzeittext(*P) +
                                  QStringLiteral("  ") + P->Zeitzone_Kurzname_SZ());
        }
    }
    kopf.ausgeben();
    radstift(s);
    rad(s, F, true);
    tabellen(s, F, true);
}

void Print_Grafik_Transit(Surface& s, float F) {
    const clHoroskop& C = Horoskop_akt;
    const clHoroskop* R = Horoskop_akt.ReferenzHoroskop(1);
    const QString kurz = Config_Horoskopart.Name_kurz();
    const bool transit = ist(kurz, "TRA");
    QString art = QStringLiteral("TRANSIT");
    if (ist(kurz, "PRO")) art = QStringLiteral("PROGRESSION (") + C.Ort() + QStringLiteral(")");
    if (ist(kurz, "DIR")) art = QStringLiteral("DIREKTION (") + C.Ort() + QStringLiteral(")");

    geometrie(F, true);
    Kopf kopf(s, F);
    kopf.mcAusweichen(Mc_Orte(s));
    if (kopf.beginnen(art)) {
        const QString radixVorne = QStringLiteral("Radix-Daten: ");
        const double radixX = kopf.einzug(radixVorne);
        if (R) {
            kopf.zeile(radixVorne + Datumtext(*R) + QStringLiteral(",  ") + Uhrzeittext(*R) + QStringLiteral("  ") +
                       R->Zeitzone_Kurzname_SZ());
            kopf.zeile(R->Ort() + QStringLiteral(",  ") + R->Land(), true, radixX);
            if (!transit) kopf.koordinaten(Laengentext(*R), QStringLiteral(",  "), Breitentext(*R), radixX);
        }
        kopf.luecke();
        if (transit) {
            const QString vorne = QStringLiteral("Transit: ");
            const double x = kopf.einzug(vorne);
            kopf.zeile(vorne + Datumtext(C) + QStringLiteral(",  ") + Uhrzeittext(C));
            kopf.zeile(C.Ort() + QStringLiteral(",  ") + C.Land(), true, x);
            kopf.koordinaten(Laengentext(C), QStringLiteral(",  "), Breitentext(C), x);
        } else {
            const QString vorne =
                ist(kurz, "PRO") ? QStringLiteral("Progressiv für: ") : QStringLiteral("Direktion für: ");
            kopf.zeile(vorne + Datumtext(C));
        }
    }
    kopf.ausgeben();
    radstift(s);
    rad(s, F, true);
    tabellen(s, F, false);
}

void Print_Grafik_Horizont(Surface& s, float F) {
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& C = Horoskop_akt;
    geometrie(F, false);
    Seitenmasse& m = Seite().m;
    // The diagram sits lower than a wheel of the same layout: only the centre's own height grows.
    m.Mitte_Y = (L.Kreis_Y * 1.3f + m.Druck_Y0) * F;

    if (L.Fontsize_Name > 1) {
        if (Config_Horoskopart.Find_Short(QStringLiteral("HOR")) == 0) {
            MsgBox(QStringLiteral("Horoskopart HOR nicht gefunden"), QStringLiteral("Morvalen"));
            return;
        }
        Kopf kopf(s, F);
        kopf.beginnen(Config_Horoskopart.Store.toString());
        // "Horizontsystem" right-aligned under the title, the date line level with it.
        s.FontBold(true);
        s.FontSize(L.Fontsize_Name);
        const QString system = QStringLiteral("Horizontsystem");
        const double y = s.CurrentY();
        s.CurrentX((L.Kreis_Achsen + m.Druck_X0 + L.Kreis_X) * F - s.TextWidth(system));
        s.Print(system);
        s.FontBold(false);
        s.FontSize(L.Fontsize_Daten);
        s.CurrentY(y);
        kopf.zeile(Datumtext(C) + QStringLiteral("    ") + Uhrzeittext(C) + QStringLiteral("  ") +
                   C.Zeitzone_Kurzname_SZ());
        kopf.luecke();
        kopf.zeile(C.Ort() + QStringLiteral("    ") + C.Land(), true);
        kopf.koordinaten(Laengentext(C), QStringLiteral("    "), Breitentext(C));
    }

    s.FontName(L.FontName);
    s.DrawStyle(vbSolid);
    s.ForeColor(vbBlack);
    s.FontSize(L.Fontsize_Daten);
    s.FontBold(false);
    s.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
    s.FillStyle(vbFSTransparent);
    s.Circle(m.Mitte_X, m.Mitte_Y, m.Radius_aussen_klein);
    s.Circle(m.Mitte_X, m.Mitte_Y, m.Radius_innen);

    s.FontSize(L.Fontsize_Achsen);
    const auto buchstabe = [&s](const QString& t, double x, double y) {
        s.CurrentX(x);
        s.CurrentY(y);
        s.Print(t);
    };
    const double w = s.TextWidth(QStringLiteral("W")), h = s.TextHeight(QStringLiteral("W"));
    buchstabe(QStringLiteral("W"), m.Mitte_X - m.Radius_innen + 0.4 * w, m.Mitte_Y - h / 2);
    const double wO = s.TextWidth(QStringLiteral("O"));
    buchstabe(QStringLiteral("O"), m.Mitte_X + m.Radius_innen - 1.4 * wO, m.Mitte_Y - h / 2);
    const double wN = s.TextWidth(QStringLiteral("N"));
    buchstabe(QStringLiteral("N"), m.Mitte_X - wN / 2, m.Mitte_Y - m.Radius_innen + 0.3 * h);
    const double wS = s.TextWidth(QStringLiteral("S"));
    buchstabe(QStringLiteral("S"), m.Mitte_X - wS / 2, m.Mitte_Y + m.Radius_innen - 1.3 * h);

    s.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
    s.ForeColor(vbBlack);
    s.FontName(L.Fontname_Gradzahl);
    s.FontSize(Lesbar(L.Fontsize_Gradzahl));
    Druckseite& seite = Seite();
    seite.PosKreis_aussen = std::make_unique<clPosKreis>();
    clPosKreis& ring = *seite.PosKreis_aussen;
    ring.Weiter_suchen = true;
    ring.Set_Kreis(m.Radius_aussen_klein + (m.Radius_aussen - m.Radius_aussen_klein) / 4, m.Mitte_X);

    for (int i = 1; i <= C.Max_Planet() - 2; ++i) {
        const std::optional<double> grad = morvalen::wheel::horizonDegrees(C, i);
        if (!grad) continue;
        const auto phi = static_cast<float>(*grad * 3.141592654 / 180);
        s.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
        const QString label = QString::fromStdString(COMMON::Convert_Grad_to_String_kurz(static_cast<float>(*grad)));
        const Gesetzter_Punkt g =
            Punkt_setzen(s, ring, static_cast<std::int16_t>(i), -phi, Gradzahlen_im_Druckbild() ? label : QString(),
                         Lesbar(L.Fontsize_Gradzahl));
        s.FontSize(Lesbar(L.Fontsize_Gradzahl) * g.stufe);
        const std::int16_t k = g.k;
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(k, xm, ym, x0, y0, data);
        s.Line(m.Mitte_X - m.Radius_innen * std::cos(phi), m.Mitte_Y - m.Radius_innen * std::sin(phi),
               m.Mitte_X - m.Radius_aussen_klein * std::cos(phi), m.Mitte_Y - m.Radius_aussen_klein * std::sin(phi),
               vbBlack);
        const COMMON::Symbol_Feld feld = Glyphenfeld(s, static_cast<std::int16_t>(i), g.groesse, g.label);
        s.CurrentX(m.Mitte_X + x0 + feld.dx);
        s.CurrentY(m.Mitte_Y + y0 + feld.dy);
        s.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
        COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(i), 0, g.groesse, g.label);
        s.FontSize(Lesbar(L.Fontsize_Gradzahl));
    }
}

}  // namespace Print
