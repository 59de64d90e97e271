// The duplicate-name test of the entry dialogs: a horoscope of the same name and kind, names
// compared without regard to case (also umlauts and ß), the name always bound as a parameter.
#include <QSqlError>
#include <QSqlQuery>

#include "TestEnv.h"
#include "dbcore/Db.h"
#include "dbcore/ServiceDb.h"

using namespace morvalen;

namespace {

// Pasted into a statement unbound, this name would close the string and the value list, run a
// second statement and comment out the rest. It is both stored as a name and searched for.
const char* const Injection = "x'); DROP TABLE Person; --";

class HoroskopExists : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
        // Six names of kind 1 and one of kind 2 make the 7 rows that the table test counts, so a
        // name added here changes that number too.
        for (const char* name : {"Müller", "Ärger", "Straße", "O\"Brien", "50%", Injection}) addPerson(name, 1);
        addPerson("Nur Solar", 2);
    }
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
    void addPerson(const char* name, int typ) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, ?, 1)")));
        q.addBindValue(typ);
        q.addBindValue(QString::fromUtf8(name));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

TEST_F(HoroskopExists, FindsNameAndKindWithoutRegardToCase) {
    // Besides upper and lower case the table covers ß against SS (STRASSE finds Straße, Strase
    // does not) and the wildcards of LIKE and GLOB: as patterns, 5%, M%, M* and Müll?r would hit
    // stored names, as plain text they hit none. An empty name finds nothing.
    struct Case {
        const char* name;
        int typ;
        bool found;
    } cases[] = {
        {"Müller", 1, true},  {"müller", 1, true},    {"MÜLLER", 1, true},     {"müller", 2, false},
        {"Muller", 1, false}, {"ärger", 1, true},     {"ÄRGER", 1, true},      {"STRASSE", 1, true},
        {"strasse", 1, true}, {"Strase", 1, false},   {"O\"Brien", 1, true},   {"o\"brien", 1, true},
        {"50%", 1, true},     {"5%", 1, false},       {"M%", 1, false},        {"M*", 1, false},
        {"Müll?r", 1, false}, {"nur solar", 2, true}, {"Nur Solar", 1, false}, {"", 1, false},
        {Injection, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Service::Horoskop_Exists(QString::fromUtf8(c.name), c.typ), c.found) << c.name << " / " << c.typ;
}

TEST_F(HoroskopExists, HostileNameIsPlainTextAndLeavesTheTableIntact) {
    ASSERT_TRUE(Service::Horoskop_Exists(QString::fromUtf8(Injection), 1));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Person")));
    ASSERT_TRUE(q.next());
    // 6 + 1 rows from SetUp: the table still exists and the lookup has neither removed nor added a
    // row.
    EXPECT_EQ(q.value(0).toInt(), 7);
}

TEST_F(HoroskopExists, DatabaseFailureReachesTheCaller) {
    // With the connection gone the lookup has to throw. Returning false would read as "no such
    // name", and a dialog could not tell the two apart.
    db::closeAll();
    EXPECT_THROW(Service::Horoskop_Exists(QStringLiteral("Müller"), 1), db::DbError);
}

}  // namespace
