// A new radix typed into the birth-data dialog while the horoscope file is damaged and held
// read-only (the compaction met the damage, and the repair it offered was declined): OK says, in
// the language of the windows, that the file is damaged and must be repaired first, and the dialog
// stays open with everything typed. Nothing is written to the file.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AbleitungFixture.h"
#include "database/Wartung.h"
#include "dbcore/ServiceDb.h"
#include "entry/Dateneingabe.h"
#include "shell/Befehle_Datenbank.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

QByteArray bytes_von(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 300 charts over several leaves of Person, and the page `seitenAbfrage` names overwritten with
// `fuellung` on the disk; the file is open again, its damage not yet met.
class MitBeschaedigterSeite : public AbleitungTest {
protected:
    void Karten_und_Schaden(const QString& seitenAbfrage, char fuellung) {
        useShippedPlaces();
        exec(db::DB_Horoskop,
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT "
                            "INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) SELECT 1, printf('Karte "
                            "%04d ', i) || hex(zeroblob(40)), 1, 2, 1990, '12:00:00', 1 FROM n"));
        const qint64 seite = scalar(db::DB_Horoskop, seitenAbfrage).toLongLong();
        ASSERT_GT(seite, 1);
        datei = db::handle(db::DB_Horoskop).databaseName();
        db::close(db::DB_Horoskop);
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek((seite - 1) * 4096));
            f.write(QByteArray(4096, fuellung));
        }
        ASSERT_TRUE(db::open(db::DB_Horoskop, datei));
    }
    QString datei;
};

class SpeichernBeschaedigt : public MitBeschaedigterSeite {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        // The third leaf of Person zeroed.
        Karten_und_Schaden(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Person' AND pagetype = 'leaf' "
                                          "ORDER BY path LIMIT 1 OFFSET 2"),
                           '\0');
    }
    // The windows' language is set (a setting the file keeps), then the compaction meets the
    // damage, and its repair is declined: the file is held read-only.
    void sprache_und_Schaden(bool englisch) {
        db::Schaden_behoben(db::DB_Horoskop);
        setEnglish(englisch);
        const wartung::Ergebnis r = wartung::Komprimiere(dataFolder(), {});
        ASSERT_FALSE(r.ok);
        ASSERT_EQ(r.beschaedigt, db::DB_Horoskop);
        ASSERT_TRUE(db::Beschaedigt(db::DB_Horoskop));
    }
};

TEST_F(SpeichernBeschaedigt, OkSaysTheFileMustBeRepairedFirstAndTheDialogKeepsWhatWasTyped) {
    const struct {
        bool englisch;
        const char* beschaedigt;
        const char* reparatur;
    } faelle[] = {
        {false, "ist beschädigt", "„Datei > Datenbank reparieren“"},
        {true, "is damaged", "\"File > Repair database\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.englisch ? "English" : "German");
        sprache_und_Schaden(f.englisch);
        const QByteArray vorher = bytes_von(datei);
        messages.clear();
        neu("RAD");
        bool offen = false;
        QStringList getippt, felder;
        onDialog<Dateneingabe::Form>([&](Dateneingabe::Form& d) {
            tippen(d, "Inp_Name", QStringLiteral("Probe München"), "Inp_Datum");
            tippen(d, "Inp_Datum", QStringLiteral("15.07.1985"), "Inp_Zeit");
            tippen(d, "Inp_Zeit", QStringLiteral("12:00"), "Inp_Ort");
            tippen(d, "Inp_Ort", QStringLiteral("München"), "Inp_Name");
            for (const char* name : {"Inp_Name", "Inp_Datum", "Inp_Zeit", "Inp_Ort"})
                getippt << w<QLineEdit>(d, name)->text();
            klick(d, "com_OK");
            offen = d.isVisible();
            for (const char* name : {"Inp_Name", "Inp_Datum", "Inp_Zeit", "Inp_Ort"})
                felder << w<QLineEdit>(d, name)->text();
            if (d.isVisible()) klick(d, "com_Cancel");
        });
        Dateneingabe::Show();
        EXPECT_TRUE(offen) << "the dialog closed";
        EXPECT_EQ(getippt.value(0), QStringLiteral("Probe München"));
        EXPECT_EQ(felder, getippt);
        ASSERT_EQ(messages.count(), 1) << meldungen().join(QLatin1Char('\n')).toStdString();
        const QString text = messages.last().text;
        EXPECT_TRUE(text.contains(datei)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.beschaedigt))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.reparatur))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("readonly"))) << text.toStdString();
        EXPECT_EQ(Horoskop_akt.id(), 0);
        EXPECT_TRUE(bytes_von(datei) == vorher) << "the damaged file was written to";
    }
}

