// The database commands of the File menu in the main window: enabled once installed, the
// compaction with its status texts, backup and restore through their dialogs (the restore
// migrates and reloads the catalogues), and the export dialog.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "MuenchenHoroskop.h"
#include "RohSql.h"
#include "ShellFixture.h"
#include "config/clCParameter.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "database/windows/Fortschritt.h"
#include "database/windows/fDBSicherung.h"
#include "database/windows/fExport.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/plain/MsgBox.h"
#include "platform/widgets/Eingabesperre.h"
#include "shell/Befehle_Datenbank.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Datenbankbefehle : public morvalen::testing::ShellDataTest {
protected:
    void SetUp() override {
        ShellDataTest::SetUp();
        ASSERT_TRUE(load());
        shell::Installiere_Datenbankbefehle(*main);
    }
    // Runs `open`, which shows a modal dialog, hands the dialog to `drive` once it is up, then
    // closes it.
    template <typename D>
    void mitDialog(const std::function<void()>& open, const std::function<void(D*)>& drive) {
        QTimer poll;
        bool done = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || done) return;
            done = true;
            poll.stop();
            drive(dlg);
            if (dlg->isVisible()) dlg->reject();
        });
        poll.start(20);
        open();
        poll.stop();
        ASSERT_TRUE(done);
    }
    static QStringList namen() {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.exec(QStringLiteral("SELECT Name FROM Person ORDER BY id"));
        QStringList n;
        while (q.next()) n << q.value(0).toString();
        return n;
    }
    static void sql(const QString& s) {
        ASSERT_TRUE(QSqlQuery(db::handle(db::DB_Horoskop)).exec(s)) << s.toStdString();
    }
    // A radix for Wien stored as the program numbers it.
    static long radix(const QString& name) {
        QSqlQuery ort(db::handle(db::DB_Orte));
        EXPECT_TRUE(ort.exec(QStringLiteral("SELECT ID FROM Ort WHERE Name = 'Wien' ORDER BY ID LIMIT 1")) &&
                    ort.next());
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.prepare(
            QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
                           "Ort_Land, Ordner_ID) SELECT id, ?, 1, 1, 2000, '12:00:00', ?, 'Wien', 'Österreich', "
                           "1 FROM C_Horoskop_Arten_Def WHERE Name_kurz = 'RAD'"));
        q.addBindValue(name);
        q.addBindValue(ort.value(0));
        EXPECT_TRUE(q.exec());
        return static_cast<long>(q.lastInsertId().toLongLong());
    }
    // The page of the horoscope file that `seitenAbfrage` names overwritten on the disk with
    // `fuellung`; the file open again, its damage not yet met.
    static void ueberschreibe_Seite(const QString& seitenAbfrage, char fuellung) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(seitenAbfrage) && q.next()) << seitenAbfrage.toStdString();
        const qint64 seite = q.value(0).toLongLong();
        q = QSqlQuery();
        const QString file = db::handle(db::DB_Horoskop).databaseName();
        db::close(db::DB_Horoskop);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek((seite - 1) * 4096));
            f.write(QByteArray(4096, fuellung));
        }
        ASSERT_TRUE(db::open(db::DB_Horoskop, file));
    }
    QStringList history() const {
        auto* box = main->findChild<QComboBox*>(QStringLiteral("TB_Combo_History"));
        QStringList t;
        for (int i = 0; i < box->count(); ++i) t << box->itemText(i);
        return t;
    }
};

TEST_F(Datenbankbefehle, EntriesAreEnabledAndTheCompactionReportsInTheStatusBar) {
    for (const char* n :
         {"Men_Datei_DB_kompress", "Men_Dat_Repair", "Men_Datei_Backup", "Men_Datei_Restore", "Men_Datei_Export"})
        EXPECT_TRUE(main->action(n)->isEnabled()) << n;
    main->Write_Infotext(QStringLiteral("vorher"));
    main->action("Men_Datei_DB_kompress")->trigger();
    EXPECT_TRUE(main->Infotext().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + wartung::HorosOld));
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
    main->action("Men_Dat_Repair")->trigger();
    EXPECT_TRUE(db::isOpen(db::DB_Ephe));
    // Each says when it has finished.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages()[0].text, "Die Datenbanken wurden komprimiert.");
    EXPECT_EQ(messages.messages()[1].text, "Die Datenbanken wurden repariert.");
    // Titled as a user reads them, not by the program's inner names.
    for (const auto& m : messages.messages()) EXPECT_EQ(m.title, "Morvalen") << m.text.toStdString();
}

