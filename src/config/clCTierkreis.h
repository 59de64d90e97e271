#pragma once
// The twelve zodiac signs of table C_Tierkreiszeichen: long name in German and English and the
// ruling point of each sign, addressed by sign number (1 = 0°..30° Widder ... 12 = 330°..360°).
// Read on first use; no cursor.
#include <QString>
#include <array>

#include "platform/ComboFill.h"

class clCTierkreis {
public:
    clCTierkreis() = default;

    // Reads the table; an empty table is reported and leaves the catalogue not loaded.
    void Load_Tierkreiszeichen();
    // Point id of the ruler of sign id (1..12); 0 for any other number.
    long Herrscher_ID(int id);
    // Appends the twelve names of the current language (item data = sign number).
    void Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear);
    // Start and end longitude of a sign: (n - 1) * 30 and n * 30, without a range check.
    float TK_lowbound(int TKZeichen) const;
    float TK_upbound(int TKZeichen) const;
    // Long name in the current language; for a number outside 1..12 an error text with the number.
    QString Name_Lang(int TKRZeichen);

    // Forgets the table (tests, database reopen).
    void Unload();

private:
    struct Entry {
        QString Name_Lang;
        long Herrscher_ID = 0;
    };
    bool loaded() const { return !tab_[1][1].Name_Lang.isEmpty(); }
    void ensureLoaded();

    std::array<std::array<Entry, 13>, 3> tab_{};  // [language 1..2][sign 1..12]
};

extern clCTierkreis Config_Tierkreis;
