// The printed time graphics on births and periods nobody picked: transits of one and of three
// years, direction and progression periods of one and of ten years and the planetary clock of a
// year, for births drawn by the fixed-seed generator (crowded ones first) and for periods drawn
// from a fixed seed as well. Every page passes the page checker (no two glyphs touch, among the
// rest) with the month lines counted like any other line, and every bar keeps both of its glyphs,
// the aspect's and the radix point's. Every page keeps its ink, the moving points' glyphs
// included, 5 mm from the paper's edge, prints no text under 5 points and no glyph or date on a
// line of a block's frame.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "../support/Zufallsgeburten.h"
#include "../timegraphics/ZeitgrafikFixture.h"
#include "Seitenpruefung.h"
#include "config/clCParameter.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

// A period of `monate` months and the kind that shows it.
struct ZeitgrafikFall {
    const char* code;  // "TRZ", "PRZ", "DRZ" or "PUZ"
    int monat, jahr, monate;
};

class SeitenZeitgrafik : public ZeitgrafikTest {
protected:
    // The births of the issue that found these faults: a calm one and a crowded one, both Berlin.
    static Zufallsgeburt berlin(int tag, int monat, int jahr) {
        Zufallsgeburt g;
        g.tag = tag;
        g.monat = monat;
        g.jahr = jahr;
        g.zeit = QTime(12, 0);
        g.ort = QStringLiteral("Berlin");
        g.land = QStringLiteral("Deutschland");
        return g;
    }

    // Periods of `monate` months starting in a month and year drawn from `seed` (1950-2040).
    static std::vector<std::pair<int, int>> periodenAnfaenge(int anzahl, unsigned seed) {
        std::mt19937 zufall(seed);
        std::vector<std::pair<int, int>> anfaenge;
        for (int i = 0; i < anzahl; ++i) {
            const int monat = std::uniform_int_distribution<int>(1, 12)(zufall);
            anfaenge.emplace_back(monat, std::uniform_int_distribution<int>(1950, 2040)(zufall));
        }
        return anfaenge;
    }

