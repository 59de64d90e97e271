#include "analysis/GeoZeichnung.h"

#include <QRectF>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/MVMOD1.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/Services.h"
#include "wheel/Glyphs.h"

namespace morvalen::analysis {

using namespace morvalen::platform;

namespace {

RgbColor farbe(float f) { return static_cast<RgbColor>(f); }

// Draws the pieces, each point within a device pixel of the last drawn one left out: the line
// stays within a pixel of every point (less than the outlines' pen), and an outline of thousands
// of points costs a few hundred strokes.
void zeichneStuecke(Surface& s, const std::vector<Linienzug>& stuecke, double ox, double oy, double eps) {
    for (const Linienzug& z : stuecke) {
        if (z.size() < 2) continue;
        Kartenpunkt letzter = z.front();
        bool gezeichnet = false;
        for (std::size_t i = 1; i < z.size(); ++i) {
            const Kartenpunkt& p = z[i];
            const bool nahe = std::fabs(p.x - letzter.x) < eps && std::fabs(p.y - letzter.y) < eps;
            if (nahe && (i + 1 < z.size() || !gezeichnet)) continue;
            s.Line(letzter.x + ox, letzter.y + oy, p.x + ox, p.y + oy);
            letzter = p;
            gezeichnet = true;
        }
        // A whole outline within a pixel (a small island or state) shows as a dot.
        if (!gezeichnet) s.PSet(z.front().x + ox, z.front().y + oy);
    }
}

// A device pixel in the surface's units.
double einPixel(const Surface& s) {
    const QPointF d = s.pixelsToScale(QPointF(1, 1)) - s.pixelsToScale(QPointF(0, 0));
    return std::min(std::fabs(d.x()), std::fabs(d.y()));
}

bool lauf(const Weiter& weiter) { return !weiter || weiter(); }

}  // namespace

Umrisse Lies_Umrisse() {
    Umrisse u;
    QSqlQuery q(db::handle(db::DB_Orte));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Land, \"Länge\", \"Breite\" FROM Umriss WHERE Land >= 1 ORDER BY Land, ID")))
        throw db::DbError(db::Meldung(q.lastError()));
    long aktuell = 0;
    while (q.next()) {
        const long land = q.value(0).toLongLong();
        if (land != aktuell) {
            // The first number without rows ends the outlines.
            if (land != aktuell + 1) break;
            u.Anfang.push_back(u.Punkte.size());
            aktuell = land;
        }
        u.Punkte.push_back({static_cast<float>(q.value(1).toDouble()), static_cast<float>(q.value(2).toDouble())});
    }
    if (!u.Anfang.empty()) u.Anfang.push_back(u.Punkte.size());
    return u;
}

std::vector<Ortpunkt> Lies_Orte(int Zoom) {
    std::vector<Ortpunkt> orte;
    QSqlQuery q(db::handle(db::DB_Orte));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Name, \"Länge\", \"Breite\" FROM Ort WHERE \"Länge\" IS NOT NULL AND "
                       "\"Breite\" IS NOT NULL AND COALESCE(NULLIF(\"Priorität\", 0), 10) <= ? ORDER BY ID"));
    q.addBindValue(Zoom / 2.0 + 1.0);
    if (!q.exec()) throw db::DbError(db::Meldung(q.lastError()));
    while (q.next())
        orte.push_back({q.value(0).toString(), static_cast<float>(q.value(1).toDouble()),
                        static_cast<float>(q.value(2).toDouble())});
    return orte;
}

Geostil Geostil::Bildschirm(const Kartenzustand& k) {
    Geostil st;
    st.Karte = k;
    st.Karte.Offset_X = 0;
    st.Karte.Offset_Y = 0;
    return st;
}

Geostil Geostil::Papier(const Kartenzustand& k, double bildBreite, double bildHoehe, double seitenBreite,
                        double seitenHoehe, double hoeheA) {
    Geostil st;
    Kartenzustand& p = st.Karte;
    p.Zoom = k.Zoom;
    p.Offset_X = seitenBreite * 0.05;
    p.Offset_Y = hoeheA + seitenHoehe * 0.05;
    p.Karte_Breite = seitenBreite * 0.85;
    p.Karte_Hoehe = seitenHoehe * 0.85;
    p.Ursprung_X = k.Ursprung_X / bildBreite * p.Karte_Breite;
    p.Ursprung_Y = k.Ursprung_Y / bildHoehe * p.Karte_Hoehe;
    p.Feld_oben = Kartenzustand::Band_oben(p.Karte_Hoehe);
    p.Feld_unten = Kartenzustand::Band_unten(p.Karte_Hoehe);
    st.Strich_Umriss = 4;
    st.Strich_Linien = 2;
    st.Farbe_Umriss = 0x808080;
    st.Schema = 2;
    return st;
}

