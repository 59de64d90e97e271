// The tool panel: the chart's notes file shown and written back without growing and in its own
// encoding and line ends, a note that cannot be saved, a chart that keeps no notes, a file that
// cannot be read, the texts in both languages and a start moment of its own.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

#include "EntryFixture.h"
#include "Schriftangebot.h"
#include "config/clCParameter.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "entry/Korrektur.h"
#include "entry/fTools.h"
#include "platform/Paths.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

class FToolsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        datei = tempPath(QStringLiteral("Notes/N0000042.TXT"));
        QDir().mkpath(QFileInfo(datei).absolutePath());
        QFile::remove(datei);
        entry::hooks().Notizblock = [this] {
            if (!QFile::exists(datei)) schreibe(Horoskop_akt.Name().toUtf8() + "\n");
            return datei;
        };
        Horoskop_akt.Name(QStringLiteral("Anna"));
        Horoskop_akt.id(42);
        speichern();
    }
    // Chart 42 as stored: its notes are its own.
    static void speichern() {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Ordner_ID) VALUES (42, 1, 'Anna', 1)")))
            << q.lastError().text().toStdString();
    }
    void TearDown() override {
        entry::fTools::Speicherwahl() = nullptr;
        entry::fTools::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntryTest::TearDown();
    }
    void schreibe(const QByteArray& inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lies() {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void schliessen() {
        entry::fTools::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Typing at the end of the notes.
    static void tippen(entry::fTools* p, const QString& text) {
        p->inpNotiz()->moveCursor(QTextCursor::End);
        p->inpNotiz()->insertPlainText(text);
    }
    static QByteArray lies(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString datei;
};

// A file as it came (from an older installation in the Windows code page, from an editor with a
// byte-order mark or CR LF), shown right, one line typed at its end: written back in its own form,
// every byte it held still there. Windows-1252 that cannot hold a typed character turns to UTF-8
// with the byte-order mark rather than lose it.
TEST_F(FToolsTest, NotesAreShownRightAndWrittenBackInTheirOwnEncodingAndLineEnds) {
    const struct {
        const char* fall;
        QByteArray datei;
        QString gezeigt;
        const char* getippt;  // UTF-8
        QByteArray danach;
    } faelle[] = {
        {"UTF-8", "Anna\nJ\xc3\xbcrgen\n", "Anna\nJürgen", "\nGröße",
         "Anna\nJ\xc3\xbcrgen\nGr\xc3\xb6\xc3\x9f"
         "e\n"},
        {"UTF-8 with byte-order mark",
         "\xef\xbb\xbf\xc3\xbc"
         "ber\n",
         "über", "\nMaß",
         "\xef\xbb\xbf\xc3\xbc"
         "ber\nMa\xc3\x9f\n"},
        {"Windows-1252 with umlauts and CR LF",
         "M\xfcller, Gr\xf6\xdf"
         "e\r\n\x84Zitat\x93 \x80\r\n",
         "Müller, Größe\n„Zitat“ €", "\nStraße",
         "M\xfcller, Gr\xf6\xdf"
         "e\r\n\x84Zitat\x93 \x80\r\nStra\xdf"
         "e\r\n"},
        {"Windows-1252 and a character it lacks", "M\xfcller\n", "Müller", "\n→ Roma",
         "\xef\xbb\xbfM\xc3\xbcller\n\xe2\x86\x92 Roma\n"},
        {"CR LF", "eins\r\nzwei\r\n", "eins\nzwei", "\ndrei", "eins\r\nzwei\r\ndrei\r\n"},
        {"empty", "", "", "neu", "neu\n"},
        // What the notes box itself would turn into something else: no-break spaces, a line
        // separator, a NUL.
        {"Windows-1252 with no-break spaces and a NUL", QByteArray("10\xa0\x80 \0Ende\r\n", 12),
         QStringLiteral("10\u00a0€ \0Ende"), "\nneu", QByteArray("10\xa0\x80 \0Ende\r\nneu\r\n", 17)},
        {"UTF-8 with a no-break space and a line separator",
         "a\xc2\xa0"
         "b\xe2\x80\xa8"
         "c\n",
         "a\u00a0b\u2028c", "\nd",
         "a\xc2\xa0"
         "b\xe2\x80\xa8"
         "c\nd\n"},
        // Notepad's "Unicode" and "Unicode big endian".
        {"UTF-16 little endian with byte-order mark", QByteArray("\xff\xfeM\0\xfc\0l\0\r\0\n\0", 12), "Mül", "\n→",
         QByteArray("\xff\xfeM\0\xfc\0l\0\r\0\n\0\x92\x21\r\0\n\0", 18)},
        {"UTF-16 big endian with byte-order mark", QByteArray("\xfe\xff\0M\0\xfc\0l\0\n", 10), "Mül", "\n→",
         QByteArray("\xfe\xff\0M\0\xfc\0l\0\n\x21\x92\0\n", 14)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        schreibe(f.datei);
        auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        // The box's own text, each paragraph a line.
        EXPECT_EQ(p->inpNotiz()->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
                  f.gezeigt);
        schliessen();
        EXPECT_EQ(lies(), f.datei);  // shown only: untouched
        p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        tippen(p, QString::fromUtf8(f.getippt));
        schliessen();
        EXPECT_EQ(lies(), f.danach);
    }
    EXPECT_EQ(messages.count(), 0);
}

// A note in Windows-1252 given a character the code page lacks moves to UTF-8 with the byte-order
// mark, its line ends kept, and stays in UTF-8 when that character goes again: the notes command
// saved it meanwhile for the editor, and a note that changed its encoding back and forth would be
// read by that editor in the wrong one.
TEST_F(FToolsTest, ANoteThatMovedToUtf8StaysInUtf8) {
    schreibe("M\xfcller\r\n");
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    tippen(p, QStringLiteral("\n→ Roma"));
    p->Sichern();
    EXPECT_EQ(lies(), "\xef\xbb\xbfM\xc3\xbcller\r\n\xe2\x86\x92 Roma\r\n");
    p->inpNotiz()->setPlainText(QStringLiteral("Müller\nRoma"));
    schliessen();
    EXPECT_EQ(lies(), "\xef\xbb\xbfM\xc3\xbcller\r\nRoma\r\n");
    EXPECT_EQ(messages.count(), 0);
}

// The file-size limit of the process: writes beyond it fail as on a full disk, also for root.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
    }
    ~Dateigrenze() {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit alt_{};
    void (*signal_)(int) = nullptr;
};

// Folder permissions that stop the process's writes: the super-user's writes pass over them, so
// it writes as the user "nobody" meanwhile.
class Ohne_Schreibrecht {
public:
    explicit Ohne_Schreibrecht(const QString& ordner) : ordner_(ordner) {
        QFile::setPermissions(ordner_, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~Ohne_Schreibrecht() {
        if (getuid() == 0) {
            EXPECT_EQ(seteuid(0), 0);
        }
        QFile::setPermissions(ordner_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString ordner_;
};

// Where the note cannot be saved when the panel closes, the file keeps what it held, the user is
// told once with the path, and may save the typed text in another file. A notes folder removed
// meanwhile is made again, as the notes command makes it.
TEST_F(FToolsTest, ANoteThatCannotBeSavedKeepsTheFileIsReportedOnceWithThePathAndCanBeSavedElsewhere) {
    const QString ordner = QFileInfo(datei).absolutePath();
    const QString grosserText = QStringLiteral("\n") + QString(20000, QLatin1Char('x'));
    std::optional<Dateigrenze> grenze;
    std::optional<Ohne_Schreibrecht> gesperrt;
    const struct {
        const char* fall;
        std::function<void()> stoeren;
        std::function<void()> beheben;
        bool amOrt;  // saved in its own file after all
    } faelle[] = {
        {"notes folder removed", [&] { QDir(ordner).removeRecursively(); }, [] {}, true},
        {"a folder in the file's place",
         [&] {
             QFile::remove(datei);
             QDir().mkpath(datei);
         },
         [&] { QDir(datei).removeRecursively(); }, false},
        {"full disk", [&] { grenze.emplace(4096); }, [&] { grenze.reset(); }, false},
        {"no permission", [&] { gesperrt.emplace(ordner); }, [&] { gesperrt.reset(); }, false},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QDir().mkpath(ordner);
        schreibe("Anna\n");
        auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        tippen(p, grosserText);
        f.stoeren();
        const QString anderswo = tempPath(QStringLiteral("anderswo%1/N0000042.TXT").arg(++n));
        QDir().mkpath(QFileInfo(anderswo).absolutePath());
        QStringList vorgeschlagen;
        entry::fTools::Speicherwahl() = [&](QWidget*, const QString& vorschlag) {
            vorgeschlagen << vorschlag;
            // The other place has room and may be written.
            grenze.reset();
            gesperrt.reset();
            return anderswo;
        };
        messages.clear();
        messages.answerNext(platform::vbYes);
        schliessen();
        const QByteArray getippt = "Anna\n" + grosserText.mid(1).toUtf8() + "\n";
        if (f.amOrt) {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(lies(), getippt);
            EXPECT_TRUE(vorgeschlagen.isEmpty());
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_TRUE(messages.last().text.startsWith(
                QStringLiteral("Die Notizen konnten nicht in der Datei %1 gespeichert werden.\nGrund: ").arg(datei)))
                << messages.last().text.toStdString();
            EXPECT_EQ(messages.last().standard, platform::vbYes);
            ASSERT_EQ(vorgeschlagen.size(), 1);
            EXPECT_TRUE(vorgeschlagen[0].endsWith(QStringLiteral("/N0000042.TXT")));
            EXPECT_EQ(lies(anderswo), getippt);
            f.beheben();
            // Whole or not at all: what the file held is there, and no part-written file is left.
            const bool datei_da = QFileInfo(datei).isFile();
            if (datei_da) {
                EXPECT_EQ(lies(), QByteArray("Anna\n"));
            }
            EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden),
                      datei_da ? QStringList{QStringLiteral("N0000042.TXT")} : QStringList{});
        }
        entry::fTools::Speicherwahl() = nullptr;
    }

    // "Nein": the text is given up, after that one question.
    schreibe("Anna\n");
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    tippen(p, QStringLiteral("\nweg"));
    QFile::remove(datei);
    QDir().mkpath(datei);
    bool gefragt = false;
    entry::fTools::Speicherwahl() = [&](QWidget*, const QString&) {
        gefragt = true;
        return QString();
    };
    messages.clear();
    messages.answerNext(platform::vbNo);
    schliessen();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(gefragt);
    QDir(datei).removeRecursively();
}

// The chart whose notes are open is deleted: the panel follows to the chart shown next (the
// browser shows none), or closes. What was typed goes into the chart's own notes file, which the
// deletion left in place for a restored backup to find, and nowhere else; nothing is asked.
TEST_F(FToolsTest, NotesTypedForAChartDeletedMeanwhileAreSavedInItsOwnNotesFile) {
    datei = DBService2::Notizdatei(42);
    const QString ordner = QFileInfo(datei).absolutePath() + QLatin1Char('/');
    for (const bool folgen : {true, false}) {
        SCOPED_TRACE(folgen);
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner);
        schreibe("Anna\nalt\n");
        Horoskop_akt.id(42);
        auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        tippen(p, QStringLiteral("\nneu"));
        DBService2::Delete_Horoskop(42);
        if (folgen) {
            Horoskop_akt.id(0);
            p->Horoskop_folgen();
        }
        schliessen();
        EXPECT_EQ(lies(datei), "Anna\nalt\nneu\n");
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("N0000042.TXT")});
        speichern();
    }
    EXPECT_EQ(messages.count(), 0);
}

// The notes command opened the same file in the text editor, which saved it while the panel held
// typing of its own: neither text is lost. The panel does not write over the editor's save; it
// says why and offers another file. A file the panel itself wrote is no other program's.
TEST_F(FToolsTest, NotesSavedByAnotherProgramMeanwhileAreNotOverwritten) {
    schreibe("Anna\n");
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    tippen(p, QStringLiteral("\nim Feld"));
    schreibe("Anna\nim Editor\n");
    const QString anderswo = tempPath(QStringLiteral("anderswo/N0000042.TXT"));
    QDir().mkpath(QFileInfo(anderswo).absolutePath());
    entry::fTools::Speicherwahl() = [&](QWidget*, const QString&) { return anderswo; };
    messages.answerNext(platform::vbYes);
    schliessen();
    EXPECT_EQ(lies(), "Anna\nim Editor\n");
    EXPECT_EQ(lies(anderswo), "Anna\nim Feld\n");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("von einem anderen Programm geändert")))
        << messages.last().text.toStdString();

    // The editor's save shown again, typed on and saved: no question.
    messages.clear();
    p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna\nim Editor"));
    tippen(p, QStringLiteral("\nweiter"));
    schliessen();
    EXPECT_EQ(lies(), "Anna\nim Editor\nweiter\n");
    EXPECT_EQ(messages.count(), 0);

    // Saved while the panel stays open (the notes command), the editor's save in between and the
    // panel's typing given up ("Nein"): the panel shows the file as it is, and what is typed next
    // is saved.
    p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    tippen(p, QStringLiteral("\naufgegeben"));
    schreibe("Anna\nzweiter Editor\n");
    messages.answerNext(platform::vbNo);
    p->Sichern();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna\nzweiter Editor"));
    tippen(p, QStringLiteral("\ndanach"));
    schliessen();
    EXPECT_EQ(lies(), "Anna\nzweiter Editor\ndanach\n");
    EXPECT_EQ(messages.count(), 1);
}

