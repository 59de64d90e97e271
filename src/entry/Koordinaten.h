#pragma once
// The coordinate texts of the place editor: degrees and minutes without sign (the direction is
// chosen apart, east/west and north/south), as the editor shows, normalises and reads them.
#include <QString>

namespace morvalen::entry {

// Highest degrees the normaliser accepts in a field; more becomes 0. Longitude is allowed up to
// 360 on purpose: some sources count east longitudes past 180.
constexpr int Grenze_Breite = 90;
constexpr int Grenze_Laenge = 360;

// Display text of a non-negative angle: "48 °  12'" (whole degrees, a blank, the degree sign, a
// blank, then blank + rounded minutes + "'"). Minutes that round to 60 carry into the degrees.
// A value that is not finite or beyond 16-bit degrees gives an empty text.
QString Grad_Anzeige(float v);

// Rewrites a typed coordinate as " 48°  12'". The separator between degrees and minutes is the
// first "°", else the first blank after any leading blanks, else the first "." (so "48.12" means
// 48 degrees 12 minutes).
// Numbers are read from the start of each part, made positive and rounded half to even; degrees
// above the limit and minutes of 60 or more become 0. Returns false, leaving the text as it was,
// when the degrees (or minutes that are not blank) do not start with a number, or a number is too
// large for a 16-bit whole number. An empty text stands for 0 degrees.
bool Normalisiere_Koordinate(QString& t, int grenzeGrad);

// Reads a coordinate text as degrees: the part before the first "°" (else the first blank, as
// above; "." does not separate here) is the
// degrees (rounded, sign kept), the part after it up to "'" the minutes (rounded, made positive).
// " 48°  12'", "48 °  12'" and "48° 12" all give 48.2; "11° 60" gives 12. A text with neither
// separator is read as whole degrees.
float Convert_String_to_Grad(const QString& t);

}  // namespace morvalen::entry
