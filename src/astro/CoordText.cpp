/*
 * Converts coordinates between numbers, display texts and the compact form, and splits ecliptic
 * longitudes into sign and degrees. The writers take the absolute value, let splitDegrees round
 * it, and express the sign as a hemisphere word, a letter or a minus. The readers look for the
 * hemisphere letter with findSeparator and cut the text there; when it is missing they show a
 * message and return without touching the output. Positions within a sign can first be rounded to
 * the minute, so that glyph and digits agree.
 */
#include "astro/CoordText.h"

#include <cmath>

#include "platform/plain/BasicText.h"
#include "platform/plain/MsgBox.h"

using morvalen::basic::Fix;
using morvalen::basic::Format;
using morvalen::basic::Val;

namespace {

const char* const kDegree = "\u00b0";

struct DegMin {
    double deg;
    double min;
};

// Whole degrees and minutes rounded to the nearest whole minute of a value of 0 or more. Minutes
// that round to 60 carry into the degrees, so no text ever shows 60 minutes.
DegMin splitDegrees(double value) {
    DegMin r;
    r.deg = Fix(value);
    // Adding 0.5 before cutting rounds half a minute up: 16.375 gives 0.375 * 60 + 0.5 = 23
    // minutes.
    r.min = Fix((value - r.deg) * 60 + 0.5);
    // 11.995 gives 0.995 * 60 + 0.5 = 60.2, cut to 60, and becomes 12 degrees 0 minutes. One carry
    // is enough because the fraction is below 1.
    if (r.min >= 60) {
        r.deg += 1;
        r.min -= 60;
    }
    return r;
}

// Position of the first separator letter among the characters before the last one (a letter in
// the last position does not count); npos when there is none.
size_t findSeparator(const std::string& text, char first, char second) {
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty text. A hit
    // always has at least one character after it, so the minutes part is not empty.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == first || text[i] == second) return i;
    return std::string::npos;
}

// 48N12 becomes 48 + 12 / 60 = 48.2. The letter is ignored here; the caller applies the sign.
float readDegrees(const std::string& kurz, size_t sep) {
    return static_cast<float>(Val(kurz.substr(0, sep)) + Val(kurz.substr(sep + 1)) / 60);
}

// Works on the characters alone, so minutes are neither rounded nor range-checked on the way.
std::string longFromKurz(const std::string& kurz, size_t sep, const char* suffix) {
    return kurz.substr(0, sep) + kDegree + " " + kurz.substr(sep + 1) + "'" + suffix;
}

// The angle forms are meant for values of 0 or more; a negative value is written as the text of
// its absolute value with a minus sign in front rather than with two signs.
std::string gradToString(double grad, bool kurz) {
    if (grad < 0) {
        // The recursion is one level deep, since -grad is positive.
        std::string text = gradToString(-grad, kurz);
        text.insert(text.begin(), '-');
        return text;
    }
    DegMin dm = splitDegrees(grad);
    if (!kurz) return Format(dm.deg, std::string("00 ") + kDegree + " ") + Format(dm.min, " 00'");
    std::string text = Format(dm.deg, std::string("00") + kDegree) + Format(dm.min, "00'");
    // Removes one zero at most: 5.5 turns from 05°30' into 5°30', while 0.5 turns from 00°30' into
    // 0°30' and keeps a degree digit.
    if (!text.empty() && text[0] == '0') text.erase(0, 1);
    return text;
}

}  // namespace

namespace MVMOD2 {

void Convert_Breite_to_String(std::string& text, float Breite) {
    DegMin dm = splitDegrees(std::fabs(Breite));
    text = Format(dm.deg, std::string("##0 ") + kDegree + " ") + Format(dm.min, " #0'") +
           (Breite >= 0 ? " Nord" : " S\u00fcd");
}

void Convert_Breite_to_String_kurz(std::string& text, float Breite) {
    DegMin dm = splitDegrees(std::fabs(Breite));
    // The letter follows the unrounded value, so -0.001 is written 0S0 although its digits are
    // zero.
    text = Format(dm.deg, "##0") + (Breite >= 0 ? "N" : "S") + Format(dm.min, "#0");
}

void Convert_Laenge_to_String_kurz(std::string& text, float Laenge) {
    DegMin dm = splitDegrees(std::fabs(Laenge));
    // East is negative here: -16.375 is written 16E23.
    text = Format(dm.deg, "##0") + (Laenge >= 0 ? "W" : "E") + Format(dm.min, "#0");
}

void Convert_Breite_kurz_to_String(const std::string& kurz, std::string& text) {
    size_t sep = findSeparator(kurz, 'N', 'S');
    if (sep == std::string::npos) {
        morvalen::platform::MsgBox("Kein Seperator gefunden (N oder S)", morvalen::platform::vbOKOnly,
                                   "Fehler in Convert_Breite_kurz_to_String");
        return;
    }
    // findSeparator accepts no other letters than the two given, so anything but N is S.
    text = longFromKurz(kurz, sep, kurz[sep] == 'N' ? " Nord" : " S\u00fcd");
}

void Convert_Laenge_kurz_to_String(const std::string& kurz, std::string& text) {
    size_t sep = findSeparator(kurz, 'E', 'W');
    if (sep == std::string::npos) {
        morvalen::platform::MsgBox("Kein Seperator gefunden (E oder W)", morvalen::platform::vbOKOnly,
                                   "Fehler in Convert_L\u00e4nge_kurz_to_String");
        return;
    }
    text = longFromKurz(kurz, sep, kurz[sep] == 'E' ? " Ost" : " West");
}

void Convert_String_kurz_to_Breite(const std::string& kurz, float& Breite) {
    size_t sep = findSeparator(kurz, 'N', 'S');
    if (sep == std::string::npos) {
        morvalen::platform::MsgBox("Kein Seperator gefunden (N oder S)", morvalen::platform::vbOKOnly,
                                   "Fehler in Convert_String_kurz_to_Breite");
        return;
    }
    float value = readDegrees(kurz, sep);
    // 33S30 reads as 33.5 and is stored as -33.5.
    Breite = kurz[sep] == 'S' ? -value : value;
}

std::string Convert_Breite_to_String(float Breite) {
    std::string text;
    Convert_Breite_to_String(text, Breite);
    return text;
}

std::string Convert_Breite_to_String_kurz(float Breite) {
    std::string text;
    Convert_Breite_to_String_kurz(text, Breite);
    return text;
}

std::string Convert_Laenge_to_String_kurz(float Laenge) {
    std::string text;
    Convert_Laenge_to_String_kurz(text, Laenge);
    return text;
}

}  // namespace MVMOD2

