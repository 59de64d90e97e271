#include "timegraphics/Planetenuhr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvalen::timegraphics {

namespace {

// Halvings of a step when an event is narrowed down: a day becomes under a tenth of a second.
constexpr int kHalbierungen = 24;
// The daily motion is a central difference over an hour either side.
constexpr double kStunde = 1.0 / 24;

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

// One angle at which an aspect of the catalogue stands: its own angle, or a multiple of it when
// the entry allows multiples, as the chart's own aspect search matches them.
struct Aspektwinkel {
    int a = 0;
    float w = 0;
};

std::vector<Aspektwinkel> Aspektwinkel_aus(const Scan_Daten& d) {
    std::vector<Aspektwinkel> v;
    for (int a = 1; a <= d.Anzahl_Aspekte; ++a) {
        const float w = d.Asp_Winkel[static_cast<size_t>(a)];
        v.push_back({a, w});
        const bool vielfache =
            static_cast<size_t>(a) < d.Asp_Vielfache.size() && d.Asp_Vielfache[static_cast<size_t>(a)];
        if (vielfache && w > 0)
            for (int u = 2;; ++u) {
                const float m = static_cast<float>(u) * w;
                if (m >= 360.0f) break;
                v.push_back({a, m});
            }
    }
    return v;
}

// A point's position at one moment: its longitude and daily speed, or none (NaN).
struct Lage {
    double l = std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    bool da() const { return !std::isnan(l); }
};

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

    const Raster raster = Raster_aus(JD_von, JD_bis);
    if (raster.Anzahl() == 0) return e;

    const std::vector<Aspektwinkel> winkel = Aspektwinkel_aus(d);
    const size_t W = winkel.size();

    // Longitude of a point at a moment; NaN when it has none then (Luzifer without its file or
    // outside its dates, Chiron outside its table): such a point takes part in nothing.
    const auto laenge = [&](int p, const Scan_Moment& m) {
        const double l = Calculate_Planet(d, p, m);
        return l < 0 ? std::numeric_limits<double>::quiet_NaN() : l;
    };
    // Direction at a moment: +1 direct, -1 retrograde (a speed of exactly 0 counts as retrograde),
    // 0 without a position. The Sun of each moment is computed once for all the points asked.
    const auto richtung_bei = [&](int p, double t) {
        const double a = laenge(p, Moment_aus(d, t - kStunde)), b = laenge(p, Moment_aus(d, t + kStunde));
        if (std::isnan(a) || std::isnan(b)) return 0;
        return falten(b - a) * 12 > 0 ? 1 : -1;
    };
    const auto abstand_bei = [&](int P, int Q, float w, double t) {
        const Scan_Moment m = Moment_aus(d, t);
        const double lp = laenge(P, m), lq = laenge(Q, m);
        return Abstand_Aspekt(static_cast<float>(falten(lp - lq)), w);
    };

    // State of the previous step: position, direction and sign per point; per pair the aspect,
    // the entry that holds it and the signed distance from every aspect angle.
    std::array<Lage, 15> lage{}, lageVor{};
    std::array<int, 15> richtungVor{}, zeichenVor{};
    std::array<std::array<int, 15>, 15> aspektVor{}, offen{};
    for (auto& o : offen) o.fill(-1);
    std::vector<float> abstandVor(15 * 15 * W, 0.0f);
    // The exact moment of a pair at an angle, narrowed down in the row of the one planet and taken
    // over in the row of the other at the same step.
    std::vector<double> exaktPaar(15 * 15 * W, 0.0);
    std::vector<long> exaktSchritt(15 * 15 * W, -1);

