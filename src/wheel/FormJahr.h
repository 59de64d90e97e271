#pragma once
// The year dialog of the new and full moons: asks for the year whose lunations the chart window
// draws over the wheel. OK accepts a number from -999 to 2999 (rounded to a whole year, halves to
// the even neighbour); anything else is refused with a message and the dialog stays open. Cancel
// and the close box leave the cancel value.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvalen::wheel {

// The year the dialog was left with; kKein_Jahr after a cancel.
inline constexpr int kKein_Jahr = 32767;
extern int FormJahr_Jahr;

class FormJahr : public QDialog {
    Q_OBJECT
public:
    explicit FormJahr(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

private:
    void Com_OK_Click();

    bool englisch_ = false;
    QLabel* label1_;
    QLineEdit* inpJahr_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally; the year is in FormJahr_Jahr afterwards.
void Zeige_FormJahr(QWidget* parent);

// The message of a year the year dialogs refuse ("Ungültiges Jahr" and the years they take,
// title "Eingabefehler").
void Meldung_Ungueltiges_Jahr(bool englisch);

}  // namespace morvalen::wheel
