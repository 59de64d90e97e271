/*
 * Checks three pieces of platform code: cutting a field out of a separated string, computing where
 * a window goes, and writing the trace file. The string and window tests are plain tables run
 * through a loop, so a new rule is covered by adding a row. The trace tests work on a real file
 * and share a fixture, because tracing depends on state that outlives a test: the global switch
 * Trace_aktiv and the open run that COMMON::Close_Trace ends. Within a run the first written line
 * starts the file afresh and later ones append.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <string>

#include "TestEnv.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/plain/Services.h"

using morvalen::testing::MorvalenTest;

// A missing field is answered with the separator itself, which keeps it apart from an empty one:
// field 3 of "a;b;" is "", field 3 of "a;b" is ";".
TEST(Get_Token, FieldsAndMissingFields) {
    struct Case {
        const char* text;
        int n;
        const char* sep;
        const char* field;
    };
    const Case cases[] = {
        {"a;b;c", 1, ";", "a"},
        {"a;b;c", 2, ";", "b"},
        {"a;b;c", 3, ";", "c"},
        {"a;b;c", 4, ";", ";"},  // no field 4: the separator comes back
        {"a;b;", 3, ";", ""},    // an empty last field is a field
        {"a;b", 3, ";", ";"},
        {"a;b", 0, ";", "a"},  // below 1 reads as 1
        {"a;b", -3, ";", "a"},
        {"", 1, ";", ""},
        {"", 2, ";", ";"},
        {";;x", 2, ";", ""},
        {";;x", 3, ";", "x"},
        {"23.10.2003", 3, ".", "2003"},
        {"23.10", 3, ".", "."},
        {"aXbxc", 2, "x", "c"},  // exact comparison: X is no separator
        {"M\u00fcller|K\u00f6ln", 2, "|", "K\u00f6ln"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Service::Get_Token(c.text, c.n, c.sep), c.field) << c.text << " field " << c.n;
        // The QString overload has to agree with the narrow one on the same row; fromUtf8 keeps
        // the umlauts intact.
        EXPECT_EQ(Service::Get_Token(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.sep)),
                  QString::fromUtf8(c.field))
            << c.text << " field " << c.n;
    }
}

TEST(Center_Form, CentresWithoutRounding) {
    struct Case {
        double screenW, screenH, formW, formH, left, top;
    };
    // Half of the space left over on each axis: (15360 - 6000) / 2 = 4680 and (11520 - 4000) / 2 =
    // 3760. A form wider than the screen gives (15360 - 20000) / 2 = -2320, which is not raised to
    // 0.
    const Case cases[] = {
        {15360, 11520, 6000, 4000, 4680, 3760},
        {15360, 11520, 15360, 11520, 0, 0},
        {15360, 11520, 6001, 4001, 4679.5, 3759.5},  // exact division, no rounding
        {15360, 11520, 20000, 12000, -2320, -240},   // larger than the screen: negative edges
    };
    for (const auto& c : cases) {
        MVMOD2::Form_Position p = MVMOD2::Center_Form(c.screenW, c.screenH, c.formW, c.formH);
        EXPECT_DOUBLE_EQ(p.Left, c.left);
        EXPECT_DOUBLE_EQ(p.Top, c.top);
    }
}

// A child window's place moved into its area (the main window's client area): wholly inside where
// it fits, at the area's corner where it does not.
TEST(Center_Form, ChildPlaceKeepsInsideItsArea) {
    struct Case {
        const char* was;
        double left, top, areaW, areaH, formW, formH, inLeft, inTop;
    };
    // The far edge limits first, then the corner wins. At 600 a form 300 wide would end at 900, so
    // it moves to 800 - 300 = 500. For a width of 900 that limit would be -100, and the result is
    // 0 instead.
    const Case cases[] = {
        {"inside already", 100, 50, 800, 600, 300, 200, 100, 50},
        {"past the right and the bottom edge", 600, 500, 800, 600, 300, 200, 500, 400},
        {"before the left and above the top edge", -40, -10, 800, 600, 300, 200, 0, 0},
        {"exactly the area's size", 10, 10, 800, 600, 800, 600, 0, 0},
        {"wider and higher than the area: at its corner", 100, 100, 800, 600, 900, 700, 0, 0},
        {"fractions kept", 620.5, 10.25, 800, 600, 300, 200, 500, 10.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.was);
        const MVMOD2::Form_Position p = MVMOD2::In_Bereich({c.left, c.top}, c.areaW, c.areaH, c.formW, c.formH);
        EXPECT_DOUBLE_EQ(p.Left, c.inLeft);
        EXPECT_DOUBLE_EQ(p.Top, c.inTop);
    }
}

class WriteTrace : public MorvalenTest {
protected:
    // The base class comes first. The file name is joined without a slash, so the folder string
    // has to end in one.
    void SetUp() override {
        MorvalenTest::SetUp();
        COMMON::Close_Trace();  // each test is a run of its own
        traceFile = dataFolder() + QStringLiteral("Error.trc");
    }
    // The switch is global and would stay on for the tests that follow; tracing is ended before
    // the base class takes down its environment.
    void TearDown() override {
        Trace_aktiv = false;
        COMMON::Close_Trace();
        MorvalenTest::TearDown();
    }
    // A file that cannot be opened reads as empty, so a test that must tell missing from empty
    // asks QFile::exists.
    QByteArray readTrace() const {
        QFile f(traceFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opened without text mode, so the CR LF pairs arrive on disk as given. A failed ASSERT leaves
    // this helper but not the calling test.
    void writeFile(const QByteArray& content) const {
        QFile f(traceFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString traceFile;
};

TEST_F(WriteTrace, FirstLineOfARunEmptiesTheFileAndWritesDateAndTime) {
    writeFile("\"old run\"\r\n\"old line\"\r\n");
    Trace_aktiv = true;
    COMMON::Write_Trace(QStringLiteral("Initialize MVMOD2"));
    COMMON::Write_Trace(QString::fromUtf8("M\u00fcller, \"K\u00f6ln\""));  // written unchanged

    const QList<QByteArray> lines = readTrace().split('\n');
    ASSERT_EQ(lines.size(), 4);  // three records and what follows the last line feed
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;  // CR LF records

    const QString first = QString::fromUtf8(lines[0].chopped(1));
    // The date can be compared exactly; of the time that follows it, just the enclosing quotes are
    // checked, since its value changes from run to run.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(first.startsWith(QLatin1Char('"') + today + QStringLiteral("\",\""))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QLatin1Char('"')));
    EXPECT_EQ(lines[1].chopped(1), QByteArray("\"Initialize MVMOD2\""));
    EXPECT_EQ(QString::fromUtf8(lines[2].chopped(1)), QString::fromUtf8("\"M\u00fcller, \"K\u00f6ln\"\""));
}

TEST_F(WriteTrace, ALaterLineAppendsOneRecordAndANewRunStartsAgain) {
    Trace_aktiv = true;
    COMMON::Write_Trace(QStringLiteral("one"));
    // Holds the date record and "one", so the comparison below also proves that a second line
    // brings no second date record.
    const QByteArray afterOne = readTrace();
    COMMON::Write_Trace(QStringLiteral("two"));
    EXPECT_EQ(readTrace(), afterOne + "\"two\"\r\n");

    COMMON::Close_Trace();  // the next run
    COMMON::Write_Trace(QStringLiteral("three"));
    const QByteArray next = readTrace();
    EXPECT_FALSE(next.contains("\"one\""));
    EXPECT_TRUE(next.endsWith("\r\n\"three\"\r\n"));
    // Two line feeds are the new date record and "three"; nothing of the earlier run is left.
    EXPECT_EQ(next.count('\n'), 2);
}

TEST_F(WriteTrace, TracingOffCreatesNothingAndKeepsAnEarlierFile) {
    Trace_aktiv = false;
    COMMON::Write_Trace(QStringLiteral("ignored"));
    EXPECT_FALSE(QFile::exists(traceFile));

    writeFile("\"earlier run\"\r\n");
    COMMON::Write_Trace(QStringLiteral("ignored"));
    EXPECT_EQ(readTrace(), QByteArray("\"earlier run\"\r\n"));
}

TEST_F(WriteTrace, UnwritableFolderIsSkippedWithoutFailure) {
    // Redirects the data folder after SetUp, so traceFile still names the old place and the path
    // is built anew for the check below. The second write shows that a failed first one does not
    // break later calls.
    morvalen::platform::Paths::setDataFolder(tempPath(QStringLiteral("missing/folder/")));
    Trace_aktiv = true;
    COMMON::Write_Trace(QStringLiteral("lost"));
    COMMON::Write_Trace(QStringLiteral("lost too"));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing/folder/Error.trc"))));
    EXPECT_EQ(messages.count(), 0);
}
