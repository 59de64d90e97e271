// A horoscope file whose index pages a disk has lost: it opens as sound, and the damage is met
// only when a read goes through an index (a chart that opens, the extended search). The program goes on: the message
// names the file and offers the repair with "Nein" as its default; until the repair nothing more is written to the
// file, the shutdown's history neither, also after a backup or a compaction from the File menu has closed the file
// and opened it again. On "Ja" the repair of the File menu runs and the charts come back.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include "BefehlFixture.h"
#include "RohSql.h"
#include "config/clCParameter.h"
#include "database/Erweiterte_Suche.h"
#include "database/windows/fDBSicherung.h"
#include "dbcore/Db.h"
#include "dbcore/clVektorID.h"
#include "platform/plain/MsgBox.h"
#include "shell/Befehle_Datenbank.h"
#include "shell/QtSprache.h"

namespace morvalen::testing {
namespace {

QByteArray inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites the root page of every index of the chart tables with 0xff bytes; returns how many.
int beschaedige_Indizes(const QString& datei) {
    std::vector<int> seiten;
    int seite = 0;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("indizes"));
        c.setDatabaseName(datei);
        if (c.open()) {
            QSqlQuery q(c);
            q.exec(QStringLiteral("PRAGMA page_size"));
            if (q.next()) seite = q.value(0).toInt();
            q.exec(
                QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name IN "
                               "('Person', 'Person_Ref', 'Planet', 'Aspekt', 'Verteilung', 'Suchwörter')"));
            while (q.next()) seiten.push_back(q.value(0).toInt());
            q.finish();
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("indizes"));
    QFile f(datei);
    if (seite <= 0 || !f.open(QIODevice::ReadWrite)) return 0;
    for (int s : seiten) {
        f.seek(static_cast<qint64>(s - 1) * seite);
        f.write(QByteArray(seite, '\xff'));
    }
    return static_cast<int>(seiten.size());
}

class BeschaedigteDatei : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Datenbankbefehle(*main);
        rosa = chart(QStringLiteral("Rosa"));
        // A temporary chart, which the shutdown deletes from a sound file.
        chart(QStringLiteral("Flüchtig"), "RAD", 9999);
        datei = db::handle(db::DB_Horoskop).databaseName();
        db::close(db::DB_Horoskop);
        ASSERT_GE(beschaedige_Indizes(datei), 10);
        // It opens as sound: the engine reads no index at the open.
        ASSERT_TRUE(db::open(db::DB_Horoskop, datei));
        Config_Horoskopart.Unload();
        Config_Parameter.Unload();
    }

    // The reason of the failure that `tun` ends with, as the program's handler of failures meets
    // it; empty when it ends well.
    static QString grund(const std::function<void()>& tun) {
        try {
            tun();
        } catch (const db::DbError& e) {
            return e.text();
        }
        return QString();
    }

    // The damage met as Rosa's chart opens, and "Nein" to the repair: the file is marked.
    void neinZurReparatur() {
        const QString g = grund([this] { Horoskop_akt.Load_Horoskop(rosa); });
        ASSERT_TRUE(db::Meldet_Schaden(g)) << g.toStdString();
        messages.answerNext(platform::vbNo);
        ASSERT_TRUE(shell::Schaden_im_Betrieb(g));
        ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() == 1; }, 2000));
        ASSERT_TRUE(messages.last().text.contains(QStringLiteral("Bis zur Reparatur schreibt Morvalen nichts mehr")));
        ASSERT_TRUE(db::Beschaedigt(db::DB_Horoskop));
        messages.clear();
    }
    // The backup or restore of the File menu (`befehlName`) with folder `ordner` chosen and OK
    // clicked in its dialog, as the user goes.
    template <typename Form>
    void mitOrdner(const char* befehlName, const QString& ordner) {
        bool gefuehrt = false;
        beimNaechstenDialog([&](QDialog* d) {
            auto* f = qobject_cast<Form*>(d);
            ASSERT_NE(f, nullptr);
            f->Setze_Ordner(ordner);
            f->comOK_Click();
            gefuehrt = true;
            if (f->isVisible()) f->reject();
        });
        befehl(befehlName);
        ASSERT_TRUE(gefuehrt);
    }

    // The two reads of ordinary use that meet the damaged page: opening a chart and the search.
    struct Leseweg {
        const char* was;
        std::function<void()> tun;
    };
    std::vector<Leseweg> lesewege() {
        return {
            {"a stored chart opens", [this] { Horoskop_akt.Load_Horoskop(rosa); }},
            {"the extended search reads the charts",
             [] {
                 clVektorID ergebnis;
                 suche::Kriterien k;
                 k.aspPlanet1 = 1;
                 suche::Suchen(k, ergebnis);
             }},
        };
    }

    long rosa = 0;
    QString datei;
};