// A chart without a stored id (a new chart not saved) would share one notes file with every other
// such chart: the panel says so, takes no typing and leaves that file as it is.
TEST_F(FToolsTest, AChartWithoutAStoredIdKeepsNoNotesAndLeavesNumberZerosFileAlone) {
    const QString null = platform::Paths::notesFolder() + QStringLiteral("N0000000.TXT");
    for (const bool mitShell : {true, false}) {
        for (const bool da : {true, false}) {
            SCOPED_TRACE(mitShell);
            SCOPED_TRACE(da);
            QFile::remove(null);
            if (da) {
                QDir().mkpath(platform::Paths::notesFolder());
                QFile f(null);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("Erster\nseine Notiz\n");
            }
            int gerufen = 0;
            if (mitShell)
                entry::hooks().Notizblock = [&] {
                    ++gerufen;
                    return null;
                };
            else
                entry::hooks().Notizblock = nullptr;
            Horoskop_akt.id(0);
            Horoskop_akt.Name(QStringLiteral("Zweiter"));
            setEnglish(false);
            auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
            EXPECT_EQ(gerufen, 0);
            EXPECT_EQ(p->inpNotiz()->toPlainText(), QString());
            EXPECT_TRUE(p->inpNotiz()->isReadOnly());
            EXPECT_EQ(p->inpNotiz()->placeholderText(),
                      QStringLiteral("Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das "
                                     "Horoskop zuerst."));
            setEnglish(true);
            p->Init_Language();
            EXPECT_EQ(p->inpNotiz()->placeholderText(),
                      QStringLiteral("Notes are kept for saved charts only. Please save the chart first."));
            QTest::keyClicks(p->inpNotiz(), QStringLiteral("getippt"));
            EXPECT_EQ(p->inpNotiz()->toPlainText(), QString());
            schliessen();
            EXPECT_EQ(lies(null), da ? QByteArray("Erster\nseine Notiz\n") : QByteArray("<missing>"));
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FToolsTest, NotesAreCreatedShownAndSavedWithoutGrowing) {
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna"));
    EXPECT_FALSE(p->Notiz_geaendert());
    schliessen();
    EXPECT_EQ(lies(), QByteArray("Anna\n"));  // untouched

    // Saved again and again, the note keeps one line end at its end.
    for (int i = 0; i < 3; ++i) {
        p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        p->inpNotiz()->appendPlainText(QStringLiteral("Zeile %1").arg(i));
        schliessen();
    }
    EXPECT_EQ(lies(), QByteArray("Anna\nZeile 0\nZeile 1\nZeile 2\n"));

    // A note written elsewhere with CR LF is shown by lines as well.
    schreibe("eins\r\nzwei\r\n");
    p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("eins\nzwei"));
    EXPECT_EQ(messages.count(), 0);
}

// The font of a double click in the notes: stored as parameters 18 and 19, and when the database
// refuses them the box keeps the font for this panel, without a message and without ending the
// program.
TEST_F(FToolsTest, TheChosenNotesFontIsStoredAndARefusedStoreIsPassedOver) {
    const struct {
        const char* fall;
        bool gesperrt;
    } faelle[] = {{"stored", false}, {"refused", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Config_Parameter.PString(Par_Bildschirm_Fontname, QStringLiteral("Vorher"));
        Config_Parameter.PSingle(Par_Bildschirm_Fontsize, 9.0f);
        if (f.gesperrt)
            for (const char* art : {"INSERT", "UPDATE"})
                exec(db::DB_Horoskop, QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                          .arg(QString::fromLatin1(art)));
        entry::fTools::Schriftwahl() = [](QFont& font, QWidget*) {
            font = QFont(QStringLiteral("DejaVu Serif"));
            font.setPointSizeF(14);
            return true;
        };
        auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        messages.clear();
        QTest::mouseDClick(p->inpNotiz()->viewport(), Qt::LeftButton);
        EXPECT_EQ(p->inpNotiz()->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(p->inpNotiz()->font().pointSizeF(), 14.0);
        EXPECT_EQ(messages.count(), 0);
        Config_Parameter.Unload();  // what the table holds
        EXPECT_EQ(Config_Parameter.PString(Par_Bildschirm_Fontname),
                  f.gesperrt ? QStringLiteral("Vorher") : QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(Config_Parameter.PSingle(Par_Bildschirm_Fontsize), f.gesperrt ? 9.0f : 14.0f);
        entry::fTools::Schriftwahl() = nullptr;
        schliessen();
    }
}

// The notes keep a font's name and size only: their font dialog offers those and no style, which
// the notes would drop; what is chosen there is the notes' font.
TEST_F(FToolsTest, TheNotesFontDialogOffersNameAndSizeButNoStyle) {
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    Schriftangebot angebot;
    bool gezeigt = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || gezeigt) return;
        gezeigt = true;
        angebot = Schriftangebot_von(d);
        if (auto* familie = d->findChild<QFontComboBox*>())
            familie->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        if (auto* groesse = d->findChild<QComboBox*>(QStringLiteral("Schriftgroesse")))
            groesse->setCurrentText(QStringLiteral("14"));
        d->accept();
    });
    blick.start(10);
    QTest::mouseDClick(p->inpNotiz()->viewport(), Qt::LeftButton);
    blick.stop();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(angebot.stile, QStringList());
    EXPECT_TRUE(angebot.groessen);
    EXPECT_EQ(p->inpNotiz()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(p->inpNotiz()->font().pointSizeF(), 14.0);
    schliessen();
}

TEST_F(FToolsTest, AnUnreadableNotesFileIsReportedAndNeverWritten) {
    entry::hooks().Notizblock = [this] { return datei + QStringLiteral(".fehlt/N.TXT"); };
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error opening Notes-File: ")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Error in fTools.Form"));
    p->inpNotiz()->setPlainText(QStringLiteral("getippt"));
    schliessen();
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral(".fehlt/N.TXT")));
}

