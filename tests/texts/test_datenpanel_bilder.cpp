// What one update of the data panel draws for the München radix of 1985: the positions equal the
// chart, the grid shows exactly its aspects in their cells, the distribution equals the chart's
// percentages; and the person box, the edge cases of charts without houses and of combin places,
// the failures, and a second update drawing the same pictures.
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "DatenFixture.h"
#include "Tinte.h"
#include "TromsoeGeburt.h"
#include "astro/CoordText.h"
#include "config/clCHausersystem.h"

namespace morvalen::testing {
namespace {

using Zelle = std::pair<int, int>;

class DatenBilder : public DatenTest {
protected:
    void SetUp() override {
        DatenTest::SetUp();
        muenchen1985();
    }
    // The text of a Print line and its position.
    struct Druck {
        double x, y;
        QString text, font;
    };
    static std::vector<Druck> drucke(const QStringList& log) {
        static const QRegularExpression re(
            QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(.+) size="));
        std::vector<Druck> out;
        for (const QString& l : log) {
            const auto m = re.match(l);
            if (m.hasMatch())
                out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3), m.captured(4)});
        }
        return out;
    }
    // The texts one line of the position list prints: label, position, sign glyph, tail.
    static QStringList positionsZeile(const QString& label, double laenge, const QString& ende) {
        const int zeichen = static_cast<int>(std::floor(laenge / 30.0)) + 1;
        const double grad = laenge - 30.0 * (zeichen - 1);
        return {label, QString::fromStdString(COMMON::Convert_Grad_to_String(static_cast<float>(grad))) + " ",
                QString(QChar(93 + zeichen)), ende};
    }

    texts::DatenZeichnung z;
    Bilder b;
};

TEST_F(DatenBilder, PositionListShowsEveryActivePointAndTheCuspsOfTheChart) {
    b.update(z);
    ASSERT_EQ(messages.count(), 0);
    QStringList soll;
    int punkte = 0;
    for (int p = 1; p <= 16; ++p) {
        if (!Horoskop_akt.Planet_aktiv(p)) continue;  // Luzifer without its file
        ++punkte;
        Config_Planeten.Find_Zeichen(p);
        soll << positionsZeile(Config_Planeten.Name(), Horoskop_akt.Planet_Laenge(p),
                               Horoskop_akt.Planet_Speed(p) < 0 ? " R" : "");
    }
    EXPECT_EQ(punkte, 15);
    // The house system heads the cusps.
    soll << "(Placidus)";
    const struct {
        const char* label;
        int haus;
    } spitzen[] = {{"AC", 1}, {"MC", 10}, {"2", 2}, {"3", 3}, {"11", 11}, {"12", 12}};
    for (const auto& s : spitzen) soll << positionsZeile(s.label, Horoskop_akt.Haus_Laenge(s.haus), "");
    EXPECT_EQ(printed(b.planeten.log()), soll);

    // The positions stand in one column at the first tab stop, the glyphs in the symbol font.
    std::set<double> spalte;
    for (const Druck& d : drucke(b.planeten.log())) {
        if (d.text.contains(QStringLiteral("°"))) {
            spalte.insert(d.x);
        } else if (d.text.size() == 1 && !d.text.at(0).isDigit()) {
            EXPECT_EQ(d.font, QStringLiteral("Wingdings")) << d.text.toStdString();
        }
    }
    ASSERT_EQ(spalte.size(), 1u);
    EXPECT_GT(*spalte.begin(), 0.0);
}

