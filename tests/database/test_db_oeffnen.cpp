// How the horoscope database is opened for reading: the file is read through a memory map, so
// that the first search after the start, which reads pages from all over the file, gets them
// from the system in large runs instead of one page per call.
#include <QFile>
#include <QSqlQuery>

#include "TestEnv.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

qint64 mmapGroesse(const QString& connection) {
    QSqlQuery q(db::handle(connection));
    return q.exec(QStringLiteral("PRAGMA mmap_size")) && q.next() ? q.value(0).toLongLong() : -1;
}

class DbOeffnenTest : public morvalen::testing::MorvalenTest {
protected:
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
};

TEST_F(DbOeffnenTest, TheHoroscopeDatabaseIsReadThroughAMapOfTheWholeFile) {
    const QString horos = copyShippedData(QStringLiteral("HOROS2.db"));
    ASSERT_TRUE(db::open(db::DB_Horoskop, horos));
    EXPECT_GE(mmapGroesse(db::DB_Horoskop), 1LL << 30);
    // What the connection writes, it reads back through the map, also after opening again.
    {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Ordner (id, Name) VALUES (77, 'Gemappt')")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Name FROM Ordner WHERE id = 77")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Gemappt"));
    }
    ASSERT_TRUE(db::open(db::DB_Horoskop, horos));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Name FROM Ordner WHERE id = 77")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Gemappt"));
}

}  // namespace
