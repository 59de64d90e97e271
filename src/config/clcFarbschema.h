#pragma once
// The two colour schemes: scheme 1 "Bildschirm" draws on the screen, scheme 2 "Drucker" on the
// printer. A scheme colours the four elements (the signs take their element's colour), the points
// of the main chart and of the second ring, and every aspect; the chart drawing also takes an
// aspect's colour modulo 3 as the line style (0 solid, 1 dashed, 2 dotted), so aspect colours are
// handed out unchanged. Colours are Windows RGB values (red + 256 * green + 65536 * blue) held as
// float, which holds every such value exactly.
//
// The tables C_Farbschema and C_Farbschema_Aspekte are read on first use and kept for the run;
// the property writers change memory only, Write_Farbschema stores both schemes.
#include <array>
#include <vector>

class clcFarbschema {
public:
    clcFarbschema() = default;

    // Readers: with SWmode set and the scheme marked black-and-white they give 0 (black).
    // Writers take SWmode for symmetry and ignore it.
    float Farbe_Zeichen(int Schema, int Zeichen, bool SWmode);
    float Farbe_Feuer(int Schema, bool SWmode);
    void Farbe_Feuer(int Schema, bool SWmode, float Farbe);
    float Farbe_Erde(int Schema, bool SWmode);
    void Farbe_Erde(int Schema, bool SWmode, float Farbe);
    float Farbe_Luft(int Schema, bool SWmode);
    void Farbe_Luft(int Schema, bool SWmode, float Farbe);
    float Farbe_Wasser(int Schema, bool SWmode);
    void Farbe_Wasser(int Schema, bool SWmode, float Farbe);
    float Farbe_Planeten(int Schema, bool SWmode);
    void Farbe_Planeten(int Schema, bool SWmode, float Farbe);
    float Farbe_Planetenzus(int Schema, bool SWmode);
    void Farbe_Planetenzus(int Schema, bool SWmode, float Farbe);
    // An aspect id beyond the table (an aspect added while the program runs) reads 0; writing it
    // grows the table, so the colour of a new aspect can be set and stored without a restart.
    float Farbe_Aspekt(int Schema, long Aspekt_ID, bool SWmode);
    void Farbe_Aspekt(int Schema, long Aspekt_ID, bool SWmode, float Farbe);
    bool Schwarzweis(int Schema);
    void Schwarzweis(int Schema, bool Wert);

    void Load_Farbschema();
    // Stores both schemes in one transaction; false after the message when nothing was stored.
    bool Write_Farbschema();

    // Forgets everything read (for tests and after the databases were reopened).
    void Unload();
    bool Loaded() const { return loaded_; }

private:
    enum Slot { Feuer, Erde, Luft, Wasser, Planeten, Planetenzus, SlotCount };
    struct Schema_t {
        bool Schwarzweis = false;
        std::array<float, SlotCount> Farbe{};
        std::vector<float> Aspekt;  // index = aspect id; index 0 unused
    };

    bool ensureLoaded();
    // The scheme's record, or nullptr after the message for a scheme other than 1 or 2.
    Schema_t* schema(int Schema);
    float read(int Schema, Slot slot, bool SWmode);
    void write(int Schema, Slot slot, float Farbe);

    std::array<Schema_t, 2> schemata_{};
    bool loaded_ = false;
};

extern clcFarbschema Config_Farbschema;
