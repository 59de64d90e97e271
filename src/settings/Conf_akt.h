#pragma once
// Current-sky settings: the place, the summer-time hours and the house system (or none) of the
// current-sky chart, kept in the first row of table C_Aktuelles_Horoskop. OK writes the row when
// something was changed; a written row always names one place whose id and name belong together.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Ort_Daten;

namespace Conf_akt {

// The first row of C_Aktuelles_Horoskop.
struct Zeile {
    long Ort_ID = 0;
    QString Ort;
    QString Land;
    double Sommerzeit = 0;
    long Haeusersystem_ID = 0;
};
// Reads it; false when the table has no row.
bool Zeile_lesen(Zeile& z);
// Writes it over the first row, or adds it when the table has none; false after a message.
bool Zeile_schreiben(const Zeile& z);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    bool changed() const { return changed_; }
    long Ort_ID() const { return ortId_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Laden();
    void Ort_unbekannt();
    void Ort_anzeigen(const Ort_Daten& od, bool mitStunden);
    void Ort_verlassen();
    void Ort_Doppelklick();
    void Ort_nachschlagen_mit_Liste(qint16 r);
    void Com_OK_Click();

    long ortId_ = 0;
    bool changed_ = false;
    QString ortBeimEintritt_;
    long haeuserBeimLaden_ = 0;

    QGroupBox* frameOrt_;
    QLabel *label4_, *label5_, *label6_, *label7_, *label8_;
    QLineEdit* inpOrt_;
    QLabel* labLand_;
    QLabel* labLaenge_;
    QLabel* labBreite_;
    QLabel* labZeitzone_;
    QCheckBox* chkSommerzeit_;
    QLineEdit* inpSommerStd_;
    QLabel* labStunden_;
    QCheckBox* chkHaeuser_;
    QComboBox* comboHaeuser_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace Conf_akt
