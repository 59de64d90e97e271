#include "analysis/AspektSuche.h"

#include <algorithm>
#include <cmath>

#include "astro/Bodies.h"
#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "astro/Vektorzustand.h"
#include "config/clCAspekte.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::analysis {

namespace {

constexpr double kTagOffset = 2400000.0;
constexpr int kCodeAC = 14, kCodeMC = 15;
// A narrowed crossing farther than this (degrees) from the aspect was a jump of a point's
// position, not a pass through the aspect.
constexpr double kExakt = 0.01;
// A sampled distance this close to an aspect (degrees) may hide two passes near a station: the
// sampled minimum differs from the true one by the motion within one scan step, a fraction of a
// degree for a point near its station. Where the distance moves faster, the motion to the
// neighbouring samples bounds how much nearer the aspect the true minimum may lie.
constexpr double kStationsnaehe = 3.0;
// The moving AC and MC: the scan adds samples between two dates while an angle moves farther than
// this (degrees) between them, so that no angle passes an aspect and back, or moves half a circle,
// unseen. Below the polar circles the angles move a degree or two a day and no sample is added.
constexpr double kWinkelschritt = 10.0;
// Samples closer than this (days) are not split again: an angle that still moves farther than
// kWinkelschritt between them has jumped (beyond the polar circles the AC turns to the other
// horizon point at once), and no aspect is passed there.
constexpr double kKleinsterSchritt = 1e-7;
// The angle's left limit just before 0:00 UT, where the day whose birth hour it stands for changes.
constexpr double kVorTageswechsel = 1e-7;

double norm360(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// The angles of the radix place at the (progressed) moment d; -1 where the radix's house system
// has none then, as a chart of that moment has none.
double Achse(const Suchrahmen& r, int code, double d) {
    if (r.hausCode.empty()) return -1;
    int tag, monat, jahr;
    double h;
    MVMOD1::CALDAT(d - 0.5, tag, monat, jahr, h);
    const double m = MVMOD1::MJD(tag, monat, jahr, r.radixUT);
    const double T = (m + 2400000.5 - 2415020.5) / 36525.0;
    const double ST = MVMOD1::LMST(m, r.ortLaenge) + (h - r.radixUT) / 360.0;
    const double RAMC = ST / 24.0 * 360.0;
    const PLACIDUSM::Achsen a = PLACIDUSM::Achsen_fuer(r.hausCode, T, RAMC, r.ortBreite);
    return code == kCodeAC ? a.AC : a.MC;
}

double Fortschreiben(const Suchrahmen& r, double d) {
    if (r.modus == Modus::Himmel) return d;
    double p = d;
    COMMON::Rechne_Progressiv_JD(r.radixTag, d, r.richtung, p);
    return p;
}

// Point of code index `code` at the already progressed moment d, with the Sun of d and d + 1
// (without s1 the motion is left out: the refinement needs longitudes only).
Punktort Ort(const Suchrahmen& r, int punkt, int code, double d, const astro::SunState& s0, const astro::SunState* s1) {
    Punktort o;
    if (code < 0) return o;
    if (r.modus == Modus::Direktion) {
        // A point the radix lacks has nothing to direct, and without the radix Sun there is no arc.
        if (!r.radixHat[static_cast<size_t>(punkt)] || r.sonne < 1 || r.sonne > kPunkte ||
            !r.radixHat[static_cast<size_t>(r.sonne)])
            return o;
        double bogen = s0.apparent.lon - r.radixLaenge[static_cast<size_t>(r.sonne)];
        if (bogen < 0) bogen += 360.0;
        o.Laenge = norm360(r.radixLaenge[static_cast<size_t>(punkt)] + bogen);
        o.Speed = 0;
        return o;
    }
    if (code < astro::kBodyCount) {
        const auto body = static_cast<astro::Body>(code);
        o.Laenge = astro::planetAt(body, s0).lon;
        if (s1) o.Speed = MVMOD2::Winkel_Differenz(astro::planetAt(body, *s1).lon, o.Laenge);
        return o;
    }
    if (code < kCodeAC) {
        COMMON::Sonderpunkt_Bewegung(static_cast<COMMON::Sonderpunkt>(code - astro::kBodyCount), d + kTagOffset, s0,
                                     s1 ? *s1 : s0, o.Laenge, o.Speed);
        if (o.Laenge < 0) o.Laenge = -1;
        return o;
    }
    o.Laenge = Achse(r, code, d);
    o.Speed = 0;
    return o;
}

int codeVon(const Suchrahmen& r, int punkt) {
    if (punkt < 1 || punkt > kPunkte) return -1;
    return r.code[static_cast<size_t>(punkt)];
}

// Longitudes of point 1 and, for a radix, point 2 at moment t (L2 = L2fix otherwise): one Sun
// for both, no motion.
void Laengen(const Suchrahmen& r, int p1, int p2, double L2fix, double t, double& L1, double& L2) {
    const double d = Fortschreiben(r, t);
    const astro::SunState s0 = astro::sunAt(d + kTagOffset);
    L1 = Ort(r, p1, codeVon(r, p1), d, s0, nullptr).Laenge;
    L2 = r.radix ? Ort(r, p2, codeVon(r, p2), d, s0, nullptr).Laenge : L2fix;
}

// The aspect is exact where the signed distance of the two points equals + or - the angle: the
// signed deviation of the branch nearest at t0 crosses zero there.
struct Zweig {
    const Suchrahmen& r;
    int p1, p2;
    double L2fix, winkel, vorzeichen = 1;
    double operator()(double t) const {
        double L1, L2;
        Laengen(r, p1, p2, L2fix, t, L1, L2);
        return horoscope::Winkel_180(horoscope::Winkel_180(L1 - L2) - vorzeichen * winkel);
    }
};

// The crossing of f between ta and tb, where f has the values fa and fb of opposite signs (or one
// of them zero), to well under a second: regula falsi with the Illinois step, which keeps the
// bracket shrinking from both sides.
double Nullstelle(const Zweig& f, double ta, double fa, double tb, double fb) {
    if (fa == 0) return ta;
    if (fb == 0) return tb;
    double a = ta, b = tb, wa = fa, wb = fb;
    int seite = 0;
    for (int i = 0; i < 100 && b - a > 1e-7; ++i) {
        double t = (a * wb - b * wa) / (wb - wa);
        if (!(t > a && t < b)) t = 0.5 * (a + b);
        const double ft = f(t);
        if (ft == 0) return t;
        if ((ft < 0) == (fa < 0)) {
            a = t;
            fa = wa = ft;
            if (seite < 0) wb *= 0.5;
            seite = -1;
        } else {
            b = t;
            fb = wb = ft;
            if (seite > 0) wa *= 0.5;
            seite = 1;
        }
        if (std::fabs(ft) < 1e-9) return t;
    }
    return std::fabs(fa) <= std::fabs(fb) ? a : b;
}

// Where s * f is smallest between ta and tb (golden section), stopping early once f reaches zero
// or the other side of it; its value in fm.
double Wendepunkt(const Zweig& f, double ta, double tb, int s, double& fm) {
    constexpr double k = 0.6180339887498949;
    double a = ta, b = tb;
    double x1 = b - k * (b - a), x2 = a + k * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 60 && b - a > 1e-5; ++i) {
        if (s * f1 <= 0) break;
        if (s * f2 <= 0) {
            fm = f2;
            return x2;
        }
        if (s * f1 < s * f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - k * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + k * (b - a);
            f2 = f(x2);
        }
    }
    if (s * f1 <= s * f2) {
        fm = f1;
        return x1;
    }
    fm = f2;
    return x2;
}

}  // namespace

