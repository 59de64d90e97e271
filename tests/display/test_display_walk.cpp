// What a user sees on a real X display (run under Xvfb with the xcb platform and the installed
// fonts, ctest label "display"): the program's own start-up with a stored München radix on show,
// then every window and dialog of the menu walk, in German and in English. Each must lie wholly on
// a 1024 x 768 screen, a child window wholly inside the main window's client area; every button
// of it shows whole, every picture shows all it draws, and none of its labels, check boxes,
// buttons, column headings, group titles, table cells or drop-down lists may have a text wider
// than the room it gets. The rows of its lists keep their ink (the dots of capital umlauts too)
// whole inside their own row, apart from the row above. The data panel beside the chart must show
// every line of its position list and its distribution, and the whole aspect grid; the synastry
// wheel's axis labels stay clear of partner 2's glyphs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MenuTabelle.h"
#include "MuenchenHoroskop.h"
#include "ShellFixture.h"
#include "Tinte.h"
#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/A_Startform.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/Grafik.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

using namespace morvalen;
using morvalen::testing::Eintraege;
using morvalen::testing::Erreichbar;
using morvalen::testing::Tabelle;
using morvalen::testing::ueberlauf;
using morvalen::testing::verborgen;

namespace {

const QRect kBildschirm(0, 0, 1024, 768);

QString ohneKuerzel(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString name(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    const QWidget* p = w->parentWidget();
    while (p && p->objectName().isEmpty() && !p->isWindow()) p = p->parentWidget();
    return p && !p->objectName().isEmpty() ? p->objectName() + QLatin1Char('/') + n : n;
}

QString mangel(const QWidget* w, const QString& text, int braucht, int hat) {
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(name(w), text).arg(braucht).arg(hat);
}

// A text cut off by the program itself.
bool gekuerzt(const QString& text) { return text.contains(QChar(0x2026)); }

void label(const QLabel* l, QStringList& out) {
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull()) return;
    if (gekuerzt(text)) out << mangel(l, text, -1, l->width());
    if (l->wordWrap()) {
        const int h = l->heightForWidth(l->width());
        if (h > l->height()) out << mangel(l, text, h, l->height()) + QStringLiteral(" (height)");
        return;
    }
    const int braucht = l->sizeHint().width();
    if (braucht > l->width()) out << mangel(l, text, braucht, l->width());
}

void knopf(const QAbstractButton* b, QStringList& out) {
    const QString text = ohneKuerzel(b->text());
    if (text.isEmpty()) return;
    if (gekuerzt(text)) out << mangel(b, text, -1, b->width());
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const int braucht = b->sizeHint().width();
        if (braucht > b->width()) out << mangel(b, text, braucht, b->width());
        return;
    }
    if (auto* tb = qobject_cast<const QToolButton*>(b))
        if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect innen = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    int braucht = b->fontMetrics().horizontalAdvance(text);
    if (!b->icon().isNull()) braucht += b->iconSize().width() + 4;
    if (braucht > innen.width()) out << mangel(b, text, braucht, innen.width());
}

