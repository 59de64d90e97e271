#pragma once
// The house systems of table C_Häusersysteme (id, name, code). The cusp computation chooses its
// method by the code (PLA, KOC, REG, EQU); the entry and settings dialogs offer the systems in a
// combo box with the default of a chart kind preselected. Read on first use and kept; one current
// house system (cursor) that the getters read.
#include <QString>
#include <vector>

#include "platform/ComboFill.h"

class clCHausersystem {
public:
    clCHausersystem() = default;

    // Makes the first system with exactly this code current: 1, or 0 when none (cursor unchanged).
    int Find_Name_kurz(const QString& code);
    // Makes the first system with this id current: 1, or 0 when none (cursor unchanged).
    int Find_ID(long id);
    // Find_ID of a chart's system; where the catalogue lacks it, the message `text` followed by the
    // id under `titel`. The chart keeps its id: the caller decides what stands in for the system
    // (Placidus for the cusps, nothing for a table).
    int Find_ID_gemeldet(long id, const QString& text, const QString& titel);
    // Id, name and code of the current system; 0 or empty without one. The name is the same in
    // both languages.
    long id() const;
    QString Name() const;
    QString Name_kurz() const;
    // Reads the table; an empty table is reported and leaves the catalogue not loaded.
    void Load_Haeusersysteme();
    // Lists every system (item data = id) and selects the default system of chart kind Art. Makes
    // kind Art current in Config_Horoskopart when it exists.
    void Fill_Combo(morvalen::platform::ComboTarget& combo, long Art);

    // Forgets the table and the cursor, so that the next use reads again (tests, database reopen).
    void Unload();

private:
    struct Entry {
        QString Name;
        QString Name_kurz;
        long id = 0;
    };
    bool ensureLoaded();

    std::vector<Entry> list_;
    int current_ = -1;  // index into list_
    bool loaded_ = false;
};

extern clCHausersystem Config_Hausersystem;