// Points and cusps in the last half minute of their signs (the twelfth cusp at 359 59' 45"): each
// line says 0 00' beside the next sign's glyph, never 30 00' beside its own.
TEST_F(DatenBilder, PositionsInTheLastHalfMinuteOfASignShowTheNextSign) {
    clHoroskop& H = Horoskop_akt;
    const double vorEnde[] = {30, 20, 15, 0.1};  // seconds before the sign's end
    for (int p = 1; p <= 14; ++p)
        if (H.Planet_aktiv(p)) H.Planet_Laenge(p, 30.0 * (p % 12 + 1) - vorEnde[p % 4] / 3600);
    for (int k = 1; k <= 12; ++k) H.Haus_Laenge(k, 30.0 * k - 15.0 / 3600);
    H.Planet_Laenge(15, H.Haus_Laenge(1));
    H.Planet_Laenge(16, H.Haus_Laenge(10));
    b.update(z);
    const QString null = QString::fromStdString(COMMON::Convert_Grad_to_String(0.0f)) + " ";
    const QStringList gedruckt = printed(b.planeten.log());
    int zeilen = 0;
    for (qsizetype i = 0; i + 2 < gedruckt.size(); ++i) {
        if (!gedruckt[i + 1].contains(QStringLiteral("°"))) continue;
        ++zeilen;
        EXPECT_EQ(gedruckt[i + 1], null) << gedruckt[i].toStdString();
        // The label names the point or cusp; its longitude gives the sign the glyph must show.
        const QChar glyphe = gedruckt[i + 2].at(0);
        const int naechstes = glyphe.unicode() - 93;
        EXPECT_GE(naechstes, 1);
        EXPECT_LE(naechstes, 12);
        bool gefunden = false;
        for (int p = 1; p <= 16 && !gefunden; ++p) {
            Config_Planeten.Find_Zeichen(p);
            if (H.Planet_aktiv(p) && Config_Planeten.Name() == gedruckt[i]) {
                gefunden = true;
                EXPECT_EQ(naechstes, (static_cast<int>(H.Planet_Laenge(p) / 30) + 1) % 12 + 1) << p;
            }
        }
    }
    EXPECT_GE(zeilen, 21);
}

// Every line of the position list ends inside the picture, the house system's name whole, for
// every shipped house system in both languages, in the fonts installed here.
TEST_F(DatenBilder, PositionListLinesStayInsideThePicture) {
    static const QRegularExpression re(
        QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(.+) size=([\\d.]+)"));
    for (const bool englisch : {false, true})
        for (const long system : {1L, 2L, 3L, 4L}) {
            SCOPED_TRACE(std::to_string(system) + (englisch ? " English" : " German"));
            setEnglish(englisch);
            Horoskop_akt.Haeusersystem_ID(system);
            Horoskop_akt.Rechne_Horoskop(false);
            Config_Hausersystem.Find_ID(system);
            const QString name = QStringLiteral("(") + Config_Hausersystem.Name() + QStringLiteral(")");
            b.clear();
            b.update(z);
            EXPECT_TRUE(printed(b.planeten.log()).contains(name));
            for (const QString& l : b.planeten.log()) {
                const auto m = re.match(l);
                if (!m.hasMatch() || m.captured(3).isEmpty()) continue;
                b.planeten.FontName(m.captured(4));
                b.planeten.FontSize(m.captured(5).toDouble());
                EXPECT_LE(m.captured(1).toDouble() + b.planeten.TextWidth(m.captured(3)), b.planeten.ScaleWidth())
                    << l.toStdString();
            }
        }
    setEnglish(false);
}

TEST_F(DatenBilder, AspectGridShowsExactlyTheChartsAspectsInTheirCells) {
    b.update(z);
    const double w = (b.aspekt.ScaleWidth() - 50) / 16, h = (b.aspekt.ScaleHeight() - 50) / 17;
    std::map<Zelle, QString> orben;
    std::set<Zelle> zunehmend;
    for (const Druck& d : drucke(b.aspekt.log())) {
        if (d.font != QLatin1String("Arial")) continue;
        if (d.text == QLatin1String("a")) {
            zunehmend.insert(
                {static_cast<int>(std::lround(d.x / w - 0.7)), static_cast<int>(std::lround(d.y / h - 0.15))});
        } else {
            orben[{static_cast<int>(std::lround(d.x / w - 0.3)), static_cast<int>(std::lround(d.y / h - 0.5))}] =
                d.text;
        }
    }
    // The points the chart has stand in rows and columns one after the other: Luzifer (without its
    // file) leaves none empty, Chiron, AC and MC follow Lilith.
    std::map<int, int> platz;
    for (int p = 1; p <= 16; ++p)
        if (Horoskop_akt.Hat_Punkt(p)) platz[p] = static_cast<int>(platz.size()) + 1;
    ASSERT_EQ(platz.size(), 15u);
    EXPECT_EQ(platz[Punkt::CHI], 13);
    EXPECT_EQ(platz[Punkt::MC], 15);
    std::map<Zelle, QString> soll;
    std::set<Zelle> sollZunehmend;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 16; ++r)
            if (Horoskop_akt.Aspekt_Aktiv(c, r, 0)) {
                EXPECT_LT(c, r) << "a single chart fills the cells below the diagonal";
                const Zelle z{platz.at(c), platz.at(r)};
                soll[z] = QLocale().toString(static_cast<double>(Horoskop_akt.Aspekt_Orbis(c, r, 0)), 'f', 1);
                if (Horoskop_akt.Aspekt_Applikativ(c, r, 0).value_or(false)) sollZunehmend.insert(z);
            }
    EXPECT_EQ(soll.size(), 29u);
    EXPECT_EQ(orben, soll);
    EXPECT_EQ(zunehmend, sollZunehmend);
    // A spot check by hand: Sun and Mars in conjunction, 0.8 degrees, applying.
    EXPECT_EQ(orben[Zelle(1, 5)], QStringLiteral("0,8"));
    EXPECT_TRUE(zunehmend.count({1, 5}));

    // Grid lines above each of the 15 rows and below the last, and left of each of the 14 cell
    // columns (the MC has none) and right of the last; each ends at the last line across it.
    std::vector<int> waagrecht, senkrecht;
    static const QRegularExpression linie(
        QStringLiteral("^Line \\(([-\\d.]+),([-\\d.]+)\\)-\\(([-\\d.]+),([-\\d.]+)\\)"));
    for (const QString& l : b.aspekt.log()) {
        const auto m = linie.match(l);
        if (!m.hasMatch()) continue;
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        if (x1 == 1 && y1 == y2 && std::fabs(x2 - 15 * w) < 0.5)
            waagrecht.push_back(static_cast<int>(std::lround(y1 / h)));
        if (y1 == 1 && x1 == x2 && std::fabs(y2 - 16 * h) < 0.5)
            senkrecht.push_back(static_cast<int>(std::lround(x1 / w)));
    }
    std::vector<int> eins_bis(16);
    for (int k = 1; k <= 16; ++k) eins_bis[static_cast<size_t>(k - 1)] = k;
    EXPECT_EQ(waagrecht, eins_bis);
    EXPECT_EQ(senkrecht, std::vector<int>(eins_bis.begin(), eins_bis.end() - 1));
}

