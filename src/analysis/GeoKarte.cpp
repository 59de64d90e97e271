/*
 * Turns geographic longitudes and latitudes into clipped polylines on the map surface and finds
 * where each planetary line gets its label. The Kartenzustand passed in holds the scale and
 * window, and nothing is kept here between calls. Berechne_Planetenlinien samples the rising and
 * setting curves in degrees, sends each unbroken run through Linienzug_auf_Karte, and notes the x
 * of every visible line end in the label table. Setze_Beschriftung works on that table, so it must
 * run after it; Etiketten_trennen then separates the labels of one band by their real ink widths.
 */
#include "analysis/GeoKarte.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"

namespace morvalen::analysis {

namespace {

constexpr double kGrad = MVMOD1::Rad_pro_Grad;

// Into -180 <= v < 180.
double falte(double v) {
    // fmod keeps the sign of its argument and stays within one turn, so a single correction is
    // enough: 540 becomes 180 and then -180, and -190 becomes 170.
    v = std::fmod(v, 360.0);
    if (v < -180) v += 360;
    if (v >= 180) v -= 360;
    return v;
}

// Clips the segment a-b to the rectangle; false when nothing of it lies inside. `aBeschnitten`
// tells whether the start was moved, `bBeschnitten` whether the end was.
bool beschneide(Kartenpunkt& a, Kartenpunkt& b, double x0, double y0, double x1, double y1, bool& aBeschnitten,
                bool& bBeschnitten) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    // Parametric clipping: the point a + t(b - a) is inside edge i while t * p[i] <= q[i], with
    // the edges in the order left, right, top, bottom. A negative p enters across that edge and
    // raises t0, a positive one leaves and lowers t1. From x = -10 to x = 30 with the left edge at
    // 0, t is -10 / -40 = 0.25, which moves the start to x = 0.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the division below is impossible, and the segment is wholly
        // inside or wholly outside of it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    aBeschnitten = t0 > 0;
    bBeschnitten = t1 < 1;
    // Both new ends are measured from the original start, so it is saved before a is overwritten.
    const Kartenpunkt a0 = a;
    if (aBeschnitten) a = {a0.x + t0 * dx, a0.y + t0 * dy};
    if (bBeschnitten) b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

// Collects clipped segments into pieces: a segment continues the open piece when it starts where
// the piece ends unclipped.
class Sammler {
public:
    Sammler(const Kartenzustand& k, std::vector<Linienzug>& stuecke) : k_(k), stuecke_(stuecke) {}