Punktort Calculate_Planet(const Suchrahmen& r, int punkt, double d) {
    const int code = codeVon(r, punkt);
    if (code < 0) return {};
    d = Fortschreiben(r, d);
    const double jd = d + kTagOffset;
    // Only the points that need the Sun get it; the angles and the lunar points do without.
    if (code >= kCodeAC && r.modus != Modus::Direktion) return Ort(r, punkt, code, d, {}, nullptr);
    const astro::SunState s0 = astro::sunAt(jd);
    const astro::SunState s1 = astro::sunAt(jd + 1);
    return Ort(r, punkt, code, d, s0, &s1);
}

void Alle_Punkte(const Suchrahmen& r, double d, std::array<Punktort, kPunkte + 1>& orte) {
    d = Fortschreiben(r, d);
    const double jd = d + kTagOffset;
    const astro::SunState s0 = astro::sunAt(jd);
    const astro::SunState s1 = astro::sunAt(jd + 1);
    orte[0] = {};
    for (int p = 1; p <= kPunkte; ++p) orte[static_cast<size_t>(p)] = Ort(r, p, codeVon(r, p), d, s0, &s1);
}

void Alle_Laengen(const Suchrahmen& r, double d, std::array<Punktort, kPunkte + 1>& orte) {
    d = Fortschreiben(r, d);
    const astro::SunState s0 = astro::sunAt(d + kTagOffset);
    orte[0] = {};
    for (int p = 1; p <= kPunkte; ++p) orte[static_cast<size_t>(p)] = Ort(r, p, codeVon(r, p), d, s0, nullptr);
}

