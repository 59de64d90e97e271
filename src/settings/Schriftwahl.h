#pragma once
// The font dialog of the settings dialogs: opens on a preset name (and size) and gives back the
// chosen name (and size); it offers no style, colour or effects, which would not be kept. Tests
// put their own choice in its place.
#include <QString>
#include <functional>

class QWidget;

namespace morvalen::settings {

// False when the user cancelled; then name and size are unchanged. `groesse` may be null.
using Schriftwahl = std::function<bool(QWidget* parent, QString& name, int* groesse)>;

// Replaces the dialog (nullptr: the desktop's font dialog again).
void Set_Schriftwahl(Schriftwahl wahl);
bool Schrift_waehlen(QWidget* parent, QString& name, int* groesse);

}  // namespace morvalen::settings
