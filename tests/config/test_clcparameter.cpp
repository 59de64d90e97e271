// The common parameters: loaded once from C_Common_Parameter (created when missing), served
// from memory, written through at once; ids outside the array are refused with a message.
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "TestEnv.h"
#include "config/clCParameter.h"
#include "dbcore/DBService2.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

// Runs the shared Config_Parameter object against a copy of the shipped database and compares its
// answers with the rows in C_Common_Parameter and with the messages it raised. The first read of a
// parameter loads the table, so whatever a test does by SQL before that read decides what is
// loaded. After it, SQL run through exec() is invisible to the object until Unload(). Calls with
// an id alone read, those with a value as well write.
class CommonParameters : public morvalen::testing::MorvalenTest {
protected:
    // The parameter object outlives a single test, so Unload() drops what an earlier one left in
    // memory; the load then happens in the test body, on the database opened here. A failed ASSERT
    // makes GoogleTest skip the body but still run TearDown().
    void SetUp() override {
        MorvalenTest::SetUp();
        Config_Parameter.Unload();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
    }
    void TearDown() override {
        Config_Parameter.Unload();
        db::closeAll();
        MorvalenTest::TearDown();
    }
    // ASSERT leaves only this helper when the statement fails; the test that called it carries on,
    // already marked as failed.
    void exec(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    int rowCount() { return scalar(QStringLiteral("SELECT count(*) FROM C_Common_Parameter")).toInt(); }
    QVariant scalar(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<no row>"));
        return q.value(0);
    }
    // The stored row of a parameter as "N|S" ("NULL" for an empty field), "<no row>" without one.
    std::string stored(long id) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.prepare(QStringLiteral(
            "SELECT Parameter_Value_N, Parameter_Value_S FROM C_Common_Parameter WHERE Parameter_ID = ?"));
        q.addBindValue(static_cast<qlonglong>(id));
        if (!q.exec() || !q.next()) return "<no row>";
        // NULL is tested before toString(), which would give an empty text for NULL and for ''
        // alike.
        auto text = [&](int i) { return q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString(); };
        return (text(0) + u'|' + text(1)).toStdString();
    }
    // ADD_FAILURE does not stop the loop, so each collected message is printed. The list stays
    // filled: a test that provoked a message on purpose has to clear it first.
    void expectNoMessages() {
        for (const auto& m : messages.messages())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    }
};

TEST_F(CommonParameters, MissingTableIsCreatedAndReadAsEmpty) {
    exec(QStringLiteral("DROP TABLE C_Common_Parameter"));
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 0.0f);
    expectNoMessages();
    // created with its three fields and the key on Parameter_ID, holding the row 1 (0, NULL)
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name || ':' || pk, ' ') FROM "
                                    "pragma_table_info('C_Common_Parameter')"))
                  .toString()
                  .toStdString(),
              "Parameter_ID:1 Parameter_Value_N:0 Parameter_Value_S:0");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored(1), "0|NULL");
    // The table has a single row, yet the bound is 40: the array has a least size that does not
    // depend on the stored rows.
    EXPECT_EQ(Config_Parameter.UpperBound(), 40);
    for (long id = 1; id <= 40; ++id) {
        EXPECT_EQ(Config_Parameter.PSingle(id), 0.0f) << id;
        EXPECT_EQ(Config_Parameter.PString(id).toStdString(), "") << id;
        EXPECT_FALSE(Config_Parameter.PBoolean(id)) << id;
    }
    expectNoMessages();
}

TEST_F(CommonParameters, EmptyTableGetsRowOne) {
    // The shipped table holds the row 1 already; an older database may have none.
    exec(QStringLiteral("DELETE FROM C_Common_Parameter"));
    EXPECT_EQ(rowCount(), 0);
    // Asking for id 14 is enough to insert row 1, because the insert belongs to the load and not
    // to the parameter asked for.
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname).toStdString(), "");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored(1), "0|NULL");
    expectNoMessages();
}