    void segment(Geopunkt g0, Geopunkt g1) {
        Kartenpunkt a{k_.X(g0.Laenge), k_.Y(g0.Breite)};
        Kartenpunkt b{k_.X(g1.Laenge), k_.Y(g1.Breite)};
        bool aB = false, bB = false;
        if (!beschneide(a, b, 0, k_.Feld_oben, k_.Karte_Breite, k_.Feld_unten, aB, bB)) {
            offen_ = false;
            return;
        }
        // A segment clipped to a single point, such as a touched corner, adds nothing and leaves
        // the open piece as it is.
        if (a.x == b.x && a.y == b.y) return;
        // offen_ is set only after a push, so whenever it is true the last element of stuecke_ is
        // the piece being continued. A new collector starts closed and never extends pieces from
        // an earlier call.
        if (!offen_ || aB) stuecke_.push_back(Linienzug{a});
        stuecke_.back().push_back(b);
        offen_ = !bB;
    }
    void trennen() { offen_ = false; }

private:
    const Kartenzustand& k_;
    std::vector<Linienzug>& stuecke_;
    bool offen_ = false;
};

}  // namespace

// The origin is the middle of the whole picture, not of the map area. With a height of 12000 the
// equator lies at 6000, while the map area runs from 1000 to 10300.
Kartenzustand Kartenzustand::Anfang(double breite, double hoehe) {
    Kartenzustand k;
    k.Zoom = 1;
    k.Karte_Breite = breite;
    k.Karte_Hoehe = hoehe;
    k.Ursprung_X = breite / 2;
    k.Ursprung_Y = hoehe / 2;
    k.Feld_oben = Band_oben(hoehe);
    k.Feld_unten = Band_unten(hoehe);
    return k;
}

bool Kartenzustand::Sichtbar(double lambda, double phi) const {
    // Longitude counts west positive, so the left edge has the larger value and the right edge is
    // the lower bound.
    return Lambda_R() <= lambda && lambda <= Lambda_L() && Phi_U() <= phi && phi <= Phi_O();
}

void Kartenzustand::Klick(bool links, double x, double y, double bildBreite, double bildHoehe) {
    if (links) {
        if (Zoom <= 8) {
            Zoom *= 2;
            // Uses the zoom already doubled. On the first click, 1000 to the right of the origin,
            // k is 1.5 and the origin moves 1500 left; the clicked place is now 2000 from it and
            // so appears 500 right of the old origin. At zoom 16 a left click changes nothing.
            const double k = 1.0 + 1.0 / Zoom;
            Ursprung_X -= k * (x - Ursprung_X);
            Ursprung_Y -= k * (y - Ursprung_Y);
        }
    } else {
        Zoom = 1;
        Ursprung_X = bildBreite / 2;
        Ursprung_Y = bildHoehe / 2;
    }
}

void Linienzug_auf_Karte(const Kartenzustand& k, const Geopunkt* punkte, std::size_t n,
                         std::vector<Linienzug>& stuecke) {
    Sammler s(k, stuecke);
    // Fewer than two points give no segment and therefore no piece.
    for (std::size_t i = 1; i < n; ++i) {
        const Geopunkt a = punkte[i - 1], b = punkte[i];
        const double d = b.Laenge - a.Laenge;
        if (d > 180 || d < -180) {
            // The short way crosses the date line: up to the map's edge meridian, then on from
            // the opposite one.
            const double rand = d > 180 ? -180.0 : 180.0;
            const double bWeiter = d > 180 ? b.Laenge - 360 : b.Laenge + 360;
            // From 170 to -170, d is -340, so b is continued to 190 and t = 10 / 20 = 0.5: the
            // edge is crossed at the middle latitude. When both points lie on the edge meridian
            // from opposite sides the divisor would be zero, and t is 0.
            const double t = bWeiter == a.Laenge ? 0.0 : (rand - a.Laenge) / (bWeiter - a.Laenge);
            const double phi = a.Breite + t * (b.Breite - a.Breite);
            s.segment(a, {rand, phi});
            // At zoom 1 both edge meridians are inside the map, so without this break the next
            // segment would continue the piece and draw a line straight across.
            s.trennen();
            s.segment({-rand, phi}, b);
        } else {
            s.segment(a, b);
        }
    }
}

// ---- Planetary lines ----------------------------------------------------------------------------

namespace {

struct Himmelsort {
    double alpha;   // right ascension of the ecliptic degree, degrees
    double delta;   // its declination
    double theta0;  // Greenwich mean sidereal time, degrees
};

// atan2 keeps the quadrant of the right ascension, which a plain arctangent would lose. Nothing
// here depends on the geographic latitude, so one result serves a whole curve.
Himmelsort himmelsort(double JD, double L) {
    const double T = (JD - 2451545.0) / 36525.0;
    const double eps = MVMOD1::Obliquity(T) * kGrad;
    const double l = L * kGrad;
    Himmelsort h;
    h.alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l)) / kGrad;
    h.delta = std::asin(std::sin(eps) * std::sin(l)) / kGrad;
    h.theta0 = MVMOD1::LMST(JD - 2400000.5, 0.0) * 15.0;
    return h;
}

bool laengen(const Himmelsort& h, double phi, double& ac, double& dc) {
    // The degree is on the horizon at the hour angle H0 (cos H0 = -tan phi tan delta): rising at
    // -H0, setting at +H0; the local sidereal time then is alpha -+ H0.
    const double c = -std::tan(phi * kGrad) * std::tan(h.delta * kGrad);
    // Written as a negation so that a NaN is refused too. ac and dc are then left unchanged.
    if (!(std::fabs(c) <= 1.0)) return false;
    const double H0 = std::acos(c) / kGrad;
    // West longitude is Greenwich sidereal time minus local sidereal time, hence the opposite sign
    // of H0. With declination 0, H0 is 90 and the point rises 90 degrees west of its MC meridian
    // and sets 90 degrees east of it.
    ac = falte(h.theta0 - h.alpha + H0);
    dc = falte(h.theta0 - h.alpha - H0);
    return true;
}

// Between two curve points a straight segment stands for the curve; it is split while the
// longitude moves more than this (degrees) along it.
constexpr double kSchritt = 1.0;
// Ends the halving where a curve stops existing, since one half there would always ask for another
// split. A first step of 5.75 degrees is cut to about 0.006 degrees at most.
constexpr int kTiefe = 10;

// Folding the difference makes 179 and -179 two degrees apart, so crossing the date line does not
// count as a jump.
double abstand(double a, double b) { return std::fabs(falte(a - b)); }

}  // namespace

