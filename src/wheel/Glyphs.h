#pragma once
// The point, lunation and aspect glyphs, drawn stroke by stroke on any surface (window, picture
// or printer) so that every view shows the same figures at any size. A glyph's origin is the
// surface's current point when the call is made: the top-left corner for the points 1-14, the
// top-left corner of the text for AC (15) and MC (16), the centre for the lunation marks
// 100 full moon, 101 new moon, 102 solar eclipse, 103 lunar eclipse. One glyph unit is `size`
// surface units.
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "platform/widgets/Surface.h"

// Start-up switch (setting "no_objback"): glyphs are drawn without their background boxes.
extern bool No_Objback;

namespace COMMON {

// Draws glyph `id` in `colour` with an optional label below it (in the surface's current font).
// Leaves ForeColor and FillColor at the colour; FillStyle solid after SON, LIL and the new moon,
// transparent after every other known glyph, untouched for an unknown id (which draws nothing).
void Draw_Symbol_Text(morvalen::platform::Surface& surface, std::int16_t id, float colour, float size,
                      const QString& label);
void Draw_Symbol(morvalen::platform::Surface& surface, std::int16_t id, float colour, float size);
// Draw_Symbol for a table's cell: AC and MC, letters in the surface's current font elsewhere,
// are set in a size of their own that keeps them within the measure of the other glyphs at
// `size` (16 units high, 18 wide), so that they neither outgrow a cell nor run into the next
// glyph. The surface's font size is left as it was.
void Draw_Symbol_Zelle(morvalen::platform::Surface& surface, std::int16_t id, float colour, float size);
// Width and height, in surface units, that glyph `id` with its label takes.
void Get_Symbol_Size(const morvalen::platform::Surface& surface, std::int16_t id, float size, const QString& label,
                     float& width, float& height);
// The box a printed point needs for everything Draw_Symbol_Text puts on the paper (the glyph's
// strokes, some of which reach past its nominal size, and the label in the surface's current
// font, with a blank after it), and where the glyph's origin lies in it: (dx, dy) from the box's
// top-left corner. For the points 1-14; other ids get their Get_Symbol_Size with the label's
// width and the origin at the corner.
struct Symbol_Feld {
    float w = 0, h = 0, dx = 0, dy = 0;
    float blank = 0;  // the blank after the label, part of w
    // The same box with `luft` of air after it, to the right and below: on the right as far as
    // the blank after the label leaves it short.
    Symbol_Feld mitLuft(float luft) const { return {w + std::max(0.0f, luft - blank), h + luft, dx, dy, blank}; }
};
Symbol_Feld Get_Symbol_Feld(const morvalen::platform::Surface& surface, std::int16_t id, float size,
                            const QString& label);
// How far a glyph's nominal width (part of its box) reaches past its ink on the right, at `size`:
// a label set right of the glyph starts at the ink, not at the empty rest of the nominal width.
float Leerraum_rechts(std::int16_t id, float size);
// Where the strokes of point glyph `id` (1-14) at `size` reach, from its origin; an empty box for
// every other id.
QRectF Tintenfeld(std::int16_t id, float size);
// How far right of the glyph's origin Draw_Symbol_Text sets the label of point glyph `id` (1-14) at
// `size` (left of it where negative); 0 for every other id.
double Label_links(std::int16_t id, float size);
// The air a glyph on a wheel keeps after its strokes, in the surface's units: its pen of
// `stiftPixel` and the thinnest line that shows (0.1 mm on paper, a pixel on the screen). Two
// glyphs whose boxes keep it never meet: their pens stay a visible line apart.
float Glyphenluft(const morvalen::platform::Surface& surface, int stiftPixel);
// The ground of a point on a wheel: field `f` with its top-left corner at (x, y), without the
// blank after the label, filled in the surface's background colour. Drawn before the glyph, it
// hides the lines under glyph and label (the aspect lines, a neighbour's connector), as the
// label's own blank does; nothing while glyphs are drawn without their backgrounds.
void Draw_Symbol_Grund(morvalen::platform::Surface& surface, const Symbol_Feld& f, double x, double y);
// The surface's background colour; white for a surface without one (the printer).
float Get_BackColor(const morvalen::platform::Surface& surface);
// Draws the glyph of an aspect angle (whole degrees); angles without a figure of their own print
// the aspect catalogue's glyph text for exactly that angle, or "X". Restores the font.
void Draw_Aspektsymbol(morvalen::platform::Surface& surface, std::int16_t Winkel, float colour, float size);
// Where the ink of that glyph runs, in its own units (multiply by `size`, add the pen): the
// centres of its highest, lowest, rightmost and leftmost strokes; for a glyph text its font's
// line, and no known right end.
struct Aspektsymbol_Umriss {
    double oben, unten, rechts;
    double links = 5;
};
Aspektsymbol_Umriss Aspektsymbol_Ausdehnung(std::int16_t Winkel);
// Size and upward shift (dy <= 0) of that glyph drawn from the top of a grid cell at `size`, so
// that its lowest stroke ends above `bis` (an orb's digits) while its highest stays `ab` below
// the cell's top, both measured from that top: it moves up first and is drawn smaller only where
// moving is not enough.
struct Aspektsymbol_Platz {
    double size, dy;
};
Aspektsymbol_Platz Aspektsymbol_ueber_Orbis(std::int16_t Winkel, double size, double bis, double ab);

}  // namespace COMMON
