#pragma once
// The extended search window: name and keyword patterns, a kind, a point in a sign or house, an
// aspect from a point and a house cusp in a sign. "Finden" fills Suchergebnis with the stored
// horoscopes that meet every chosen criterion and shows their number; "Beenden" keeps the result
// for the horoscope browser, any other way out empties it.
#include <QDialog>
#include <QString>

#include "database/Erweiterte_Suche.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fSearchDB {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    // The criteria as the lists stand.
    morvalen::suche::Kriterien Kriterien() const;

    void done(int r) override;

private:
    void comboPlanet_Click();
    void comboPlanetAsp1_Click();
    void ComboHaus_Click();
    void comSearch_Click();
    void comClose_Click();
    void Haeuser_fuellen(QComboBox* box);

    bool verwerfen_ = true;  // closing empties Suchergebnis unless the close button cleared it
    QString msgText_, msgTitel_, alleArten_, alle_, hausPrefix_;

    QGroupBox* framePerson_;
    QGroupBox* framePlanet_;
    QGroupBox* frameAspekt_;
    QGroupBox* frameHaus_;
    QGroupBox* frameGefunden_;
    QLabel* labName_;
    QLabel* labSchluessel_;
    QLabel* labArt_;
    QLineEdit* inpName_;
    QLineEdit* inpSchluesselwort_;
    QComboBox* comboArt_;
    QComboBox* comboPlanet_;
    QComboBox* comboZeichenPlanet_;
    QComboBox* comboHausPlanet_;
    QComboBox* comboPlanetAsp1_;
    QComboBox* comboAspekt_;
    QComboBox* comboPlanetAsp2_;
    QComboBox* comboHaus_;
    QComboBox* comboZeichenHaus_;
    QLabel* labFound_;
    QPushButton* comSearch_;
    QPushButton* comClose_;
};

// How long a search runs before its progress window shows, in ms (tests set 0).
int& Fortschritt_nach_ms();

// Shows the window modally.
void Show(QWidget* parent = nullptr);

}  // namespace fSearchDB
