#pragma once
// What the print procedures share among themselves.

namespace Print {

// A layout's pen width as the printer takes it: whole pixels, halves to the even neighbour.
int Stiftbreite(float breite);

}  // namespace Print