TEST_F(Datenbankbefehle, CompactionAndRepairShowStepAndFileWhileEventsRunAndClosingWaitsForThem) {
    main->show();
    struct Gesehen {
        QString schritt, datei;
        bool offen;
        QString titel;
    };
    QList<Gesehen> gesehen;
    bool schliessen = true;
    // A timer runs only when the work lets events run; it also asks the main window to close once.
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        fortschritt::Fenster* f = fortschritt::Aktuelles_Fenster();
        if (!f) return;
        gesehen.append({f->Schritt(), f->Datei(), f->isVisible(), f->windowTitle()});
        if (schliessen) {
            schliessen = false;
            main->close();
            EXPECT_TRUE(main->isVisible());
        }
    });
    blick.start(0);
    main->action("Men_Datei_DB_kompress")->trigger();
    const auto hat = [&](const char* schritt, const QString& datei) {
        for (const Gesehen& g : gesehen)
            if (g.schritt == QLatin1String(schritt) && g.datei == datei && g.offen) return true;
        return false;
    };
    // The progress window is captioned as the menu entry the user chose.
    const auto titelWie = [&](const char* eintrag) {
        const QString caption = main->action(QString::fromLatin1(eintrag))->text().remove(QLatin1Char('&'));
        for (const Gesehen& g : gesehen)
            if (g.titel != caption) return false;
        return !gesehen.isEmpty() && !caption.isEmpty();
    };
    EXPECT_TRUE(titelWie("Men_Datei_DB_kompress"));
    EXPECT_TRUE(hat("Orte-Datenbank wird komprimiert", dataFolder() + "ORTE2.db"));
    EXPECT_TRUE(hat("Horoskop-Datenbank wird komprimiert", dataFolder() + "HOROS2.db"));
    EXPECT_EQ(messages.last().text, "Die Datenbanken wurden komprimiert.");
    // The close asked for during the work happens after it, on whole databases.
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + wartung::HorosOld));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + wartung::HorosTmp));

    gesehen.clear();
    main->action("Men_Dat_Repair")->trigger();
    blick.stop();
    EXPECT_TRUE(hat("Ephemeriden-Datenbank wird repariert", dataFolder() + "EP1.db"));
    EXPECT_TRUE(titelWie("Men_Dat_Repair"));
    EXPECT_EQ(fortschritt::Aktuelles_Fenster(), nullptr);
}

TEST_F(Datenbankbefehle, ARepairThatLostRowsSaysWhichTablesLostHowMany) {
    const QStringList vorher = namen();
    sql(QStringLiteral("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: A', 1), (2, 'RAD: B', 2)"));
    // The history table's only page is overwritten on the disk.
    const QString file = dataFolder() + db::HorosFile;
    ASSERT_NO_FATAL_FAILURE(
        ueberschreibe_Seite(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'History'"), '\xff'));

    main->action("Men_Dat_Repair")->trigger();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("History: eine unbekannte Zahl von Zeilen (0 gerettet)")))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(file + QStringLiteral(".defekt")));
    EXPECT_TRUE(main->Infotext().isEmpty());
    EXPECT_EQ(namen(), vorher);
}

// A repair that loses charts (a leaf of Person overwritten on the disk): afterwards neither the
// history nor the related list offers one of them, as after a restore; the entries of the charts
// it kept stay, in their order.
TEST_F(Datenbankbefehle, AfterARepairNeitherListOffersAChartItLost) {
    sql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT INTO "
                       "Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) SELECT (SELECT id FROM "
                       "C_Horoskop_Arten_Def WHERE Name_kurz = 'RAD'), printf('Karte %04d ', i) || "
                       "hex(zeroblob(40)), 1, 2, 1990, '12:00:00', 1 FROM n"));
    std::vector<std::pair<long, QString>> karten;
    {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, Name FROM Person WHERE Name LIKE 'Karte %' ORDER BY id")));
        while (q.next()) karten.emplace_back(static_cast<long>(q.value(0).toLongLong()), q.value(1).toString());
    }
    ASSERT_EQ(karten.size(), 300u);
    // Charts of the first 120 refer to the first one; the history holds 18 of them and, on top,
    // the first, whose related list then shows them.
    const auto& [erste, ersterName] = karten.front();
    for (size_t i = 40; i < 120; i += 4)
        sql(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to) VALUES (%1, %2)")
                .arg(karten[i].first)
                .arg(erste));
    for (size_t i = 50; i < 104; i += 3) main->Add_History(QStringLiteral("RAD: ") + karten[i].second, karten[i].first);
    main->Add_History(QStringLiteral("RAD: ") + ersterName, erste);
    auto* verwandte = main->findChild<QComboBox*>(QStringLiteral("TB_Combo_RefHor"));
    const auto eintraege = [](QComboBox* box) {
        std::vector<std::pair<long, QString>> e;
        for (int i = 0; i < box->count(); ++i)
            e.emplace_back(static_cast<long>(box->itemData(i).toLongLong()), box->itemText(i));
        return e;
    };
    auto* verlauf = main->findChild<QComboBox*>(QStringLiteral("TB_Combo_History"));
    const auto verlaufVorher = eintraege(verlauf), verwandteVorher = eintraege(verwandte);
    ASSERT_EQ(verlaufVorher.size(), 19u);
    ASSERT_EQ(verwandteVorher.size(), 20u);

    ASSERT_NO_FATAL_FAILURE(ueberschreibe_Seite(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Person' AND "
                                                               "pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET 2"),
                                                '\0'));
    main->action("Men_Dat_Repair")->trigger();

    QSet<long> da;
    for (QSqlQuery p(QStringLiteral("SELECT id FROM Person"), db::handle(db::DB_Horoskop)); p.next();)
        da << static_cast<long>(p.value(0).toLongLong());
    const auto gehalten = [&da](const std::vector<std::pair<long, QString>>& vorher) {
        std::vector<std::pair<long, QString>> bleiben;
        std::copy_if(vorher.begin(), vorher.end(), std::back_inserter(bleiben),
                     [&da](const auto& e) { return da.contains(e.first); });
        return bleiben;
    };
    // The damage has cost charts of both lists, and left others.
    ASSERT_LT(gehalten(verlaufVorher).size(), verlaufVorher.size());
    ASSERT_GT(gehalten(verlaufVorher).size(), 1u);
    ASSERT_LT(gehalten(verwandteVorher).size(), verwandteVorher.size());
    ASSERT_GT(gehalten(verwandteVorher).size(), 0u);
    EXPECT_EQ(eintraege(verlauf), gehalten(verlaufVorher));
    EXPECT_EQ(eintraege(verwandte), gehalten(verwandteVorher));
    EXPECT_EQ(verlauf->currentIndex(), 0);  // the first chart, still on show
}

