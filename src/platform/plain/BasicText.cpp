/*
 * Turns text into numbers and numbers into text by the rules of Basic, and rounds to whole
 * numbers. Reading takes the longest numeric start of a text and ignores the rest. Writing goes
 * through two helpers, one for plain text and one for masks; both work on the decimal digits that
 * snprintf gives for a stated number of significant digits, 15 for double and 7 for float. Nothing
 * is kept between calls, and failing input gives a fixed result instead of an error.
 */
#include "platform/plain/BasicText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace morvalen::basic {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPlaceholder(char c) { return c == '0' || c == '#'; }
}  // namespace

double Val(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    // Blanks go first, wherever they stand, so "1 2" reads as 12.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    if (s.size() >= 2 && s[0] == '&') {
        int base = 0;
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (k == 'H') base = 16;
        if (k == 'O') base = 8;
        // With any other letter after '&' the text falls through to the decimal part, which finds
        // no digit and returns 0.
        if (base) {
            double v = 0;
            for (size_t i = 2; i < s.size(); ++i) {
                int d;
                char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
                if (isDigit(c))
                    d = c - '0';
                else if (base == 16 && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                else
                    break;
                // An 8 or 9 ends an octal number: "&O178" gives 1 * 8 + 7 = 15.
                if (d >= base) break;
                v = v * base + d;
            }
            return v;
        }
    }
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            num.push_back(s[i++]);
            digits = true;
        }
    }
    // A sign or a point alone is no number, while "5." and ".5" both are.
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is collected apart and joined only when it has a digit, so "1E+" reads as
        // 1. It always starts with 'e' because strtod does not know the 'D' form: "1D3" becomes
        // "1e3".
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
        bool exDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            ex.push_back(s[j++]);
            exDigits = true;
        }
        if (exDigits) num += ex;
    }
    return std::strtod(num.c_str(), nullptr);
}

namespace {
// The Str text of a value shown with `precision` significant digits, leading blank included.
std::string strDigits(double value, int precision) {
    // Negative zero compares equal to 0 as well and so loses its sign here.
    if (value == 0) return " 0";
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : " inf";
    char buf[64];
    double a = std::fabs(value);
    std::snprintf(buf, sizeof buf, "%.*g", precision, a);
    std::string body = buf;
    // The notation is chosen by the rounded text, not by the value. With 7 digits, 9999999.6 is
    // shown as 1e+07, which reaches 10^7 and so comes out as "1E+07".
    double shown = std::strtod(buf, nullptr);
    if (shown >= std::pow(10.0, precision) || shown < 1e-4) {
        std::snprintf(buf, sizeof buf, "%.*E", precision - 1, a);
        std::string e = buf;  // d.dddE+xx
        size_t ePos = e.find('E');
        std::string mant = e.substr(0, ePos), exp = e.substr(ePos + 1);
        if (mant.find('.') != std::string::npos) {
            while (!mant.empty() && mant.back() == '0') mant.pop_back();
            if (!mant.empty() && mant.back() == '.') mant.pop_back();
        }
        char sign = exp[0];
        // Leading zeros of the exponent go, but two digits stay.
        std::string ed = exp.substr(1);
        while (ed.size() > 2 && ed[0] == '0') ed.erase(0, 1);
        body = mant + "E" + sign + ed;
    } else if (body.compare(0, 2, "0.") == 0) {
        // A fraction is written without its leading zero: 0.5 gives " .5" and -0.5 gives "-.5".
        body.erase(0, 1);
    }
    return (value < 0 ? "-" : " ") + body;
}

// |value| rounded half away from zero to `places` decimals, working on its decimal text with
// `significant` significant digits (so the value is rounded as it is written, not as it is
// stored). intDigits has no leading zeros (empty for 0), fracDigits exactly `places` digits.
void roundedDigits(double a, int significant, int places, std::string& intDigits, std::string& fracDigits) {
    char buf[64];
    // 2.675 is stored slightly below that number, but its 15 digits read 267500000000000. With two
    // places, keep is "267", the next digit is 5, and the result is "2" and "68".
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, a);  // d.ddd...e+XX
    std::string s = buf;
    size_t ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (isDigit(s[i])) digits.push_back(s[i]);
    // value = 0.<digits> * 10^(exponent + 1)
    int pointPos = exponent + 1;
    // Zeros in front make the digits start right behind the point: 0.05 has pointPos -1, gets one
    // zero and becomes "05...".
    if (pointPos < 0) {
        digits.insert(0, static_cast<size_t>(-pointPos), '0');
        pointPos = 0;
    }
    // The digit after the last kept one decides the rounding, so it must exist.
    if (static_cast<int>(digits.size()) < pointPos + places + 1)
        digits.append(static_cast<size_t>(pointPos + places + 1) - digits.size(), '0');
    std::string keep = digits.substr(0, static_cast<size_t>(pointPos + places));
    if (digits[static_cast<size_t>(pointPos + places)] >= '5') {
        // The carry runs left over the nines. 9.96 with one place keeps "99", which turns to "00"
        // and then "100"; cutting the fraction off from the right gives "10" and "0". An empty
        // keep, as for 0.7 without places, becomes "1".
        int k = static_cast<int>(keep.size()) - 1;
        while (k >= 0 && keep[static_cast<size_t>(k)] == '9') keep[static_cast<size_t>(k--)] = '0';
        if (k >= 0)
            ++keep[static_cast<size_t>(k)];
        else
            keep.insert(keep.begin(), '1');
    }
    intDigits = keep.substr(0, keep.size() - static_cast<size_t>(places));
    fracDigits = keep.substr(keep.size() - static_cast<size_t>(places));
    // Where only zeros are left, the search gives npos, and min turns that into erasing them all.
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
}