TEST_F(BeschaedigteDatei, AChartAndTheSearchMeetTheDamageAndTheRepairIsOfferedNotTheEnd) {
    const std::vector<Leseweg> faelle = lesewege();
    const QByteArray vorher = inhalt(datei);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        messages.answerNext(platform::vbNo);
        messages.answerNext(platform::vbNo);
        const QString g = grund(f.tun);
        ASSERT_FALSE(g.isEmpty()) << "the damage was not met";
        EXPECT_TRUE(db::Meldet_Schaden(g)) << g.toStdString();
        // The failure is no end of the program: the repair is offered, "Nein" answered.
        EXPECT_TRUE(shell::Schaden_im_Betrieb(g));
        ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 2000));
        ASSERT_EQ(messages.count(), 1);
        const RecordedMessage& m = messages.last();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Datenbank %1 ist beschädigt.").arg(datei)))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("Soll Morvalen die Datenbanken reparieren?")));
        // In the language chosen (German) alone.
        EXPECT_FALSE(m.text.contains(QStringLiteral("The database %1 is damaged.").arg(datei)));
        EXPECT_EQ(m.standard, platform::vbNo);
        EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
        // Nothing more is written to it; a write refused so is no end of the program either.
        QSqlQuery q(db::handle(db::DB_Horoskop));
        EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM History")));
        EXPECT_TRUE(shell::Schaden_im_Betrieb(db::Meldung(q.lastError())));
        EXPECT_TRUE(QTest::qWaitFor([this] { return messages.count() == 2; }, 2000));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("ist beschädigt")));
        EXPECT_EQ(inhalt(datei), vorher);
    }
    // Another failure is still reported as the end.
    EXPECT_FALSE(shell::Schaden_im_Betrieb(QStringLiteral("no such table: Nirgends")));

    // The shutdown writes no history to the damaged file.
    main->close();
    QTest::qWait(50);
    EXPECT_EQ(inhalt(datei), vorher);
}

// A new chart whose save meets the damaged index pages: the save is undone, and the failure goes to
// the program's handler of damage like a read's (the save's own word is only that the chart was
// not saved because the file is damaged, never that the file could not be written, which would
// leave the file open to the next write): the repair is offered.
TEST_F(BeschaedigteDatei, ASaveThatMeetsTheDamageIsUndoneAndOffersTheRepair) {
    const QByteArray vorher = inhalt(datei);
    messages.clear();
    const QString g =
        grund([] { Muenchen_Horoskop(QStringLiteral("Neu gespeichert"), 1, 1, 2, 1990, QTime(12, 0), 0, 1); });
    QStringList eigene;
    for (const auto& m : messages.messages())
        if (!m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden."))) eigene << m.text;
    ASSERT_EQ(eigene.size(), 1) << eigene.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(eigene[0].startsWith(
        QStringLiteral("Das Horoskop wurde nicht gespeichert: die Horoskop-Datenbank %1 ist beschädigt").arg(datei)))
        << eigene[0].toStdString();
    ASSERT_TRUE(db::Meldet_Schaden(g)) << "the save's failure did not reach the handler of damage: " << g.toStdString();
    EXPECT_EQ(inhalt(datei), vorher);
    messages.clear();
    messages.answerNext(platform::vbNo);
    EXPECT_TRUE(shell::Schaden_im_Betrieb(g));
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() == 1; }, 2000));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Soll Morvalen die Datenbanken reparieren?")));
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
    EXPECT_EQ(inhalt(datei), vorher);
}

