#pragma once
// The pictures of the toolbar buttons and the program's icon, drawn by the program itself.
#include <QIcon>
#include <QString>

namespace morvalen::shell {

// The picture of a toolbar button by its control name (an empty icon for an unknown name).
QIcon Toolbar_Symbol(const QString& name);
// The program's icon: a zodiac wheel.
QIcon Programm_Symbol();

}  // namespace morvalen::shell