double Abweichung(double L1, double L2, double Winkel) {
    double s = std::fabs(L1 - L2);
    if (s > 185) s = 360 - s;
    return std::fabs(s - Winkel);
}

double Schrittweite(const Suchrahmen& r, int punkt1) { return (punkt1 == 0 || punkt1 == r.mond) ? 0.5 : 2.0; }

std::vector<Treffer> Suche(const Suchrahmen& r, const Suchauftrag& auftrag, const Suchmeldungen& m) {
    astro::Vektorzustand_bereinigen();
    std::vector<Treffer> liste;
    const int N = r.aspekte;
    const double schritt = Schrittweite(r, auftrag.punkt1);
    const int p2 = auftrag.punkt2;
    if (p2 < 1 || p2 > kPunkte || auftrag.start > auftrag.ende) return liste;
    // Point 2 fixed at a place the radix does not have: no aspects to it.
    if (!r.radix && auftrag.L2fix < 0) return liste;
    const int von = auftrag.punkt1 == 0 ? 1 : auftrag.punkt1;
    const int bis = auftrag.punkt1 == 0 ? kPunkte : auftrag.punkt1;
    if (von < 1 || bis > kPunkte) return liste;
    // The searched days: from 0:00 UT of the first to the end of the last.
    const double grenze = auftrag.ende + 1;

    // The branches searched per first point: the aspect chosen and active for the pair (an
    // inactive aspect has no orb), its angle and the sign of the branch (+w and -w; 0 and 180
    // have one). Angles beyond 180 are no separations (the mirror-point entries).
    struct Zweigwahl {
        int p1, a;
        double winkel, vorzeichen;
    };
    std::vector<Zweigwahl> zweige;
    for (int p1 = von; p1 <= bis; ++p1) {
        // A point against itself in the moving sky is a conjunction at every moment, not an
        // aspect to list; Luzifer is never a first point.
        if (p1 == r.luzifer || (r.radix && p1 == p2)) continue;
        for (int a = 1; a <= N; ++a) {
            if (a >= static_cast<int>(auftrag.sel.size()) || !auftrag.sel[static_cast<size_t>(a)]) continue;
            const double w = r.winkel[static_cast<size_t>(a)];
            if (!(r.Orb(p1, p2, a) > 0) || w < 0 || w > 180) continue;
            zweige.push_back({p1, a, w, 1});
            if (w != 0 && w != 180) zweige.push_back({p1, a, w, -1});
        }
    }
    // The moving angles of the radix place (a direction's move with the Sun's arc instead) are
    // followed between the scan dates: where they move fast, samples are added; where one jumps,
    // the branches it takes part in start afresh after the jump.
    const auto istWinkel = [&r](int p) {
        const int c = codeVon(r, p);
        return c == kCodeAC || c == kCodeMC;
    };
    const bool winkel2 = r.radix && istWinkel(p2);
    std::vector<int> winkelPunkte;
    for (int p1 = von; p1 <= bis; ++p1)
        if (istWinkel(p1) && p1 != p2) winkelPunkte.push_back(p1);
    if (winkel2) winkelPunkte.push_back(p2);
    std::vector<bool> mitWinkel(zweige.size());
    for (size_t k = 0; k < zweige.size(); ++k) mitWinkel[k] = winkel2 || istWinkel(zweige[k].p1);
    const bool winkelFolgen = r.modus != Modus::Direktion && !r.hausCode.empty() && !winkelPunkte.empty() &&
                              std::find(mitWinkel.begin(), mitWinkel.end(), true) != mitWinkel.end();

    // The last two samples of each branch's signed distance (n of them valid).
    struct Spur {
        double t[2] = {0, 0}, g[2] = {0, 0};
        int n = 0;
    };
    std::vector<Spur> spuren(zweige.size());

    auto listen = [&](const Zweigwahl& z, double t) {
        if (t < auftrag.start || t > grenze) return;
        const Treffer tr{z.p1, p2, z.a, t};
        liste.push_back(tr);
        if (m.gefunden) m.gefunden(tr);
    };
    // A crossing between ta and tb narrowed and listed when the signed distance really passes
    // zero there (not a jump of a point's position).
    auto kreuzung = [&](const Zweigwahl& z, double ta, double ga, double tb, double gb) {
        const Zweig f{r, z.p1, p2, auftrag.L2fix, z.winkel, z.vorzeichen};
        const double t = Nullstelle(f, ta, ga, tb, gb);
        if (std::fabs(f(t)) < kExakt) listen(z, t);
    };

    // One scan date before the first and one after the last: a crossing or a station just
    // inside the days is then seen from both sides.
    std::vector<double> daten;
    daten.push_back(auftrag.start - schritt);
    for (double d = auftrag.start; d < grenze; d += schritt) daten.push_back(d);
    daten.push_back(grenze);
    daten.push_back(grenze + schritt);

    std::array<Punktort, kPunkte + 1> orte;
    // Set when the angles jumped since the last sample.
    bool sprung = false;
    // One sample at d: every branch, or (nurWinkel) only those an angle takes part in, whose
    // positions alone are computed.
    auto abtasten = [&](double d, bool nurWinkel) {
        double L2 = auftrag.L2fix;
        if (nurWinkel && auftrag.punkt1 == 0 && !winkel2) {
            const double dp = Fortschreiben(r, d);
            const astro::SunState s0 = astro::sunAt(dp + kTagOffset);
            for (const int p : winkelPunkte) orte[static_cast<size_t>(p)] = Ort(r, p, codeVon(r, p), dp, s0, nullptr);
            if (r.radix) L2 = Ort(r, p2, codeVon(r, p2), dp, s0, nullptr).Laenge;
        } else if (auftrag.punkt1 == 0) {
            Alle_Laengen(r, d, orte);
            if (r.radix) L2 = orte[static_cast<size_t>(p2)].Laenge;
        } else {
            double L1 = -1;
            Laengen(r, auftrag.punkt1, p2, auftrag.L2fix, d, L1, L2);
            orte[static_cast<size_t>(auftrag.punkt1)].Laenge = L1;
        }
        for (size_t k = 0; k < zweige.size(); ++k) {
            if (nurWinkel && !mitWinkel[k]) continue;
            const Zweigwahl& z = zweige[k];
            Spur& s = spuren[k];
            if (sprung && mitWinkel[k]) s.n = 0;
            const double L1 = orte[static_cast<size_t>(z.p1)].Laenge;
            // A point without a position takes no part; the branch starts afresh after it.
            if (L1 < 0 || L2 < 0) {
                s.n = 0;
                continue;
            }
            const double g = horoscope::Winkel_180(horoscope::Winkel_180(L1 - L2) - z.vorzeichen * z.winkel);
            if (s.n == 0 && g == 0) listen(z, d);
            if (s.n >= 1) {
                const double gv = s.g[1];
                // Opposite signs, or zero reached now; not the jump from +180 to -180.
                const bool wechsel = ((gv < 0 && g >= 0) || (gv > 0 && g <= 0)) && std::fabs(g - gv) < 90;
                if (wechsel) {
                    kreuzung(z, s.t[1], gv, d, g);
                } else if (s.n == 2 && gv != 0) {
                    const double gvv = s.g[0];
                    // The sampled distance came nearer to zero and turns away again on the same
                    // side: near a station it may have touched or passed zero twice in between.
                    const bool gleich = (gvv > 0) == (gv > 0) && (g > 0) == (gv > 0) && gvv != 0 && g != 0;
                    const double naehe = std::max(kStationsnaehe, std::fabs(g - gv) + std::fabs(gvv - gv));
                    if (gleich && std::fabs(gv) < naehe && std::fabs(gv) <= std::fabs(gvv) &&
                        std::fabs(gv) < std::fabs(g)) {
                        const Zweig f{r, z.p1, p2, auftrag.L2fix, z.winkel, z.vorzeichen};
                        double gm = 0;
                        const double tm = Wendepunkt(f, s.t[0], d, gv > 0 ? 1 : -1, gm);
                        if (gm == 0) {
                            listen(z, tm);
                        } else if ((gm > 0) != (gv > 0)) {
                            kreuzung(z, s.t[0], gvv, tm, gm);
                            kreuzung(z, tm, gm, d, g);
                        }
                    }
                }
            }
            s.t[0] = s.t[1];
            s.g[0] = s.g[1];
            s.t[1] = d;
            s.g[1] = g;
            s.n = std::min(s.n + 1, 2);
        }
        sprung = false;
    };

    // The angles at t (-1 where there is none); how far they moved from a to b, the larger of the
    // two, leaving out one that is missing at either end (its branches start afresh anyway).
    using Winkelstand = std::array<double, 2>;
    const auto stand = [&](double t) {
        Winkelstand w{-1, -1};
        const double dp = Fortschreiben(r, t);
        for (size_t i = 0; i < winkelPunkte.size() && i < 2; ++i) w[i] = Achse(r, codeVon(r, winkelPunkte[i]), dp);
        return w;
    };
    const auto weg = [](const Winkelstand& a, const Winkelstand& b) {
        double w = 0;
        for (size_t i = 0; i < 2; ++i)
            if (a[i] >= 0 && b[i] >= 0) w = std::max(w, std::fabs(horoscope::Winkel_180(b[i] - a[i])));
        return w;
    };
    // The plain sky's angle stands for the birth's hour of the day of its UT date: at 0:00 UT it
    // steps back by the difference of the sidereal day to the day, a hundredth of a degree or two
    // below the polar circles and degrees where the angle is fast beyond them. A step the
    // refinement cannot tell from a pass (under twice its precision) joins the two days; a larger
    // one is a jump, and each day is followed up to it.
    const auto tageswechsel = [&r](double t) { return r.modus == Modus::Himmel && t - 0.5 == std::floor(t - 0.5); };
    // Samples between ta and tb (both known, tb not yet processed): at every change of day, and
    // while the angles move farther than kWinkelschritt from one sample to the next; a step too
    // far at the smallest spacing is a jump.
    std::function<void(double, const Winkelstand&, double, const Winkelstand&)> folgen =
        [&](double ta, const Winkelstand& wa, double tb, const Winkelstand& wb) {
            if (r.modus == Modus::Himmel) {
                const double tw = std::floor(ta - 0.5) + 1.5;  // the next 0:00 UT after ta
                if (tw < tb) {
                    const Winkelstand ww = stand(tw);
                    folgen(ta, wa, tw, ww);
                    abtasten(tw, true);
                    folgen(tw, ww, tb, wb);
                    return;
                }
            }
            if (tageswechsel(tb) && tb - kVorTageswechsel > ta) {
                const double tl = tb - kVorTageswechsel;
                const Winkelstand wl = stand(tl);
                if (weg(wl, wb) >= 2 * kExakt) {
                    folgen(ta, wa, tl, wl);
                    abtasten(tl, true);
                    sprung = true;
                    return;
                }
            }
            if (weg(wa, wb) <= kWinkelschritt) return;
            if (tb - ta < kKleinsterSchritt) {
                sprung = true;
                return;
            }
            const double tm = 0.5 * (ta + tb);
            const Winkelstand wm = stand(tm);
            folgen(ta, wa, tm, wm);
            abtasten(tm, true);
            folgen(tm, wm, tb, wb);
        };

    double tVor = 0;
    Winkelstand wVor{-1, -1};
    bool erstes = true;
    for (const double d : daten) {
        if (winkelFolgen) {
            const Winkelstand w = stand(d);
            if (!erstes) folgen(tVor, wVor, d, w);
            tVor = d;
            wVor = w;
            erstes = false;
        }
        abtasten(d, false);
        if (m.weiter && !m.weiter(d)) break;
    }
    return liste;
}

