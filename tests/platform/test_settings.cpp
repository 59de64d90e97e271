// The settings file as the user may have edited it by hand: in the Windows code page, with a
// byte-order mark, with CR LF, in UTF-16. Its values are read as the user wrote them, and a value
// the program writes leaves every other byte in the file's own form.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Abbruchlauf.h"
#include "MessageRecorder.h"
#include "platform/Settings.h"

using morvalen::platform::SettingsStore;

namespace {

class SettingsDatei : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        datei = tmp.path() + QStringLiteral("/morvalen.conf");
        SettingsStore::useFile(datei);
    }
    void TearDown() override { SettingsStore::useFile(QString()); }
    void schreibe(const QByteArray& inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(inhalt), inhalt.size());
    }
    QByteArray lies() {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir tmp;
    QString datei;
};

// The file's text in each form a hand-edited file may have.
QByteArray cp1252_crlf(const QString& text) {
    QByteArray b;
    const QString zeilen = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    for (const QChar c : zeilen) b += c == QChar(0x20AC) ? '\x80' : c.toLatin1();
    return b;
}
QByteArray utf8_bom(const QString& text) { return "\xef\xbb\xbf" + text.toUtf8(); }
QByteArray utf16le(const QString& text) {
    QByteArray b("\xff\xfe");
    for (const QChar c : text) {
        b += static_cast<char>(c.unicode() & 0xFF);
        b += static_cast<char>(c.unicode() >> 8);
    }
    return b;
}
QByteArray utf8(const QString& text) { return text.toUtf8(); }

TEST_F(SettingsDatei, AFileIsReadInItsOwnEncodingAndAValueWrittenKeepsIt) {
    const struct {
        const char* fall;
        QByteArray (*form)(const QString&);
    } faelle[] = {
        {"Windows-1252 with CR LF", cp1252_crlf},
        {"UTF-8 with byte-order mark", utf8_bom},
        {"UTF-16 little endian", utf16le},
        {"UTF-8 as the program writes it", utf8},
    };
    const QString vorher = QStringLiteral("[data]\ndatabase_path=/home/jürgen/M€nzen\n");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QFile::remove(datei);
        schreibe(f.form(vorher));
        EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("database_path")),
                  QStringLiteral("/home/jürgen/M€nzen"));
        SettingsStore::set(QStringLiteral("data"), QStringLiteral("notes_migrated"), QStringLiteral("Yes"));
        EXPECT_EQ(lies(), f.form(vorher + QStringLiteral("notes_migrated=Yes\n")));
    }
}

// A value the code page cannot hold moves the file to UTF-8 with the byte-order mark, which names
// the encoding to every editor; what the file held before is still there, each character as it was.
TEST_F(SettingsDatei, AValueTheCodePageLacksMovesTheFileToUtf8WithTheMark) {
    schreibe("[data]\r\ndatabase_path=/home/j\xfcrgen\r\n");
    SettingsStore::set(QStringLiteral("print"), QStringLiteral("folder"), QStringLiteral("/home/jürgen/→"));
    EXPECT_EQ(lies(),
              "\xef\xbb\xbf[data]\r\ndatabase_path=/home/j\xc3\xbcrgen\r\n\r\n[print]\r\nfolder=/home/j\xc3\xbcrgen/"
              "\xe2\x86\x92\r\n");
    EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("database_path")),
              QStringLiteral("/home/jürgen"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("print"), QStringLiteral("folder")), QStringLiteral("/home/jürgen/→"));
}

