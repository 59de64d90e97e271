#pragma once
// The chart commands of the menu "H&oroskopgrafik" and of the toolbar that end in the chart
// window: a new chart (radix, combin, composite, synastry), a stored chart of any kind, and a new
// derived chart (solar return, transit, progression, direction) on a base chart; and the choice
// of that base chart with the preparation of the "&Selbes Radix" entries.
//
// Every command works on Horoskop_akt and learns what its dialogs did from Horoskop_akt.id: above
// 0 after the last dialog it opens the chart window, otherwise it ends without one. A command
// whose entry dialog does not exist yet stays disabled.
//
// A chooser closed by its window's close box has set nothing; the command then leaves the chart
// that was current as it was: its kind goes back, and a chart window that showed it is shown
// again. No chart is ever shown under the command's kind with the data of the chart before.
#include <QString>

class QAction;
class QWidget;

namespace morvalen::shell {

class Morvalen_Main;

// Installs the entry dialogs that exist into the dialog register, connects the commands to the
// main window's menu entries and toolbar buttons (enabling those whose dialogs exist) and the
// submenu preparations, and makes a chart deleted in the browser leave the main window's lists.
void Installiere_Horoskopbefehle(Morvalen_Main& main);

// The three ways of choosing the base chart of a derived chart.
enum class Basiswahl { Selbes_Radix, Bestehendes_Radix, Bestehendes_Combin };

struct Basis {
    long id = 0;                // the base chart's id; 0 = no base, the command ends
    bool schliessfeld = false;  // the chooser was closed by its close box
};

// The base chart: the last radix or combin shown (Letztes_Radix_ID, no dialog, Horoskop_akt
// untouched), or a stored radix or combin chosen in the base chooser, which loads it into
// Horoskop_akt. A missing kind "RAD" or "COM" is reported under the command's message title.
Basis Basis_waehlen(Basiswahl wahl, const QString& titel, QWidget* parent);

// The "&Selbes Radix" entry of a submenu as it opens: the last radix's history text and enabled
// while there is one (and its command works and the chart is still stored); else disabled with
// the caption "&Selbes Radix" ("&Same Radix" in English).
void Selbes_Radix_vorbereiten(QAction* eintrag, bool befehlVorhanden);

// The message of a kind missing from the catalogue: "Horoskopart <code> nicht gefunden".
void Horoskopart_fehlt(const QString& code, const QString& titel);

}  // namespace morvalen::shell
