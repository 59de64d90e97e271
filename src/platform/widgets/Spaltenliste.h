#pragma once
// The lists whose lines are padded with blanks into columns (the place chooser's, the browser's
// and the base-chart chooser's): a font of fixed pitch, "Courier New" 9 points, and rows as high
// as what the font draws needs. A row of the item views is only as high as the font's line, which
// leaves the dots of capital umlauts ("Österreich", "Öztürk") and the descenders of the row above
// nothing between them, or cuts the dots off; these rows keep one blank pixel line above and below
// their ink.
class QAbstractItemView;
class QFont;

namespace morvalen::platform {

void Spaltenliste(QAbstractItemView* liste);

// The height of a row whose text, drawn in the middle of the row as the item views draw it, keeps
// the ink of every capital with its accent and every descender of `schrift` inside the row, with a
// blank pixel line above and below.
int Zeilenhoehe(const QFont& schrift);

}  // namespace morvalen::platform