// A long repair can be cancelled from its progress window: the damaged file stays as it was,
// nothing is renamed, no work file stays, and the message says so.
TEST_F(Datenbankbefehle, ARepairCancelledFromItsProgressWindowLeavesTheDatabaseAsItWas) {
    // Megabytes of a table without index, one of its leaves garbled on the disk: enough for the
    // new file to be written over several heartbeats.
    sql(QStringLiteral("CREATE TABLE Ballast (b BLOB)"));
    sql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO Ballast SELECT zeroblob(4000) FROM n"));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name = 'Ballast' AND pagetype = 'leaf'")) &&
                q.next());
    const qint64 seite = q.value(0).toLongLong();
    q = QSqlQuery();
    const QString file = dataFolder() + db::HorosFile;
    db::close(db::DB_Horoskop);
    QByteArray vorher;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((seite - 1) * 4096));
        f.write("\x07");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        vorher = f.readAll();
    }
    ASSERT_TRUE(db::open(db::DB_Horoskop, file));

    // The user presses the window's cancel button once the new file is being written. Keys
    // pressed before, on the window or on the widget that has the focus, do not cancel.
    bool gedrueckt = false, knopf = false, getippt = false;
    QStringList abgebrochenDurch;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        fortschritt::Fenster* f = fortschritt::Aktuelles_Fenster();
        if (!f || gedrueckt || !QFileInfo::exists(file + QStringLiteral(".rep"))) return;
        QPushButton* b = f->Abbruchknopf();
        knopf = b && b->isVisible() && b->isEnabled() && b->text() == QStringLiteral("&Abbrechen");
        if (!b) return;
        if (!getippt) {
            getippt = true;
            const struct {
                const char* was;
                Qt::Key taste;
            } tasten[] = {{"Return", Qt::Key_Return},
                          {"Enter", Qt::Key_Enter},
                          {"Space", Qt::Key_Space},
                          {"Esc", Qt::Key_Escape}};
            for (const auto& t : tasten) {
                QTest::keyClick(f, t.taste);
                if (QWidget* fokus = f->focusWidget()) QTest::keyClick(fokus, t.taste);
                if (f->Abgebrochen()) abgebrochenDurch << QString::fromLatin1(t.was);
            }
            return;
        }
        gedrueckt = true;
        QTest::mouseClick(b, Qt::LeftButton);
    });
    blick.start(0);
    main->action("Men_Dat_Repair")->trigger();
    blick.stop();
    EXPECT_TRUE(abgebrochenDurch.isEmpty()) << abgebrochenDurch.join(", ").toStdString();
    ASSERT_TRUE(gedrueckt);
    EXPECT_TRUE(knopf);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Die Reparatur wurde abgebrochen. Die Horoskop-Datenbank %1 ist unverändert.").arg(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".defekt")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".rep")));
    db::close(db::DB_Horoskop);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == vorher) << "the damaged file was changed";
}

// The progress window's cancel button is no default button and takes no focus: Return, Enter,
// Space and Esc, on the window or wherever the focus is, never press it; its mnemonic does, also
// while the work keeps input from every other window.
TEST_F(Datenbankbefehle, OnlyAClickOrItsMnemonicPressesTheProgressWindowsCancelButton) {
    for (const bool englisch : {false, true}) {
        SCOPED_TRACE(englisch);
        fortschritt::Fenster f(QStringLiteral("Morvalen"), dataFolder(), englisch, main.get());
        f.Erlaube_Abbruch(englisch);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const platform::Eingabesperre sperre({&f});
        QPushButton* b = f.Abbruchknopf();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), englisch ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"));
        EXPECT_FALSE(b->isDefault());
        for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
            QTest::keyClick(&f, taste);
            if (QWidget* fokus = f.focusWidget()) QTest::keyClick(fokus, taste);
            if (QWidget* fokus = QApplication::focusWidget()) QTest::keyClick(fokus, taste);
            EXPECT_FALSE(f.Abgebrochen()) << taste;
        }
        QTest::keyClick(&f, englisch ? Qt::Key_C : Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Abgebrochen(); }, 2000));
    }
}

