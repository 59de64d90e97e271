#pragma once
// The database commands of the File menu: compaction, repair, backup, restore and export.
namespace morvalen::shell {

class Morvalen_Main;

// Connects and enables Men_Datei_DB_kompress, Men_Dat_Repair, Men_Datei_Backup,
// Men_Datei_Restore and Men_Datei_Export.
void Installiere_Datenbankbefehle(Morvalen_Main& main);

// The repair of all three databases, with its progress in the status bar.
void RepairDatabase(Morvalen_Main& main);
// The compaction of the places and horoscope databases, with its progress in the status bar.
void Komprimiere_Datenbanken(Morvalen_Main& main);

}  // namespace morvalen::shell
