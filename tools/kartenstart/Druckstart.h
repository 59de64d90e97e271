#pragma once
// The print started from nothing, for the print tests and the developer tools that print charts.
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clcFarbschema.h"
#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"

namespace morvalen::testing {

// The catalogues a print reads and the print's own state (page, parts, views, printer and file
// choice), as a fresh start has them.
inline void druckVergessen() {
    Config_Farbschema.Unload();
    Config_Druckbilder.Unload();
    Config_Darstellungen.Unload();
    Print::Seite() = Print::Druckseite{};
    Print::seitenteile() = Print::Seitenteile{};
    Druck_Layout::ansichten() = Druck_Layout::Ansichten{};
    Print::Set_Drucker(nullptr);
    Print::Set_Dateiwahl(nullptr);
}

}  // namespace morvalen::testing
