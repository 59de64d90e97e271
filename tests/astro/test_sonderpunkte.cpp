// Chiron, Lilith, the mean node and Luzifer with small in-memory tables in place of the ephemeris
// database and of "LUZ.DAT".
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

namespace {

// Table Chiron as a sorted vector of records.
class VektorChiron : public MVMOD2::Chiron_Quelle {
public:
    explicit VektorChiron(std::vector<MVMOD2::Chiron_Satz> saetze) : saetze_(std::move(saetze)) {}
    Ergebnis Nachbarn(double key, MVMOD2::Chiron_Satz& frueher, MVMOD2::Chiron_Satz& spaeter) override {
        ++anfragen;
        if (kaputt) return Ergebnis::Fehler;
        for (size_t i = 0; i < saetze_.size(); ++i) {
            if (saetze_[i].JD > key) {
                if (i == 0) return Ergebnis::Ausserhalb;
                frueher = saetze_[i - 1];
                spaeter = saetze_[i];
                return Ergebnis::Gefunden;
            }
        }
        return Ergebnis::Ausserhalb;
    }
    void Melde_Fehler() override { ++meldungen; }
    bool kaputt = false;
    int anfragen = 0;
    int meldungen = 0;

private:
    std::vector<MVMOD2::Chiron_Satz> saetze_;
};

// "LUZ.DAT" as a text in memory (nullptr: the file is missing); counts openings and messages.
class TextLuzifer : public MVMOD2::Luzifer_Quelle {
public:
    explicit TextLuzifer(const char* text) : text_(text ? text : ""), fehlt_(text == nullptr) {}
    bool Oeffnen(Fehlerart& grund) override {
        ++oeffnungen;
        if (fehlt_) {
            grund = Fehlerart::Fehlt;
            return false;
        }
        in_ = std::istringstream(text_);
        leser_.emplace(in_);
        offen = true;
        return true;
    }
    Lesen Lese_Eintrag(double& mjd, float& laenge) override { return leser_->Lese_Eintrag(mjd, laenge); }
    void Schliessen() override { offen = false; }
    void Melde_Fehler(Fehlerart art) override { gemeldet.push_back(art); }
    void Setze_Text(const char* text) {
        text_ = text;
        fehlt_ = false;
    }

