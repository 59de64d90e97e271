/*
 * Checks how dates, clock times and time offsets are read and written. Date handling follows the
 * short date format of the current locale, so the fixture tests set a locale before they call it;
 * the mask test also needs a small SQLite database that supplies the language. Several readers
 * take the text by reference and rewrite it, which is why the tests compare the caller's text
 * after the call as well as the result. Clock times and offsets depend on neither locale nor
 * database and use plain tests. Bad input is reported through results alone, so the fixture tests
 * mostly end by expecting no messages.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "TestEnv.h"
#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"

using morvalen::testing::MorvalenTest;

namespace {

class DateTimeTest : public MorvalenTest {
protected:
    // Keeps a language or an open database from reaching the next test. This also runs after tests
    // that never called useLanguage, so both calls have to cope with nothing loaded and nothing
    // open. The base class is torn down last.
    void TearDown() override {
        Config_Parameter.Unload();
        morvalen::db::close(morvalen::db::DB_Horoskop);
        MorvalenTest::TearDown();
    }

    // A horoscope database that holds only the language parameter (36: 1 German, 2 English).
    void useLanguage(int sprache) {
        // The language is part of the file name, so the second language in a test gets its own
        // file; CREATE TABLE would fail on one that already holds the table.
        const QString path = tempPath(QStringLiteral("lang%1.db").arg(sprache));
        {
            // The block ends the life of the connection object and the query before removeDatabase
            // is called, since Qt requires that nothing still uses a connection when it is
            // removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec(QStringLiteral("CREATE TABLE C_Common_Parameter (Parameter_ID INTEGER PRIMARY KEY, "
                                      "Parameter_Value_N REAL, Parameter_Value_S TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO C_Common_Parameter VALUES (36, %1, NULL)").arg(sprache)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        QString error;
        ASSERT_TRUE(morvalen::db::open(morvalen::db::DB_Horoskop, path, &error)) << error.toStdString();
        // Comes after the open, so that parameters loaded from an earlier database are dropped and
        // the next read finds the new language.
        Config_Parameter.Unload();
    }
};

// One row per locale. The code stands for separator and field order together: 1 and 2 share day,
// month, year and differ only in the separator, while 2 and 3 share the slash and differ in the
// order.
struct LocaleCase {
    const char* locale;
    int code;
    const char* trenner;
    const char* datum;   // FormatDatumstring(2003, 7, 3): two-digit day and month
    const char* tm;      // FormatDatumstringTM(7, 3)
    const char* maskDe;  // Get_Datumsmaske in German
    const char* maskEn;  // and in English
    const char* euroPc;  // EuroDate_to_PC("23.10.2003")
    const char* typed;   // 3 July 2003 as a user of this PC types it
};

// The typed texts vary on purpose, with surrounding blanks or without leading zeros, and must all
// be accepted. The converted Euro dates use slashes even where the locale has dots or hyphens;
// only the order of the parts follows the locale.
const LocaleCase kLocales[] = {
    {"de_DE", 1, ".", "03.07.2003", "3.7", "TT.MM.JJJJ", "DD.MM.YYYY", "23/10/2003", " 03.07.2003 "},
    {"en_GB", 2, "/", "03/07/2003", "3/7", "TT/MM/JJJJ", "DD/MM/YYYY", "23/10/2003", "03/07/2003"},
    {"en_US", 3, "/", "07/03/2003", "7/3", "MM/TT/JJJJ", "MM/DD/YYYY", "10/23/2003", "7/3/2003"},
    {"ja_JP", 4, "/", "2003/07/03", "7/3", "JJJJ/MM/TT", "YYYY/MM/DD", "2003/10/23", "2003/07/03"},
    {"nl_NL", 5, "-", "03-07-2003", "3-7", "TT-MM-JJJJ", "DD-MM-YYYY", "23/10/2003", "3-7-2003"},
    {"sv_SE", 6, "-", "2003-07-03", "7-3", "JJJJ-MM-TT", "YYYY-MM-DD", "2003/10/23", "2003-07-03"},
    // a short date of none of the six shapes ("23 Oct 2003") is read as the ISO order
    {"C", 6, "-", "2003-07-03", "7-3", "JJJJ-MM-TT", "YYYY-MM-DD", "2003/10/23", "2003-7-3"},
};

}  // namespace

TEST_F(DateTimeTest, EachLocaleGivesItsCodeSeparatorAndOrder) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        setLocale(QString::fromLatin1(c.locale));
        // Called here because the next two lines read the static members directly, without a
        // formatting call that would refresh them.
        DateTime::Get_PC_Datumsformat();
        EXPECT_EQ(DateTime::PC_Datumsformat, c.code);
        EXPECT_EQ(DateTime::PC_Datumstrenner, QLatin1String(c.trenner));
        EXPECT_EQ(DateTime::FormatDatumstring(2003, 7, 3), QLatin1String(c.datum));
        EXPECT_EQ(DateTime::FormatDatumstringTM(7, 3), QLatin1String(c.tm));
        EXPECT_EQ(DateTime::EuroDate_to_PC(QStringLiteral("23.10.2003")), QLatin1String(c.euroPc));
        EXPECT_TRUE(DateTime::Is_EuroDate(QStringLiteral("23.10.2003")));
        EXPECT_FALSE(DateTime::Is_EuroDate(QStringLiteral("31.2.2003")));

        QString typed = QString::fromLatin1(c.typed);
        int j = 0, m = 0, t = 0;
        EXPECT_TRUE(DateTime::Check_Datumstring(typed, j, m, t));
        EXPECT_EQ(j, 2003);
        EXPECT_EQ(m, 7);
        EXPECT_EQ(t, 3);
        // The accepted text is rewritten in the padded form of the locale: "7/3/2003" becomes
        // "07/03/2003" under en_US.
        EXPECT_EQ(typed, QLatin1String(c.datum));
    }
    EXPECT_EQ(messages.count(), 0);
}

// The letters of the mask come from the language, the order and separator from the locale. For
// en_US that gives "MM/TT/JJJJ" with language 1 and "MM/DD/YYYY" with language 2.
TEST_F(DateTimeTest, MaskFollowsTheLanguageParameter) {
    for (int sprache : {1, 2}) {
        useLanguage(sprache);
        for (const LocaleCase& c : kLocales) {
            setLocale(QString::fromLatin1(c.locale));
            EXPECT_EQ(DateTime::Get_Datumsmaske(), QLatin1String(sprache == 2 ? c.maskEn : c.maskDe))
                << c.locale << " language " << sprache;
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

// Get_PC_Datumsformat is not called here, so the formatter itself has to notice the new locale.
// The step from en_US to C shows that an unknown shape doesn't keep the format found before it.
TEST_F(DateTimeTest, ALocaleChangeTakesEffectAtTheNextCall) {
    setLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(DateTime::FormatDatumstring(2003, 10, 23), QStringLiteral("23.10.2003"));
    setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(DateTime::FormatDatumstring(2003, 10, 23), QStringLiteral("10/23/2003"));
    setLocale(QStringLiteral("C"));  // unknown shape after a known one: the ISO order, silently
    EXPECT_EQ(DateTime::FormatDatumstring(2003, 10, 23), QStringLiteral("2003-10-23"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DateTimeTest, CheckDatumstringOnAGermanPc) {
    struct Case {
        const char* text;
        bool ok;
        const char* after;  // the caller's text afterwards
        int jahr, monat, tag;
    };
    // Three outcomes are told apart. A real date is accepted and padded. Three numbers that form
    // no date are refused, yet the text is still padded and the numbers are handed out. Text that
    // can't be split or read stays as it was, and only the parts before the faulty one are stored:
    // "3.7.2003.1" yields day 3 and month 7, but no year.
    const Case cases[] = {
        {" 3.7.2003 ", true, "03.07.2003", 2003, 7, 3},  // rewritten as the mask asks
        {"29.2.2004", true, "29.02.2004", 2004, 2, 29},
        {"31.12.1899", true, "31.12.1899", 1899, 12, 31},
        {"31.2.2003", false, "31.02.2003", 2003, 2, 31},  // rewritten, but no such day
        {"29.2.2003", false, "29.02.2003", 2003, 2, 29},
        {"0.7.2003", false, "00.07.2003", 2003, 7, 0},
        {"3.13.2003", false, "03.13.2003", 2003, 13, 3},
        {"3.7.03", false, "03.07.0003", 3, 7, 3},  // the year is taken as written
        {"3.7", false, "3.7", -1, -1, -1},         // one separator: nothing read
        {"3/7/2003", false, "3/7/2003", -1, -1, -1},
        {"3.x.2003", false, "3.x.2003", -1, -1, 3},  // the day was read before the faulty month
        {"3.7.2003.1", false, "3.7.2003.1", -1, 7, 3},
        {"", false, "", -1, -1, -1},
    };
    setLocale(QStringLiteral("de_DE"));
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        // -1 occurs in no result, so it marks the numbers that the call never wrote.
        int j = -1, m = -1, t = -1;
        EXPECT_EQ(DateTime::Check_Datumstring(text, j, m, t), c.ok) << c.text;
        EXPECT_EQ(text, QLatin1String(c.after)) << c.text;
        EXPECT_EQ(j, c.jahr) << c.text;
        EXPECT_EQ(m, c.monat) << c.text;
        EXPECT_EQ(t, c.tag) << c.text;
    }
    EXPECT_EQ(messages.count(), 0);
}

// The first part is the month here, so "31/12/2003" asks for month 31 and is refused.
TEST_F(DateTimeTest, CheckDatumstringReadsTheOrderOfThePc) {
    setLocale(QStringLiteral("en_US"));
    QString text = QStringLiteral("12/31/2003");
    int j = 0, m = 0, t = 0;
    EXPECT_TRUE(DateTime::Check_Datumstring(text, j, m, t));
    EXPECT_EQ(m, 12);
    EXPECT_EQ(t, 31);
    text = QStringLiteral("31/12/2003");  // the German order is no date here
    EXPECT_FALSE(DateTime::Check_Datumstring(text, j, m, t));
}

TEST(Check_Zeitstring, ClockTimes) {
    struct Case {
        const char* text;
        int result;
        const char* after;
    };
    // Success returns 1 and rewrites the text as HH:MM:SS, with missing parts as zero; failure
    // returns 0 and empties the text. PM adds 12 only to hours below 12, so "7:30 pm" becomes
    // 19:30 while "12:15 PM" and "13:00 PM" keep their hour. AM turns hour 12 into 0. Hour 24,
    // minute 60 and second 60 are out of range.
    const Case cases[] = {
        {"7.30", 1, "07:30:00"},
        {"7:30 pm", 1, "19:30:00"},
        {"12:15 PM", 1, "12:15:00"},
        {"9 AM", 1, "09:00:00"},
        {"23:59:59", 1, "23:59:59"},
        {"12:30 AM", 1, "00:30:00"},
        {"12 am", 1, "00:00:00"},
        {"11:59 PM", 1, "23:59:00"},
        {" 7 : 30 ", 1, "07:30:00"},
        {"1:2:3", 1, "01:02:03"},
        {"0", 1, "00:00:00"},
        {"7:", 1, "07:00:00"},
        {"24:00", 0, ""},
        {"12:60", 0, ""},
        {"0:0:60", 0, ""},
        {"7h30", 0, ""},
        {"-1:00", 0, ""},
        {"AM", 0, ""},
        {"13:00 PM", 1, "13:00:00"},
        {"", 0, ""},
        {"   ", 0, ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DateTime::Check_Zeitstring(text), c.result) << c.text;
        EXPECT_EQ(text, QLatin1String(c.after)) << c.text;
    }
}

// An offset is stored as 100000 plus its signed seconds: 01:30:00 is 5400 seconds and gives
// 105400, and the negative one gives 94600. A full day has 86400 seconds, so offsets within a day
// stay positive as stored.
TEST(Zeitdifferenz, CustomOffsetToTextAndBack) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{100000, "00:00:00"}, {105400, "01:30:00"}, {94600, "-01:30:00"},
                 {99999, "-00:00:01"}, {100001, "00:00:01"}, {145296, "12:34:56"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::Convert_Zeitdifferenz_to_String(c.value), QLatin1String(c.text)) << c.value;
        // A named string is needed because the conversion writes its normalised form back into it.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DateTime::Convert_Zeitstring_to_Zeitdifferenz(text), c.value) << c.text;
    }
}

// The sign goes into the number and is dropped from the text. Converting the same string twice
// therefore changes the result: "-01:30:00" gives 94600 first, and the "01:30:00" left behind
// would give 105400. The dot separates hours from minutes, so "1.5" means 1 h 5 min, or 3900
// seconds.
TEST(Zeitdifferenz, TextIsNormalisedAndLosesItsSign) {
    const struct {
        const char* text;
        int32_t value;
        const char* after;
    } cases[] = {
        {"-01:30:00", 94600, "01:30:00"}, {"1:30:00", 105400, "01:30:00"},  // one and a half hours, not 1 h 3 min
        {"-1:30", 94600, "01:30:00"},     {"1.5", 100000 + 3600 + 300, "01:05:00"}, {" -00:00:01", 99999, "00:00:01"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DateTime::Convert_Zeitstring_to_Zeitdifferenz(text), c.value) << c.text;
        EXPECT_EQ(text, QLatin1String(c.after)) << c.text;
    }
}

TEST(Zeitstring, HoursAndLongitudesCutNotRounded) {
    // Here the fraction is a part of an hour: 5.75 is 5 h 45 min.
    const struct {
        float stunden;
        const char* text;
    } zonen[] = {{5.5f, "05:30:00"}, {-5, "-05:00:00"},   {-3.5f, "-03:30:00"},
                 {0, "00:00:00"},    {5.75f, "05:45:00"}, {12.75f, "12:45:00"}};
    for (const auto& c : zonen)
        EXPECT_EQ(DateTime::Convert_Stunden_to_Zeitstring(c.stunden), QLatin1String(c.text)) << c.stunden;

    // One degree is four minutes of time, or 240 seconds, and the sign flips because west is
    // positive. -16.3667 gives 3928.008 seconds, cut to 01:05:28. For 11.5 the hours are 0, and
    // the minus must still appear in "-00:46:00".
    const struct {
        float laenge;
        const char* text;
    } orte[] = {{15, "-01:00:00"},   {-16.3667f, "01:05:28"}, {0, "00:00:00"},
                {-7.5f, "00:30:00"}, {180, "-12:00:00"},      {11.5f, "-00:46:00"}};
    for (const auto& c : orte)
        EXPECT_EQ(DateTime::Convert_Laenge_to_Zeitdifferenz(c.laenge), QLatin1String(c.text)) << c.laenge;
}

TEST_F(DateTimeTest, EuroDatesWithAndWithoutClockTime) {
    setLocale(QStringLiteral("de_DE"));
    // Texts that are not three parts, or whose year part is too long, come back unchanged; the
    // parts are copied as they stand.
    const struct {
        const char* text;
        const char* pc;
    } toPc[] = {{"23.10", "23.10"}, {"1.2.20031", "1.2.20031"}, {"", ""}, {"1.2. 2003 ", "1/2/ 2003 "}};
    // Blanks don't count towards the length of the year: " 2003 " passes and keeps them, while the
    // five digits of "20031" are refused.
    for (const auto& c : toPc)
        EXPECT_EQ(DateTime::EuroDate_to_PC(QString::fromLatin1(c.text)), QLatin1String(c.pc)) << c.text;
    EXPECT_FALSE(DateTime::Is_EuroDate(QStringLiteral("23.10")));

    // The star separates date and clock time. The call cuts the caller's text back to the date, so
    // the time can't be read from it again.
    QString text = QStringLiteral("23.10.2003*12:30:00");
    QDateTime dt = DateTime::EuroDate_to_Date(text);
    EXPECT_EQ(dt, QDateTime(QDate(2003, 10, 23), QTime(12, 30), Qt::UTC));
    EXPECT_EQ(text, QStringLiteral("23.10.2003"));

    // Central European clocks jumped from 2:00 to 3:00 that night. Built as local time this moment
    // would not exist; UTC has no such gap.
    text = QStringLiteral("31.3.2002*02:30:00");  // inside a summer-time gap of Europe: still valid
    EXPECT_EQ(DateTime::EuroDate_to_Date(text), QDateTime(QDate(2002, 3, 31), QTime(2, 30), Qt::UTC));

    text = QStringLiteral("1.1.2000");
    // Without a clock time the result is midnight.
    EXPECT_EQ(DateTime::EuroDate_to_Date(text), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));

    // An impossible day, a part that is no number, hour 25 and a missing year each give an invalid
    // date rather than a message.
    for (const char* bad : {"31.2.2003", "x.1.2000", "1.1.2000*25:00", "23.10"}) {
        text = QString::fromLatin1(bad);
        EXPECT_FALSE(DateTime::EuroDate_to_Date(text).isValid()) << bad;
    }
    EXPECT_EQ(messages.count(), 0);
}

// Two-digit years up to 29 belong to 2000 and those from 30 to 1900, unlike Check_Datumstring,
// which takes "03" as the year 3. A year written out as "0099" is refused, not expanded. Any of
// the three separators will do, but the order follows the locale, so "01/02/03" is 1 February
// 2003, 2 January 2003 or 3 February 2001.
TEST_F(DateTimeTest, SystemReadingExpandsTwoDigitYears) {
    setLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("01/02/03")), QDate(2003, 2, 1));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("1.2.29")), QDate(2029, 2, 1));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("1.2.30")), QDate(1930, 2, 1));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("1-2-1999")), QDate(1999, 2, 1));
    EXPECT_FALSE(DateTime::Read_PC_Date(QStringLiteral("1.2.0099")).isValid());
    EXPECT_FALSE(DateTime::Read_PC_Date(QStringLiteral("1.2")).isValid());
    setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("01/02/03")), QDate(2003, 1, 2));
    setLocale(QStringLiteral("ja_JP"));
    EXPECT_EQ(DateTime::Read_PC_Date(QStringLiteral("01/02/03")), QDate(2001, 2, 3));
}
