// One block of the time graphic on paper, drawn from small hand-made rows onto the page checker:
// close passages over the axes and planets, a sign band and a house band with changes close
// together, stations a few days apart and an axis at the period's end. No label may print over
// another or over a glyph, no arrow may cross a date, and everything stays inside the frame.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "Seitenpruefung.h"
#include "ZeitgrafikFixture.h"
#include "timegraphics/Planetenuhr.h"
#include "timegraphics/Zeitgrafik_Block.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

constexpr double kMmJeTwip = 25.4 / 1440;

class ZeitgrafikBlock : public ZeitgrafikTest {
public:
    // An entry of `zeile`: aspect `a`, in orb from `beginn` to `ende` days after the period's
    // start (0 for an end still open), exact at `exakt`.
    void eintrag(int zeile, int a, double beginn, double exakt, double ende) {
        Transit_Zeile& r = z_[zeile];
        r.Aktiv = true;
        r.Aspekt[static_cast<size_t>(r.Anzahl)] = a;
        r.Beginn[static_cast<size_t>(r.Anzahl)] = zr_.von + beginn;
        r.Exakt[static_cast<size_t>(r.Anzahl)] = zr_.von + exakt;
        r.Ende[static_cast<size_t>(r.Anzahl)] = ende == 0 ? 0 : zr_.von + ende;
        ++r.Anzahl;
    }
    // The scan stopped with a full row `tag` days after the period's start.
    void abgebrochen(double tag) { z_.Abbruch = zr_.von + tag; }
    // A change in the direction band or the ingress band: `wert` from day `tag` on.
    void wechsel(int zeile, int wert, double tag) {
        Transit_Zeile& r = z_[zeile];
        r.Aspekt[static_cast<size_t>(r.Anzahl)] = wert;
        r.Exakt[static_cast<size_t>(r.Anzahl)] = zr_.von + tag;
        ++r.Anzahl;
    }
    // The aspect id of an angle in the catalogue.
    int aspekt(double winkel) const {
        for (size_t a = 1; a < d_.Asp_Winkel.size(); ++a)
            if (d_.Asp_Winkel[a] == winkel) return static_cast<int>(a);
        ADD_FAILURE() << "no aspect of " << winkel;
        return 1;
    }

    // The measures of a block as printed (`papier`) or on a picture page of the window, on `s`.
    static Blockmasse masse(const PruefSurface& s, bool papier = true) {
        Blockmasse m;
        m.links = papier ? 500 : 400;
        m.rechts = s.Width() - (papier ? 900 : 300);
        m.y0 = 1500;
        m.Monat_oben = papier ? 200 : 150;
        m.Groesse_Monat = papier ? 9 : 7;
        m.Farbschema = papier ? 2 : 1;
        return m;
    }
    // The faults of where things stand; the pens are the printer's business.
    static std::vector<std::string> stellen(const PruefSurface& s, const std::string& name) {
        Pruefregeln regeln;
        regeln.mindestStiftMm = 0;
        return pruefeSeiten(s, name, regeln);
    }

protected:
    Transit_Zeilen z_;
    Scan_Daten d_;
    Zeitraum zr_;
};

