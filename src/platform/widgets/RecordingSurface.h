#pragma once
// A surface that draws nothing and writes every primitive as a line of text, in scale units,
// for tests that compare what a routine drew:
//   Line (x1,y1)-(x2,y2) color=C [width=W] [style=dash|dot]
//   Box (x1,y1)-(x2,y2) color=C fill=F|none [width=W] [style=...]
//   Circle (x,y) r=R color=C fill=F|none [width=W] [style=...]
//   Arc (x,y) r=R from=A to=B color=C [width=W] [style=...]
//   PSet (x,y) color=C [width=W]
//   Print (x,y) "text" font=Name size=S [bold] [italic] [underline] color=C
//   Cls color=C | NewPage | EndDoc | KillDoc
// Numbers are written with at most three decimals. A filled box (BoxFilled) logs as a Box whose
// fill is its own colour. Texts are measured with the real fonts at the surface's resolution,
// 96 dots per inch unless given (a page test records at a printer's resolution).
#include <QImage>
#include <QStringList>

#include "platform/widgets/Surface.h"

namespace morvalen::platform {

class RecordingSurface : public Surface {
public:
    // A surface of the given pixel size; without a background colour it behaves as the printer.
    explicit RecordingSurface(QSize pixels = QSize(1000, 1000), bool hasBackColor = true, double dpi = 96.0);

    const QStringList& log() const { return log_; }
    void clearLog() { log_.clear(); }

    bool HasBackColor() const override { return hasBackColor_; }
    void NewPage() override { log_ << QStringLiteral("NewPage"); }
    void EndDoc() override { log_ << QStringLiteral("EndDoc"); }
    void KillDoc() override { log_ << QStringLiteral("KillDoc"); }

    // A number as the log writes it.
    static QString num(double v);

protected:
    void drawLine(QPointF a, QPointF b, const Pen& pen) override;
    void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) override;
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) override;
    void drawArc(QPointF c, double r, double start, double end, const Pen& pen) override;
    void drawPoint(QPointF p, RgbColor color, double width) override;
    void drawText(QPointF topLeft, const QString& text, RgbColor color) override;
    void clearAll(RgbColor back) override;

    QSizeF deviceSize() const override { return QSizeF(size_); }
    double deviceDpi() const override { return dpi_; }
    QPaintDevice* metricsDevice() const override { return &metrics_; }

private:
    QSize size_;
    bool hasBackColor_;
    double dpi_;
    mutable QImage metrics_;
    QStringList log_;
};

}  // namespace morvalen::platform
