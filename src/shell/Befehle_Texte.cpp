/*
 * Binds five menu and toolbar entries to three handlers and puts the closing of the text panel in
 * front of an existing hook.
 */
#include "shell/Befehle_Texte.h"

#include <QMdiArea>
#include <QPointer>

#include "shell/Morvalen_Main.h"
#include "texts/fTextDruck.h"
#include "texts/fText_Interpr.h"
#include "texts/fText_allgemein.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Textbefehle(Morvalen_Main& main) {
    using texts::fText_allgemein;
    using texts::fText_Interpr;
    // The guarded pointer turns null when the area is destroyed, so a late command passes null to
    // Load, not a dangling address.
    QPointer<QMdiArea> flaeche = main.mdiArea();
    const auto interpretation = [flaeche] { fText_Interpr::Load(flaeche.data()); };
    main.Befehl(QStringLiteral("Men_Texte_Interpr"), interpretation);
    main.Befehl(QStringLiteral("TB_Com_IntrText"), interpretation);
    main.Befehl(QStringLiteral("Men_Texte_allgemein"), [flaeche] { fText_allgemein::Load(flaeche.data()); });
    Morvalen_Main* fenster = &main;
    const auto drucken = [fenster] { texts::Show_TextDruck(fenster); };
    main.Befehl(QStringLiteral("Men_Texte_Interpr_Druck"), drucken);
    main.Befehl(QStringLiteral("Men_Druck_Texte_Interpr"), drucken);

    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    // Wraps the hook found here, which may be empty: the text panel is unloaded first, then
    // whatever was installed before.
    host.Begleiter_Schliessen = [andere] {
        fText_Interpr::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