TEST_F(ZeitgrafikBlock, CrowdedLabelsMoveAsideAndStayInsideTheFrame) {
    periode("TRZ", 1, 2024, 12, 2024);
    d_ = daten();
    zr_ = Zeitraum_aus(1, 2024, 12, 2024);
    const double bis = zr_.bis - zr_.von;
    struct Fall {
        const char* name;
        bool uhr;  // the planetary clock's rows and sign band
        std::function<void(ZeitgrafikBlock&)> fuellen;
        std::vector<QString> texte;  // dates that have room and must be there
    };
    const Fall faelle[] = {
        {"AC passed on 4 January and 14 February, its dates beside its name",
         false,
         [](ZeitgrafikBlock& t) {
             t.eintrag(15, t.aspekt(90), 1, 3, 5);
             t.eintrag(15, t.aspekt(0), 42, 44, 46);
         },
         {"4.1.", "14.2."}},
        {"three solar aspects five days apart",
         false,
         [](ZeitgrafikBlock& t) {
             t.eintrag(1, t.aspekt(120), 40, 42, 44);
             t.eintrag(1, t.aspekt(90), 45, 47, 49);
             t.eintrag(1, t.aspekt(180), 50, 52, 54);
         },
         {"12.2."}},
        // Its glyphs' middle lies 150 twips left of the frame's edge, where the fixed offsets
        // keep them and "MC" runs past the edge.
        {"MC reached in the period's last week",
         false,
         [bis](ZeitgrafikBlock& t) {
             t.eintrag(16, t.aspekt(0), bis - 8, bis - 5, bis - 2.5);
             t.eintrag(10, t.aspekt(90), bis - 1.5, 0, 0);
         },
         {"26.12."}},
        {"two-digit houses entered in turn",
         false,
         [](ZeitgrafikBlock& t) {
             t.wechsel(kZeile_Haus, 9, 0);
             t.wechsel(kZeile_Haus, 10, 73);
             t.wechsel(kZeile_Haus, 11, 102);
             t.wechsel(kZeile_Haus, 12, 135);
             t.eintrag(2, t.aspekt(0), 70, 75, 80);
         },
         {"14.3.", "12.4.", "15.5."}},
        {"stations three days apart",
         false,
         [](ZeitgrafikBlock& t) {
             t.wechsel(kZeile_Richtung, 1, 0);
             t.wechsel(kZeile_Richtung, -1, 104);
             t.wechsel(kZeile_Richtung, 1, 107);
             t.eintrag(3, t.aspekt(0), 100, 105, 110);
         },
         {"14.4."}},
        // The bar's middle and its exact moment fall on the first of March: glyphs and date
        // stand on the month line.
        {"Venus exact on the first of March",
         false,
         [](ZeitgrafikBlock& t) { t.eintrag(2, t.aspekt(60), 57, 60, 63); },
         {"1.3."}},
        // A station, an ingress and exact moments in the days before the cut, bars still open
        // at it: the date of the cut finds its room beside them.
        {"a scan stopped on 9 June by a full row",
         false,
         [](ZeitgrafikBlock& t) {
             t.wechsel(kZeile_Richtung, 1, 0);
             t.wechsel(kZeile_Richtung, -1, 157);
             t.wechsel(kZeile_Haus, 4, 0);
             t.wechsel(kZeile_Haus, 5, 158);
             t.eintrag(2, t.aspekt(90), 150, 158, 0);
             t.eintrag(3, t.aspekt(0), 140, 157, 159);
             t.abgebrochen(160);
         },
         {"09.06.2024", "6.6."}},
        {"the Moon's signs on the clock",
         true,
         [](ZeitgrafikBlock& t) {
             for (int k = 0; k < 6; ++k) t.wechsel(kPUZ_Zeichen, 1 + k, 40 + 2.4 * k);
             t.wechsel(kPUZ_Richtung, 1, 0);
             t.eintrag(5, t.aspekt(90), 41, 43, 45);
         },
         {}},
    };
    // On paper and on a picture page of the window (96 dots per inch, its own measures).
    for (const bool papier : {true, false})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            SCOPED_TRACE(papier ? "paper" : "screen");
            z_.Leeren();
            f.fuellen(*this);
            PruefSurface s(QSizeF(210, 297), papier ? 1200 : 96, papier);
            s.FontName(QStringLiteral("Arial"));
            Blockmasse m = masse(s, papier);
            if (f.uhr) {
                m.Letzte_Zeile = 14;
                m.Zeile_Richtung = kPUZ_Richtung;
                m.Zeile_Wechsel = kPUZ_Zeichen;
                m.Wechsel_Zeichen = true;
            }
            Zeichne_Block(s, z_, d_, 1, zr_, m);
            const auto fehler = stellen(s, f.name);
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);

            // Inside the frame: every text and glyph of the block but the moving point's at its left.
            QStringList texte;
            for (const Seitenelement& e : s.elemente()) {
                if (e.art == Seitenelement::Linie || e.box.top() < m.y0 * kMmJeTwip) continue;
                texte << e.text;
                if (e.box.left() < 300 * kMmJeTwip) continue;
                EXPECT_GE(e.box.left(), m.links * kMmJeTwip) << e.text.toStdString();
                EXPECT_LE(e.box.right(), m.rechts * kMmJeTwip) << e.text.toStdString();
            }
            for (const QString& t : f.texte) EXPECT_TRUE(texte.contains(t)) << t.toStdString();
        }
}