std::string formatMasked(double value, int significant, const std::string& mask, const std::string& decimalSeparator) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Without a mask the number is written as Str does, less the leading blank and with the
    // caller's separator.
    if (mask.empty()) {
        std::string s = strDigits(value, significant);
        if (s[0] == ' ') s.erase(0, 1);
        size_t p = s.find('.');
        if (p != std::string::npos) s.replace(p, 1, decimalSeparator);
        return s;
    }
    if (mask.find('%') != std::string::npos) {
        value *= 100;
        // The largest doubles overflow here; they get the same text as an infinity passed in.
        if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    }

    size_t dot = mask.find('.');
    std::string intMask = dot == std::string::npos ? mask : mask.substr(0, dot);
    std::string fracMask = dot == std::string::npos ? std::string() : mask.substr(dot + 1);
    int fracPlaces = static_cast<int>(std::count_if(fracMask.begin(), fracMask.end(), isPlaceholder));

    bool negative = value < 0;
    std::string intDigits, fracDigits;
    roundedDigits(std::fabs(value), significant, fracPlaces, intDigits, fracDigits);
    // A value that rounds to zero shows no minus: -0.004 with "0.00" gives "0.00".
    if (intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos) negative = false;

    // Minimum integer digits: from the first '0' placeholder to the end of the integer mask.
    int placeholders = 0, minDigits = 0;
    bool zeroSeen = false;
    for (char c : intMask) {
        if (c == '0') zeroSeen = true;
        if (isPlaceholder(c)) {
            ++placeholders;
            if (zeroSeen) ++minDigits;
        }
    }
    // Zero arrives with no integer digits, so the mask "0" writes "0" and "#" writes nothing.
    if (static_cast<int>(intDigits.size()) < minDigits)
        intDigits.insert(0, static_cast<size_t>(minDigits) - intDigits.size(), '0');

    // Lay the integer digits into the mask from the right; the leftmost placeholder takes every
    // digit that is left over. firstDigit marks where a minus sign goes.
    std::string rev;
    int remaining = static_cast<int>(intDigits.size());
    // For 12345 and "00-00" the right pair takes 5 and 4, the next placeholder 3 and the leftmost
    // both 2 and 1, which gives "123-45".
    int seen = 0;
    for (int i = static_cast<int>(intMask.size()) - 1; i >= 0; --i) {
        char c = intMask[static_cast<size_t>(i)];
        if (!isPlaceholder(c)) {
            rev.push_back(c);
            continue;
        }
        if (++seen == placeholders) {
            while (remaining > 0) rev.push_back(intDigits[static_cast<size_t>(--remaining)]);
        } else if (remaining > 0) {
            rev.push_back(intDigits[static_cast<size_t>(--remaining)]);
        }
    }
    std::string out(rev.rbegin(), rev.rend());
    // A mask such as ".00" has no place for the integer digits; they go in front, so 12.5 gives
    // "12.50".
    if (placeholders == 0) out.insert(0, intDigits);
    // The minus stands behind leading literals, directly before the first digit. Without an
    // integer digit it stands before the separator: -0.5 with "#.0" gives "-.5".
    size_t signPos = out.find_first_of("0123456789");
    if (signPos == std::string::npos) signPos = out.size();

    if (dot != std::string::npos) {
        // '0' places always write their digit, '#' places only up to the last significant one.
        int lastNeeded = -1, pos = 0;
        for (char c : fracMask) {
            if (!isPlaceholder(c)) continue;
            if (c == '0' || fracDigits[static_cast<size_t>(pos)] != '0') lastNeeded = pos;
            ++pos;
        }
        std::string fracOut;
        pos = 0;
        for (char c : fracMask) {
            if (isPlaceholder(c)) {
                if (pos <= lastNeeded) fracOut.push_back(fracDigits[static_cast<size_t>(pos)]);
                ++pos;
            } else {
                fracOut.push_back(c);
            }
        }
        // The separator is written even when no fraction digit follows: 2 with "0.##" gives "2.".
        out += decimalSeparator + fracOut;
    }
    if (negative) out.insert(out.begin() + static_cast<std::ptrdiff_t>(signPos), '-');
    return out;
}
}  // namespace

std::string Str(double value) { return strDigits(value, 15); }
// Seven digits hide what widening a float to double brings to light: 0.1f gives " .1".
std::string StrSingle(float value) { return strDigits(static_cast<double>(value), 7); }

// Values out of range stop at the nearest limit, and the check must come before the cast, which is
// undefined for them. It tests the rounded value, so 32767.5 becomes 32768 and then 32767.
int16_t CInt(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);  // default rounding mode: half to even
    if (r > 32767) return 32767;
    if (r < -32768) return -32768;
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);
    if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

double Fix(double value) { return std::trunc(value); }
// Differs from Fix below zero: -2.5 gives -3 here and -2 there.
double Int(double value) { return std::floor(value); }

// Removes blanks alone; tabs and line ends stay, unlike in Val.
std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string Format(double value, const std::string& mask, const std::string& decimalSeparator) {
    return formatMasked(value, 15, mask, decimalSeparator);
}

// With 7 digits 2.675f rounds as 2.675, so "0.00" gives "2.68"; 15 digits would show it just below
// and give "2.67".
std::string FormatSingle(float value, const std::string& mask, const std::string& decimalSeparator) {
    return formatMasked(static_cast<double>(value), 7, mask, decimalSeparator);
}

}  // namespace morvalen::basic