    int oeffnungen = 0;
    bool offen = false;
    std::vector<Fehlerart> gemeldet;

private:
    std::string text_;
    bool fehlt_;
    std::istringstream in_;
    std::optional<MVMOD2::Luz_Text_Leser> leser_;
};

class Sonderpunkte : public ::testing::Test {
protected:
    void SetUp() override {
        MVMOD2::Sonderpunkte_Neustart();
        MVMOD2::Init_Bahnelemente();
    }
    void TearDown() override {
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
    }
};

constexpr double kMJD0 = 2400000.5;

// ---- Chiron -----------------------------------------------------------------------------------

TEST_F(Sonderpunkte, ChironInterpolatesBetweenRecordsAndAnswers999OutsideTheTable) {
    VektorChiron tabelle({{100.5, 10.0, 9.0, 0.5}, {110.5, 12.0, 9.2, 0.3}, {120.5, 15.0, 9.6, -0.1}});
    MVMOD2::Set_Chiron_Quelle(&tabelle);
    struct Fall {
        double jd, L, R, B;
    };
    const Fall faelle[] = {
        {100.5, 10.0, 9.0, 0.5},   // exactly the first record
        {110.5, 12.0, 9.2, 0.3},   // exactly a record in the middle
        {105.5, 11.0, 9.1, 0.4},   // halfway
        {118.0, 14.25, 9.5, 0.0},  // three quarters of the second interval
        {100.0, 999, 999, 999},    // before the first record
        {120.5, 999, 999, 999},    // the last record's date is no longer covered
        {130.0, 999, 999, 999},    // after the last
    };
    for (const auto& f : faelle) {
        double L, R, B;
        MVMOD2::Calc_Chiron(f.jd, L, R, B);
        EXPECT_NEAR(L, f.L, 1e-12) << f.jd;
        EXPECT_NEAR(R, f.R, 1e-12) << f.jd;
        EXPECT_NEAR(B, f.B, 1e-12) << f.jd;
    }
    EXPECT_EQ(tabelle.meldungen, 0);
}

TEST_F(Sonderpunkte, ChironContinuesPast360AcrossTheZeroPoint) {
    VektorChiron tabelle({{0.0, 359.8, 10, 0}, {10.0, 0.2, 10, 0}, {20.0, 0.6, 10, 0}});
    MVMOD2::Set_Chiron_Quelle(&tabelle);
    struct Fall {
        double jd, L;
    };
    for (const Fall& f : {Fall{5.0, 360.0}, Fall{7.5, 360.1}, Fall{2.5, 359.9}, Fall{10.0, 0.2}, Fall{15.0, 0.4}}) {
        double L, R, B;
        MVMOD2::Calc_Chiron(f.jd, L, R, B);
        EXPECT_NEAR(L, f.L, 1e-12) << f.jd;
    }
}

TEST_F(Sonderpunkte, ChironUnreadableTableGives999AndOneMessagePerRun) {
    VektorChiron tabelle({{0.0, 1, 1, 0}, {10.0, 2, 1, 0}});
    tabelle.kaputt = true;
    MVMOD2::Set_Chiron_Quelle(&tabelle);
    for (double jd : {5.0, 6.0, 7.0}) {
        double L = 0, R = 0, B = 0;
        MVMOD2::Calc_Chiron(jd, L, R, B);
        EXPECT_EQ(L, 999);
        EXPECT_EQ(R, 999);
        EXPECT_EQ(B, 999);
    }
    EXPECT_EQ(tabelle.anfragen, 3);  // every call tries again, the user hears of it once
    EXPECT_EQ(tabelle.meldungen, 1);
    tabelle.kaputt = false;  // readable again: values come back without another message
    double L, R, B;
    MVMOD2::Calc_Chiron(5.0, L, R, B);
    EXPECT_NEAR(L, 1.5, 1e-12);
    EXPECT_EQ(tabelle.meldungen, 1);
}

TEST_F(Sonderpunkte, ChironWithoutAnInstalledTableIsNotAvailable) {
    double L = 0, R = 0, B = 0;
    MVMOD2::Calc_Chiron(2451545.0, L, R, B);
    EXPECT_EQ(L, 999);
    EXPECT_EQ(R, 999);
    EXPECT_EQ(B, 999);
}

// ---- Lilith and the mean node -----------------------------------------------------------------

TEST_F(Sonderpunkte, MeanNodeAndLilithAtJ2000) {
    double L, R, B, S;
    MVMOD2::Calc_Mondknoten(2451545.0, L, R, B, S);  // T = 1 exactly
    const double knoten = 259.183275 + (-6962911.23 + 7.48 + 0.008) / 3600.0 + 5 * 360.0;
    EXPECT_NEAR(L, knoten, 1e-9);
    EXPECT_NEAR(L, 125.0433, 1e-4);
    EXPECT_EQ(R, 0.0025955307);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(S, -0.053);
    EXPECT_EQ(MVMOD2::Mond_Elemente_akt().Knoten, L);

    MVMOD2::Calc_Lilith(2451545.0, L, R, B, S);
    EXPECT_DOUBLE_EQ(R, 2 * 0.0025955307 * 0.054900489);
    EXPECT_LE(std::fabs(B), 5.145388889);
    EXPECT_EQ(S, 0.111404);
    const double perigaeum = std::fmod(334.329556 + (14648522.52 - 37.17 - 0.045) / 3600.0, 360.0);
    EXPECT_NEAR(MVMOD2::Mond_Elemente_akt().Perigaeum, perigaeum, 1e-9);
}

// The reduction of the apogee to the ecliptic against the plain spherical formula, over dates that
// bring the argument u into every quadrant.
TEST_F(Sonderpunkte, LilithIsTheApogeeReducedToTheEcliptic) {
    for (double jd = 2378497.0; jd < 2597641.0; jd += 997.3) {
        double L, R, B, S;
        MVMOD2::Calc_Lilith(jd, L, R, B, S);
        const auto& e = MVMOD2::Mond_Elemente_akt();
        const double u = MVMOD2::Norm_360_Int(e.Perigaeum - e.Knoten + 180);
        const double rad = M_PI / 180;
        const double erwartet = MVMOD2::Norm_360_Int(
            std::atan2(std::sin(u * rad) * std::cos(e.Neigung * rad), std::cos(u * rad)) / rad + e.Knoten);
        EXPECT_NEAR(MVMOD2::Winkel_Differenz(L, erwartet), 0, 1e-9) << jd;
        EXPECT_NEAR(B, std::asin(std::sin(u * rad) * std::sin(e.Neigung * rad)) / rad, 1e-9) << jd;
        EXPECT_GE(L, 0);
        EXPECT_LT(L, 360);
    }
}

#ifdef MORVALEN_HAVE_SWE
// The elements' polynomials against Swiss Ephemeris' mean node and mean apogee (mean equinox of
// date), 1800-2400: the older, shorter polynomials stay within 0.01 degrees of them.
TEST_F(Sonderpunkte, MeanNodeAndLilithFollowSwissEphemeris) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    for (double jd = 2378497.0; jd < 2597641.0; jd += 365.25) {
        double xx[6];
        char err[256];
        double L, R, B, S;
        MVMOD2::Calc_Mondknoten(jd, L, R, B, S);
        ASSERT_GE(swe_calc_ut(jd, SE_MEAN_NODE, SEFLG_SWIEPH | SEFLG_NONUT, xx, err), 0) << err;
        EXPECT_NEAR(MVMOD2::Winkel_Differenz(L, xx[0]), 0, 0.01) << jd;
        MVMOD2::Calc_Lilith(jd, L, R, B, S);
        ASSERT_GE(swe_calc_ut(jd, SE_MEAN_APOG, SEFLG_SWIEPH | SEFLG_NONUT, xx, err), 0) << err;
        EXPECT_NEAR(MVMOD2::Winkel_Differenz(L, xx[0]), 0, 0.01) << jd;
        EXPECT_NEAR(B, xx[1], 0.001) << jd;
    }
}
#endif