// Every date of a block, the exact moments', the turns' and ingresses' and the one of the line
// where a scan stopped, is written as the program writes dates, in the PC's order and with its
// separator, whatever that is: day and month with a point after them where the separator is a
// point, the stop's date whole. A C locale (LANG=C) writes the ISO order.
TEST_F(ZeitgrafikBlock, DatesFollowThePCsDateFormat) {
    periode("TRZ", 1, 2024, 12, 2024);
    d_ = daten();
    zr_ = Zeitraum_aus(1, 2024, 12, 2024);
    struct Fall {
        const char* locale;
        std::vector<QString> daten;  // the exact moment, the turn, the ingress, the stop
    };
    const Fall faelle[] = {
        {"de_DE", {"20.1.", "20.2.", "10.4.", "Berechnet bis 09.06.2024"}},
        {"C", {"1-20", "2-20", "4-10", "Berechnet bis 2024-06-09"}},
        {"en_US", {"1/20", "2/20", "4/10", "Berechnet bis 06/09/2024"}},
    };
    for (const bool papier : {true, false})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.locale);
            SCOPED_TRACE(papier ? "paper" : "screen");
            setLocale(QString::fromLatin1(f.locale));
            z_.Leeren();
            eintrag(2, aspekt(90), 10, 19, 30);
            wechsel(kZeile_Richtung, 1, 0);
            wechsel(kZeile_Richtung, -1, 50);
            wechsel(kZeile_Haus, 4, 0);
            wechsel(kZeile_Haus, 5, 100);
            abgebrochen(160);
            PruefSurface s(QSizeF(210, 297), papier ? 1200 : 96, papier);
            s.FontName(QStringLiteral("Arial"));
            Blockmasse m = masse(s, papier);
            m.Text_Abbruch = QStringLiteral("Berechnet bis");
            Zeichne_Block(s, z_, d_, 1, zr_, m);
            // The texts in the block with a digit and a separator: the dates, and none but them.
            QStringList gezeigt;
            for (const Seitenelement& e : s.elemente())
                if (e.art == Seitenelement::Text && e.box.top() >= m.y0 * kMmJeTwip &&
                    e.text.contains(QRegularExpression(QStringLiteral("[0-9][./-]"))))
                    gezeigt << e.text;
            QStringList erwartet;
            for (const QString& t : f.daten) erwartet << t;
            gezeigt.sort();
            erwartet.sort();
            EXPECT_EQ(gezeigt.join(QStringLiteral(" | ")).toStdString(),
                      erwartet.join(QStringLiteral(" | ")).toStdString());
        }
}

// The scan of a radix without houses finds the moving point in house 0 throughout: the ingress
// band names no house then, and the block is the one of an empty band.
TEST_F(ZeitgrafikBlock, HouseZeroOfARadixWithoutHousesIsNoIngress) {
    periode("TRZ", 1, 2024, 12, 2024);
    d_ = daten();
    zr_ = Zeitraum_aus(1, 2024, 12, 2024);
    const auto block = [this](std::initializer_list<int> haeuser) {
        z_.Leeren();
        double tag = 1;
        for (const int h : haeuser) {
            wechsel(kZeile_Haus, h, tag);
            tag += 90;
        }
        eintrag(2, aspekt(90), 70, 75, 80);
        PruefSurface s;
        s.FontName(QStringLiteral("Arial"));
        Zeichne_Block(s, z_, d_, 1, zr_, masse(s));
        return s.log();
    };
    const QStringList leer = block({});
    EXPECT_EQ(block({0}).join('\n').toStdString(), leer.join('\n').toStdString());
    // A radix with houses: its houses are named.
    const QStringList fuenf = block({5, 6});
    EXPECT_FALSE(fuenf.filter(QStringLiteral("\" 5\"")).isEmpty()) << fuenf.join('\n').toStdString();
    EXPECT_FALSE(fuenf.filter(QStringLiteral("\" 6\"")).isEmpty());
}

// Crowded bars (the Moon's aspects to one point, a few days apart) each keep both glyphs, the
// aspect's and the radix point's, smaller where they must; their dates give way first.
TEST_F(ZeitgrafikBlock, EveryBarNamesItsAspectAndItsPoint) {
    periode("TRZ", 1, 2024, 12, 2024);
    d_ = daten();
    zr_ = Zeitraum_aus(1, 2024, 12, 2024);
    z_.Leeren();
    const double winkel[] = {0, 60, 90, 120, 180, 120, 90, 60};
    constexpr int kBalken = 16;
    for (int k = 0; k < kBalken; ++k) {
        const double tag = 100 + 3.4 * k;
        eintrag(4, aspekt(winkel[k % 8]), tag - 0.8, tag, tag + 0.8);
    }
    PruefSurface s;
    s.FontName(QStringLiteral("Arial"));
    Zeichne_Block(s, z_, d_, 2, zr_, masse(s));
    const auto fehler = stellen(s, "the Moon's aspects to Mercury");
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
    int aspekte = 0, punkte = 0;
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Glyphe) continue;
        aspekte += e.text.startsWith(QLatin1String("aspect "));
        punkte += e.text == QLatin1String("glyph 4");
    }
    EXPECT_EQ(aspekte, kBalken);
    EXPECT_EQ(punkte, kBalken);
}

