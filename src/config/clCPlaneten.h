#pragma once
// The sixteen points a chart is made of (Sun ... Medium Coeli). A fixed table in both languages;
// no database table is read. Point ids 1..16 are the index of every per-point array of the
// program. The catalogue keeps a current entry (cursor) that the getters read.
#include <QString>
#include <array>

#include "platform/ComboFill.h"

class clCPlaneten {
public:
    clCPlaneten() = default;

    // 16; builds the table first when needed.
    int Anzahl();
    // Id of the current entry, 0 without one.
    long id() const;
    // Builds the table (both languages); the cursor stays where it is.
    void Load_Conf_Planeten();
    // Makes point id current: 1 when found, 0 when not (cursor unchanged).
    int Find_Zeichen(int id);
    // Makes the point with exactly this code current and returns its id; 0 when none (cursor unchanged).
    int Find_Name_kurz(const QString& code);
    // Name of the current point in the current language; empty without a cursor.
    QString Name() const;
    // Code of the current point; empty without a cursor.
    QString Name_kurz() const;
    // Empties the combo when clear is set, then appends the sixteen names with the point id as item data.
    void Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear);
    // Makes entry id current when 1 <= id <= Anzahl; otherwise the cursor stays.
    void SetActive(int id);

    // Back to the state after construction (not built, no cursor): for tests.
    void Unload();

private:
    struct Entry {
        long id = 0;
        QString Name;
        QString Name_kurz;
    };
    void ensureBuilt();

    std::array<std::array<Entry, 17>, 3> tab_{};  // [language 1..2][point 1..16]
    int anzahl_ = 0;
    int cursor_ = 0;
    bool built_ = false;
};

// Point ids by code, in the fixed order of the table.
namespace Punkt {
constexpr int SON = 1, MON = 2, MER = 3, VEN = 4, MAR = 5, JUP = 6, SAT = 7, URA = 8, NEP = 9, PLU = 10, MKN = 11,
              LIL = 12, LUZ = 13, CHI = 14, AC = 15, MC = 16;
}

extern clCPlaneten Config_Planeten;