// The orbs and the applying marks of the grid stand inside their cells, also in the fonts
// installed here (wider than the one the grid was made for), and the orbs larger than 6 points.
TEST_F(DatenBilder, OrbsAndApplyingMarksStayInsideTheirCellsAndAreReadable) {
    b.update(z);
    const double w = (b.aspekt.ScaleWidth() - 50) / 16;
    static const QRegularExpression re(
        QStringLiteral("^Print \\(([-\\d.]+),[-\\d.]+\\) \"(.*)\" font=Arial size=([\\d.]+)"));
    int orben = 0;
    for (const QString& l : b.aspekt.log()) {
        const auto m = re.match(l);
        if (!m.hasMatch()) continue;
        const double x = m.captured(1).toDouble(), groesse = m.captured(3).toDouble();
        const QString text = m.captured(2);
        b.aspekt.FontName(QStringLiteral("Arial"));
        b.aspekt.FontSize(groesse);
        const double breite = b.aspekt.TextWidth(text);
        const int c = static_cast<int>(std::floor(x / w));
        SCOPED_TRACE(l.toStdString());
        EXPECT_GE(x, c * w);
        EXPECT_LE(x + breite, (c + 1) * w) << "runs over the cell's right border";
        if (text != QLatin1String("a")) {
            ++orben;
            EXPECT_GT(groesse, 6.0) << "readable";
        }
    }
    EXPECT_EQ(orben, 29);
}

// The AC and MC heads of the grid's left column are sized like the other glyphs and stay left of
// the first grid line (in the panel's font "MC" reached across it).
TEST_F(DatenBilder, GridHeadsStayLeftOfTheFirstGridLine) {
    Tinte aspekt(QSize(269, 361));
    z.Horoskop_Daten_Update(b.person, aspekt, b.planeten, b.verteilung);
    const double w = (aspekt.ScaleWidth() - 50) / 16;
    for (const char* kopf : {"AC", "MC"}) {
        const Tinte::Text* t = aspekt.finde(QString::fromLatin1(kopf));
        ASSERT_NE(t, nullptr) << kopf;
        EXPECT_LT(t->box.right(), w) << Tinte::zeige(*t);
    }
    for (const std::string& g : aspekt.textAufLinie(QLineF(w, 1, w, aspekt.ScaleHeight() - 1))) ADD_FAILURE() << g;
}