// The question met in use quotes the engine's reason once, as the engine gave it: never joined
// with the driver's sentence that Qt translates after it ("database disk image is malformed Der
// Datensatz konnte nicht abgeholt werden" under German Qt texts).
TEST_F(BeschaedigteDatei, TheQuestionInUseGivesTheEnginesReasonWithoutTheDriversSentence) {
    const std::vector<Leseweg> faelle = lesewege();
    // As the start screen sets it: Qt's own texts in German (English again at the end).
    const struct Englisch {
        ~Englisch() { shell::Qt_Sprache(true); }
    } englisch;
    ASSERT_TRUE(shell::Qt_Sprache(false));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        messages.answerNext(platform::vbNo);
        const QString g = grund(f.tun);
        ASSERT_TRUE(shell::Schaden_im_Betrieb(g)) << g.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 2000));
        const QString text = messages.last().text;
        EXPECT_EQ(text.count(QStringLiteral("database disk image is malformed")), 1) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Meldung der Datenbank-Software, unübersetzt:\n")))
            << text.toStdString();
        for (const char* qt : {"Der Datensatz", "abgeholt", "Der Befehl", "konnte nicht ausgeführt", "Unable to"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(qt))) << qt << "\n" << text.toStdString();
    }
}

// The question met in use stands in the language the user chose, in both only where none is
// chosen yet, and quotes the engine's reason alone: the failure's text names the statement the
// engine refused, which says nothing to the user.
TEST_F(BeschaedigteDatei, TheQuestionInUseStandsInTheChosenLanguageAndQuotesTheReasonWithoutTheStatement) {
    const struct {
        float sprache;
        bool deutsch, englisch;
    } faelle[] = {{0.0f, true, true}, {1.0f, true, false}, {2.0f, false, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sprache);
        // The language is a setting the file keeps: written while the file still takes writes.
        db::Schaden_behoben(db::DB_Horoskop);
        Config_Parameter.PSingle(Par_Sprache, f.sprache);
        messages.clear();
        messages.answerNext(platform::vbNo);
        const QString g = grund([this] { Horoskop_akt.Load_Horoskop(rosa); });
        ASSERT_TRUE(g.contains(QStringLiteral("SELECT"))) << g.toStdString();
        ASSERT_TRUE(shell::Schaden_im_Betrieb(g)) << g.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 2000));
        const QString text = messages.last().text;
        EXPECT_EQ(text.contains(QStringLiteral("Soll Morvalen die Datenbanken reparieren?")), f.deutsch)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("unübersetzt")), f.deutsch) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Shall Morvalen repair the databases?")), f.englisch)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("untranslated")), f.englisch) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(":\ndatabase disk image is malformed"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("SELECT"))) << text.toStdString();
        EXPECT_EQ(messages.last().standard, platform::vbNo);
    }
}

// What the user does after "Nein": nothing more, a backup, or a compaction (each closes the file
// and opens it again, refuses the damaged file and offers the repair again, "Nein" once more). The
// file stays marked and read-only; the shutdown writes neither the history nor deletes the
// temporary chart, and says nothing of a failure: the file's bytes stay as they were.
enum class Danach { Nichts, Sicherung, Komprimierung };

class NachNein : public BeschaedigteDatei, public ::testing::WithParamInterface<Danach> {};

TEST_P(NachNein, TheFileStaysReadOnlyAndTheShutdownWritesNothingAndSaysNothing) {
    neinZurReparatur();
    if (GetParam() == Danach::Sicherung) {
        const QString ziel = tempPath(QStringLiteral("sicherung/"));
        ASSERT_TRUE(QDir().mkpath(ziel));
        messages.answerNext(platform::vbNo);
        mitOrdner<fDBSicherung::fDBSave::Form>("Men_Datei_Backup", ziel);
        // A damaged file is no backup: the copy fails its check.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Die Sicherung ist fehlgeschlagen")))
            << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().standard, platform::vbNo);
    } else if (GetParam() == Danach::Komprimierung) {
        messages.answerNext(platform::vbNo);
        befehl("Men_Datei_DB_kompress");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().standard, platform::vbNo);
    }
    messages.clear();
    ASSERT_TRUE(db::isOpen(db::DB_Horoskop));
    EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
    const QByteArray vorher = inhalt(datei);
    {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM History")));
        EXPECT_TRUE(db::Meldung(q.lastError()).contains(QStringLiteral("readonly")))
            << db::Meldung(q.lastError()).toStdString();
    }

    main->close();
    QTest::qWait(50);
    for (const RecordedMessage& m : messages.messages()) ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(inhalt(datei), vorher);
}

