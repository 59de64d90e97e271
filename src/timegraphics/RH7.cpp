#include "timegraphics/RH7.h"

#include <cfenv>
#include <cmath>
#include <utility>

#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "config/DateTime.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCTierkreis.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::timegraphics::RH7 {

namespace {

Rh7_Ergebnis g_ergebnis;

int zeichen(int s) { return ((s - 1) % 12 + 12) % 12 + 1; }

// The cusps of the input as the house lookup reads them.
struct Spitzen : MVMOD2::HausQuelle {
    const std::array<double, 13>& s;
    explicit Spitzen(const std::array<double, 13>& spitzen) : s(spitzen) {}
    double Haus_Laenge(int& Haus) const override {
        if (Haus < 1 || Haus > 12) Haus = 1;
        return s[static_cast<size_t>(Haus)];
    }
    long Haeusersystem_ID() const override { return 1; }
};

// The signs entered on the way through house S..E (counter-clockwise) and the ages at which
// that happens, at most two.
void Zeichenwechsel(Rh7_Ergebnis& r, double S, double E, int Alter, bool retro) {
    if (E < S) E += 360.0;
    const int kS = static_cast<int>(S / 30.0), kE = static_cast<int>(E / 30.0);
    if (kS == kE) return;
    const double W = E - S, A = Alter;
    if (!retro) {
        r.Zeichen[1] = zeichen(kS + 2);
        r.Zeichen_Alter[1] = static_cast<float>(A + 7.0 * (30.0 * (kS + 1) - S) / W);
    } else {
        r.Zeichen[1] = zeichen(kE);
        r.Zeichen_Alter[1] = static_cast<float>(A + 7.0 * (E - 30.0 * kE) / W);
    }
    if (kE - kS > 1) {
        if (!retro) {
            r.Zeichen[2] = zeichen(kS + 3);
            r.Zeichen_Alter[2] = static_cast<float>(A + 7.0 * (30.0 * (kS + 2) - S) / W);
        } else {
            r.Zeichen[2] = zeichen(kS + 1);
            r.Zeichen_Alter[2] = static_cast<float>(A + 7.0 - 7.0 * (30.0 * (kS + 1) - S) / W);
        }
    }
}

}  // namespace

Rh7_Ergebnis Rechne(const Rh7_Eingabe& e, double Alter_Jahre, bool Sortieren) {
    const int Alter = static_cast<int>(std::nearbyint(Alter_Jahre));
    Rh7_Ergebnis r;
    for (int p = 1; p <= 14; ++p) r.Planeten[static_cast<size_t>(p)].Planet_ID = p;
    // Without cusps there is no house to run through: an empty result rather than houses made of
    // zeros.
    if (!e.Haeuser) return r;
    // Cusps that run clockwise are read in the mirror, where they run the usual way: the houses,
    // the way through each and the sign boundaries on it stay the same; the signs met are
    // mirrored back at the end. The ruling sign is read from the real cusp.
    const bool gespiegelt = MVMOD2::Haeuser_Richtung(e.Spitzen) < 0;
    Rh7_Eingabe spiegel;
    if (gespiegelt) {
        for (size_t k = 1; k <= 12; ++k) spiegel.Spitzen[k] = MVMOD2::Norm_360_Int(-e.Spitzen[k]);
        for (size_t p = 1; p <= 14; ++p) spiegel.Laenge[p] = MVMOD2::Norm_360_Int(-e.Laenge[p]);
    }
    const std::array<double, 13>& spitzen = gespiegelt ? spiegel.Spitzen : e.Spitzen;
    const auto spitze = [&](int h) { return spitzen[static_cast<size_t>(h > 12 ? h - 12 : h)]; };

    const bool retro = e.retrograd;
    const int n = static_cast<int>(std::nearbyint(Alter / 7.0));  // a half to the even number
    const int m = ((n % 12) + 12) % 12;
    int c = retro ? 13 - m : m + 1;
    if (c == 13) c = 1;
    const int s = static_cast<int>(e.Spitzen[static_cast<size_t>(c)] / 30.0) + 1;
    r.Herrscher = e.Herrscher_von ? e.Herrscher_von(zeichen(s)) : 0;
    r.Haus = retro ? (c - 1 == 0 ? 12 : c - 1) : c;

    const Spitzen quelle(spitzen);
    for (int p = 1; p <= 14; ++p) {
        Rh7_Planet& pl = r.Planeten[static_cast<size_t>(p)];
        if (!e.aktiv[static_cast<size_t>(p)]) continue;
        double L = (gespiegelt ? spiegel : e).Laenge[static_cast<size_t>(p)];
        int h = 0;
        MVMOD2::Get_Haus(L, quelle, h);
        if (h < 1) continue;
        const double S = spitze(h);
        double E = spitze(h + 1);
        if (E < S) E += 360.0;
        if (L < S) L += 360.0;
        const double breite = E - S;
        const double teil = breite > 0 ? (retro ? E - L : L - S) / breite : 0.0;
        pl.Alter = static_cast<float>(7.0 * teil);
        pl.Haus = h;
        pl.Im_Haus = h == r.Haus;
        pl.Herrscher = p == r.Herrscher;
    }

    if (Sortieren) {
        bool getauscht = true;
        while (getauscht) {
            getauscht = false;
            for (size_t k = 1; k <= 13; ++k)
                if (r.Planeten[k].Alter > r.Planeten[k + 1].Alter) {
                    std::swap(r.Planeten[k], r.Planeten[k + 1]);
                    getauscht = true;
                }
        }
    }

    Zeichenwechsel(r, spitze(r.Haus), spitze(r.Haus + 1), Alter, retro);
    if (gespiegelt)
        for (int& z : r.Zeichen)
            if (z > 0) z = 13 - z;
    return r;
}

bool Rhythmus_moeglich(const clHoroskop& h) {
    // Whatever the kind: a chart with a house system and its cusps has houses to run through.
    return h.Hat_Haeuser();
}

const Rh7_Ergebnis& Ergebnis() { return g_ergebnis; }

void Rechne_Rh7(double Alter, bool Sortieren) {
    const clHoroskop& h = Horoskop_akt;
    Rh7_Eingabe e;
    e.Haeuser = Rhythmus_moeglich(h);
    e.retrograd = Config_Parameter.PBoolean(Par_RH7_retrograd);
    for (int k = 1; k <= 12; ++k) e.Spitzen[static_cast<size_t>(k)] = h.Haus_Laenge(k);
    for (int p = 1; p <= 14; ++p) {
        e.Laenge[static_cast<size_t>(p)] = h.Planet_Laenge(p);
        // A point of the kind that the chart does not have (Chiron outside its table, Luzifer
        // without its file: -1) has no place in a house.
        e.aktiv[static_cast<size_t>(p)] = Config_Horoskopart.Planet_aktiv(p) && h.Hat_Punkt(p);
    }
    e.Herrscher_von = [](int s) { return static_cast<int>(Config_Tierkreis.Herrscher_ID(s)); };
    g_ergebnis = Rechne(e, Alter, Sortieren);
}

QString Convert_Alter_to_Datum(float Alter) {
    const clHoroskop& h = Horoskop_akt;
    const double m = MVMOD1::MJD(h.Tag(), h.Monat(), h.Jahr(), h.zeit().hour());
    const float d = static_cast<float>(Alter * 365.25636042);
    int tag = 0, monat = 0, jahr = 0;
    double stunde = 0;
    MVMOD1::CALDAT(m + d, tag, monat, jahr, stunde);
    return DateTime::FormatDatumstring(jahr, monat, tag);
}

}  // namespace morvalen::timegraphics::RH7