// Beside the ink of the texts, the strokes of the aspect glyphs: every line, box edge and circle
// drawn inside an aspect figure.
class GlyphTinte : public Tinte {
public:
    using Tinte::Tinte;
    std::vector<QLineF> striche;
    std::vector<Scheibe> kreise;

    void BeginFigure(const QString& name) override { imGlyph_ = name.startsWith(QLatin1String("aspect")); }
    void EndFigure() override { imGlyph_ = false; }

    // Texts that a glyph stroke crosses: a line through the ink box, or a circle whose outline
    // passes through it.
    std::vector<std::string> textUnterGlyph() const {
        std::vector<std::string> r;
        for (const Text& t : texte) {
            bool trifft = false;
            for (const QLineF& l : striche) {
                const QRectF b = t.box;
                trifft = trifft || b.contains(l.p1()) || b.contains(l.p2());
                const QLineF kanten[] = {{b.topLeft(), b.topRight()},
                                         {b.topRight(), b.bottomRight()},
                                         {b.bottomRight(), b.bottomLeft()},
                                         {b.bottomLeft(), b.topLeft()}};
                for (const QLineF& k : kanten)
                    trifft = trifft || l.intersects(k, nullptr) == QLineF::BoundedIntersection;
            }
            for (const Scheibe& k : kreise) {
                const QRectF b = t.box;
                const double dx = std::max({b.left() - k.mitte.x(), 0.0, k.mitte.x() - b.right()});
                const double dy = std::max({b.top() - k.mitte.y(), 0.0, k.mitte.y() - b.bottom()});
                const double fx = std::max(std::abs(b.left() - k.mitte.x()), std::abs(b.right() - k.mitte.x()));
                const double fy = std::max(std::abs(b.top() - k.mitte.y()), std::abs(b.bottom() - k.mitte.y()));
                trifft = trifft || (dx * dx + dy * dy < k.r * k.r && fx * fx + fy * fy > k.r * k.r);
            }
            if (trifft) r.push_back(zeige(t) + " under an aspect glyph");
        }
        return r;
    }

protected:
    void drawLine(QPointF a, QPointF b, const Pen& pen) override {
        Tinte::drawLine(a, b, pen);
        if (imGlyph_) striche.emplace_back(a, b);
    }
    void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        Tinte::drawRect(a, b, pen, fill);
        if (!imGlyph_) return;
        const QRectF r = QRectF(a, b).normalized();
        striche.insert(striche.end(), {{r.topLeft(), r.topRight()},
                                       {r.topRight(), r.bottomRight()},
                                       {r.bottomRight(), r.bottomLeft()},
                                       {r.bottomLeft(), r.topLeft()}});
    }
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        Tinte::drawCircle(c, r, pen, fill);
        if (imGlyph_) kreise.push_back({c, r});
    }

private:
    bool imGlyph_ = false;
};

// No aspect glyph crosses the digits of an orb, and no orb runs into another text of the grid.
TEST_F(DatenBilder, AspectGlyphsKeepOffTheOrbs) {
    GlyphTinte aspekt(QSize(269, 361));
    z.Horoskop_Daten_Update(b.person, aspekt, b.planeten, b.verteilung);
    ASSERT_EQ(messages.count(), 0);
    ASSERT_FALSE(aspekt.striche.empty());
    for (const std::string& m : aspekt.textUnterGlyph()) ADD_FAILURE() << m;
    for (const std::string& m : aspekt.textUeberText()) ADD_FAILURE() << m;
}

