#pragma once
// The solar-return dialog: the chart's name, the year of the return, the place of the return (its
// houses are computed there), the house system and whether the chart is stored for good. The
// opener has set Horoskop_akt's kind to SOL, its reference 1 to the base chart and its id (0 for a
// new solar return, whose other fields still hold the base chart's data); afterwards it reads
// only Horoskop_akt.id: above 0 after OK (computed and stored), 0 after Cancel.
#include <QString>

#include "entry/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct Ort_Daten;

namespace Datein_Solar {

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    // Fills the fields from the stored solar return in Horoskop_akt.
    void Get_Sol_To_Form();
    void Enable_Inputfields();

    // The place id of the place last found for the place field (0 = none).
    qint64 Ort_ID() const { return ortId_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Oeffnen();
    void Ort_suchen(bool immerListe);
    void Ort_anzeigen(const Ort_Daten& od);
    void Ort_unbekannt();
    // Rewrites the year as the whole part of its leading number; false after the message for a
    // text that gives no year OK takes ("abc", 0, 20000), which stays as typed for correcting.
    bool Jahr_verlassen();
    void Com_OK_Click();

    bool englisch_ = false;
    qint64 ortId_ = 0;
    QString ortBeimEintritt_;

    QLabel* label1_;
    QLabel* label2_;
    QLabel* label4_;
    QLineEdit* inpName_;
    QLineEdit* inpJahr_;
    QGroupBox* frameOrt_;
    QLineEdit* inpOrt_;
    morvalen::entry::Ortsanzeige ort_;
    QCheckBox* chkHaeuser_;
    QComboBox* comboHaeusersystem_;
    QCheckBox* chkSave_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

}  // namespace Datein_Solar
