#pragma once
// The place editor: shows, changes or creates one place of the places database (name, region,
// country, longitude and latitude as degrees and minutes with their directions, time zone). The
// place chooser opens it through Edit_Ort::Edit_Ort (a stored place) and Edit_Ort::New_Ort (a new
// one); both show the window modally and return true when the chooser must refresh its lists.
// OK creates a missing country after asking, stores the place and tells the chooser the country
// to show (fOrteList::NewLand).
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Edit_Ort {

// Set by the web-map dialog while it runs over the editor: true once it has filled the fields,
// and the id of the zone of the country it found (-1 for none).
extern bool GMapOK;
extern qint64 GMapDefaultTimezone;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Fills the window for a stored place; false (after a message) when it is not in V_Ort_all.
    bool Load_Ort(qint64 Ort_ID);
    // Fills the window for a new place with name and country preset.
    void Neu(const QString& Name, const QString& Land);

    Q_INVOKABLE void Init_Language();
    void Fill_Combo_Zeitzone();

    // The changed flag: the result of the public operations.
    bool Changed() const { return changed_; }

    // The fields the web-map dialog writes.
    QLineEdit* Inp_Ort() const { return inpOrt_; }
    QLineEdit* Inp_Land() const { return inpLand_; }
    QLineEdit* Inp_Laenge() const { return inpLaenge_; }
    QLineEdit* Inp_Breite() const { return inpBreite_; }
    // A code the web map found for a country it found by name: stored into that country's row
    // when OK stores the place under that country; forgotten otherwise.
    void Kennzeichen_vormerken(qint64 landId, const QString& code) {
        kennzeichenLand_ = landId;
        kennzeichen_ = code;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void comOK_Click();
    void comCancel_Click();
    void comGMap_Click();
    // Normalises a coordinate field on leaving it; false after the invalid-value message.
    bool Koordinate_verlassen(QLineEdit* feld);
    void setChanged() { changed_ = true; }
    void meldung(const QString& text, QWidget* fokus);

    int mode_ = 1;  // 1 new place, 2 stored place
    qint64 ortId_ = 0;
    bool changed_ = false;
    int defaultZone_ = 0;
    bool englisch_ = false;
    qint64 kennzeichenLand_ = 0;  // the country of a code from the web map, 0 for none
    QString kennzeichen_;

    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label5_;
    QLineEdit* inpOrt_;
    QLineEdit* inpRegion_;
    QLineEdit* inpLand_;
    QGroupBox* frameLaenge_;
    QLineEdit* inpLaenge_;
    QRadioButton* butOst_;
    QRadioButton* butWest_;
    QGroupBox* frameBreite_;
    QLineEdit* inpBreite_;
    QRadioButton* butNord_;
    QRadioButton* butSued_;
    QComboBox* comboZeitzone_;
    QPushButton* cmdI_;
    QPushButton* comGMap_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the stored place modally. True after OK stored it; false after Cancel, after OK on an
// unchanged place and when the place is not found; the close box gives the changed flag as it
// stands.
bool Edit_Ort(qint64 Ort_ID, QWidget* parent = nullptr);
// Shows the window for a new place; true unless Cancel was pressed.
bool New_Ort(const QString& Name, const QString& Land, QWidget* parent = nullptr);

}  // namespace Edit_Ort
