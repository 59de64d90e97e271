#include "Seitenpruefung.h"

#include "Tinte.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace morvalen::testing {

using platform::RgbColor;

QString mmText(QPointF p) { return QStringLiteral("(%1,%2)").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1); }
QString mmText(const QRectF& r) {
    return QStringLiteral("[%1,%2 %3x%4 mm]")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMmJeZoll = 25.4;

bool istSymbolschrift(const QString& name) {
    return name.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0;
}

QString beschreibe(const Seitenelement& e) {
    switch (e.art) {
        case Seitenelement::Text:
            return QStringLiteral("text \"%1\" %2").arg(e.text, mmText(e.box));
        case Seitenelement::Glyphe:
            return QStringLiteral("%1 %2").arg(e.text, mmText(e.box));
        case Seitenelement::Linie:
            return QStringLiteral("%1 %2-%3").arg(e.quelle, mmText(e.a), mmText(e.b));
        case Seitenelement::Abdeckung:
            return QStringLiteral("white fill %1").arg(mmText(e.box));
    }
    return {};
}

// Whether the stretch a-b, drawn with a pen `stiftMm` wide, meets the ink of the outline `umriss`.
bool durchDieTinte(const QPainterPath& umriss, const std::pair<QPointF, QPointF>& stueck, double stiftMm) {
    QPainterPath strich(stueck.first);
    strich.lineTo(stueck.second);
    QPainterPathStroker stift;
    stift.setWidth(std::max(stiftMm, 0.01));
    return umriss.intersects(stift.createStroke(strich));
}

// The stretch of the segment a-b that passes through the inside of r, or nothing.
std::optional<std::pair<QPointF, QPointF>> innerhalb(QPointF a, QPointF b, const QRectF& r) {
    // Liang-Barsky clipping against the open rectangle.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return std::nullopt;
    }
    if (t1 - t0 <= 1e-9) return std::nullopt;
    return std::pair{a + (b - a) * t0, a + (b - a) * t1};
}

bool ganz(const QString& muster, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(muster)).match(text).hasMatch();
}

bool beabsichtigt(const Pruefregeln& r, Absicht::Art art, const QString& text, const Seitenelement* linie = nullptr) {
    return std::any_of(r.absichten.begin(), r.absichten.end(), [&](const Absicht& a) {
        if (a.art != art || !ganz(a.text, text)) return false;
        if (!linie) return true;
        const double laenge = std::hypot(linie->b.x() - linie->a.x(), linie->b.y() - linie->a.y());
        return ganz(a.linie, linie->quelle) && (a.kuerzerAlsMm <= 0 || laenge < a.kuerzerAlsMm);
    });
}

bool leer(const QString& t) { return t.trimmed().isEmpty(); }

// Whether a white fill printed after line l hides all of its stretch `stueck`: on paper the line
// stops at the fill's edge.
bool spaeterVerdeckt(const std::vector<const Seitenelement*>& abdeckungen, const Seitenelement* l,
                     const std::pair<QPointF, QPointF>& stueck, double tol) {
    const auto& [p, q] = stueck;
    return std::any_of(abdeckungen.begin(), abdeckungen.end(), [&](const Seitenelement* c) {
        if (c->seite != l->seite || c < l) return false;
        if (c->rund) {
            // A disc holds the whole stretch when it holds both its ends.
            const QPointF m = c->box.center();
            const double r = c->box.width() / 2 + tol;
            return std::hypot(p.x() - m.x(), p.y() - m.y()) <= r && std::hypot(q.x() - m.x(), q.y() - m.y()) <= r;
        }
        const QRectF weit = c->box.adjusted(-tol, -tol, tol, tol);
        return weit.contains(p) && weit.contains(q);
    });
}
}  // namespace

PruefSurface::PruefSurface(QSizeF papierMm, double dpi, bool papier)
    : RecordingSurface(QSize(qRound(papierMm.width() / kMmJeZoll * dpi), qRound(papierMm.height() / kMmJeZoll * dpi)),
                       !papier, dpi),
      dpi_(dpi) {}

QPointF PruefSurface::mm(QPointF scale) const { return toDevice(scale) * (kMmJeZoll / dpi_); }

void PruefSurface::NewPage() {
    RecordingSurface::NewPage();
    ++seite_;
    kreise_.clear();
}

void PruefSurface::BeginFigure(const QString& name) {
    if (figurTiefe_++ == 0) {
        figur_ = name;
        figurBox_ = QRectF();
    }
}

void PruefSurface::EndFigure() {
    if (figurTiefe_ == 0 || --figurTiefe_ > 0) return;
    if (figurBox_.isValid() || figurBox_.width() > 0 || figurBox_.height() > 0) {
        Seitenelement e;
        e.art = Seitenelement::Glyphe;
        e.seite = seite_;
        e.text = figur_;
        e.box = figurBox_;
        elemente_.push_back(e);
    }
}

void PruefSurface::zuFigur(const QRectF& boxMm) {
    const QRectF b = boxMm.normalized();
    figurBox_ = figurBox_.isNull() ? b : figurBox_.united(b);
}

