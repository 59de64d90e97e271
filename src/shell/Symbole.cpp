/*
 * Paints the toolbar pictures and the program's icon as strokes on a transparent 48-pixel square.
 * Both public functions hand a drawing callback to male, which owns pixmap and painter and returns
 * the finished icon. For a button the callback runs zeichne, which picks the strokes by control
 * name; rad draws the wheel that one button and the program's icon share. The coordinates are
 * literal pixels of that square, so changing kSize alone would crop or pad the pictures, not scale
 * them.
 */
#include "shell/Symbole.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace morvalen::shell {
namespace {

constexpr int kSize = 48;  // drawn large, scaled down by the button
const QColor kTinte(0x1f, 0x3a, 0x5f);
const QColor kAkzent(0xc0, 0x7a, 0x12);

// Uses the pen and brush the caller has set. The inner circle has 72 percent of the radius (r = 16
// gives 11.52), and the spokes cross just the ring between the circles, one every 30 degrees.
void rad(QPainter& p, QPointF c, double r, bool speichen) {
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    if (!speichen) return;
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(30.0 * i);
        p.drawLine(c + QPointF(r * 0.72 * qCos(a), r * 0.72 * qSin(a)), c + QPointF(r * qCos(a), r * qSin(a)));
    }
}

// Names must match exactly, case included; an unknown one draws nothing and leaves the pixmap
// transparent. Branches change pen and brush without restoring them, since every call gets a fresh
// painter from male.
void zeichne(QPainter& p, const QString& name) {
    QPen pen(kTinte, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF mitte(24, 24);
    if (name == QLatin1String("TB_Com_Radix_neu")) {
        rad(p, QPointF(21, 25), 16, true);
        p.setPen(QPen(kAkzent, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 4), QPointF(40, 16));
        p.drawLine(QPointF(34, 10), QPointF(46, 10));
    } else if (name == QLatin1String("TB_Com_Radix_best")) {
        p.drawEllipse(QRectF(8, 5, 32, 10));
        p.drawLine(QPointF(8, 10), QPointF(8, 38));
        p.drawLine(QPointF(40, 10), QPointF(40, 38));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock:
        // start 180 and span 180 give the lower half of the ellipse, whose ends meet the side
        // lines at y = 38.
        p.drawArc(QRectF(8, 33, 32, 10), 180 * 16, 180 * 16);
        p.drawArc(QRectF(8, 19, 32, 10), 180 * 16, 180 * 16);
    } else if (name == QLatin1String("TB_Com_aktuell_ani")) {
        p.drawEllipse(mitte, 18, 18);
        p.drawLine(mitte, QPointF(24, 12));
        p.drawLine(mitte, QPointF(33, 28));
        p.setPen(QPen(kAkzent, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(2, 2, 44, 44), 30 * 16, 100 * 16);
    } else if (name == QLatin1String("TB_Com_Print")) {
        p.drawRect(QRectF(14, 5, 20, 12));
        p.drawRoundedRect(QRectF(5, 17, 38, 18), 3, 3);
        // The white fill lets the sheet cover the part of the body it overlaps, from y = 28 to 35.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 28, 22, 15));
        p.drawLine(QPointF(17, 34), QPointF(31, 34));
        p.drawLine(QPointF(17, 39), QPointF(31, 39));
    } else if (name == QLatin1String("TB_Com_Printserie")) {
        p.setBrush(Qt::white);
        // Back to front, so that each white sheet hides part of the one behind: i = 2 lies at (20,
        // 16), i = 0 comes last at (8, 4).
        for (int i = 2; i >= 0; --i) p.drawRect(QRectF(8 + 6 * i, 4 + 6 * i, 24, 30));
    } else if (name == QLatin1String("TB_Com_Geo")) {
        p.drawEllipse(mitte, 19, 19);
        p.drawEllipse(QRectF(16, 5, 16, 38));
        p.drawLine(QPointF(5, 24), QPointF(43, 24));
        p.drawLine(QPointF(8, 14), QPointF(40, 14));
        p.drawLine(QPointF(8, 34), QPointF(40, 34));
    } else if (name == QLatin1String("TB_Com_Mond")) {
        QPainterPath sichel;
        sichel.addEllipse(mitte, 18, 18);
        QPainterPath aus;
        aus.addEllipse(QPointF(32, 18), 16, 16);
        p.setBrush(kAkzent);
        // The cutting circle sits up and to the right of the centre, so the crescent remains at
        // the lower left.
        p.drawPath(sichel.subtracted(aus));
    } else if (name == QLatin1String("TB_Com_Diagram")) {
        p.drawLine(QPointF(5, 43), QPointF(43, 43));
        p.setBrush(kAkzent);
        p.drawRect(QRectF(8, 24, 7, 19));
        p.drawRect(QRectF(20, 10, 7, 33));
        p.drawRect(QRectF(32, 30, 7, 13));
    } else if (name == QLatin1String("TB_Com_RH7")) {
        p.drawEllipse(mitte, 19, 19);
        QFont f;
        f.setBold(true);
        f.setPixelSize(26);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("7"));
    } else if (name == QLatin1String("TB_Com_Halbsumme")) {
        // Upper half of a circle around (24, 29) with radius 19; the three dots sit on its two
        // ends and its top.
        p.drawArc(QRectF(5, 10, 38, 38), 0, 180 * 16);
        p.setBrush(kAkzent);
        p.drawEllipse(QPointF(5, 29), 3.5, 3.5);
        p.drawEllipse(QPointF(43, 29), 3.5, 3.5);
        p.setBrush(kTinte);
        p.drawEllipse(QPointF(24, 10), 4, 4);
    } else if (name == QLatin1String("TB_Com_Notes")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 28, 38));
        for (int y = 14; y <= 34; y += 7) p.drawLine(QPointF(14, y), QPointF(32, y));
        p.setPen(QPen(kAkzent, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 40), QPointF(44, 22));
    } else if (name == QLatin1String("TB_Com_IntrText")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 8, 36, 32));
        QFont f;
        f.setBold(true);
        f.setPixelSize(24);
        p.setFont(f);
        p.drawText(QRectF(6, 8, 36, 32), Qt::AlignCenter, QStringLiteral("T"));
    }
}

QIcon male(const std::function<void(QPainter&)>& f) {
    QPixmap pm(kSize, kSize);
    // A new pixmap has undefined contents until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    f(p);
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}

}  // namespace

QIcon Toolbar_Symbol(const QString& name) {
    return male([&](QPainter& p) { zeichne(p, name); });
}

QIcon Programm_Symbol() {
    return male([](QPainter& p) {
        p.setBrush(Qt::white);
        p.setPen(QPen(kTinte, 3));
        rad(p, QPointF(24, 24), 21, true);
        p.setPen(QPen(kAkzent, 3));
        // The cross reaches 15 pixels from the centre, just short of the inner circle's radius of
        // 21 * 0.72 = 15.12.
        p.drawLine(QPointF(9, 24), QPointF(39, 24));
        p.drawLine(QPointF(24, 9), QPointF(24, 39));
    });
}

}  // namespace morvalen::shell