// The month head names what fits: on a long period every few months or the years only, never
// two names run together, and at least one name in every year.
TEST_F(ZeitgrafikBlock, MonthHeadOfLongPeriodsStaysReadable) {
    periode("DRZ", 1, 2026, 12, 2035);
    d_ = daten();
    for (const int jahre : {1, 3, 10, 40}) {
        SCOPED_TRACE(jahre);
        zr_ = Zeitraum_aus(1, 2026, 12, 2025 + jahre);
        z_.Leeren();
        PruefSurface s;
        s.FontName(QStringLiteral("Arial"));
        const Blockmasse m = masse(s);
        Zeichne_Block(s, z_, d_, 1, zr_, m);
        const auto fehler = stellen(s, "month head");
        EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
        int namen = 0;
        for (const Seitenelement& e : s.elemente())
            namen += e.art == Seitenelement::Text && e.box.bottom() <= m.y0 * kMmJeTwip;
        EXPECT_GE(namen, std::min(jahre, 10)) << namen;
    }
}

// The printed directions of 2026 for the München radix reach the MC near the end of December.
TEST_F(ZeitgrafikBlock, PrintedDirectionsKeepTheAxisNamesInsideTheFrame) {
    periode("DRZ", 1, 2026, 12, 2026);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    PruefSurface s;
    w->Print_auf(s, QStringLiteral("Anna"));
    const double links = 500 * kMmJeTwip, rechts = (s.Width() - 900) * kMmJeTwip;
    int achsen = 0;
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Glyphe || e.box.right() < links) continue;  // the moving points
        achsen += e.text == QLatin1String("glyph 15") || e.text == QLatin1String("glyph 16");
        EXPECT_LE(e.box.right(), rechts) << e.text.toStdString() << " on page " << e.seite;
    }
    EXPECT_GT(achsen, 0);
}

// A year of transits of the München radix on a picture page of a window 1024 pixels wide and a
// little narrower: every exact moment, every turn of direction and every house entered keeps its
// date, inside the frame, also in the year's last days at the frame's right edge, where a date
// has no room behind its glyphs. (The fast Moon, Mercury and Venus fill their lines with more
// dates than a line of this width holds; their dates give way where they crowd.)
TEST_F(ZeitgrafikBlock, EveryEntryOfAYearKeepsItsDateInsideTheFrame) {
    for (const int jahr : {2024, 2025, 2026, 2027}) {
        periode("TRZ", 1, jahr, 12, jahr);
        d_ = daten();
        zr_ = Zeitraum_aus(1, jahr, 12, jahr);
        for (const int pixel : {930, 960, 990, 1024}) {
            for (const int planet : {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
                z_.Leeren();
                Calculate_Transit(d_, planet, zr_.von, zr_.bis, z_);
                PruefSurface s(QSizeF(pixel * 25.4 / 96, 297), 96, false);
                s.FontName(QStringLiteral("Arial"));
                const Blockmasse m = masse(s, false);
                Zeichne_Block(s, z_, d_, planet, zr_, m);
                const auto fehler = stellen(s, "a year of transits");
                EXPECT_TRUE(fehler.empty())
                    << jahr << ", " << pixel << " pixels, point " << planet << fehlerText(fehler);
                // The dates each entry must show: those of the exact moments, and of each turn and
                // ingress after the first (the state at the period's start has none).
                QStringList erwartet;
                for (int p = 1; p <= kPunkte; ++p)
                    for (int k = 0; k < z_[p].Anzahl; ++k)
                        if (z_[p].Exakt[k] != 0) erwartet << Tag_Monat(z_[p].Exakt[k]);
                for (const int band : {kZeile_Richtung, kZeile_Haus})
                    for (int k = 1; k < z_[band].Anzahl; ++k)
                        if (band == kZeile_Richtung || z_[band].Aspekt[k] != 0)
                            erwartet << Tag_Monat(z_[band].Exakt[k]);
                QStringList gezeigt;
                for (const Seitenelement& e : s.elemente()) {
                    if (e.art != Seitenelement::Text || e.box.top() < m.y0 * kMmJeTwip) continue;
                    if (!e.text.endsWith(QLatin1Char('.'))) continue;
                    gezeigt << e.text;
                    EXPECT_GE(e.box.left(), m.links * kMmJeTwip) << e.text.toStdString();
                    EXPECT_LE(e.box.right(), m.rechts * kMmJeTwip) << e.text.toStdString();
                }
                for (const QString& t : erwartet) {
                    const qsizetype i = gezeigt.indexOf(t);
                    EXPECT_GE(i, 0) << jahr << ", " << pixel << " pixels, point " << planet << ": no date "
                                    << t.toStdString();
                    if (i >= 0) gezeigt.removeAt(i);
                }
            }
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
