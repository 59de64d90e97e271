// The bytes of notes files from elsewhere: whatever a file holds, reading it and writing the text
// back unchanged gives the same bytes, so that no note is damaged by being opened and saved. Notes
// set aside (another chart's, left under a number given out again) keep their bytes under a name
// that says whose they were, and stay whole where the folder refuses.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>
#include <iostream>

#include "Abbruchlauf.h"
#include "Unveraenderlich.h"
#include "dbcore/Notizdatei.h"

using morvalen::testing::unveraenderlich;

using namespace morvalen;

namespace {

QByteArray alleBytes() {
    QByteArray b;
    for (int i = 1; i < 256; ++i)
        if (i != '\n' && i != '\r') b += static_cast<char>(i);
    return b + "\r\n";
}

TEST(Notizdatei, EveryFileEndingInALineEndIsWrittenBackByteForByte) {
    const struct {
        const char* was;
        QByteArray datei;
        notiz::Form form;
        QByteArray zurueck = {};  // written back, where it is not `datei`
    } faelle[] = {
        {"every byte but the line ends", alleBytes(), {notiz::Kodierung::Windows1252, false, true}},
        {"a cut-off UTF-8 character at the end", "ab\xc3\n", {notiz::Kodierung::Windows1252, false, false}},
        {"an overlong UTF-8 slash", "\xc0\xaf\n", {notiz::Kodierung::Windows1252, false, false}},
        {"a UTF-16 half as UTF-8", "\xed\xa0\x80\n", {notiz::Kodierung::Windows1252, false, false}},
        {"a byte-order mark before Windows-1252",
         "\xef\xbb\xbfM\xfcller\n",
         {notiz::Kodierung::Windows1252, false, false}},
        {"two byte-order marks",
         "\xef\xbb\xbf\xef\xbb\xbf"
         "a\n",
         {notiz::Kodierung::Utf8, true, false}},
        {"UTF-8 beyond the first plane", "\xf0\x9f\x8c\x99\n", {notiz::Kodierung::Utf8, false, false}},
        // UTF-16 is known by its byte-order mark; only what it gives back exactly is read so.
        {"UTF-16 with a NUL and beyond the first plane",
         QByteArray("\xff\xfe"
                    "a\0\0\0\x3c\xd8\x19\xdf\r\0\n\0",
                    14),
         {notiz::Kodierung::Utf16LE, true, true}},
        {"UTF-16 big endian", QByteArray("\xfe\xff\0a\0\n", 6), {notiz::Kodierung::Utf16BE, true, false}},
        {"UTF-16 with half a character",
         QByteArray("\xff\xfe"
                    "a\0\n",
                    5),
         {notiz::Kodierung::Windows1252, false, false}},
        {"UTF-16 with a lone surrogate",
         QByteArray("\xff\xfe\x3c\xd8"
                    "a\0\n\n",
                    8),
         {notiz::Kodierung::Windows1252, false, false}},
        // Mixed line ends are written as most lines have them.
        {"mostly CR LF", "a\r\nb\r\nc\n", {notiz::Kodierung::Utf8, false, true}, "a\r\nb\r\nc\r\n"},
        {"mostly LF", "a\nb\nc\r\n", {notiz::Kodierung::Utf8, false, false}, "a\nb\nc\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const notiz::Notiz n = notiz::Lies_Bytes(f.datei);
        EXPECT_EQ(n.form, f.form);
        EXPECT_FALSE(n.text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(notiz::Bytes(n.text, n.form), f.zurueck.isEmpty() ? f.datei : f.zurueck);
    }
}

// Notes set aside take a name that says whose they were and that no chart's notes file has: the
// chart's name without what a file name cannot hold, cut between characters when long, and a
// number where the name is taken already. The bytes go along unchanged.
TEST(Notizdatei, NotesSetAsideTakeAFreeNameThatSaysWhoseTheyWere) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/Notes/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto lies = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const auto schreibe = [](const QString& path, const QByteArray& inhalt) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
    };
    // A note set aside before under the name Bert's would take.
    ASSERT_TRUE(schreibe(ordner + QStringLiteral("N0000003 gelöscht (Bert).TXT"), "alt"));
    const QString lang = QString(59, QLatin1Char('a')) + QString::fromUtf8("\xf0\x9f\x8c\x99") + QLatin1Char('b');
    const struct {
        qint64 id;
        QString name;
        QString datei;
    } faelle[] = {
        {1, QStringLiteral("Anna Müller"), QStringLiteral("N0000001 gelöscht (Anna Müller).TXT")},
        {2, QStringLiteral("A/B: \"C\"?"), QStringLiteral("N0000002 gelöscht (A_B_ _C__).TXT")},
        {3, QStringLiteral("Bert"), QStringLiteral("N0000003 gelöscht (Bert) 2.TXT")},
        // Not inside the moon's two UTF-16 code units.
        {4, lang, QStringLiteral("N0000004 gelöscht (") + QString(59, QLatin1Char('a')) + QStringLiteral(").TXT")},
        {5, QString(), QStringLiteral("N0000005 gelöscht.TXT")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        const QByteArray notiz = f.name.toUtf8() + "\r\nNotiz\xfc\r\n";
        ASSERT_TRUE(schreibe(ordner + QStringLiteral("N%1.TXT").arg(f.id, 7, 10, QLatin1Char('0')), notiz));
        EXPECT_TRUE(notiz::Beiseitelegen(ordner, f.id, f.name));
        EXPECT_EQ(lies(ordner + f.datei), notiz);
        EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("N%1.TXT").arg(f.id, 7, 10, QLatin1Char('0'))));
    }
    EXPECT_EQ(lies(ordner + QStringLiteral("N0000003 gelöscht (Bert).TXT")), "alt");
}

