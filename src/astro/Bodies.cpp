/*
 * Turns a Julian date into positions by running the series modules and passing their results
 * through GEOCEN and POLAR. sunAt evaluates the solar series and packs T, the geometric place and
 * the Sun's vector part into a SunState, which planetAt then reads for a planet. The Moon needs
 * just T from it. computeBodies and computeBody wrap these two steps.
 */
#include "astro/Bodies.h"
#include "astro/Vektorzustand.h"

#include "astro/GEOCENM.h"
#include "astro/MOONM.h"
#include "astro/MVMOD1.h"
#include "astro/Planets.h"
#include "astro/SUN200M.h"

namespace astro {

namespace {

using Series = void (*)(double, double&, double&, double&);

struct PlanetEntry {
    // Null for SUN and MOON, so planetAt must branch off for both before it calls through this
    // pointer.
    Series series;
    int geocen;  // body number of GEOCEN
};

// Indexed by Body; SUN and MOON have no heliocentric series.
constexpr PlanetEntry kPlanets[kBodyCount] = {
    {nullptr, GEOCENM::Sonne},          {nullptr, GEOCENM::Sonne},          {MER200M::MER200, GEOCENM::Merkur},
    {VEN200M::VEN200, GEOCENM::Venus},  {MAR200M::MAR200, GEOCENM::Mars},   {JUP200M::JUP200, GEOCENM::Jupiter},
    {SAT200M::SAT200, GEOCENM::Saturn}, {URA200M::URA200, GEOCENM::Uranus}, {NEP200M::NEP200, GEOCENM::Neptun},
    {PLU200M::PLU200, GEOCENM::Pluto},
};

Position moonAtT(double T) {
    Position p;
    MOONM::MOON(T, p.lon, p.lat, p.dist);
    return p;
}

}  // namespace

const char* bodyCode(Body body) {
    static constexpr const char* kCodes[kBodyCount] = {"SUN", "MOON", "MER", "VEN", "MAR",
                                                       "JUP", "SAT",  "URA", "NEP", "PLU"};
    // A number cast to Body from outside 0..9 gives an empty text instead of a read past the
    // table.
    const int i = static_cast<int>(body);
    return i >= 0 && i < kBodyCount ? kCodes[i] : "";
}

SunState sunAt(double jdUt) {
    Vektorzustand_bereinigen();
    SunState s;
    s.T = centuries(jdUt);
    SUN200M::SUN200_Geometric(s.T, s.L, s.B, s.R);
    s.geocen = GEOCENM::Sonnenteil_berechnen(s.T, s.L, s.B, s.R, 2);
    // Apparent_Place changes its arguments, so it works on this copy; s.L, s.B and s.R must stay
    // geometric.
    Position& a = s.apparent;
    a.lon = s.L;
    a.lat = s.B;
    a.dist = s.R;
    SUN200M::Apparent_Place(s.T, a.lon, a.lat, a.dist);
    return s;
}

Position planetAt(Body body, const SunState& sun) {
    if (body == Body::SUN) return sun.apparent;
    if (body == Body::MOON) return moonAtT(sun.T);
    const int i = static_cast<int>(body);
    // An unknown body yields a Position of zeros.
    if (i < 0 || i >= kBodyCount) return {};
    const PlanetEntry& e = kPlanets[i];
    double L, B, R;
    e.series(sun.T, L, B, R);
    double XP, YP, ZP, XG, YG, ZG, DELTA;
    // DELTA is measured before the light-time shift, so it is dropped here; dist below is the
    // length of the shifted vector.
    GEOCENM::GEOCEN(sun.T, L, B, R, sun.geocen, e.geocen, 2, XP, YP, ZP, XG, YG, ZG, DELTA);
    Position p;
    // POLAR returns distance, latitude, longitude, the reverse of the field order in Position.
    MVMOD1::POLAR(XG, YG, ZG, p.dist, p.lat, p.lon);
    return p;
}

Position moonAt(double jdUt) {
    Vektorzustand_bereinigen();
    return moonAtT(centuries(jdUt));
}

Positions computeBodies(double jdUt) {
    const SunState sun = sunAt(jdUt);
    Positions out;
    out[Body::SUN] = sun.apparent;
    out[Body::MOON] = moonAtT(sun.T);
    for (int i = static_cast<int>(Body::MER); i < kBodyCount; ++i) out.body[i] = planetAt(static_cast<Body>(i), sun);
    return out;
}

Position computeBody(Body body, double jdUt) {
    // Skips the solar series, which the Moon does not need.
    if (body == Body::MOON) return moonAt(jdUt);
    return planetAt(body, sunAt(jdUt));
}

}  // namespace astro
