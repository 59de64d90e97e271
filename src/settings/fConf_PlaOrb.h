#pragma once
// Planets and orbs: for one chart kind at a time, which points and aspects the kind computes and
// shows, the orb of each point in degrees and of each aspect in percent of its largest orb. Only
// "Speichern" writes the edits ("Standard" writes the factory rows); choosing another kind drops
// unsaved edits. "Schließen" makes the kind catalogue read everything again.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fConf_PlaOrb {

// Rows of the aspect frame: aspect ids 1..18.
constexpr int Aspektplaetze = 18;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    // Shows the points and aspects of the kind selected in Combo_Art.
    void NewHoroskopart();

private:
    bool Orbis_pruefen(QLineEdit* feld, QCheckBox* zeile, int nachkomma, const QString& meldung);
    void comOK_Click();
    void comDefault_Click();

    QString frage_, frageTitel_, meldungPlanet_, meldungAspekt_, fehlerTitel_;
    int aspektZeilen_ = 0;  // aspect rows in use (ids 1..aspektZeilen_)

    QLabel* label1_;
    QComboBox* comboArt_;
    QGroupBox* framePlanet_;
    QGroupBox* frameAspekte_;
    QLabel *label2_, *label3_, *label4_, *label5_, *label6_, *label7_;
    std::array<QCheckBox*, 16> chkPlanet_{};
    std::array<QLineEdit*, 16> txtOrbis_{};
    std::array<QCheckBox*, Aspektplaetze> chkAspekt_{};
    std::array<QLineEdit*, Aspektplaetze> txtOrbisAspekt_{};
    QPushButton* comDefault_;
    QPushButton* comOK_;
    QPushButton* comClose_;
};

void Show(QWidget* parent = nullptr);

}  // namespace fConf_PlaOrb