void PruefSurface::strecke(QPointF am, QPointF bm, double breitePx, RgbColor farbe, const QString& quelle) {
    // White strokes are the glyphs' background and erasers: they hide rather than print.
    if (farbe == platform::vbWhite) return;
    // A glyph's strokes make its box; their pens are checked all the same.
    if (figurTiefe_ > 0) zuFigur(QRectF(am, bm));
    Seitenelement e;
    e.art = Seitenelement::Linie;
    e.seite = seite_;
    e.a = am;
    e.b = bm;
    e.stiftMm = breitePx * kMmJeZoll / dpi_;
    e.quelle = figurTiefe_ > 0 ? QStringLiteral("%1 of %2").arg(quelle, figur_) : quelle;
    e.text = figurTiefe_ > 0 ? figur_ : QString();
    elemente_.push_back(e);
}

void PruefSurface::polygon(QPointF c, double r, double start, double span, double breitePx, RgbColor farbe,
                           const QString& quelle) {
    // As the painter draws them: round in device pixels, angles counter-clockwise on the page.
    const QPointF cd = toDevice(c);
    const double rd = toDeviceX(r);
    const double f = kMmJeZoll / dpi_;
    const int n = std::max(8, static_cast<int>(std::ceil(96 * span / (2 * kPi))));
    auto punkt = [&](double w) { return (cd + QPointF(rd * std::cos(w), -rd * std::sin(w))) * f; };
    QPointF vor = punkt(start);
    for (int i = 1; i <= n; ++i) {
        const QPointF p = punkt(start + span * i / n);
        strecke(vor, p, breitePx, farbe, quelle);
        vor = p;
    }
}

void PruefSurface::drawLine(QPointF a, QPointF b, const Pen& pen) {
    RecordingSurface::drawLine(a, b, pen);
    // A line between two points of one circle, as the aspect lines run on the wheel's rim.
    const QPointF p = mm(a), q = mm(b);
    const auto auf = [](QPointF x, const std::pair<QPointF, double>& k) {
        return std::abs(std::hypot(x.x() - k.first.x(), x.y() - k.first.y()) - k.second) < 0.05;
    };
    const bool sehne = figurTiefe_ == 0 && std::any_of(kreise_.begin(), kreise_.end(),
                                                       [&](const auto& k) { return auf(p, k) && auf(q, k); });
    strecke(p, q, pen.width, pen.color, sehne ? QStringLiteral("Chord") : QStringLiteral("Line"));
}

void PruefSurface::drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) {
    RecordingSurface::drawRect(a, b, pen, fill);
    if (figurTiefe_ > 0 && fill && *fill != platform::vbWhite) zuFigur(QRectF(mm(a), mm(b)));
    if (fill && *fill == platform::vbWhite) {
        Seitenelement e;
        e.art = Seitenelement::Abdeckung;
        e.seite = seite_;
        e.box = QRectF(mm(a), mm(b)).normalized();
        elemente_.push_back(e);
    }
    const QPointF p = mm(a), q = mm(b), c(q.x(), p.y()), d(p.x(), q.y());
    for (auto [u, v] : {std::pair{p, c}, {c, q}, {q, d}, {d, p}})
        strecke(u, v, pen.width, pen.color, QStringLiteral("Box"));
}

void PruefSurface::drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) {
    RecordingSurface::drawCircle(c, r, pen, fill);
    // A disc in the paper's colour (the round ground of a glyph) hides what was printed before.
    if (fill && *fill == platform::vbWhite) {
        const QPointF m = mm(c);
        const double rm = toDeviceX(r) * kMmJeZoll / dpi_;
        Seitenelement e;
        e.art = Seitenelement::Abdeckung;
        e.seite = seite_;
        e.box = QRectF(m.x() - rm, m.y() - rm, 2 * rm, 2 * rm);
        e.rund = true;
        elemente_.push_back(e);
    }
    if (figurTiefe_ == 0) {
        kreise_.emplace_back(mm(c), toDeviceX(r) * kMmJeZoll / dpi_);
        alleKreise_.push_back({seite_, mm(c), toDeviceX(r) * kMmJeZoll / dpi_});
    }
    polygon(c, r, 0, 2 * kPi, pen.width, pen.color, QStringLiteral("Circle"));
}

void PruefSurface::drawArc(QPointF c, double r, double start, double end, const Pen& pen) {
    RecordingSurface::drawArc(c, r, start, end, pen);
    double span = end - start;
    while (span <= 0) span += 2 * kPi;
    while (span > 2 * kPi) span -= 2 * kPi;
    polygon(c, r, start, span, pen.width, pen.color, QStringLiteral("Arc"));
}

void PruefSurface::drawPoint(QPointF p, RgbColor color, double width) {
    RecordingSurface::drawPoint(p, color, width);
    strecke(mm(p), mm(p), width, color, QStringLiteral("PSet"));
}

