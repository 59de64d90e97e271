#pragma once
// Fixture of the browser, chooser, chart-command and main-road tests: fresh copies of the shipped
// databases (or the whole program on a data folder of its own), catalogues, current horoscope, search result and dialog
// register reset around every test, charts computed for München or stored as bare rows, and a helper that acts on the
// next modal dialog once it is open.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "Kartenstart.h"
#include "MuenchenHoroskop.h"
#include "TestEnv.h"
#include "TestSql.h"
#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "database/windows/Dialogregister.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "dbcore/clVektorID.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Settings.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/Notizen.h"

namespace morvalen::testing {

// Helpers of every test here; the databases are opened by the fixtures below.
class RoadBasis : public MorvalenTest {
protected:
    static void vergessen() {
        katalogeVergessen();
        Suchergebnis.reset();
        dialoge::Alle_entfernen();
    }

    static QSqlQuery run(const QString& sql, std::initializer_list<QVariant> values = {}) {
        return runSql(sql, values);
    }
    static int zahl(const QString& sql, std::initializer_list<QVariant> values = {}) {
        QSqlQuery q = run(sql, values);
        return q.next() ? q.value(0).toInt() : 0;
    }
    static long art(const char* code) {
        return zahl(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def WHERE Name_kurz = ?"),
                    {QString::fromLatin1(code)});
    }
    // A bare Person row (enough for the lists, not for loading).
    static long zeile(const QString& name, const char* code, long ordner = 1, int tag = 1, int monat = 2,
                      int jahr = 1990) {
        run(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, Ordner_ID) VALUES (?, ?, ?, ?, ?, ?)"),
            {QVariant::fromValue<qlonglong>(art(code)), name, tag, monat, jahr,
             QVariant::fromValue<qlonglong>(ordner)});
        return zahl(QStringLiteral("SELECT max(id) FROM Person"));
    }
    // A radix (or transit) computed for München and stored; Horoskop_akt is fresh afterwards.
    // The notice that Luzifer cannot be computed (no LUZ.DAT is shipped) is not kept.
    long chart(const QString& name, const char* code = "RAD", long ordner = 1, int tag = 15, int monat = 7,
               int jahr = 1985, QTime zeit = QTime(12, 0), int sommer = 1) {
        const long id = Muenchen_Horoskop(name, art(code), tag, monat, jahr, zeit, sommer, ordner);
        EXPECT_GT(id, 0) << name.toStdString();
        for (const auto& m : messages.messages())
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
                << m.text.toStdString();
        messages.clear();
        return id;
    }

    // Runs `aktion` on the next modal dialog once it is open (from inside its event loop).
    static void beimNaechstenDialog(std::function<void(QDialog*)> aktion) {
        auto versuch = std::make_shared<std::function<void()>>();
        *versuch = [aktion, versuch] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                QTimer::singleShot(10, *versuch);
                return;
            }
            aktion(d);
        };
        QTimer::singleShot(0, *versuch);
    }
    static void klicke(QWidget* dialog, const char* knopf) {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        b->click();
    }
    // The chart list of the horoscope browser or the base-chart chooser.
    static QListView* liste(QWidget* w) { return w->findChild<QListView*>(QStringLiteral("ListHoroskope")); }
    static int anzahl(QListView* liste) { return liste->model()->rowCount(); }
    static int aktuelleZeile(QListView* liste) { return liste->currentIndex().row(); }
    // Selects line i as a click does.
    static void zeileWaehlen(QListView* liste, int i) { liste->setCurrentIndex(liste->model()->index(i, 0)); }
    // The ways a test ends an open chooser.
    enum class Weg { OK, Abbruch, Esc, Schliessfeld };
    // Ends chooser d that way. OK is first clicked without a selected line, which must leave the
    // window open; then `waehlen` selects the line and OK is clicked again.
    static void beenden(QDialog* d, Weg weg, const std::function<void()>& waehlen) {
        switch (weg) {
            case Weg::OK:
                liste(d)->clearSelection();
                klicke(d, "comOK");
                EXPECT_TRUE(d->isVisible());
                waehlen();
                klicke(d, "comOK");
                break;
            case Weg::Abbruch:
                klicke(d, "comCancel");
                break;
            case Weg::Esc:
                QTest::keyClick(d, Qt::Key_Escape);
                break;
            case Weg::Schliessfeld:
                d->close();
                break;
        }
    }
    static QStringList zeilen(QListView* liste) {
        QStringList z;
        for (int i = 0; i < anzahl(liste); ++i) z << liste->model()->index(i, 0).data().toString();
        return z;
    }
    static QString gewaehlteZeile(QListView* liste) {
        const QModelIndex i = liste->currentIndex();
        return i.isValid() && liste->selectionModel()->isSelected(i) ? i.data().toString() : QString();
    }
    // The names at the start of the lines (without padding and temporary mark).
    static QStringList namen(QListView* liste) {
        QStringList n;
        for (const QString& z : zeilen(liste)) {
            QString name = z.left(35);
            if (name.endsWith(QStringLiteral(" -Tmp "))) name.chop(6);
            n << name.trimmed();
        }
        return n;
    }
};

// The windows alone, on fresh copies of the shipped databases.
class RoadTest : public RoadBasis {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(db::EpheFile), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(db::OrteFile), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
        astro::Install_Sonderpunkt_Quellen();
        vergessen();
    }
    void TearDown() override {
        vergessen();
        db::closeAll();
        MorvalenTest::TearDown();
    }
};

// The whole program: the shipped program folder, a data folder of the test's own named in the
// settings (its first run copies the shipped databases), the XDG data home inside the test folder
// and no file opener. A subclass starts the main window and closes it before this TearDown.
class ProgrammTest : public RoadBasis {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        useShippedProgramFolder();
        platform::SettingsStore::set(QStringLiteral("data"), QStringLiteral("database_path"), dataFolder());
        hadXdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        oldXdg_ = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(tempPath(QStringLiteral("xdg")));
        qputenv("XDG_DATA_HOME", tempPath(QStringLiteral("xdg")).toUtf8());
        shell::Set_Dateioeffner([](const QUrl&) { return true; });
        vergessen();
        Letztes_Radix_ID = 0;
        Letztes_Radix_Text.clear();
    }
    void TearDown() override {
        Help::Close();
        vergessen();
        db::closeAll();
        shell::Set_Dateioeffner(nullptr);
        if (hadXdg_)
            qputenv("XDG_DATA_HOME", oldXdg_);
        else
            qunsetenv("XDG_DATA_HOME");
        MorvalenTest::TearDown();
    }

private:
    QByteArray oldXdg_;
    bool hadXdg_ = false;
};

}  // namespace morvalen::testing
