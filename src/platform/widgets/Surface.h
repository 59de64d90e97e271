#pragma once
// The one drawing interface that windows, pictures and the printer share. Everything that draws
// glyphs, wheels, graphics or printed pages talks to a Surface: a current point, pen and fill
// state, a font with text extents, and a handful of primitives. Coordinates are in twips unless
// the caller sets pixels or a scale of its own; y grows downwards.
//
// Backends: ImageSurface (a retained picture for windows, see SurfaceWidget.h), PrinterSurface
// (QPrinter, PrinterSurface.h) and RecordingSurface (a text log of every primitive, for tests).
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

class QPaintDevice;
class QColor;

namespace morvalen::platform {

// Windows RGB value: red + 256 * green + 65536 * blue.
using RgbColor = std::int32_t;
QColor toQColor(RgbColor color);
constexpr RgbColor RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr RgbColor vbBlack = 0;
constexpr RgbColor vbWhite = 0xFFFFFF;

// FillStyle values
constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;
// DrawStyle values
constexpr int vbSolid = 0;
constexpr int vbDash = 1;
constexpr int vbDot = 2;
// ScaleMode values
constexpr int vbUser = 0;
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

// A member the surface does not have (the printer's BackColor).
class SurfaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Surface {
public:
    enum LineForm { Plain, Box, BoxFilled };

    virtual ~Surface() = default;

    // Current point, in scale units.
    double CurrentX() const { return curX_; }
    void CurrentX(double x) { curX_ = x; }
    double CurrentY() const { return curY_; }
    void CurrentY(double y) { curY_ = y; }

    RgbColor ForeColor() const { return foreColor_; }
    void ForeColor(RgbColor c) { foreColor_ = c; }
    int FillStyle() const { return fillStyle_; }
    void FillStyle(int style) { fillStyle_ = style; }
    RgbColor FillColor() const { return fillColor_; }
    void FillColor(RgbColor c) { fillColor_ = c; }
    // Line width in device pixels (printer pixels on paper). On paper no pen draws thinner than
    // MinimumPenPixels, so a layout's 1 pixel still shows at 1,200 dots per inch; the stored width
    // stays as the layout gives it.
    int DrawWidth() const { return drawWidth_; }
    void DrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    int DrawStyle() const { return drawStyle_; }
    void DrawStyle(int style) { drawStyle_ = style; }

    // The font as the caller named it ("Arial", "MS Sans Serif", "Wingdings", ...); the surface
    // maps it to an installed font when it draws or measures.
    QString FontName() const { return fontName_; }
    void FontName(const QString& name) { fontName_ = name; }
    double FontSize() const { return fontSize_; }
    void FontSize(double points) { fontSize_ = points; }
    bool FontBold() const { return fontBold_; }
    void FontBold(bool bold) { fontBold_ = bold; }
    bool FontItalic() const { return fontItalic_; }
    void FontItalic(bool italic) { fontItalic_ = italic; }
    bool FontUnderline() const { return fontUnderline_; }
    void FontUnderline(bool underline) { fontUnderline_ = underline; }
    // Extent of a text in the current font, in scale units; the height is one line per line of
    // the text (an empty text is one line high).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Where the glyphs of a one-line text put ink, in scale units from the top-left corner Print
    // sets it at: the glyphs' tight bounds, blanks at either end left out (empty for blanks).
    QRectF TextInk(const QString& text) const;

    // The thinnest pen on paper (a surface without a background colour), 0.1 mm, in device
    // pixels; 0 on the screen, where a pixel is always seen.
    double MinimumPenPixels() const;

    // Background colour; a surface without one (the printer) throws SurfaceError.
    virtual bool HasBackColor() const { return true; }
    RgbColor BackColor() const;
    void BackColor(RgbColor c);

    // Coordinate scale. Twips (1440 per inch) by default; pixels; or a user scale whose top-left
    // corner is (x1, y1) and bottom-right corner (x2, y2).
    int ScaleMode() const { return scaleMode_; }
    void ScaleMode(int mode);
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Size of the whole surface (the paper for the printer) in twips.
    virtual double Width() const;
    virtual double Height() const;
    // A device pixel position (a mouse click) in scale units.
    QPointF pixelsToScale(QPointF pixels) const;

