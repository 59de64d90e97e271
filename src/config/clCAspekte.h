#pragma once
// The aspects of table C_Aspekte: per aspect id the exact angle, the largest orb in degrees,
// whether multiples of the angle count too, the code, the German and English name and the glyph
// text. Two entries with the angles 400 and 445 stand for the mirror points. Read on first use
// and kept until Invalidate; one current aspect (cursor) that the getters read.
#include <QString>
#include <vector>

#include "platform/ComboFill.h"

class clCAspekte {
public:
    clCAspekte() = default;

    // The highest aspect id in the table (loads when needed).
    int Anzahl();
    // Makes the first id whose code equals the argument exactly current and returns it; 0 when none.
    int Find_kurz(const QString& Name_kurz);
    // Makes the first id whose angle equals the argument exactly current and returns it; 0 when none.
    float Find_Winkel(double Winkel);
    // Makes aspect id current and returns id. Above Anzahl, or below 0, answers 0 and leaves the
    // cursor; 0 itself leaves no aspect current.
    int Find_ID(long id);
    // Fields of the current aspect in the current language; 0, empty or false without one. They
    // never load.
    float Max_Orbis() const;
    long id() const;
    QString Name() const;
    QString Name_kurz() const;
    bool Vielfache() const;
    float Winkel() const;
    QString Zeichen() const;
    // Reads the table anew; an empty table is reported and leaves the catalogue empty and not loaded.
    void Load_Conf_Aspekte();
    // The next lookup reads the table again.
    void Invalidate();
    // Appends the names of ids 1..Anzahl (item data = id, 0 for an id without a row).
    void Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear);
    // False without a current aspect; otherwise true unless its code is one of the tense codes.
    bool Harmonisch() const;
    // Whether the code of aspect id (of the current aspect when id is 0) is one of the main codes.
    bool IsMainaspekt_Id(long id) const;

    // Forgets everything, as after construction (tests, database reopen).
    void Unload();
    // Counts every reading and unloading of the table: a copy of its rows made while the count
    // stays the same is still the table's.
    unsigned long Stand() const { return stand_; }

private:
    struct Entry {
        long id = 0;
        QString Name;
        QString Name_kurz;
        float Winkel = 0;
        bool Vielfache = false;
        float Max_Orbis = 0;
        QString Zeichen;
    };
    bool ensureLoaded();
    const Entry* current() const;
    // Nothing read: no entries, Anzahl 0, no aspect current, not loaded.
    void leeren();

    std::vector<Entry> tab_[3];  // [language 1..2][aspect id 0..Anzahl]
    int anzahl_ = 0;
    long current_ = 0;
    bool loaded_ = false;
    unsigned long stand_ = 0;
};

extern clCAspekte Config_Aspekte;
