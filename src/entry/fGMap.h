#pragma once
// Coordinates from the web map: the dialog opens the map page of the program folder in the user's
// browser ("MorvalenGMap.html", in English "MorvalenGMap_en.html"); the user clicks the place,
// copies the line the page offers and pastes it here. OK splits the line, turns the decimal
// coordinates into degree-and-minute texts, finds the country and fills the place editor.
//
// The pasted line comes from outside: it reaches the database only as bound values, a country
// code is stored only when it is 1 to 10 characters long, and coordinates outside +-180 / +-90
// are refused with a message.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Edit_Ort {
class Form;
}

namespace fGMap {

// Splits the line into its fields, counted from the right end: [0] is field 1 (longitude),
// [1] field 2 (latitude), [2] the country code, [3] the country name, [4] the place text. At most
// 20 fields; the list always has at least five entries (missing ones empty).
QStringList Zerlege(const QString& zeile);
// The number at the start of a field ("." as decimal point), 0 when there is none.
double Zahl(const QString& feld);
// A decimal degree value as the editor's text: "16° 22", "-74° 00", "-0° 30".
QString Grad_Text(double v);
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
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Opens the map page in the browser and shows the dialog modally over the editor.
void Zeige(Edit_Ort::Form& editor);

}  // namespace fGMap
