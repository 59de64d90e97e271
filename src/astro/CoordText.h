#pragma once
// Geographic coordinates and ecliptic angles as the texts that windows, tables and printed pages
// show, and the compact coordinate form (48N12, 16E22) read back into numbers. The compact form is
// also the stored place text of a combin chart, so its shape must not change.
//
// Conventions: latitude north positive; geographic longitude WEST positive, east negative;
// ecliptic angles 0 or more. Texts are UTF-8, the degree sign is U+00B0.
//
// Minutes are rounded to the nearest whole minute; a value whose minutes round to 60 carries into
// the degrees (48.999 gives 49N0, never 48N60).
#include <string>

namespace MVMOD2 {

// "48 °  12' Nord" / "33 °  27' Süd": degrees "##0 ° ", minutes " #0'", then " Nord" (0 or more)
// or " Süd".
void Convert_Breite_to_String(std::string& text, float Breite);
// "48N12" / "33S27": degrees "##0", "N" or "S", minutes "#0".
void Convert_Breite_to_String_kurz(std::string& text, float Breite);
// "16W22" / "16E22": degrees "##0", "W" (0 or more) or "E", minutes "#0".
void Convert_Laenge_to_String_kurz(std::string& text, float Laenge);

// Compact text to the long form, digits copied unchanged: "048N05" gives "048° 05' Nord". Without
// a separator letter (upper case, not in the last position) a message is shown and text is left
// as it was.
void Convert_Breite_kurz_to_String(const std::string& kurz, std::string& text);
void Convert_Laenge_kurz_to_String(const std::string& kurz, std::string& text);
// Compact latitude text to degrees (negative for "S"); without a separator a message is shown and
// Breite is left as it was.
void Convert_String_kurz_to_Breite(const std::string& kurz, float& Breite);

// The same conversions as values, for callers that build a text in one expression.
std::string Convert_Breite_to_String(float Breite);
std::string Convert_Breite_to_String_kurz(float Breite);
std::string Convert_Laenge_to_String_kurz(float Laenge);

}  // namespace MVMOD2

namespace COMMON {

// "16°  22' Ost" / "11°  30' West": degrees "##0° ", minutes " #0'", then " West" (0 or more) or
// " Ost".
void Convert_Laenge_to_String(std::string& text, float Laenge);
// "05 °  30'": degrees "00 ° ", minutes " 00'".
void Convert_Grad_to_String(std::string& text, float Grad);
// "5°30'": degrees "00°", minutes "00'", then one leading "0" dropped.
void Convert_Grad_to_String_kurz(std::string& text, float Grad);
// Compact longitude text to degrees (negative for "E"); without a separator a message is shown and
// Laenge is left as it was.
void Convert_String_kurz_to_Laenge(const std::string& kurz, float& Laenge);

// Sign 1..12 of an ecliptic longitude, the sign's glyph (the character 93 + sign, drawn in the
// Wingdings symbol font) and the degrees within the sign. The longitude is first brought into
// 0 <= L < 360, so 360 (also a value that single precision rounds up to 360) is sign 1 at 0
// degrees and no sign outside 1..12 ever comes back.
void Convert_Laenge_to_Zeichen(float Laenge, int& Zeichen, std::string& Symbol, float& Grad);

// An ecliptic longitude as a position text writes it: rounded to the whole minute (half a minute
// up) and brought into 0 <= L < 360. Sign, glyph, degrees and minutes of a written position all
// come from this value, so a position in the last half minute of a sign is written as 0°00' of
// the next sign beside that sign's glyph, never as 30°00' of its own; 359°59'30" is 0°00' Aries.
double Laenge_auf_Minute(double Laenge);
// Convert_Laenge_to_Zeichen of the longitude as written (Laenge_auf_Minute): for every text that
// shows a position within its sign.
void Position_im_Zeichen(double Laenge, int& Zeichen, std::string& Symbol, float& Grad);

std::string Convert_Laenge_to_String(float Laenge);
std::string Convert_Grad_to_String(float Grad);
std::string Convert_Grad_to_String_kurz(float Grad);

}  // namespace COMMON
