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
