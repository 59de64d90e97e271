#pragma once
// The horoscope browser: lists the stored horoscopes of one kind (or of all kinds, or those of the
// extended search's result Suchergebnis), finds a name while it is typed, and from the list
// creates, edits and deletes horoscopes. It answers through Horoskop_akt: "OK" loads the chosen
// horoscope into it, "Abbruch" (and Esc) sets its id to 0, and the close box sets nothing at all
// (the opener tells that exit apart through Ausgang). The search result ends with the window,
// whichever way it closes.
//
// Each line is the name cut to 33 characters (to 29 and " -Tmp " for a temporary horoscope) in
// columns 1-35, the birth date in the PC's format from column 36 and the kind's name from column
// 49, in a font of fixed pitch; the list keeps its lines sorted without regard to case. The list
// forms a line only when it is shown or searched.
#include <QDialog>
#include <QString>
#include <functional>

#include "database/windows/Waehler.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSqlRecord;

namespace fHorosDB {

// The line of one horoscope from a row of vPerson_short.
QString Gen_ListName(const QSqlRecord& rset1);
// The same line from the fields the list keeps, and how the list sorts the lines.
QString Gen_ListName(const morvalen::dbfenster::Horoskopeintrag& e);
const morvalen::dbfenster::Horoskopliste::Sortierung& Sortierung();

// Called with the id of every horoscope the browser has deleted, after the deletion, so that the
// lists outside the browser (history, related horoscopes) drop it. Unset: nothing.
std::function<void(long)>& Geloescht_Hook();

class Form : public morvalen::dbfenster::Waehler {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    // Drops the search result: it belongs to this browser, and a chooser opened later lists
    // what its own boxes say.
    ~Form() override;

    Q_INVOKABLE void Init_Language();
    // Refills the list: from Suchergebnis with fromSet, else the stored horoscopes of the kind
    // selected in the kind box.
    void Fill_ListHoroskop(bool fromSet);

    // True once New, Edit or Keywords changed Horoskop_akt while the window was open.
    bool Horoskop_veraendert() const { return veraendert_; }

private:
    void inpName_Change();
    void Combo_Typ_Click();
    void comSearch_Click();
    void comEdit_Click();
    void comNeu_Click();
    void comDelete_Click();
    void comKeywords_Click();
    void comOK_Click();
    void comCancel_Click() override;

    // Refill after an edit: from the search result while it holds ids, else from the query.
    void Neu_fuellen();
    // The id of the selected line; 0 when none is selected.
    long gewaehlt() const;
    long gewaehlteArt() const;
    void Knoepfe_freigeben();

    bool englisch_ = false;
    bool Loading = false;  // set once the window has loaded: the kind box then refills the list
    bool veraendert_ = false;

    QString msgNichtGefunden_, msgArtFehlt_, msgArtWaehlen_, msgHoroskopWaehlen_, titelLoeschen_, msgLoeschen1_,
        msgLoeschen2_, msgBasis_, titelBasis_, alleArten_;

    QLabel* label1_;
    QLabel* label2_;
    QLineEdit* inpName_;
    QComboBox* comboTyp_;
    morvalen::dbfenster::Horoskopliste* modell_;
    QListView* listHoroskope_;
    QPushButton* comNeu_;
    QPushButton* comEdit_;
    QPushButton* comDelete_;
    QPushButton* comKeywords_;
    QPushButton* comSearch_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

struct Ergebnis {
    morvalen::dbfenster::Ausgang ausgang = morvalen::dbfenster::Ausgang::Schliessfeld;
    bool Horoskop_veraendert = false;
};

// Shows the browser modally.
Ergebnis Show(QWidget* parent = nullptr);

}  // namespace fHorosDB