void PruefSurface::drawText(QPointF topLeft, const QString& text, RgbColor color) {
    RecordingSurface::drawText(topLeft, text, color);
    if (color == platform::vbWhite || leer(text)) return;
    // The ink, not the line's box: the blanks around a house number and the space above and below
    // the letters print nothing.
    QString kern;
    const QFontMetricsF fm(currentFont(), metricsDevice());
    const QRectF tinte = tintenBox(fm, FontName(), text, &kern);
    const double f = kMmJeZoll / dpi_;
    const QRectF box(mm(topLeft) + tinte.topLeft() * f, tinte.size() * f);
    const QString gezeigt = mappedText(FontName(), kern);
    const QRectF lauf(mm(topLeft), QSizeF(fm.horizontalAdvance(mappedText(FontName(), text)), fm.height()) * f);
    if (figurTiefe_ > 0) {
        zuFigur(box);
        return;
    }
    Seitenelement e;
    e.seite = seite_;
    e.box = box;
    e.punkte = FontSize();
    if (istSymbolschrift(FontName())) {
        e.art = Seitenelement::Glyphe;
        e.text = QStringLiteral("%1 \"%2\"").arg(FontName(), gezeigt);
        // A sign's strokes leave its box's corners empty: a line there passes clear of the ink.
        QPainterPath umriss;
        umriss.addText(0, 0, currentFont(), gezeigt);
        const QRectF ub = umriss.boundingRect();
        if (ub.width() > 0 && ub.height() > 0) {
            QTransform aufBox;
            aufBox.translate(box.left(), box.top());
            aufBox.scale(box.width() / ub.width(), box.height() / ub.height());
            aufBox.translate(-ub.left(), -ub.top());
            e.umriss = aufBox.map(umriss);
        }
    } else {
        e.art = Seitenelement::Text;
        e.text = kern;
        e.lauf = lauf;
        e.gesetzt = text;
    }
    elemente_.push_back(e);
}

std::vector<std::string> pruefeSeiten(const PruefSurface& s, const std::string& name, const Pruefregeln& regeln) {
    std::vector<std::string> fehler;
    const QString kopf = QString::fromStdString(name);
    auto melde = [&](int seite, const QString& was) {
        fehler.push_back(QStringLiteral("%1, page %2: %3").arg(kopf).arg(seite).arg(was).toStdString());
    };
    const double tol = regeln.toleranzMm;
    // Pens: one line per page and pen width, so a page of hairlines is not a thousand.
    std::map<std::pair<int, QString>, std::pair<const Seitenelement*, int>> duenn;
    std::vector<const Seitenelement*> texte, glyphen, linien, abdeckungen;
    for (const Seitenelement& e : s.elemente()) {
        switch (e.art) {
            case Seitenelement::Abdeckung:
                abdeckungen.push_back(&e);
                break;
            case Seitenelement::Text:
                texte.push_back(&e);
                break;
            case Seitenelement::Glyphe:
                glyphen.push_back(&e);
                break;
            case Seitenelement::Linie:
                if (e.stiftMm + 1e-9 < regeln.mindestStiftMm) {
                    auto& eintrag = duenn[{e.seite, QString::number(e.stiftMm, 'f', 3)}];
                    if (!eintrag.first) eintrag.first = &e;
                    ++eintrag.second;
                }
                // A glyph's own strokes are its box; they are not lines across texts.
                if (e.text.isEmpty()) linien.push_back(&e);
                break;
        }
    }
    for (const auto& [schluessel, eintrag] : duenn)
        melde(schluessel.first, QStringLiteral("pen %1 mm thinner than %2 mm: %3 and %4 more segments")
                                    .arg(eintrag.first->stiftMm, 0, 'f', 3)
                                    .arg(regeln.mindestStiftMm)
                                    .arg(beschreibe(*eintrag.first))
                                    .arg(eintrag.second - 1));

    auto innen = [tol](const QRectF& r) { return r.adjusted(tol, tol, -tol, -tol); };
    // A white fill printed after line l that hides all of l inside the text box r: on paper the
    // line stops at the fill's edge and does not cross the text.
    auto verdeckt = [&](const Seitenelement* l, const std::pair<QPointF, QPointF>& stueck) {
        return spaeterVerdeckt(abdeckungen, l, stueck, tol);
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const Seitenelement& t = *texte[i];
        const QRectF ti = innen(t.box);
        for (std::size_t j = i + 1; j < texte.size(); ++j) {
            const Seitenelement& u = *texte[j];
            if (u.seite != t.seite) continue;
            if (beabsichtigt(regeln, Absicht::TextAufText, t.text) &&
                beabsichtigt(regeln, Absicht::TextAufText, u.text))
                continue;
            if (ti.intersects(innen(u.box))) {
                melde(t.seite, QStringLiteral("%1 over %2").arg(beschreibe(u), beschreibe(t)));
                continue;
            }
            // On one line: the one on the right must keep a gap, or the two read as one word. The
            // runs as set measure it, blanks included, as a reader sees the spacing of a line.
            const QRectF &tl = t.lauf, &ul = u.lauf;
            const double hoehe = std::min(tl.height(), ul.height());
            const double gemeinsam = std::min(tl.bottom(), ul.bottom()) - std::max(tl.top(), ul.top());
            if (gemeinsam < 0.5 * hoehe) continue;
            const Seitenelement& links = tl.left() <= ul.left() ? t : u;
            const Seitenelement& rechts = &links == &t ? u : t;
            const double luecke = rechts.lauf.left() - links.lauf.right();
            if (luecke < regeln.mindestAbstandEm * hoehe && luecke > -tol && !links.gesetzt.back().isSpace() &&
                !rechts.gesetzt.front().isSpace())
                melde(t.seite, QStringLiteral("%1 runs into %2 (gap %3 mm)")
                                   .arg(beschreibe(links), beschreibe(rechts))
                                   .arg(luecke, 0, 'f', 2));
        }
        if (!beabsichtigt(regeln, Absicht::TextAufGlyphe, t.text))
            for (const Seitenelement* g : glyphen)
                if (g->seite == t.seite && ti.intersects(innen(g->box)))
                    melde(t.seite, QStringLiteral("%1 over %2").arg(beschreibe(t), beschreibe(*g)));
        // One report per primitive kind that crosses this text.
        QStringList gemeldet;
        for (const Seitenelement* l : linien) {
            if (l->seite != t.seite || gemeldet.contains(l->quelle)) continue;
            const auto stueck = innerhalb(l->a, l->b, ti);
            if (stueck && !beabsichtigt(regeln, Absicht::LinieDurchText, t.text, l) && !verdeckt(l, *stueck)) {
                gemeldet << l->quelle;
                melde(t.seite, QStringLiteral("%1 crosses %2").arg(beschreibe(*l), beschreibe(t)));
            }
        }
    }
    for (std::size_t i = 0; i < glyphen.size(); ++i) {
        const Seitenelement& g = *glyphen[i];
        // Glyphs keep apart: a gap between their strokes' middles, so that their pens do not meet.
        const double abstand = regeln.glyphenAbstandMm;
        for (std::size_t j = i + 1; j < glyphen.size(); ++j) {
            const Seitenelement& h = *glyphen[j];
            if (h.seite == g.seite && g.box.left() - abstand < h.box.right() &&
                h.box.left() < g.box.right() + abstand && g.box.top() - abstand < h.box.bottom() &&
                h.box.top() < g.box.bottom() + abstand)
                melde(g.seite, QStringLiteral("%1 touches %2").arg(beschreibe(h), beschreibe(g)));
        }
        // No line through a glyph, unless the glyph's ground (or another white fill) printed after
        // it hides it there: one report per primitive kind that crosses this glyph.
        const QRectF gi = innen(g.box);
        QStringList gemeldet;
        for (const Seitenelement* l : linien) {
            if (l->seite != g.seite || gemeldet.contains(l->quelle)) continue;
            const auto stueck = innerhalb(l->a, l->b, gi);
            if (stueck && !g.umriss.isEmpty() && !durchDieTinte(g.umriss, *stueck, l->stiftMm)) continue;
            if (stueck && !beabsichtigt(regeln, Absicht::LinieDurchGlyphe, g.text, l) && !verdeckt(l, *stueck)) {
                gemeldet << l->quelle;
                melde(g.seite, QStringLiteral("%1 crosses %2").arg(beschreibe(*l), beschreibe(g)));
            }
        }
    }
    // On paper no text is set under the readable size, a degree label the wheel's placement set
    // smaller among them.
    if (!s.HasBackColor()) {
        const auto klein = zuKleineSchrift(s, name, regeln.mindestPt, QRegularExpression());
        fehler.insert(fehler.end(), klein.begin(), klein.end());
    }
    return fehler;
}