// The damage met in use: the root of Person's index of kinds and names garbled, which a new
// chart's name check reads. A read meets it, and the repair then offered is declined. Each save
// after that, through the dialog, gets the short refusal that the file must be repaired first,
// as after a declined compaction; the name check does not meet the damage again and ask the
// whole question once more.
class SpeichernNachNein : public MitBeschaedigterSeite {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        Karten_und_Schaden(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person_Typ_Name'"), '\xff');
    }
    // What the program's handler of failures does with one that ends an event (a click).
    static void wie_das_Programm(const std::function<void()>& tun) {
        try {
            tun();
        } catch (const db::DbError& e) {
            ASSERT_TRUE(shell::Schaden_im_Betrieb(e.text())) << e.text().toStdString();
        }
    }
    // A new radix typed into the birth-data dialog, the save box as given, and OK clicked as the
    // program handles a click; whether the dialog then stayed open.
    bool neues_Radix_mit_OK(bool speichern) {
        neu("RAD");
        bool offen = false;
        onDialog<Dateneingabe::Form>([&](Dateneingabe::Form& d) {
            tippen(d, "Inp_Name", QStringLiteral("Probe München"), "Inp_Datum");
            tippen(d, "Inp_Datum", QStringLiteral("15.07.1985"), "Inp_Zeit");
            tippen(d, "Inp_Zeit", QStringLiteral("12:00"), "Inp_Ort");
            tippen(d, "Inp_Ort", QStringLiteral("München"), "Inp_Name");
            if (w<QCheckBox>(d, "chk_Save")->isChecked() != speichern) w<QCheckBox>(d, "chk_Save")->click();
            wie_das_Programm([&] { klick(d, "com_OK"); });
            offen = d.isVisible();
            if (d.isVisible()) klick(d, "com_Cancel");
        });
        Dateneingabe::Show();
        QTest::qWait(50);
        return offen;
    }
};

TEST_F(SpeichernNachNein, EachSaveAfterNoToTheRepairGetsTheShortRefusal) {
    setEnglish(false);
    messages.clear();
    messages.answerNext(platform::vbNo);
    wie_das_Programm([] { Service::Horoskop_Exists(QStringLiteral("Karte 0001"), 1); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 2000)) << "the damage was not met";
    ASSERT_TRUE(messages.last().text.contains(QStringLiteral("Soll Morvalen die Datenbanken reparieren?")));
    ASSERT_TRUE(db::Beschaedigt(db::DB_Horoskop));
    const QByteArray vorher = bytes_von(datei);
    for (int speichern = 1; speichern <= 2; ++speichern) {
        SCOPED_TRACE(speichern);
        messages.clear();
        EXPECT_TRUE(neues_Radix_mit_OK(true)) << "the dialog closed";
        ASSERT_EQ(messages.count(), 1) << meldungen().join(QLatin1Char('\n')).toStdString();
        const QString text = messages.last().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Das Horoskop wurde nicht gespeichert"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Soll Morvalen"))) << text.toStdString();
        EXPECT_EQ(Horoskop_akt.id(), 0);
    }
    EXPECT_TRUE(bytes_von(datei) == vorher) << "the damaged file was written to";
}

