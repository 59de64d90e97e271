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

// Whether the stretch from a to b runs through rectangle r: starts or ends in it, crosses it, or
// touches it (runs along an edge, meets a corner); stretchInside with touchCounts.
bool laeuftDurch(const QRectF& r, QPointF a, QPointF b);
// Whether none of `linien` runs through a label's ground `grund`: a line through it would break at
// the label or strike through it, and a line that runs into a label reads as pointing at it.
bool keineLinieDurch(const QRectF& grund, const std::vector<QLineF>& linien);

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
// The same with the label's own arm (and `auch`) named by its place among `arme` (0 AC, 1 MC, 2 DC,
// 3 IC): where two axes lie a fraction of a degree apart their arms are told apart by which they
// are, not by where they run, so that the other axis' arm is never taken for the label's own.
enum class Achsenarm { AC = 0, MC = 1, DC = 2, IC = 3 };
bool liestAlsAchse(QPointF mitte, QPointF p, const std::array<double, 4>& arme, Achsenarm eigen,
                   std::optional<Achsenarm> auch = std::nullopt);
// Whether a label at p reads as the one of the line at wheel angle `eigen` among lines of any number
// (`linien`: the cusp lines, the axes' arms among them): none of the others runs between p and it,
// and none stands nearer p's direction from the centre than it.
bool liestAlsLinie(QPointF mitte, QPointF p, const std::vector<double>& linien, double eigen);

// How far along the ring from its point a label still reads as its own, in degrees: a cusp's
// degree, among the other cusps' lines, and every other label (a little short of 20°, where the
// eye no longer joins a label to its point).
constexpr double kSpitzenWeiteGrad = 15;
constexpr double kLeseWeiteGrad = 19.5;

// What a label on the wheel names (liestAlsEigenes): its point in wheel angles (radians) and how a
// reader measures it against what stands around it.
//   - Laenge: a longitude (a lunation's disc, a second chart's glyph): no axis between;
//   - Linie: a cusp's line (its degree): its own line the nearest, none of the others between;
//   - Achse: an axis' arm (its label, its degree; `auch` the other end, which a degree names as
//     well; `arm` and `armAuch` which arms of the surroundings they are, where the caller knows):
//     its own arm the nearest by a clear margin, none between; a degree inside the rim, where the
//     cusp lines run, by its own line among them as well;
//   - Haus: a house, from its cusp `von` to the next `bis` the way the houses run (its number):
//     inside it, or beside it with no axis between, not even the one that bounds it, and inside the
//     rim, where the cusp lines run, none of those between either.
// `weite`: how far along the ring from its point (from the nearer end of a house) it may stand.
struct Lesart {
    enum class Art { Laenge, Linie, Achse, Haus };
    Art art = Art::Laenge;
    double von = 0, bis = 0;
    std::optional<double> auch;
    double weite = 0;
    // Without them an axis' arms are found by their angles, the nearest to `von` and `auch`.
    std::optional<Achsenarm> arm = std::nullopt, armAuch = std::nullopt;
};
// What stands on the wheel that a label may be read by instead: the axes' four arms (AC, MC, DC,
// IC; none without houses), the cusp lines (the axes among them), the tables beside the wheel and
// the labels already set that a label must not stand behind.
struct Leseumfeld {
    QPointF mitte;
    double rand = 0;  // the outer circle's radius
    std::vector<double> arme;
    std::vector<double> linien;
    std::vector<QRectF> tabellen;
    std::vector<QRectF> labels;
};
// The one test every label of the wheel passes just before it is used, on paper and on the screen
// alike, however its place was found: it reads as its own point's where the middle of its ink
// stands within its reach, by its own line (as above), with no axis between it and its point and
// no table's rule or other label on the way from it to its point (at the rim, or at its own
// radius inside it). A place that fails is never taken: the label is left out, or takes another
// form that cannot mislead.
bool liestAlsEigenes(const Leseumfeld& u, const Lesart& l, const QRectF& tinte);
// Whether the middle of a point's glyph (`tinte`) stands on one of the axes' arms, within a tenth
// of a degree, where its point (wheel angle `punkt`) does not: centred on an axis' line it reads as
// standing on the axis, and measured a hair the other way as beyond it. Its point's own side of
// the arm is clear.
bool mitteAufFremdemArm(const Leseumfeld& u, double punkt, const QRectF& tinte);
// The test a point's glyph passes on paper and on the screen alike: its ink reads as its point's
// (liestAlsEigenes, Art::Laenge, within `weite` radians of wheel angle `punkt`) and its middle is
// not centred on another axis' line (mitteAufFremdemArm).
bool liestAlsGlyphe(const Leseumfeld& u, double punkt, double weite, const QRectF& tinte);

}  // namespace morvalen::wheel