Linieneingabe Linieneingabe_aus(const clHoroskop& h) {
    Linieneingabe ein;
    const QTime t = h.zeit();
    const double stunden = t.hour() + t.minute() / 60.0 + t.second() / 3600.0;
    const double UT = stunden - h.Zeitzone() - h.Sommerzeit();
    // MJD is linear in the hour, so a UT before midnight counts into the day before by itself.
    ein.JD = MVMOD1::MJD(h.Tag(), h.Monat(), h.Jahr(), UT) + 2400000.5;
    ein.Anzahl = Config_Planeten.Anzahl();
    ein.Laenge.assign(ein.Anzahl + 1, -1.0);
    ein.aktiv.assign(ein.Anzahl + 1, false);
    for (int p = 1; p <= ein.Anzahl; ++p) {
        // A point without data reads as inactive in the chart (its longitude would read 0).
        ein.aktiv[p] = Config_Horoskopart.Planet_aktiv(p) && h.Planet_aktiv(p);
        ein.Laenge[p] = ein.aktiv[p] ? h.Planet_Laenge(p) : -1.0;
    }
    return ein;
}

bool GeoPrintOrte(Surface& s, const Geostil& st, const Umrisse& umrisse, const Weiter& weiter) {
    const Kartenzustand& k = st.Karte;
    const double ox = k.Offset_X, oy = k.Offset_Y;
    s.ForeColor(st.Farbe_Umriss);
    s.DrawStyle(vbDot);
    s.DrawWidth(1);
    if (k.Lambda_L() >= 0 && k.Lambda_R() <= 0)
        s.Line(k.Ursprung_X + ox, k.Feld_oben + oy, k.Ursprung_X + ox, k.Feld_unten + oy);
    if (k.Phi_O() >= 0 && k.Phi_U() <= 0) s.Line(ox, k.Ursprung_Y + oy, ox + k.Karte_Breite, k.Ursprung_Y + oy);

    s.DrawWidth(st.Strich_Umriss);
    s.DrawStyle(vbSolid);
    const double eps = einPixel(s);
    std::vector<Linienzug> stuecke;
    for (std::size_t n = 0; n < umrisse.Anzahl(); ++n) {
        stuecke.clear();
        const std::size_t a = umrisse.Anfang[n], b = umrisse.Anfang[n + 1];
        Linienzug_auf_Karte(k, umrisse.Punkte.data() + a, b - a, stuecke);
        zeichneStuecke(s, stuecke, ox, oy, eps);
        if (!lauf(weiter)) return false;
    }

    return true;
}

void GeoPrintNamen(Surface& s, const Geostil& st, const std::vector<Ortpunkt>& orte) {
    const Kartenzustand& k = st.Karte;
    const double ox = k.Offset_X, oy = k.Offset_Y;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    s.FontBold(false);
    constexpr double kRadius = 10;
    const double rand = s.TextWidth(QStringLiteral(" ")) / 3;
    std::vector<QPointF> punkte;
    for (const Ortpunkt& o : orte)
        if (k.Sichtbar(o.Laenge, o.Breite)) punkte.emplace_back(k.X(o.Laenge) + ox, k.Y(o.Breite) + oy);
    // Where places crowd (a map zoomed out), a name that would cover one already written is left
    // out; its place keeps its circle.
    struct Name {
        QRectF feld;
        const QString* text;
        QPointF ort;
    };
    std::vector<Name> namen;
    const QRectF karte(ox, k.Feld_oben + oy, k.Karte_Breite, k.Feld_unten - k.Feld_oben);
    std::size_t i = 0;
    for (const Ortpunkt& o : orte) {
        if (!k.Sichtbar(o.Laenge, o.Breite)) continue;
        const QPointF p = punkte[i++];
        // The ground reaches a little past the text's advance: some letters' ink does (a "J"
        // to the left, an italic end to the right).
        const QRectF feld = QRectF(p.x(), p.y(), s.TextWidth(o.Name), s.TextHeight(o.Name)).adjusted(-rand, 0, rand, 0);
        // The names come after the labels and their connectors: a name reaching into a label
        // band would stand over them, so it has to keep inside the map's field.
        const bool frei = karte.contains(feld) && std::none_of(namen.begin(), namen.end(), [&feld](const Name& n) {
                              return n.feld.intersects(feld);
                          });
        if (frei) namen.push_back({feld, &o.Name, p});
    }
    // The names stand on a white ground that the outlines, the planets' lines and the labels'
    // connectors drawn before stop at, so that a name reads whole; the circles come last, over
    // the ground's corner.
    s.DrawStyle(vbSolid);
    s.DrawWidth(1);
    s.FillStyle(vbFSTransparent);
    for (const Name& n : namen) {
        s.Line(n.feld.left(), n.feld.top(), n.feld.right(), n.feld.bottom(), vbWhite, Surface::BoxFilled);
        s.ForeColor(vbBlack);
        s.CurrentX(n.feld.left() + rand);
        s.CurrentY(n.feld.top());
        s.Print(*n.text, false);
    }
    s.ForeColor(vbBlack);
    s.FillColor(vbBlack);
    s.FillStyle(vbFSTransparent);
    s.DrawStyle(vbDash);
    // A circle under another place's name would run through it: the name hides that place.
    for (const QPointF& p : punkte) {
        const QRectF kreis(p.x() - kRadius, p.y() - kRadius, 2 * kRadius, 2 * kRadius);
        if (std::none_of(namen.begin(), namen.end(),
                         [&](const Name& n) { return n.ort != p && n.feld.intersects(kreis); }))
            s.Circle(p.x(), p.y(), kRadius, vbBlack);
    }
}

