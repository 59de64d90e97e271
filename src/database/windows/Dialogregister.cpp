/*
 * Holds the openers of the modal dialogs in one map that Setze fills and Zeige calls from, and
 * picks by a chart's kind code which dialog edits or enters it, without checking that it is
 * installed.
 */
#include "database/windows/Dialogregister.h"

#include <map>

namespace morvalen::dialoge {

namespace {

// Built on first use, so Setze works even during static initialisation.
std::map<Dialog, Oeffner>& register_() {
    static std::map<Dialog, Oeffner> r;
    return r;
}

}  // namespace

void Setze(Dialog dialog, Oeffner oeffner) {
    // No empty function is ever stored: Vorhanden can just count keys, and Zeige never calls an
    // empty one, which would throw.
    if (oeffner)
        register_()[dialog] = std::move(oeffner);
    else
        register_().erase(dialog);
}

bool Vorhanden(Dialog dialog) { return register_().count(dialog) > 0; }

bool Zeige(Dialog dialog, QWidget* parent) {
    auto it = register_().find(dialog);
    if (it == register_().end()) return false;
    // A copy: the dialog may install or remove dialogs while it is open.
    const Oeffner oeffner = it->second;
    oeffner(parent);
    return true;
}

void Alle_entfernen() { register_().clear(); }

std::optional<Dialog> Bearbeiten_Dialog(const QString& code) {
    // Matches exactly, including case: "rad" gives nullopt here and so Dateneingabe in Neu_Dialog.
    if (code == QLatin1String("RAD") || code == QLatin1String("TRA")) return Dialog::Dateneingabe;
    if (code == QLatin1String("SOL")) return Dialog::Datein_Solar;
    if (code == QLatin1String("PRO") || code == QLatin1String("DIR")) return Dialog::Datein_Progressiv;
    if (code == QLatin1String("COM") || code == QLatin1String("KST")) return Dialog::Datein_Combin;
    if (code == QLatin1String("SYN")) return Dialog::Datein_Synastrie;
    return std::nullopt;
}

Dialog Neu_Dialog(const QString& code) {
    if (auto d = Bearbeiten_Dialog(code)) return *d;
    return Dialog::Dateneingabe;
}

}  // namespace morvalen::dialoge
