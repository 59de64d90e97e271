#pragma once
// A recording surface that keeps, beside its log, where ink lands: the ink box of every text run
// (measured with the real fonts, blanks at either end left out), every line with its ends and
// every filled disc (the bodies of the Sun, Moon and Lilith glyphs). Tests ask it which texts
// print over each other, over a disc or across a line.
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <string>
#include <vector>

#include "platform/widgets/RecordingSurface.h"

namespace morvalen::testing {

// Where the ink of `text` lands when it is drawn with its top-left corner at the origin, in the
// pixels of `fm`: blanks at either end left out, the glyphs' tight bounds rather than the line's
// advance and height. `kern` receives the text without its blanks. Empty for a blank text.
inline QRectF tintenBox(const QFontMetricsF& fm, const QString& fontName, const QString& text,
                        QString* kern = nullptr) {
    const QString k = text.trimmed();
    if (kern) *kern = k;
    if (k.isEmpty()) return {};
    const double x = fm.horizontalAdvance(platform::Surface::mappedText(fontName, text.left(text.indexOf(k))));
    const QRectF b = fm.tightBoundingRect(platform::Surface::mappedText(fontName, k));
    return b.translated(x, fm.ascent());
}

class Tinte : public platform::RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;

    struct Text {
        QRectF box;
        QString text;
    };
    struct Scheibe {
        QPointF mitte;
        double r;
    };
    std::vector<Text> texte;
    std::vector<QLineF> linien;
    std::vector<Scheibe> scheiben;

    // Pairs of texts whose ink boxes share more than `spiel` (a fraction of the smaller box's
    // height) both ways.
    std::vector<std::string> textUeberText(double spiel = 0.1) const {
        std::vector<std::string> r;
        for (size_t i = 0; i < texte.size(); ++i)
            for (size_t j = i + 1; j < texte.size(); ++j) {
                const QRectF s = texte[i].box.intersected(texte[j].box);
                const double h = std::min(texte[i].box.height(), texte[j].box.height()) * spiel;
                if (s.width() > h && s.height() > h) r.push_back(zeige(texte[i]) + " over " + zeige(texte[j]));
            }
        return r;
    }
    // Texts that a filled disc covers in part.
    std::vector<std::string> textUnterScheibe() const {
        std::vector<std::string> r;
        for (const Text& t : texte)
            for (const Scheibe& s : scheiben) {
                const double dx = std::max({t.box.left() - s.mitte.x(), 0.0, s.mitte.x() - t.box.right()});
                const double dy = std::max({t.box.top() - s.mitte.y(), 0.0, s.mitte.y() - t.box.bottom()});
                if (dx * dx + dy * dy < s.r * s.r) r.push_back(zeige(t) + " under a disc");
            }
        return r;
    }
    // Texts that the line crosses or ends in.
    std::vector<std::string> textAufLinie(const QLineF& l) const {
        std::vector<std::string> r;
        for (const Text& t : texte) {
            const QRectF b = t.box;
            bool trifft = b.contains(l.p1()) || b.contains(l.p2());
            const QLineF kanten[] = {{b.topLeft(), b.topRight()},
                                     {b.topRight(), b.bottomRight()},
                                     {b.bottomRight(), b.bottomLeft()},
                                     {b.bottomLeft(), b.topLeft()}};
            for (const QLineF& k : kanten) trifft = trifft || l.intersects(k, nullptr) == QLineF::BoundedIntersection;
            if (trifft) r.push_back(zeige(t) + " on a line");
        }
        return r;
    }
    // The first text run of exactly `text`, or nullptr.
    const Text* finde(const QString& text) const {
        for (const Text& t : texte)
            if (t.text == text) return &t;
        return nullptr;
    }

    static std::string zeige(const Text& t) {
        return "\"" + t.text.toStdString() + "\" (" + std::to_string(int(t.box.x())) + "," +
               std::to_string(int(t.box.y())) + " " + std::to_string(int(t.box.width())) + "x" +
               std::to_string(int(t.box.height())) + ")";
    }

protected:
    void drawText(QPointF p, const QString& text, platform::RgbColor c) override {
        RecordingSurface::drawText(p, text, c);
        QString kern;
        const QRectF b = tintenBox(QFontMetricsF(currentFont(), metricsDevice()), FontName(), text, &kern);
        if (kern.isEmpty()) return;
        const double ux = unitsPerPixelX(), uy = unitsPerPixelY();
        texte.push_back({QRectF(p.x() + b.left() * ux, p.y() + b.top() * uy, b.width() * ux, b.height() * uy), kern});
    }
    void drawLine(QPointF a, QPointF b, const Pen& pen) override {
        RecordingSurface::drawLine(a, b, pen);
        linien.emplace_back(a, b);
    }
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        RecordingSurface::drawCircle(c, r, pen, fill);
        if (fill && *fill != platform::vbWhite) scheiben.push_back({c, r});
    }
};

}  // namespace morvalen::testing
