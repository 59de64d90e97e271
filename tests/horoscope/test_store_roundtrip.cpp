// Every kind that stores: computed and saved as the current chart, then loaded into a fresh
// object, it comes back with the same positions, cusps, aspects (orbs to a tenth) and
// distribution.
#include <cmath>

#include "StoreFixture.h"
#include "horoscope/HoroskopStore.h"

using namespace morvalen;

namespace {

using namespace morvalen::testing::Art;
using morvalen::testing::WIEN;

// Works on the global Horoskop_akt: geburt fills it, radix also computes and saves it, and gleich
// compares it with a second object loaded by id. Since geburt overwrites the previous chart, only
// the returned ids of Anna and Bernd survive as references.
class RoundTrip : public morvalen::testing::StoreTest {
protected:
    // Only sets inputs, nothing is computed or saved here. The place is given by number and text,
    // without coordinates.
    static void geburt(long typ, const char* name, int tag, int monat, int jahr, QTime zeit) {
        Horoskop_akt.Typ_ID(typ);
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Name(QString::fromUtf8(name));
        Horoskop_akt.Tag(tag);
        Horoskop_akt.Monat(monat);
        Horoskop_akt.Jahr(jahr);
        Horoskop_akt.zeit(zeit);
        Horoskop_akt.Sommerzeit(0);
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Ort_ID(WIEN);
        Horoskop_akt.Ort(QStringLiteral("Wien"));
        Horoskop_akt.Land(QStringLiteral("Österreich"));
        Horoskop_akt.Haeusersystem_ID(1);
        Horoskop_akt.Ordner_ID(1);
    }
    static long radix(const char* name, int tag, int monat, int jahr, QTime zeit) {
        geburt(RAD, name, tag, monat, jahr, zeit);
        Horoskop_akt.Rechne_Horoskop(true);
        return Horoskop_akt.id();
    }