TEST_F(FToolsTest, LanguageBringsTheNotesTabToTheFrontAndStepsKeepTheirOwnStart) {
    ASSERT_NE(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 0);
    Horoskop_akt.Typ_ID(Config_Horoskopart.id());
    Horoskop_akt.Ort_ID(Orte::Wien);
    Horoskop_akt.Ort(QStringLiteral("Wien"));
    Horoskop_akt.Tag(10);
    Horoskop_akt.Monat(5);
    Horoskop_akt.Jahr(1990);
    Horoskop_akt.zeit(QTime(8, 0, 0));
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->SSTab1()->tabText(0), QStringLiteral("Notizen"));
    EXPECT_EQ(p->SSTab1()->tabText(1), QStringLiteral("Korrektur"));
    EXPECT_EQ(p->Combo_Step()->currentText(), QStringLiteral("Woche"));

    auto* w = Korrektur::Fenster::Load(nullptr);
    p->SSTab1()->setCurrentIndex(1);
    p->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 17);
    auto* original = p->findChild<QPushButton*>(QStringLiteral("Com_original"));
    EXPECT_TRUE(original->isEnabled());
    w->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 24);
    original->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 10);
    EXPECT_FALSE(original->isEnabled());
    // The window's buttons are its own.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("Com_original"))->isEnabled());
    Korrektur::Fenster::Unload();

    setEnglish(true);
    p->Init_Language();
    EXPECT_EQ(p->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(p->SSTab1()->tabText(1), QStringLiteral("Adjustment"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("Com_save"))->text(), QStringLiteral("save new time"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("Com_back"))->text(), QStringLiteral("back"));
}

}  // namespace
