#pragma once
// The font dialog of the windows that keep a font's name (and size) only: the notes, the text
// panel, the text print, the business card and the print layouts. It offers the font families,
// the size where the caller keeps one, and a sample; no style, effects or writing system, which
// the caller would drop without a word.
#include <QDialog>
#include <QFont>
#include <optional>

class QComboBox;
class QFontComboBox;
class QLineEdit;

namespace morvalen::platform {

class Schriftdialog : public QDialog {
    Q_OBJECT
public:
    // Preset with the family and size of vorgabe; without mitGroesse no size is offered.
    Schriftdialog(const QFont& vorgabe, bool mitGroesse, bool englisch, QWidget* parent = nullptr);
    // The family chosen, and the size (that of vorgabe without mitGroesse).
    QFont Schrift() const;

private:
    void Beispiel_zeigen();

    QFont vorgabe_;
    QFontComboBox* familie_;
    QComboBox* groesse_ = nullptr;
    QLineEdit* beispiel_;
};

// Shows the dialog modally: the font chosen, nothing after a cancel.
std::optional<QFont> Schrift_waehlen(const QFont& vorgabe, bool mitGroesse, bool englisch, QWidget* parent);

}  // namespace morvalen::platform