    const double spanne = JD_bis - JD_von;
    double jdVor = JD_von;
    for (long i = 0; i < raster.Anzahl(); ++i) {
        const double jd = raster.Moment(i);
        const bool erster = i == 0;
        // What this step needs of the sky, computed once for all moving planets.
        const Scan_Moment jetzt = Moment_aus(d, jd), davor = Moment_aus(d, jd - kStunde),
                          danach = Moment_aus(d, jd + kStunde);
        for (int p : e.Planeten) {
            Lage& x = lage[static_cast<size_t>(p)];
            x = Lage{};
            const double l = laenge(p, jetzt), a = laenge(p, davor), b = laenge(p, danach);
            if (std::isnan(l) || std::isnan(a) || std::isnan(b)) continue;
            x.l = l;
            x.v = falten(b - a) * 12;
        }

        for (size_t k = 0; k < n; ++k) {
            const int P = e.Planeten[k];
            const size_t Pi = static_cast<size_t>(P);
            Transit_Zeilen& zz = e.Zeilen[k];
            const Lage& lp = lage[Pi];
            // Whether an event can be narrowed down between the last step and this one.
            const bool folge = !erster && lageVor[Pi].da();

            if (lp.da()) {
                const int r = lp.v > 0 ? 1 : -1;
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
                        folge ? eingrenzen(jdVor, jd, [&](double t) { return richtung_bei(P, t) != r; }) : jd;
                    richtungVor[Pi] = r;
                }

                const int zn = zeichen(lp.l);
                Transit_Zeile& sz = zz[kPUZ_Zeichen];
                if (sz.Anzahl == 0 || zn != zeichenVor[Pi]) {
                    if (!anhaengen(sz)) {
                        e.Zu_viele_Zeichenwechsel = true;
                        zeichenVor[Pi] = zn;
                        continue;
                    }
                    sz.Aspekt[sz.Anzahl - 1] = zn;
                    sz.Exakt[sz.Anzahl - 1] = folge ? eingrenzen(jdVor, jd,
                                                                 [&](double t) {
                                                                     const double l = laenge(P, Moment_aus(d, t));
                                                                     return std::isnan(l) || zeichen(l) != zn;
                                                                 })
                                                    : jd;
                    zeichenVor[Pi] = zn;
                }
            }

            // The Moon takes part in no aspect row.
            if (P == 2) continue;
            for (int Q : e.Planeten) {
                if (Q == P || Q == 2) continue;
                const size_t Qi = static_cast<size_t>(Q);
                const Lage& lq = lage[Qi];
                Transit_Zeile& z = zz[Q];
                int& aVor = aspektVor[Pi][Qi];
                int& o = offen[Pi][Qi];
                float* gv = &abstandVor[(Pi * 15 + Qi) * W];

                // A point without a position takes part in nothing: an aspect of it ends here.
                if (!lp.da() || !lq.da()) {
                    if (aVor != 0 && o >= 0 && z.Ende[o] == 0) z.Ende[o] = jd;
                    aVor = 0;
                    o = -1;
                    continue;
                }
                const float x = static_cast<float>(falten(lp.l - lq.l));
                const float D = std::fabs(x);
                int a = 0;
                for (const Aspektwinkel& aw : winkel) {
                    const float orbis = d.Orbis(P, Q, aw.a);
                    if (orbis > 0 && std::fabs(D - aw.w) <= orbis) {
                        a = aw.a;
                        break;
                    }
                }
                if (a != aVor && aVor != 0 && o >= 0 && z.Ende[o] == 0) z.Ende[o] = jd;

                // Exact moments since the last step, at every angle, whatever the orb at the two
                // steps: Mercury and Venus pass a whole orb within a day.
                const bool paarFolge = folge && lageVor[Qi].da();
                double tNeu = 0;  // of the aspect that comes into orb at this step
                bool voll = false;
                for (size_t wi = 0; wi < W; ++wi) {
                    const Aspektwinkel& aw = winkel[wi];
                    if (!(d.Orbis(P, Q, aw.a) > 0) || aw.w > 180) continue;
                    const float g = Abstand_Aspekt(x, aw.w);
                    if (paarFolge && Exakt_zwischen(gv[wi], g)) {
                        const size_t paar = (std::min(Pi, Qi) * 15 + std::max(Pi, Qi)) * W + wi;
                        if (exaktSchritt[paar] != i) {
                            const bool vorZeichen = gv[wi] >= 0;
                            const float w = aw.w;
                            exaktPaar[paar] = eingrenzen(
                                jdVor, jd, [&](double s) { return (abstand_bei(P, Q, w, s) >= 0) == vorZeichen; });
                            exaktSchritt[paar] = i;
                        }
                        const double t = exaktPaar[paar];
                        if (aw.a == aVor && o >= 0) {
                            const int neu = Exakt_eintragen(z, o, t, jd, raster);
                            if (neu < 0)
                                voll = true;
                            else
                                o = neu;
                        } else if (aw.a == a) {
                            tNeu = t;
                        } else if (!Nur_exakt(z, aw.a, t, raster)) {
                            voll = true;
                        }
                    }
                    gv[wi] = g;
                }
                if (voll) {
                    e.Zu_viele_Aspekte = true;
                    break;  // the remaining partners of this planet wait for the next step
                }

                if (a != aVor) {
                    o = -1;
                    if (a != 0) {
                        if (!anhaengen(z)) {
                            e.Zu_viele_Aspekte = true;
                            aVor = 0;
                            break;
                        }
                        const int m = z.Anzahl - 1;
                        z.Aspekt[m] = a;
                        z.Beginn[m] = jd;
                        z.Exakt[m] = 0;
                        z.Ende[m] = 0;
                        if (tNeu != 0) Exakt_eintragen(z, m, tNeu, jd, raster);
                        o = m;
                    }
                }
                aVor = a;
            }
        }
        lageVor = lage;
        jdVor = jd;
        ++e.Schritte;
        if (weiter && !weiter(spanne > 0 ? (jd - JD_von) / spanne : 1.0)) break;
    }
    return e;
}

QStringList PUZ_Meldungen(const PUZ_Ergebnis& e, bool englisch) {
    QStringList m;
    if (e.Zu_viele_Richtungswechsel)
        m << (englisch ? QStringLiteral("Too many direction changes, please shorten the time period")
                       : QStringLiteral("Zu viele Richtungswechsel. Verkleinern Sie den Zeitraum"));
    if (e.Zu_viele_Zeichenwechsel)
        m << (englisch ? QStringLiteral("Too many sign transitions, please shorten the time period")
                       : QStringLiteral("Zu viele Zeichenwechsel. Verkleinern Sie den Zeitraum"));
    if (e.Zu_viele_Aspekte)
        m << (englisch ? QStringLiteral("Too many aspects, please shorten the time period")
                       : QStringLiteral("Zu viele Aspekte. Verkleinern Sie den Zeitraum"));
    return m;
}

}  // namespace morvalen::timegraphics