void gruppe(const QGroupBox* g, QStringList& out) {
    const QString text = ohneKuerzel(g->title());
    if (text.isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int braucht = g->fontMetrics().horizontalAdvance(text);
    const int hat = std::min(titel.right(), g->rect().right()) - titel.left() + 1;
    if (braucht > hat) out << mangel(g, text, braucht, hat);
}

// The text shown in a drop-down list's field.
void auswahl(const QComboBox* c, QStringList& out) {
    const QString text = c->currentText();
    if (text.isEmpty()) return;
    if (gekuerzt(text)) out << mangel(c, text, -1, c->width());
    int hat = 0;
    if (c->isEditable() && c->lineEdit()) {
        hat = c->lineEdit()->contentsRect().width() - 4;  // the line edit keeps 2 px on each side
    } else {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.currentText = text;
        opt.subControls = QStyle::SC_All;
        hat = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    }
    const int braucht = c->fontMetrics().horizontalAdvance(text);
    if (braucht > hat) out << mangel(c, text, braucht, hat);
}

// The column headings and the cells of the rows in view.
void tabelle(const QTableView* t, QStringList& out) {
    const QAbstractItemModel* m = t->model();
    if (!m) return;
    const QHeaderView* kopf = t->horizontalHeader();
    const int rand = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    const int zellrand = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c) || kopf->sectionSize(c) <= 0) continue;
        const int breite = kopf->sectionSize(c);
        if (kopf->isVisible()) {
            const QString text = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont f = kopf->font();
            const QVariant fv = m->headerData(c, Qt::Horizontal, Qt::FontRole);
            if (fv.isValid()) f = fv.value<QFont>();
            const int braucht = QFontMetrics(f).horizontalAdvance(text) + 2 * rand;
            if (!text.isEmpty() && braucht > breite)
                out << mangel(kopf, text, braucht, breite) + QStringLiteral(" (column %1 heading)").arg(c);
        }
        const int erste = std::max(0, t->rowAt(0));
        int letzte = t->rowAt(t->viewport()->height() - 1);
        if (letzte < 0) letzte = m->rowCount() - 1;
        for (int r = erste; r <= letzte && r < m->rowCount(); ++r) {
            if (t->isRowHidden(r) || t->columnSpan(r, c) > 1) continue;
            const QModelIndex i = m->index(r, c);
            const QString text = m->data(i, Qt::DisplayRole).toString();
            if (text.isEmpty() || t->indexWidget(i)) continue;
            QFont f = t->font();
            const QVariant fv = m->data(i, Qt::FontRole);
            if (fv.isValid()) f = fv.value<QFont>();
            const int braucht = QFontMetrics(f).horizontalAdvance(text) + 2 * zellrand;
            if (braucht > breite || gekuerzt(text))
                out << mangel(t, text, braucht, breite) + QStringLiteral(" (row %1, column %2)").arg(r).arg(c);
        }
    }
}

QString rechteck(const QRect& r) {
    return QStringLiteral("%1,%2 size %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the screen shows of a widget: its rectangle cut by every widget around it (a child
// window's frame and the main window's client area among them) and by the screen; global.
QRect gezeigt(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget();) {
        p = p->parentWidget();
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    }
    return r & kBildschirm;
}

// A button of which the window shows only a part: of a check box or an option its box and its
// text, of any other button the whole.
void knopfGanz(const QAbstractButton* b, QStringList& out) {
    QRect noetig = b->rect();
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const QSize s = b->sizeHint().boundedTo(b->size());
        noetig = QRect(QPoint(0, (b->height() - s.height()) / 2), s);
    }
    noetig.translate(b->mapToGlobal(QPoint(0, 0)));
    const QRect g = gezeigt(b) & noetig;
    if (g != noetig)
        out << QStringLiteral("%1 \"%2\" shows %3x%4 of its %5x%6")
                   .arg(name(b), ohneKuerzel(b->text()))
                   .arg(g.width())
                   .arg(g.height())
                   .arg(noetig.width())
                   .arg(noetig.height());
}

// Whether a pixel differs plainly from the ground.
bool tinte(QRgb p, const QColor& grund) {
    const QColor c(p);
    return std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) + std::abs(c.blue() - grund.blue()) >
           120;
}

// A picture that draws ink where its window does not show it. The data panel's aspect grid draws
// its lines over the whole picture: past the grid's last column they may run on under the edge of
// the tab page (the grid itself is checked in datenpanel()).
void bildGanz(morvalen::platform::SurfaceWidget* bild, QStringList& out) {
    const QRect g = gezeigt(bild);
    QRect innen(bild->mapFromGlobal(g.topLeft()), g.size());
    if (bild->objectName() == QLatin1String("Pic_Aspekt") &&
        innen.right() >= static_cast<int>(std::ceil((bild->surface().ScaleWidth() - 50) / 15)))
        innen.setRight(bild->width() - 1);
    if (innen == bild->rect()) return;
    const QImage& img = bild->surface().image();
    const QColor grund = morvalen::platform::toQColor(bild->surface().BackColor());
    QRect wo;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!innen.contains(x, y) && tinte(img.pixel(x, y), grund)) wo |= QRect(x, y, 1, 1);
    if (!wo.isEmpty())
        out << QStringLiteral("%1 draws ink at %2 outside the part its window shows, %3")
                   .arg(name(bild), rechteck(wo), rechteck(innen));
}