// A file of UTF-8 in which an editor in the code page saved a line (or the other way round) is read
// line by line, each line as the user wrote it: read as the code page throughout, the data folder
// "/home/jürgen" would be another folder, which the start would create and fill with empty
// databases. A file that is UTF-8 or UTF-16 as a whole, or the code page throughout, reads as ever.
TEST_F(SettingsDatei, EachLineOfAFileOfMixedEncodingsIsReadAsTheUserWroteIt) {
    const struct {
        const char* fall;
        QByteArray inhalt;
        const char* ordner;  // the value of "folder", in UTF-8
    } faelle[] = {
        {"UTF-8 throughout", "[data]\ndatabase_path=/home/j\xc3\xbcrgen\nfolder=/tmp/caf\xc3\xa9\n",
         "/tmp/caf\xc3\xa9"},
        {"the code page throughout", "[data]\ndatabase_path=/home/j\xfcrgen\nfolder=/tmp/caf\xe9\n",
         "/tmp/caf\xc3\xa9"},
        {"UTF-8 with a line in the code page", "[data]\ndatabase_path=/home/j\xc3\xbcrgen\nfolder=/tmp/caf\xe9\n",
         "/tmp/caf\xc3\xa9"},
        {"the code page with a line in UTF-8", "[data]\ndatabase_path=/home/j\xfcrgen\nfolder=/tmp/caf\xc3\xa9\n",
         "/tmp/caf\xc3\xa9"},
        {"a line in the code page first", "[data]\nfolder=/tmp/caf\xe9\x80\ndatabase_path=/home/j\xc3\xbcrgen",
         "/tmp/caf\xc3\xa9\xe2\x82\xac"},
        {"the UTF-8 mark before a line in the code page",
         "\xef\xbb\xbf[data]\ndatabase_path=/home/j\xc3\xbcrgen\nfolder=/tmp/caf\xe9\n", "/tmp/caf\xc3\xa9"},
        {"the UTF-8 mark, CR LF and a line in the code page",
         "\xef\xbb\xbf[data]\r\ndatabase_path=/home/j\xc3\xbcrgen\r\nfolder=/tmp/caf\xe9\r\n", "/tmp/caf\xc3\xa9"},
        {"CR LF, UTF-8 with a line in the code page",
         "[data]\r\ndatabase_path=/home/j\xc3\xbcrgen\r\nfolder=/tmp/caf\xe9\r\n", "/tmp/caf\xc3\xa9"},
        {"UTF-16 little endian",
         utf16le(QStringLiteral("[data]\r\ndatabase_path=/home/jürgen\r\nfolder=/tmp/café\r\n")), "/tmp/caf\xc3\xa9"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // A file name of its own per case: QSettings keeps what it read of a file as long as its
        // size and time stay, and two cases here have the same size.
        datei = tmp.path() +
                QStringLiteral("/%1.conf").arg(QString::fromLatin1(f.fall).replace(QLatin1Char(' '), QLatin1Char('_')));
        SettingsStore::useFile(datei);
        schreibe(f.inhalt);
        EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("database_path")),
                  QStringLiteral("/home/jürgen"));
        EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("folder")), QString::fromUtf8(f.ordner));
        EXPECT_EQ(lies(), f.inhalt);
    }
}

// The bytes of a literal, NULs among them.
template <size_t N>
QByteArray roh(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

// A file edited by hand that holds what a write would lose or bend (a comment, a NUL, a line cut
// off its encoding, a value with a NUL, a line QSettings cannot read) keeps every byte: the value
// is not written, and the message names the file and the line, once per run. A line that only
// differs in blanks around its '=' is no such line.
TEST_F(SettingsDatei, AFileAWriteWouldBendStaysByteForByteAndTheMessageNamesTheLine) {
    const struct {
        const char* fall;
        QByteArray inhalt;
        const char* zeile;  // in the message; empty where the value is written
    } faelle[] = {
        {"a comment", "; vom Nutzer\n[data]\ndatabase_path=/a\n", "; vom Nutzer"},
        {"a NUL before a key", roh("[data]\ndatabase_path=/a\n\0x=1\n"), "\\0x=1"},
        {"a byte-order mark and a NUL in a value", roh("\xef\xbb\xbf[data]\nfoo=a\0b\n"), "foo=a\\0b"},
        {"UTF-16 cut off inside a character", roh("\xff\xfe[\0d\0a\0t\0a\0]\0\n\0f\0o\0o\0=\0b\0a\0r"),
         "\u00ff\u00fe["},
        {"a group without its bracket", "[data\ndatabase_path=/a\n", "[data"},
        // No one encoding keeps every line's bytes: written in UTF-8 the line in the code page would
        // change, written in the code page every line in UTF-8.
        {"UTF-8 with a line in the code page", "[data]\ndatabase_path=/home/j\xc3\xbcrgen\nfolder=/tmp/caf\xe9\n",
         "folder=/tmp/caf\xc3\xa9"},
        {"the code page with a line in UTF-8", "[data]\r\ndatabase_path=/home/j\xfcrgen\r\nfolder=/tmp/caf\xc3\xa9\r\n",
         "database_path=/home/j\xc3\xbcrgen"},
        {"the UTF-8 mark before a line in the code page", "\xef\xbb\xbf[data]\nfolder=/tmp/caf\xe9\n",
         "folder=/tmp/caf\xc3\xa9"},
        {"blanks around the equals sign", "[data]\ndatabase_path = /a\n", ""},
    };
    morvalen::testing::MessageRecorder meldungen;
    morvalen::platform::setMessageService(&meldungen);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        meldungen.clear();
        // A file name of its own per case: the message is said once per file in a run.
        datei = tmp.path() +
                QStringLiteral("/%1.conf").arg(QString::fromLatin1(f.fall).replace(QLatin1Char(' '), QLatin1Char('_')));
        SettingsStore::useFile(datei);
        schreibe(f.inhalt);
        for (int mal = 0; mal < 2; ++mal)
            SettingsStore::set(QStringLiteral("data"), QStringLiteral("notes_migrated"), QStringLiteral("Yes"));
        // The value holds for the rest of the run, as the message says, though the file keeps it not.
        EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("notes_migrated")), QStringLiteral("Yes"));
        EXPECT_TRUE(SettingsStore::contains(QStringLiteral("data"), QStringLiteral("notes_migrated")));
        if (*f.zeile) {
            EXPECT_EQ(lies(), f.inhalt);
            ASSERT_EQ(meldungen.count(), 1);
            EXPECT_TRUE(meldungen.last().text.contains(datei)) << meldungen.last().text.toStdString();
            EXPECT_TRUE(meldungen.last().text.contains(QString::fromUtf8(f.zeile)))
                << meldungen.last().text.toStdString();
        } else {
            EXPECT_EQ(meldungen.count(), 0);
            EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("notes_migrated")),
                      QStringLiteral("Yes"));
            EXPECT_EQ(SettingsStore::get(QStringLiteral("data"), QStringLiteral("database_path")),
                      QStringLiteral("/a"));
        }
    }
    morvalen::platform::setMessageService(nullptr);
}

