#pragma once
// The parts of the chart wheel that the window and the printed page draw alike: which chart sits
// inside and outside, the aspect lines, the sign ring with its glyphs and the degree scale. Each
// draws on any surface around a centre with radii of the caller's own, so the window's measures
// and a print layout's radii use the very same strokes.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "wheel/WheelGeometry.h"

class clHoroskop;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::wheel {

// The charts of the current kind (Config_Horoskopart) and Horoskop_akt. A synastry shows its
// first partner inside and its second outside; a kind with Radix_innen the radix inside and the
// chart outside; every other kind the chart inside and, on two-ring kinds, the radix outside.
// The aspect lines join a point of `aspectFirst` to one of `aspectSecond`. `reference` is the
// ascendant of the inner chart (0 without houses): the longitude drawn at 9 o'clock. Each
// reference chart is asked for once; a missing one is nullptr (its getter has said so).
struct WheelCharts {
    clHoroskop* inner = nullptr;
    clHoroskop* outer = nullptr;
    clHoroskop* aspectFirst = nullptr;
    clHoroskop* aspectSecond = nullptr;
    int aspectLayer = 0;
    double reference = 0;
};
WheelCharts pickWheelCharts();

// A wheel on a surface: its centre and the longitude drawn at 9 o'clock.
struct WheelFrame {
    QPointF centre;
    double reference = 0;
    float angle(double longitude) const { return wheelAngle(longitude, reference); }
    // The point at radius r and wheel angle a (radians).
    QPointF at(float a, float r) const;
};

// The active aspects of the current chart that the current screen layout shows, as lines between
// the two points' true positions on the circle of `radius`, in the aspect colours of colour
// scheme `scheme` (1 screen, 2 printer); the remainder of a colour by 3 is its line style. The
// caller sets the line width; the line style is solid again afterwards.
void drawAspectLines(morvalen::platform::Surface& surface, const WheelFrame& frame, const WheelCharts& charts,
                     float radius, int scheme);

// The zodiac ring's twelve sign boundaries (black, between `outer` and `inner`) and the sign
// glyphs centred between them in the element colours of `scheme`, in the symbol font at
// `fontSize` points. The caller sets the line width. Returns the glyphs' boxes (as set, in the
// surface's units), for the lines drawn later to keep off them.
std::vector<QRectF> drawSignRing(morvalen::platform::Surface& surface, const WheelFrame& frame, float outer,
                                 float inner, int scheme, double fontSize, bool bold);

// The degree scale: 361 black ticks from `inner` outwards, to `tenth` every ten degrees and to
// `whole` at every other degree. The caller sets the line width.
void drawDegreeScale(morvalen::platform::Surface& surface, const WheelFrame& frame, float inner, float whole,
                     float tenth);

// Small helpers of every wheel: a catalogue colour (a Single) as the surface takes it, whether a
// chart has houses (clHoroskop::Hat_Haeuser: a system and cusps), a line between two points.
std::int32_t rgb(float colour);
bool hasHouses(const clHoroskop& h);

// Where point i of a horizon chart stands in the horizon diagram: its azimuth (counted from the
// south point through the west) turned so that W lies at 0 degrees, N at 90, O at 180 and S at
// 270, in [0, 360). Nothing for a point not shown: an inactive one, and Luzifer, whose azimuth is
// never computed (it would be whatever an earlier chart left).
std::optional<double> horizonDegrees(const clHoroskop& h, int i);
void line(morvalen::platform::Surface& s, QPointF a, QPointF b);

// Text centred on a point, measured in the surface's current font.
void printCentred(morvalen::platform::Surface& surface, const QString& text, QPointF p);

// The stretch [t0, t1] of the segment a + t (b - a), 0 <= t <= 1, that lies inside r
// (Liang-Barsky); nothing when the segment misses r. With touchCounts a segment that only runs
// along r's edge or touches it at one point counts as inside (a stretch of length 0).
std::optional<std::pair<double, double>> stretchInside(QPointF a, QPointF b, const QRectF& r, bool touchCounts = false);

// The end of the segment a-b, cut short where it would enter one of the boxes (with a margin of a
// tenth of the segment's length); a when it starts inside one. Keeps the outer ring's connectors
// out of the axes' texts.
QPointF stopBefore(QPointF a, QPointF b, const std::vector<QRectF>& boxes);
// The line a-b without its stretches inside the boxes (each widened by `margin`): a line that
// would cross a glyph or a label stops short of it and goes on beyond it.
void lineAround(morvalen::platform::Surface& s, QPointF a, QPointF b, const std::vector<QRectF>& boxes, double margin);

// Whether an end of l stands just left of text box t at its mid-height, l running on away from it
// to the left, nearer than `weite`: the end reads as a minus sign in front of the text.
bool liestSichAlsMinus(const QLineF& l, const QRectF& t, double weite);

// Whether a label whose ink's middle stands at p reads as the label of the axis arm at wheel angle
// `eigen`, the four arms of the AC, MC, DC and IC leaving `mitte` at the angles `arme`: no other
// arm runs between p and its arm (the shorter way round the centre), and the arm nearest p is its
// own or, for a degree that names both ends of its axis, the arm at `auch`. A reader takes the
// label for the arm it stands nearest, the more so where another arm lies between.
bool liestAlsAchse(QPointF mitte, QPointF p, const std::array<double, 4>& arme, double eigen,
                   std::optional<double> auch = std::nullopt);
// Whether a label at p reads as the one of the line at wheel angle `eigen` among lines of any number
// (`linien`: the cusp lines, the axes' arms among them): none of the others runs between p and it,
// and none stands nearer p's direction from the centre than it.
bool liestAlsLinie(QPointF mitte, QPointF p, const std::vector<double>& linien, double eigen);

}  // namespace morvalen::wheel