// Setting notes aside in a folder that refuses the rename: the note stays
// whole under its old name and the reason is told; nothing else is written there. The
// super-user's renames pass over permissions: it renames as the user "nobody" meanwhile.
TEST(Notizdatei, ANoteThatCannotBeSetAsideStaysWhereItWas) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/Notes/");
    const bool root = geteuid() == 0;
    const struct {
        const char* fall;
        std::function<bool()> stoeren;
        std::function<void()> beheben;
    } faelle[] = {
        {"no permission",
         [&] {
             QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther);
             QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
             return !root || seteuid(65534) == 0;
         },
         [&] {
             if (root) {
                 EXPECT_EQ(seteuid(0), 0);
             }
             QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         }},
        {"an immutable folder", [&] { return unveraenderlich(ordner, true); },
         [&] { EXPECT_TRUE(unveraenderlich(ordner, false)); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QDir(ordner).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ordner));
        {
            QFile w(ordner + QStringLiteral("N0000042.TXT"));
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write("Anna\nNotiz\n");
        }
        if (!f.stoeren()) {
            std::cout << f.fall << ": not available here\n";
            continue;
        }
        QString grund;
        const bool ok = notiz::Beiseitelegen(ordner, 42, QStringLiteral("Anna"), &grund);
        f.beheben();
        EXPECT_FALSE(ok);
        EXPECT_FALSE(grund.isEmpty());
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("N0000042.TXT")});
        QFile r(ordner + QStringLiteral("N0000042.TXT"));
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        EXPECT_EQ(r.readAll(), "Anna\nNotiz\n");
    }
    // No note, or a chart never stored: nothing to set aside, nothing to refuse.
    EXPECT_TRUE(notiz::Beiseitelegen(ordner, 43, QStringLiteral("Bert")));
    EXPECT_TRUE(notiz::Beiseitelegen(ordner, 0, QStringLiteral("Neu")));
}

// The note the child of the kill test saves: Windows-1252 moving to UTF-8 for the arrow.
const notiz::Notiz kNeueNotiz{QStringLiteral("Anna\nneue Zeile →"), {notiz::Kodierung::Windows1252, false, true}};

// The child of the kill test: saves the note where the environment says.
TEST(Notizkind, Speichert) {
    const QString ziel = qEnvironmentVariable("MORVALEN_NOTIZKIND");
    if (ziel.isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    ASSERT_TRUE(notiz::Schreibe(ziel, kNeueNotiz));
}

// A save killed at each of its file operations leaves the note as it was or as it was saved,
// whole.
TEST(Notizdatei, KilledAtEveryFileStepASaveLeavesTheOldNoteOrTheNewOne) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QStringLiteral("/Notes");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("/N0000042.TXT");
    const QByteArray alt = "Anna\r\nalte Zeile \xfc\r\n";
    const QByteArray neu = notiz::Bytes(kNeueNotiz.text, kNeueNotiz.form);
    const auto setze = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    };
    const auto lies = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVALEN_NOTIZKIND"), datei);
    const morvalen::testing::Abbruchlauf lauf(QStringLiteral("Notizkind.Speichert"), env);
    setze();
    std::vector<morvalen::testing::Abbruchlauf::Schritt> schritte;
    if (!lauf.vermessen(ordner, schritte)) GTEST_SKIP() << "strace cannot run the child here";
    ASSERT_EQ(lies(), neu);
    int getoetet = 0, liegen_gelassen = 0;
    for (const auto& s : schritte) {
        SCOPED_TRACE((s.aufruf + QLatin1Char(' ') + QString::number(s.nummer)).toStdString());
        setze();
        const bool fertig = lauf.toetet_bei(s);
        const QByteArray jetzt = lies();
        EXPECT_TRUE(jetzt == alt || jetzt == neu) << jetzt.toStdString();
        // Beside it at most the save's own new file, cut off before it took the note's place
        // (QSaveFile names it after the note); no other file.
        for (const QString& f : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_TRUE(f == QStringLiteral("N0000042.TXT") ||
                        QRegularExpression(QStringLiteral("^N0000042\\.TXT\\.[A-Za-z0-9]{6}$")).match(f).hasMatch())
                << f.toStdString();
        // The next save of the same words finds the file of the save cut off holding nothing the
        // note lacks: it goes, and the folder holds the note alone.
        const QStringList reste =
            QDir(ordner).entryList({QStringLiteral("N0000042.TXT.*")}, QDir::Files | QDir::Hidden);
        liegen_gelassen += !reste.isEmpty();
        QStringList liegen;
        EXPECT_TRUE(notiz::Schreibe(datei, kNeueNotiz, nullptr, &liegen));
        EXPECT_EQ(liegen, QStringList{});
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("N0000042.TXT")});
        EXPECT_EQ(lies(), neu);
        if (!fertig) ++getoetet;
    }
    EXPECT_GE(getoetet, 3);
    // A cut between the new file and its rename was among the steps.
    EXPECT_GE(liegen_gelassen, 1);
}