// The child of the kill test: writes one value into the settings file the environment names.
TEST(Einstellungskind, Schreibt) {
    const QString datei = qEnvironmentVariable("MORVALEN_EINSTELLUNGSKIND");
    if (datei.isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    SettingsStore::useFile(datei);
    SettingsStore::set(QStringLiteral("data"), QStringLiteral("notes_migrated"), QStringLiteral("Yes"));
    SettingsStore::useFile(QString());
}

// A value written into the settings file, killed at each file operation: the file is as it was or
// holds the value, whole and in its own form. Beside it at most the lock of the killed write
// (taken over by the next one, its process being gone) and the write's own new file, cut off
// before it took the file's place.
TEST_F(SettingsDatei, KilledAtEveryFileStepAWriteLeavesTheOldFileOrTheNewOne) {
    const QByteArray alt = "[data]\r\ndatabase_path=/home/j\xfcrgen\r\n";
    const QByteArray neu = alt + "notes_migrated=Yes\r\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVALEN_EINSTELLUNGSKIND"), datei);
    const morvalen::testing::Abbruchlauf lauf(QStringLiteral("Einstellungskind.Schreibt"), env);
    schreibe(alt);
    std::vector<morvalen::testing::Abbruchlauf::Schritt> schritte;
    if (!lauf.vermessen(tmp.path(), schritte)) GTEST_SKIP() << "strace cannot run the child here";
    ASSERT_EQ(lies(), neu);
    const QRegularExpression erlaubt(QStringLiteral("^morvalen\\.conf(\\.lock|\\.[A-Za-z0-9]{6})?$"));
    int getoetet = 0;
    for (const auto& s : schritte) {
        SCOPED_TRACE((s.aufruf + QLatin1Char(' ') + QString::number(s.nummer)).toStdString());
        for (const QString& f : QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden))
            if (f != QStringLiteral("morvalen.conf")) QFile::remove(tmp.path() + QLatin1Char('/') + f);
        schreibe(alt);
        const bool fertig = lauf.toetet_bei(s);
        const QByteArray jetzt = lies();
        EXPECT_TRUE(jetzt == alt || jetzt == neu) << jetzt.toStdString();
        for (const QString& f : QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_TRUE(erlaubt.match(f).hasMatch()) << f.toStdString();
        if (!fertig) ++getoetet;
    }
    EXPECT_GE(getoetet, 3);
}

}  // namespace