namespace COMMON {

void Convert_Laenge_to_String(std::string& text, float Laenge) {
    DegMin dm = splitDegrees(std::fabs(Laenge));
    text =
        Format(dm.deg, std::string("##0") + kDegree + " ") + Format(dm.min, " #0'") + (Laenge >= 0 ? " West" : " Ost");
}

void Convert_Grad_to_String(std::string& text, float Grad) { text = gradToString(Grad, false); }

void Convert_Grad_to_String_kurz(std::string& text, float Grad) { text = gradToString(Grad, true); }

void Convert_String_kurz_to_Laenge(const std::string& kurz, float& Laenge) {
    size_t sep = findSeparator(kurz, 'E', 'W');
    if (sep == std::string::npos) {
        morvalen::platform::MsgBox("Kein Seperator gefunden (E oder W)", morvalen::platform::vbOKOnly,
                                   "Fehler in Convert_String_kurz_to_L\u00e4nge");
        return;
    }
    float value = readDegrees(kurz, sep);
    // Only a positive value is negated, so 0E0 stays plain zero and a value that already reads as
    // negative keeps its sign.
    Laenge = (value > 0 && kurz[sep] == 'E') ? -value : value;
}

void Convert_Laenge_to_Zeichen(float Laenge, int& Zeichen, std::string& Symbol, float& Grad) {
    // Brought into 0 <= L < 360 in single precision, the precision the callers hold it in, so the
    // degrees within the sign stay below 30.
    double d = std::isfinite(Laenge) ? std::fmod(static_cast<double>(Laenge), 360.0) : 0.0;
    // fmod keeps the sign of its first argument and stays within one turn, so a single addition is
    // enough: -30 becomes 330.
    if (d < 0) d += 360;
    float L = static_cast<float>(d);
    // A tiny negative input such as -0.000001 becomes 359.999999, which float rounds to 360;
    // without this line it would come out as sign 13.
    if (L >= 360.0f) L = 0.0f;
    // For 45.5 the quotient is 1.52, floor gives 1 and the sign is 2; 30 degrees are then taken
    // off, leaving 15.5, and the glyph is character 95.
    Zeichen = static_cast<int>(std::floor(static_cast<double>(L) / 30)) + 1;
    Grad = L - static_cast<float>((Zeichen - 1) * 30);
    Symbol = std::string(1, static_cast<char>(93 + Zeichen));
}

double Laenge_auf_Minute(double Laenge) {
    if (!std::isfinite(Laenge)) return 0.0;
    // Rounding comes before the wrap so that a value rounded up to a full turn still folds to 0:
    // 359.995 gives 21599.7 + 0.5, cut to 21600 minutes, and fmod leaves 0.
    double minuten = std::fmod(std::floor(Laenge * 60.0 + 0.5), 360.0 * 60.0);
    if (minuten < 0) minuten += 360.0 * 60.0;
    return minuten / 60.0;
}

// Multiples of 30 are exact in float, so the narrowing cannot push a position that was rounded
// onto a sign boundary back into the sign before. 29.995 becomes 1800 minutes, thus 30 degrees,
// and is reported as sign 2 at 0 degrees.
void Position_im_Zeichen(double Laenge, int& Zeichen, std::string& Symbol, float& Grad) {
    Convert_Laenge_to_Zeichen(static_cast<float>(Laenge_auf_Minute(Laenge)), Zeichen, Symbol, Grad);
}

std::string Convert_Laenge_to_String(float Laenge) {
    std::string text;
    Convert_Laenge_to_String(text, Laenge);
    return text;
}

std::string Convert_Grad_to_String(float Grad) { return gradToString(Grad, false); }

std::string Convert_Grad_to_String_kurz(float Grad) { return gradToString(Grad, true); }

}  // namespace COMMON