// Everything wrong with what the window shows now.
QStringList pruefen(QWidget* fenster) {
    QStringList out;
    QWidget* rahmen = fenster->isWindow() ? fenster : fenster->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget())) rahmen = sub;
    const QRect aussen =
        rahmen->isWindow() ? rahmen->frameGeometry() : QRect(rahmen->mapToGlobal(QPoint(0, 0)), rahmen->size());
    if (!kBildschirm.contains(aussen))
        out << QStringLiteral("%1 at %2 is not wholly on the screen").arg(fenster->objectName(), rechteck(aussen));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(rahmen))
        if (const QMdiArea* area = sub->mdiArea()) {
            const QRect innen(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            if (!innen.contains(aussen))
                out << QStringLiteral("%1 at %2 is not wholly inside the main window's client area, %3")
                           .arg(fenster->objectName(), rechteck(aussen), rechteck(innen));
        }
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            label(l, out);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            knopf(b, out);
            knopfGanz(b, out);
        } else if (auto* bild = qobject_cast<morvalen::platform::SurfaceWidget*>(w)) {
            bildGanz(bild, out);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            gruppe(g, out);
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            tabelle(t, out);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            auswahl(c, out);
        }
    }
    out.removeDuplicates();
    return out;
}

// The ink of a text drawn alone in `schrift` and `stift` on `grund`, with room all round: its top
// and bottom pixel lines, counted from the baseline.
std::pair<int, int> tinteAllein(const QFont& schrift, const QString& text, const QColor& stift, const QColor& grund) {
    const QFontMetrics fm(schrift);
    QImage img(fm.horizontalAdvance(text) + 20, 4 * fm.height(), QImage::Format_RGB32);
    img.fill(grund);
    const int grundlinie = 2 * fm.height();
    QPainter p(&img);
    p.setFont(schrift);
    p.setPen(stift);
    p.drawText(10, grundlinie, text);
    p.end();
    int oben = img.height(), unten = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (tinte(img.pixel(x, y), grund)) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    return {oben - grundlinie, unten - grundlinie};
}

// The rows of the window's lists as they show, none selected: each row keeps its ink inside its own
// row and as high as the same text shows alone (nothing of it cut off), with at least one blank
// pixel line between it and the ink of the row above. `mitUmlaut` counts, per list, the rows
// checked that hold a capital umlaut.
QStringList listenZeilen(QWidget* fenster, QMap<QString, int>& mitUmlaut) {
    static const QRegularExpression umlaut(QStringLiteral("[ÄÖÜ]"));
    QStringList out;
    for (QListView* liste : fenster->findChildren<QListView*>()) {
        const QAbstractItemModel* m = liste->model();
        if (!liste->isVisible() || !m || m->rowCount(liste->rootIndex()) == 0) continue;
        liste->selectionModel()->clearSelection();
        liste->selectionModel()->clearCurrentIndex();
        const QImage img = liste->viewport()->grab().toImage();
        const QColor grund = liste->palette().color(QPalette::Base);
        int obenDrueber = -1;  // the bottom of the ink of the row above
        QString textDrueber;
        for (int r = 0; r < m->rowCount(liste->rootIndex()); ++r) {
            const QModelIndex i = m->index(r, liste->modelColumn(), liste->rootIndex());
            const QRect z = liste->visualRect(i);
            if (z.top() < 0 || z.bottom() >= img.height() || z.isEmpty()) {
                obenDrueber = -1;
                continue;
            }
            int oben = z.bottom() + 1, unten = z.top() - 1;
            for (int y = z.top(); y <= z.bottom(); ++y)
                for (int x = std::max(0, z.left()); x <= std::min(z.right(), img.width() - 1); ++x)
                    if (tinte(img.pixel(x, y), grund)) {
                        oben = std::min(oben, y);
                        unten = std::max(unten, y);
                    }
            const QString text = i.data(Qt::DisplayRole).toString();
            if (unten < oben) {
                obenDrueber = -1;
                continue;
            }
            // The text's colour as the row draws it (grey in a list or row that is disabled).
            QColor stift = liste->palette().color(
                liste->isEnabled() && (i.flags() & Qt::ItemIsEnabled) ? QPalette::Active : QPalette::Disabled,
                QPalette::Text);
            if (const QVariant v = i.data(Qt::ForegroundRole); v.canConvert<QBrush>())
                stift = v.value<QBrush>().color();
            const auto [allein0, allein1] = tinteAllein(liste->font(), text, stift, grund);
            const QString wo = QStringLiteral("%1 row %2 \"%3\"").arg(name(liste)).arg(r).arg(text.trimmed());
            if (unten - oben < allein1 - allein0)
                out << wo + QStringLiteral(" is cut: its ink is %1 px high in the row at y %2..%3, %4 px alone")
                                .arg(unten - oben + 1)
                                .arg(z.top())
                                .arg(z.bottom())
                                .arg(allein1 - allein0 + 1);
            if (obenDrueber >= 0 && oben - obenDrueber < 2)
                out << wo + QStringLiteral(
                                " touches the row above, \"%1\": its ink from y %2, the one above's down to %3")
                                .arg(textDrueber.trimmed())
                                .arg(oben)
                                .arg(obenDrueber);
            if (text.contains(umlaut)) ++mitUmlaut[liste->objectName()];
            obenDrueber = unten;
            textDrueber = text;
        }
    }
    return out;
}

