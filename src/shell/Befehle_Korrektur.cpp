/*
 * Connects the correction command and fills the hooks that lead to the main window and close the
 * correction window.
 */
#include "shell/Befehle_Korrektur.h"

#include <QMdiArea>
#include <QPointer>

#include "entry/EntryHooks.h"
#include "entry/Korrektur.h"
#include "shell/Morvalen_Main.h"
#include "shell/Notizen.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Korrekturbefehle(Morvalen_Main& main) {
    QPointer<QMdiArea> flaeche = main.mdiArea();
    main.Befehl(QStringLiteral("Men_Extra_Korrektur"), [flaeche] { Korrektur::Fenster::Load(flaeche.data()); });

    QPointer<Morvalen_Main> fenster = &main;
    // Once the main window is destroyed the guarded pointer is null and the hook returns an empty
    // string.
    entry::hooks().Notizblock = [fenster] { return fenster ? fenster->Notizblock(true) : QString(); };
    entry::hooks().Oeffne_Seite = [](const QString& path) { return Oeffne_Datei(path); };

    wheel::GrafikHost& host = wheel::grafikHost();
    // Copied before the hook is overwritten, so that what was installed earlier still runs.
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        Korrektur::Fenster::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
