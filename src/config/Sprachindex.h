#pragma once
// The column of the two-language name tables of the catalogues: 2 English, 1 German for every
// other value of the common parameter Par_Sprache. Read anew at every name lookup, so that a
// language switch needs no reload of any catalogue.
#include "config/clCParameter.h"
#include "platform/plain/BasicText.h"

inline int Sprachindex() { return morvalen::basic::CInt(Config_Parameter.PSingle(Par_Sprache)) == 2 ? 2 : 1; }
