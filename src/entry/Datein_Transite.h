#pragma once
// The period dialog of the time graphics: the months and years a period of transits (TRZ),
// progressions (PRZ), directions (DRZ) or the planetary clock (PUZ) covers, the direction of a PRZ
// or DRZ period, and which points of the kind take part.
//
// The period lives in the five globals below for the whole run, shared by the four kinds, so the
// dialog always offers the period confirmed last. A period covers whole months: from 0:00 of the
// first day of the start month to the end of the last day of the end month.
//
// The period commands open it with Datein_Transite::Show after they have set Horoskop_akt's kind,
// its id to 0 and (for TRZ, PRZ and DRZ) its reference 1 to the base chart. Show answers true after
// OK; Horoskop_akt.id is then 0, and -1 after Cancel, Escape or the close box (no time graphic).
// A changed point selection is written into the kind's point list and the database on OK.
#include <QString>
#include <array>

#include "entry/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// First and last month (1..12; 0 until the dialog is first confirmed) and their years (0 = not set).
extern qint16 Zeitraum_Monat_von;
extern qint16 Zeitraum_Jahr_von;
extern qint16 Zeitraum_Monat_bis;
extern qint16 Zeitraum_Jahr_bis;
// "progressiv" or "regressiv" for PRZ and DRZ; empty until such a period is first confirmed.
extern QString Zeitraum_Richtung;

namespace Datein_Transite {

// The sixteen point boxes in the order OK writes them: object name, point code, captions.
struct Punktfeld {
    const char* name;
    const char* code;
    const char* deutsch;
    const char* englisch;
};
extern const std::array<Punktfeld, 16> Punktfelder;

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

    // The close box counts as Cancel: the period command must not open a time graphic.
    void reject() override;

    // Whether a point box was clicked in this run (every later OK writes the selection).
    static bool Punkte_geaendert();
    static void Punkte_geaendert(bool v);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Oeffnen();
    void Jahr_verlassen(QLineEdit* feld);
    void Com_OK_Click();

    bool englisch_ = false;

    QLabel* labName_;
    QLabel* label1_;
    QLabel* label2_;
    QComboBox* comboVon_;
    QLineEdit* inpJahrVon_;
    QComboBox* comboBis_;
    QLineEdit* inpJahrBis_;
    QRadioButton* optProgressiv_;
    QRadioButton* optRegressiv_;
    QGroupBox* framePunkte_;
    std::array<QCheckBox*, 16> punkte_{};
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally for Horoskop_akt; true after OK (the period globals hold the period).
bool Show(QWidget* parent = nullptr);

}  // namespace Datein_Transite