double MC_Laenge(double JD, double L) {
    const Himmelsort h = himmelsort(JD, L);
    double M = falte(h.theta0 - h.alpha);
    // falte yields -180 for the date line; it is given as 180 so that this meridian has one value.
    if (M == -180) M = 180;
    return M;
}

bool AC_Laengen(double JD, double L, double phi, double& lambdaAC, double& lambdaDC) {
    return laengen(himmelsort(JD, L), phi, lambdaAC, lambdaDC);
}

double GeoCalcAC(double JD, double LST, double phi) {
    // These centuries count from another epoch than those in himmelsort, so the two T values are
    // not interchangeable. The sidereal time goes in as degrees: 6 hours become 90.
    const double T = (JD - 2415020.5) / 36525.0;
    return static_cast<float>(PLACIDUSM::Haus_Koch(T, LST / 24.0 * 360.0, 1, phi));
}

Planetenlinien Berechne_Planetenlinien(const Kartenzustand& k, const Linieneingabe& ein) {
    Planetenlinien r;
    const int A = ein.Anzahl;
    r.Anzahl = A;
    // Elements count from 1. With A = 16 there are 65 entries, and point 3 owns 3, 19, 35 and 51.
    r.Linien.assign(4 * A + 1, {});
    r.Beschriftung.assign(4 * A + 1, {});
    const double lL = k.Lambda_L(), lR = k.Lambda_R();
    const double fy = k.fy();

    r.AC_unten = k.Feld_unten;
    r.AC_oben = k.Feld_oben;
    // At zoom 1 with a picture height of 18000, fy is 100 and the area spans latitudes -68 to 75;
    // the curves are then limited to y 14000 and 2500. If the window lies wholly beyond a limit,
    // phiNord falls below phiSued and the curves are left out.
    if ((k.Ursprung_Y - k.Feld_unten) / fy < -50) r.AC_unten = k.Ursprung_Y + 50 * fy;
    if ((k.Ursprung_Y - k.Feld_oben) / fy > 65) r.AC_oben = k.Ursprung_Y - 65 * fy;
    const double phiSued = (k.Ursprung_Y - r.AC_unten) / fy;
    const double phiNord = (k.Ursprung_Y - r.AC_oben) / fy;

    auto imFenster = [&](double x) { return x >= 0 && x <= k.Karte_Breite; };

    for (int p = 1; p <= A - 2; ++p) {
        if (p >= static_cast<int>(ein.Laenge.size()) || p >= static_cast<int>(ein.aktiv.size())) break;
        // A negative longitude marks a point without a position.
        if (!ein.aktiv[p] || ein.Laenge[p] < 0) continue;
        const Himmelsort h = himmelsort(ein.JD, ein.Laenge[p]);

        // Meridians.
        double M = falte(h.theta0 - h.alpha);
        if (M == -180) M = 180;
        double I = M + 180;
        if (I > 180) I -= 360;
        const std::pair<int, double> meridiane[2] = {{p, M}, {A + p, I}};
        for (const auto& [e, lambda] : meridiane) {
            // A meridian outside the window keeps -1 in the label table, which the label steps
            // read as no visible end.
            if (lambda < lR || lambda > lL) continue;
            const double x = k.X(lambda);
            r.Linien[e].push_back(Linienzug{{x, k.Feld_oben}, {x, k.Feld_unten}});
            r.Beschriftung[e].X_oben = x;
            r.Beschriftung[e].X_unten = x;
        }

        // Rising and setting curves, from south to north.
        if (phiNord < phiSued) continue;
        std::vector<Geopunkt> ac, dc;
        std::vector<Linienzug>& stueckeAC = r.Linien[2 * A + p];
        std::vector<Linienzug>& stueckeDC = r.Linien[3 * A + p];
        // Rising and setting exist at the same latitudes, so both runs are closed together.
        // Clearing them keeps the next run from being joined across the gap.
        auto abschliessen = [&] {
            Linienzug_auf_Karte(k, ac.data(), ac.size(), stueckeAC);
            Linienzug_auf_Karte(k, dc.data(), dc.size(), stueckeDC);
            ac.clear();
            dc.clear();
        };
        struct Probe {
            double phi, a, d;
            bool da;
        };
        auto probe = [&](double phi) {
            Probe s{phi, 0, 0, false};
            s.da = laengen(h, phi, s.a, s.d);
            return s;
        };
        auto hinzu = [&](const Probe& s) {
            if (!s.da) {
                abschliessen();
                return;
            }
            ac.push_back({s.a, s.phi});
            dc.push_back({s.d, s.phi});
        };
        // Adds only the northern sample s1, because s0 was added by the step before. The southern
        // half must be refined first, or the points would not run from south to north.
        std::function<void(const Probe&, const Probe&, int)> verfeinern = [&](const Probe& s0, const Probe& s1,
                                                                              int tiefe) {
            const bool teilen =
                tiefe < kTiefe &&
                (s0.da != s1.da || (s0.da && (abstand(s0.a, s1.a) > kSchritt || abstand(s0.d, s1.d) > kSchritt)));
            if (teilen) {
                const Probe m = probe((s0.phi + s1.phi) / 2);
                verfeinern(s0, m, tiefe + 1);
                verfeinern(m, s1, tiefe + 1);
            } else {
                hinzu(s1);
            }
        };
        // 21 samples make 20 equal steps, 5.75 degrees each over the full range from -50 to 65.
        constexpr int kPunkte = 21;
        Probe vorher = probe(phiSued);
        hinzu(vorher);
        const Probe erste = vorher;
        for (int i = 1; i < kPunkte; ++i) {
            const Probe s = probe(phiSued + (phiNord - phiSued) * i / (kPunkte - 1));
            verfeinern(vorher, s, 0);
            vorher = s;
        }
        // The last run has no gap after it to close it and would otherwise be lost.
        abschliessen();

        // The curves' ends at the south and the north of their range carry the labels.
        if (erste.da) {
            if (imFenster(k.X(erste.a))) r.Beschriftung[2 * A + p].X_unten = k.X(erste.a);
            if (imFenster(k.X(erste.d))) r.Beschriftung[3 * A + p].X_unten = k.X(erste.d);
        }
        if (vorher.da) {
            if (imFenster(k.X(vorher.a))) r.Beschriftung[2 * A + p].X_oben = k.X(vorher.a);
            if (imFenster(k.X(vorher.d))) r.Beschriftung[3 * A + p].X_oben = k.X(vorher.d);
        }
    }
    return r;
}

