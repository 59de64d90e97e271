#include "shell/Befehle_Ansichten.h"

#include <QMenu>

#include "analysis/Energie_Grafik.h"
#include "analysis/fDiagram.h"
#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"
#include "print/Druck_Layout.h"
#include "print/Print.h"
#include "shell/Global.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

namespace {

using analysis::Energie_Grafik;
using analysis::fDiagram;

// The energy view on a stored radix or combin: the view and the chart window close, the chooser
// loads the chart, and the view opens on it.
void Energie_bestehend(Morvalen_Main& main, Basiswahl wahl, const QString& titel) {
    Energie_Grafik::Unload();
    wheel::Grafik::Unload();
    const Basis basis = Basis_waehlen(wahl, titel, &main);
    if (basis.id > 0 && Horoskop_akt.id() > 0) Energie_Grafik::Show(main.mdiArea());
}

// The energy view on the last radix shown; the chart window stays.
void Energie_selbes(Morvalen_Main& main) {
    Energie_Grafik::Unload();
    Horoskop_akt.Load_Horoskop(Letztes_Radix_ID);
    Energie_Grafik::Show(main.mdiArea());
}

}  // namespace

void Installiere_Ansichtenbefehle(Morvalen_Main& main) {
    QMdiArea* area = main.mdiArea();
    const auto diagramm = [area] { fDiagram::Show(area); };
    main.Befehl(QStringLiteral("Men_Extra_Diagram"), diagramm);
    main.Befehl(QStringLiteral("TB_Com_Diagram"), diagramm);

    main.Befehl(QStringLiteral("Men_Energie_best"), [&main] {
        Energie_bestehend(main, Basiswahl::Bestehendes_Radix, QStringLiteral("Morvalen_Main.Men_Energie_best"));
    });
    main.Befehl(QStringLiteral("Men_Energie_Combin_best"), [&main] {
        Energie_bestehend(main, Basiswahl::Bestehendes_Combin, QStringLiteral("Morvalen_Main.Men_Energie_Combin_best"));
    });
    main.Befehl(QStringLiteral("Men_Energie_sel"), [&main] { Energie_selbes(main); });
    // The chart commands prepared "&Selbes Radix" before this command existed; this preparation
    // is connected after theirs and so has the last word as the submenu opens.
    const QString selbes = QStringLiteral("Men_Energie_sel");
    Selbes_Radix_vorbereiten(main.action(selbes), true);
    if (auto* menu = main.findChild<QMenu*>(QStringLiteral("Men_Energie")))
        QObject::connect(menu, &QMenu::aboutToShow, &main,
                         [&main, selbes] { Selbes_Radix_vorbereiten(main.action(selbes), true); });

    // Printing while a view is open.
    Print::Seitenteile& teile = Print::seitenteile();
    teile.Energie_Grafik_offen = [] { return Energie_Grafik::Energie_Grafik_offen() == 1; };
    teile.Energie_Print = [](Print::Surface& drucker, float) {
        if (Energie_Grafik* e = Energie_Grafik::instance()) e->Energie_Print(drucker);
    };
    Druck_Layout::Ansichten& ansichten = Druck_Layout::ansichten();
    ansichten.fDiagram_offen = [] { return fDiagram::fDiagram_offen(); };
    ansichten.PrintDiagram = [](const QString& titel) {
        if (fDiagram* d = fDiagram::instance()) d->PrintDiagram(titel);
    };

    // Both views show data of the chart and close with the chart window.
    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        Energie_Grafik::Unload();
        fDiagram::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
