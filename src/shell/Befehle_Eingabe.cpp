/*
 * Puts six dialog openers into the dialog register, each only where its slot is still empty.
 */
#include "shell/Befehle_Eingabe.h"

#include "database/windows/Dialogregister.h"
#include "database/windows/fKeywords.h"
#include "database/windows/fSearchDB.h"
#include "entry/Datein_Combin.h"
#include "entry/Datein_Progressiv.h"
#include "entry/Datein_Solar.h"
#include "entry/Datein_Synastrie.h"

namespace morvalen::shell {

void Installiere_Eingabedialoge() {
    using dialoge::Dialog;
    // Dialogs a test has installed in their place stay.
    auto setze = [](Dialog d, void (*zeige)(QWidget*)) {
        // The wrapper copies the function pointer, so it still works after this function has
        // returned.
        if (!dialoge::Vorhanden(d)) dialoge::Setze(d, [zeige](QWidget* parent) { zeige(parent); });
    };
    // setze takes a plain function pointer: a Show with another parameter list would need a
    // wrapper of its own.
    setze(Dialog::Datein_Solar, Datein_Solar::Show);
    setze(Dialog::Datein_Progressiv, Datein_Progressiv::Show);
    setze(Dialog::Datein_Combin, Datein_Combin::Show);
    setze(Dialog::Datein_Synastrie, Datein_Synastrie::Show);
    setze(Dialog::fKeywords, fKeywords::Show);
    setze(Dialog::fSearchDB, fSearchDB::Show);
}

}  // namespace morvalen::shell
