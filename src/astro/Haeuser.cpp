#include "astro/Haeuser.h"

#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"

namespace PLACIDUSM {
namespace {

// The ascendant, MC and Placidus routines work with a fixed obliquity and their own degree factor;
// Koch and Regiomontanus with the obliquity of date and pi to ten digits. The constants are kept
// as they are so that cusps agree to the last digit with charts computed before.
constexpr double kGrad = 0.0174532925199433;
constexpr double kEps_fest = 0.40927970959267035;  // 23.45 degrees
constexpr double kPi_kurz = 3.141592654;
constexpr double kPi_ATN2 = 3.14159265358979;
constexpr double kKeine_Spitze = -1.0;
// The polar circle of the fixed obliquity, degrees of latitude.
constexpr double kPolarkreis = 90.0 - 23.45;

double Eps_Datum_Grad(double T) { return 23.452294 - 0.0130125 * T; }

// A cusp that lands exactly on 360 is the same point as 0; charts store it as 0 (and never as -0,
// which would print with a sign).
double Ohne_360(double A) { return (A == 360.0 || A == 0.0) ? 0.0 : A; }

// The quadrant fold of an angle OA (0 <= OA < 360) into quadrant f and 0 <= x <= 90.
struct Falte {
    int f;
    double x;
};
Falte Falten(double OA) {
    if (OA < 90.0) return {1, OA};
    if (OA < 180.0) return {2, 180.0 - OA};
    if (OA < 270.0) return {3, OA - 180.0};
    return {4, 360.0 - OA};
}

// The way back from Falten: the longitude A found for the folded angle, put into quadrant fa.f.
double Entfalten(const Falte& fa, double A) {
    switch (fa.f) {
        case 2:
            A = 180.0 - A;
            break;
        case 3:
            A = A - 180.0;
            break;
        case 4:
            A = 360.0 - A;
            break;
        default:
            break;
    }
    if (A < 0) A += 360.0;
    if (A > 360.0) A -= 360.0;
    return Ohne_360(A);
}

// The folded angle with its cosine and sine, which stay the same through the Placidus steps.
struct Falte_trig {
    Falte fa;
    double cos_x, sin_x;
};
Falte_trig Mit_trig(const Falte& fa) {
    const double x = fa.x * kGrad;
    return {fa, std::cos(x), std::sin(x)};
}

// The ecliptic longitude whose oblique ascension under the pole P (radians) is the folded angle.
// With M = atan(tan P / cos x) and t = M +- eps the cusp is atan(cos M tan x / cos t); cos M is
// cancelled here, atan(sin x / (cos x cos eps -+ tan P sin eps)), which is the same quotient but
// stays exact at x = 90 (OA 90 or 270), where cos M -> 0 and tan x -> infinity lose every digit.
// At x = 0 (an equinox point) it is 0 for every pole.
// Placidus knows the pole by its tangent, so it needs neither the arc tangent nor the tangent back.
double Spitze_tan(const Falte_trig& ft, double tan_P) {
    const Falte& fa = ft.fa;
    const double vorzeichen = (fa.f == 1 || fa.f == 4) ? -1.0 : 1.0;
    const double nenner = ft.cos_x * std::cos(kEps_fest) + vorzeichen * tan_P * std::sin(kEps_fest);
    double A = std::atan(ft.sin_x / nenner) / kGrad;
    if (A < 0) A += 180.0;
    return Entfalten(fa, A);
}

double Spitze(const Falte& fa, double P) { return Spitze_tan(Mit_trig(fa), std::tan(P)); }

// The tangent of the Placidus pole, sin(q AD) / tan delta. Where that is 0 the pole does not
// matter (see Spitze), and delta = 0 (pass 2 after a first pass that ended on an equinox point)
// gives 0/0: both take the replacement pole.
double Placidus_tan_Pol(double q, double AD, double tan_delta, double tan_ersatz) {
    if (tan_delta == 0.0) return tan_ersatz;
    const double w = std::sin(q * AD) / tan_delta;
    return w == 0.0 ? tan_ersatz : w;
}

bool Placidus_berechenbar(double phi) { return std::fabs(std::tan(phi * kGrad) * std::tan(kEps_fest)) <= 1.0; }

// Distance of two longitudes along the circle, 0 to 180.
double Kreisabstand(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

// Each cusp trisects the semi-arc of its own declination, which is only known once the cusp is:
// start from the obliquity as declination and take the declination of the cusp found until the cusp
// stands still. Two passes are not enough above 50 degrees latitude (0.07 degrees off at 60, over
// two degrees near the polar circle); the steps shrink steadily, about fifty of them near the
// polar circle, far fewer elsewhere.
constexpr int kPlacidus_Schritte_max = 100;
constexpr double kPlacidus_Genauigkeit = 1e-9;  // degrees

double Placidus(double RAMC, double phi, double H, double q, double ersatz1, double ersatz2) {
    if (!Placidus_berechenbar(phi)) return kKeine_Spitze;
    double OA = RAMC + H;
    if (OA >= 360.0) OA -= 360.0;
    const Falte_trig fa = Mit_trig(Falten(OA));
    const double tan_phi = std::tan(phi * kGrad);
    const double tan_ersatz1 = std::tan(ersatz1), tan_ersatz2 = std::tan(ersatz2);
    // First step: the declination taken as the obliquity.
    double tan_delta = std::tan(kEps_fest);
    double AD = MVMOD1::ASN(tan_phi * tan_delta) * kGrad;
    double A = Spitze_tan(fa, Placidus_tan_Pol(q, AD, tan_delta, tan_ersatz1));
    // Then the declination of the cusp of the step before: sin delta = sin eps sin A, and its
    // tangent straight from the sine (|sin delta| <= sin eps < 1).
    for (int schritt = 0; schritt < kPlacidus_Schritte_max; ++schritt) {
        const double sin_delta = std::sin(kEps_fest) * std::sin(A * kGrad);
        tan_delta = sin_delta / std::sqrt((1 - sin_delta) * (1 + sin_delta));
        AD = MVMOD1::ASN(tan_phi * tan_delta) * kGrad;
        const double neu = Spitze_tan(fa, Placidus_tan_Pol(q, AD, tan_delta, tan_ersatz2));
        const bool fertig = Kreisabstand(neu, A) < kPlacidus_Genauigkeit;
        A = neu;
        if (fertig) break;
    }
    return A;
}

// The ascensional difference argument of the Koch MC, sin RAMC * tan phi * tan eps(T).
double Koch_Argument(double T, double RAMC, double phi) {
    const double eps = Eps_Datum_Grad(T) * kPi_kurz / 180.0;
    return std::sin(RAMC * kPi_kurz / 180.0) * std::tan(phi * kPi_kurz / 180.0) * std::tan(eps);
}

// Koch divides the MC's semi-arc, which beyond the polar circle of the obliquity of date exists
// only for part of the day, and there its cusps come out of order (a house of 358 degrees, every
// point but the AC in house 2): like Placidus, Koch has no cusps beyond the polar circle.
bool Koch_berechenbar(double T, double phi) {
    const double eps = Eps_Datum_Grad(T) * kPi_kurz / 180.0;
    return std::fabs(std::tan(phi * kPi_kurz / 180.0) * std::tan(eps)) <= 1.0;
}

// The horizon point that the ascendant formula gives: the eastern one wherever the MC stands
// above the horizon, that is everywhere below the polar circles.
double Aszendent_Formel(double RAMC, double phi) {
    double OA = RAMC + 90.0;
    if (OA >= 360.0) OA -= 360.0;
    const double P = phi == 0.0 ? 1e-7 : phi * kGrad;
    return Spitze(Falten(OA), P);
}

// Whether the horizon point A (a longitude) is the western one. A point on the horizon rises in
// the east when its right ascension lies up to 180 degrees after the RAMC, and right ascension and
// longitude run in step along the ecliptic, meeting at the MC: the eastern point lies in the half
// of the ecliptic after the MC. Beyond the polar circles, while the MC stands below the horizon,
// the formula gives the other point.
bool Westpunkt(double A, double RAMC, double phi) {
    // Below the polar circles the MC culminates above the horizon at every RAMC.
    if (std::fabs(phi) < kPolarkreis) return false;
    const double r = RAMC * kGrad;
    const double mc = std::atan2(std::sin(r), std::cos(r) * std::cos(kEps_fest)) / kGrad;
    double nach_mc = std::fmod(A - mc, 360.0);
    if (nach_mc < 0) nach_mc += 360.0;
    return nach_mc > 180.0;
}

// The opposite point, 0 <= result < 360 (just below 180 the sum can round up to 360).
double Gegenpunkt(double A) {
    const double B = A < 180.0 ? A + 180.0 : A - 180.0;
    return B >= 360.0 ? B - 360.0 : B;
}

// Whether the MC, the ecliptic point on the upper meridian, stands below the horizon under the
// obliquity eps (radians): beyond that obliquity's polar circle it does for part of the sidereal
// day, and there the meridian and the house circles of the Regiomontanus division turn with the
// ascendant (see Haus_Regiomontanus). The point culminates at an altitude of 90 - |phi - delta|.
// Asked of the MC itself rather than of the side the ascendant formula lands on, it also holds at
// RAMC 90 and 270, where that formula meets both horizon points at once.
bool MC_unter_Horizont(double RAMC, double phi, double eps) {
    const double delta = std::atan(std::sin(RAMC * kGrad) * std::tan(eps)) / kGrad;
    return std::fabs(phi - delta) > 90.0;
}

}  // namespace

double Calc_Aszendent(double RAMC, double phi) {
    const double A = Aszendent_Formel(RAMC, phi);
    return Westpunkt(A, RAMC, phi) ? Gegenpunkt(A) : A;
}

double Calc_MC(double RAMC) {
    if (RAMC == 90.0 || RAMC == 270.0) RAMC += 1e-8;
    const Falte fa = Falten(RAMC);
    double A = std::atan(std::tan(fa.x * kGrad) / std::cos(kEps_fest)) / kGrad;
    return Entfalten(fa, A);
}

double Haus_Placidus_11(double RAMC, double phi) { return Placidus(RAMC, phi, 30.0, 1.0 / 3.0, 1e-9, 1e-7); }
double Haus_Placidus_12(double RAMC, double phi) { return Placidus(RAMC, phi, 60.0, 2.0 / 3.0, 1e-8, 1e-7); }
double Haus_Placidus_2(double RAMC, double phi) { return Placidus(RAMC, phi, 120.0, 2.0 / 3.0, 1e-8, 1e-6); }
double Haus_Placidus_3(double RAMC, double phi) { return Placidus(RAMC, phi, 150.0, 1.0 / 3.0, 1e-9, 1e-6); }

double Haus_Koch(double T, double RAMC, int n, double phi) {
    if (!Koch_berechenbar(T, phi)) return kKeine_Spitze;
    const double arg = Koch_Argument(T, RAMC, phi);
    const double eps = Eps_Datum_Grad(T) * kPi_kurz / 180.0;
    const double phi_r = phi * kPi_kurz / 180.0;
    const double AD = MVMOD1::ASN(arg);  // degrees
    const double H = MVMOD2::Norm_360_Schritt(n * 30.0 + 60.0);
    double m, s;
    if (H < 180.0) {
        m = H / 90.0 - 1.0;
        s = 1.0;
    } else {
        m = H / 90.0 - 3.0;
        s = -1.0;
    }
    const double OA = MVMOD2::Grad_to_Rad(MVMOD2::Norm_360_Schritt(RAMC + H + m * AD));
    const double X = std::cos(eps) * std::cos(OA) - s * std::tan(phi_r) * std::sin(eps);
    return MVMOD2::Norm_360_Schritt(MVMOD2::Rad_to_Grad(ATN2_Rad(X, std::sin(OA))));
}

double Haus_Regiomontanus(double T, double RAMC, int n, double phi) {
    const double H = (n * 30.0 + 60.0) * kPi_kurz / 180.0;
    const double R = H + RAMC * kPi_kurz / 180.0;
    const double eps = Eps_Datum_Grad(T) * kPi_kurz / 180.0;
    const double phi_r = phi * kPi_kurz / 180.0;
    const double X = std::cos(eps) * std::cos(R) - std::tan(phi_r) * std::sin(H) * std::sin(eps);
    const double A = MVMOD2::Norm_360_Schritt(ATN2_Rad(X, std::sin(R)) * 180.0 / kPi_kurz);
    // The formula's cusp n belongs to the division whose meridian cusp is the upper meridian
    // point: where that stands below the horizon, the whole division turns with the ascendant, so
    // that the cusps keep their order around it. Decided on the obliquity the cusp is computed
    // with, else just beyond the polar circle the two disagree and the cusp lands opposite.
    return MC_unter_Horizont(RAMC, phi, eps) ? Gegenpunkt(A) : A;
}

double ATN2_Rad(double X, double Y) {
    double a;
    if (X != 0.0 && Y != 0.0) {
        a = std::atan(Y / X);
        if (a < 0) a += kPi_ATN2;
    } else if (X != 0.0) {
        a = X > 0 ? 0.0 : kPi_ATN2;
    } else {
        a = kPi_ATN2 / 2.0;
    }
    if (Y < 0) a += kPi_ATN2;
    return a;
}

bool Haeuser_berechenbar(std::string_view code, double T, double /*RAMC*/, double phi) {
    if (code == "PLA") return Placidus_berechenbar(phi);
    if (code == "KOC") return Koch_berechenbar(T, phi);
    return true;
}

Achsen Achsen_fuer(std::string_view code, double T, double RAMC, double phi) {
    Achsen a;
    const bool pla = code == "PLA", reg = code == "REG", koc = code == "KOC", equ = code == "EQU";
    if (!(pla || reg || koc || equ) || !Haeuser_berechenbar(code, T, RAMC, phi)) return a;
    if (koc) {
        a.AC = Haus_Koch(T, RAMC, 1, phi);
        a.MC = Haus_Koch(T, RAMC, 10, phi);
        return a;
    }
    a.AC = Calc_Aszendent(RAMC, phi);
    if (equ) {
        // Equal houses count from the ascendant; their cusp 10 is AC + 270, not the meridian.
        a.MC = GEOCENM::Haus_Equal(a.AC, 10);
    } else {
        a.MC = Calc_MC(RAMC);
        // The Regiomontanus division turns as a whole with its ascendant, its meridian cusp too:
        // then the meridian's point above the horizon (north of the pole in the north).
        if (reg && MC_unter_Horizont(RAMC, phi, kEps_fest)) a.MC = Gegenpunkt(a.MC);
    }
    return a;
}

}  // namespace PLACIDUSM

namespace GEOCENM {
double Haus_Equal(double ASC, int n) { return MVMOD2::Norm_360_Schritt(n * 30.0 + (ASC - 30.0)); }
}  // namespace GEOCENM

namespace MVMOD2 {

bool HausQuelle::Hat_Haeuser() const {
    int k = 1;
    return Haeusersystem_ID() > 0 && Haus_Laenge(k) >= 0;
}

Hausspitzen Spitzen_von(const HausQuelle& chart) {
    Hausspitzen s{};
    for (int n = 1; n <= 12; ++n) {
        int k = n;
        s[static_cast<size_t>(n)] = chart.Haus_Laenge(k);
    }
    return s;
}

int Haeuser_Richtung(const Hausspitzen& Spitze) {
    // Twelve cusps in order wind once round the circle: the houses' widths, each taken the short
    // way, add up to +360 counter-clockwise and to -360 clockwise.
    double summe = 0;
    for (size_t n = 1; n <= 12; ++n) summe += Winkel_Differenz(Spitze[n % 12 + 1], Spitze[n]);
    return summe < 0 ? -1 : 1;
}

namespace {
// The arc from a to b in the direction r (+1 or -1), 0 <= result < 360.
double Bogen(double a, double b, int r) {
    double d = r > 0 ? b - a : a - b;
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;  // a longitude written as 360 is the point 0
    return d;
}
}  // namespace

int Haus_von(double Laenge, const Hausspitzen& Spitze) {
    const int r = Haeuser_Richtung(Spitze);
    const double b = Bogen(Spitze[1], Laenge, r);
    for (size_t n = 2; n <= 12; ++n)
        if (b < Bogen(Spitze[1], Spitze[n], r)) return static_cast<int>(n) - 1;
    return 12;
}

double Haus_Mitte(const Hausspitzen& Spitze, int n) {
    const int r = Haeuser_Richtung(Spitze);
    const double von = Spitze[static_cast<size_t>(n)];
    const double m = von + r * Bogen(von, Spitze[static_cast<size_t>(n % 12 + 1)], r) / 2;
    return Norm_360_Int(m);
}

double Bogen_ab_Spitze(double Laenge, const Hausspitzen& Spitze, int n) {
    return Bogen(Spitze[static_cast<size_t>(n)], Laenge, Haeuser_Richtung(Spitze));
}

void Get_Haus(double Laenge, const HausQuelle& chart, int& Haus) {
    Haus = chart.Hat_Haeuser() ? Haus_von(Laenge, Spitzen_von(chart)) : 0;
}

void Get_Quadrant(double AC, double MC, double Laenge, int& Quadrant) {
    // For the cusps of one chart adding 360 once is enough; the full reduction also keeps a
    // mismatched pair of axes from giving a negative arc.
    const double i = Norm_360_Int(MC - 180.0 - AC);  // from the AC to the IC
    if (i > 180.0) {
        // The IC lies more than half a circle after the AC: the cusps run clockwise, and so do
        // the quadrants. Mirrored, the same count holds.
        Get_Quadrant(Norm_360_Int(-AC), Norm_360_Int(-MC), Norm_360_Int(-Laenge), Quadrant);
        return;
    }
    const double m = Norm_360_Int(MC - AC);  // from the AC to the MC
    const double b = Norm_360_Int(Laenge - AC);
    if (b < i)
        Quadrant = 1;
    else if (b < 180.0)
        Quadrant = 2;
    else if (b < m)
        Quadrant = 3;
    else
        Quadrant = 4;
}

}  // namespace MVMOD2