// ---- Labels -------------------------------------------------------------------------------------

int Sort_Index(std::vector<int>& list, int n, bool oben, const std::vector<Beschriftung_Eintrag>& b,
               const Beschriftung_Spur& spur) {
    auto key = [&](int e) { return oben ? b[e].X_oben : b[e].X_unten; };
    int passes = 0;
    bool getauscht = true;
    // Bubble sort that ends with the first pass without a swap, and that pass is counted: keys 3,
    // 1, 2 take two passes, a sorted list one, an empty list none.
    while (getauscht && passes < n * n) {
        getauscht = false;
        ++passes;
        for (int j = 1; j < n; ++j) {
            if (key(list[j]) < key(list[j - 1])) {
                std::swap(list[j], list[j - 1]);
                getauscht = true;
            }
        }
    }
    if (spur) spur("     Anzahl: " + std::to_string(n) + "; Count: " + std::to_string(passes));
    return passes;
}

namespace {

void spreizen(std::vector<Beschriftung_Eintrag>& b, const std::vector<int>& list, bool oben, double w,
              double Karte_Breite) {
    auto T = [&](int e) -> double& { return oben ? b[e].Text_X_oben : b[e].Text_X_unten; };
    bool bewegt = true;
    for (int pass = 0; bewegt && pass < 100; ++pass) {
        bewegt = false;
        for (std::size_t i = 1; i < list.size(); ++i) {
            double& r = T(list[i]);
            double& l = T(list[i - 1]);
            if (std::fabs(r - l) >= w) continue;
            // With room on both sides the pair is spread both ways: for w = 300, labels at 1000
            // and 1100 go to 900 and 1200. This can crowd a neighbour again, hence the repeated
            // passes. Near an edge only the label farther from it moves.
            if (l >= w && Karte_Breite - r >= w) {
                l -= w / 3;
                r = l + w;
            } else if (l >= w) {
                l = r - w;
            } else {
                r = l + w;
            }
            bewegt = true;
        }
    }
}

}  // namespace