TEST_F(Sonderpunkte, NodeAndLilithOfOneDateShareOneComputationWhicheverComesFirst) {
    double L1, L2, R, B, S;
    EXPECT_EQ(MVMOD2::Bahnelemente_Berechnungen(), 0);
    // The first call of a run computes, also for JD 0.
    MVMOD2::Calc_Mondknoten(0.0, L1, R, B, S);
    EXPECT_EQ(MVMOD2::Bahnelemente_Berechnungen(), 1);

    MVMOD2::Calc_Lilith(2460000.5, L1, R, B, S);
    const MVMOD2::Mond_Elemente e1 = MVMOD2::Mond_Elemente_akt();
    MVMOD2::Calc_Mondknoten(2460000.5, L2, R, B, S);
    MVMOD2::Calc_Lilith(2460000.5, L2, R, B, S);
    EXPECT_EQ(L1, L2);
    EXPECT_EQ(MVMOD2::Bahnelemente_Berechnungen(), 2);

    MVMOD2::Calc_Mondknoten(2460001.5, L1, R, B, S);
    MVMOD2::Calc_Mondknoten(2460000.5, L1, R, B, S);  // node first this time
    MVMOD2::Calc_Lilith(2460000.5, L2, R, B, S);
    const MVMOD2::Mond_Elemente e2 = MVMOD2::Mond_Elemente_akt();
    EXPECT_EQ(MVMOD2::Bahnelemente_Berechnungen(), 4);
    EXPECT_EQ(e1.Perigaeum, e2.Perigaeum);
    EXPECT_EQ(e1.Knoten, e2.Knoten);
    EXPECT_EQ(e1.Exzentrizitaet, e2.Exzentrizitaet);
    EXPECT_EQ(e1.Neigung, e2.Neigung);
}

TEST_F(Sonderpunkte, ElementsAreSetOnFirstUseWhenStartUpDidNotSetThem) {
    MVMOD2::Sonderpunkte_Neustart();
    double L, R, B, S;
    MVMOD2::Calc_Mondknoten(2451545.0, L, R, B, S);
    EXPECT_NEAR(L, 125.0433, 1e-4);
    EXPECT_EQ(R, 0.0025955307);
}

// ---- Luzifer ----------------------------------------------------------------------------------

