// What the user does while a long work runs, which lets the windows be drawn between its steps:
// the extended search, the aspect finder, a time graphic and a backup, each disturbed by a second
// click and by Return on the button or menu entry that started it, by a menu entry's shortcut, by
// a click on a toolbar button and by a key in the history list of the main window. Nothing of it
// starts anything or reaches another window, and each work comes out as it does undisturbed. The
// main window closed meanwhile waits for the work to end.
#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "BefehlFixture.h"
#include "analysis/fAspektFinder.h"
#include "database/windows/Fortschritt.h"
#include "database/windows/fDBSicherung.h"
#include "database/windows/fSearchDB.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Befehle_Datenbank.h"
#include "shell/Befehle_Eingabe.h"
#include "shell/Befehle_Zeitraum.h"
#include "timegraphics/Trans_Grafik.h"

namespace morvalen::testing {
namespace {

using analysis::fAspektFinder;
using timegraphics::Trans_Grafik;

// One long work as the user starts it. `starten` returns once the work has ended.
struct Arbeit {
    const char* name;
    std::function<void()> starten;
    std::function<bool()> laeuft;
    // Starts it once more as the user would: by a click, or by Return.
    std::function<void(bool)> nochmal;
    std::function<QString()> ergebnis;
    std::function<void()> aufraeumen;
};

class LangeArbeit : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        dialoge::Alle_entfernen();
        shell::Installiere_Eingabedialoge();
        shell::Installiere_Zeitraumbefehle(*main);
        shell::Installiere_Analysebefehle(*main);
        shell::Installiere_Datenbankbefehle(*main);
        // The interpretation texts stand for any other command: by their shortcut Ctrl+T and by
        // their toolbar button.
        main->Befehl(QStringLiteral("Men_Texte_Interpr"), [this] { ++befehle; });
        main->Befehl(QStringLiteral("TB_Com_IntrText"), [this] { ++befehle; });
    }
    void TearDown() override {
        fAspektFinder::Unload();
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BefehlTest::TearDown();
    }