// ---- Set-up -------------------------------------------------------------------------------------

Suchrahmen Init_Suche(const QString& zeitraumRichtung) {
    Suchrahmen r;
    clHoroskop& akt = Horoskop_akt;
    static const char* const kCodes[kPunkte] = {"SON", "MON", "MER", "VEN", "MAR", "JUP", "SAT", "URA",
                                                "NEP", "PLU", "MKN", "LIL", "LUZ", "CHI", "AC",  "MC"};
    r.code.fill(-1);
    for (int c = 0; c < kPunkte; ++c) {
        const int id = Config_Planeten.Find_Name_kurz(QString::fromLatin1(kCodes[c]));
        if (id >= 1 && id <= kPunkte) r.code[static_cast<size_t>(id)] = c;
        if (c == 0) r.sonne = id;
        if (c == 1) r.mond = id;
        if (c == 12) r.luzifer = id;
    }

    // The kind of the chart: its code decides what moves. Its orbs are read below, with the
    // cursor on this very kind.
    const long art = akt.Typ_ID();
    Config_Horoskopart.Find_ID(art);
    const QString kurz = Config_Horoskopart.Name_kurz();
    r.radix = kurz == QLatin1String("RAD");
    r.himmel = kurz == QLatin1String("AKT") || kurz == QLatin1String("AKA");
    if (kurz == QLatin1String("PRO") || kurz == QLatin1String("PRZ")) r.modus = Modus::Progression;
    if (kurz == QLatin1String("DIR") || kurz == QLatin1String("DRZ")) r.modus = Modus::Direktion;
    // A period chart's place text is a place, not a direction: its direction is the period's.
    const bool zeitraum = kurz == QLatin1String("PRZ") || kurz == QLatin1String("DRZ");
    r.richtung = zeitraum ? zeitraumRichtung : akt.Ort();

    // The radix of a radix chart is the chart itself: its own moment, place and house system move
    // the AC and the MC.
    if (const clHoroskop* ref = Radix_von(akt, r)) {
        const double stunden = horoscope::Uhrzeit_Stunden(ref->zeit()) - ref->Zeitzone() - ref->Sommerzeit();
        // MJD counts a negative hour into the day before, as the birth moment is.
        r.radixTag = MVMOD1::MJD(ref->Tag(), ref->Monat(), ref->Jahr(), stunden) + 0.5;
        r.radixUT = stunden < 0 ? stunden + 24 : stunden;
        if (Config_Hausersystem.Find_ID(ref->Haeusersystem_ID()))
            r.hausCode = Config_Hausersystem.Name_kurz().toStdString();
        r.radixHaeuser = ref->Hat_Haeuser();
        r.ortLaenge = ref->Laenge();
        r.ortBreite = ref->Breite();
        for (int p = 1; p <= kPunkte; ++p) {
            r.radixLaenge[static_cast<size_t>(p)] = ref->Planet_Laenge(p);
            r.radixHat[static_cast<size_t>(p)] = ref->Hat_Punkt(p);
        }
        // Reading the reference's points may have moved the kind cursor to its kind.
        Config_Horoskopart.Find_ID(art);
    }

    const int N = Config_Aspekte.Anzahl();
    r.aspekte = N;
    r.winkel.assign(static_cast<size_t>(N + 1), 0.0f);
    for (int a = 1; a <= N; ++a)
        if (Config_Aspekte.Find_ID(a)) r.winkel[static_cast<size_t>(a)] = Config_Aspekte.Winkel();
    r.orb.assign(static_cast<size_t>(17 * 17 * (N + 1)), 0.0f);
    std::array<float, kPunkte + 1> planetOrb{};
    for (int p = 1; p <= kPunkte; ++p) planetOrb[static_cast<size_t>(p)] = Config_Horoskopart.Planet_Orbis(p);
    for (int a = 1; a <= N; ++a) {
        if (!Config_Horoskopart.Aspekt_Aktiv(a)) continue;
        const float faktor = Config_Horoskopart.Aspekt_Orbis(a);
        for (int p1 = 1; p1 <= kPunkte; ++p1)
            for (int p2 = 1; p2 <= kPunkte; ++p2)
                r.orb[static_cast<size_t>((p1 * 17 + p2) * (N + 1) + a)] =
                    (planetOrb[static_cast<size_t>(p1)] + planetOrb[static_cast<size_t>(p2)]) / 2 * faktor / 100;
    }
    return r;
}

