#pragma once
// The print layouts (table C_Druckbilder). A print layout fixes how a printed chart page looks:
// fonts, the radii and centre of the wheel, line widths, the tables beside the wheel, the page
// margins and, for a series layout, the grid of charts on one page. The catalogue holds one
// layout at a time in the public variables below (the print-layout record), which the printing
// code reads and the layout editor writes directly; every print loads the layout it needs first.
// Positions, radii, widths and margins are in thousandths of the page width, font sizes in
// points, line widths in printer pixels.
//
// Beside the record it keeps two name lists, one of the single-chart layouts and one of the
// series layouts, in table order; they are read on first use and again after every write.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/ComboFill.h"

class clCDruckbilder {
public:
    clCDruckbilder() = default;

    // ---- The print-layout record (one row of C_Druckbilder). ----
    QString Druckbildname;     // Name
    QString Druckbildname_en;  // Name_en
    int32_t id = 0;
    bool Is_Predefined = false;  // factory layout: the editor does not delete it
    QString FontName;            // head, data lines and tables
    int16_t Fontsize_Name = 0;   // the head block is printed only when this is above 1
    int16_t Fontsize_Achsen = 0;
    int16_t Fontsize_Daten = 0;
    int16_t Fontsize_Zeichen = 0;
    int16_t Fontsize_Haeuser = 0;
    int16_t Fontsize_Tabelle = 0;
    int16_t Fontsize_Gradzahl = 0;
    QString Fontname_Gradzahl;
    int16_t Kreis_Achsen = 0;        // end of the AC and MC axes
    int16_t Kreis_aussen = 0;        // outer radius of the zodiac ring
    int16_t Kreis_aussen_klein = 0;  // inner radius of the zodiac ring
    int16_t Kreis_aussen_skala = 0;  // degree scale
    int16_t Kreis_Planeten = 0;      // ring of the chart's points
    int16_t Kreis_Planeten_zus = 0;  // second ring of points
    int16_t Kreis_innen = 0;         // inner circle
    int16_t Kreis_Haeuser = 0;       // house numbers
    int16_t Kreis_X = 0;             // wheel centre from the left margin
    int16_t Kreis_Y = 0;             // wheel centre from the top margin
    float Strich_dick = 0;
    float Strich_duenn = 0;
    float Strich_Asp = 0;
    float Objectsize = 0;  // size of the point glyphs
    float Obj_strich = 0;  // stroke of the point glyphs
    float Pladata_Y = 0;   // top of the table block
    float Pladata_X = 0;   // left edge of the table block
    int32_t Pladata_Y_WID = 0;
    int32_t Pladata_X_WID = 0;
    int32_t Asptab_X_WID = 0;
    int32_t Vert_X_WID = 0;
    bool Pladata_Ja = false;  // Planetendaten
    bool Asptab_Ja = false;   // Aspekttabelle
    bool Vert_Ja = false;     // Elementbetonung
    int32_t X0 = 0;           // seitenrand_x
    int32_t Y0 = 0;           // seitenrand_y
    bool Serie = false;
    // Read and written only for a series layout; a single-chart layout leaves them as they were.
    int32_t Schritt_X = 0;
    int32_t Schritt_Y = 0;
    int16_t Anzahl_X = 0;
    int16_t Anzahl_Y = 0;
    bool Querformat = false;

    // Longest name the name columns hold; longer names are cut when a layout is stored.
    static constexpr int NameMaxLen = 30;

    // Copies row pID into the record: 1 loaded, 0 not found (message; record unchanged).
    long Load_Druckbild(long pID);
    // Stores the record in one transaction: Insert adds a row and puts its new id into `id`;
    // otherwise row `id` is updated, and a missing row is reported and nothing is stored. The name
    // lists are read again. True when the row was written.
    bool Write_Druckbild(bool Insert);
    // (Re)reads both name lists.
    void Load_Druckbild_Namen();
    // Iteration over one list: ID_first restarts it and gives the first id, ID_next the next;
    // 0 after the last layout (and for an empty list). Both lists share one counter.
    long ID_first(bool Serie);
    long ID_next(bool Serie);
    // Name of layout id in that list in the current language; "" when the list does not hold it.
    QString Name(long id, bool Serie);
    // Fills the combo with the single-chart layouts (cleared first) and selects the print layout
    // of chart kind Art, which it makes current in Config_Horoskopart.
    void Fill_Combo(morvalen::platform::ComboTarget& combo, long Art);
    // Id of the single-chart layout whose German name equals Name exactly (the last of several);
    // 0 when none.
    int SearchDruckbild_Name(const QString& Name);

    // Back to the state after construction (empty record, lists not read): for tests and after
    // the databases were reopened.
    void Unload();

private:
    struct Cell {
        QString Name;
        QString Name_en;
        long id = 0;
    };
    void ensureNamen();
    const std::vector<Cell>& column(bool Serie) const { return Serie ? serie_ : einzel_; }

    // Column 0 (single-chart layouts) and column 1 (series layouts) of the name table; both are
    // as long as the table has rows, cells below the last layout of a column stay empty.
    std::vector<Cell> einzel_;
    std::vector<Cell> serie_;
    bool namenLoaded_ = false;
    int iter_ = 0;
};

extern clCDruckbilder Config_Druckbilder;