TEST_F(DatenBilder, DistributionEqualsTheChartsPercentages) {
    // The weights as a fresh distribution computes them.
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    float e[4][3], q[3][3], y[2][3], quad[4];
    COMMON::Rechnen_Verteilung_Prozent(e, q, y, quad);
    auto pc = [](float v) { return QString::number(std::lround(v)) + "%"; };
    const double breite = b.verteilung.ScaleWidth();

    for (const bool zuH : {true, false}) {
        SCOPED_TRACE(zuH ? "sign and house" : "sign only");
        Config_Gewichtung.Planeten_ZuH = zuH;
        b.clear();
        b.update(z);
        std::map<int, QStringList> spalten;  // column x (rounded) -> texts
        for (const Druck& d : drucke(b.verteilung.log())) spalten[static_cast<int>(std::lround(d.x))] << d.text;
        const int x2 = static_cast<int>(std::lround(0.32 * breite)), x3 = static_cast<int>(std::lround(0.55 * breite)),
                  x4 = static_cast<int>(std::lround(0.75 * breite));
        for (int k = 0; k < 3; ++k) {
            QStringList soll;
            if (k == 0 || zuH) {
                soll << QStringList{"Zeichen", "Haus", "Z+H"}[k];
                for (auto& r : e) soll << pc(r[k]);
                soll << "";
                for (auto& r : q) soll << pc(r[k]);
                soll << "";
                for (auto& r : y) soll << pc(r[k]);
            } else {
                for (int i = 0; i < 12; ++i) soll << "";
            }
            if (k == 1)  // the quadrants share the house column's place
                for (float v : quad) soll << pc(v);
            EXPECT_EQ(spalten[k == 0 ? x2 : k == 1 ? x3 : x4], soll) << "column " << k + 2;
        }
        EXPECT_EQ(spalten[0], (QStringList{" ", "Feuer  ", "Erde   ", "Luft   ", "Wasser ", "", "Kardinal     ",
                                           "Fix          ", "Veränderlich ", "", "Yang ", "Yin  ", "", "",
                                           "Quadrant 1 ", "Quadrant 2 ", "Quadrant 3 ", "Quadrant 4 "}));
    }
}

TEST_F(DatenBilder, PersonBoxShowsNameDateZoneAndPlaceTheFirstLineBold) {
    b.update(z);
    EXPECT_EQ(printed(b.person.log()),
              (QStringList{"München 1985", "15.07.1985   12:00:00   " + Horoskop_akt.Zeitzone_Kurzname_SZ(),
                           "München   Deutschland", "11°  35' Ost   48 °  8' Nord"}));
    const QStringList prints = b.person.log().filter(QRegularExpression("^Print"));
    EXPECT_TRUE(prints[0].contains(" bold "));
    EXPECT_FALSE(prints[1].contains(" bold "));
}