// What lies beside a note under its name with six letters or digits after a dot: a save's file
// holding only bytes the note held before the save, or holds now, at their start, goes with the
// next save; one with words the note lacks, a file that is no plain file, and every file of
// another name stay; only those with words the note lacks are named.
TEST(Notizdatei, ASaveRemovesOnlyTheFilesOfCutOffSavesThatHoldNothingTheNoteLacks) {
    const QByteArray alt = "Anna\r\nalte Zeile\r\n";
    const notiz::Notiz jetzt{QStringLiteral("Anna\nneue Zeile"), {notiz::Kodierung::Utf8, false, false}};
    const QByteArray neu = notiz::Bytes(jetzt.text, jetzt.form);
    ASSERT_EQ(neu, "Anna\nneue Zeile\n");
    const struct {
        const char* name;
        QByteArray inhalt;
        bool bleibt, genannt;
    } faelle[] = {
        {"N0000042.TXT.a1B2c3", "", false, false},
        {"N0000042.TXT.Qq0000", "Anna\r\nalte Zeile\r\n", false, false},
        {"N0000042.TXT.zzzzzz", "Anna\nneue Z", false, false},
        {"N0000042.TXT.AbCdEf", "Anna\nneue Zeile\n", false, false},
        {"N0000042.TXT.x9x9x9", "Anna\nneue Zeile\nnoch getippt", true, true},
        {"N0000042.TXT.k3k3k3", "Anna\r\nalte Zeile\r\nund mehr", true, true},
        {"N0000042.TXT.bak", "Anna\n", true, false},
        {"N0000042.TXT.abcdefg", "Anna\n", true, false},
        {"N0000042.TXT.ab-cde", "Anna\n", true, false},
        {"N0000043.TXT.a1B2c3", "Anna\n", true, false},
        {"n0000042.txt.a1B2c3", "Anna\n", true, false},
    };
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString ordner = tmp.path() + QLatin1Char('/');
    const QString datei = ordner + QStringLiteral("N0000042.TXT");
    const auto schreibe = [](const QString& pfad, const QByteArray& b) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(b), b.size());
    };
    schreibe(datei, alt);
    for (const auto& f : faelle) schreibe(ordner + QString::fromLatin1(f.name), f.inhalt);
    // A folder and a link under such a name are none of the saves' files.
    ASSERT_TRUE(QDir().mkdir(ordner + QStringLiteral("N0000042.TXT.Ordner")));
    ASSERT_TRUE(QFile::link(datei, ordner + QStringLiteral("N0000042.TXT.Link00")));

    QStringList liegen;
    ASSERT_TRUE(notiz::Schreibe(datei, jetzt, nullptr, &liegen));
    QStringList genannt;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QString::fromLatin1(f.name);
        EXPECT_EQ(QFileInfo::exists(pfad), f.bleibt);
        if (f.bleibt) {
            QFile r(pfad);
            ASSERT_TRUE(r.open(QIODevice::ReadOnly));
            EXPECT_EQ(r.readAll(), f.inhalt);
        }
        if (f.genannt) genannt << pfad;
    }
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("N0000042.TXT.Ordner")).isDir());
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("N0000042.TXT.Link00")).isSymLink());
    liegen.sort();
    genannt.sort();
    EXPECT_EQ(liegen, genannt);
    QFile r(datei);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), neu);
}

}  // namespace
