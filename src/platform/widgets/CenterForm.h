#pragma once
// Centres a window on its screen (platform/plain/Services.h has the arithmetic).
//
// The arithmetic works in twips, the unit the window positions of the program are given in:
// 1440 twips per inch, so twips = pixels x 1440 / logical dpi of the screen, which is pixels x 15
// at the usual 96 dpi. The window's outer size (with its frame, once it has one) is centred on
// the whole screen, not on its free work area, and its size is left as it is. A window that has
// not been shown yet is centred again when it first shows, with the size its layout then gives
// it (unless it was moved elsewhere in between). A widget that is not a window (an MDI child)
// stands in the middle of the screen too, placed in its parent's coordinates, as far as it then
// lies wholly inside its parent; else it moves in, and a child larger than its parent stands at
// the parent's top left corner.
class QScreen;
class QWidget;

namespace MVMOD2 {

void Center_Form(QWidget* form);

// Twips per pixel of a screen: 1440 / its logical dpi (15 at 96 dpi).
double Twips_per_Pixel(const QScreen* screen);

}  // namespace MVMOD2