// Dates as MJD; the table: 51000 -> 10, 51010 -> 20, 51020 -> 350 (a jump the reader takes as it
// stands), 51030 -> -20 (negative longitudes are raised by 360 after interpolation).
const char* const kLuz = "51000, 10.0\n51010,20\r\n51020 350  51030\t-20\n";

TEST_F(Sonderpunkte, LuziferInterpolatesInTheFileAndMarksDatesOutsideIt) {
    TextLuzifer datei(kLuz);
    MVMOD2::Set_Luzifer_Quelle(&datei);
    struct Fall {
        double mjd, L;
    };
    const Fall faelle[] = {
        {51000, 10},     // the first entry's date
        {51005, 15},     // halfway in the first pair
        {51010, 20},     // an entry's date
        {51015, 185},    // across the jump, as it stands
        {51030, 340},    // the last entry: -20 raised by 360
        {50999.9, -1},   // before the first entry
        {51030.01, -1},  // after the last
    };
    for (const auto& f : faelle) {
        double L, R;
        MVMOD2::Calc_Luzifer(f.mjd + kMJD0, L, R);
        EXPECT_NEAR(L, f.L, 1e-9) << f.mjd;
        EXPECT_EQ(R, f.L == -1 ? -1 : 59.9) << f.mjd;
    }
    // Within the last pair the interpolation passes below 0 and is raised by a full circle there.
    double L, R;
    MVMOD2::Calc_Luzifer(51028 + kMJD0, L, R);  // 350 - 370 * 0.8 = 54
    EXPECT_NEAR(L, 54, 1e-9);
    MVMOD2::Calc_Luzifer(51029.9 + kMJD0, L, R);  // 350 - 370 * 0.99 = -16.3
    EXPECT_NEAR(L, 343.7, 1e-7);                  // the MJD is only as exact as JD - 2400000.5
    EXPECT_TRUE(datei.gemeldet.empty());
    EXPECT_FALSE(datei.offen);
}

TEST_F(Sonderpunkte, LuziferReadsTheLongitudeAsSingle) {
    TextLuzifer datei("51000 123.456789 51001 123.456789");
    MVMOD2::Set_Luzifer_Quelle(&datei);
    double L, R;
    MVMOD2::Calc_Luzifer(51000.5 + kMJD0, L, R);
    EXPECT_EQ(L, static_cast<double>(123.456789f));
    EXPECT_NE(L, 123.456789);
}

TEST_F(Sonderpunkte, LuziferReadsTheFileOnlyWhenTheDateLeavesTheCachedPair) {
    TextLuzifer datei(kLuz);
    MVMOD2::Set_Luzifer_Quelle(&datei);
    double L, R;
    // 51010 itself belongs to the first pair (the scan stops at the first later date at or after it).
    for (double mjd = 51010.5; mjd <= 51020; mjd += 0.5) MVMOD2::Calc_Luzifer(mjd + kMJD0, L, R);
    EXPECT_EQ(datei.oeffnungen, 1);
    MVMOD2::Calc_Luzifer(51025 + kMJD0, L, R);  // forward out of the pair
    EXPECT_EQ(datei.oeffnungen, 2);
    MVMOD2::Calc_Luzifer(51001 + kMJD0, L, R);  // back before the cached pair: from the beginning
    EXPECT_EQ(datei.oeffnungen, 3);
    EXPECT_NEAR(L, 11, 1e-9);
    // A date after the last entry leaves the last pair cached; dates inside it need no read.
    MVMOD2::Calc_Luzifer(52000 + kMJD0, L, R);
    EXPECT_EQ(L, -1);
    EXPECT_EQ(datei.oeffnungen, 4);
    MVMOD2::Calc_Luzifer(51025 + kMJD0, L, R);
    EXPECT_EQ(datei.oeffnungen, 4);
    EXPECT_NEAR(L, 165, 1e-9);  // 350 - 370 / 2
}