    // Walks the menus to `ziel` and chooses it, as the user does: by mouse clicks, or by the
    // mnemonic of the menu bar, arrow keys and Return. Stops where a menu does not open.
    void menueWahl(QAction* ziel, bool tasten) {
        const auto menueVon = [](const QAction* a) -> QMenu* {
            for (QObject* o : a->associatedObjects())
                if (auto* m = qobject_cast<QMenu*>(o)) return m;
            return nullptr;
        };
        QMenuBar* leiste = main->menuBar();
        std::vector<QAction*> weg{ziel};
        while (!leiste->actions().contains(weg.front())) {
            QMenu* m = menueVon(weg.front());
            if (!m) return;
            weg.insert(weg.begin(), m->menuAction());
        }
        QMenu* offen = nullptr;
        for (QAction* a : weg) {
            if (!offen) {
                if (tasten) {
                    const QKeyCombination k = QKeySequence::mnemonic(a->text())[0];
                    QTest::keyClick(leiste, k.key(), k.keyboardModifiers());
                } else {
                    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(a).center());
                }
            } else if (tasten) {
                for (int i = 0; i < 50 && offen->activeAction() != a; ++i) QTest::keyClick(offen, Qt::Key_Down);
                if (offen->activeAction() != a) return;
                QTest::keyClick(offen, Qt::Key_Return);
            } else {
                const QPoint p = offen->actionGeometry(a).center();
                QTest::mouseMove(offen, p);
                QTest::mouseClick(offen, Qt::LeftButton, {}, p);
            }
            if (QMenu* unter = a->menu()) {
                if (!QTest::qWaitFor([unter] { return unter->isVisible(); }, 500)) return;
                offen = unter;
            }
        }
    }
    // A button pressed again: by a click, or by Return on it.
    static void druecken(QPushButton* b, bool taste) {
        if (taste)
            QTest::keyClick(b, Qt::Key_Return);
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // Where a key the user presses goes. When a dialog has closed, the window system makes the
    // main window active again; the offscreen platform leaves that to the test.
    QWidget* fokus() const {
        if (!QApplication::activeWindow()) {
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
        if (QWidget* w = QApplication::focusWidget()) return w;
        return QApplication::activeWindow();
    }

    int befehle = 0;
};

TEST_F(LangeArbeit, NoClickKeyOrShortcutWhileALongWorkRunsStartsAnything) {
    const long rosa = chart(QStringLiteral("Rosa"));
    // Without summer time: results dated by Otto's chart would fall on other days.
    const long otto = chart(QStringLiteral("Otto"), "RAD", 1, 15, 1, 1985, QTime(12, 0), 0);
    run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, 'Musik')"),
        {QVariant::fromValue<qlonglong>(rosa)});
    zeigen(otto);
    zeigen(rosa);
    int starts = 0;
    const auto mitgezaehlt = [&starts](QAbstractButton* b) {
        QObject::connect(b, &QAbstractButton::clicked, b, [&starts] { ++starts; });
        return b;
    };

    // The extended search, modal over the main window, with a keyword list that takes a while.
    std::unique_ptr<fSearchDB::Form> suche;
    const auto suchknopf = [&suche] { return suche->findChild<QPushButton*>(QStringLiteral("comSearch")); };
    QStringList worte;
    for (int i = 0; i < 2000; ++i) worte << QStringLiteral("kein%1*").arg(i);
    worte << QStringLiteral("musik");
    const Arbeit erweiterteSuche{
        "the extended search",
        [&] {
            Suchergebnis = std::make_unique<clVektorID>();
            suche = std::make_unique<fSearchDB::Form>(main.get());
            suche->setWindowModality(Qt::ApplicationModal);
            suche->show();
            suche->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(suche.get()));
            suche->findChild<QLineEdit*>(QStringLiteral("inpSchlüsselwort"))->setText(worte.join(QStringLiteral(", ")));
            QTest::mouseClick(mitgezaehlt(suchknopf()), Qt::LeftButton);
        },
        [&suche] { return suche && suche->findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt")) != nullptr; },
        [&](bool taste) { druecken(suchknopf(), taste); },
        [&suche] {
            QStringList ids;
            for (Suchergebnis->MoveFirst(); !Suchergebnis->EOF_(); Suchergebnis->MoveNext())
                ids << QString::number(Suchergebnis->Item());
            return ids.join(QLatin1Char(',')) + QStringLiteral(" found ") +
                   suche->findChild<QLabel*>(QStringLiteral("labFound"))->text();
        },
        [&suche] { suche.reset(); },
    };

    // The aspect finder: every point and aspect to Rosa's Sun over 2024.
    const Arbeit aspektfinder{
        "the aspect finder",
        [&] {
            zeigen(rosa);
            befehl("Men_Extra_Aspektfinder");
            fAspektFinder* w = fAspektFinder::instance();
            ASSERT_NE(w, nullptr);
            w->Inp_DatStart()->setText(QStringLiteral("1.1.2024"));
            w->Inp_DatEnde()->setText(QStringLiteral("31.12.2024"));
            QTest::mouseClick(mitgezaehlt(w->Com_Suche()), Qt::LeftButton);
        },
        [] { return fAspektFinder::instance() && fAspektFinder::instance()->Sucht(); },
        [](bool taste) { druecken(fAspektFinder::instance()->Com_Suche(), taste); },
        [] {
            QStringList z;
            const QTableWidget* g = fAspektFinder::instance()->Grid_Aspekte();
            for (int r = 1; r < g->rowCount(); ++r)
                for (int c = 0; c < 4; ++c) z << (g->item(r, c) ? g->item(r, c)->text() : QString());
            return z.join(QLatin1Char('|'));
        },
        [] {
            fAspektFinder::Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
    };

    // The transits of 2024 on Rosa's radix, chosen in the menu; its period dialog answered once.
    QAction* transite = main->action(QStringLiteral("Men_Tra1_Radix_sel"));
    ASSERT_NE(transite, nullptr);
    QObject::connect(transite, &QAction::triggered, [&starts] { ++starts; });
    const Arbeit zeitgrafik{
        "a time graphic",
        [&] {
            zeigen(rosa);
            beimNaechstenDialog([](QDialog* d) {
                ASSERT_EQ(d->objectName(), QStringLiteral("Datein_Transite"));
                d->findChild<QComboBox*>(QStringLiteral("Combo_von"))->setCurrentIndex(0);
                d->findChild<QComboBox*>(QStringLiteral("Combo_bis"))->setCurrentIndex(11);
                d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_von"))->setText(QStringLiteral("2024"));
                d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_bis"))->setText(QStringLiteral("2024"));
                klicke(d, "Com_OK");
            });
            menueWahl(transite, false);
        },
        [] { return Trans_Grafik::instance() && !Trans_Grafik::instance()->Geladen(); },
        [&](bool taste) { menueWahl(transite, taste); },
        [] {
            Trans_Grafik* w = Trans_Grafik::instance();
            if (!w) return QStringLiteral("no time graphic");
            QString s = w->windowTitle() + (w->Geladen() ? QStringLiteral(" loaded") : QStringLiteral(" unfinished"));
            for (int k = 0; k < Trans_Grafik::kSeiten; ++k) {
                const QImage bild = w->Seite(k)->surface().image();
                s += QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(QByteArrayView(bild.constBits(), bild.sizeInBytes()),
                                                                  QCryptographicHash::Md5)
                                             .toHex());
            }
            return s;
        },
        [] {
            Trans_Grafik::Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
    };

    // A backup into a new folder, from the backup dialog's button.
    QPointer<fDBSicherung::fDBSave::Form> sichern;
    QString ordner;
    int sicherungen = 0;
    const auto sicherungsknopf = [&sichern] { return sichern->findChild<QPushButton*>(QStringLiteral("comOK")); };
    const Arbeit sicherung{
        "a backup",
        [&] {
            ordner = tempPath(QStringLiteral("sicherung%1/").arg(++sicherungen));
            ASSERT_TRUE(QDir().mkpath(ordner));
            beimNaechstenDialog([&](QDialog* d) {
                sichern = qobject_cast<fDBSicherung::fDBSave::Form*>(d);
                ASSERT_NE(sichern, nullptr);
                sichern->Setze_Ordner(ordner);
                sichern->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(sichern));
                QTest::mouseClick(mitgezaehlt(sicherungsknopf()), Qt::LeftButton);
                if (sichern) sichern->reject();
            });
            befehl("Men_Datei_Backup");
        },
        [] { return fortschritt::Aktuelles_Fenster() != nullptr; },
        [&](bool taste) { druecken(sicherungsknopf(), taste); },
        [&ordner] {
            const QStringList dateien = QDir(ordner).entryList(QDir::Files, QDir::Name);
            return dateien.join(QLatin1Char(','));
        },
        {},
    };

    const struct {
        const char* was;
        std::function<void(const Arbeit&)> tun;
    } stoerungen[] = {
        {"a second click on what started it", [](const Arbeit& a) { a.nochmal(false); }},
        {"Return on what started it", [](const Arbeit& a) { a.nochmal(true); }},
        {"the shortcut of a menu entry",
         [this](const Arbeit&) { QTest::keyClick(fokus(), Qt::Key_T, Qt::ControlModifier); }},
        {"a click on a toolbar button",
         [this](const Arbeit&) { QTest::mouseClick(main->button(QStringLiteral("TB_Com_IntrText")), Qt::LeftButton); }},
        {"another chart from the history list", [this](const Arbeit&) { QTest::keyClick(history(), Qt::Key_Down); }},
    };

    int verlauf = 0;
    QObject::connect(history(), &QComboBox::activated, [&verlauf] { ++verlauf; });
    // The user works in the main window. When no work runs, the shortcut and the toolbar button
    // reach their command.
    const auto aktivieren = [this] {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    };
    aktivieren();
    QTest::keyClick(fokus(), Qt::Key_T, Qt::ControlModifier);
    QTest::mouseClick(main->button(QStringLiteral("TB_Com_IntrText")), Qt::LeftButton);
    ASSERT_EQ(befehle, 2);
    for (const Arbeit* arbeit : {&erweiterteSuche, &aspektfinder, &zeitgrafik, &sicherung}) {
        SCOPED_TRACE(arbeit->name);
        // What the work gives undisturbed, with its messages.
        const auto ausgang = [&] {
            QStringList m;
            for (const auto& n : messages.messages()) m << n.title + QStringLiteral(": ") + n.text;
            QString text = arbeit->ergebnis() + QStringLiteral("\n") + m.join(QLatin1Char('\n'));
            return ordner.isEmpty() ? text : text.replace(ordner, QStringLiteral("<Ordner>"));
        };
        messages.clear();
        aktivieren();
        arbeit->starten();
        const std::string ungestoert = ausgang().toStdString();
        if (arbeit->aufraeumen) arbeit->aufraeumen();

        for (const auto& stoerung : stoerungen) {
            SCOPED_TRACE(stoerung.was);
            messages.clear();
            starts = befehle = verlauf = 0;
            // Once the work runs, the user acts; a window that opens for what the user did is
            // noted and closed.
            bool getan = false;
            QStringList fenster;
            QTimer blick;
            QObject::connect(&blick, &QTimer::timeout, [&] {
                if (!getan && arbeit->laeuft()) {
                    getan = true;
                    stoerung.tun(*arbeit);
                }
            });
            QTimer waechter;
            QObject::connect(&waechter, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!getan || !d || !d->isVisible() || d == suche.get() || d == sichern.data() ||
                    d->objectName() == QStringLiteral("fFortschritt") ||
                    d->objectName() == QStringLiteral("Suchfortschritt"))
                    return;
                fenster << d->objectName();
                d->reject();
            });
            aktivieren();
            blick.start(0);
            waechter.start(10);
            arbeit->starten();
            blick.stop();
            waechter.stop();
            ASSERT_TRUE(getan) << "the work let no window events run";
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(befehle, 0);
            EXPECT_EQ(verlauf, 0);
            EXPECT_TRUE(fenster.isEmpty()) << fenster.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(ausgang().toStdString(), ungestoert);
            if (arbeit->aufraeumen) arbeit->aufraeumen();
            zeigen(rosa);
        }
    }
}

