/*
 * Widens controls at fixed places until their texts fit and pushes along what stands to their
 * right. Platz_fuer_Texte starts at the window, and einpassen handles nested frames before their
 * siblings, so that a frame's own growth is known when the row is arranged, then enlarges the
 * container. Textbreite gives the width a control needs, 0 meaning no demand. Nested containers
 * with a layout are not entered.
 */
#include "platform/widgets/Textplatz.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <vector>

namespace morvalen::platform {

namespace {

// A doubled ampersand is a literal one, a single one marks the shortcut. The placeholder keeps the
// pairs through the removal: "&Save && Close" becomes "Save & Close".
QString ohneKuerzel(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// QRect::bottom() is inclusive: a control at y 10 with height 20 ends at 29, so one starting at 30
// is not on its height.
bool gleichHoch(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// Makes room in one container without a layout; gives the width its children now need.
void einpassen(QWidget* behaelter) {
    std::vector<QWidget*> kinder;
    for (QObject* o : behaelter->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden, unlike !isVisible, keeps the controls of a window that has not been shown yet.
        if (!w || w->isWindow() || w->isHidden()) continue;
        kinder.push_back(w);
    }
    int rechtsVorher = 0;
    // Taken before anything grows, since the right margin is worked out from it below.
    for (QWidget* k : kinder) rechtsVorher = std::max(rechtsVorher, k->geometry().right());
    // Inner frames first: they may grow themselves.
    for (QWidget* k : kinder)
        if (!k->layout() && !k->children().isEmpty()) einpassen(k);
    // From left to right, so a control has already been pushed to its final x when its own turn
    // comes.
    std::sort(kinder.begin(), kinder.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* k : kinder) {
        const int mehr = Textbreite(k) - k->width();
        if (mehr <= 0) continue;
        const QRect alt = k->geometry();
        k->resize(k->width() + mehr, k->height());
        // Compares with the old geometry, as k is already wider. With x 10 and width 50, right()
        // is 59, so neighbours from x 59 on move.
        for (QWidget* n : kinder)
            if (n != k && n->x() > alt.right() - 1 && gleichHoch(n->geometry(), alt)) n->move(n->x() + mehr, n->y());
    }
    int rechts = 0;
    for (QWidget* k : kinder) rechts = std::max(rechts, k->geometry().right());
    if (rechts <= rechtsVorher) return;
    // Keeps the former right margin, at least 8. Width 200 with a right edge at 189 leaves 10; a
    // new edge at 219 gives 219 + 1 + 10 = 230.
    const int rand = std::max(8, behaelter->width() - 1 - rechtsVorher);
    const int breite = rechts + 1 + rand;
    if (breite <= behaelter->width()) return;
    // A plain resize could not exceed the maximum of a fixed-width window, so both limits move
    // together.
    if (behaelter->isWindow() && behaelter->minimumWidth() == behaelter->maximumWidth())
        behaelter->setFixedWidth(breite);
    else
        behaelter->resize(breite, behaelter->height());
}

}  // namespace

int Textbreite(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return 0;
        return l->sizeHint().width();
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const QString text = ohneKuerzel(b->text());
        if (text.isEmpty()) return 0;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect innen = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int braucht = b->fontMetrics().horizontalAdvance(text) + 2;
        if (!b->icon().isNull()) braucht += b->iconSize().width() + 4;
        // The difference is what the style takes for frame and padding: at width 80 with contents
        // of 70, a need of 60 gives 70.
        return braucht + (b->width() - innen.width());
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->count() > 0 ? c->sizeHint().width() : 0;
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QString text = ohneKuerzel(g->title());
        if (text.isEmpty()) return 0;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title's left offset is allowed on both sides: offset 9 and text 100 give 100 + 18 +
        // 2 = 120.
        return g->fontMetrics().horizontalAdvance(text) + 2 * std::max(0, titel.left()) + 2;
    }
    return 0;
}

void Platz_fuer_Texte(QWidget* fenster) {
    if (!fenster || fenster->layout()) return;
    einpassen(fenster);
}

}  // namespace morvalen::platform
