#pragma once
// Room for the texts of a window whose controls stand at fixed places (no layout): the designed
// widths were made for a narrow font, and the fonts installed here need more. Every label, check
// box, option button, button, drop-down list and frame title that is too narrow for its text is
// made as wide as its text needs; what stands right of it on the same height moves right by as
// much, and the frames around it and the window grow to hold it. Nothing ever shrinks, so calling
// it again (after a language switch) only makes room where the new texts need more.
class QWidget;

namespace morvalen::platform {

void Platz_fuer_Texte(QWidget* fenster);

// The width a control needs to show its whole text (0 for a control without a text).
int Textbreite(const QWidget* w);

}  // namespace morvalen::platform
