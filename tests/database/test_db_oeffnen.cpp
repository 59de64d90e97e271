// How the horoscope database is read: through the engine's page cache, and for the length of a
// pass over most of the file (the extended search) through a memory map, so that the system
// reads the file in large runs instead of one page per call.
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

QString ordnerName(long id) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT Name FROM Ordner WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(id));
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

class DbOeffnenTest : public morvalen::testing::MorvalenTest {
protected:
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
};

TEST_F(DbOeffnenTest, AMapLastsForItsPassAndSeesWhatTheConnectionWrote) {
    const QString horos = copyShippedData(QStringLiteral("HOROS2.db"));
    ASSERT_TRUE(db::open(db::DB_Horoskop, horos));
    EXPECT_EQ(mmapGroesse(db::DB_Horoskop), 0);
    {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Ordner (id, Name) VALUES (77, 'vorher')")));
    }
    {
        const db::Speicherabbild abbild(db::DB_Horoskop);
        EXPECT_GE(mmapGroesse(db::DB_Horoskop), 1LL << 30);
        EXPECT_EQ(ordnerName(77), QStringLiteral("vorher"));
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Ordner SET Name = 'gemappt' WHERE id = 77")));
        EXPECT_EQ(ordnerName(77), QStringLiteral("gemappt"));
    }
    EXPECT_EQ(mmapGroesse(db::DB_Horoskop), 0);
    EXPECT_EQ(ordnerName(77), QStringLiteral("gemappt"));
    // Without an open connection a map changes nothing and fails in nothing.
    db::close(db::DB_Horoskop);
    { const db::Speicherabbild abbild(db::DB_Horoskop); }
    ASSERT_TRUE(db::open(db::DB_Horoskop, horos));
    EXPECT_EQ(ordnerName(77), QStringLiteral("gemappt"));
}

}  // namespace