// An empty database file (0 bytes) passes every check of the engine; the repair puts the shipped
// file in its place and says so, and how to restore a backup.
TEST_F(Datenbankbefehle, TheRepairPutsTheShippedFileInPlaceOfAnEmptyOneAndSaysSo) {
    const struct {
        const QString& datei;
        const QString& verbindung;
        const char* bericht;
        bool sicherung;
    } faelle[] = {
        {db::HorosFile, db::DB_Horoskop, "Die Horoskop-Datenbank %1 war eine leere Datei (0 Bytes)", true},
        {db::OrteFile, db::DB_Orte, "Die Orte-Datenbank %1 war eine leere Datei (0 Bytes)", true},
        {db::EpheFile, db::DB_Ephe, "Die Ephemeriden-Datenbank %1 war eine leere Datei (0 Bytes)", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        messages.clear();
        const QString file = dataFolder() + f.datei;
        db::close(f.verbindung);
        {
            QFile leer(file);
            ASSERT_TRUE(leer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        ASSERT_TRUE(db::open(f.verbindung, file));
        main->action("Men_Dat_Repair")->trigger();
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.bericht).arg(file))) << text.toStdString();
        EXPECT_EQ(text.contains("„Datei > Datenbank Wiederherstellen“"), f.sicherung) << text.toStdString();
        QFile geliefert(morvalen::testing::buildShareFolder() + "data/" + f.datei), jetzt(file);
        ASSERT_TRUE(geliefert.open(QIODevice::ReadOnly) && jetzt.open(QIODevice::ReadOnly));
        EXPECT_TRUE(jetzt.readAll() == geliefert.readAll());
        EXPECT_TRUE(db::isOpen(f.verbindung));
    }
}

// The compaction has no cancel button.
TEST_F(Datenbankbefehle, TheCompactionOffersNoCancel) {
    bool gesehen = false, mit_knopf = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        if (fortschritt::Fenster* f = fortschritt::Aktuelles_Fenster()) {
            gesehen = true;
            mit_knopf = mit_knopf || f->Abbruchknopf() != nullptr;
        }
    });
    blick.start(0);
    main->action("Men_Datei_DB_kompress")->trigger();
    blick.stop();
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(mit_knopf);
}

TEST_F(Datenbankbefehle, BackupOnTheDataFolderAsksThenRefuses) {
    messages.answerNext(platform::vbYes);
    mitDialog<fDBSicherung::fDBSave::Form>([&] { main->action("Men_Datei_Backup")->trigger(); },
                                           [&](fDBSicherung::fDBSave::Form* d) {
                                               // It starts elsewhere, where a backup can be made.
                                               EXPECT_NE(d->Ordner(), dataFolder());
                                               EXPECT_FALSE(d->Ordner().isEmpty());
                                               d->Setze_Ordner(dataFolder());
                                               d->comOK_Click();
                                           });
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages()[0].title, "Dateien ersetzen");
    // Enter keeps the backup that is there: "Nein" is the default answer.
    EXPECT_EQ(messages.messages()[0].standard, platform::vbNo);
    EXPECT_TRUE(messages.last().text.startsWith("Das Zielverzeichnis muss unterschiedlich"));
    EXPECT_EQ(messages.last().title, "Datenbank Backup");
}

// The backup dialog says where it writes: the chosen folder stands in the frame that asks for it
// and is selected and in sight in the folder tree, from the opening on and after each choice; the
// message after the backup names it.
TEST_F(Datenbankbefehle, BackupDialogShowsWhereItWritesAndTheMessageNamesTheFolder) {
    const QString backup = tempPath(QStringLiteral("sicherung/tief/"));
    QDir().mkpath(backup);
    mitDialog<fDBSicherung::fDBSave::Form>(
        [&] { main->action("Men_Datei_Backup")->trigger(); },
        [&](fDBSicherung::fDBSave::Form* d) {
            auto* rahmen = d->findChild<QGroupBox*>(QStringLiteral("frmSelectPath"));
            auto* baum = d->findChild<QTreeView*>(QStringLiteral("dirTarget"));
            auto* ordner = d->findChild<QLabel*>(QStringLiteral("labOrdner"));
            ASSERT_TRUE(rahmen && baum && ordner);
            for (const char* n : {"driveTarget", "dirTarget", "fileTarget", "labOrdner", "comNew"})
                EXPECT_TRUE(rahmen->isAncestorOf(d->findChild<QWidget*>(QString::fromLatin1(n)))) << n;
            const auto gezeigt = [&] {
                const QModelIndex i = baum->currentIndex();
                return i.isValid() && baum->selectionModel()->isSelected(i) &&
                       baum->viewport()->rect().contains(baum->visualRect(i));
            };
            for (const QString& wahl : {QString(), backup}) {
                SCOPED_TRACE(wahl.isEmpty() ? "as the dialog opens" : "after a choice");
                if (!wahl.isEmpty()) d->Setze_Ordner(wahl);
                EXPECT_FALSE(d->Ordner().isEmpty());
                EXPECT_EQ(ordner->text(), QDir::toNativeSeparators(d->Ordner()));
                EXPECT_TRUE(QTest::qWaitFor(gezeigt, 5000));
            }
            d->comOK_Click();
        });
    EXPECT_EQ(messages.last().text, "Die Datenbanken wurden kopiert\n\n" + QDir::toNativeSeparators(backup));
    EXPECT_EQ(messages.last().title, "Datenbank Backup");
    EXPECT_TRUE(QFileInfo::exists(backup + db::HorosFile));
}

