// One block of the time graphic on paper, drawn from small hand-made rows onto the page checker:
// close passages over the axes and planets, a sign band and a house band with changes close
// together, stations a few days apart and an axis at the period's end. No label may print over
// another or over a glyph, no arrow may cross a date, and everything stays inside the frame.
#include <gtest/gtest.h>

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
        {"the Moon's signs on the clock",
         true,
         [](ZeitgrafikBlock& t) {
             for (int k = 0; k < 6; ++k) t.wechsel(kPUZ_Zeichen, 1 + k, 40 + 2.4 * k);
             t.wechsel(kPUZ_Richtung, 1, 0);
             t.eintrag(5, t.aspekt(90), 41, 43, 45);
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        z_.Leeren();
        f.fuellen(*this);
        PruefSurface s;
        s.FontName(QStringLiteral("Arial"));
        Blockmasse m;
        m.links = 500;
        m.rechts = s.Width() - 900;
        m.y0 = 1500;
        m.Monat_oben = 200;
        m.Groesse_Monat = 9;
        m.Farbschema = 2;
        if (f.uhr) {
            m.Letzte_Zeile = 14;
            m.Zeile_Richtung = kPUZ_Richtung;
            m.Zeile_Wechsel = kPUZ_Zeichen;
            m.Wechsel_Zeichen = true;
        }
        Zeichne_Block(s, z_, d_, 1, zr_, m);
        // What is checked here is where things stand; the pens are the printer's business.
        Pruefregeln regeln;
        regeln.mindestStiftMm = 0;
        const auto fehler = ohneMonatslinien(pruefeSeiten(s, f.name, regeln));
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

}  // namespace
}  // namespace morvalen::testing