// How many of the first `zeilen` text lines of a picture (lines of its current font, the first
// at `obenTwips`) show ink on the screen: counted on what the X server shows of the picture.
int zeilenAufDemSchirm(morvalen::platform::SurfaceWidget* bild, double obenTwips, int zeilen) {
    const QRect sichtbar = bild->visibleRegion().boundingRect();
    if (sichtbar.isEmpty()) return 0;
    const QPoint g = bild->mapToGlobal(sichtbar.topLeft());
    const QImage img = bild->screen()->grabWindow(0, g.x(), g.y(), sichtbar.width(), sichtbar.height()).toImage();
    const QColor hinten = morvalen::platform::toQColor(bild->surface().BackColor());
    const double hoehe = bild->surface().TextHeight(QStringLiteral("X")) / 15.0;
    auto tinte = [&](int y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            if (std::abs(c.red() - hinten.red()) + std::abs(c.green() - hinten.green()) +
                    std::abs(c.blue() - hinten.blue()) >
                120)
                return true;
        }
        return false;
    };
    int mitTinte = 0;
    for (int k = 0; k < zeilen; ++k) {
        const int von = static_cast<int>(obenTwips / 15 + k * hoehe) + 1 - sichtbar.y();
        const int bis = static_cast<int>(obenTwips / 15 + (k + 1) * hoehe) - 1 - sichtbar.y();
        bool da = false;
        for (int y = std::max(0, von); y <= bis && y < img.height() && !da; ++y) da = tinte(y);
        if (da) ++mitTinte;
    }
    return mitTinte;
}

class DisplayWalk : public morvalen::testing::ShellDataTest {
protected:
    void radixZeigen(shell::Morvalen_Main& m) { chartZeigen(m, radix); }

    // With MORVALEN_DISPLAY_SHOTS naming a folder, what the screen shows of each checked window
    // is kept there as a PNG, to look at.
    static void aufnehmen(QWidget* w, const QString& wo) {
        const QString ordner = qEnvironmentVariable("MORVALEN_DISPLAY_SHOTS");
        if (ordner.isEmpty()) return;
        QTest::qWait(100);  // painted on the X server
        const QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        QString datei = wo;
        datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        w->screen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(ordner + QLatin1Char('/') + datei + QStringLiteral(".png"));
    }

    void melden(const QString& wo, const QStringList& maengel) {
        for (const QString& m : maengel) ADD_FAILURE() << wo.toStdString() << ": " << m.toStdString();
    }