// "Verzeichnis anlegen" makes a folder for the backup: the new folder becomes the chosen one, so
// that "Datenbanken sichern" writes into it and not into its parent, where the dialog stood.
TEST_F(Datenbankbefehle, TheFolderJustCreatedIsChosenAndTheBackupGoesIntoIt) {
    const QString eltern = tempPath(QStringLiteral("eltern/"));
    QDir().mkpath(eltern);
    const QString neu = eltern + QStringLiteral("Sicherung März/");
    mitDialog<fDBSicherung::fDBSave::Form>(
        [&] { main->action("Men_Datei_Backup")->trigger(); },
        [&](fDBSicherung::fDBSave::Form* d) {
            d->Setze_Ordner(eltern);
            // The folder dialog opens with the chosen folder's path; the user types the new
            // folder's name behind it and presses OK.
            bool getippt = false;
            QTimer warten;
            QObject::connect(&warten, &QTimer::timeout, [&] {
                auto* pfad = qobject_cast<fDBSicherung::fNewPath::Form*>(QApplication::activeModalWidget());
                if (!pfad || !pfad->isVisible() || getippt) return;
                getippt = true;
                auto* feld = pfad->findChild<QLineEdit*>(QStringLiteral("inpPath"));
                EXPECT_EQ(feld->text(), eltern);
                feld->end(false);
                feld->insert(QStringLiteral("Sicherung März"));
                QTest::mouseClick(pfad->findChild<QPushButton*>(QStringLiteral("comOK")), Qt::LeftButton);
            });
            warten.start(20);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("comNew")), Qt::LeftButton);
            warten.stop();
            ASSERT_TRUE(getippt);
            EXPECT_TRUE(QFileInfo(neu).isDir());
            EXPECT_EQ(d->Ordner(), neu);
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("labOrdner"))->text(), QDir::toNativeSeparators(neu));
            auto* baum = d->findChild<QTreeView*>(QStringLiteral("dirTarget"));
            EXPECT_TRUE(baum->selectionModel()->isSelected(baum->currentIndex()));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("comOK")), Qt::LeftButton);
        });
    EXPECT_EQ(messages.last().text, "Die Datenbanken wurden kopiert\n\n" + QDir::toNativeSeparators(neu));
    EXPECT_TRUE(wartung::Pruefe_Backup(neu).ok);
    EXPECT_FALSE(QFileInfo::exists(eltern + db::HorosFile));
    EXPECT_FALSE(QFileInfo::exists(eltern + db::OrteFile));
}

// A backup that fails speaks of an earlier backup in its folder only where there is one: into an
// empty folder it says that nothing was saved there, and leaves the folder empty.
TEST_F(Datenbankbefehle, AFailedBackupSpeaksOfAnEarlierBackupOnlyWhereThereIsOne) {
    const QString leer = tempPath(QStringLiteral("leer/")), frueher = tempPath(QStringLiteral("frueher/"));
    QDir().mkpath(leer);
    QDir().mkpath(frueher);
    const auto sichern = [this](const QString& ordner) {
        mitDialog<fDBSicherung::fDBSave::Form>([&] { main->action("Men_Datei_Backup")->trigger(); },
                                               [&](fDBSicherung::fDBSave::Form* d) {
                                                   d->Setze_Ordner(ordner);
                                                   d->comOK_Click();
                                               });
    };
    sichern(frueher);
    ASSERT_TRUE(messages.last().text.startsWith("Die Datenbanken wurden kopiert"))
        << messages.last().text.toStdString();
    // A chart numbered beyond the highest number (put there by hand): no restore would take a
    // backup of it, so none is made.
    sql(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name) VALUES (%1, 1, 'Zu hoch')").arg(db::Hoechste_Nummer + 1));
    const struct {
        const QString* ordner;
        bool englisch;
        const char* meldung;
    } faelle[] = {
        {&leer, false, "Die Sicherung ist fehlgeschlagen; in %1 wurde nichts gesichert."},
        {&leer, true, "The backup failed; nothing was saved in %1."},
        {&frueher, false, "Die Sicherung ist fehlgeschlagen; eine frühere Sicherung in %1 bleibt, wie sie war."},
        {&frueher, true, "The backup failed; an earlier backup in %1 stays as it was."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        Config_Parameter.PSingle(Par_Sprache, f.englisch ? 2.0f : 1.0f);
        messages.clear();
        if (f.ordner == &frueher) messages.answerNext(platform::vbYes);  // overwrite the files there
        sichern(*f.ordner);
        const QString text = messages.last().text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.meldung).arg(*f.ordner))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("frühere")) || text.contains(QStringLiteral("earlier")),
                  f.ordner == &frueher)
            << text.toStdString();
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    EXPECT_TRUE(QDir(leer).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(wartung::Pruefe_Backup(frueher).ok);
}