// Every line of the person box lies inside the box and clear of the edit button, also a long
// name and the long line of date, time and zone, in the fonts installed here.
TEST_F(DatenBilder, PersonBoxLinesStayInsideTheBoxAndClearOfTheEditButton) {
    const QRectF knopf(3720, 480, 255, 255);
    z.Person_Aussparung = knopf;
    static const QRegularExpression re(
        QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(.+) size=([\\d.]+)( bold)?"));
    for (const QString& name :
         {QStringLiteral("München 1985"), QStringLiteral("Maximiliane Theresia von Hohenzollern-Sigmaringen")}) {
        SCOPED_TRACE(name.toStdString());
        Horoskop_akt.Name(name);
        b.clear();
        b.update(z);
        int zeilen = 0;
        for (const QString& l : b.person.log()) {
            const auto m = re.match(l);
            if (!m.hasMatch() || m.captured(3).isEmpty()) continue;
            ++zeilen;
            b.person.FontName(m.captured(4));
            b.person.FontSize(m.captured(5).toDouble());
            b.person.FontBold(!m.captured(6).isEmpty());
            const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
            const double rechts = x + b.person.TextWidth(m.captured(3));
            const bool nebenKnopf = y < knopf.bottom() && y + b.person.TextHeight(m.captured(3)) > knopf.top();
            EXPECT_LE(rechts, nebenKnopf ? knopf.left() : b.person.ScaleWidth()) << l.toStdString();
        }
        EXPECT_EQ(zeilen, 4);
        EXPECT_EQ(printed(b.person.log()).value(0), name);
    }
}

// A name too long for the box even at the smallest size ends in "…" after its last whole word
// that fits (inside a word only where its first word is longer than the box); the box's edge
// never cuts it inside a letter. The coordinates under it stay whole.
TEST_F(DatenBilder, PersonBoxNameTooLongForTheBoxEndsInAMarkAfterAWholeWord) {
    static const QRegularExpression re(
        QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(.+) size=([\\d.]+)( bold)?"));
    const QString woerter = QStringLiteral(
        "Friederike Charlotte Auguste Wilhelmine Luise Prinzessin von Hohenzollern-Sigmaringen und "
        "Mecklenburg-Strelitz zu Hechingen, Herzogin in Sachsen-Coburg und Gotha");
    const struct {
        QString name;
        bool ganzeWoerter;
    } faelle[] = {{woerter, true}, {QString(160, QLatin1Char('W')), false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        Horoskop_akt.Name(f.name);
        b.clear();
        b.update(z);
        const QStringList zeilen = printed(b.person.log());
        ASSERT_EQ(zeilen.size(), 4);
        const QString erste = zeilen[0];
        ASSERT_TRUE(erste.endsWith(QStringLiteral("…"))) << erste.toStdString();
        const QString teil = erste.chopped(1);
        EXPECT_TRUE(f.name.startsWith(teil));
        EXPECT_GT(teil.size(), 10);
        if (f.ganzeWoerter) {
            EXPECT_TRUE(QStringLiteral(" ,-").contains(f.name.at(teil.size()))) << erste.toStdString();
        }
        for (const QString& l : b.person.log()) {
            const auto m = re.match(l);
            if (!m.hasMatch() || m.captured(3).isEmpty()) continue;
            b.person.FontName(m.captured(4));
            b.person.FontSize(m.captured(5).toDouble());
            b.person.FontBold(!m.captured(6).isEmpty());
            EXPECT_LE(m.captured(1).toDouble() + b.person.TextWidth(m.captured(3)), b.person.ScaleWidth())
                << l.toStdString();
        }
        EXPECT_EQ(zeilen[3], "11°  35' Ost   48 °  8' Nord");
    }
}

TEST_F(DatenBilder, CombinPlaceIsReadAsLatitudeSemicolonLongitude) {
    const long com = Config_Horoskopart.Find_Short(QStringLiteral("COM"));
    ASSERT_GT(com, 0);
    Horoskop_akt.Typ_ID(com);
    const struct {
        const char* ort;
        const char* dritteZeile;  // nullptr: the separator message, and only two lines
    } faelle[] = {{"48N8;11E35", "Combinort: 11° 35' Ost  48° 8' Nord"}, {"48N8 11E35", nullptr}, {"48N8;", nullptr}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ort);
        messages.clear();
        b.clear();
        Horoskop_akt.Ort(QString::fromUtf8(f.ort));
        b.update(z);
        const QStringList texte = printed(b.person.log());
        if (f.dritteZeile) {
            EXPECT_EQ(messages.count(), 0);
            ASSERT_EQ(texte.size(), 3);
            EXPECT_EQ(texte[2], QString::fromUtf8(f.dritteZeile));
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, QStringLiteral("Kein Seperator gefunden (;)"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Horoskop_Daten_Update"));
            EXPECT_EQ(texte.size(), 2);
            EXPECT_TRUE(b.aspekt.log().isEmpty()) << "the update ends in the person box";
        }
    }
}

// Without a house system, and with Placidus in Tromsø (69.65° N), where it has no cusps: the chart
// keeps its house system with a cusp 1 of -1 there, and the panel shows it as a chart without
// houses all the same.
TEST_F(DatenBilder, ChartWithoutHousesHasNoCuspsNoAxesAndNoQuadrants) {
    const struct {
        const char* name;
        std::function<void()> rechnen;
    } faelle[] = {
        {"no house system", [] { Horoskop_akt.Haeusersystem_ID(0); }},
        {"Placidus beyond the polar circle",
         [] {
             ASSERT_TRUE(Tromsoe_1990_setzen(Horoskop_akt));
             Horoskop_akt.Rechne_Horoskop(false);
             ASSERT_EQ(Horoskop_akt.Haeusersystem_ID(), System::PLA);
             ASSERT_EQ(Horoskop_akt.Haus_Laenge(1), -1.0);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        muenchen1985();
        f.rechnen();
        messages.clear();
        Config_Gewichtung.Planeten_ZuH = true;
        b.clear();
        b.update(z);
        EXPECT_EQ(messages.count(), 0);
        const QStringList pos = printed(b.planeten.log());
        for (const char* weg : {"AC", "MC", "2", "3", "11", "12", "Aszendent", "Medium Coeli"})
            EXPECT_FALSE(pos.contains(weg)) << weg;
        EXPECT_TRUE(pos.filter("Placidus").isEmpty());
        EXPECT_TRUE(printed(b.verteilung.log()).filter("Quadrant").isEmpty());
        // Thirteen columns of points: no hot spot right of column 13 or below row 14.
        clVector& list = z.Hotspot_List();
        const float w = static_cast<float>((b.aspekt.ScaleWidth() - 50) / 16),
                    h = static_cast<float>((b.aspekt.ScaleHeight() - 50) / 17);
        for (int c = 14; c <= 15; ++c)
            for (int r = 1; r <= 16; ++r) EXPECT_TRUE(list.Find((c + 0.5f) * w, (r + 0.5f) * h).isEmpty());
        EXPECT_TRUE(list.Find(0.5f * w, 15.6f * h).isEmpty());
        // No point stands in a house: the text keys name the signs alone.
        static const QRegularExpression haus(QStringLiteral(" H\\d"));
        for (QString k = list.GetKeySorted_First(); !k.isEmpty(); k = list.GetKeySorted_Next())
            EXPECT_FALSE(haus.match(k).hasMatch()) << k.toStdString();
    }
}

TEST_F(DatenBilder, SecondUpdateDrawsTheSamePicturesAndTheSameHotSpots) {
    b.update(z);
    const QStringList erst[4] = {b.person.log(), b.aspekt.log(), b.planeten.log(), b.verteilung.log()};
    const long anzahl = z.Hotspot_List().Count();
    b.clear();
    b.update(z);
    EXPECT_EQ(b.person.log().join('\n').toStdString(), erst[0].join('\n').toStdString());
    EXPECT_EQ(b.aspekt.log().join('\n').toStdString(), erst[1].join('\n').toStdString());
    EXPECT_EQ(b.planeten.log().join('\n').toStdString(), erst[2].join('\n').toStdString());
    EXPECT_EQ(b.verteilung.log().join('\n').toStdString(), erst[3].join('\n').toStdString());
    EXPECT_EQ(z.Hotspot_List().Count(), anzahl) << "the list is rebuilt, not extended";
}

TEST_F(DatenBilder, FailuresShowTheirMessageAndEndTheUpdate) {
    // An aspect id the catalogue lacks (the kind has no orb for it either, so only a finding below
    // its negative limit counts as shown): the message of the grid, the distribution not reached.
    Horoskop_akt.Add_Aspekt(1, 5, 99, -1.0f, false);
    b.update(z);
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Aspekt-ID nicht gefunden: 99"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in Horoskop_Daten:Horoskop_Daten_Update"));
    EXPECT_TRUE(b.verteilung.log().isEmpty());

    // A house system the catalogue lacks: the message of the point list, the grid not reached.
    messages.clear();
    b.clear();
    Horoskop_akt.Haeusersystem_ID(99);
    b.update(z);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Häusersystem-ID nicht gefunden: 99"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in Horoskop_daten:Horoskop_Daten_Update"));
    EXPECT_FALSE(b.planeten.log().isEmpty());
    EXPECT_TRUE(b.aspekt.log().isEmpty());

    // A kind the catalogue lacks: the person box is cleared and nothing else drawn.
    messages.clear();
    b.clear();
    Horoskop_akt.Typ_ID(77);
    b.update(z);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Unbekannter Horoskoptyp: 77"));
    EXPECT_EQ(b.person.log(), QStringList{"Cls color=16777215"});
    EXPECT_TRUE(b.planeten.log().isEmpty());
}

}  // namespace
}  // namespace morvalen::testing