    // The data panel as the user turns its tabs: each shows all of its content.
    void datenpanel(const char* wann) {
        SCOPED_TRACE(wann);
        texts::Horoskop_Daten* panel = texts::Horoskop_Daten::instance();
        ASSERT_NE(panel, nullptr);
        const clHoroskop& h = Horoskop_akt;
        int punkte = 0;
        for (int p = 1; p <= h.Max_Planet(); ++p)
            if (h.Planet_aktiv(p)) ++punkte;
        ASSERT_GT(h.Haeusersystem_ID(), 0);
        // Tab 1: one line per active point, the house system's name and the six cusp lines; tab 2
        // (from 10 twips down): the head, four elements, an empty line, three qualities, an empty
        // line, Yang, Yin, an empty line and four quadrants.
        struct Seite {
            int tab;
            morvalen::platform::SurfaceWidget* bild;
            double oben;
            int zeilen, mitTinte;
        } seiten[] = {{1, panel->Pic_Planets(), 0, punkte + 7, punkte + 7}, {2, panel->Pic_Verteilung(), 10, 17, 14}};
        for (const Seite& s : seiten) {
            panel->SSTab1()->setCurrentIndex(s.tab);
            QTest::qWait(60);
            EXPECT_EQ(zeilenAufDemSchirm(s.bild, s.oben, s.zeilen), s.mitTinte) << s.bild->objectName().toStdString();
            melden(QStringLiteral("Horoskop_Daten tab %1").arg(s.tab), pruefen(panel));
        }
        panel->SSTab1()->setCurrentIndex(0);
        QTest::qWait(30);
        aufnehmen(panel, QStringLiteral("Horoskop_Daten ") + QLatin1String(wann));
        // The grid's last row (the MC) lies wholly inside what the panel shows of the grid.
        morvalen::platform::SurfaceWidget* grid = panel->Pic_Aspekt();
        const double W = grid->surface().ScaleWidth() - 50, H = grid->surface().ScaleHeight() - 50;
        const QRect mc(0, static_cast<int>(16 * H / 17 / 15), static_cast<int>(W / 15) + 1,
                       static_cast<int>(H / 17 / 15));
        EXPECT_TRUE(QRegion(mc).subtracted(grid->visibleRegion()).isEmpty())
            << "row 16 at y " << mc.y() << ".." << mc.bottom() << ", shown up to "
            << grid->visibleRegion().boundingRect().bottom();
        melden(QStringLiteral("Horoskop_Daten tab 0"), pruefen(panel));
        gitterTexte(panel, wann);
    }

    // The grid's texts against its glyphs and lines, drawn again at the size the panel shows it:
    // the AC and MC heads left of the first grid line, no text over another.
    static void gitterTexte(texts::Horoskop_Daten* panel, const char* wann) {
        const auto groesse = [](const morvalen::platform::SurfaceWidget* w) { return w->size(); };
        morvalen::testing::Tinte person(groesse(panel->Pic_Person())), aspekt(groesse(panel->Pic_Aspekt())),
            planeten(groesse(panel->Pic_Planets())), verteilung(groesse(panel->Pic_Verteilung()));
        texts::DatenZeichnung z;
        z.Horoskop_Daten_Update(person, aspekt, planeten, verteilung);
        const double w = (aspekt.ScaleWidth() - 50) / 16;
        for (const char* kopf : {"AC", "MC"}) {
            const auto* t = aspekt.finde(QString::fromLatin1(kopf));
            ASSERT_NE(t, nullptr) << kopf << " " << wann;
            EXPECT_LT(t->box.right(), w) << morvalen::testing::Tinte::zeige(*t) << " " << wann;
        }
        for (const std::string& m : aspekt.textUeberText()) ADD_FAILURE() << "aspect grid " << wann << ": " << m;
    }