std::vector<std::string> randVerletzt(const PruefSurface& s, QSizeF papier, QPointF ecke, const std::string& name,
                                      bool nurTexte) {
    constexpr double kRand = 5;
    std::vector<std::string> fehler;
    const QRectF innen =
        QRectF(kRand, kRand, papier.width() - 2 * kRand, papier.height() - 2 * kRand).translated(-ecke);
    for (const Seitenelement& e : s.elemente()) {
        if (nurTexte && e.art != Seitenelement::Text) continue;
        QRectF tinte;
        switch (e.art) {
            case Seitenelement::Text:
            case Seitenelement::Glyphe:
                tinte = e.box;
                break;
            case Seitenelement::Linie:
                tinte = QRectF(e.a, e.b).normalized().adjusted(-e.stiftMm / 2, -e.stiftMm / 2, e.stiftMm / 2,
                                                               e.stiftMm / 2);
                break;
            case Seitenelement::Abdeckung:
                continue;
        }
        if (!innen.adjusted(-0.01, -0.01, 0.01, 0.01).contains(tinte)) {
            const QString was = e.art == Seitenelement::Linie ? e.quelle : e.text;
            fehler.push_back(name + ", page " + std::to_string(e.seite) + ": " + was.toStdString() + " at [" +
                             std::to_string(tinte.left()) + ", " + std::to_string(tinte.top()) + ", " +
                             std::to_string(tinte.right()) + ", " + std::to_string(tinte.bottom()) + "] mm");
        }
    }
    return fehler;
}

std::vector<std::string> zuKleineSchrift(const PruefSurface& s, const std::string& name, double mindestPt,
                                         const QRegularExpression& geschrumpft) {
    std::vector<std::string> fehler;
    const auto istGeschrumpft = [&](const Seitenelement& e) {
        return !geschrumpft.pattern().isEmpty() && geschrumpft.match(e.text.trimmed()).hasMatch();
    };
    // The pages whose texts of `geschrumpft` are set at the readable size somewhere: there a
    // smaller one was shrunk to fit.
    std::set<int> lesbar;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Text && e.punkte + 1e-6 >= mindestPt && istGeschrumpft(e)) lesbar.insert(e.seite);
    std::map<std::pair<int, QString>, std::pair<const Seitenelement*, int>> klein;
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Text || e.punkte + 1e-6 >= mindestPt) continue;
        if (lesbar.count(e.seite) && istGeschrumpft(e)) continue;
        auto& eintrag = klein[{e.seite, QString::number(e.punkte, 'f', 2)}];
        if (!eintrag.first) eintrag.first = &e;
        ++eintrag.second;
    }
    for (const auto& [schluessel, eintrag] : klein)
        fehler.push_back(QStringLiteral("%1, page %2: %3 at %4 pt, under %5 pt, and %6 more texts")
                             .arg(QString::fromStdString(name))
                             .arg(schluessel.first)
                             .arg(beschreibe(*eintrag.first))
                             .arg(eintrag.first->punkte, 0, 'f', 2)
                             .arg(mindestPt)
                             .arg(eintrag.second - 1)
                             .toStdString());
    return fehler;
}