    // Prints the time graphic of case `f` on birth `g` with the title `titel` onto the checker
    // and returns its faults, those of the bars that lost a glyph, the ink within 5 mm of the
    // paper's edge, the texts under 5 points and what stands on a frame's line.
    std::vector<std::string> drucke(const Zufallsgeburt& g, const ZeitgrafikFall& f,
                                    const QString& titel = QStringLiteral("P Druck")) {
        vergessen();
        const int ende = f.monat - 1 + f.monate - 1;
        Horoskop_akt.Typ_ID(art(f.code));
        Zeitraum_Monat_von = static_cast<qint16>(f.monat);
        Zeitraum_Jahr_von = static_cast<qint16>(f.jahr);
        Zeitraum_Monat_bis = static_cast<qint16>(ende % 12 + 1);
        Zeitraum_Jahr_bis = static_cast<qint16>(f.jahr + ende / 12);
        if (QLatin1String(f.code) == QLatin1String("PUZ")) {
            // The clock shows the sky alone; the birth only gives the window its radix.
            Reset_Horoskop_akt();
            Horoskop_akt.New_Horoskop();
            rechne(QStringLiteral("P"), "RAD", g.tag, g.monat, g.jahr, g.zeit, false, g.ort, g.land);
            Horoskop_akt.Typ_ID(art("PUZ"));
            Horoskop_akt.id(0);
        } else {
            const long radix = geburtSpeichern(g, QStringLiteral("P"));
            Horoskop_akt.Typ_ID(art(f.code));
            Horoskop_akt.Add_Referenz(radix, true);
            Horoskop_akt.id(0);
            Zeitraum_Richtung = QStringLiteral("progressiv");
        }
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        messages.clear();
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        EXPECT_NE(w, nullptr);
        if (!w) return {};
        PruefSurface s;
        w->Print_auf(s, titel);
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();

        const std::string name = QStringLiteral("%1 %2.%3 for %4.%5.%6 %7")
                                     .arg(QLatin1String(f.code))
                                     .arg(f.monat)
                                     .arg(f.jahr)
                                     .arg(g.tag)
                                     .arg(g.monat)
                                     .arg(g.jahr)
                                     .arg(g.ort)
                                     .toStdString() +
                                 " (" + std::to_string(f.monate) + " months)";
        auto fehler = pruefeSeiten(s, name);
        // The ink keeps 5 mm off the paper's edge (the head's with a title of any length, the
        // moving points' glyphs left of the frames).
        for (const auto& neu : {randVerletzt(s, QSizeF(210, 297), druckerEcke(), name), zuKleineSchrift(s, name),
                                aufRahmenlinie(s, name)})
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        // Each bar names its aspect and its radix point: as many aspect glyphs and point glyphs
        // as bars, page by page (the moving points' glyphs stand left of the frame). A bar is a
        // level line of its own; an arrow's shaft has its head's strokes next, from one of its ends.
        const double links = 300.0 * 25.4 / 1440;
        std::map<int, std::array<int, 3>> glyphen;  // page: bars, aspect glyphs, radix point glyphs
        const auto& el = s.elemente();
        for (size_t i = 0; i < el.size(); ++i) {
            const Seitenelement& e = el[i];
            if (e.art == Seitenelement::Linie && e.quelle == QLatin1String("Line") && e.a.y() == e.b.y()) {
                const bool schaft = i + 1 < el.size() && el[i + 1].art == Seitenelement::Linie &&
                                    el[i + 1].quelle == QLatin1String("Line") && el[i + 1].a.y() != el[i + 1].b.y() &&
                                    (el[i + 1].a == e.a || el[i + 1].a == e.b);
                if (!schaft) ++glyphen[e.seite][0];
            }
            if (e.art != Seitenelement::Glyphe || e.box.left() < links) continue;
            if (e.text.startsWith(QLatin1String("aspect "))) ++glyphen[e.seite][1];
            if (e.text.startsWith(QLatin1String("glyph "))) ++glyphen[e.seite][2];
        }
        for (const auto& [seite, n] : glyphen)
            if (n[1] != n[0] || n[2] != n[0])
                fehler.push_back(name + ", page " + std::to_string(seite) + ": " + std::to_string(n[0]) + " bars, " +
                                 std::to_string(n[1]) + " aspect glyphs, " + std::to_string(n[2]) + " point glyphs");
        return fehler;
    }

    // Every case on every birth; the faults of all.
    void pruefe(const std::vector<Zufallsgeburt>& geburten, const std::vector<ZeitgrafikFall>& faelle) {
        std::vector<std::string> fehler;
        for (const Zufallsgeburt& g : geburten)
            for (const ZeitgrafikFall& f : faelle) {
                const auto neu = drucke(g, f);
                fehler.insert(fehler.end(), neu.begin(), neu.end());
            }
        EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
    }
};

TEST_F(SeitenZeitgrafik, AYearOfTransitsForTheBerlinBirthsAndCrowdedOnes) {
    auto geburten = zufallsGeburten(4);
    geburten.insert(geburten.begin(), {berlin(1, 1, 1980), berlin(4, 2, 1962)});
    pruefe(geburten, {{"TRZ", 1, 2026, 12}});
}

// The München radix of the other time-graphic tests, on the periods they print.
TEST_F(SeitenZeitgrafik, TheMuenchenRadixOnTheTestsPeriods) {
    Zufallsgeburt muenchen = berlin(15, 7, 1985);
    muenchen.ort = QStringLiteral("München");
    pruefe({muenchen}, {{"TRZ", 1, 2024, 12}, {"DRZ", 1, 2025, 12}, {"PUZ", 1, 2024, 12}});
}

TEST_F(SeitenZeitgrafik, TransitsOfPeriodsDrawnFromASeed) {
    const auto geburten = zufallsGeburten(6);
    const auto anfaenge = periodenAnfaenge(3, 57);
    pruefe({geburten[1], geburten[4]},
           {{"TRZ", anfaenge[0].first, anfaenge[0].second, 12}, {"TRZ", anfaenge[1].first, anfaenge[1].second, 36}});
    pruefe({geburten[2]}, {{"TRZ", anfaenge[2].first, anfaenge[2].second, 36}});
}

