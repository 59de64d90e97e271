#pragma once
// The modal dialogs that the chart commands and the horoscope browser open by name, each
// installed by the program when it starts (and by tests with stand-ins). A dialog that is not
// installed does not exist yet: its commands stay disabled and the browser does not offer it.
//
// Every dialog reports its outcome through Horoskop_akt, as the entry dialogs and choosers do.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace morvalen::dialoge {

enum class Dialog {
    Dateneingabe,       // radix and transit (and any other kind without a dialog of its own)
    Datein_Solar,       // solar return
    Datein_Progressiv,  // progression and direction for a moment
    Datein_Combin,      // combin and composite
    Datein_Synastrie,   // synastry
    fKeywords,          // the search keywords of the current horoscope
    fSearchDB,          // the extended search, filling Suchergebnis
};

// Shows the dialog modally over parent.
using Oeffner = std::function<void(QWidget* parent)>;

// Installs (or, with an empty function, removes) a dialog.
void Setze(Dialog dialog, Oeffner oeffner);
bool Vorhanden(Dialog dialog);
// Shows the dialog modally; false, showing nothing, when it is not installed.
bool Zeige(Dialog dialog, QWidget* parent);
// Removes every dialog (tests).
void Alle_entfernen();

// The dialog that edits a stored chart of the kind with this short code: RAD and TRA in
// Dateneingabe, SOL, PRO and DIR, COM and KST, SYN in their own; none for the other kinds.
std::optional<Dialog> Bearbeiten_Dialog(const QString& code);
// The dialog that enters a new chart of that kind: as above, and Dateneingabe for every other
// kind (the planetary clock and the horizon chart among them).
Dialog Neu_Dialog(const QString& code);

}  // namespace morvalen::dialoge