std::vector<std::string> aufRahmenlinie(const PruefSurface& s, const std::string& name, double luftMm) {
    std::vector<std::string> fehler;
    std::vector<const Seitenelement*> rahmen;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Linie && e.quelle == QLatin1String("Box") && e.text.isEmpty()) rahmen.push_back(&e);
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Text && e.art != Seitenelement::Glyphe) continue;
        for (const Seitenelement* l : rahmen) {
            if (l->seite != e.seite) continue;
            const double weit = l->stiftMm / 2 + luftMm;
            const QRectF linie = QRectF(l->a, l->b).normalized().adjusted(-weit, -weit, weit, weit);
            if (!linie.intersects(e.box)) continue;
            fehler.push_back(QStringLiteral("%1, page %2: %3 within %4 mm of the frame's line %5")
                                 .arg(QString::fromStdString(name))
                                 .arg(e.seite)
                                 .arg(beschreibe(e))
                                 .arg(luftMm)
                                 .arg(beschreibe(*l))
                                 .toStdString());
            break;
        }
    }
    return fehler;
}

namespace {

// Gap between two boxes, 0 where they meet or overlap.
double abstandMm(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

double abstandMm(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// A chart wheel of a page: its centre, the outer circle, the zodiac ring's inner circle and the
// middle circle.
struct Rad {
    QPointF mitte;
    double aussen = 0, zodiak = 0, innen = 0;
};

std::vector<Rad> raeder(const PruefSurface& s, int seite) {
    std::vector<std::pair<QPointF, std::vector<double>>> gruppen;
    for (const PruefSurface::Kreis& k : s.kreise()) {
        if (k.seite != seite) continue;
        auto g = std::find_if(gruppen.begin(), gruppen.end(),
                              [&](const auto& x) { return abstandMm(x.first, k.mitte) < 0.3; });
        if (g == gruppen.end()) g = gruppen.insert(gruppen.end(), {k.mitte, {}});
        if (std::none_of(g->second.begin(), g->second.end(), [&](double r) { return std::abs(r - k.radius) < 0.3; }))
            g->second.push_back(k.radius);
    }
    std::vector<Rad> r;
    for (auto& [mitte, radien] : gruppen) {
        if (radien.size() < 3) continue;
        std::sort(radien.rbegin(), radien.rend());
        if (radien[0] < 10) continue;
        r.push_back({mitte, radien[0], radien[1], radien.back()});
    }
    return r;
}

// A point's degree label as printed: "18°30'", "2°19' R".
bool istGradtext(const QString& t) {
    static const QRegularExpression muster(QStringLiteral("^\\d{1,2}°\\d\\d'( R)?$"));
    return muster.match(t).hasMatch();
}

// The point id of a glyph element ("glyph 7"), 0 for any other glyph.
int punktId(const Seitenelement& e) {
    static const QRegularExpression muster(QStringLiteral("^glyph (\\d+)$"));
    const auto m = muster.match(e.text);
    const int id = m.hasMatch() ? m.captured(1).toInt() : 0;
    return id >= 1 && id <= 16 ? id : 0;
}

}  // namespace

namespace {
enum Beschriftungspruefung : unsigned {
    kOhne = 1,
    kNaeher = 2,
    kKlein = 4,
    kKopf = 8,
    kStrich = 16,
    kAlle = 31,
    kOhneAlle = 32
};

std::vector<std::string> beschriftungPruefen(const PruefSurface& s, const std::string& name, unsigned was) {
    std::vector<std::string> fehler;
    const QString kopf = QString::fromStdString(name);
    auto melde = [&](int seite, const QString& was) {
        fehler.push_back(QStringLiteral("%1, page %2: %3").arg(kopf).arg(seite).arg(was).toStdString());
    };
    std::vector<const Seitenelement*> abdeckungen;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Abdeckung) abdeckungen.push_back(&e);

    for (int seite = 1; seite <= s.seiten(); ++seite) {
        const std::vector<Rad> alle = raeder(s, seite);
        // The wheel nearest to a point of the page.
        auto naechstes = [&](QPointF p) {
            const Rad* best = nullptr;
            for (const Rad& r : alle)
                if (!best || abstandMm(p, r.mitte) / r.aussen < abstandMm(p, best->mitte) / best->aussen) best = &r;
            return best;
        };
        for (const Rad& rad : alle) {
            // The rings' point glyphs: inside the zodiac ring down to the middle circle, and in the
            // outer ring beyond the wheel, out to where the ring ends (the tables' glyphs, which may
            // stand as near, are told apart by their connectors and their rules).
            struct Punkt {
                const Seitenelement* glyphe;
                bool aussen;
                const Seitenelement* label = nullptr;
            };
            std::vector<Punkt> punkte;
            // An outer point is tied to the wheel by its connector, a line from the outer circle
            // that points at it; a glyph of the tables beside the wheel has none.
            std::vector<std::pair<QPointF, QPointF>> verbinder;
            for (const Seitenelement& l : s.elemente()) {
                if (l.seite != seite || l.art != Seitenelement::Linie || !l.text.isEmpty() || l.quelle != "Line")
                    continue;
                const double ra = abstandMm(l.a, rad.mitte), rb = abstandMm(l.b, rad.mitte);
                if (std::abs(ra - rad.aussen) < 0.15 && rb > rad.aussen + 0.1) verbinder.emplace_back(l.a, l.b);
                if (std::abs(rb - rad.aussen) < 0.15 && ra > rad.aussen + 0.1) verbinder.emplace_back(l.b, l.a);
            }
            // A glyph of a table stands in its cell, between a rule above and a rule below it that
            // run across it within 5 mm. A point of the outer ring whose connector stopped short (at
            // an axis's text) or which stands farther out than the connector reaches has no such
            // rules (the one horizontal line of the wheel is the AC axis).
            std::vector<std::pair<double, std::pair<double, double>>> regeln;  // y, x from, x to
            for (const Seitenelement& l : s.elemente())
                if (l.seite == seite && l.art == Seitenelement::Linie && (l.quelle == "Line" || l.quelle == "Box") &&
                    std::abs(l.a.y() - l.b.y()) < 0.05)
                    regeln.push_back({l.a.y(), std::minmax(l.a.x(), l.b.x())});
            const auto inTabelle = [&](const Seitenelement& g) {
                const double x = g.box.center().x();
                bool oben = false, unten = false;
                for (const auto& [y, von] : regeln) {
                    if (x < von.first || x > von.second) continue;
                    oben = oben || (y <= g.box.top() && y > g.box.top() - 5);
                    unten = unten || (y >= g.box.bottom() && y < g.box.bottom() + 5);
                }
                return oben && unten;
            };
            const auto angebunden = [&](const QRectF& g) {
                return std::any_of(verbinder.begin(), verbinder.end(), [&](const auto& v) {
                    const QPointF r = v.second - v.first, z = g.center() - v.first;
                    const double laenge = std::hypot(r.x(), r.y());
                    const double entlang = (z.x() * r.x() + z.y() * r.y()) / laenge;
                    const double quer = std::abs(z.x() * r.y() - z.y() * r.x()) / laenge;
                    return entlang > 0 && entlang < 0.4 * rad.aussen && quer < 1.5 * std::max(g.width(), g.height());
                });
            };
            std::vector<const Seitenelement*> labels, kopftexte;
            for (const Seitenelement& e : s.elemente()) {
                if (e.seite != seite || (e.art != Seitenelement::Glyphe && e.art != Seitenelement::Text)) continue;
                const double d = abstandMm(e.box.center(), rad.mitte);
                if (naechstes(e.box.center()) != &rad) continue;
                if (e.art == Seitenelement::Glyphe) {
                    if (!punktId(e)) continue;
                    if (d > rad.innen * 0.9 && d < rad.zodiak) punkte.push_back({&e, false});
                    if (d > rad.aussen && d < rad.aussen * 2.2 && (angebunden(e.box) || !inTabelle(e)))
                        punkte.push_back({&e, true});
                } else if (istGradtext(e.text)) {
                    // A little farther out than the glyphs: a label under the outermost glyph.
                    if (d < rad.aussen * 2.4) labels.push_back(&e);
                } else if (e.box.bottom() < rad.mitte.y() - rad.aussen &&
                           // A table's title right of the wheel, level with its top, is no head.
                           e.box.left() < rad.mitte.x() + rad.aussen &&
                           e.box.bottom() > rad.mitte.y() - 1.8 * rad.aussen &&
                           std::abs(e.box.center().x() - rad.mitte.x()) < 1.6 * rad.aussen && e.text != "MC" &&
                           e.text != "AC") {
                    kopftexte.push_back(&e);
                }
            }
            // Each label under the glyph it belongs to (across the glyph's width, its top at the
            // glyph's foot) or right of it (at the glyph's height, its left edge at the glyph's
            // right); nearest first.
            struct Paar {
                double abstand;
                size_t punkt;
                const Seitenelement* label;
            };
            std::vector<Paar> paare;
            for (size_t i = 0; i < punkte.size(); ++i) {
                const QRectF& g = punkte[i].glyphe->box;
                for (const Seitenelement* l : labels) {
                    const QRectF& b = l->box;
                    const double unter = b.top() - g.bottom();
                    const double rechts = b.left() - g.right();
                    if (b.left() < g.right() + 0.3 && b.right() > g.left() - 0.3 && unter > -0.8 * b.height() &&
                        unter < 0.8 * b.height() + 0.3 * g.height())
                        paare.push_back({std::abs(unter), i, l});
                    else if (rechts > -0.3 && rechts < 0.8 * b.height() && b.center().y() > g.top() &&
                             b.center().y() < g.bottom())
                        paare.push_back({std::abs(rechts), i, l});
                }
            }
            std::sort(paare.begin(), paare.end(), [](const Paar& a, const Paar& b) { return a.abstand < b.abstand; });
            std::vector<const Seitenelement*> vergeben;
            for (const Paar& p : paare) {
                if (punkte[p.punkt].label || std::find(vergeben.begin(), vergeben.end(), p.label) != vergeben.end())
                    continue;
                punkte[p.punkt].label = p.label;
                vergeben.push_back(p.label);
            }
            // A wheel prints its points' labels or none.
            if (vergeben.empty()) continue;
            double groesste = 0;
            for (const Seitenelement* l : vergeben) groesste = std::max(groesste, l->punkte);
            // The size of the largest label of a ring (of the wheel where the ring has none): what a
            // label left out would have needed, its glyph's box as the ring reckons it being larger
            // than its ink.
            const auto groessterLabel = [&](bool aussen) {
                QSizeF g, rad;
                for (const Punkt& p : punkte)
                    if (p.label && p.label->box.width() > (p.aussen == aussen ? g : rad).width())
                        (p.aussen == aussen ? g : rad) = p.label->box.size();
                return g.isEmpty() ? rad : g;
            };
            // The outer ring's points keep off the rim by the ring's start, beyond the axes' ends:
            // its room begins no nearer the wheel than the nearest corner of its labelled points.
            double ringAnfang = 0;
            {
                double n = 1e9;
                for (const Punkt& p : punkte)
                    if (p.aussen && p.label)
                        for (const QRectF& r : {p.glyphe->box, p.label->box})
                            for (const QPointF& e : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                                n = std::min(n, abstandMm(e, rad.mitte));
                if (n < 1e9) ringAnfang = n;
            }
            const auto raumFuerLabel = [&](const QRectF& glyphe, const QSizeF& label, bool aussen) {
                if (label.isEmpty()) return false;
                const std::array<QRectF, 2> orte = {
                    QRectF(QPointF(glyphe.center().x() - label.width() / 2, glyphe.bottom() + 0.1), label),
                    QRectF(QPointF(glyphe.right() + 0.1, glyphe.center().y() - label.height() / 2), label)};
                // With a millimetre of air around it: the ring reckons its boxes by the glyphs' nominal
                // fields, larger than their ink.
                return std::any_of(orte.begin(), orte.end(), [&](const QRectF& ort) {
                    const QRectF b = ort.adjusted(-1.0, -1.0, 1.0, 1.0);
                    if (b.top() < 5 || b.left() < 5) return false;
                    for (const QPointF& ecke : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()}) {
                        const double d = abstandMm(ecke, rad.mitte);
                        if (aussen ? d < std::max(rad.aussen, ringAnfang) : (d < rad.innen || d > rad.zodiak))
                            return false;
                    }
                    for (const Seitenelement& e : s.elemente())
                        if (e.seite == seite && (e.art == Seitenelement::Glyphe || e.art == Seitenelement::Text) &&
                            e.box != glyphe && e.box.intersects(b))
                            return false;
                    // Crossed by no line (a cusp's, an axis' end, a connector, the degree scale's
                    // ticks) but the glyph's own strokes.
                    const QRectF eigeneStriche = glyphe.adjusted(-0.2, -0.2, 0.2, 0.2);
                    for (const Seitenelement& l : s.elemente())
                        if (l.seite == seite && l.art == Seitenelement::Linie && innerhalb(l.a, l.b, b) &&
                            !(eigeneStriche.contains(l.a) && eigeneStriche.contains(l.b)))
                            return false;
                    // Off every line of text above the wheel's middle and outside it, as the head's
                    // lines are kept (the head's last lines may reach down beside the wheel), by a
                    // whole line height above and below: the head's lines are reckoned by their
                    // line boxes, taller than their ink.
                    for (const Seitenelement& t : s.elemente()) {
                        if (t.seite != seite || t.art != Seitenelement::Text || istGradtext(t.text) || t.text == "MC" ||
                            t.text == "AC" || t.box.center().y() > rad.mitte.y() ||
                            abstandMm(t.box.center(), rad.mitte) < rad.aussen)
                            continue;
                        const double h = t.box.height();
                        if (b.intersects(t.box.adjusted(-3 * h, -h, 3 * h, h))) return false;
                    }
                    const double eigen = abstandMm(b, glyphe);
                    return std::none_of(punkte.begin(), punkte.end(), [&](const Punkt& q) {
                        return q.glyphe->box != glyphe && abstandMm(b, q.glyphe->box) < eigen + 0.05;
                    });
                });
            };
            for (const bool aussen : {false, true}) {
                int anzahl = 0, beschriftet = 0;
                for (const Punkt& p : punkte)
                    if (p.aussen == aussen) {
                        ++anzahl;
                        if (p.label) ++beschriftet;
                    }
                for (const Punkt& p : punkte) {
                    if (p.aussen != aussen) continue;
                    const QString ring = aussen ? QStringLiteral("outer ring") : QStringLiteral("inner ring");
                    if (!p.label) {
                        // A glyph stands alone where its label had no room beside it that reads as
                        // its own (the table of points gives its degree): a label's box of the
                        // ring's size under it or right of it, within its ring and the paper's
                        // margins, on nothing printed, off the head's lines and nearer its own glyph
                        // than another's, is room. (Not judged for the second chart's "AC" and
                        // "MC", letters whose room the ring reckons by a box wider than their ink.)
                        if ((was & kOhne) && punktId(*p.glyphe) <= 14 &&
                            raumFuerLabel(p.glyphe->box, groessterLabel(aussen), aussen))
                            melde(seite,
                                  QStringLiteral("%1 (%2 points, %3 labels): %4 without its degree label, with room "
                                                 "for it beside it")
                                      .arg(ring)
                                      .arg(anzahl)
                                      .arg(beschriftet)
                                      .arg(beschreibe(*p.glyphe)));
                        if (was & kOhneAlle)
                            melde(seite, QStringLiteral("%1 (%2 points, %3 labels): %4 without its degree label")
                                             .arg(ring)
                                             .arg(anzahl)
                                             .arg(beschriftet)
                                             .arg(beschreibe(*p.glyphe)));
                        continue;
                    }
                    const double eigen = abstandMm(p.label->box, p.glyphe->box);
                    for (const Punkt& q : punkte)
                        if ((was & kNaeher) && q.glyphe != p.glyphe &&
                            abstandMm(p.label->box, q.glyphe->box) + 0.05 < eigen)
                            melde(seite, QStringLiteral("%1 of %2 stands nearer %3")
                                             .arg(beschreibe(*p.label), beschreibe(*p.glyphe), beschreibe(*q.glyphe)));
                    if ((was & kKlein) && p.label->punkte < 0.85 * groesste - 1e-6)
                        melde(seite, QStringLiteral("%1 of %2 set at %3 pt, below 85 % of %4 pt (%5)")
                                         .arg(beschreibe(*p.label), beschreibe(*p.glyphe))
                                         .arg(p.label->punkte, 0, 'f', 1)
                                         .arg(groesste, 0, 'f', 1)
                                         .arg(ring));
                }
            }
            // The head block: the lines of text above the wheel. A label reads as part of a line
            // where it stands on it or close beside it: within three line heights after or before
            // it, or half a line height above or below it. Level with the head but farther off,
            // it stands in the wheel's room.
            if ((was & kKopf) && !kopftexte.empty()) {
                for (const Seitenelement* l : labels)
                    for (const Seitenelement* t : kopftexte) {
                        const double h = t->box.height();
                        const QRectF naehe = t->box.adjusted(-3 * h, -h / 2, 3 * h, h / 2);
                        if (!l->box.intersects(naehe)) continue;
                        melde(seite,
                              QStringLiteral("%1 in the head block, beside %2").arg(beschreibe(*l), beschreibe(*t)));
                        break;
                    }
            }
        }
        // A line that stops just left of a degree label reads as its minus sign.
        for (const Seitenelement& t : s.elemente()) {
            if (!(was & kStrich) || t.seite != seite || t.art != Seitenelement::Text || !istGradtext(t.text)) continue;
            const QRectF vorne(t.box.left() - 1.0, t.box.top(), 1.0, t.box.height());
            for (const Seitenelement& l : s.elemente()) {
                if (l.seite != seite || l.art != Seitenelement::Linie || !l.text.isEmpty() ||
                    (l.quelle != "Line" && l.quelle != "Chord"))
                    continue;
                const auto stueck = innerhalb(l.a, l.b, vorne);
                if (!stueck) continue;
                // Hidden where white fills printed after it hold it, one or several side by side:
                // looked at in steps of a fiftieth of a millimetre.
                const auto& [p, q] = *stueck;
                const int schritte = std::max(1, static_cast<int>(abstandMm(p, q) / 0.02));
                bool sichtbar = false;
                for (int i = 0; i <= schritte && !sichtbar; ++i) {
                    const QPointF x = p + (q - p) * (static_cast<double>(i) / schritte);
                    sichtbar = !spaeterVerdeckt(abdeckungen, &l, {x, x}, 0.05);
                }
                if (!sichtbar) continue;
                const bool endet = vorne.contains(l.a) || vorne.contains(l.b) || innerhalb(l.a, l.b, t.box);
                if (endet) {
                    melde(seite, QStringLiteral("%1 ends within 1 mm left of %2").arg(beschreibe(l), beschreibe(t)));
                    break;
                }
            }
        }
    }
    return fehler;
}

}  // namespace

std::vector<std::string> wheelBeschriftung(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kAlle);
}
std::vector<std::string> punktOhneLabel(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kOhne);
}
std::vector<std::string> punkteOhneLabel(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kOhneAlle);
}
std::vector<std::string> labelNaeherFremderGlyphe(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kNaeher);
}
std::vector<std::string> labelVerkleinert(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kKlein);
}
std::vector<std::string> labelImKopf(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kKopf);
}
std::vector<std::string> strichVorLabel(const PruefSurface& s, const std::string& name) {
    return beschriftungPruefen(s, name, kStrich);
}

std::string fehlerText(const std::vector<std::string>& fehler, std::size_t hoechstens) {
    std::string out;
    for (std::size_t i = 0; i < fehler.size() && i < hoechstens; ++i) out += fehler[i] + "\n";
    if (fehler.size() > hoechstens) out += "... " + std::to_string(fehler.size() - hoechstens) + " more\n";
    return out;
}

}  // namespace morvalen::testing
