// Positions and daily motions of the chart points 1..14 for one moment.
#include <QString>

#include "astro/Bodies.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "astro/Vektorzustand.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"

namespace COMMON {

namespace {

void schreibe(clHoroskop& H, int id, double Laenge, double Speed) {
    H.Planet_Laenge(id, Laenge);
    H.Planet_Speed(id, Speed);
}

// Whether the chart's kind shows Luzifer. Every shipped kind has Luzifer off, and its file is not shipped
// either: a chart that does not show the point neither reads the file nor reports it missing.
bool zeigt_Luzifer(const clHoroskop& H) {
    Config_Horoskopart.Find_ID(H.Typ_ID());
    return Config_Horoskopart.Planet_aktiv(Punkt::LUZ);
}

}  // namespace

void Rechne_Planeten(double JD, clHoroskop& H) {
    astro::Vektorzustand_bereinigen();

    // The Sun of both instants serves every body (and Chiron and Luzifer through its apparent
    // place), so it is evaluated once per instant. All series run before any point is written:
    // the catalogue lookups between them would leave the vector registers in the slow state again.
    const astro::SunState sonne0 = astro::sunAt(JD);
    const astro::SunState sonne1 = astro::sunAt(JD + 1);
    double Laenge0[astro::kBodyCount], Laenge1[astro::kBodyCount];
    for (int b = 0; b < astro::kBodyCount; ++b) {
        const auto body = static_cast<astro::Body>(b);
        Laenge0[b] = astro::planetAt(body, sonne0).lon;
        Laenge1[b] = astro::planetAt(body, sonne1).lon;
    }

    // The points 1..10 are the bodies in the order of astro::Body, 11..14 the special points in
    // the order of Sonderpunkt: the point catalogue is a fixed table, so its ids need no lookup
    // by code per chart.
    for (int b = 0; b < astro::kBodyCount; ++b)
        schreibe(H, Punkt::SON + b, Laenge0[b], MVMOD2::Winkel_Differenz(Laenge1[b], Laenge0[b]));
    const bool luzifer = zeigt_Luzifer(H);
    for (int s = 0; s < 4; ++s) {
        double L = -1, Speed = -1;
        if (static_cast<Sonderpunkt>(s) != Sonderpunkt::LUZ || luzifer)
            Sonderpunkt_Bewegung(static_cast<Sonderpunkt>(s), JD, sonne0, sonne1, L, Speed);
        schreibe(H, Punkt::MKN + s, L, Speed);
    }
    // The catalogue's current point stays the last one written, as callers have always found it.
    Config_Planeten.Find_Zeichen(Punkt::CHI);
}

void Sonderpunkt_Bewegung(Sonderpunkt punkt, double JD, const astro::SunState& sonne0, const astro::SunState& sonne1,
                          double& Laenge, double& Speed) {
    double L, R, B;
    switch (punkt) {
        case Sonderpunkt::MKN:
            MVMOD2::Calc_Mondknoten(JD, Laenge, R, B, Speed);
            return;
        case Sonderpunkt::LIL:
            MVMOD2::Calc_Lilith(JD, Laenge, R, B, Speed);
            return;
        case Sonderpunkt::LUZ: {
            // Luzifer: one heliocentric place from its file; the motion is what the moving Earth
            // gives it.
            MVMOD2::Calc_Luzifer(JD, L, R);
            if (L == -1 && R == -1) {
                Laenge = Speed = -1;
                return;
            }
            double G0, G1, D;
            MVMOD2::Helio_to_Geo(sonne0.apparent.lon, sonne0.apparent.dist, L, R, 0, G0, D);
            MVMOD2::Helio_to_Geo(sonne1.apparent.lon, sonne1.apparent.dist, L, R, 0, G1, D);
            Laenge = G0;
            Speed = MVMOD2::Winkel_Differenz(G1, G0);
            return;
        }
        case Sonderpunkt::CHI: {
            // Chiron through the one path the time graphics use as well.
            double G0, G1, D;
            if (!MVMOD2::Chiron_Geo(JD, sonne0.apparent.lon, sonne0.apparent.dist, G0, D) ||
                !MVMOD2::Chiron_Geo(JD + 1, sonne1.apparent.lon, sonne1.apparent.dist, G1, D)) {
                Laenge = Speed = -1;
                return;
            }
            Laenge = G0;
            Speed = MVMOD2::Winkel_Differenz(G1, G0);
            return;
        }
    }
}

}  // namespace COMMON
