#include "platform/plain/BasicText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace morvalen::basic {

double Val(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
    if (s.size() >= 2 && s[0] == '&') {
        int base = 0;
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (k == 'H') base = 16;
        if (k == 'O') base = 8;
        if (base) {
            double v = 0;
            for (size_t i = 2; i < s.size(); ++i) {
                int d;
                char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
                if (c >= '0' && c <= '9') d = c - '0';
                else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else break;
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
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num.push_back(s[i++]); digits = true; }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num.push_back(s[i++]); digits = true; }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
        bool exDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { ex.push_back(s[j++]); exDigits = true; }
        if (exDigits) num += ex;
    }
    return std::strtod(num.c_str(), nullptr);
}

namespace {
std::string strDigits(double value, int precision) {
    if (value == 0) return " 0";
    char buf[64];
    double a = std::fabs(value);
    std::string body;
    // Shortest text with the type's significant digits, as Basic shows it.
    std::snprintf(buf, sizeof buf, "%.*g", precision, a);
    body = buf;
    double shown = std::strtod(buf, nullptr);
    if (shown >= std::pow(10.0, precision) || (shown < 1e-4 && shown > 0)) {
        std::snprintf(buf, sizeof buf, "%.*E", precision - 1, a);
        std::string e = buf;  // d.dddE+xx
        size_t ePos = e.find('E');
        std::string mant = e.substr(0, ePos), exp = e.substr(ePos + 1);
        if (mant.find('.') != std::string::npos) {
            while (!mant.empty() && mant.back() == '0') mant.pop_back();
            if (!mant.empty() && mant.back() == '.') mant.pop_back();
        }
        char sign = exp[0];
        std::string ed = exp.substr(1);
        while (ed.size() > 2 && ed[0] == '0') ed.erase(0, 1);
        body = mant + "E" + sign + ed;
    } else if (body.compare(0, 2, "0.") == 0) {
        body.erase(0, 1);
    }
    return (value < 0 ? "-" : " ") + body;
}
}  // namespace

std::string Str(double value) { return strDigits(value, 15); }
std::string StrSingle(float value) { return strDigits(static_cast<double>(value), 7); }

int16_t CInt(double value) {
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
double Int(double value) { return std::floor(value); }

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string Format(double value, const std::string& mask) {
    size_t dot = mask.find('.');
    std::string intMask = dot == std::string::npos ? mask : mask.substr(0, dot);
    std::string fracMask = dot == std::string::npos ? std::string() : mask.substr(dot + 1);
    int fracPlaces = 0;
    for (char c : fracMask)
        if (c == '0' || c == '#') ++fracPlaces;

    // Decimal text of |value| rounded half away from zero to fracPlaces, taken from the value's
    // 15-digit decimal form so that 2.675 rounds as written, not as stored.
    bool negative = value < 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.15e", std::fabs(value));
    double decimal = std::strtod(buf, nullptr);
    std::snprintf(buf, sizeof buf, "%.*f", fracPlaces + 3, decimal);
    std::string t = buf;
    size_t tp = t.find('.');
    std::string ip = t.substr(0, tp), fp = t.substr(tp + 1);
    // round at fracPlaces using the next digit
    std::string keep = ip + fp.substr(0, fracPlaces);
    bool up = fp[fracPlaces] >= '5';
    if (up) {
        int k = static_cast<int>(keep.size()) - 1;
        while (k >= 0) {
            if (keep[k] == '9') { keep[k] = '0'; --k; }
            else { ++keep[k]; break; }
        }
        if (k < 0) keep.insert(keep.begin(), '1');
    }
    std::string intDigits = keep.substr(0, keep.size() - fracPlaces);
    std::string fracDigits = keep.substr(keep.size() - fracPlaces);
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    if (negative && intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos) negative = false;

    // Minimum integer digits: from the first '0' placeholder to the end of the integer mask.
    int placeholders = 0, minDigits = 0;
    bool zeroSeen = false;
    for (char c : intMask) {
        if (c == '0') zeroSeen = true;
        if (c == '0' || c == '#') {
            ++placeholders;
            if (zeroSeen) ++minDigits;
        }
    }
    while (static_cast<int>(intDigits.size()) < minDigits) intDigits.insert(intDigits.begin(), '0');

    // Lay the integer digits into the mask from the right; surplus digits go to the leftmost
    // placeholder.
    std::string out;
    int remaining = static_cast<int>(intDigits.size());
    int seen = 0;
    std::string rev;
    for (int i = static_cast<int>(intMask.size()) - 1; i >= 0; --i) {
        char c = intMask[i];
        if (c == '0' || c == '#') {
            ++seen;
            if (seen == placeholders) {
                // leftmost placeholder: everything left over
                std::string rest = intDigits.substr(0, remaining);
                for (auto it = rest.rbegin(); it != rest.rend(); ++it) rev.push_back(*it);
                remaining = 0;
            } else if (remaining > 0) {
                rev.push_back(intDigits[--remaining]);
            }
        } else {
            rev.push_back(c);
        }
    }
    if (placeholders == 0) {
        for (int k = remaining - 1; k >= 0; --k) rev.push_back(intDigits[k]);
    }
    out.assign(rev.rbegin(), rev.rend());

    if (dot != std::string::npos) {
        // '#' places drop trailing zeros, '0' places keep them
        std::string fracOut;
        int lastNeeded = -1, pos = 0;
        for (char c : fracMask) {
            if (c == '0' || c == '#') {
                if (c == '0' || fracDigits[pos] != '0') lastNeeded = pos;
                ++pos;
            }
        }
        // digits beyond the last needed '#' are significant only if non-zero afterwards
        int lastNonZero = static_cast<int>(fracDigits.find_last_not_of('0'));
        if (lastNonZero > lastNeeded) lastNeeded = lastNonZero;
        pos = 0;
        for (char c : fracMask) {
            if (c == '0' || c == '#') {
                if (pos <= lastNeeded) fracOut.push_back(fracDigits[pos]);
                ++pos;
            } else {
                fracOut.push_back(c);
            }
        }
        out += "." + fracOut;
    }
    if (negative) {
        size_t firstDigit = out.find_first_of("0123456789.");
        if (firstDigit == std::string::npos) firstDigit = 0;
        out.insert(firstDigit, "-");
    }
    return out;
}

}  // namespace morvalen::basic
