#pragma once
// Text helpers of the interpretation texts shared by the windows that show them.
#include <QString>

namespace morvalen::texts::FormText {

// The line break of the texts: CR LF.
inline QString Get_NewLine() { return QStringLiteral("\r\n"); }

// The text as the text panel shows it: every tag, from a "<" through the next ">", is dropped.
// The piece before each tag loses its leading blanks; the rest after the last tag stays as it is.
// A "<" that no ">" follows is kept as text with everything behind it.
QString Remove_Tags(const QString& text);

}  // namespace morvalen::texts::FormText
