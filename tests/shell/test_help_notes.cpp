// Help (pages of both languages for every help context id and keyword the program uses, the
// contents and keyword commands, F1), notes files, the about box and the printer set-up.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "ShellFixture.h"
#include "config/clCParameter.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/Notizdatei.h"
#include "entry/EntryHooks.h"
#include "entry/fTools.h"
#include "horoscope/clHoroskop.h"
#include "platform/Paths.h"
#include "shell/Befehle_Korrektur.h"
#include "shell/Drucker.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "shell/Info.h"
#include "shell/Notizen.h"

using namespace morvalen;

namespace {

// The help context ids of the program's windows.
const int kContextIds[] = {170,   180,   200,   390,   400,   20012, 20100, 20110, 20120, 20130, 20140, 20200,
                           20300, 20310, 20320, 20330, 20400, 20410, 20420, 20430, 20440, 20450, 21001, 21010,
                           21020, 21100, 21110, 21120, 21130, 21140, 21150, 21160, 21170, 21180, 21190, 21200};

class HelpNotes : public morvalen::testing::ShellDataTest {
protected:
    shell::HelpWindow* helpWindow() { return qobject_cast<shell::HelpWindow*>(Help::Window()); }
    // The page exists and, when the URL names an anchor, the page defines it.
    void expectPage(const QUrl& url, const std::string& what) {
        ASSERT_FALSE(url.isEmpty()) << what;
        const QString text = readFile(url.toLocalFile());
        ASSERT_FALSE(text.isEmpty()) << what << " " << url.toLocalFile().toStdString();
        if (!url.fragment().isEmpty()) {
            EXPECT_TRUE(text.contains(QString("id=\"%1\"").arg(url.fragment())))
                << what << " #" << url.fragment().toStdString();
        }
    }
};

TEST_F(HelpNotes, EveryContextIdAndKeywordResolvesToAPageInBothLanguages) {
    for (float sprache : {1.0f, 2.0f}) {
        SCOPED_TRACE(sprache);
        loadWithLanguage(sprache);
        const QString set = sprache == 2.0f ? "help/MHelp_en/" : "help/MHelp/";
        EXPECT_EQ(Help::Help_File(), platform::Paths::programFolder() + set);
        for (int id : kContextIds) expectPage(Help::Find_Context(id), "context " + std::to_string(id));
        expectPage(Help::Find_Keyword(sprache == 2.0f ? "Timezones" : "Zeitzonen"), "time zones");
        EXPECT_TRUE(Help::Find_Keyword(sprache == 2.0f ? "Timezones" : "Zeitzonen").path().endsWith("timezones.html"));
        for (const QString& k : Help::Keywords()) expectPage(Help::Find_Keyword(k), k.toStdString());
        // Every link between the pages leads to a page of the same set.
        const QDir dir(Help::Help_File());
        static const QRegularExpression href("href=\"([^\"#:]+)");
        for (const QString& page : dir.entryList({"*.html"})) {
            auto it = href.globalMatch(readFile(dir.filePath(page)));
            while (it.hasNext()) {
                const QString target = it.next().captured(1);
                EXPECT_TRUE(QFile::exists(dir.filePath(target)))
                    << page.toStdString() << " -> " << target.toStdString();
            }
        }
        main.reset();
        db::closeAll();
    }
}

TEST_F(HelpNotes, TimeZoneCommandOpensTheKeywordPageOfTheCurrentLanguage) {
    loadWithLanguage(2);
    main->action("Men_Extra_Zeitzonen")->trigger();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_EQ(helpWindow()->Seite().toLocalFile(), platform::Paths::programFolder() + "help/MHelp_en/timezones.html");
    EXPECT_EQ(helpWindow()->windowTitle(), "Morvalen Help");

    // Switching to German switches the help at once, the open page included.
    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
    EXPECT_EQ(Help::Help_File(), platform::Paths::programFolder() + "help/MHelp/");
    EXPECT_EQ(helpWindow()->Seite().toLocalFile(), platform::Paths::programFolder() + "help/MHelp/timezones.html");
    EXPECT_EQ(helpWindow()->windowTitle(), "Morvalen Hilfe");
    main->action("Men_Extra_Zeitzonen")->trigger();
    EXPECT_TRUE(helpWindow()->Browser()->toPlainText().contains("Zeitzonen und Sommerzeit"));
}

TEST_F(HelpNotes, ContentsUnknownKeywordAndF1) {
    loadWithLanguage(1);
    main->action("Men_Help_Contents")->trigger();
    EXPECT_TRUE(helpWindow()->Seite().toLocalFile().endsWith("help/MHelp/contents.html"));

    Help::Show_Help_Keyword("Gibt es nicht");
    EXPECT_TRUE(helpWindow()->Browser()->toPlainText().contains("Gibt es nicht"));
    EXPECT_EQ(helpWindow()->findChild<QLineEdit*>("inpStichwort")->text(), "Gibt es nicht");

    QWidget dialog;
    Help::Set_HelpContextID(&dialog, 21010);
    auto* feld = new QLineEdit(&dialog);
    EXPECT_EQ(Help::HelpContextID(feld), 21010);
    QTest::keyClick(feld, Qt::Key_F1);
    EXPECT_TRUE(helpWindow()->Seite().toLocalFile().endsWith("help/MHelp/places.html"));
}

TEST_F(HelpNotes, HelpOpenedInAModalDialogCanBeUsedWhileTheDialogStaysOpen) {
    loadWithLanguage(1);
    QDialog dialog(main.get());
    Help::Set_HelpContextID(&dialog, 21010);
    auto* feld = new QLineEdit(&dialog);
    bool geprueft = false;
    QTimer::singleShot(0, &dialog, [&] {
        // F1 in the dialog, then a click on the help window's contents button.
        QTest::keyClick(feld, Qt::Key_F1);
        ASSERT_NE(helpWindow(), nullptr);
        ASSERT_TRUE(helpWindow()->Seite().toLocalFile().endsWith("help/MHelp/places.html"));
        QWindow* fenster = helpWindow()->windowHandle();
        ASSERT_NE(fenster, nullptr);
        auto* inhalt = helpWindow()->findChild<QToolButton*>("Com_Inhalt");
        // Delivered the way the window system delivers it, where a blocked window gets nothing.
        QTest::mouseClick(fenster, Qt::LeftButton, {}, inhalt->mapTo(helpWindow(), inhalt->rect().center()));
        EXPECT_TRUE(helpWindow()->Seite().toLocalFile().endsWith("help/MHelp/contents.html"));
        EXPECT_TRUE(dialog.isVisible());
        geprueft = true;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(geprueft);
    // The help stays open after the dialog is gone.
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_EQ(helpWindow()->parentWidget(), nullptr);
}

TEST_F(HelpNotes, MissingHelpFilesShowANoticeNamingThem) {
    loadWithLanguage(1);
    platform::Paths::setProgramFolder(programFolder());
    Help::Set_Help_File();
    Help::Show_Help_Contents();
    EXPECT_TRUE(helpWindow()->Browser()->toPlainText().contains(programFolder() + "help/MHelp/"));
}

TEST_F(HelpNotes, NotesFileNamesAndFirstLine) {
    const QString folder = tempPath("notes/");
    const struct {
        long id;
        const char* file;
        bool angelegt;  // a chart without a stored id keeps no notes
    } cases[] = {{123, "N0000123.TXT", true},
                 {12345678, "N12345678.TXT", true},
                 {0, "N0000000.TXT", false},
                 {-1, "N0000000.TXT", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DBService2::Notizdateiname(c.id), c.file);
        const notiz::Anlage a = notiz::Anlegen(folder, c.id, QString::fromUtf8("Jürgen Müller"));
        EXPECT_EQ(a.ergebnis, c.angelegt ? notiz::Anlage::Da : notiz::Anlage::Ungespeichert) << c.id;
        EXPECT_EQ(QFileInfo::exists(folder + c.file), c.angelegt) << c.id;
        EXPECT_EQ(a.path, c.angelegt ? folder + c.file : QString()) << c.id;
    }
    EXPECT_EQ(readFile(folder + "N0000123.TXT"), QString::fromUtf8("Jürgen Müller\n"));
}

// Every chart that is not stored has the id 0: the notes command says that notes need a saved
// chart, opens no editor and leaves a notes file of number 0 as it is (or absent).
TEST_F(HelpNotes, NotesOfAChartWithoutAStoredIdAreNeverOpened) {
    const struct {
        float sprache;
        long id;
        bool da;
        const char* titel;
        const char* text;
    } cases[] = {{1, 0, true, "Notizblock",
                  "Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das Horoskop zuerst."},
                 {2, 0, false, "Notes", "Notes are kept for saved charts only. Please save the chart first."},
                 {1, -1, false, "Notizblock",
                  "Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das Horoskop zuerst."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.sprache);
        loadWithLanguage(c.sprache);
        QList<QUrl> geoeffnet;
        shell::Set_Dateioeffner([&](const QUrl& u) {
            geoeffnet << u;
            return true;
        });
        const QString null = dataFolder() + "Notes/N0000000.TXT";
        QFile::remove(null);
        if (c.da) {
            QFile f(null);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Erster\nseine Notiz\n");
        }
        Horoskop_akt.id(c.id);
        Horoskop_akt.Name("Zweiter");
        main->action("Men_Notiz")->trigger();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, c.titel);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
        EXPECT_TRUE(geoeffnet.isEmpty());
        // Only the path, for the tool panel: none, and nothing said.
        EXPECT_EQ(main->Notizblock(true), QString());
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(readFile(null), c.da ? "Erster\nseine Notiz\n" : "");
        EXPECT_EQ(QFileInfo::exists(null), c.da);
        messages.clear();
        main.reset();
        db::closeAll();
    }
}

TEST_F(HelpNotes, NotesCommandKeepsTheUsersTextAndOpensTheFileAsAUrl) {
    loadWithLanguage(1);
    QList<QUrl> geoeffnet;
    shell::Set_Dateioeffner([&](const QUrl& u) {
        geoeffnet << u;
        return true;
    });
    clHoroskop& akt = Horoskop_akt;
    akt.id(123);
    akt.Name("Anna");

    const QString path = main->Notizblock(false);
    EXPECT_EQ(path, dataFolder() + "Notes/N0000123.TXT");
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl::fromLocalFile(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Notiz des Benutzers\n");
    }
    main->action("Men_Notiz")->trigger();
    main->button("TB_Com_Notes")->click();
    EXPECT_EQ(geoeffnet.size(), 3);
    EXPECT_EQ(readFile(path), "Anna\nNotiz des Benutzers\n");

    // Only the path: no editor.
    EXPECT_EQ(main->Notizblock(true), path);
    EXPECT_EQ(geoeffnet.size(), 3);

    // A notes folder deleted meanwhile is made again.
    QDir(dataFolder() + "Notes").removeRecursively();
    EXPECT_EQ(main->Notizblock(true), path);
    EXPECT_EQ(readFile(path), "Anna\n");
    EXPECT_EQ(messages.count(), 0);
}

// The notes typed in the tool panel are in the file when the notes command opens it in the text
// editor, which shows them; the editor's save then stays when the panel closes.
TEST_F(HelpNotes, TheNotesCommandOpensTheNotesTypedInTheToolPanel) {
    const long id = addHoroskop("Anna", 1, 1);
    loadWithLanguage(1);
    shell::Installiere_Korrekturbefehle(*main);
    Horoskop_akt.id(id);
    Horoskop_akt.Name("Anna");
    QString imEditor;
    shell::Set_Dateioeffner([&](const QUrl& u) {
        imEditor = readFile(u.toLocalFile());
        return true;
    });
    auto* panel = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    panel->inpNotiz()->moveCursor(QTextCursor::End);
    panel->inpNotiz()->insertPlainText("\nim Feld");
    main->action("Men_Notiz")->trigger();
    EXPECT_EQ(imEditor, "Anna\nim Feld\n");
    const QString path = DBService2::Notizdatei(id);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("im Editor\n");
    }
    entry::fTools::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    entry::hooks() = entry::Hooks();
    EXPECT_EQ(readFile(path), "Anna\nim Feld\nim Editor\n");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(HelpNotes, NotesFileThatCannotBeCreatedIsReportedWithItsFolder) {
    const struct {
        float sprache;
        const char* titel;
        const char* text;
    } cases[] = {{1, "Anwendungsfehler", "Die Notizdatei N0000007.TXT kann im Ordner %1 nicht angelegt werden."},
                 {2, "Application error", "The notes file N0000007.TXT cannot be created in the folder %1."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprache);
        loadWithLanguage(c.sprache);
        QDir(dataFolder() + "Notes").removeRecursively();
        {
            QFile blocker(dataFolder() + "Notes");  // a file where the folder should be
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        Horoskop_akt.id(7);
        EXPECT_TRUE(main->Notizblock(false).isEmpty());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, c.titel);
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(c.text).arg(dataFolder() + "Notes/")))
            << messages.last().text.toStdString();
        EXPECT_FALSE(messages.last().text.contains("NOTEPAD"));
        // The tool panel asks the same command for its file: that one message, and no second one
        // without a path. Its notes box takes no typing that could not be kept.
        const morvalen::testing::RecordedMessage erste = messages.last();
        messages.clear();
        shell::Installiere_Korrekturbefehle(*main);
        auto* panel = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, erste.text);
        EXPECT_TRUE(panel->inpNotiz()->isReadOnly());
        entry::fTools::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entry::hooks() = entry::Hooks();
        QFile::remove(dataFolder() + "Notes");
        messages.clear();
        main.reset();
        db::closeAll();
    }
}