// A chart computed without saving after "Nein" to the repair: it cannot be computed, since
// Morvalen keeps it in the damaged file for the session too. The message says so in the user's
// terms, in the windows' language, not that a chart the user never asked to save was not saved.
TEST_F(SpeichernNachNein, AChartNotToBeSavedSaysItCannotBeComputedUntilTheRepair) {
    QByteArray vorher;
    const struct {
        bool englisch;
        const char* anfang;
        const char* reparatur;
    } faelle[] = {
        {false, "Das Horoskop kann nicht berechnet werden, solange die Horoskop-Datenbank",
         "„Datei > Datenbank reparieren“"},
        {true, "The horoscope cannot be computed while the horoscope database", "\"File > Repair database\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.englisch ? "English" : "German");
        // The language is a setting the file keeps: set while the file takes writes, then the
        // damage is met and the repair declined.
        db::Schaden_behoben(db::DB_Horoskop);
        setEnglish(f.englisch);
        messages.clear();
        messages.answerNext(platform::vbNo);
        wie_das_Programm([] { Service::Horoskop_Exists(QStringLiteral("Karte 0001"), 1); });
        ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 2000)) << "the damage was not met";
        ASSERT_TRUE(db::Beschaedigt(db::DB_Horoskop));
        vorher = bytes_von(datei);
        messages.clear();
        EXPECT_TRUE(neues_Radix_mit_OK(false)) << "the dialog closed";
        ASSERT_EQ(messages.count(), 1) << meldungen().join(QLatin1Char('\n')).toStdString();
        const QString text = messages.last().text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.anfang))) << text.toStdString();
        EXPECT_TRUE(text.contains(datei)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.reparatur))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("wurde nicht gespeichert"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("was not saved"))) << text.toStdString();
        EXPECT_EQ(Horoskop_akt.id(), 0);
    }
    EXPECT_TRUE(bytes_von(datei) == vorher) << "the damaged file was written to";
}

// The first OK that meets the damage, before any repair was offered: the chart is refused in the
// words every later OK uses (not saved, or not computed where it was not to be saved), and then
// the repair is offered; "Nein" leaves the dialog open with what was typed. Alone, the question
// left the user to guess whether the chart had been computed. Where the damage lies (the index of
// kinds and names that the new name's check reads, or the points that the save writes) makes no
// difference.
class ErstesOkBeschaedigt : public SpeichernNachNein,
                            public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    void SetUp() override { AbleitungTest::SetUp(); }
};

TEST_P(ErstesOkBeschaedigt, TheFirstRefusedChartIsRefusedInWordsToo) {
    const auto [seite, speichern] = GetParam();
    Karten_und_Schaden(QString::fromUtf8(seite), '\xff');
    setEnglish(false);
    ASSERT_FALSE(db::Beschaedigt(db::DB_Horoskop));
    const QByteArray vorher = bytes_von(datei);
    messages.clear();
    messages.answerNext(platform::vbNo);
    EXPECT_TRUE(neues_Radix_mit_OK(speichern)) << "the dialog closed";
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages.count() >= 2; }, 2000))
        << meldungen().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(messages.count(), 2) << meldungen().join(QLatin1Char('\n')).toStdString();
    const QString ablehnung = messages.messages()[0].text;
    EXPECT_TRUE(ablehnung.startsWith(speichern ? QStringLiteral("Das Horoskop wurde nicht gespeichert: die "
                                                                "Horoskop-Datenbank ")
                                               : QStringLiteral("Das Horoskop kann nicht berechnet werden, solange die "
                                                                "Horoskop-Datenbank ")))
        << ablehnung.toStdString();
    EXPECT_TRUE(ablehnung.contains(datei)) << ablehnung.toStdString();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Soll Morvalen die Datenbanken reparieren?")))
        << messages.last().text.toStdString();
    EXPECT_TRUE(db::Beschaedigt(db::DB_Horoskop));
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_TRUE(bytes_von(datei) == vorher) << "the damaged file was written to";
}

INSTANTIATE_TEST_SUITE_P(
    NamensPruefungUndSpeichern, ErstesOkBeschaedigt,
    ::testing::Combine(::testing::Values("SELECT rootpage FROM sqlite_master WHERE name = 'Person_Typ_Name'",
                                         "SELECT rootpage FROM sqlite_master WHERE name = 'Planet'"),
                       ::testing::Bool()));

}  // namespace
