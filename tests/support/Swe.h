// Swiss Ephemeris for the comparison tests. Its headers define the bare macros OK, ERR, TRUE and
// FALSE, which break any later enum or name spelled so (a chooser's `Weg::OK`, say) once test
// files of one binary are compiled together: the library's success code is `kSweOk` here.
#pragma once

#include <swephexp.h>

#undef OK
#undef ERR
#undef TRUE
#undef FALSE

namespace morvalen::testing {
inline constexpr int kSweOk = 0;
}
