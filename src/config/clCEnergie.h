#pragma once
// The value tables of the energy relationships view: how much a point in a sign or a house, a
// rulership between houses, an aspect between two points and a house cusp in a sign count. The
// system "System 123" (Energie_Art 0) is built in: point in sign 2, point in house 2, rulership 1,
// aspect 3, house in sign 1 for every cell. Further systems are stored in C_Energie_Def and its
// four value tables, which the program never writes.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/ComboFill.h"

class clCEnergie {
public:
    clCEnergie() = default;

    // The chosen system: 0 the built-in "System 123", else an Energie_ID of C_Energie_Def. A
    // getter that finds it changed since the tables were built builds them anew.
    long Energie_Art = 0;

    // Values 0-255; indices outside the tables read 0.
    uint8_t Planet_Zeichen(int Pl, int Z);
    uint8_t Planet_Haus(int Pl, int H);
    uint8_t Herrscher(int H1, int H2);
    uint8_t Aspekt(int Pl1, int Pl2, int Asp);
    uint8_t Haus(int H, int Z);

    // Builds the four tables for the current Energie_Art.
    void LoadEnergie();
    // Clears the combo, adds "System 123" (item data 0) and every stored system, and selects the
    // entry of the current Energie_Art.
    void Fill_Combo(morvalen::platform::ComboTarget& combo);

    // Name of the built-in system.
    static QString System123() { return QStringLiteral("System 123"); }

    // Back to the state after construction: for tests and after the databases were reopened.
    void Unload();
    long Geladen() const { return geladen_; }

private:
    void ensure();

    int punkte_ = 0;   // points 1..punkte_
    int aspekte_ = 0;  // aspects 1..aspekte_
    // Point table [point][number 1-12] with sign and house value.
    std::vector<uint8_t> pZeichen_, pHaus_;
    // Rulership [house][house] and house-in-sign [house][sign], 13 x 13 with index 0 unused.
    std::vector<uint8_t> herrscher_, haus_;
    // Aspect table [point][point][aspect].
    std::vector<uint8_t> aspekt_;
    long geladen_ = -1;  // system the tables hold, -1 for none
};

extern clCEnergie Config_Energie;
