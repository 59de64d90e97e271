// The Extras commands of the midpoint list and the aspect finder: enabled with a radix on show,
// each opens its window in the main window's area; closing the chart window closes the midpoint
// list, while the aspect finder stays open.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "ShellFixture.h"
#include "analysis/fAspektFinder.h"
#include "analysis/fHalbsummen.h"
#include "print/Druckausgabe.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Drucker.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Analysebefehle : public morvalen::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useDataFolderSetting();
        copyShippedDatabases();
    }
    void TearDown() override {
        analysis::fAspektFinder::Unload();
        analysis::fHalbsummen::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Print::Set_Dateiwahl(nullptr);
        Print::Set_Drucker(nullptr);
        ShellTest::TearDown();
    }

    // The main window shown with the analysis commands, Anna's radix first in the history list.
    bool mitAnnaInDerHistory() {
        const long rad = addHoroskop("Anna", kindId("RAD"), 1);
        exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Anna', %1)").arg(rad));
        horos().close();
        if (!load()) return false;
        shell::Installiere_Analysebefehle(*main);
        main->show();
        return true;
    }
};

TEST_F(Analysebefehle, MenuEntriesOpenTheirWindowsAndOnlyTheMidpointsCloseWithTheChart) {
    ASSERT_TRUE(mitAnnaInDerHistory());
    EXPECT_FALSE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    EXPECT_FALSE(main->action("Men_Extra_Halbsummen")->isEnabled());

    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    emit history->activated(0);
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    ASSERT_TRUE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    ASSERT_TRUE(main->button("TB_Com_Halbsumme")->isEnabled());

    main->button("TB_Com_Halbsumme")->click();
    ASSERT_NE(analysis::fHalbsummen::instance(), nullptr);
    main->action("Men_Extra_Aspektfinder")->trigger();
    ASSERT_NE(analysis::fAspektFinder::instance(), nullptr);
    const auto fenster = main->mdiArea()->subWindowList();
    EXPECT_TRUE(std::any_of(fenster.begin(), fenster.end(),
                            [](QMdiSubWindow* w) { return w->widget() == analysis::fAspektFinder::instance(); }));
    // The command again shows the one window.
    main->action("Men_Extra_Aspektfinder")->trigger();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), fenster.size());

    wheel::Grafik::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(analysis::fHalbsummen::instance(), nullptr);
    EXPECT_NE(analysis::fAspektFinder::instance(), nullptr);
    EXPECT_FALSE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    main->close();
}

// Each print of the midpoint list asks for its file, proposing the list's name in the folder of
// the last file, and a second print to the same file replaces it only after a yes.
TEST_F(Analysebefehle, EveryPrintOfTheMidpointListAsksForItsFile) {
    ASSERT_TRUE(mitAnnaInDerHistory());
    emit main->findChild<QComboBox*>("TB_Combo_History")->activated(0);
    main->button("TB_Com_Halbsumme")->click();
    ASSERT_NE(analysis::fHalbsummen::instance(), nullptr);

    // A file job, as where no printer is installed.
    QPrinter& drucker = shell::Programm_Drucker();
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(QString());
    const QString datei = tempPath(QStringLiteral("liste.pdf"));
    QStringList vorschlaege;
    Print::Set_Dateiwahl([&](QWidget*, const QString& vorschlag) {
        vorschlaege << vorschlag;
        return datei;
    });
    messages.clear();
    analysis::fHalbsummen::instance()->cmdPrint()->click();
    ASSERT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(messages.count(), 0);
    auto inhalt = [&datei] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(inhalt().startsWith("%PDF"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("erstes");
    }

    // The second print asks again; a no, then a cancelled choice, leaves the first file alone.
    messages.answerNext(platform::vbNo);
    int n = 0;
    Print::Set_Dateiwahl([&](QWidget*, const QString& vorschlag) {
        vorschlaege << vorschlag;
        return n++ == 0 ? datei : QString();
    });
    analysis::fHalbsummen::instance()->cmdPrint()->click();
    ASSERT_EQ(vorschlaege.size(), 3);
    EXPECT_EQ(QFileInfo(vorschlaege[0]).fileName(), QStringLiteral("Anna – Halbsummen.pdf"));
    EXPECT_EQ(vorschlaege[1], QFileInfo(datei).dir().filePath(QStringLiteral("Anna – Halbsummen.pdf")));
    EXPECT_EQ(vorschlaege[2], datei);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Die Datei ")));
    EXPECT_EQ(inhalt(), QByteArray("erstes"));
    main->close();
}

}  // namespace
