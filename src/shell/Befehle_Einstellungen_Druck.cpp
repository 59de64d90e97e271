/*
 * Binds two settings entries to their dialogs, which are handed the main window.
 */
#include "shell/Befehle_Einstellungen_Druck.h"

#include "settings/Conf_Grafik.h"
#include "settings/Conf_Visitenkarte.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::shell {

void Installiere_Druckeinstellungen(Morvalen_Main& main) {
    // Both handlers keep this pointer, so the window must outlive them.
    Morvalen_Main* fenster = &main;
    main.Befehl(QStringLiteral("Men_Grafikparameter"), [fenster] { Conf_Grafik::Show(fenster); });
    main.Befehl(QStringLiteral("Men_Visitenkarte"), [fenster] { Conf_Visitenkarte::Show(fenster); });
}

}  // namespace morvalen::shell
