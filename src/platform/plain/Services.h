#pragma once
// Small helpers that every part of the program uses: the field splitter and the centring of a
// window, the latter as a pure function of the sizes (the window adapter is in
// platform/widgets/CenterForm.h).
#include <string>

namespace Service {

// Field n (counted from 1) of a text whose fields are divided by separator; a field may be empty.
// When the text has no field n the separator itself comes back, which is how callers recognise a
// missing field. n below 1 reads as 1. Characters are compared exactly (case-sensitive).
// Examples with ";": field 2 of "a;b;c" is "b", field 3 of "a;b;" is "", field 3 of "a;b" is ";".
std::string Get_Token(const std::string& text, int n, const std::string& separator);
// Literal texts (there is also a QString form in platform/Services.h).
inline std::string Get_Token(const char* text, int n, const char* separator) {
    return Get_Token(std::string(text), n, std::string(separator));
}

}  // namespace Service

namespace MVMOD2 {

struct Form_Position {
    double Left;
    double Top;
};

// The left and top edge that centre a window of the given size on a screen of the given size, in
// any one unit (the program uses twips): (screen - window) / 2 without rounding. A window larger
// than the screen gets a negative edge; its size is never changed.
Form_Position Center_Form(double Screen_Width, double Screen_Height, double Form_Width, double Form_Height);

// A child window's left and top edge (in its area's coordinates, the area being the main window's
// client area) moved into the area where the window fits: its right and bottom edges no farther
// than the area's, its left and top edges never before them. A window wider or higher than the
// area stands at the area's left or top edge.
Form_Position In_Bereich(Form_Position p, double Area_Width, double Area_Height, double Form_Width, double Form_Height);

}  // namespace MVMOD2