// The main window closed while a long work runs (its close box, which the work's lock lets
// pass): the databases under the work stay open and the window with them; it closes once the work
// has ended.
class SchliessenWaehrend : public LangeArbeit {
protected:
    void schliessenWaehrend(const std::function<void()>& starten, const std::function<bool()>& laeuft) {
        bool versucht = false, nochOffen = false, datenbankOffen = false;
        QTimer blick;
        QObject::connect(&blick, &QTimer::timeout, [&] {
            if (versucht || !laeuft()) return;
            versucht = true;
            EXPECT_FALSE(main->close());
            QCoreApplication::processEvents();
            nochOffen = main->isVisible();
            datenbankOffen = db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte);
        });
        blick.start(0);
        starten();
        blick.stop();
        ASSERT_TRUE(versucht) << "the work let no window events run";
        EXPECT_TRUE(nochOffen);
        EXPECT_TRUE(datenbankOffen);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main->isVisible(); }, 5000)) << "the close never came";
        EXPECT_FALSE(db::isOpen(db::DB_Horoskop));
    }
};

TEST_F(SchliessenWaehrend, TheAspectFinder) {
    zeigen(chart(QStringLiteral("Rosa")));
    befehl("Men_Extra_Aspektfinder");
    fAspektFinder* w = fAspektFinder::instance();
    ASSERT_NE(w, nullptr);
    w->Inp_DatStart()->setText(QStringLiteral("1.1.2024"));
    w->Inp_DatEnde()->setText(QStringLiteral("31.12.2024"));
    schliessenWaehrend([w] { QTest::mouseClick(w->Com_Suche(), Qt::LeftButton); },
                       [] { return fAspektFinder::instance() && fAspektFinder::instance()->Sucht(); });
}

