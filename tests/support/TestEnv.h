#pragma once
// Base fixture for every test that touches Qt, files or settings: each test gets its own
// temporary data folder, program folder and settings file, a message recorder in place of the
// message boxes, and the German locale unless it sets another one.
#include <gtest/gtest.h>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "MessageRecorder.h"

namespace morvalen::testing {

class MorvalenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the locale the program sees (QLocale's default) for this test.
    void setLocale(const QString& name);
    // Path inside this test's temporary folder.
    QString tempPath(const QString& name) const;
    QString dataFolder() const;     // ends in '/'
    QString programFolder() const;  // ends in '/'
    // Points the program folder at the build's share folder (shipped data, texts, help).
    void useShippedProgramFolder();
    // Copies a shipped file of the build's share/morvalen/data/ into the data folder.
    QString copyShippedData(const QString& fileName);

    MessageRecorder messages;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The build tree's share folder and the source tree (for fixtures under tests/).
QString buildShareFolder();
QString sourceFolder();

}  // namespace morvalen::testing
