// What a user sees on a real X display (run under Xvfb with the xcb platform and the installed
// fonts, ctest label "display"): the program's own start-up with a stored München radix on show,
// then every window and dialog of the menu walk, in German and in English. Each must lie wholly on
// a 1024 x 768 screen, and none of its labels, check boxes, buttons, column headings, group titles
// table cells or drop-down lists may have a text wider than the room it gets. The data panel beside the chart
// must show every line of its position list and its distribution, and the whole aspect grid; the
// synastry wheel's axis labels stay clear of partner 2's glyphs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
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

// Everything wrong with what the window shows now.
QStringList pruefen(QWidget* fenster) {
    QStringList out;
    QWidget* rahmen = fenster->isWindow() ? fenster : fenster->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget())) rahmen = sub;
    const QRect aussen =
        rahmen->isWindow() ? rahmen->frameGeometry() : QRect(rahmen->mapToGlobal(QPoint(0, 0)), rahmen->size());
    if (!kBildschirm.contains(aussen))
        out << QStringLiteral("%1 at %2,%3 size %4x%5 is not wholly on the screen")
                   .arg(fenster->objectName())
                   .arg(aussen.x())
                   .arg(aussen.y())
                   .arg(aussen.width())
                   .arg(aussen.height());
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l, out);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            knopf(b, out);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            gruppe(g, out);
        else if (auto* t = qobject_cast<QTableView*>(w))
            tabelle(t, out);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            auswahl(c, out);
    }
    out.removeDuplicates();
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
        // Tab 1: one line per active point, an empty line and the six cusp lines; tab 2 (from 10
        // twips down): the head, four elements, an empty line, three qualities, an empty line,
        // Yang, Yin, an empty line and four quadrants.
        struct Seite {
            int tab;
            morvalen::platform::SurfaceWidget* bild;
            double oben;
            int zeilen, mitTinte;
        } seiten[] = {{1, panel->Pic_Planets(), 0, punkte + 7, punkte + 6}, {2, panel->Pic_Verteilung(), 10, 17, 14}};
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
                aufnehmen(dlg, wo + QLatin1String(sprache_));
                melden(wo, pruefen(dlg));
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
        for (const QString& n : namen) {
            if (!Tabelle().count(n) || n == QLatin1String("Men_Beenden")) continue;
            const QString erwartet = Tabelle().at(n);
            // Entries that only run a command or need confirmation show nothing to look at.
            if (erwartet.isEmpty() || erwartet == QLatin1String(verborgen)) continue;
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
    messages.clear();

    walk(*m, "de");
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    walk(*m, "en");
    // The panel after a language switch while it is open.
    radixZeigen(*m);
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
    datenpanel("language switched");
    synastrieRad(*m);
    wheel::Grafik::Unload();
    m->action("Men_Beenden")->trigger();
    QTest::qWait(30);
}

}  // namespace
