/*
 * Forwards pointer changes through one shared function pointer, null until installed.
 */
#include "horoscope/Mauszeiger.h"

namespace morvalen::horoscope {

namespace {
Mauszeiger_Funktion g_funktion = nullptr;
}

// Handing the result back in later restores the previous state.
Mauszeiger_Funktion Set_Mauszeiger_Funktion(Mauszeiger_Funktion f) {
    Mauszeiger_Funktion alt = g_funktion;
    g_funktion = f;
    return alt;
}

void Mauszeiger(bool sanduhr) {
    if (g_funktion) g_funktion(sanduhr);
}

}  // namespace morvalen::horoscope