TEST_F(SchliessenWaehrend, ATimeGraphic) {
    zeigen(chart(QStringLiteral("Rosa")));
    beimNaechstenDialog([](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_von"))->setText(QStringLiteral("2024"));
        d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_bis"))->setText(QStringLiteral("2024"));
        klicke(d, "Com_OK");
    });
    schliessenWaehrend([this] { befehl("Men_Tra1_Radix_sel"); },
                       [] { return Trans_Grafik::instance() && !Trans_Grafik::instance()->Geladen(); });
}

TEST_F(SchliessenWaehrend, TheExtendedSearch) {
    run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, 'Musik')"),
        {QVariant::fromValue<qlonglong>(chart(QStringLiteral("Rosa")))});
    Suchergebnis = std::make_unique<clVektorID>();
    fSearchDB::Form suche(main.get());
    suche.show();
    QStringList worte;
    for (int i = 0; i < 2000; ++i) worte << QStringLiteral("kein%1*").arg(i);
    suche.findChild<QLineEdit*>(QStringLiteral("inpSchlüsselwort"))->setText(worte.join(QStringLiteral(", ")));
    schliessenWaehrend(
        [&suche] { QTest::mouseClick(suche.findChild<QPushButton*>(QStringLiteral("comSearch")), Qt::LeftButton); },
        [&suche] { return suche.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt")) != nullptr; });
}

}  // namespace
}  // namespace morvalen::testing