TEST_F(CommonParameters, StoredValuesAreReadOnceAndNullsReadAsEmpty) {
    exec(QStringLiteral("DELETE FROM C_Common_Parameter"));
    // 14 has only a text, 15 only a number, 38 neither. The ids below 1 must not disturb the load;
    // their rows are ignored but kept, hence the count of 5 further down.
    exec(
        QStringLiteral("INSERT INTO C_Common_Parameter VALUES (14, NULL, 'Times'), (15, 11.5, NULL), "
                       "(38, NULL, NULL), (-3, 7, 'stray'), (0, 7, 'stray')"));
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname).toStdString(), "Times");
    EXPECT_EQ(Config_Parameter.PSingle(Par_Text_Fontname), 0.0f);
    EXPECT_EQ(Config_Parameter.PSingle(Par_Text_Fontsize), 11.5f);
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontsize).toStdString(), "");
    EXPECT_EQ(Config_Parameter.PString(Par_Halbsummen_Aspekte).toStdString(), "");
    EXPECT_EQ(rowCount(), 5) << "a table with rows gets no row 1";
    // served from memory: a change behind its back is seen only after the table is read again
    exec(QStringLiteral("UPDATE C_Common_Parameter SET Parameter_Value_S = 'Arial' WHERE Parameter_ID = 14"));
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname).toStdString(), "Times");
    Config_Parameter.Unload();
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname).toStdString(), "Arial");
    expectNoMessages();
}

TEST_F(CommonParameters, HighestStoredIdRaisesTheBoundAndWritesRaiseItFurther) {
    // Id 45 lies above the usual 40, so the load has to size the array by the highest id found. Id
    // 44 then has no row but falls inside the array, and reads as 0 without a message.
    exec(QStringLiteral("INSERT INTO C_Common_Parameter VALUES (45, 4.5, 'fünfundvierzig')"));
    EXPECT_EQ(Config_Parameter.PSingle(45), 4.5f);
    EXPECT_EQ(Config_Parameter.PString(45).toStdString(), "fünfundvierzig");
    EXPECT_EQ(Config_Parameter.PSingle(44), 0.0f);
    expectNoMessages();

    EXPECT_EQ(Config_Parameter.PSingle(46), 0.0f);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text.toStdString(), "Invalid Parameter ID: 46");
    EXPECT_EQ(messages.last().title.toStdString(), "clCParameter.GetSingle");
    messages.clear();

    // The id that was refused for reading is accepted for writing: the write enlarges the array
    // from 45 to 46 and stores the row at once.
    Config_Parameter.PSingle(46, 2);
    expectNoMessages();
    EXPECT_EQ(Config_Parameter.UpperBound(), 46);
    EXPECT_EQ(Config_Parameter.PSingle(46), 2.0f);
    EXPECT_EQ(Config_Parameter.PSingle(45), 4.5f) << "enlarging keeps every value";
    EXPECT_EQ(stored(46), "2|NULL");
}

TEST_F(CommonParameters, IdsOutsideTheArrayAreRefusedWithAMessage) {
    // Reads are refused below 1 and above the bound, writes only below 1, since a write above the
    // bound enlarges the array. That is why 41 appears just in a reading case.
    struct Case {
        long id;
        std::function<void()> call;
        const char* title;
    } cases[] = {
        {0, [] { EXPECT_EQ(Config_Parameter.PSingle(0), 0.0f); }, "clCParameter.GetSingle"},
        {0, [] { EXPECT_EQ(Config_Parameter.PString(0).toStdString(), ""); }, "clCParameter.GetString"},
        {0, [] { EXPECT_FALSE(Config_Parameter.PBoolean(0)); }, "clCParameter.GetBoolean"},
        {41, [] { EXPECT_FALSE(Config_Parameter.PBoolean(41)); }, "clCParameter.GetBoolean"},
        {-5, [] { EXPECT_EQ(Config_Parameter.PString(-5).toStdString(), ""); }, "clCParameter.GetString"},
        {0, [] { Config_Parameter.PSingle(0, 3); }, "clCParameter.WriteSingle"},
        {0, [] { Config_Parameter.PString(0, QStringLiteral("x")); }, "clCParameter.WriteString"},
        {-1, [] { Config_Parameter.PBoolean(-1, true); }, "clCParameter.WriteBoolean"},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.call();
        // ASSERT, because the checks on last() need a message to look at.
        ASSERT_EQ(messages.count(), 1) << c.title;
        EXPECT_EQ(messages.last().text.toStdString(), "Invalid Parameter ID: " + std::to_string(c.id));
        EXPECT_EQ(messages.last().title.toStdString(), c.title);
    }
    EXPECT_EQ(rowCount(), 1) << "only the row 1 of the first load; refused writes store nothing";
    EXPECT_EQ(Config_Parameter.UpperBound(), 40);
}

