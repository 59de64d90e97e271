#pragma once
// The birth-data dialog: name, date, clock time, place, summer time, house system and whether the
// chart is stored for good, for a radix or a transit (and any kind it is opened for). The opener
// has set Horoskop_akt (its kind, and id 0 for a new chart or the loaded chart) and reads only
// Horoskop_akt.id afterwards: above 0 opens the chart window.
//
// The dialog changes Horoskop_akt only on OK: what the place check, the place chooser, "Heute" and
// the time-zone window write into it while the dialog is open is taken back by every other way
// out. "Abbruch" (and Escape) leaves id 0 as its answer; the close box leaves everything as it
// was.
#include <QDialog>
#include <QString>
#include <QTime>
#include <functional>

#include "entry/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Ort_Daten;

namespace Dateneingabe {

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    // Fills the fields from Horoskop_akt; always 0.
    int Fill_Daten();
    // Resolves the place field against the places database, with the chooser when the name is
    // not found or ambiguous; afterwards a place id above 0 means the place is resolved.
    void Check_Ort();
    // Sets summer time from the periods of the place's country for the entered date and time.
    void Sommerzeit_Automatik();

    // The place id of the place last resolved for the place field (0 = none).
    qint64 Ort_ID() const { return ortId_; }
    bool Datenaenderung() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Oeffnen();
    void com_OK_Click();
    void Com_Jetzt_Click();
    void Com_Alt_Zeitzone_Click();
    void Ortswahl();
    void Ort_anzeigen(bool ausWahl, const Ort_Daten& od);
    void Ort_unbekannt();
    // Horoskop_akt takes the place od (Ort_ID 0: none found). A free time shift chosen before
    // belongs to the place it was chosen at: with another place it is dropped, and the user told.
    // Returns the text for the zone label: zone, or the shift's name where the shift stays.
    QString Ort_uebernehmen(const Ort_Daten& od, const QString& zone);
    void Sommer_setzen(bool an);
    void Haeuser_setzen(bool an);
    void Datum_Tooltip(int Jahr, int Monat, int Tag);
    // The checks on leaving a field; false when the field refused its text and keeps the focus.
    bool Feld_verlassen(QObject* feld);
    void Feld_betreten(QObject* feld);
    bool Datum_pruefen_verlassen();
    bool Zeit_pruefen_verlassen();
    QString unbekannt() const;
    QString einheit() const;

    bool englisch_ = false;
    qint64 ortId_ = 0;
    bool changed_ = false;
    bool datumPruefen_ = false;
    bool zeitPruefen_ = false;
    QString nameBeimEintritt_;
    QString ortBeimEintritt_;
    long haeuserBeimEintritt_ = 0;

    QLabel* label1_;
    QLabel* label2_;
    QLineEdit* inpName_;
    QLabel* labDatum_;
    QLineEdit* inpDatum_;
    QLabel* labZeit_;
    QLineEdit* inpZeit_;
    QGroupBox* frameOrt_;
    QPushButton* comOrt_;
    QLineEdit* inpOrt_;
    morvalen::entry::Ortsanzeige ort_;
    QPushButton* comAltZeitzone_;
    QPushButton* cmdI_;
    QCheckBox* chkSommerzeit_;
    QLineEdit* inpSommerStd_;
    QLabel* labStunden_;
    QCheckBox* chkHaeuser_;
    QComboBox* comboHaeusersystem_;
    QPushButton* comJetzt_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
    QCheckBox* chkSave_;
};

// Shows the dialog modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

// Computes and stores Horoskop_akt at OK (shared by every entry dialog).
using morvalen::entry::Rechne_Horoskop_Hook;

}  // namespace Dateneingabe
