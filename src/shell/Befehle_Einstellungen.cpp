#include "shell/Befehle_Einstellungen.h"

#include <functional>

#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"
#include "settings/Conf_Darstellungen.h"
#include "settings/Conf_Farben.h"
#include "settings/Conf_Gewichtung.h"
#include "settings/Conf_akt.h"
#include "settings/Einstellungen.h"
#include "settings/fConf_Aspekte.h"
#include "settings/fConf_Common.h"
#include "settings/fConf_Horoskoparten.h"
#include "settings/fConf_PlaOrb.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::shell {
namespace {

// The kind and layout dialogs leave the catalogues on the kind and layout they showed last. The
// chart on show reads its orbs, aspects and layout from the current entries, so they go back to
// its kind: its next drawing uses its own settings, with whatever the dialog stored.
void Zurueck_zum_Horoskop() {
    const long art = Horoskop_akt.Typ_ID();
    if (art <= 0 || Config_Horoskopart.Find_ID(art) != 1) return;
    if (Config_Darstellungen.Find_ID(Config_Horoskopart.Darstellung()) == 0)
        Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID());
}

// A modal settings dialog; the slow ones show the hourglass until they stand.
std::function<void()> Dialog(Morvalen_Main& main, void (*show)(QWidget*), bool sanduhr = false) {
    return [&main, show, sanduhr] {
        if (sanduhr) settings::Sanduhr_an();
        show(&main);
        settings::Sanduhr_aus();
        Zurueck_zum_Horoskop();
    };
}

}  // namespace

void Installiere_Einstellungsbefehle(Morvalen_Main& main) {
    main.Befehl(QStringLiteral("Men_Conf_Horoskoparten"), Dialog(main, fConf_Horoskoparten::Show, true));
    main.Befehl(QStringLiteral("Men_Orb"), Dialog(main, fConf_PlaOrb::Show, true));
    main.Befehl(QStringLiteral("Men_Gewichtung"), Dialog(main, Conf_Gewichtung::Show));
    main.Befehl(QStringLiteral("Men_Conf_Aspekte"), Dialog(main, fConf_Aspekte::Show));
    main.Befehl(QStringLiteral("Men_Ein_Aktuell"), Dialog(main, Conf_akt::Show));
    main.Befehl(QStringLiteral("Men_Farben"), Dialog(main, Conf_Farben::Show));
    main.Befehl(QStringLiteral("Men_Darstellungen"), Dialog(main, Conf_Darstellungen::Show));
    main.Befehl(QStringLiteral("Men_Common"), Dialog(main, fConf_Common::Show));
}

}  // namespace morvalen::shell
