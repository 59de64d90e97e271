/*
 * Supplies degree trigonometry, angle folding and the step from a heliocentric to a geocentric
 * place. Helio_to_Geo builds on the other helpers and on MVMOD1::ATN2. The functions keep no
 * state.
 */
#include "astro/MVMOD2.h"

#include <cmath>

#include "astro/MVMOD1.h"

namespace MVMOD2 {
namespace {
constexpr double kPi = 3.141592654;
}

double Cos_Grad(double a) { return std::cos(a * MVMOD1::Rad_pro_Grad); }
double Sin_Grad(double a) { return std::sin(a * MVMOD1::Rad_pro_Grad); }
double Tan_Grad(double a) { return std::tan(a * MVMOD1::Rad_pro_Grad); }

double Norm_360_Vorzeichen(double x) {
    if (x >= 0) {
        while (x >= 360.0) x -= 360.0;
    } else {
        while (x < 0) x += 360.0;
    }
    return x >= 360.0 ? 0.0 : x;  // -1e-15 + 360 rounds to 360
}

// Takes one pass per revolution, so the run time grows with the size of x.
double Norm_360_Schleife(double x) {
    while (x >= 360.0) x -= 360.0;
    while (x < 0) x += 360.0;
    return x >= 360.0 ? 0.0 : x;
}

double Norm_360_Int(double x) {
    if (x < 0 || x >= 360.0) x = x - std::floor(x / 360.0) * 360.0;
    return x >= 360.0 ? 0.0 : x;
}

double Norm_360_Schritt(double x) {
    if (x >= 360.0)
        x -= 360.0;
    else if (x < 0)
        x += 360.0;
    // Catches what a single step could not bring into range: 800 becomes 440 above and 80 here.
    if (x < 0 || x >= 360.0) x = x - std::floor(x / 360.0) * 360.0;
    return x >= 360.0 ? 0.0 : x;
}

double Rad_to_Grad(double x) { return x * 180.0 / kPi; }
double Grad_to_Rad(double x) { return x * kPi / 180.0; }

double Nicht_Null(double x) {
    if (std::fabs(x) >= 1e-16) return x;
    return x >= 0 ? 1e-16 : -1e-16;
}

void Helio_to_Geo(double L_Sonne, double R_Sonne, double L_helio, double R_helio, double Z_helio, double& L_geo,
                  double& R_geo) {
    // The Earth as seen from the Sun lies opposite the Sun's geocentric longitude; its vector is
    // subtracted below.
    double le = L_Sonne + 180.0;
    if (le >= 360.0) le -= 360.0;
    const double rho2 = R_helio * R_helio - Z_helio * Z_helio;
    const double rho = rho2 > 0 ? std::sqrt(rho2) : 0.0;
    const double x = rho * Cos_Grad(L_helio) - R_Sonne * Cos_Grad(le);
    const double y = rho * Sin_Grad(L_helio) - R_Sonne * Sin_Grad(le);
    R_geo = std::sqrt(x * x + y * y + Z_helio * Z_helio);
    L_geo = Norm_360_Schleife(MVMOD1::ATN2(y, Nicht_Null(x)));
}

double Winkel_Differenz(double A, double B) {
    double d = A - B;
    // One fold each way suffices only if A and B differ by less than 540 degrees. 1 - 359 = -358
    // becomes 2, and a difference of 180 goes to -180 and back to 180.
    if (d >= 180.0) d -= 360.0;
    return d > -180.0 ? d : d + 360.0;
}

}  // namespace MVMOD2
