/*
 * Rates each pair of the numbers 1 to 12, read both as signs and as houses, by the links between
 * them in a chart. Sign rulers come from the zodiac catalogue, positions and aspects from the
 * chart, and the weights from the clCEnergie passed in. Pairs with a positive total are returned,
 * largest first.
 */
#include "analysis/Energie.h"

#include <cmath>
#include <string>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "config/clCAspekte.h"
#include "config/clCEnergie.h"
#include "config/clCTierkreis.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::analysis {

namespace {

int zeichen(double laenge) {
    int z = 0;
    std::string glyphe;
    float grad = 0;
    COMMON::Convert_Laenge_to_Zeichen(static_cast<float>(laenge), z, glyphe, grad);
    return z;
}

int haus(double laenge, const clHoroskop& chart) {
    int h = 0;
    MVMOD2::Get_Haus(laenge, chart, h);
    return h;
}

// The aspect id stored for the two rulers in a layer, under either order of the points.
std::uint8_t aspekt(const clHoroskop& chart, int r1, int r2, int schicht) {
    // The given order is asked first and wins if both are active; 0 means no aspect, which the
    // caller tests before adding a weight.
    if (chart.Aspekt_Aktiv(r1, r2, schicht)) return static_cast<std::uint8_t>(chart.Aspekt_ID(r1, r2, schicht));
    if (chart.Aspekt_Aktiv(r2, r1, schicht)) return static_cast<std::uint8_t>(chart.Aspekt_ID(r2, r1, schicht));
    return 0;
}

}  // namespace

std::vector<Energie_Paar> Energie_calc_array(const clHoroskop& chart, clCEnergie& E) {
    // Index 0 stays unused, so sign and house numbers index the arrays directly.
    int R[13] = {};
    for (int n = 1; n <= 12; ++n) R[n] = static_cast<int>(Config_Tierkreis.Herrscher_ID(n));
    const bool mitHaeusern = chart.Hat_Haeuser();
    int spitzenZeichen[13] = {};
    if (mitHaeusern)
        for (int n = 1; n <= 12; ++n) spitzenZeichen[n] = zeichen(chart.Haus_Laenge(static_cast<const int&>(n)));
    // A ruler that is no point of the chart (0 in an incomplete sign table) counts as inactive.
    auto aktiv = [&chart](int p) { return p >= 1 && p <= 16 && chart.Planet_aktiv(p); };
    // The activity test must come first: it stops the evaluation before a longitude is read for an
    // id outside 1 to 16.
    auto imZeichen = [&](int p, int z) { return aktiv(p) && zeichen(chart.Planet_Laenge(p)) == z; };
    auto imHaus = [&](int p, int h) { return aktiv(p) && haus(chart.Planet_Laenge(p), chart) == h; };
    // Layer 2 links are weighted under this aspect id, whatever id the chart stored for them.
    const int konjunktion = static_cast<int>(std::lround(Config_Aspekte.Find_Winkel(0)));

    std::vector<Energie_Paar> paare;
    for (int i = 1; i <= 11; ++i) {
        for (int j = i + 1; j <= 12; ++j) {
            Energie_Paar p;
            p.Zeichen1 = static_cast<std::uint8_t>(i);
            p.Zeichen2 = static_cast<std::uint8_t>(j);
            p.Herrscher1_in_Zeichen2 = imZeichen(R[i], j);
            p.Herrscher2_in_Zeichen1 = imZeichen(R[j], i);
            if (mitHaeusern) {
                p.Herrscher1_in_Haus2 = imHaus(R[i], j);
                p.Herrscher2_in_Haus1 = imHaus(R[j], i);
                p.Haus1_in_Zeichen2 = spitzenZeichen[i] == j;
                p.Haus2_in_Zeichen1 = spitzenZeichen[j] == i;
                // This takes the ruler of the sign on the cusp, not of sign i: with the cusp of
                // house 1 in sign 5 it is R[5] that must stand in house j.
                p.Hausherrscher1_in_Haus2 = imHaus(R[spitzenZeichen[i]], j);
                p.Hausherrscher2_in_Haus1 = imHaus(R[spitzenZeichen[j]], i);
            }
            p.Herrscher_Aspekt = aspekt(chart, R[i], R[j], 0);
            p.Herrscher_Spiegelpunkt = aspekt(chart, R[i], R[j], 2);

            std::int32_t s = 0;
            // The placement weights depend on direction, so the swapped case asks with (j, i).
            // Aspects are looked up once, as (i, j) with i below j.
            if (p.Herrscher1_in_Zeichen2) s += E.Planet_Zeichen(i, j);
            if (p.Herrscher2_in_Zeichen1) s += E.Planet_Zeichen(j, i);
            if (p.Herrscher1_in_Haus2) s += E.Planet_Haus(i, j);
            if (p.Herrscher2_in_Haus1) s += E.Planet_Haus(j, i);
            if (p.Haus1_in_Zeichen2) s += E.Haus(i, j);
            if (p.Haus2_in_Zeichen1) s += E.Haus(j, i);
            if (p.Hausherrscher1_in_Haus2) s += E.Herrscher(i, j);
            if (p.Hausherrscher2_in_Haus1) s += E.Herrscher(j, i);
            if (p.Herrscher_Aspekt != 0) s += E.Aspekt(i, j, p.Herrscher_Aspekt);
            if (p.Herrscher_Spiegelpunkt != 0) s += E.Aspekt(i, j, konjunktion);
            p.Summe = s;
            if (s > 0) paare.push_back(p);
        }
    }
    // Exchange only on a strictly greater total, so equal totals keep the field order.
    bool getauscht = true;
    // Passes repeat until one makes no exchange: totals 3, 5, 5 become 5, 5, 3 in the first pass
    // and the second ends the loop. Exchanging equal totals as well would never end.
    while (getauscht) {
        getauscht = false;
        for (size_t k = 1; k < paare.size(); ++k)
            if (paare[k].Summe > paare[k - 1].Summe) {
                std::swap(paare[k], paare[k - 1]);
                getauscht = true;
            }
    }
    return paare;
}

}  // namespace morvalen::analysis