namespace {

void linienStil(Surface& s, const Geostil& st, RgbColor c) {
    s.ForeColor(c);
    s.FillColor(c);
    s.FillStyle(vbFSTransparent);
    s.DrawStyle(vbSolid);
    s.DrawWidth(st.Strich_Linien);
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
}

}  // namespace

bool GeoPrintMC(Surface& s, const Geostil& st, const Planetenlinien& linien, const Weiter& weiter) {
    linienStil(s, st, farbe(Config_Farbschema.Farbe_Planeten(st.Schema, true)));
    const int A = linien.Anzahl;
    const double eps = einPixel(s);
    for (int p = 1; p <= A; ++p) {
        zeichneStuecke(s, linien.Linien[p], st.Karte.Offset_X, st.Karte.Offset_Y, eps);
        zeichneStuecke(s, linien.Linien[A + p], st.Karte.Offset_X, st.Karte.Offset_Y, eps);
        if (!lauf(weiter)) return false;
    }
    return true;
}

bool GeoPrintAC(Surface& s, const Geostil& st, const Planetenlinien& linien, const Weiter& weiter) {
    linienStil(s, st, farbe(Config_Farbschema.Farbe_Planetenzus(st.Schema, true)));
    const int A = linien.Anzahl;
    const double eps = einPixel(s);
    for (int p = 1; p <= A; ++p) {
        COMMON::Write_Trace(QStringLiteral("GeoPrintAC; Pla=") + QString::number(p));
        zeichneStuecke(s, linien.Linien[2 * A + p], st.Karte.Offset_X, st.Karte.Offset_Y, eps);
        zeichneStuecke(s, linien.Linien[3 * A + p], st.Karte.Offset_X, st.Karte.Offset_Y, eps);
        if (!lauf(weiter)) return false;
    }
    return true;
}

