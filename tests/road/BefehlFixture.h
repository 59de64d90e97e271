#pragma once
// Fixture of the chart-command tests: the main window loaded on a data folder of the test's own
// (first-run copy of the shipped databases), the chart commands installed, and stand-ins for the
// entry dialogs that record what the command handed them and then do what the test says.
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "RoadFixture.h"
#include "database/windows/fHorosDB.h"
#include "platform/Settings.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "shell/Notizen.h"
#include "wheel/Grafik.h"

namespace morvalen::testing {

// What an entry dialog found in Horoskop_akt when it opened.
struct Eingabe {
    dialoge::Dialog dialog;
    long art;
    long id;
    long referenz;  // id of reference 1, -1 without one
    int referenzen;
    QString name;
};

class BefehlTest : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        using dialoge::Dialog;
        for (Dialog d : {Dialog::Dateneingabe, Dialog::Datein_Solar, Dialog::Datein_Progressiv, Dialog::Datein_Combin,
                         Dialog::Datein_Synastrie})
            dialoge::Setze(d, [this, d](QWidget*) {
                const clHoroskop* r = Horoskop_akt.Referenz_ohne_Meldung(1);
                eingaben.push_back(Eingabe{d, Horoskop_akt.Typ_ID(), Horoskop_akt.id(), r ? r->id() : -1,
                                           Horoskop_akt.Max_Referenzhoroskop(), Horoskop_akt.Name()});
                if (eingabeAktion) eingabeAktion();
            });
        main = std::make_unique<shell::Morvalen_Main>();
        ASSERT_TRUE(main->MDIForm_Load());
        shell::Installiere_Horoskopbefehle(*main);
        main->show();
        messages.clear();
    }
    void TearDown() override {
        wheel::Grafik::Unload();
        main.reset();
        fHorosDB::Geloescht_Hook() = nullptr;
        ProgrammTest::TearDown();
    }

    // The stored rows of every chart (person, points, cusps, aspects, distribution) as one text,
    // for checking that a command stored nothing.
    static QString speicher() {
        QString s;
        for (const char* t : {"Person", "Planet", "Häuser", "Aspekt", "Verteilung"}) {
            QSqlQuery q = run(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString::fromUtf8(t)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i) s += q.value(i).toString() + QLatin1Char('|');
        }
        return s;
    }

    // Triggers a menu entry or clicks a toolbar button by name.
    void befehl(const char* name) {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = main->action(n)) {
            // Its submenu opens first, as the user opens it.
            for (QObject* o : a->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(o)) emit menu->aboutToShow();
            ASSERT_TRUE(a->isEnabled()) << name;
            a->trigger();
        } else if (QToolButton* b = main->button(n)) {
            ASSERT_TRUE(b->isEnabled()) << name;
            b->click();
        } else {
            FAIL() << "no command " << name;
        }
    }
    // Shows a stored chart in the chart window as the history list would.
    void zeigen(long id) {
        Horoskop_akt.Load_Horoskop(id);
        ASSERT_EQ(Horoskop_akt.id(), id);
        wheel::Grafik::Unload();
        wheel::Grafik::Show(main->mdiArea());
        ASSERT_NE(wheel::Grafik::instance(), nullptr);
    }
    static bool fensterOffen() { return wheel::Grafik::instance() != nullptr; }
    // A click on the close box of a child window, as the mouse gives it: in its title bar, or,
    // when it is maximized, at the right end of its buttons in the main window's menu bar.
    void schliessfeld(QMdiSubWindow* f) const {
        if (f->isMaximized()) {
            QWidget* knoepfe = main->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_NE(knoepfe, nullptr);
            QTest::mouseClick(knoepfe, Qt::LeftButton, {}, QPoint(knoepfe->width() - 8, knoepfe->height() / 2));
            return;
        }
        QStyleOptionTitleBar opt;
        opt.initFrom(f);
        opt.subControls = QStyle::SC_All;
        opt.titleBarFlags = f->windowFlags();
        opt.titleBarState = f->windowState();
        opt.rect = QRect(0, 0, f->width(), f->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, f));
        const QPoint p =
            f->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, f).center();
        // The title bar knows the button under the mouse from its moving there.
        QTest::mouseMove(f, p);
        QTest::mouseClick(f, Qt::LeftButton, {}, p);
    }
    // A menu entry's or toolbar button's enabling, by name.
    bool enabled(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = main->action(n)) return a->isEnabled();
        return main->button(n)->isEnabled();
    }
    QComboBox* history() const { return main->findChild<QComboBox*>(QStringLiteral("TB_Combo_History")); }
    QStringList historyTexte() const {
        QStringList t;
        for (int i = 0; i < history()->count(); ++i) t << history()->itemText(i);
        return t;
    }
    // Renames a kind's code, so that the catalogue no longer finds it (the kind list is read
    // anew); "" puts every code back.
    static void artFehlt(const char* code) {
        run(
            QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Name_kurz = substr(Name_kurz, 2) "
                           "WHERE Name_kurz LIKE 'X%' AND length(Name_kurz) = 4"));
        if (*code)
            run(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Name_kurz = 'X' || Name_kurz WHERE Name_kurz = ?"),
                {QString::fromLatin1(code)});
        Config_Horoskopart.Reset();
    }
    // Stores the chart the entry dialog was opened for, as its OK does.
    std::function<void()> speichern(const QString& name, long ordner = 1) {
        return [name, ordner] {
            Ort_Daten od;
            od.Ort = QStringLiteral("München");
            od.Land = QStringLiteral("Deutschland");
            DBService2::Find_Ort(od);
            Horoskop_akt.Name(name);
            Horoskop_akt.Tag(1);
            Horoskop_akt.Monat(3);
            Horoskop_akt.Jahr(2001);
            Horoskop_akt.zeit(QTime(8, 30));
            Horoskop_akt.Ort_ID(od.Ort_ID);
            Horoskop_akt.Ort(od.Ort);
            Horoskop_akt.Land(od.Land);
            Horoskop_akt.Sommerzeit(0);
            Horoskop_akt.Haeusersystem_ID(1);
            Horoskop_akt.Ordner_ID(ordner);
            Horoskop_akt.Rechne_Horoskop(true);
        };
    }

    std::unique_ptr<shell::Morvalen_Main> main;
    std::vector<Eingabe> eingaben;
    std::function<void()> eingabeAktion;
};

}  // namespace morvalen::testing