const clHoroskop* Radix_von(const clHoroskop& h, const Suchrahmen& r) {
    if (r.radix) return &h;
    // The current sky keeps the references of the chart shown before it: none is its radix.
    if (r.himmel) return nullptr;
    return h.Referenz_ohne_Meldung(1);
}

double Radixpunkt(const clHoroskop* radix, int punkt) {
    if (!radix || punkt < 1 || punkt > kPunkte || !radix->Hat_Punkt(punkt)) return -1;
    return radix->Planet_Laenge(punkt);
}

int Fehlender_Punkt(const Suchrahmen& r, const Suchauftrag& a) {
    if (a.L2fix < 0) return a.punkt2;
    // The moving AC and MC follow the radix's house system: without one they never stand anywhere.
    // Nor where the radix names a house system that has no cusps at its latitude (Placidus and
    // Koch beyond the polar circles): the radix has no such angle, and the moving one has none.
    const int c1 = codeVon(r, a.punkt1);
    if (a.punkt1 != 0 && (c1 == kCodeAC || c1 == kCodeMC) && (r.hausCode.empty() || !r.radixHaeuser)) return a.punkt1;
    if (r.modus == Modus::Direktion) {
        auto fehlt = [&r](int p) { return p < 1 || p > kPunkte || !r.radixHat[static_cast<size_t>(p)]; };
        if (fehlt(r.sonne)) return r.sonne;
        if (a.punkt1 != 0 && fehlt(a.punkt1)) return a.punkt1;
    }
    return 0;
}