// A horoscope file of 400 charts with one leaf of Person zeroed on the disk, no window having
// read that table: the compaction and the backup of the File menu meet the damage. Each refuses,
// naming the file and the repair, and offers the repair with "Nein" as its default. After "Nein"
// the file takes no more writes (a new chart is not saved into it) and keeps its bytes; after
// "Ja" the repair runs and the file takes writes again.
TEST_F(Datenbankbefehle, TheCompactionAndTheBackupOfADamagedFileOfferTheRepairAndAfterNoWriteNothingThere) {
    sql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) INSERT INTO "
                       "Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) SELECT 1, printf('Karte %04d ', i) "
                       "|| hex(zeroblob(40)), 1, 2, 1990, '12:00:00', 1 FROM n"));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Person' AND pagetype = 'leaf' ORDER "
                                      "BY path LIMIT 1 OFFSET 2")) &&
                q.next());
    const qint64 seite = q.value(0).toLongLong();
    q = QSqlQuery();
    const QString file = dataFolder() + db::HorosFile;
    db::close(db::DB_Horoskop);
    QByteArray kaputt;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        kaputt = f.readAll();
    }
    kaputt.replace((seite - 1) * 4096, 4096, QByteArray(4096, '\0'));
    const auto inhalt = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    ASSERT_TRUE(QDir().mkpath(sicherung));
    const struct {
        const char* befehl;
        const char* meldung;
        bool ja;
    } faelle[] = {
        {"Men_Datei_DB_kompress", "Die Horoskop-Datenbank %1 kann nicht komprimiert werden, denn sie ist beschädigt",
         false},
        {"Men_Datei_Backup", "Die Sicherung ist fehlgeschlagen, denn die Horoskop-Datenbank %1 ist beschädigt", false},
        {"Men_Datei_DB_kompress", "Die Horoskop-Datenbank %1 kann nicht komprimiert werden, denn sie ist beschädigt",
         true},
        {"Men_Datei_Backup", "Die Sicherung ist fehlgeschlagen, denn die Horoskop-Datenbank %1 ist beschädigt", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.befehl) + (f.ja ? ": Ja" : ": Nein"));
        for (const QString& d : QDir(dataFolder()).entryList({QStringLiteral("*.defekt*")}, QDir::Files))
            QFile::remove(dataFolder() + d);
        db::close(db::DB_Horoskop);
        {
            QFile d(file);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(kaputt);
        }
        ASSERT_TRUE(db::open(db::DB_Horoskop, file));
        db::Schaden_behoben(db::DB_Horoskop);
        messages.clear();
        messages.answerNext(f.ja ? platform::vbYes : platform::vbNo);
        if (QString::fromLatin1(f.befehl) == QLatin1String("Men_Datei_Backup"))
            mitDialog<fDBSicherung::fDBSave::Form>([&] { main->action("Men_Datei_Backup")->trigger(); },
                                                   [&](fDBSicherung::fDBSave::Form* d) {
                                                       d->Setze_Ordner(sicherung);
                                                       d->comOK_Click();
                                                   });
        else
            main->action(f.befehl)->trigger();
        ASSERT_GE(messages.count(), 1);
        const morvalen::testing::RecordedMessage& frage = messages.messages().front();
        EXPECT_TRUE(frage.text.startsWith(QString::fromUtf8(f.meldung).arg(file))) << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains(QStringLiteral("„Datei > Datenbank reparieren“"))) << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains(QStringLiteral("Soll Morvalen die Datenbanken jetzt reparieren?")))
            << frage.text.toStdString();
        EXPECT_FALSE(frage.text.contains(QStringLiteral("Shall"))) << frage.text.toStdString();
        EXPECT_EQ(frage.standard, platform::vbNo);
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
        if (f.ja) {
            // The repair ran; the file takes writes again.
            ASSERT_EQ(messages.count(), 2);
            EXPECT_TRUE(
                messages.last().text.contains(QStringLiteral("Die Horoskop-Datenbank %1 war beschädigt").arg(file)))
                << messages.last().text.toStdString();
            EXPECT_FALSE(db::Beschaedigt(db::DB_Horoskop));
            EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".defekt")));
            EXPECT_GT(morvalen::testing::Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 0);
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".defekt")));
        EXPECT_FALSE(QFileInfo::exists(sicherung + db::HorosFile));
        // A new chart is not saved into the damaged file, which keeps its bytes.
        messages.clear();
        EXPECT_EQ(morvalen::testing::Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 0);
        EXPECT_TRUE(inhalt() == kaputt) << "the damaged file was written to";
    }
}

TEST_F(Datenbankbefehle, RestoreBringsBackTheBackupMigratesItAndReloadsTheCatalogues) {
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Gesichert')"));
    const QString backup = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(backup);
    mitDialog<fDBSicherung::fDBSave::Form>([&] { main->action("Men_Datei_Backup")->trigger(); },
                                           [&](fDBSicherung::fDBSave::Form* d) {
                                               d->Setze_Ordner(backup);
                                               d->comOK_Click();
                                           });
    EXPECT_EQ(messages.last().text, "Die Datenbanken wurden kopiert\n\n" + QDir::toNativeSeparators(backup));
    {
        // The backup is of an older version and speaks English.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
        c.setDatabaseName(backup + db::HorosFile);
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec(QStringLiteral("UPDATE Version SET version_minor = 7"));
        QSqlQuery(c).exec(
            QStringLiteral("UPDATE C_Common_Parameter SET Parameter_Value_N = 2 WHERE Parameter_ID = 36"));
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alt"));
    // As made before backups carried their manifest (which no longer matches the changed file).
    ASSERT_TRUE(QFile::remove(backup + wartung::Manifest));
    sql(QStringLiteral("DELETE FROM Person"));
    ASSERT_FALSE(Config_Parameter.PSingle(Par_Sprache) == 2.0f);

    mitDialog<fDBSicherung::fDBRestore::Form>(
        [&] { main->action("Men_Datei_Restore")->trigger(); },
        [&](fDBSicherung::fDBRestore::Form* d) {
            d->Setze_Ordner(backup);
            d->comOK_Click();
            // Said once the restored pair is the one in use:
            // a start-up now keeps it.
            EXPECT_EQ(messages.last().text, "Die Datenbanken wurden wiederhergestellt");
            EXPECT_TRUE(QDir(dataFolder()).entryList({"*.vorher", "Wiederherstellung*"}, QDir::Files).isEmpty());
        });
    EXPECT_EQ(messages.last().text, "Die Datenbanken wurden wiederhergestellt");
    const auto& frage = messages.messages()[messages.count() - 2];
    EXPECT_EQ(frage.title, "Datenbank Restore");
    EXPECT_TRUE(
        frage.text.contains(QString("Sicherung in %1 vom %2")
                                .arg(QDir::toNativeSeparators(backup), QDate::currentDate().toString("dd.MM.yyyy"))))
        << frage.text.toStdString();
    EXPECT_TRUE(frage.text.contains("Alle Änderungen seit dieser Sicherung gehen verloren"))
        << frage.text.toStdString();
    EXPECT_TRUE(namen().contains("Gesichert"));
    // Migrated: the replaced pair is gone.
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.vorher", "Wiederherstellung*"}, QDir::Files).isEmpty());
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Version_major || '.' || version_minor FROM Version")) && q.next());
    EXPECT_EQ(q.value(0).toString(), "2.10");
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 2.0f);
    EXPECT_EQ(main->action("Men_Datei_Restore")->text(), "Restore databases");
}