TEST_F(Sonderpunkte, LuziferWithoutUsableFileGivesMinusOneAndOneMessagePerRun) {
    using F = MVMOD2::Luzifer_Quelle::Fehlerart;
    struct Fall {
        const char* text;  // nullptr: missing
        F art;
    };
    const Fall faelle[] = {
        {nullptr, F::Fehlt},
        {"", F::Zu_kurz},
        {"51000 10", F::Zu_kurz},
        {"51000 10 51010", F::Unlesbar},  // a date without its longitude
        {"51000 10 51010 zwanzig", F::Unlesbar},
        {"51000;10;51010;20", F::Unlesbar},  // semicolons are no separators
    };
    for (const auto& f : faelle) {
        MVMOD2::Sonderpunkte_Neustart();
        TextLuzifer datei(f.text);
        MVMOD2::Set_Luzifer_Quelle(&datei);
        for (double mjd : {51005.0, 51006.0, 51007.0}) {
            double L = 0, R = 0;
            MVMOD2::Calc_Luzifer(mjd + kMJD0, L, R);
            EXPECT_EQ(L, -1);
            EXPECT_EQ(R, -1);
        }
        EXPECT_EQ(datei.oeffnungen, 3) << (f.text ? f.text : "(missing)");  // looks again each time
        ASSERT_EQ(datei.gemeldet.size(), 1u) << (f.text ? f.text : "(missing)");
        EXPECT_EQ(datei.gemeldet[0], f.art) << (f.text ? f.text : "(missing)");
        EXPECT_FALSE(datei.offen);
        // Once the file is usable, Luzifer appears without another message.
        datei.Setze_Text(kLuz);
        double L, R;
        MVMOD2::Calc_Luzifer(51005 + kMJD0, L, R);
        EXPECT_NEAR(L, 15, 1e-9);
        EXPECT_EQ(datei.gemeldet.size(), 1u);
    }
}

TEST_F(Sonderpunkte, LuziferDamageBeyondTheNeededEntriesIsNotReached) {
    TextLuzifer datei("51000 10 51010 20 kaputt");
    MVMOD2::Set_Luzifer_Quelle(&datei);
    double L, R;
    MVMOD2::Calc_Luzifer(51005 + kMJD0, L, R);
    EXPECT_NEAR(L, 15, 1e-9);
    MVMOD2::Calc_Luzifer(51020 + kMJD0, L, R);  // now the scan meets the damage
    EXPECT_EQ(L, -1);
    ASSERT_EQ(datei.gemeldet.size(), 1u);
    EXPECT_EQ(datei.gemeldet[0], MVMOD2::Luzifer_Quelle::Fehlerart::Unlesbar);
}

TEST(LuzTextLeser, NumberFormsAndSeparators) {
    struct Fall {
        const char* text;
        int eintraege;  // entries before the end, or -1 when an entry is unreadable
        double letztes_mjd;
    };
    const Fall faelle[] = {
        {"51544.5,120.25", 1, 51544.5},
        {"  51544.5 ,\t120.25\r\n51545 , 121\n\n", 2, 51545},
        {"+51544.5 -1.5E+2 5.15e4 .5", 2, 51500},
        {"51544.5 120.25 ", 1, 51544.5},
        {"51544,5 120,25", 2, 120},  // a decimal comma is a separator: four numbers
        {"1.2.3 4", -1, 0},
        {"--1 4", -1, 0},
        {"+-1 4", -1, 0},
        {"nan 4", -1, 0},
        {"1 inf", -1, 0},
        {"0x10 4", -1, 0},
    };
    for (const auto& f : faelle) {
        std::istringstream in(f.text);
        MVMOD2::Luz_Text_Leser leser(in);
        int n = 0;
        double mjd = 0, letztes = 0;
        float laenge = 0;
        MVMOD2::Luzifer_Quelle::Lesen r;
        while ((r = leser.Lese_Eintrag(mjd, laenge)) == MVMOD2::Luzifer_Quelle::Lesen::Eintrag) {
            ++n;
            letztes = mjd;
        }
        if (f.eintraege < 0) {
            EXPECT_EQ(r, MVMOD2::Luzifer_Quelle::Lesen::Fehler) << f.text;
        } else {
            EXPECT_EQ(r, MVMOD2::Luzifer_Quelle::Lesen::Ende) << f.text;
            EXPECT_EQ(n, f.eintraege) << f.text;
            EXPECT_EQ(letztes, f.letztes_mjd) << f.text;
        }
    }
}

}  // namespace