    // soll is the computed chart, ist the loaded one. syn skips points, cusps and weights, because
    // a synastry has no such rows; its aspects are still compared.
    static void gleich(const clHoroskop& soll, const clHoroskop& ist, bool syn) {
        EXPECT_EQ(ist.Typ_ID(), soll.Typ_ID());
        EXPECT_EQ(ist.Name(), soll.Name());
        EXPECT_EQ(ist.Tag(), soll.Tag());
        EXPECT_EQ(ist.Monat(), soll.Monat());
        EXPECT_EQ(ist.Jahr(), soll.Jahr());
        EXPECT_EQ(ist.zeit(), soll.zeit());
        EXPECT_EQ(ist.Ort().toStdString(), soll.Ort().toStdString());
        EXPECT_EQ(ist.Max_Referenzhoroskop(), soll.Max_Referenzhoroskop());
        for (int r = 1; r <= soll.Max_Referenzhoroskop(); ++r)
            EXPECT_EQ(ist.Referenz_ohne_Meldung(r)->id(), soll.Referenz_ohne_Meldung(r)->id()) << "reference " << r;
        if (syn) {
            EXPECT_EQ(ist.Haeusersystem_ID(), 0);
        } else {
            // Loading takes a point's activity from the kind's settings (a planetary clock keeps
            // whatever the chart had when it was computed); AC and MC come with the houses.
            EXPECT_EQ(Config_Horoskopart.id(), soll.Typ_ID()) << "the loaded chart's kind is current";
            for (int p = 1; p <= 16; ++p) {
                // Points 15 and 16 follow the houses: they need a house system and a first cusp
                // above 0. Points 1 to 14 must be active both in the computed chart and in the
                // settings of the current kind, hence the check of that kind just before.
                const bool aktiv = p >= 15 ? soll.Haeusersystem_ID() != 0 && soll.Haus_Laenge(1) > 0
                                           : soll.Planet_aktiv(p) && Config_Horoskopart.Planet_aktiv(p);
                EXPECT_EQ(ist.Planet_aktiv(p), aktiv) << "point " << p;
                // An inactive point has no stored row, so there is no longitude or speed to
                // compare.
                if (!aktiv) continue;
                // Point 15 is compared with cusp 1 and point 16 with cusp 10, not with the
                // computed chart's own entries for them.
                EXPECT_EQ(ist.Planet_Laenge(p), p >= 15 ? soll.Haus_Laenge(p == 15 ? 1 : 10) : soll.Planet_Laenge(p))
                    << "point " << p;
                if (p < 15) {
                    EXPECT_EQ(ist.Planet_Speed(p), soll.Planet_Speed(p)) << "point " << p;
                }
            }
            EXPECT_EQ(ist.Haeusersystem_ID(), soll.Haeusersystem_ID());
            for (int i = 1; i <= 12; ++i) {
                // Cusps 4-9 are rebuilt from their opposites.
                const double d = std::fmod(std::fabs(ist.Haus_Laenge(i) - soll.Haus_Laenge(i)), 360.0);
                // Distance on the circle: a cusp rebuilt as 360 where the chart has 0 gives fmod
                // 0, and 359.9999999999 against 0 counts as 1e-10, not as nearly a full turn.
                EXPECT_LT(std::min(d, 360.0 - d), 1e-9) << "cusp " << i;
            }
            // Weights 10 to 13 are the quadrants, stored only with the signs; the house weights
            // therefore end at 9.
            for (int g = 1; g <= 13; ++g) EXPECT_EQ(ist.GewichtungZeichen(g, false), soll.GewichtungZeichen(g, false));
            for (int g = 1; g <= 9; ++g) EXPECT_EQ(ist.GewichtungHaus(g), soll.GewichtungHaus(g));
        }
        // Counts the aspects found, so that two charts without any cannot pass as equal.
        int befunde = 0;
        for (int schicht = 0; schicht <= 3; ++schicht) {
            for (int p1 = 1; p1 <= 16; ++p1) {
                // Both orders of a pair are checked, since 1/2 and 2/1 are separate entries.
                for (int p2 = 1; p2 <= 16; ++p2) {
                    // Layer 3 is never stored.
                    const long id = schicht == 3 ? 0 : soll.Aspekt_ID(p1, p2, schicht);
                    ASSERT_EQ(ist.Aspekt_ID(p1, p2, schicht), id) << schicht << ": " << p1 << "/" << p2;
                    if (id == 0) continue;
                    ++befunde;
                    // The expected orb goes through the same rounding as the save: 2.35 becomes 23
                    // tenths and is expected as 2.3, 2.39 becomes 24 and 2.4.
                    EXPECT_FLOAT_EQ(
                        ist.Aspekt_Orbis(p1, p2, schicht),
                        static_cast<float>(horoscope::Orbis_Zehntel(soll.Aspekt_Orbis(p1, p2, schicht)) / 10.0))
                        << schicht << ": " << p1 << "/" << p2;
                    EXPECT_EQ(ist.Aspekt_Applikativ(p1, p2, schicht), soll.Aspekt_Applikativ(p1, p2, schicht));
                }
            }
        }
        EXPECT_GT(befunde, 0);
    }
};

TEST_F(RoundTrip, EveryKindThatStores) {
    const long anna = radix("Anna", 17, 5, 1990, QTime(14, 35));
    const long bernd = radix("Bernd", 3, 11, 1987, QTime(6, 10));
    ASSERT_GT(anna, 0);
    ASSERT_GT(bernd, 0);
    const struct Fall {
        long typ;
        const char* ort;         // nullptr: Wien
        std::vector<long> refs;  // references in slot order
        int jahr;
    } faelle[] = {
        {RAD, nullptr, {}, 1990},          {TRA, nullptr, {anna}, 2024},     {PUZ, nullptr, {}, 2024},
        {AKT, nullptr, {}, 2024},          {AKA, nullptr, {}, 2024},         {SOL, nullptr, {anna}, 2024},
        {PRO, "progressiv", {anna}, 2024}, {DIR, "regressiv", {anna}, 1970}, {COM, nullptr, {anna, bernd}, 0},
        {KST, nullptr, {anna, bernd}, 0},  {SYN, nullptr, {anna, bernd}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        geburt(f.typ, "Abgeleitet", 1, 6, f.jahr, QTime(9, 45, 30));
        if (f.ort) {
            Horoskop_akt.Ort_ID(0);
            Horoskop_akt.Ort(QString::fromUtf8(f.ort));
        }
        // Slot order matters, as gleich compares references slot by slot; the flag is true for the
        // first one only.
        for (size_t i = 0; i < f.refs.size(); ++i) Horoskop_akt.Add_Referenz(f.refs[i], i == 0);
        // From here to the check after loading, any message belongs to this case.
        messages.clear();
        Horoskop_akt.Rechne_Horoskop(true);
        ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
        const long id = Horoskop_akt.id();
        ASSERT_GT(id, 0);

        // A fresh object, so matching values must come from the database and not from the
        // computation.
        clHoroskop geladen;
        ASSERT_EQ(geladen.Load_Horoskop(id), 1);
        EXPECT_EQ(messages.count(), 0);
        gleich(Horoskop_akt, geladen, f.typ == SYN);
        if (f.typ == COM) {
            // The mean place survives to whole minutes of arc.
            EXPECT_NEAR(geladen.Breite(), Horoskop_akt.Breite(), 1.0 / 120 + 1e-6);
            // Half a minute of arc is 1/120 degree, the largest error of rounding to the nearest
            // minute; 1e-6 allows for float noise.
            EXPECT_NEAR(geladen.Laenge(), Horoskop_akt.Laenge(), 1.0 / 120 + 1e-6);
        } else if (f.typ != SYN && f.typ != KST && f.typ != PRO && f.typ != DIR) {
            // The kinds computed from their references keep the place the loading object had.
            EXPECT_FLOAT_EQ(geladen.Breite(), Horoskop_akt.Breite());
            EXPECT_FLOAT_EQ(geladen.Zeitzone(), Horoskop_akt.Zeitzone());
        }
    }
}

}  // namespace