    // Line from (x1, y1) to (x2, y2) in `color` (else ForeColor). Box outlines the rectangle in
    // that colour and fills it with FillColor when FillStyle is solid; BoxFilled fills it with
    // the colour itself. The current point moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<RgbColor> color = std::nullopt,
              LineForm form = Plain);
    // The same from the current point to (x2, y2), or by the offset (dx, dy).
    void LineTo(double x2, double y2, std::optional<RgbColor> color = std::nullopt, LineForm form = Plain);
    void LineStep(double dx, double dy, std::optional<RgbColor> color = std::nullopt, LineForm form = Plain);
    // Circle around (x, y): outline in `color` (else ForeColor), interior filled with FillColor
    // when FillStyle is solid. The current point moves to the centre.
    void Circle(double x, double y, double r, std::optional<RgbColor> color = std::nullopt);
    // Arc from `start` to `end` (radians), counter-clockwise as seen on the surface, passing 2π
    // to 0 when end < start; never filled. The current point moves to the centre.
    void Arc(double x, double y, double r, double start, double end, std::optional<RgbColor> color = std::nullopt);
    // A dot of the current line width; the current point moves to it.
    void PSet(double x, double y, std::optional<RgbColor> color = std::nullopt);
    // Text in ForeColor with its top-left corner at the current point. With a line break the
    // current point goes to the left edge, one text height lower; without, behind the text.
    void Print(const QString& text, bool lineBreak = true);
    // Fills the surface with BackColor; the current point goes to the top-left corner.
    virtual void Cls();

    // Brackets around the strokes of one figure (a point's or an aspect's glyph): a surface that
    // reads its drawing back (the page tests) takes them as one glyph; the others ignore them.
    virtual void BeginFigure(const QString& /*name*/) {}
    virtual void EndFigure() {}

    // Page operations; only the printer (and the recording) act on them.
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void KillDoc() {}

    // The installed font a font name draws with, and the text it draws for a given text
    // (the zodiac codes 94..105 of the Windows symbol font become the Unicode zodiac signs, 243
    // its left-right arrow).
    static QFont mappedFont(const QString& name, double points, bool bold);
    static QString mappedText(const QString& fontName, const QString& text);

protected:
    struct Pen {
        RgbColor color;
        double width;  // device pixels
        int style;
    };
    // Backend hooks, in scale units; colours already resolved; `fill` empty = not filled.
    virtual void drawLine(QPointF a, QPointF b, const Pen& pen) = 0;
    virtual void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) = 0;
    virtual void drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) = 0;
    virtual void drawArc(QPointF c, double r, double start, double end, const Pen& pen) = 0;
    virtual void drawPoint(QPointF p, RgbColor color, double width) = 0;
    virtual void drawText(QPointF topLeft, const QString& text, RgbColor color) = 0;
    virtual void clearAll(RgbColor back) = 0;

    // Device size in device pixels, its resolution, and the device that measures fonts.
    virtual QSizeF deviceSize() const = 0;
    virtual double deviceDpi() const = 0;
    virtual QPaintDevice* metricsDevice() const = 0;

    // Scale units -> device pixels.
    QPointF toDevice(QPointF p) const;
    double toDeviceX(double length) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    QFont currentFont() const {
        QFont f = mappedFont(fontName_, fontSize_, fontBold_);
        f.setItalic(fontItalic_);
        f.setUnderline(fontUnderline_);
        return f;
    }
    // The pen as drawn: the line width, on paper at least MinimumPenPixels.
    double penWidth() const;
    Pen pen(std::optional<RgbColor> color) const { return {color.value_or(foreColor_), penWidth(), drawStyle_}; }

private:
    double curX_ = 0, curY_ = 0;
    RgbColor foreColor_ = vbBlack;
    int fillStyle_ = vbFSTransparent;
    RgbColor fillColor_ = vbBlack;
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;
    RgbColor backColor_ = vbWhite;
    // Text measures in device pixels by font, resolution and text: the printed wheel measures the
    // same labels in the same few sizes many times over while it looks for their places, and
    // shaping a text each time would take most of its time.
    struct Mass {
        QString font, text;
        double punkte, dpi;
        bool fett, kursiv;
        bool operator==(const Mass&) const = default;
        friend size_t qHash(const Mass& m, size_t seed = 0) {
            return qHashMulti(seed, m.font, m.text, m.punkte, m.dpi, m.fett, m.kursiv);
        }
    };
    mutable QHash<Mass, double> breiten_, hoehen_;
    Mass mass(const QString& text) const;
    int scaleMode_ = vbTwips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
};

}  // namespace morvalen::platform