TEST_F(CommonParameters, WritesGoThroughAndKeepBothSlots) {
    Config_Parameter.PString(Par_Text_Zusatztext_Inhalt, QStringLiteral("Zusatz"));
    EXPECT_EQ(stored(28), "0|Zusatz");
    Config_Parameter.PString(Par_Text_Zusatztext_Inhalt, QString());
    EXPECT_EQ(stored(28), "0|NULL") << "an empty text is stored as NULL";
    EXPECT_EQ(Config_Parameter.PString(28).toStdString(), "");

    // writing one slot rewrites the other from memory, whatever the table holds
    Config_Parameter.PSingle(Par_Halbsummen_Orbis, 7);
    Config_Parameter.PString(Par_Halbsummen_Orbis, QStringLiteral("t"));
    exec(
        QStringLiteral("UPDATE C_Common_Parameter SET Parameter_Value_N = 99, Parameter_Value_S = 'zz' "
                       "WHERE Parameter_ID = 39"));
    // Writing the text also writes the number 7 that memory still holds, so the 99 set behind the
    // object's back is lost.
    Config_Parameter.PString(Par_Halbsummen_Orbis, QStringLiteral("u"));
    EXPECT_EQ(stored(39), "7|u");
    exec(
        QStringLiteral("UPDATE C_Common_Parameter SET Parameter_Value_N = 99, Parameter_Value_S = 'zz' "
                       "WHERE Parameter_ID = 39"));
    // The same the other way round: the number is written, and 'u' from memory replaces 'zz'.
    Config_Parameter.PSingle(Par_Halbsummen_Orbis, 12.5f);
    EXPECT_EQ(stored(39), "12.5|u");

    // what was written survives a new run
    Config_Parameter.Unload();
    EXPECT_EQ(Config_Parameter.PSingle(39), 12.5f);
    EXPECT_EQ(Config_Parameter.PString(39).toStdString(), "u");
    expectNoMessages();
}

TEST_F(CommonParameters, TruthValuesLiveInTheNumber) {
    Config_Parameter.PBoolean(Par_RH7_retrograd, true);
    EXPECT_EQ(stored(37), "1|NULL");
    EXPECT_EQ(Config_Parameter.PSingle(Par_RH7_retrograd), 1.0f);
    Config_Parameter.PBoolean(Par_RH7_retrograd, false);
    EXPECT_EQ(stored(37), "0|NULL");
    EXPECT_FALSE(Config_Parameter.PBoolean(Par_RH7_retrograd));
    // Numbers other than 0 count as true; 0.5 would turn false if it were cut to an integer before
    // the test.
    for (float n : {2.0f, -1.0f, 0.5f}) {
        Config_Parameter.PSingle(Par_Text_Stichworte, n);
        EXPECT_TRUE(Config_Parameter.PBoolean(Par_Text_Stichworte)) << n;
    }
}

TEST_F(CommonParameters, TableThatCannotBeReadIsReportedOnce) {
    // Closing before the first read makes the load itself fail, as SetUp() has loaded nothing yet.
    // Two reads follow, but only one message.
    db::closeAll();
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 0.0f);
    EXPECT_EQ(Config_Parameter.PString(Par_Text_Fontname).toStdString(), "");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title.toStdString(), "Morvalen");
    EXPECT_TRUE(messages.contains(QStringLiteral("C_Common_Parameter")));
    // a failed write is a database failure the caller sees
    EXPECT_THROW(Config_Parameter.PSingle(Par_Sprache, 1), db::DbError);
}

TEST_F(CommonParameters, CreateCommonParameterLeavesAnEmptyTableAndFailsASecondTime) {
    exec(QStringLiteral("DROP TABLE C_Common_Parameter"));
    ASSERT_NO_THROW(DBService2::Create_Common_Parameter());
    // Row 1 is missing here because the load inserts it, not this function.
    EXPECT_EQ(rowCount(), 0);
    exec(QStringLiteral("INSERT INTO C_Common_Parameter VALUES (5, 1, NULL)"));
    QSqlQuery dup(db::handle(db::DB_Horoskop));
    EXPECT_FALSE(dup.exec(QStringLiteral("INSERT INTO C_Common_Parameter VALUES (5, 2, NULL)")))
        << "Parameter_ID is the primary key";
    // An existing table is an error, so this may be called only when the table is missing.
    EXPECT_THROW(DBService2::Create_Common_Parameter(), db::DbError);
    db::closeAll();
    EXPECT_THROW(DBService2::Create_Common_Parameter(), db::DbError);
}

}  // namespace