void GeoBeschriftung(Surface& s, const Geostil& st, Planetenlinien& linien) {
    COMMON::Write_Trace(QStringLiteral("----- Geo Beschriftung start ----"));
    const Kartenzustand& k = st.Karte;
    const double ox = k.Offset_X, oy = k.Offset_Y;
    const int A = linien.Anzahl;

    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    s.FontBold(false);
    std::vector<int> oben, unten;
    const auto spur = [](const std::string& zeile) { COMMON::Write_Trace(QString::fromStdString(zeile)); };
    // The bands are cleared of whatever the map drew into them.
    const auto leeren = [&] {
        s.Line(ox, oy, ox + k.Karte_Breite, k.Feld_oben + oy, vbWhite, Surface::BoxFilled);
        s.Line(ox, k.Feld_unten + oy, ox + k.Karte_Breite, k.Karte_Hoehe + oy, vbWhite, Surface::BoxFilled);
    };
    Setze_Beschriftung(linien.Beschriftung, s.TextWidth(QStringLiteral("AA")), k.Karte_Breite, oben, unten, spur,
                       leeren);
    const double wM = s.TextWidth(QStringLiteral("M"));
    const double hM = s.TextHeight(QStringLiteral("M"));
    const RgbColor cMC = farbe(Config_Farbschema.Farbe_Planeten(st.Schema, true));
    const RgbColor cAC = farbe(Config_Farbschema.Farbe_Planetenzus(st.Schema, true));
    s.DrawWidth(1);

    auto label = [&](int e, bool imOberenBand, double tiefer) {
        const Beschriftung_Eintrag& b = linien.Beschriftung[e];
        const double T = imOberenBand ? b.Text_X_oben : b.Text_X_unten;
        const double xLinie = imOberenBand ? b.X_oben : b.X_unten;
        const bool kurve = e > 2 * A;
        const RgbColor c = kurve ? cAC : cMC;
        const QString buchstabe = kurve ? (e > 3 * A ? QStringLiteral("D") : QStringLiteral("A"))
                                        : (e > A ? QStringLiteral("I") : QStringLiteral("M"));
        double yLinie, yText, yGlyphe;
        if (imOberenBand) {
            yLinie = kurve ? linien.AC_oben : k.Feld_oben;
            yText = (kurve ? 0.75 : 0.7) * k.Feld_oben;
            yGlyphe = k.Feld_oben / 4;
        } else {
            yLinie = kurve ? linien.AC_unten : k.Feld_unten;
            yText = k.Feld_unten + 0.25 * k.Feld_oben;
            yGlyphe = k.Feld_unten + k.Feld_oben / 2;
        }
        // A label of the second row stands lower. In the upper band the connector ends below
        // the letter, or a slanting connector would run through the letters of the labels
        // beside its own.
        yGlyphe += tiefer;
        yText = imOberenBand ? std::max(yText, yGlyphe + 2.9 * hM) : yText + tiefer;
        s.ForeColor(c);
        s.FillColor(c);
        s.Line(xLinie + ox, yLinie + oy, T + ox, yText + oy, c);
        const double x0 = T + ox - wM, y0 = yGlyphe + oy;
        s.CurrentX(x0);
        s.CurrentY(y0);
        s.DrawStyle(vbSolid);
        COMMON::Draw_Symbol(s, static_cast<std::int16_t>(e % A), static_cast<float>(c), 10);
        s.CurrentX(x0);
        s.CurrentY(y0 + 1.9 * hM);
        s.FillStyle(vbFSTransparent);
        s.ForeColor(c);
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(7);
        s.Print(buchstabe, false);
    };
    // A label is its glyph with the letter below; its width, not the letters' "AA", decides how
    // close two labels of a band may stand. Labels that still touch after the spreading above
    // are moved apart along the band; where a band is too full for one row, every second label
    // drops to a second row.
    const double luft = s.TextWidth(QStringLiteral("A")) / 2;
    const double zeile = 2.9 * hM + luft;
    auto reihen = [&](const std::vector<int>& liste, bool imOberenBand) {
        std::vector<Etikett> etiketten;
        for (int e : liste) {
            const Beschriftung_Eintrag& b = linien.Beschriftung[e];
            const COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(s, static_cast<std::int16_t>(e % A), 10, QString());
            const double breiteBuchstabe = s.TextWidth(QStringLiteral("M"));
            Etikett t;
            t.e = e;
            t.T = imOberenBand ? b.Text_X_oben : b.Text_X_unten;
            t.links = std::min(-wM - f.dx, -wM);
            t.rechts = std::max(-wM - f.dx + f.w, -wM + breiteBuchstabe);
            etiketten.push_back(t);
        }
        Etiketten_trennen(etiketten, luft, k.Karte_Breite);
        for (const Etikett& t : etiketten) {
            double& T = imOberenBand ? linien.Beschriftung[t.e].Text_X_oben : linien.Beschriftung[t.e].Text_X_unten;
            T = t.T;
            label(t.e, imOberenBand, t.reihe * zeile);
        }
    };
    COMMON::Write_Trace(QStringLiteral("loop Beschriftung oben"));
    reihen(oben, true);
    COMMON::Write_Trace(QStringLiteral("loop Beschriftung unten"));
    reihen(unten, false);
    COMMON::Write_Trace(QStringLiteral("----- GeoBeschriftung ende -----"));
}

bool Zeichne_Geo(Surface& s, const Geostil& st, const Umrisse& umrisse, const Linieneingabe& ein,
                 Planetenlinien& linien, const Weiter& weiter) {
    linien = Berechne_Planetenlinien(st.Karte, ein);
    const std::vector<Ortpunkt> orte = Lies_Orte(st.Karte.Zoom);
    if (!GeoPrintOrte(s, st, umrisse, weiter)) return false;
    if (!GeoPrintMC(s, st, linien, weiter)) return false;
    if (!GeoPrintAC(s, st, linien, weiter)) return false;
    GeoBeschriftung(s, st, linien);
    GeoPrintNamen(s, st, orte);
    return true;
}

}  // namespace morvalen::analysis
