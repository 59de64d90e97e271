// A language switch renames every point, kind, aspect and sign at once, without a reload, and
// leaves the house-system names alone.
#include <functional>

#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using LanguageSwitchTest = Katalog1Test;

// Copies the entries in combo order, so that one comparison covers texts, order and number of
// entries.
QStringList texts(const VectorCombo& c) { return QStringList(c.texts.begin(), c.texts.end()); }

// Fills each catalogue's combo in both languages, twice over, and asks the getters for entries
// that were made current before the first switch. The loads, the emptying of the tables and the
// switches must keep this order, since a catalogue first asked after the DELETE would have nothing
// to load.
TEST_F(LanguageSwitchTest, EveryNameFollowsParSpracheBackAndForth) {
    // One catalogue with the call that fills a combo from it and the complete lists expected in
    // German and English; the name only labels a failure.
    struct Catalogue {
        const char* name;
        std::function<void(VectorCombo&)> fill;
        QStringList de, en;
    };
    // The house systems carry the same list twice, so a switch that renamed them would fail like a
    // missing translation elsewhere.
    const std::vector<Catalogue> catalogues = {
        {"points",
         [](VectorCombo& c) { Config_Planeten.Fill_Combo(c, true); },
         {"Sonne", "Mond", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto", "Mondknoten",
          "Lilith", "Luzifer", "Chiron", "Aszendent", "Medium Coeli"},
         {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Moonnodes",
          "Lilith", "Lucifer", "Chiron", "Ascendant", "Medium Coeli"}},
        {"kinds",
         [](VectorCombo& c) { Config_Horoskopart.Fill_Combo(c, -1, true, true); },
         {"Radix", "Solar", "Transit", "Combin", "Komposit", "Synastrie", "Transit Zeitraum", "Progression",
          "Progression Zeitraum", "Direktion", "Direktion Zeitraum", "Aktuelles Horoskop",
          "Aktuelles Horoskop animiert", "Planetenuhr Zeitraumgrafik", "Horizontsystem"},
         {"Radix", "Solar", "Transits", "Combine", "Composite", "Synastry", "Transits for a period", "Progression",
          "Progression for a period", "Direction", "Direction for a period", "Current Horoscope",
          "Current Horoscope animated", "Planets clock chart", "Horizon system"}},
        {"aspects",
         [](VectorCombo& c) { Config_Aspekte.Fill_Combo(c, true); },
         {"Konjunktion", "Opposition", "Trigon", "Quadrat", "Sextil", "Halbquadrat", "Sesquiquadrat", "Quinkunx",
          "Quintil", "Biquintil", "Nonagon", "Halbsextil", "Spiegelp.0/90", "Spiegelp.45/135"},
         {"Conjunction", "Opposition", "Trine", "Square", "Sextile", "Semisquare", "Sesquiquadrate", "Quincunx",
          "Quintile", "Biquintil", "Novile", "Semisextile", "Mirrorp.0/90", "Mirrorp.45/135"}},
        {"signs",
         [](VectorCombo& c) { Config_Tierkreis.Fill_Combo(c, true); },
         {"Widder", "Stier", "Zwillinge", "Krebs", "Löwe", "Jungfrau", "Waage", "Skorpion", "Schütze", "Steinbock",
          "Wassermann", "Fische"},
         {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn",
          "Aquarius", "Pisces"}},
        {"house systems",
         [](VectorCombo& c) { Config_Hausersystem.Fill_Combo(c, 14); },
         {"Placidus", "Koch", "Regiomontanus", "Äqual (Equal)"},
         {"Placidus", "Koch", "Regiomontanus", "Äqual (Equal)"}},
    };
    // Current entries set once, before any switch: the getters must follow the switch as well.
    ASSERT_EQ(Config_Planeten.Find_Name_kurz(QStringLiteral("NEP")), 9);
    // These lookups also set the current entry that the getters in the loop read. NON is entry 11
    // of the aspect list above, hence Nonagon or Novile later.
    ASSERT_EQ(Config_Aspekte.Find_kurz(QStringLiteral("NON")), 11);
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("PUZ")), 14);
    ASSERT_EQ(Config_Tierkreis.Herrscher_ID(1), 5);
    ASSERT_EQ(Config_Hausersystem.Find_ID(1), 1);
    // Loaded once: emptying the tables shows that no switch reads them again.
    exec(QStringLiteral("DELETE FROM C_Aspekte"));
    exec(QStringLiteral("DELETE FROM C_Tierkreiszeichen"));
    exec(QStringLiteral("DELETE FROM \"C_Häusersysteme\""));
    // Each language comes twice, so a German name lost while switching to English would show in
    // the third round.
    for (int language : {1, 2, 1, 2}) {
        SCOPED_TRACE(language);
        const bool en = language == 2;
        setEnglish(en);
        for (const Catalogue& c : catalogues) {
            // A new combo for each fill keeps one catalogue's entries out of the next comparison.
            VectorCombo combo;
            c.fill(combo);
            EXPECT_EQ(texts(combo), en ? c.en : c.de) << c.name;
        }
        // No lookup precedes these getters inside the loop. They therefore also show that the
        // fills above left the current entries where they were.
        EXPECT_EQ(Config_Planeten.Name(), en ? QStringLiteral("Neptune") : QStringLiteral("Neptun"));
        EXPECT_EQ(Config_Aspekte.Name(), en ? QStringLiteral("Novile") : QStringLiteral("Nonagon"));
        EXPECT_EQ(Config_Horoskopart.Name(),
                  en ? QStringLiteral("Planets clock chart") : QStringLiteral("Planetenuhr Zeitraumgrafik"));
        // This getter takes the id itself and needs no current entry; 5 is the fifth sign of the
        // list, Leo.
        EXPECT_EQ(Config_Tierkreis.Name_Lang(5), en ? QStringLiteral("Leo") : QStringLiteral("Löwe"));
    }
    // An aspect catalogue that read its emptied table would have reported it, so zero messages
    // also speaks against a reload.
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