// The desktop's opener of the tests: a folder on PATH with an xdg-open that ends with the given
// code, or none at all; PATH as before afterwards.
class Oeffner {
public:
    Oeffner(const QString& folder, int code) : path_(qgetenv("PATH")) {
        QDir().mkpath(folder);
        if (code >= 0) {
            QFile f(folder + "/xdg-open");
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(code).toUtf8());
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~Oeffner() { qputenv("PATH", path_); }

private:
    QByteArray path_;
};

TEST_F(HelpNotes, NotesWithoutADesktopEditorSayWhereTheyAre) {
    const struct {
        float sprache;
        const char* titel;
        const char* text;
        int oeffner;  // exit code of xdg-open, -1 for none on the system
    } cases[] = {
        {1, "Anwendungsfehler", "Es wurde kein Texteditor gefunden, der die Notizdatei N0000007.TXT öffnet.", -1},
        {2, "Application error", "No text editor was found to open the notes file N0000007.TXT.", -1},
        // xdg-open starts, finds no application for the file and ends with its code for that.
        {1, "Anwendungsfehler", "Es wurde kein Texteditor gefunden, der die Notizdatei N0000007.TXT öffnet.", 3},
        {2, "Application error", "No text editor was found to open the notes file N0000007.TXT.", 4}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oeffner);
        SCOPED_TRACE(c.sprache);
        loadWithLanguage(c.sprache);
        const Oeffner oeffner(tempPath(QStringLiteral("bin%1").arg(++n)), c.oeffner);
        // The desktop's own opener; the offscreen desktop of the tests has none without xdg-open.
        shell::Set_Dateioeffner(nullptr);
        Horoskop_akt.id(7);
        Horoskop_akt.Name("Anna");
        const QString path = main->Notizblock(false);
        // The file is made all the same, and its path is given to the caller.
        EXPECT_EQ(path, dataFolder() + "Notes/N0000007.TXT");
        EXPECT_EQ(readFile(path), "Anna\n");
        EXPECT_TRUE(QTest::qWaitFor([this] { return messages.count() > 0; }, 4000));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, c.titel);
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(c.text))) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(dataFolder() + "Notes/"));
        // Only the path: nothing to open, nothing to report.
        messages.clear();
        EXPECT_EQ(main->Notizblock(true), path);
        EXPECT_EQ(messages.count(), 0);
        main.reset();
        db::closeAll();
    }
}

