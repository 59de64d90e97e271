// The export into a file the user names: a disk that fills up while it is written leaves the file
// that was there whole and says so, also where one chart's line is longer than any buffer.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <csignal>

#include <sys/resource.h>

#include "TestEnv.h"
#include "database/Export.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

class ExportDatei : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        copyShippedData(db::HorosFile);
        ASSERT_TRUE(db::open(db::DB_Horoskop, dataFolder() + db::HorosFile));
    }
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
};

// The file-size limit of the process: writes beyond it fail as on a full disk, also for root;
// a write that crosses it is cut short first.
class Plattengrenze {
public:
    explicit Plattengrenze(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
    }
    ~Plattengrenze() {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    Plattengrenze(const Plattengrenze&) = delete;
    Plattengrenze& operator=(const Plattengrenze&) = delete;

private:
    rlimit alt_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(ExportDatei, ADiskThatFillsUpLeavesTheFileThatWasThereAndSaysSo) {
    const struct {
        const char* fall;
        int laenge;  // of the one chart's name
        int anzahl;  // charts
    } faelle[] = {
        {"one line longer than any buffer", 20000, 1},
        {"many short lines", 20, 400},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        {
            QSqlQuery q(db::handle(db::DB_Horoskop));
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Person")));
            for (int i = 0; i < f.anzahl; ++i) {
                q.prepare(
                    QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit) VALUES (1, ?, 9, 11, "
                                   "1980, '07:05:09')"));
                q.addBindValue(QString(f.laenge, QLatin1Char('x')) + QString::number(i));
                ASSERT_TRUE(q.exec());
            }
        }
        const QString datei = dataFolder() + QStringLiteral("Horoskop.txt");
        {
            QFile alt(datei);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("alter Export\r\n");
        }
        exportdaten::Ergebnis r;
        {
            Plattengrenze grenze(4096);
            r = exportdaten::Exportiere(0, datei);
        }
        EXPECT_EQ(r.status, exportdaten::Status::Fehler);
        EXPECT_FALSE(r.fehler.isEmpty());
        QFile gelesen(datei);
        ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
        EXPECT_EQ(gelesen.readAll(), "alter Export\r\n");
        EXPECT_TRUE(QDir(dataFolder()).entryList({"Horoskop.txt?*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

}  // namespace
