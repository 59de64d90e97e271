#include "timegraphics/Planetenuhr.h"

#include <cmath>

namespace morvalen::timegraphics {

namespace {

// Halvings of a step when an event is narrowed down: a day becomes under a tenth of a second.
constexpr int kHalbierungen = 24;

double falten(double a) {
    a = std::fmod(a, 360.0);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

int zeichen(double l) {
    const int s = static_cast<int>(l / 30.0) + 1;
    return s < 1 ? 1 : (s > 12 ? 12 : s);
}

bool anhaengen(Transit_Zeile& z) {
    if (z.Anzahl >= kEintraege) return false;
    ++z.Anzahl;
    z.Aktiv = true;
    return true;
}

// The last moment in (a, b] at which `vorher` still holds, narrowed to b - a / 2^kHalbierungen:
// the event lies between it and the returned moment's successor. Returns the first moment found
// where `vorher` no longer holds.
template <class F>
double eingrenzen(double a, double b, F vorher) {
    for (int i = 0; i < kHalbierungen; ++i) {
        const double m = (a + b) / 2;
        if (vorher(m))
            a = m;
        else
            b = m;
    }
    return b;
}

// Signed distance from the exact aspect `winkel` between longitudes l1 and l2: the separation
// folded into 0..180 minus the angle, except for the conjunction and the opposition, whose folded
// separation never changes sign at exactness: for them the signed difference is used.
double abstand(double l1, double l2, double winkel) {
    const double diff = falten(l1 - l2);
    if (winkel == 0) return diff;
    if (winkel == 180) return falten(l1 - l2 - 180);
    return std::fabs(diff) - winkel;
}

}  // namespace

PUZ_Ergebnis Calculate_PUZ(const Scan_Daten& d, const std::array<bool, 15>& aktiv, double JD_von, double JD_bis,
                           const std::function<bool(double)>& weiter) {
    PUZ_Ergebnis e;
    for (int p = 1; p <= 14; ++p)
        if (aktiv[static_cast<size_t>(p)]) e.Planeten.push_back(p);
    const size_t n = e.Planeten.size();
    e.Zeilen.assign(n, Transit_Zeilen{});
    for (Transit_Zeilen& z : e.Zeilen) z.Leeren();
    if (n == 0 || !(JD_bis >= JD_von)) return e;

    float s = 1.0f;
    if (JD_bis - JD_von < 50) s = static_cast<float>((JD_bis - JD_von) / 200);
    if (!(s > 0)) return e;

    const auto lage = [&](int p, double t) {
        const double l = Calculate_Planet(d, p, t);
        return l < 0 ? 0.0 : l;  // a point without a position stands still at 0 Widder
    };
    // Daily motion by a central difference of an hour either side.
    const auto tempo = [&](int p, double t) { return falten(lage(p, t + 1.0 / 24) - lage(p, t - 1.0 / 24)) * 12; };

    // State of the previous step: longitude, direction, sign; per pair the aspect and its signed
    // distance from exactness.
    std::array<double, 15> l{};
    std::array<int, 15> richtungVor{}, zeichenVor{};
    std::array<std::array<int, 15>, 15> aspektVor{};
    std::array<std::array<double, 15>, 15> abstandVor{};

    const double spanne = JD_bis - JD_von;
    for (long i = 0;; ++i) {
        const double jd = JD_von + static_cast<double>(i) * s;
        if (jd > JD_bis) break;
        const bool erster = i == 0;
        const double jdVor = jd - s;
        for (int p : e.Planeten) l[static_cast<size_t>(p)] = lage(p, jd);

        for (size_t k = 0; k < n; ++k) {
            const int P = e.Planeten[k];
            const size_t Pi = static_cast<size_t>(P);
            Transit_Zeilen& zz = e.Zeilen[k];

            // Direction: a speed of exactly 0 counts as retrograde.
            const int r = tempo(P, jd) > 0 ? 1 : -1;
            Transit_Zeile& rz = zz[kPUZ_Richtung];
            if (rz.Anzahl == 0 || r != richtungVor[Pi]) {
                if (!anhaengen(rz)) {
                    // The full row takes nothing more; the planet's other rows wait for the next step.
                    e.Zu_viele_Richtungswechsel = true;
                    richtungVor[Pi] = r;
                    continue;
                }
                rz.Aspekt[rz.Anzahl - 1] = r;
                rz.Exakt[rz.Anzahl - 1] =
                    erster ? jd : eingrenzen(jdVor, jd, [&](double t) { return (tempo(P, t) > 0 ? 1 : -1) != r; });
                richtungVor[Pi] = r;
            }

            const int zn = zeichen(l[Pi]);
            Transit_Zeile& sz = zz[kPUZ_Zeichen];
            if (sz.Anzahl == 0 || zn != zeichenVor[Pi]) {
                if (!anhaengen(sz)) {
                    e.Zu_viele_Zeichenwechsel = true;
                    zeichenVor[Pi] = zn;
                    continue;
                }
                sz.Aspekt[sz.Anzahl - 1] = zn;
                sz.Exakt[sz.Anzahl - 1] =
                    erster ? jd : eingrenzen(jdVor, jd, [&](double t) { return zeichen(lage(P, t)) != zn; });
                zeichenVor[Pi] = zn;
            }

            // The Moon takes part in no aspect row.
            if (P == 2) continue;
            for (int Q : e.Planeten) {
                if (Q == P || Q == 2) continue;
                const size_t Qi = static_cast<size_t>(Q);
                const double lp = l[Pi], lq = l[Qi];
                const double D = std::fabs(falten(lp - lq));
                int a = 0;
                for (int x = 1; x <= d.Anzahl_Aspekte; ++x) {
                    const float orbis = d.Orbis(P, Q, x);
                    if (orbis > 0 && std::fabs(D - d.Asp_Winkel[static_cast<size_t>(x)]) <= orbis) {
                        a = x;
                        break;
                    }
                }
                Transit_Zeile& z = zz[Q];
                const int aVor = aspektVor[Pi][Qi];
                if (a == 0) {
                    if (aVor != 0 && z.Anzahl > 0 && z.Ende[z.Anzahl - 1] == 0) z.Ende[z.Anzahl - 1] = jd;
                    aspektVor[Pi][Qi] = 0;
                    continue;
                }
                const double w = d.Asp_Winkel[static_cast<size_t>(a)];
                const double ab = abstand(lp, lq, w);
                if (a != aVor) {
                    if (!anhaengen(z)) {
                        e.Zu_viele_Aspekte = true;
                        break;  // the remaining partners of this planet wait for the next step
                    }
                    const int m = z.Anzahl - 1;
                    if (m > 0 && z.Ende[m - 1] == 0) z.Ende[m - 1] = jd;
                    z.Aspekt[m] = a;
                    z.Beginn[m] = jd;
                    z.Exakt[m] = 0;
                    z.Ende[m] = 0;
                } else if ((ab >= 0) != (abstandVor[Pi][Qi] >= 0)) {
                    // Passed exactness since the last step.
                    const bool vorZeichen = abstandVor[Pi][Qi] >= 0;
                    z.Exakt[z.Anzahl - 1] = eingrenzen(
                        jdVor, jd, [&](double t) { return (abstand(lage(P, t), lage(Q, t), w) >= 0) == vorZeichen; });
                }
                aspektVor[Pi][Qi] = a;
                abstandVor[Pi][Qi] = ab;
            }
        }
        ++e.Schritte;
        if (weiter && !weiter(spanne > 0 ? (jd - JD_von) / spanne : 1.0)) break;
    }
    return e;
}

}  // namespace morvalen::timegraphics
