#pragma once
// The energy relationships between the twelve fields of a chart. Field n stands for the n-th sign
// and the n-th house at once. Two fields are linked when the ruler of one stands in the other's
// sign or house, when the cusp of one house lies in the other field's sign, when the ruler of the
// sign on one cusp stands in the other house, or when the two rulers form an aspect or a mirror
// point. Each link counts with a value of the energy system chosen in the energy catalogue; the
// pairs with a positive total are kept, strongest first, equal totals in field order.
//
// A plain computation of the chart and the catalogues (rulers, the conjunction's aspect id, the
// energy values); nothing is stored.
#include <cstdint>
#include <vector>

class clCEnergie;
class clHoroskop;

namespace morvalen::analysis {

struct Energie_Paar {
    std::uint8_t Zeichen1 = 0;  // 1..11
    std::uint8_t Zeichen2 = 0;  // Zeichen1 + 1 .. 12
    std::int32_t Summe = 0;
    // Each 0 or 1.
    std::uint8_t Herrscher1_in_Zeichen2 = 0;
    std::uint8_t Herrscher2_in_Zeichen1 = 0;
    std::uint8_t Herrscher1_in_Haus2 = 0;
    std::uint8_t Herrscher2_in_Haus1 = 0;
    std::uint8_t Hausherrscher1_in_Haus2 = 0;
    std::uint8_t Hausherrscher2_in_Haus1 = 0;
    std::uint8_t Haus1_in_Zeichen2 = 0;
    std::uint8_t Haus2_in_Zeichen1 = 0;
    // The aspect id of the aspect between the two rulers (layer 0) and of their mirror-point
    // relation (layer 2); 0 for none.
    std::uint8_t Herrscher_Aspekt = 0;
    std::uint8_t Herrscher_Spiegelpunkt = 0;

    bool operator==(const Energie_Paar&) const = default;
};

// The kept pairs of `chart` under the current system of `E` (0 to 66 of them), sorted by total,
// highest first; pairs of equal total keep the order (Zeichen1, Zeichen2).
std::vector<Energie_Paar> Energie_calc_array(const clHoroskop& chart, clCEnergie& E);

}  // namespace morvalen::analysis