    // A synastry of Anna and Bert on show, its wheel drawn again at the size the window shows it,
    // with the display's fonts: the axis labels "AC" and "MC" clear of every glyph of the outer
    // ring (partner 2's points) and of every other text, as shown and with partner 2's node moved
    // onto the MC and a few degrees to either side of it.
    void synastrieRad(shell::Morvalen_Main& m) {
        const long bert = morvalen::testing::Muenchen_Horoskop("Bert", Config_Horoskopart.Find_Short("RAD"), 3, 11,
                                                               1979, QTime(6, 45), 0, 1);
        ASSERT_GT(bert, 0);
        Horoskop_akt.Typ_ID(Config_Horoskopart.Find_Short("SYN"));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(radix, true);
        Horoskop_akt.Add_Referenz(bert, false);
        Horoskop_akt.Name(QStringLiteral("Anna und Bert"));
        Horoskop_akt.Ordner_ID(1);
        Horoskop_akt.Rechne_Horoskop(true);
        const long syn = Horoskop_akt.id();
        ASSERT_GT(syn, 0);
        messages.clear();
        chartZeigen(m, syn);
        QTest::qWait(30);
        wheel::Grafik* g = wheel::Grafik::instance();
        ASSERT_NE(g, nullptr);
        aufnehmen(g, QStringLiteral("Synastrie"));
        // The kind and layout current as the window's load leaves them (setting a partner's point
        // moves the kind catalogue to the partner's kind).
        const auto aktuell = [] {
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            if (Config_Darstellungen.Find_ID(Config_Horoskopart.Darstellung()) == 0)
                Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID());
        };
        aktuell();
        const wheel::WheelCharts charts = wheel::pickWheelCharts();
        ASSERT_NE(charts.inner, nullptr);
        ASSERT_NE(charts.outer, nullptr);
        const double knoten = charts.outer->Planet_Laenge(Punkt::MKN), mc = charts.inner->Haus_Laenge(10);
        for (const double neu : {knoten, mc, mc - 4, mc + 4, mc - 8, mc + 8}) {
            SCOPED_TRACE(neu);
            charts.outer->Planet_Laenge(Punkt::MKN, std::fmod(neu + 360, 360));
            morvalen::testing::Tinte s(g->Picture()->size());
            aktuell();
            wheel::WheelDrawing& rad = g->Drawing();
            rad.Draw_Chart(s);
            const auto& mass = rad.Measures();
            const clPosKreis& aussen = *rad.OuterRing();
            for (const char* achse : {"AC", "MC"}) {
                const auto* label = s.finde(QString::fromLatin1(achse));
                ASSERT_NE(label, nullptr) << achse;
                // The first three boxes of the ring are the axes' own.
                for (int i = 4; i <= aussen.Count(); ++i) {
                    float xm = 0, ym = 0, x0 = 0, y0 = 0;
                    QVariant data;
                    aussen.Get_Object(static_cast<std::int16_t>(i), xm, ym, x0, y0, data);
                    const QRectF box(mass.centreX + x0, mass.centreY + y0, 2 * (xm - x0), 2 * (ym - y0));
                    EXPECT_FALSE(box.intersects(label->box))
                        << achse << " " << morvalen::testing::Tinte::zeige(*label) << " under glyph " << data.toInt();
                }
                const std::string name = std::string("\"") + achse + "\" (";
                for (const std::string& u : s.textUeberText())
                    if (u.find(name) != std::string::npos) ADD_FAILURE() << "synastry wheel: " << u;
            }
        }
        charts.outer->Planet_Laenge(Punkt::MKN, knoten);
        aktuell();
        g->Draw_Chart();
    }

    // Runs one entry and checks every window it brings up before it is closed again.
    void ausfuehren(shell::Morvalen_Main& m, const QString& eintrag, const std::function<void()>& ausloesen) {
        QPointer<QDialog> abgelehnt;
        bool testseite = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible()) return;
            if (dlg != abgelehnt) {
                const QString wo = eintrag + QStringLiteral(" / ") + dlg->objectName();
                // The place chooser on the places of Österreich, whose name ends every line.
                if (dlg->objectName() == QLatin1String("fOrteList"))
                    if (auto* land = dlg->findChild<QComboBox*>(QStringLiteral("comboLand")))
                        land->setCurrentIndex(land->findText(QStringLiteral("Österreich")));
                aufnehmen(dlg, wo + QLatin1String(sprache_));
                melden(wo, pruefen(dlg));
                melden(wo, listenZeilen(dlg, umlautZeilen));
            }
            // The print layouts' test page opens from its dialog.
            if (dlg->objectName() == QLatin1String("Conf_Grafik") && !testseite) {
                testseite = true;
                if (auto* test = dlg->findChild<QPushButton*>(QStringLiteral("Com_Test")))
                    QTimer::singleShot(0, test, &QPushButton::click);
                return;
            }
            if (dlg == abgelehnt)
                dlg->done(QDialog::Rejected);
            else
                dlg->reject();
            abgelehnt = dlg;
        });
        poll.start(15);
        QSet<QWidget*> vorherOben;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) vorherOben << w;
        QSet<QWidget*> vorherKind;
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) vorherKind << sub->widget();
        ausloesen();
        QTest::qWait(40);
        poll.stop();
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) {
            QWidget* w = sub->widget();
            if (!w || vorherKind.contains(w) || !sub->isVisible()) continue;
            mitKindfenster << eintrag;
            aufnehmen(w, eintrag + QStringLiteral(" / ") + w->objectName() + QLatin1String(sprache_));
            melden(eintrag + QStringLiteral(" / ") + w->objectName(), pruefen(w));
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !vorherOben.contains(w) && !qobject_cast<QMenu*>(w)) {
                melden(eintrag + QStringLiteral(" / ") + w->objectName(), pruefen(w));
                w->close();
            }
    }

    void walk(shell::Morvalen_Main& m, const char* sprache) {
        SCOPED_TRACE(sprache);
        sprache_ = sprache;
        radixZeigen(m);
        datenpanel("chart opened");
        melden(QStringLiteral("Morvalen_Main"), pruefen(&m));

        QList<QAction*> alle;
        for (QAction* a : m.menuBar()->actions())
            if (a->menu()) Eintraege(a->menu(), alle);
        QStringList namen;
        for (QAction* a : alle) namen << a->objectName();
        for (QToolButton* b : m.toolbar()->findChildren<QToolButton*>()) namen << b->objectName();
        eintraege(m, namen);
    }

    // The child windows once more in a main window smaller than the screen, at its left edge as
    // on a wider screen: each places itself by the main window's client area, not by the screen.
    void kleinesHauptfenster(shell::Morvalen_Main& m) {
        SCOPED_TRACE("smaller main window");
        sprache_ = "klein";
        m.showNormal();
        m.setGeometry(QRect(0, 0, 860, 720));
        QTest::qWait(50);
        ASSERT_EQ(m.frameGeometry().width(), 860);
        QStringList namen = mitKindfenster;
        namen.removeDuplicates();
        eintraege(m, namen);
        m.showMaximized();
        QTest::qWait(50);
    }

    // Runs the entries named, each on the radix on show, and checks what they bring up.
    void eintraege(shell::Morvalen_Main& m, const QStringList& namen) {
        for (const QString& n : namen) {
            if (!Tabelle().count(n) || n == QLatin1String("Men_Beenden")) continue;
            const QString erwartet = Tabelle().at(n);
            // Entries that only run a command or need confirmation show nothing to look at.
            if (erwartet.isEmpty() || erwartet == QLatin1String(verborgen) || erwartet == QLatin1String(ueberlauf))
                continue;
            if (qEnvironmentVariableIsSet("MORVALEN_WALK_TRACE")) fprintf(stderr, "walk %s\n", qPrintable(n));
            radixZeigen(m);
            QAction* a = m.action(n);
            QToolButton* b = a ? nullptr : m.button(n);
            if (a)
                for (QObject* o : a->associatedObjects())
                    if (auto* menu = qobject_cast<QMenu*>(o)) emit menu->aboutToShow();
            const bool an = a ? a->isEnabled() && a->isVisible() && Erreichbar(a) : b && b->isEnabled();
            if (!an) continue;
            ausfuehren(m, n, [&] {
                if (a)
                    a->trigger();
                else
                    b->click();
            });
        }
        wheel::Grafik::Unload();
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) sub->close();
        QTest::qWait(10);
    }

    long radix = 0;
    const char* sprache_ = "";
    QMap<QString, int> umlautZeilen;
    // The entries that brought up a child window.
    QStringList mitKindfenster;
};

