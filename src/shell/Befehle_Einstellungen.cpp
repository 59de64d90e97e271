#include "shell/Befehle_Einstellungen.h"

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

void Installiere_Einstellungsbefehle(Morvalen_Main& main) {
    // The two dialogs that read a whole kind show the hourglass until they stand.
    main.Befehl(QStringLiteral("Men_Conf_Horoskoparten"), [&main] {
        settings::Sanduhr_an();
        fConf_Horoskoparten::Show(&main);
        settings::Sanduhr_aus();
    });
    main.Befehl(QStringLiteral("Men_Orb"), [&main] {
        settings::Sanduhr_an();
        fConf_PlaOrb::Show(&main);
        settings::Sanduhr_aus();
    });
    main.Befehl(QStringLiteral("Men_Conf_Aspekte"), [&main] { fConf_Aspekte::Show(&main); });
    main.Befehl(QStringLiteral("Men_Farben"), [&main] { Conf_Farben::Show(&main); });
    main.Befehl(QStringLiteral("Men_Gewichtung"), [&main] { Conf_Gewichtung::Show(&main); });
    main.Befehl(QStringLiteral("Men_Ein_Aktuell"), [&main] { Conf_akt::Show(&main); });
    main.Befehl(QStringLiteral("Men_Darstellungen"), [&main] { Conf_Darstellungen::Show(&main); });
    main.Befehl(QStringLiteral("Men_Common"), [&main] { fConf_Common::Show(&main); });
}

}  // namespace morvalen::shell