// An opener that found the editor says nothing.
TEST_F(HelpNotes, NotesOpenedByTheDesktopSayNothing) {
    loadWithLanguage(1);
    const Oeffner oeffner(tempPath("bin"), 0);
    shell::Set_Dateioeffner(nullptr);
    Horoskop_akt.id(8);
    Horoskop_akt.Name("Anna");
    EXPECT_FALSE(main->Notizblock(false).isEmpty());
    QTest::qWait(500);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(HelpNotes, AboutBoxTaglineFollowsTheLanguage) {
    for (float sprache : {1.0f, 2.0f}) {
        loadWithLanguage(sprache);
        {
            shell::Info info(main.get());
            EXPECT_EQ(info.objectName(), "Info");
            EXPECT_EQ(info.findChild<QLabel*>("Lab_Tagline")->text(),
                      sprache == 2.0f ? "The Astrology Program" : "Das Astrologie Programm");
            EXPECT_EQ(info.findChild<QLabel*>("Lab_Produkt")->text(), "Morvalen");
            EXPECT_TRUE(info.findChild<QLabel*>("Lab_Produkt")->font().italic());
        }
        main.reset();
        db::closeAll();
    }
}

TEST_F(HelpNotes, PrinterSetupCancelledChangesNothing) {
    loadWithLanguage(1);
    QPrinter& printer = shell::Programm_Drucker();
    const QPageLayout before = printer.pageLayout();
    EXPECT_EQ(cancelModalDialog([this] { main->action("Dat_Druckerein")->trigger(); }), "CommonDialog1/QPrintDialog");
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
    EXPECT_EQ(printer.pageLayout().orientation(), before.orientation());
}

}  // namespace
