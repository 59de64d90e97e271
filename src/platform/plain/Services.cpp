/*
 * Splits texts into fields by scanning from separator to separator, and computes window positions
 * by plain arithmetic without shared state.
 */
#include "platform/plain/Services.h"

#include <algorithm>

namespace Service {

std::string Get_Token(const std::string& text, int n, const std::string& separator) {
    size_t pos = 0;
    // For field 3 of "a;b", the first pass moves pos to 2 and the second finds no separator.
    for (; n > 1; --n) {
        size_t found = text.find(separator, pos);
        if (found == std::string::npos) return separator;
        pos = found + separator.size();
    }
    size_t end = text.find(separator, pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

}  // namespace Service

namespace MVMOD2 {

Form_Position Center_Form(double Screen_Width, double Screen_Height, double Form_Width, double Form_Height) {
    return {(Screen_Width - Form_Width) / 2, (Screen_Height - Form_Height) / 2};
}

Form_Position In_Bereich(Form_Position p, double Area_Width, double Area_Height, double Form_Width,
                         double Form_Height) {
    const auto hinein = [](double kante, double bereich, double groesse) {
        // The outer max must come last: area 300 and size 400 give -100, which becomes 0.
        return std::max(0.0, std::min(kante, bereich - groesse));
    };
    return {hinein(p.Left, Area_Width, Form_Width), hinein(p.Top, Area_Height, Form_Height)};
}

}  // namespace MVMOD2
