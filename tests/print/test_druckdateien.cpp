// The PDF file a print proposes: the person and what is printed, so that one person's chart,
// rhythm, texts and time graphic do not propose one file (the second would meet the question
// about replacing the first); names that are safe as file names; the folder of the last file
// kept from one run to the next.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "config/clCParameter.h"
#include "texts/clTextFile.h"
#include "texts/fTextDruck.h"
#include "timegraphics/fRh7.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

class DruckDateien : public ZeitgrafikTest {
protected:
    void SetUp() override {
        ZeitgrafikTest::SetUp();
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
    }
    // The file names the next jobs propose; each choice is cancelled.
    void vorschlaegeSammeln() {
        Print::Set_Dateiwahl([this](QWidget*, const QString& vorschlag) {
            vorschlaege << vorschlag;
            return QString();
        });
    }
    QString letzterName() const { return vorschlaege.isEmpty() ? QString() : QFileInfo(vorschlaege.last()).fileName(); }

    std::unique_ptr<QPrinter> drucker_;
    QStringList vorschlaege;
};

TEST_F(DruckDateien, OnePersonsPrintsProposeFilesOfTheirOwn) {
    vorschlaegeSammeln();
    QStringList namen;

    muenchenRadix();
    {
        Druck_Layout::Form d;
        d.findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
    }
    namen << letzterName();
    EXPECT_FALSE(timegraphics::fRh7::Rh7_Print(nullptr, 0, 84));
    namen << letzterName();
    {
        // The radix's texts are there: a print without them is refused before a file is proposed.
        ASSERT_TRUE(QDir().mkpath(programFolder() + "texte"));
        ASSERT_TRUE(QFile::copy(sourceFolder() + "tests/texts/dateien/druck.TXT",
                                programFolder() + "texte/" + texts::clTextFile::Dateiname(1)));
        texts::fTextDruck d;
        d.findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
    }
    namen << letzterName();

    // Two transits of one person on two days, and a time graphic of a period.
    for (const int tag : {1, 2}) {
        aufRadix("TRA", radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)), QStringLiteral("Anna"), tag,
                 3, 2024);
        Druck_Layout::Form d;
        d.findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
        namen << letzterName();
    }
    periode("TRZ", 1, 2024, 2, 2024);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Geladen());
    w->Print_Grafik_Transit_Zeitraum(QStringLiteral("Anna"));
    namen << letzterName();

    EXPECT_EQ(namen.join(QLatin1Char('\n')).toStdString(),
              "Anna – Radix.pdf\n"
              "Anna – Sieben Jahres Rhythmus 0–84.pdf\n"
              "Anna – Interpretationstexte.pdf\n"
              "Anna – Transit 2024-03-01.pdf\n"
              "Anna – Transit 2024-03-02.pdf\n"
              "Anna – Transit Zeitraum 2024-01–2024-02.pdf");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DruckDateien, NamesAreSafeAsFileNames) {
    const struct {
        const char* person;
        const char* ansicht;
        const char* datei;
    } faelle[] = {
        {"Anna", "Radix", "Anna – Radix.pdf"},
        {"Anna/Bert", "Synastrie", "Anna_Bert – Synastrie.pdf"},
        {"a:b*c?d\"e<f>g|h\\i", "Geo", "a_b_c_d_e_f_g_h_i – Geo.pdf"},
        {"  Anna\tMaria \n", "", "Anna Maria.pdf"},
        {"", "Seriendruck", "Seriendruck.pdf"},
        {"../Anna", "Radix", "Morvalen.._Anna – Radix.pdf"},
        {"", "", "Morvalen.pdf"},
    };
    vorschlaegeSammeln();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.person);
        EXPECT_EQ(
            Print::Druckauftrag(nullptr, Print::Druckname(QString::fromUtf8(f.person), QString::fromUtf8(f.ansicht))),
            nullptr);
        EXPECT_EQ(letzterName().toStdString(), f.datei);
        EXPECT_EQ(QFileInfo(vorschlaege.last()).dir(), QDir::home());
    }
}

TEST_F(DruckDateien, TheFolderOfTheLastFileIsKeptForTheNextRun) {
    const QString ablage = tempPath(QStringLiteral("Ablage"));
    ASSERT_TRUE(QDir().mkpath(ablage));
    Print::Set_Dateiwahl([&ablage](QWidget*, const QString&) { return ablage + QStringLiteral("/erste.pdf"); });
    auto s = Print::Druckauftrag(nullptr, QStringLiteral("Anna"));
    ASSERT_NE(s, nullptr);
    s->Print(QStringLiteral("Probe"));
    s->EndDoc();
    s.reset();

    // The next run has a printer of its own, which knows no file yet.
    vorschlaegeSammeln();
    drucker_ = pdfDrucker(QString());
    Print::Set_Drucker(drucker_.get());
    EXPECT_EQ(Print::Druckauftrag(nullptr, QStringLiteral("Bert")), nullptr);
    EXPECT_EQ(vorschlaege.value(0).toStdString(), QDir(ablage).filePath(QStringLiteral("Bert.pdf")).toStdString());

    // A kept folder that has gone since leads back to the home folder.
    ASSERT_TRUE(QDir(ablage).removeRecursively());
    EXPECT_EQ(Print::Druckauftrag(nullptr, QStringLiteral("Bert")), nullptr);
    EXPECT_EQ(vorschlaege.value(1).toStdString(), QDir::home().filePath(QStringLiteral("Bert.pdf")).toStdString());
}

}  // namespace
}  // namespace morvalen::testing
