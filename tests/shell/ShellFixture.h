#pragma once
// Fixture of the shell tests: the shipped program folder (databases, help), a data folder of the
// test's own named in the settings, the XDG data home inside the test folder (so that nothing
// reaches the real home), and helpers to start the main window and to prepare database rows.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>

#include "TestEnv.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::testing {

class ShellTest : public MorvalenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names the test's data folder in the settings (the program then uses it as stored).
    void useDataFolderSetting();
    // Creates the main window and runs its load step; the window is kept in `main`.
    bool load();
    // Copies the three shipped databases into the data folder.
    void copyShippedDatabases();

    // A connection of the test's own to the data folder's horoscope database (for preparing rows
    // before the load and checking them after the shutdown).
    QSqlDatabase horos();
    void exec(const QString& sql);
    long addHoroskop(const QString& name, long typId, long ordner);
    void addRef(long from, long to);
    // Common parameter 36 in the data folder's horoscope database before the load.
    void setLanguageRow(float value);
    long kindId(const QString& code);

    QString readFile(const QString& path) const;
    // Runs `open`, which shows a modal dialog, and cancels that dialog once it is up; returns the
    // dialog's object name and class name ("name/class"), empty when none came.
    QString cancelModalDialog(const std::function<void()>& open);
    QString xdgHome() const { return tempPath(QStringLiteral("xdg")); }

    std::unique_ptr<shell::Morvalen_Main> main;

private:
    QByteArray oldXdg_;
    bool hadXdg_ = false;
};

// The shell on a data folder named in the settings that already holds copies of the three
// shipped databases.
class ShellDataTest : public ShellTest {
protected:
    void SetUp() override;
    // Stores the language row (1 German, 2 English), then loads the main window.
    void loadWithLanguage(float value);
    // The program's own start: the start screen opens the main window and wires every command.
    // On a real display it also waits until the window is shown.
    static shell::Morvalen_Main* starten(bool aufAnzeigeWarten = false);
    // The stored chart on show in the chart window, as the history list shows it.
    static void chartZeigen(shell::Morvalen_Main& m, long id);
};

}  // namespace morvalen::testing
