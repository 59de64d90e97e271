// Every menu entry and toolbar button of the main window, wired as the program wires them, with a
// stored radix on show, in German and in English: each enabled one opens its window (or runs its
// command) without a message and closes again. At the end "&Beenden" closes the main window and the shutdown closes the
// databases.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "MenuTabelle.h"
#include "MuenchenHoroskop.h"
#include "ShellFixture.h"
#include "config/clCHoroskopart.h"
#include "dbcore/Db.h"
#include "platform/plain/MsgBox.h"
#include "shell/A_Startform.h"
#include "wheel/Grafik.h"

using namespace morvalen;
using morvalen::testing::Eintraege;
using morvalen::testing::Erreichbar;
using morvalen::testing::Tabelle;
using morvalen::testing::ueberlauf;
using morvalen::testing::verborgen;

namespace {

class MenuWalk : public morvalen::testing::ShellDataTest {
protected:
    void radixZeigen(shell::Morvalen_Main& m) { chartZeigen(m, radix); }

    // Runs one entry: every modal dialog that comes up is cancelled and named, every window it
    // opened is named and closed. Returns the names, "|"-joined.
    QString ausfuehren(shell::Morvalen_Main& m, const std::function<void()>& ausloesen) {
        QStringList gesehen;
        QPointer<QDialog> abgelehnt;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible()) return;
            gesehen << dlg->objectName();
            // A hint window that only its own button closes ignores the cancel.
            if (dlg == abgelehnt)
                dlg->done(QDialog::Rejected);
            else
                dlg->reject();
            abgelehnt = dlg;
        });
        poll.start(10);
        QSet<QWidget*> vorherOben;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) vorherOben << w;
        QSet<QString> vorherKind;
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
            if (sub->widget()) vorherKind << sub->widget()->objectName();
        const QPointer<wheel::Grafik> grafikVorher(wheel::Grafik::instance());
        ausloesen();
        QTest::qWait(30);
        poll.stop();
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) {
            QWidget* w = sub->widget();
            if (!w) continue;
            // A new chart window (the current sky) counts; the panel beside it belongs to it.
            const bool neueGrafik = w->objectName() == QLatin1String("Grafik") && grafikVorher.isNull();
            if ((!vorherKind.contains(w->objectName()) || neueGrafik) &&
                w->objectName() != QLatin1String("Horoskop_Daten"))
                gesehen << w->objectName();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !vorherOben.contains(w) && !qobject_cast<QMenu*>(w)) {
                gesehen << w->objectName();
                w->close();
            }
        gesehen.removeDuplicates();
        return gesehen.join(QLatin1Char('|'));
    }

    void walk(shell::Morvalen_Main& m, const char* sprache) {
        SCOPED_TRACE(sprache);
        QList<QAction*> alle;
        for (QAction* a : m.menuBar()->actions())
            if (a->menu()) Eintraege(a->menu(), alle);
        QStringList namen;
        for (QAction* a : alle) namen << a->objectName();
        for (QToolButton* b : m.toolbar()->findChildren<QToolButton*>()) namen << b->objectName();

        const bool englisch = QString::fromLatin1(sprache) == QLatin1String("en");
        for (const QString& name : namen) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(Tabelle().count(name)) << "entry missing from the table";
            if (name == QLatin1String("Men_Beenden")) continue;
            const QString erwartet = Tabelle().at(name);
            radixZeigen(m);
            if (qEnvironmentVariableIsSet("MORVALEN_WALK_TRACE")) fprintf(stderr, "walk %s\n", qPrintable(name));
            messages.clear();
            QAction* a = m.action(name);
            QToolButton* b = a ? nullptr : m.button(name);
            // Its submenu opens first, as the user opens it.
            if (a)
                for (QObject* o : a->associatedObjects())
                    if (auto* menu = qobject_cast<QMenu*>(o)) emit menu->aboutToShow();
            const bool an = a ? a->isEnabled() && a->isVisible() && Erreichbar(a) : b->isEnabled();
            if (erwartet == QLatin1String(verborgen)) {
                EXPECT_FALSE(an);
                continue;
            }
            if (erwartet == QLatin1String(ueberlauf)) {
                EXPECT_EQ(an, !b->isHidden());
                continue;
            }
            // The whole menu "&Texte" is for German only, and so is its toolbar button.
            if (englisch && (name.startsWith(QLatin1String("Men_Texte")) || name == QLatin1String("TB_Com_IntrText"))) {
                EXPECT_FALSE(an);
                continue;
            }
            if (!an) {
                ADD_FAILURE() << "disabled";
                continue;
            }
            const QString geoeffnet = ausfuehren(m, [&] {
                if (a)
                    a->trigger();
                else {
                    b->click();
                }
            });
            if (name == QLatin1String("Men_Toolbar")) {
                EXPECT_FALSE(m.toolbar()->isVisible());
                a->trigger();
                EXPECT_TRUE(m.toolbar()->isVisible());
            }
            EXPECT_EQ(geoeffnet.toStdString(), erwartet.toStdString());
            // The compaction and the repair say that they have finished, and nothing else.
            size_t erlaubt = 0;
            if (erwartet == QLatin1String("fFortschritt")) {
                erlaubt = 1;
                ASSERT_GE(messages.count(), 1);
                EXPECT_EQ(messages.messages()[0].style, platform::vbOKOnly);
                EXPECT_TRUE(messages.messages()[0].text.contains(englisch ? "have been" : "wurden"));
            }
            for (size_t i = erlaubt; i < messages.messages().size(); ++i)
                ADD_FAILURE() << "message: " << messages.messages()[i].text.toStdString() << " / "
                              << messages.messages()[i].title.toStdString();
            EXPECT_TRUE(m.isVisible());
        }
        wheel::Grafik::Unload();
        // Every window the walk opened has been closed again.
        for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) sub->close();
        QTest::qWait(10);
    }

    long radix = 0;
};

TEST_F(MenuWalk, EveryEntryAndButtonInGermanAndEnglishThenBeenden) {
    shell::Morvalen_Main* m = starten();
    ASSERT_NE(m, nullptr);
    QPointer<shell::Morvalen_Main> fenster(m);
    radix = morvalen::testing::Muenchen_Horoskop("Anna", Config_Horoskopart.Find_Short("RAD"), 15, 7, 1985,
                                                 QTime(12, 0), 1, 1);
    ASSERT_GT(radix, 0);
    messages.clear();

    walk(*m, "de");
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    walk(*m, "en");
    QTest::mouseClick(m->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);

    m->action("Men_Beenden")->trigger();
    QTest::qWait(30);
    EXPECT_TRUE(fenster.isNull() || !fenster->isVisible());
    EXPECT_FALSE(db::isOpen(db::DB_Horoskop));
    EXPECT_FALSE(db::isOpen(db::DB_Orte));
}

}  // namespace
