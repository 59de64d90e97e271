#pragma once
// Coordinates from the web map: the dialog opens the map page of the program folder in the user's
// browser ("MorvalenGMap.html", in English "MorvalenGMap_en.html"); the user clicks the place,
// copies the line the page offers and pastes it here. OK splits the line, turns the decimal
// coordinates into degree-and-minute texts, finds the country and fills the place editor.
//
// The pasted line comes from outside: it reaches the database only as bound values, a country
// code (1 to 10 letters) is stored only with the place the editor stores, and coordinates that
// are no numbers or lie outside +-180 / +-90 are refused with a message.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Edit_Ort {
class Form;
}

namespace fGMap {

// Splits the line into its fields, counted from the right end: [0] is field 1 (longitude),
// [1] field 2 (latitude), [2] the country code, [3] the country name, [4] the place text. What
// is left at the left end (the part before the first "|" up to its first ",") is the last
// field. At most 20 fields; the list always has at least five entries (missing ones empty).
QStringList Zerlege(const QString& zeile);
// The number at the start of a field ("." as decimal point); none when the field does not start
// with a finite number ("NaN", "inf", an empty field).
std::optional<double> Zahl(const QString& feld);
// A decimal degree value as the editor shows degrees and minutes, a "-" in front for west or
// south: "16 °  22'", "-74 °  0'", "-0 °  30'"; 59.5 minutes and more make the next degree.
QString Grad_Text(double v);
// A country code the country may learn: 1 to 10 letters.
bool Ist_Kennzeichen(const QString& code);
// The page for the language (English or German).
QString Seite(bool englisch);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(Edit_Ort::Form& editor, QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void comOK_Click();

    Edit_Ort::Form& editor_;
    bool englisch_ = false;
    QLabel* label1_;
    QLineEdit* inpGeodaten_;
    QLabel* labZeile_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Opens the map page in the browser and shows the dialog modally over the editor.
void Zeige(Edit_Ort::Form& editor);

}  // namespace fGMap
