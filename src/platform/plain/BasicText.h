#pragma once
// Number and text helpers with the classic Basic semantics that stored formats and captions rely
// on: Val reads the leading number of a text, Str writes a blank before a non-negative number,
// CInt rounds half to even, Format lays a number into a mask of "0" and "#" placeholders.
#include <cstdint>
#include <string>

namespace morvalen::basic {

// Leading number of a text: blanks, tabs and line breaks are skipped anywhere, "." is the only
// decimal point, an exponent E/D is read, "&H"/"&O" introduce hexadecimal and octal. Anything
// that is not a number gives 0.
double Val(const std::string& text);

// Str of a Double (15 significant digits) or a Single (7): a blank before a non-negative number,
// no zero before the decimal point (" .5", "-.25"), exponent form for very large or small values.
std::string Str(double value);
std::string StrSingle(float value);

// Round half to even into the 16-bit (CInt) or 32-bit (CLng) range; values outside the range are
// clamped to it instead of raising an overflow.
int16_t CInt(double value);
int32_t CLng(double value);

// Fix truncates toward zero, Int rounds down (as the Basic functions of the same names).
double Fix(double value);
double Int(double value);

// Format(value, mask) for numeric masks: "0" is a digit always written, "#" a digit written only
// when significant, the first "." the decimal point; every other character is copied where it
// stands. Rounding is half away from zero on the decimal text of the value.
std::string Format(double value, const std::string& mask);

// Trim blanks on both sides (Basic Trim: blanks only).
std::string Trim(const std::string& text);

}  // namespace morvalen::basic
