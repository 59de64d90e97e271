#pragma once
// QString front of the message service (see platform/plain/MsgBox.h).
#include <QString>

#include "platform/plain/MsgBox.h"

namespace morvalen::platform {

inline int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QStringLiteral("Morvalen")) {
    return MsgBox(text.toStdString(), style, title.toStdString());
}
inline int MsgBox(const QString& text, const QString& title) { return MsgBox(text, vbOKOnly, title); }

}  // namespace morvalen::platform
