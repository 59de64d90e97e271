#pragma once
// The base-chart chooser: lists by name the stored horoscopes of the kind that Horoskop_akt has
// when it opens (temporary ones too, without a mark), preselects Horoskop_akt's own line, and
// finds a name while it is typed. "OK" loads the chosen horoscope into Horoskop_akt, "Abbruch"
// (and Esc) sets its id to 0 and leaves its other fields alone, and the close box sets nothing
// (the opener tells that exit apart through Ausgang).
//
// It works through whatever object Horoskop_akt is at that moment, so a dialog that needs a
// radix for its own chart can point Horoskop_akt at a fresh object while the chooser is open.
#include <QDialog>

#include "database/windows/Waehler.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace fHorosDBRad {

class Form : public morvalen::dbfenster::Waehler {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    // Sets the window title and fills the list for the kind of Horoskop_akt.
    void Fill_ListHoroskop();

private:
    void comOK_Click();

    bool englisch_ = false;

    QLabel* label1_;
    QLineEdit* inpName_;
    morvalen::dbfenster::Horoskopliste* modell_;
    QListView* listHoroskope_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the chooser modally and tells how it ended.
morvalen::dbfenster::Ausgang Show(QWidget* parent = nullptr);

}  // namespace fHorosDBRad