// Notes files are named by chart id and a backup holds only the databases. A chart made after the
// backup, with a confidential note, is on show beside a chart of the backup when the backup is
// restored: the chart windows close, the history keeps only the chart the restored pair holds,
// the message says that a note belongs to no chart any more, and the charts made afterwards open
// notes of their own.
TEST_F(Datenbankbefehle, ARestoreClosesTheChartWindowsForgetsGoneChartsAndNewChartsOpenNotesOfTheirOwn) {
    const long gesichert = radix(QStringLiteral("Gesichert"));
    const QString backup = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(backup);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backup).ok);
    const long spaeter = radix(QStringLiteral("Vertraulich"));
    chartZeigen(*main, gesichert);
    chartZeigen(*main, spaeter);
    const QString notiz = main->Notizblock(true);
    {
        QFile f(notiz);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Nur für Frau V.\n");
    }
    ASSERT_EQ(history(), (QStringList{"RAD: Vertraulich", "RAD: Gesichert"}));
    ASSERT_FALSE(main->mdiArea()->subWindowList().isEmpty());
    ASSERT_EQ(messages.count(), 0);

    mitDialog<fDBSicherung::fDBRestore::Form>([&] { main->action("Men_Datei_Restore")->trigger(); },
                                              [&](fDBSicherung::fDBRestore::Form* d) {
                                                  d->Setze_Ordner(backup);
                                                  d->comOK_Click();
                                                  // Before the dialog closes.
                                                  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
                                              });
    EXPECT_EQ(wheel::Grafik::instance(), nullptr);
    EXPECT_EQ(history(), QStringList{"RAD: Gesichert"});
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Die Datenbanken wurden wiederhergestellt\n\nEine Notizdatei im Ordner %1 gehört zu "
                             "keinem Horoskop der wiederhergestellten Datenbank. Sie bleibt dort; kein neues "
                             "Horoskop erhält ihre Nummer.")
                  .arg(QDir::toNativeSeparators(dataFolder() + QStringLiteral("Notes/"))));

    for (const QString& name : {QStringLiteral("Andere 1"), QStringLiteral("Andere 2")}) {
        SCOPED_TRACE(name.toStdString());
        const long id = radix(name);
        EXPECT_GT(id, spaeter);
        chartZeigen(*main, id);
        EXPECT_EQ(readFile(main->Notizblock(true)), name + QLatin1Char('\n'));
    }
    EXPECT_EQ(readFile(notiz), QStringLiteral("Vertraulich\nNur für Frau V.\n"));
    EXPECT_EQ(messages.count(), 2);
}

// Two restores in one dialog, the second meeting a full disk at its first copy: the first stays
// in place and in use, and nothing is said to be restored that is not.
TEST_F(Datenbankbefehle, ASecondRestoreInTheDialogThatFailsLeavesTheFirstInUse) {
    const QString erste = tempPath(QStringLiteral("erste/")), zweite = tempPath(QStringLiteral("zweite/"));
    QDir().mkpath(erste);
    QDir().mkpath(zweite);
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Erste')"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), erste).ok);
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Zweite')"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), zweite).ok);
    sql(QStringLiteral("DELETE FROM Person"));
    mitDialog<fDBSicherung::fDBRestore::Form>(
        [&] { main->action("Men_Datei_Restore")->trigger(); },
        [&](fDBSicherung::fDBRestore::Form* d) {
            d->Setze_Ordner(erste);
            d->comOK_Click();
            wartung::Setze_Dateischritt([](int n, const QString&) { return n != 1; });
            d->Setze_Ordner(zweite);
            d->comOK_Click();
            wartung::Setze_Dateischritt({});
        });
    EXPECT_TRUE(messages.last().text.startsWith("Die Datenbanken können nicht wiederhergestellt werden"))
        << messages.last().text.toStdString();
    EXPECT_EQ(namen(), QStringList{"Erste"});
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.vorher", "*.neu", "Wiederherstellung*"}, QDir::Files).isEmpty());
}

TEST_F(Datenbankbefehle, RestoreAsksFirstAndNoRestoresNothing) {
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Gesichert')"));
    const QString backup = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(backup);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backup).ok);
    sql(QStringLiteral("DELETE FROM Person"));
    messages.answerNext(platform::vbNo);
    mitDialog<fDBSicherung::fDBRestore::Form>([&] { main->action("Men_Datei_Restore")->trigger(); },
                                              [&](fDBSicherung::fDBRestore::Form* d) {
                                                  d->Setze_Ordner(backup);
                                                  d->comOK_Click();
                                              });
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_TRUE(messages.last().text.startsWith("Die Datenbanken im Datenordner werden durch die Sicherung in"));
    EXPECT_FALSE(namen().contains("Gesichert"));
}