TEST_F(SeitenZeitgrafik, ThreeYearsOfTransitsForTheCrowdedBerlinBirth) {
    pruefe({berlin(4, 2, 1962)}, {{"TRZ", 1, 2026, 36}});
}

TEST_F(SeitenZeitgrafik, DirectionAndProgressionPeriodsOfOneYear) {
    auto geburten = zufallsGeburten(4);
    geburten.insert(geburten.begin(), berlin(1, 1, 1980));
    const auto anfaenge = periodenAnfaenge(2, 59);
    pruefe(geburten,
           {{"DRZ", anfaenge[0].first, anfaenge[0].second, 12}, {"PRZ", anfaenge[1].first, anfaenge[1].second, 12}});
}

TEST_F(SeitenZeitgrafik, DirectionAndProgressionPeriodsOfTenYears) {
    auto geburten = zufallsGeburten(3);
    geburten.insert(geburten.begin(), {berlin(1, 1, 1980), berlin(4, 2, 1962)});
    const auto anfaenge = periodenAnfaenge(1, 61);
    pruefe(geburten, {{"DRZ", 1, 2026, 120}, {"PRZ", anfaenge[0].first, anfaenge[0].second, 120}});
}

// Titles of 60 letters and more (umlauts, an É, one written as a single word) over every period
// kind: set smaller and cut after a word with "…" in their room beside the birth data and the
// period, they print over nothing and keep off the paper's edge.
TEST_F(SeitenZeitgrafik, LongTitlesOnEveryPeriodKind) {
    const Zufallsgeburt muenchen{15, 7, 1985, QTime(12, 0), QStringLiteral("München"), QStringLiteral("Deutschland")};
    std::vector<std::string> fehler;
    for (const QString& titel :
         {QStringLiteral("Hannelore Großkopf-Württemberger und Jörg-Émile Schäfer-Lüdenscheidt"),
          QStringLiteral("Hannelore Friederike Großkopf-Württemberger und Jörg-Émile Maximilian Schäfer-Lüdenscheidt "
                         "von Überlingen-Nußdorf"),
          QStringLiteral("Großkopfwürttembergerschäferlüdenscheidtmüllerüberlingenhäuslebauer")})
        for (const ZeitgrafikFall& f : {ZeitgrafikFall{"TRZ", 1, 2024, 12}, ZeitgrafikFall{"PRZ", 1, 2025, 12},
                                        ZeitgrafikFall{"DRZ", 1, 2025, 12}, ZeitgrafikFall{"PUZ", 1, 2024, 12}}) {
            const auto neu = drucke(muenchen, f, titel);
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// Every period kind in both languages, on births at high latitudes (shipped places and
// coordinates typed by hand) and crowded ones from the generator, under a long title.
TEST_F(SeitenZeitgrafik, EveryPeriodKindInBothLanguagesAtHighLatitudes) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburtenHoch(2);
    for (Zufallsgeburt& g : geburten) ortFuer(g);
    geburten.push_back(zufallsGeburten(1).front());
    const QString titel = QStringLiteral("Þórunn Guðmundsdóttir-Øvergaard und Nguyễn Thị Minh Khai-Lefèvre");
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const Zufallsgeburt& g : geburten)
            for (const ZeitgrafikFall& f : {ZeitgrafikFall{"TRZ", 11, 2026, 12}, ZeitgrafikFall{"PRZ", 3, 2025, 120},
                                            ZeitgrafikFall{"DRZ", 7, 2024, 12}, ZeitgrafikFall{"PUZ", 2, 2027, 12}}) {
                auto neu = drucke(g, f, titel);
                for (auto& n : neu) n = (sprache == 2.0f ? "English: " : "German: ") + n;
                fehler.insert(fehler.end(), neu.begin(), neu.end());
            }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

TEST_F(SeitenZeitgrafik, PlanetaryClockOfAYear) {
    const auto anfaenge = periodenAnfaenge(2, 67);
    pruefe({berlin(1, 1, 1980)}, {{"PUZ", 1, 2026, 12},
                                  {"PUZ", anfaenge[0].first, anfaenge[0].second, 12},
                                  {"PUZ", anfaenge[1].first, anfaenge[1].second, 12}});
}

}  // namespace
}  // namespace morvalen::testing