TEST_F(DisplayWalk, EveryWindowLiesOnTheScreenAndShowsItsWholeTextsInGermanAndEnglish) {
    QScreen* schirm = QGuiApplication::primaryScreen();
    ASSERT_NE(schirm, nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X display";
    ASSERT_EQ(schirm->geometry(), kBildschirm);

    shell::Morvalen_Main* m = starten(true);
    ASSERT_NE(m, nullptr);
    radix = morvalen::testing::Muenchen_Horoskop("Anna", Config_Horoskopart.Find_Short("RAD"), 15, 7, 1985,
                                                 QTime(12, 0), 1, 1);
    ASSERT_GT(radix, 0);
    // Names whose capital umlauts carry their dots high, for the browser's lists.
    for (const char* n : {"Österreich", "Öztürk", "ÄÖÜ"})
        ASSERT_GT(morvalen::testing::Muenchen_Horoskop(QString::fromUtf8(n), Config_Horoskopart.Find_Short("RAD"), 1, 2,
                                                       1970, QTime(8, 0), 0, 1),
                  0);
    messages.clear();

    walk(*m, "de");
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    walk(*m, "en");
    // The panel after a language switch while it is open.
    radixZeigen(*m);
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
    datenpanel("language switched");
    synastrieRad(*m);
    kleinesHauptfenster(*m);
    // The place chooser and the browser's lists were checked on rows with capital umlauts.
    for (const char* liste : {"listOrte", "ListHoroskope"})
        EXPECT_GT(umlautZeilen.value(QString::fromLatin1(liste)), 0) << liste;
    wheel::Grafik::Unload();
    m->action("Men_Beenden")->trigger();
    QTest::qWait(30);
}

}  // namespace