// A restored backup whose migration fails: the pair from before is put back at once, the message
// says why and that nothing was restored, and the program goes on with its databases.
TEST_F(Datenbankbefehle, RestoreWhoseMigrationFailsPutsThePairFromBeforeBackAndKeepsRunning) {
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Gesichert')"));
    const QString backup = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(backup);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backup).ok);
    morvalen::testing::Orte_ohne_Landeskennzeichen(backup + db::OrteFile);
    ASSERT_TRUE(QFile::remove(backup + wartung::Manifest));
    sql(QStringLiteral("DELETE FROM Person WHERE Name = 'Gesichert'"));
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Jetzt')"));
    const QStringList jetzt = namen();
    main->show();
    messages.clear();

    mitDialog<fDBSicherung::fDBRestore::Form>([&] { main->action("Men_Datei_Restore")->trigger(); },
                                              [&](fDBSicherung::fDBRestore::Form* d) {
                                                  d->Setze_Ordner(backup);
                                                  d->comOK_Click();
                                              });
    // The question, then why the restore was not done.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_FALSE(messages.contains("Die Datenbanken wurden wiederhergestellt"));
    EXPECT_TRUE(messages.last().text.contains("Land_Landeskennzeichen")) << messages.last().text.toStdString();
    EXPECT_TRUE(
        messages.last().text.contains("Die Sicherung wurde nicht wiederhergestellt: die Datenbanken von vor "
                                      "der Wiederherstellung sind wieder in Gebrauch."))
        << messages.last().text.toStdString();
    EXPECT_FALSE(messages.last().text.contains("beendet"));
    // Going on with the pair from before, which takes new charts.
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte));
    EXPECT_EQ(namen(), jetzt);
    sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Danach')"));
    EXPECT_TRUE(namen().contains("Danach"));
    QSqlQuery q(db::handle(db::DB_Orte));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Land WHERE Landeskennzeichen IS NOT NULL")) && q.next() &&
                q.value(0).toInt() > 0);
    // Nothing kept for a start-up to put back.
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.vorher", "*.neu", "Wiederherstellung*"}, QDir::Files).isEmpty());
}

TEST_F(Datenbankbefehle, RestoreFromAFolderWithoutBothFilesFindsNoBackup) {
    const QString leer = tempPath(QStringLiteral("leer/"));
    QDir().mkpath(leer);
    mitDialog<fDBSicherung::fDBRestore::Form>([&] { main->action("Men_Datei_Restore")->trigger(); },
                                              [&](fDBSicherung::fDBRestore::Form* d) {
                                                  d->Setze_Ordner(leer);
                                                  d->comOK_Click();
                                              });
    EXPECT_EQ(messages.last().text, "In diesem Verzeichnis konnten keine Datenbank Dateien gefunden werden");
    EXPECT_EQ(messages.last().title, "Datenbank Restore");
}

TEST_F(Datenbankbefehle, ExportDialogStartsOnTheFirstKindAndKeepsOpenWhenNothingMatches) {
    mitDialog<fExport::Form>([&] { main->action("Men_Datei_Export")->trigger(); },
                             [&](fExport::Form* d) {
                                 auto* combo = d->findChild<QComboBox*>("Combo_Typ");
                                 EXPECT_EQ(combo->currentIndex(), 0);
                                 EXPECT_EQ(combo->currentText(), "Radix");
                                 EXPECT_EQ(combo->itemText(combo->count() - 1), "alle Horoskoparten");
                                 EXPECT_EQ(combo->itemData(combo->count() - 1).toLongLong(), 0);
                                 for (const char* code : {"TRZ", "PRZ", "DRZ", "AKT", "AKA"})
                                     for (int i = 0; i < combo->count(); ++i)
                                         EXPECT_NE(combo->itemData(i).toLongLong(), kindId(code)) << code;
                                 EXPECT_EQ(d->findChild<QLineEdit*>("inpZieldatei")->text(),
                                           dataFolder() + "Horoskop.txt");
                                 d->comOK_Click();
                                 EXPECT_TRUE(d->isVisible());
                             });
    EXPECT_EQ(messages.last().text, "Keine entsprechenden Daten gefunden");
    EXPECT_EQ(messages.last().title, "Daten exportieren");
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "Horoskop.txt"));
}

// A failure thrown through a work in the progress window gives back all the work took: the window,
// the maintenance flag, the wait cursor; and what waited for its end runs.
TEST_F(Datenbankbefehle, AFailureThrownThroughTheProgressWindowLeavesNothingSet) {
    bool danach = false;
    EXPECT_THROW(fortschritt::Mit_Fortschritt(
                     nullptr, QStringLiteral("Morvalen"), dataFolder(),
                     [&danach](const wartung::Statusanzeige&) -> wartung::Ergebnis {
                         fortschritt::Nach_Ende([&danach] { danach = true; });
                         EXPECT_TRUE(db::inMaintenance());
                         throw std::runtime_error("Fehler mitten in der Arbeit");
                     },
                     {}, true),
                 std::runtime_error);
    EXPECT_FALSE(fortschritt::Laeuft());
    EXPECT_EQ(fortschritt::Aktuelles_Fenster(), nullptr);
    EXPECT_FALSE(db::inMaintenance());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(danach);
}

}  // namespace
