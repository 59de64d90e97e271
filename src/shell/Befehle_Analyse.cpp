/*
 * Ties the midpoint list and the aspect finder to the main window's commands, and the list also to
 * printing and to the closing of the chart window.
 */
#include "shell/Befehle_Analyse.h"

#include <QMdiArea>

#include "analysis/fAspektFinder.h"
#include "analysis/fHalbsummen.h"
#include "shell/Drucker.h"
#include "shell/Morvalen_Main.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Analysebefehle(Morvalen_Main& main) {
    using analysis::fAspektFinder;
    using analysis::fHalbsummen;
    // The callbacks keep a reference to main, so it must outlive them.
    const auto halbsummen = [&main] { fHalbsummen::Show(main.mdiArea()); };
    main.Befehl(QStringLiteral("Men_Extra_Halbsummen"), halbsummen);
    main.Befehl(QStringLiteral("TB_Com_Halbsumme"), halbsummen);
    main.Befehl(QStringLiteral("Men_Extra_Aspektfinder"), [&main] { fAspektFinder::Show(main.mdiArea()); });
    fHalbsummen::Druck_Hook() = [&main](const QString& name, const std::function<void(platform::Surface&)>& seite) {
        Drucke_Seite(main, name, seite);
    };

    // The midpoint list closes with the chart window; the aspect finder stays.
    wheel::GrafikHost& host = wheel::grafikHost();
    // Copied before the slot is overwritten, so the closers form a chain: this one runs first,
    // then the one installed earlier, if there was one. Without the copy, that earlier one would
    // be lost.
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        fHalbsummen::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
