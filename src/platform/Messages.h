/*
 * Converts QString texts to std::string and hands them to the overloads of the plain message
 * service, whose answer it returns.
 */
#pragma once
// QString front of the message service (see platform/plain/MsgBox.h).
#include <QString>

#include "platform/plain/MsgBox.h"

namespace morvalen::platform {

inline int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QStringLiteral("Morvalen")) {
    return MsgBox(text.toStdString(), style, title.toStdString());
}
// Lets a caller give a title without a style; the box then has only OK.
inline int MsgBox(const QString& text, const QString& title) { return MsgBox(text, vbOKOnly, title); }
inline bool Frage_vor_Verlust(const QString& text, const QString& title = QStringLiteral("Morvalen")) {
    return Frage_vor_Verlust(text.toStdString(), title.toStdString());
}

}  // namespace morvalen::platform
