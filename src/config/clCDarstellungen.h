#pragma once
// The screen layouts (tables C_Darstellungen_Def and C_Darstellungen_Aspekte_Grafik): which
// aspects a chart wheel draws as lines and whether the lines stay out of the inner circle. Every
// chart kind names one layout; the layout named "Standard" is the fallback. The catalogue keeps
// the list of layouts and one current layout with its aspect flags.
//
// Readers: Find_ID with the kind's layout, on 0 Find_ID(Default_ID()), then the flags.
#include <QString>
#include <vector>

#include "platform/ComboFill.h"

class clCDarstellungen {
public:
    clCDarstellungen() = default;

    // Makes layout id current: 1 found, 0 not found. Asked again for the confirmed current
    // layout it answers 1 without reading.
    int Find_ID(long id);
    // Whether the current layout draws that aspect; False for an id outside the table.
    bool Aspekt_Darstellung_Aktiv(long Aspekt_ID) const;
    // Sets the flag in memory, growing the table when needed.
    void Aspekt_Darstellung_Aktiv(long Aspekt_ID, bool Wert);
    bool Mittelkreis_leer() const { return mittelkreisLeer_; }
    void Mittelkreis_leer(bool Wert) { mittelkreisLeer_ = Wert; }
    // Id and name of the current layout (0 and the last name read when none is current).
    long id() const { return aktId_; }
    QString Name() const { return aktName_; }

    // Stores the current layout: its row gets Name and Mittelkreis_leer, its aspect rows are
    // replaced, all in one transaction. A layout whose row does not exist is reported and nothing
    // is written. False after the message when nothing was written.
    bool Write_Data();
    // Adds a layout row with that name and makes it current (confirmed) with the flags memory
    // holds; returns the new id (0 when the row could not be added).
    long Insert(const QString& Name);
    // Whether a chart kind names layout id as its screen layout.
    bool Verwendet(long id);
    // Deletes layout id with its aspect rows in one transaction and forgets the name list; false
    // when the database refused (nothing is deleted then).
    bool Loeschen(long id);
    // Forgets the name list and the current layout id.
    void Invalidate();
    // Id of the layout named "Standard"; 0 when the list cannot be loaded.
    long Default_ID();
    // Clears the combo and lists every layout, selecting the layout of chart kind Art, which it
    // makes current in Config_Horoskopart. With an empty layout table the combo stays untouched.
    void Fill_Combo(morvalen::platform::ComboTarget& combo, long Art);
    // Reads the name list.
    void Load_Namen_arr();

    // Back to the state after construction: for tests and after the databases were reopened.
    void Unload();

private:
    struct Eintrag {
        long id = 0;
        QString Name;
    };
    std::vector<Eintrag> namen_;
    bool namenLoaded_ = false;
    long defaultId_ = 0;

    long aktId_ = 0;
    QString aktName_;
    bool mittelkreisLeer_ = false;
    std::vector<bool> aspekte_;  // index = aspect id; index 0 unused
    bool bestaetigt_ = false;    // current layout found by the last Find_ID or added by Insert
};

extern clCDarstellungen Config_Darstellungen;
