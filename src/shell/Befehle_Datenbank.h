#pragma once
// The database commands of the File menu: compaction, repair, backup, restore and export.
#include <QString>

namespace morvalen::shell {

class Morvalen_Main;

// Connects and enables Men_Datei_DB_kompress, Men_Dat_Repair, Men_Datei_Backup,
// Men_Datei_Restore and Men_Datei_Export.
void Installiere_Datenbankbefehle(Morvalen_Main& main);

// The repair of all three databases, with its progress in the status bar.
void RepairDatabase(Morvalen_Main& main);
// The compaction of the places and horoscope databases, with its progress in the status bar.
void Komprimiere_Datenbanken(Morvalen_Main& main);

// A database failure that reached no handler of its own (`grund`, the engine's reason). When the
// engine says a file is damaged, or a file found damaged before refuses a write, the program goes
// on: no more is written to that file, and once no long work runs the message names the file and
// offers the repair of the File menu (default "Nein"). True then; false for any other failure,
// which the caller reports.
bool Schaden_im_Betrieb(const QString& grund);

}  // namespace morvalen::shell
