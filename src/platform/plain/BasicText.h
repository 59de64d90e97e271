#pragma once
// Number and text helpers with the classic Basic semantics that stored formats and captions rely
// on: Val reads the leading number of a text, Str writes a blank before a non-negative number,
// CInt rounds half to even, Format lays a number into a mask of "0" and "#" placeholders.
#include <cstdint>
#include <string>

namespace morvalen::basic {

// Leading number of a text: blanks, tabs and line feeds are skipped anywhere, "." is the only
// decimal point, an exponent E/D is read, "&H"/"&O" introduce hexadecimal and octal (read
// unsigned). Anything that is not a number gives 0, so "12,5" reads as 12 and "abc" as 0.
double Val(const std::string& text);

// Str of a Double (15 significant digits) or a Single (7): a blank before a non-negative number,
// no zero before the decimal point (" .5", "-.25"), exponent form for very large or small values
// (" 1E+15", "-1E-05").
std::string Str(double value);
std::string StrSingle(float value);

// Round half to even into the 16-bit (CInt) or 32-bit (CLng) range; values outside the range are
// clamped to it and NaN gives 0, instead of raising an overflow.
int16_t CInt(double value);
int32_t CLng(double value);

// Fix truncates toward zero, Int rounds down (as the Basic functions of the same names).
double Fix(double value);
double Int(double value);

// Format(value, mask) for numeric masks: "0" is a digit always written, "#" a digit written only
// when significant, the first "." the decimal point (written as decimalSeparator, so callers that
// show numbers pass the locale's), a "%" anywhere multiplies the value by 100; every other
// character is copied where it stands. Digits beyond the mask's integer places go to its leftmost
// placeholder. Rounding is half away from zero on the decimal text of the value as written (15
// significant digits, 7 for FormatSingle), so 2.675 with "0.00" gives 2.68. A value that rounds to
// zero is written without a minus sign. An empty mask writes the number as Str does, without the
// leading blank. Infinite and NaN values give "inf", "-inf" and "nan", as do values that the "%"
// factor carries past the largest double.
std::string Format(double value, const std::string& mask, const std::string& decimalSeparator = ".");
std::string FormatSingle(float value, const std::string& mask, const std::string& decimalSeparator = ".");

// Trim blanks on both sides (Basic Trim: blanks only, not tabs).
std::string Trim(const std::string& text);

}  // namespace morvalen::basic
