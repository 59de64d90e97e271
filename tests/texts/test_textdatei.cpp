// The interpretation texts printed into a text file the user names: a disk that fills up while it
// is written leaves a file of that name as it was, and the print says so.
#include <QDir>
#include <QFile>
#include <csignal>

#include <sys/resource.h>

#include "DatenFixture.h"
#include "texts/Textdruck.h"

namespace morvalen::testing {
namespace {

class TextdateiVoll : public DatenTest {};

TEST_F(TextdateiVoll, ADiskThatFillsUpLeavesTheFileThatWasThereAndSaysSo) {
    const QString ziel = tempPath(QStringLiteral("Interpretation.txt"));
    {
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("die Deutung von gestern\r\n");
    }
    ASSERT_TRUE(texts::FormText::Init_Druck(nullptr, QString(), ziel));
    bool gut = true;
    {
        // The file-size limit of the process: writes beyond it fail as on a full disk, also for
        // root; the write that crosses it is cut short first.
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit neu = alt;
        neu.rlim_cur = 4096;
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
        for (int i = 0; i < 3000; ++i) texts::FormText::New_Line();
        gut = texts::FormText::Close_Textdatei();
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, signal);
    }
    EXPECT_FALSE(gut);
    EXPECT_EQ(messages.count(), 1);
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "die Deutung von gestern\r\n");
    EXPECT_EQ(QDir(QFileInfo(ziel).absolutePath()).entryList({QStringLiteral("Interpretation.txt*")}, QDir::Files),
              QStringList{QStringLiteral("Interpretation.txt")});
}

}  // namespace
}  // namespace morvalen::testing
