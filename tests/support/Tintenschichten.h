#pragma once
// A page or a window's picture rendered as the painter renders it, its ink kept in two layers:
// the texts drawn outside any figure (labels, dates) and the figures (a point's or an aspect's
// glyph, drawn between BeginFigure and EndFigure). Other lines are not kept. Every colour but
// white inks black, so that a light aspect colour counts as ink as a dark one does; a white fill
// still covers what it is drawn over in its layer. A test asks where the ink of a text comes
// nearer the ink of a glyph than it may: two inks that touch read as one mark.
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/PainterSurface.h"

namespace morvalen::testing {

class Tintenschichten : public platform::PainterSurface {
public:
    // A surface of `pixel` at `dpi`; with `papier` like the printer (no background colour, the
    // thinnest pens raised to 0.1 mm), else like a window's picture.
    Tintenschichten(QSize pixel, double dpi, bool papier) : groesse_(pixel), dpi_(dpi), papier_(papier) {
        for (QImage* b : {&texte_, &figuren_}) {
            *b = QImage(pixel, QImage::Format_Grayscale8);
            const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
            b->setDotsPerMeterX(dpm);
            b->setDotsPerMeterY(dpm);
            b->fill(Qt::white);
        }
    }
    ~Tintenschichten() override { schliessen(); }

    bool HasBackColor() const override { return !papier_; }

    // Where on the page so far a text's ink comes nearer a glyph's ink than `abstandPx` device
    // pixels (between pixel centres; 1.5 asks for a pixel of white between them, as the 8 pixels
    // around one touch it): one finding per text, with the text, where its ink comes near (mm from
    // the top-left corner), how near and whose glyph.
    std::vector<std::string> textAnGlyphe(double abstandPx, const std::string& wo) {
        schliessen();
        // Grey values below this are ink: any tint a reader sees, the soft edge of a stroke too.
        constexpr int kTinte = 250;
        const int r = static_cast<int>(std::ceil(abstandPx));
        std::vector<std::string> funde;
        std::vector<bool> gemeldet(texte_liste_.size(), false);
        for (int y = 0; y < texte_.height(); ++y) {
            const uchar* zeile = texte_.constScanLine(y);
            for (int x = 0; x < texte_.width(); ++x) {
                if (zeile[x] >= kTinte) continue;
                double naechste = 1e9;
                QPoint bei;
                for (int dy = -r; dy <= r; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= figuren_.height()) continue;
                    const uchar* f = figuren_.constScanLine(yy);
                    for (int dx = -r; dx <= r; ++dx) {
                        const int xx = x + dx;
                        if (xx < 0 || xx >= figuren_.width() || f[xx] >= kTinte) continue;
                        if (std::hypot(dx, dy) < naechste) naechste = std::hypot(dx, dy), bei = QPoint(xx, yy);
                    }
                }
                if (naechste >= abstandPx) continue;
                for (size_t i = 0; i < texte_liste_.size(); ++i) {
                    if (gemeldet[i] || !texte_liste_[i].box.adjusted(-1, -1, 1, 1).contains(QPointF(x, y))) continue;
                    gemeldet[i] = true;
                    const double mm = 25.4 / dpi_;
                    QString glyphe;
                    for (const Figur& f : figuren_liste_)
                        if (f.box.adjusted(-2, -2, 2, 2).contains(QPointF(bei))) glyphe = f.name;
                    funde.push_back(wo + ": \"" + texte_liste_[i].text.toStdString() + "\" at " +
                                    QString::number(x * mm, 'f', 1).toStdString() + ", " +
                                    QString::number(y * mm, 'f', 1).toStdString() + " mm, its ink " +
                                    QString::number(naechste * mm, 'f', 2).toStdString() + " mm from the ink of " +
                                    glyphe.toStdString());
                }
            }
        }
        return funde;
    }

    // A new page: the last one is handed to `seiteFertig` first, then both layers are white again.
    void NewPage() override {
        if (seiteFertig) seiteFertig(*this, seite_);
        schliessen();
        texte_.fill(Qt::white);
        figuren_.fill(Qt::white);
        texte_liste_.clear();
        figuren_liste_.clear();
        ++seite_;
    }
    std::function<void(Tintenschichten&, int)> seiteFertig;
    // The page being drawn, from 1.
    int seite() const { return seite_; }