INSTANTIATE_TEST_SUITE_P(BeschaedigteDatei, NachNein,
                         ::testing::Values(Danach::Nichts, Danach::Sicherung, Danach::Komprimierung),
                         [](const ::testing::TestParamInfo<Danach>& i) {
                             return std::string(i.param == Danach::Nichts      ? "Nichts"
                                                : i.param == Danach::Sicherung ? "Sicherung"
                                                                               : "Komprimierung");
                         });

// A restore replaces the damaged file after "Nein": the restored one takes writes again, and the
// shutdown writes its history into it without a word. A restore whose migration fails puts the
// damaged file back, which stays read-only and untouched.
class WiederherstellungNachNein : public BeschaedigteDatei, public ::testing::WithParamInterface<bool> {};

TEST_P(WiederherstellungNachNein, ReplacesTheFileWhichTakesWritesAgainOrPutsItBackUntouched) {
    const bool scheitert = GetParam();
    neinZurReparatur();
    const QByteArray beschaedigt = inhalt(datei);
    // A backup of sound files: the shipped horoscope file and the places in use.
    const QString quelle = tempPath(QStringLiteral("sicherung/"));
    ASSERT_TRUE(QDir().mkpath(quelle));
    ASSERT_TRUE(QFile::copy(buildShareFolder() + QStringLiteral("data/") + db::HorosFile, quelle + db::HorosFile));
    ASSERT_TRUE(QFile::copy(dataFolder() + db::OrteFile, quelle + db::OrteFile));
    if (scheitert) Orte_ohne_Landeskennzeichen(quelle + db::OrteFile);
    messages.answerNext(platform::vbYes);
    mitOrdner<fDBSicherung::fDBRestore::Form>("Men_Datei_Restore", quelle);
    ASSERT_GE(messages.count(), 2);
    QSqlQuery q(db::handle(db::DB_Horoskop));
    if (scheitert) {
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Die Sicherung wurde nicht wiederhergestellt")))
            << messages.last().text.toStdString();
        EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
        EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM History")));
    } else {
        EXPECT_EQ(messages.last().text, QStringLiteral("Die Datenbanken wurden wiederhergestellt"));
        EXPECT_FALSE(db::Beschaedigt(db::DB_Horoskop));
        EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM History"))) << db::Meldung(q.lastError()).toStdString();
    }
    q = QSqlQuery();
    messages.clear();
    main->close();
    QTest::qWait(50);
    for (const RecordedMessage& m : messages.messages()) ADD_FAILURE() << m.text.toStdString();
    // The damaged file put back is as it was.
    if (scheitert) {
        EXPECT_EQ(inhalt(datei), beschaedigt);
    }
}

INSTANTIATE_TEST_SUITE_P(BeschaedigteDatei, WiederherstellungNachNein, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "MigrationScheitert" : "Wiederhergestellt");
                         });

TEST_F(BeschaedigteDatei, OnYesTheRepairRunsAndTheChartOpensAgain) {
    const QString g = grund([this] { Horoskop_akt.Load_Horoskop(rosa); });
    ASSERT_TRUE(db::Meldet_Schaden(g)) << g.toStdString();
    messages.answerNext(platform::vbYes);
    ASSERT_TRUE(shell::Schaden_im_Betrieb(g));
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() >= 2; }, 20000));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Die Datenbanken wurden repariert.")))
        << messages.last().text.toStdString();
    EXPECT_FALSE(db::Beschaedigt(db::DB_Horoskop));
    Horoskop_akt.Load_Horoskop(rosa);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Rosa"));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM History")));
}

}  // namespace
}  // namespace morvalen::testing