void Setze_Beschriftung(std::vector<Beschriftung_Eintrag>& b, double w, double Karte_Breite, std::vector<int>& oben,
                        std::vector<int>& unten, const Beschriftung_Spur& spur,
                        const std::function<void()>& baender_leeren) {
    auto schritt = [&spur](const char* name) {
        if (spur) spur(name);
    };
    // The table must contain its unused element 0; a completely empty one would make n negative.
    const int n = static_cast<int>(b.size()) - 1;
    schritt("Init 1");
    // Positions from an earlier run would make the second loop skip their lines.
    for (int e = 1; e <= n; ++e) b[e].Text_X_oben = b[e].Text_X_unten = -1;
    std::vector<int> alle(n);
    for (int i = 0; i < n; ++i) alle[i] = i + 1;
    schritt("Sort index");
    Sort_Index(alle, n, true, b, spur);
    schritt("Clear Beschriftungsfelder");
    if (baender_leeren) baender_leeren();

    // A line visible at one end only is labelled there.
    schritt("Loop 1");
    for (int e = 1; e <= n; ++e) {
        if (b[e].X_oben >= 0 && b[e].X_unten < 0) b[e].Text_X_oben = b[e].X_oben;
        if (b[e].X_unten >= 0 && b[e].X_oben < 0) b[e].Text_X_unten = b[e].X_unten;
    }
    // Lines visible at both ends: odd positions in the order of upper ends go below, even above.
    schritt("Loop 2");
    for (int q = 1; q <= n; ++q) {
        // q counts all elements, and those without an upper end sort first with key -1, so they
        // also shift which lines count as odd.
        Beschriftung_Eintrag& e = b[alle[q - 1]];
        if (e.X_oben < 0 || e.X_unten < 0 || e.Text_X_oben >= 0 || e.Text_X_unten >= 0) continue;
        if (q % 2 == 1)
            e.Text_X_unten = e.X_unten;
        else
            e.Text_X_oben = e.X_oben;
    }
    schritt("Loop 3");
    oben.clear();
    unten.clear();
    for (int e = 1; e <= n; ++e) {
        if (b[e].Text_X_oben >= 0)
            oben.push_back(e);
        else if (b[e].Text_X_unten >= 0)
            unten.push_back(e);
    }
    schritt("sort index1");
    // The spreading compares only list neighbours, so each band has to be in x order first.
    Sort_Index(oben, static_cast<int>(oben.size()), true, b, spur);
    schritt("sort index2");
    Sort_Index(unten, static_cast<int>(unten.size()), false, b, spur);
    schritt("while loop");
    spreizen(b, oben, true, w, Karte_Breite);
    schritt("while loop2");
    spreizen(b, unten, false, w, Karte_Breite);
}

void Etiketten_trennen(std::vector<Etikett>& etiketten, double luft, double breite) {
    std::stable_sort(etiketten.begin(), etiketten.end(), [](const Etikett& a, const Etikett& b) { return a.T < b.T; });
    // One row, left to right and then back from the right edge: each label at least `luft` right
    // of the one before, and inside the band. True when the row fits.
    auto ordnen = [luft, breite](std::vector<Etikett*>& reihe) {
        // links and rechts are offsets from T, links normally negative. With luft 10, offsets -20
        // and 20 and a width of 200, labels at 50 and 60 end at 50 and 100. The pass back from the
        // right may push the first label over the left edge, which means the row is too full; the
        // small tolerance absorbs rounding.
        if (reihe.empty()) return true;
        reihe.front()->T = std::max(reihe.front()->T, -reihe.front()->links);
        for (std::size_t i = 1; i < reihe.size(); ++i)
            reihe[i]->T = std::max(reihe[i]->T, reihe[i - 1]->T + reihe[i - 1]->rechts + luft - reihe[i]->links);
        reihe.back()->T = std::min(reihe.back()->T, breite - reihe.back()->rechts);
        for (std::size_t i = reihe.size() - 1; i-- > 0;)
            reihe[i]->T = std::min(reihe[i]->T, reihe[i + 1]->T + reihe[i + 1]->links - luft - reihe[i]->rechts);
        return reihe.front()->T + reihe.front()->links >= -luft / 100;
    };
    // ordnen moves the labels before it knows whether they fit, so the two-row attempt has to
    // restart from these positions.
    const std::vector<Etikett> vorher = etiketten;
    std::vector<Etikett*> alle;
    for (Etikett& t : etiketten) alle.push_back(&t);
    if (ordnen(alle)) return;
    etiketten = vorher;
    std::vector<Etikett*> reihe[2];
    for (std::size_t i = 0; i < etiketten.size(); ++i) {
        etiketten[i].reihe = static_cast<int>(i % 2);
        // Alternating over the sorted labels leaves each row in x order, as ordnen requires.
        reihe[i % 2].push_back(&etiketten[i]);
    }
    // Each row is settled by itself. In the fallback the labels are packed without regard to the
    // right edge, so the last ones can pass it.
    for (auto& r : reihe)
        if (!ordnen(r))
            // Still too full: the labels keep their order from the left edge on.
            for (std::size_t i = 0; i < r.size(); ++i)
                r[i]->T = i == 0 ? -r[i]->links : r[i - 1]->T + r[i - 1]->rechts + luft - r[i]->links;
}

}  // namespace morvalen::analysis
