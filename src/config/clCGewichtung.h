#pragma once
// The weightings of the distribution (tables C_Gewichtung_Def and C_Gewichtung_Planet, read
// through the view vGewichtung_Planeten): for every chart point one weight for its sign and one
// for its house, and the flag whether the distribution is shown for sign and house separately.
// The database keeps the user's set (Standard = 0) and the factory set (Standard = 1); the
// program writes only the user's set.
#include <cstdint>
#include <vector>

class clCGewichtung {
public:
    clCGewichtung() = default;

    // The flag Planet_im_haus of the loaded set; reading it loads nothing.
    bool Planeten_ZuH = false;

    // Weights of point Pl; the readers load the user's set first when nothing is loaded. A point
    // outside the table reads 0; the writers change memory only.
    int16_t Planet_Zeichen(int Pl);
    void Planet_Zeichen(int Pl, int16_t Wert);
    int16_t Planet_Haus(int Pl);
    void Planet_Haus(int Pl, int16_t Wert);

    // Stores the flag and every weight in memory as the user's set, in one transaction; false
    // after the message when nothing was stored.
    bool Write_Gewichtung();
    // Loads the factory set into memory (weights and flag).
    void Standard();
    // Loads the user's set into memory (weights and flag).
    void Reload();

    // Back to the state after construction: for tests and after the databases were reopened.
    void Unload();
    bool Loaded() const { return loaded_; }

private:
    struct Gewicht {
        int16_t Zeichen = 0;
        int16_t Haus = 0;
    };
    void Load_Gewichtung(int standard);
    bool ensureLoaded();
    Gewicht* slot(int Pl, bool grow);

    std::vector<Gewicht> gewichte_;  // index = point id; index 0 unused
    bool loaded_ = false;
};

extern clCGewichtung Config_Gewichtung;
