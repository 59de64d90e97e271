#include "shell/Befehle_Details.h"

#include "horoscope/clHoroskop.h"
#include "shell/Morvalen_Main.h"
#include "shell/fDetails.h"
#include "shell/fFullScreen.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/Grafik.h"

namespace morvalen::shell {

void Installiere_Detailbefehle(Morvalen_Main& main) {
    main.Befehl(QStringLiteral("Men_Extra_Detail"), [&main] { fDetails::Show(main.mdiArea()); });
    main.Befehl(QStringLiteral("Men_Extra_Fullscreen"), [&main] { fFullScreen::Show(main.mdiArea()); });
    // A level redraws what is open; the detail view outlives the chart window, and a slider moved
    // after that opens nothing.
    Detail_Neu_Zeichnen() = [] {
        if (texts::Horoskop_Daten* panel = texts::Horoskop_Daten::instance()) panel->Horoskop_Daten_Update();
        if (wheel::Grafik* g = wheel::Grafik::instance()) g->Draw_Chart();
    };
}

}  // namespace morvalen::shell