std::vector<bool> Aspektauswahl(long eintrag, int N) {
    std::vector<bool> sel(static_cast<size_t>(N + 1), false);
    auto codes = [&](std::initializer_list<const char*> liste) {
        for (const char* c : liste) {
            const int id = Config_Aspekte.Find_kurz(QString::fromLatin1(c));
            if (id >= 1 && id <= N) sel[static_cast<size_t>(id)] = true;
        }
    };
    if (eintrag == 0) {
        for (int a = 1; a <= N; ++a) sel[static_cast<size_t>(a)] = true;
    } else if (eintrag == -1 || eintrag == -2) {
        codes({"KON", "OPP", "TRI", "QUA", "SEX"});
        if (eintrag == -2) codes({"HAQ", "AHQ", "QNK"});
    } else if (eintrag >= 1 && eintrag <= N) {
        sel[static_cast<size_t>(eintrag)] = true;
    }
    return sel;
}

horoscope::Kalenderzeit Lokale_Zeit(double d, double Zeitzone, int Sommerzeit) {
    // A tenth of a millisecond against the last bit of the day count: 23:30 UT plus one hour is
    // 00:30:00, not 00:29:59.
    return horoscope::Kalenderzeit_aus_JD(d + kTagOffset + (Zeitzone + Sommerzeit) / 24.0 + 1e-9);
}

}  // namespace morvalen::analysis
