/*
 * Turns drawing calls into backend hooks and keeps the state between them. The figure calls
 * resolve colour, pen and fill from the stored state, hand scale-unit coordinates to a virtual
 * hook and then move the current point, from which LineTo, LineStep and Print go on. Scale units
 * and device pixels are converted through unitsPerPixelX and unitsPerPixelY, which depend on scale
 * mode, device size and resolution. Text extents are cached in pixels and converted on return, so
 * a change of scale needs no new measuring.
 */
#include "platform/widgets/Surface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>

namespace morvalen::platform {

namespace {
constexpr double kTwipsPerInch = 1440.0;

bool isSymbolFont(const QString& name) { return name.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0; }

bool isSansAlias(const QString& name) {
    static const QStringList aliases = {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                        QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Helvetica")};
    for (const QString& a : aliases)
        if (name.compare(a, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An empty text counts as one line, and a trailing line feed adds one: "a\n" gives 2.
int lineCount(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\n'))) + 1; }
}  // namespace

// Red sits in the lowest byte: 0x0000FF is pure red, the reverse of Qt's 0xRRGGBB order.
QColor toQColor(RgbColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QFont Surface::mappedFont(const QString& name, double points, bool bold) {
    QFont font;
    if (isSymbolFont(name)) {
        font.setFamilies({QStringLiteral("Symbola"), QStringLiteral("Noto Sans Symbols2")});
    } else if (isSansAlias(name) || name.isEmpty()) {
        font.setFamilies({QStringLiteral("DejaVu Sans")});
    } else {
        // The second family is the fallback Qt takes when the named one is not installed.
        font.setFamilies({name, QStringLiteral("DejaVu Sans")});
    }
    // Sizes below one point cannot be rendered; tiny glyph texts still get a readable minimum.
    font.setPointSizeF(std::max(1.0, points));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Each character maps to exactly one, so the length never changes. Code 97, for example, gives
// 0x2648 + 3 = U+264B.
QString Surface::mappedText(const QString& fontName, const QString& text) {
    if (!isSymbolFont(fontName)) return text;
    // The symbol font carries the twelve zodiac signs at the codes 94..105 and a left-right
    // arrow at 243; the installed fonts have them at their Unicode places U+2648..U+2653 and
    // U+2B04.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const ushort code = ch.unicode();
        if (code >= 94 && code <= 105)
            out.append(QChar(static_cast<char16_t>(0x2648 + (code - 94))));
        else if (code == 243)  // the white left-right arrow
            out.append(QChar(static_cast<char16_t>(0x2B04)));
        else
            out.append(ch);
    }
    return out;
}

// The cache key. A font property that changes text extents must be part of it, or the caches would
// return another font's measure.
Surface::Mass Surface::mass(const QString& text) const {
    return {fontName_, text, fontSize_, deviceDpi(), fontBold_, fontItalic_};
}

// The width of the widest line. It turns negative under a user scale that runs from right to left,
// because unitsPerPixelX does.
double Surface::TextWidth(const QString& text) const {
    // A bound on what is kept: a long run of different texts starts the store afresh.
    constexpr qsizetype kHoechstens = 4096;
    const Mass schluessel = mass(text);
    auto da = breiten_.constFind(schluessel);
    if (da == breiten_.constEnd()) {
        QFontMetricsF fm(currentFont(), metricsDevice());
        double widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(mappedText(fontName_, line)));
        // Clearing must come before the insert: afterwards it would leave `da` pointing into an
        // emptied hash.
        if (breiten_.size() >= kHoechstens) breiten_.clear();
        da = breiten_.insert(schluessel, widest);
    }
    return *da * unitsPerPixelX();
}

double Surface::TextHeight(const QString& text) const {
    // The line height does not depend on the text, so the key holds an empty one and each font and
    // resolution needs a single entry.
    const Mass schluessel = mass(QString());
    auto da = hoehen_.constFind(schluessel);
    if (da == hoehen_.constEnd())
        da = hoehen_.insert(schluessel, QFontMetricsF(currentFont(), metricsDevice()).height());
    return *da * lineCount(text) * unitsPerPixelY();
}

QRectF Surface::TextInk(const QString& text) const {
    const QString kern = text.trimmed();
    if (kern.isEmpty()) return {};
    const QFontMetricsF fm(currentFont(), metricsDevice());
    // The index of the trimmed text equals the number of leading blanks, so this is the advance
    // they take up.
    const double vor = fm.horizontalAdvance(mappedText(fontName_, text.left(text.indexOf(kern))));
    // The tight bounds are relative to the baseline, with negative tops above it; adding the
    // ascent moves the origin to the top-left corner.
    const QRectF b = fm.tightBoundingRect(mappedText(fontName_, kern)).translated(vor, fm.ascent());
    return {b.left() * unitsPerPixelX(), b.top() * unitsPerPixelY(), b.width() * unitsPerPixelX(),
            b.height() * unitsPerPixelY()};
}

// HasBackColor serves as the test for paper. At 1200 dpi the minimum is 0.1 / 25.4 * 1200, about
// 4.7 pixels.
double Surface::MinimumPenPixels() const {
    constexpr double kMindestMm = 0.1;
    return HasBackColor() ? 0.0 : kMindestMm / 25.4 * deviceDpi();
}

double Surface::penWidth() const { return std::max<double>(drawWidth_, MinimumPenPixels()); }

RgbColor Surface::BackColor() const {
    if (!HasBackColor()) throw SurfaceError("the surface has no BackColor");
    return backColor_;
}

void Surface::BackColor(RgbColor c) {
    if (!HasBackColor()) throw SurfaceError("the surface has no BackColor");
    backColor_ = c;
}

// The current point keeps its numbers, so after a change of mode it names another place.
void Surface::ScaleMode(int mode) {
    if (mode == vbUser) {
        // Switching to a user scale keeps the current extent as its starting point.
        userLeft_ = ScaleLeft();
        // ScaleLeft and its siblings still answer in the old mode here, so scaleMode_ must be set
        // after these four reads.
        userTop_ = ScaleTop();
        userWidth_ = ScaleWidth();
        userHeight_ = ScaleHeight();
    }
    // A mode other than pixels or user falls back to twips.
    scaleMode_ = (mode == vbPixels || mode == vbUser) ? mode : vbTwips;
}

// The extents may be negative, which flips an axis: Scale(0, 100, 100, 0) stores a height of -100,
// and y then grows upwards.
void Surface::Scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1) return;  // a scale without extent cannot map anything
    userLeft_ = x1;
    userTop_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
    scaleMode_ = vbUser;
}

double Surface::ScaleLeft() const { return scaleMode_ == vbUser ? userLeft_ : 0.0; }
double Surface::ScaleTop() const { return scaleMode_ == vbUser ? userTop_ : 0.0; }

double Surface::ScaleWidth() const {
    if (scaleMode_ == vbUser) return userWidth_;
    const double px = deviceSize().width();
    // 960 pixels at 96 dpi give 960 * 1440 / 96 = 14400 twips.
    return scaleMode_ == vbPixels ? px : px * kTwipsPerInch / deviceDpi();
}

double Surface::ScaleHeight() const {
    if (scaleMode_ == vbUser) return userHeight_;
    const double px = deviceSize().height();
    return scaleMode_ == vbPixels ? px : px * kTwipsPerInch / deviceDpi();
}

// In twips whatever the scale mode, unlike ScaleWidth.
double Surface::Width() const { return deviceSize().width() * kTwipsPerInch / deviceDpi(); }
double Surface::Height() const { return deviceSize().height() * kTwipsPerInch / deviceDpi(); }

// Twips at 96 dpi give 15 units per pixel; a user width of 200 on 800 pixels gives 0.25.
double Surface::unitsPerPixelX() const {
    switch (scaleMode_) {
        case vbPixels:
            return 1.0;
        case vbUser: {
            const double px = deviceSize().width();
            // A device without width yields 1.0, so that toDevice, which divides by this factor,
            // never divides by infinity or an undefined value.
            return px > 0 ? userWidth_ / px : 1.0;
        }
        default:
            return kTwipsPerInch / deviceDpi();
    }
}

double Surface::unitsPerPixelY() const {
    switch (scaleMode_) {
        case vbPixels:
            return 1.0;
        case vbUser: {
            const double px = deviceSize().height();
            return px > 0 ? userHeight_ / px : 1.0;
        }
        default:
            return kTwipsPerInch / deviceDpi();
    }
}

QPointF Surface::toDevice(QPointF p) const {
    return {(p.x() - ScaleLeft()) / unitsPerPixelX(), (p.y() - ScaleTop()) / unitsPerPixelY()};
}

// The inverse of toDevice. With a left edge of 100 and 0.25 units per pixel, pixel 40 lies at 40 *
// 0.25 + 100 = 110.
QPointF Surface::pixelsToScale(QPointF px) const {
    return {px.x() * unitsPerPixelX() + ScaleLeft(), px.y() * unitsPerPixelY() + ScaleTop()};
}

// A length stays positive even where a mirrored user scale makes the factor negative.
double Surface::toDeviceX(double length) const { return length / std::abs(unitsPerPixelX()); }

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<RgbColor> color, LineForm form) {
    const QPointF a(x1, y1), b(x2, y2);
    switch (form) {
        case Plain:
            drawLine(a, b, pen(color));
            break;
        case Box:
            // FillStyle matters for Box alone; BoxFilled fills whatever the style says.
            drawRect(a, b, pen(color), fillStyle_ == vbFSSolid ? std::optional<RgbColor>(fillColor_) : std::nullopt);
            break;
        case BoxFilled: {
            const Pen p = pen(color);
            drawRect(a, b, p, p.color);
            break;
        }
    }
    curX_ = x2;
    curY_ = y2;
}

void Surface::LineTo(double x2, double y2, std::optional<RgbColor> color, LineForm form) {
    Line(curX_, curY_, x2, y2, color, form);
}

// The offset counts from the old current point: from (10, 10), a step of (5, 0) ends at (15, 10).
void Surface::LineStep(double dx, double dy, std::optional<RgbColor> color, LineForm form) {
    Line(curX_, curY_, curX_ + dx, curY_ + dy, color, form);
}

void Surface::Circle(double x, double y, double r, std::optional<RgbColor> color) {
    drawCircle(QPointF(x, y), r, pen(color),
               fillStyle_ == vbFSSolid ? std::optional<RgbColor>(fillColor_) : std::nullopt);
    curX_ = x;
    curY_ = y;
}

void Surface::Arc(double x, double y, double r, double start, double end, std::optional<RgbColor> color) {
    // The angles go on as given, so drawArc itself has to deal with end < start.
    drawArc(QPointF(x, y), r, start, end, pen(color));
    curX_ = x;
    curY_ = y;
}

void Surface::PSet(double x, double y, std::optional<RgbColor> color) {
    drawPoint(QPointF(x, y), color.value_or(foreColor_), penWidth());
    curX_ = x;
    curY_ = y;
}

void Surface::Print(const QString& text, bool lineBreak) {
    // Without the carriage returns, "\r\n" counts as one break.
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        drawText(QPointF(curX_, curY_), line, foreColor_);
        const bool last = i == lines.size() - 1;
        // Inner line breaks take effect either way; lineBreak decides about the last line alone.
        // "A\nB" without it leaves the current point behind B.
        if (last && !lineBreak) {
            curX_ += TextWidth(line);
        } else {
            // A new line starts at the left edge of the scale, not at the column where the text
            // began.
            curX_ = ScaleLeft();
            curY_ += TextHeight(line);
        }
    }
}

void Surface::Cls() {
    // Reads the field and not BackColor(), which would throw on a surface without a background
    // colour.
    clearAll(backColor_);
    curX_ = ScaleLeft();
    curY_ = ScaleTop();
}

}  // namespace morvalen::platform