    void BeginFigure(const QString& name) override {
        if (figur_++ == 0) figuren_liste_.push_back({QRectF(), name});
    }
    void EndFigure() override { figur_ = std::max(0, figur_ - 1); }

protected:
    QPainter* activePainter() override {
        QImage* ziel = figur_ > 0 ? &figuren_ : text_ ? &texte_ : nullptr;
        if (!ziel) return nullptr;
        if (ziel != ziel_) {
            schliessen();
            maler_ = std::make_unique<QPainter>(ziel);
            maler_->setRenderHint(QPainter::Antialiasing, true);
            maler_->setRenderHint(QPainter::TextAntialiasing, true);
            ziel_ = ziel;
        }
        return maler_.get();
    }
    void drawLine(QPointF a, QPointF b, const Pen& pen) override {
        dazu(QRectF(toDevice(a), toDevice(b)).normalized());
        PainterSurface::drawLine(a, b, schwarz(pen));
    }
    void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        dazu(QRectF(toDevice(a), toDevice(b)).normalized());
        PainterSurface::drawRect(a, b, schwarz(pen), fuellung(fill));
    }
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        const QPointF m = toDevice(c);
        const double rd = toDeviceX(r);
        dazu(QRectF(m.x() - rd, m.y() - rd, 2 * rd, 2 * rd));
        PainterSurface::drawCircle(c, r, schwarz(pen), fuellung(fill));
    }
    void drawArc(QPointF c, double r, double start, double end, const Pen& pen) override {
        const QPointF m = toDevice(c);
        const double rd = toDeviceX(r);
        dazu(QRectF(m.x() - rd, m.y() - rd, 2 * rd, 2 * rd));
        PainterSurface::drawArc(c, r, start, end, schwarz(pen));
    }
    void drawPoint(QPointF p, platform::RgbColor color, double width) override {
        dazu(QRectF(toDevice(p), QSizeF(0, 0)));
        PainterSurface::drawPoint(p, farbe(color), width);
    }
    void drawText(QPointF oben, const QString& text, platform::RgbColor color) override {
        // A text inside a figure is a glyph's (the axes' names); outside, a label of its own.
        text_ = figur_ == 0;
        const QRectF ink = TextInk(text);
        if (!ink.isEmpty()) {
            const QRectF box(toDevice(oben + ink.topLeft()), toDevice(oben + ink.bottomRight()));
            if (text_)
                texte_liste_.push_back({box, text});
            else
                dazu(box);
        }
        PainterSurface::drawText(oben, text, farbe(color));
        text_ = false;
    }
    void clearAll(platform::RgbColor) override {}
    QSizeF deviceSize() const override { return QSizeF(groesse_); }
    double deviceDpi() const override { return dpi_; }
    QPaintDevice* metricsDevice() const override { return const_cast<QImage*>(&texte_); }

private:
    static platform::RgbColor farbe(platform::RgbColor c) { return c == platform::vbWhite ? c : platform::vbBlack; }
    static Pen schwarz(Pen p) {
        p.color = farbe(p.color);
        return p;
    }
    static std::optional<platform::RgbColor> fuellung(std::optional<platform::RgbColor> f) {
        if (f) *f = farbe(*f);
        return f;
    }
    void schliessen() {
        if (maler_) maler_->end();
        maler_.reset();
        ziel_ = nullptr;
    }

    struct Text {
        QRectF box;  // device pixels
        QString text;
    };
    struct Figur {
        QRectF box;  // device pixels, the middles of its strokes
        QString name;
    };
    // The box of what the figure being drawn has drawn so far, to name it in a finding.
    void dazu(QRectF r) {
        if (figur_ == 0 || figuren_liste_.empty()) return;
        QRectF& b = figuren_liste_.back().box;
        b = b.isNull() ? r : b.united(r);
    }
    std::vector<Figur> figuren_liste_;
    QSize groesse_;
    double dpi_;
    bool papier_;
    QImage texte_, figuren_;
    std::unique_ptr<QPainter> maler_;
    QImage* ziel_ = nullptr;
    int figur_ = 0;
    bool text_ = false;
    int seite_ = 1;
    std::vector<Text> texte_liste_;
};

}  // namespace morvalen::testing