namespace morvalen::testing {
namespace {

class DatenRaender : public DatenTest {
protected:
    texts::DatenZeichnung z;
    Bilder b;
};

TEST_F(DatenRaender, TransitListsTheCuspsAndQuadrantsOfItsRadix) {
    Config_Gewichtung.Planeten_ZuH = true;
    const long tra = Config_Horoskopart.Find_Short(QStringLiteral("TRA"));
    ASSERT_GT(tra, 0);
    Horoskop_akt.Typ_ID(tra);
    Horoskop_akt.New_Horoskop();
    clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    radix->Typ_ID(Art::RAD);
    radix->Haeusersystem_ID(System::EQU);
    for (int k = 1; k <= 12; ++k) {
        radix->Haus_Laenge(k, 10.0 + 30.0 * (k - 1));
        Horoskop_akt.Haus_Laenge(k, std::fmod(200.0 + 30.0 * (k - 1), 360.0));
    }
    Horoskop_akt.Planet_Laenge(1, 100.0);
    Horoskop_akt.Planet_Laenge(2, 250.0);
    for (const long system : {System::PLA, 0L}) {
        SCOPED_TRACE(system);
        Horoskop_akt.Haeusersystem_ID(system);
        b.clear();
        b.update(z);
        ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
        const QStringList pos = printed(b.planeten.log());
        const int ac = static_cast<int>(pos.indexOf("AC"));
        if (system) {
            ASSERT_GE(ac, 0);
            EXPECT_EQ(pos[ac + 1], QStringLiteral("10 °  00' ")) << "the radix's first cusp, not 200°";
        } else {
            EXPECT_EQ(ac, -1) << "a transit without houses lists no cusps";
        }
        EXPECT_EQ(printed(b.verteilung.log()).filter("Quadrant").size(), 4) << "the radix has houses";
    }

    // A radix whose Placidus cusps could not be computed (beyond the polar circle): the transit
    // lists no cusps and no quadrants, though it has houses of its own.
    for (int k = 1; k <= 12; ++k) radix->Haus_Laenge(k, -1.0);
    radix->Haeusersystem_ID(System::PLA);
    radix->Planet_Laenge(15, -1.0);
    radix->Planet_Laenge(16, -1.0);
    Horoskop_akt.Haeusersystem_ID(System::PLA);
    b.clear();
    b.update(z);
    ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    EXPECT_EQ(printed(b.planeten.log()).indexOf("AC"), -1);
    EXPECT_TRUE(printed(b.verteilung.log()).filter("Quadrant").isEmpty());
}

TEST_F(DatenRaender, AspectRangeMarksOnlyTheAscendantAndMidheavenRowsOfASingleChart) {
    muenchen1985();
    Config_Horoskopart.Find_ID(Art::RAD);
    for (const auto& [par, wert] : {std::pair{Art_Par_Aspektbereich, 1.0f},
                                    {Art_Par_von_Planet, 1.0f},
                                    {Art_Par_bis_Planet, 10.0f},
                                    {Art_Par_Aspekte_AC, 1.0f},
                                    {Art_Par_Aspekte_MC, 1.0f}})
        Config_Horoskopart.ParameterN(par, wert);
    b.update(z);
    const double h = (b.aspekt.ScaleHeight() - 50) / 17;
    static const QRegularExpression grau(
        QStringLiteral("^Box \\(([-\\d.]+),([-\\d.]+)\\)-\\(([-\\d.]+),([-\\d.]+)\\) color=14737632 fill=14737632"));
    std::vector<int> zeilen;
    for (const QString& l : b.aspekt.log()) {
        const auto m = grau.match(l);
        if (!m.hasMatch() || m.captured(1) == m.captured(3) || m.captured(2) == m.captured(4)) continue;
        zeilen.push_back(static_cast<int>(std::lround(m.captured(2).toDouble() / h)));
    }
    // The rows of the AC and the MC, which follow Chiron: Luzifer (without its file) has none.
    EXPECT_EQ(zeilen, (std::vector<int>{14, 15}));
}

TEST_F(DatenRaender, OnlyANegativeSpeedMarksAPointRetrograde) {
    muenchen1985();
    for (const auto& [speed, ende] : {std::pair{0.0, ""}, {-0.001, " R"}, {0.001, ""}}) {
        SCOPED_TRACE(speed);
        Horoskop_akt.Planet_Speed(1, speed);
        b.clear();
        b.update(z);
        EXPECT_EQ(printed(b.planeten.log())[3], QString::fromLatin1(ende));
    }
}

}  // namespace
}  // namespace morvalen::testing
