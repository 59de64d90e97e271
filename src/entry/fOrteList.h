#pragma once
// The place chooser: lists the places of one country (or of every country whose place names
// contain a text), finds a place by the beginning of its name while the user types, and opens the
// place editor to show, change or create a place; it deletes places, and a country left without
// places when the user agrees.
//
// Callers talk to it through Horoskop_akt: they put the typed place name into Horoskop_akt.Ort
// (the list preselects by it) and the country into Horoskop_akt.Land (the country box starts
// there); OK with a chosen place writes its Ort_ID, Ort and Land into Horoskop_akt and nothing
// else; Cancel and the close box write nothing.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fOrteList {

// The country to select after the place editor stored a place (the editor writes it). Kept for
// the whole run.
extern QString NewLand;

// The prefix search over lines sorted by name: a binary search that stops at the first probe whose
// beginning equals the text (ignoring case), so among several such lines it need not find the
// first; but a line whose place name is the whole text wins over lines whose names only begin
// with it ("Berlin" selects Berlin, not Berlin Köpenick). Returns the line to select: where the
// text would stand when no line begins with it, and never past the last line. -1 for an empty
// list.
int Praefix_Suche(const QStringList& zeilen, const QString& text);

class Form : public QDialog {
    Q_OBJECT
public:
    // suchtext: put into the search field at opening (a typed name that was not found).
    explicit Form(QWidget* parent = nullptr, const QString& suchtext = QString());

    Q_INVOKABLE void Init_Language();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void comboLand_Click();
    void inpText_Change();
    void comSearchall_Click();
    void ComDetails_Click();
    void comNeu_Click();
    void comDelete_Click();
    void comOK_Click();
    void Laender_fuellen(QString land);
    void Orte_fuellen(qint64 landId, const QString& muster);
    qint64 gewaehlterOrt() const;
    void Ort_waehlen(qint64 ortId);
    qint64 gewaehltesLand() const;

    bool englisch_ = false;
    // Off while the window refills the country box itself, whose selection change would refill
    // the list once more.
    bool refill_ = true;

    QLabel* label1_;
    QLabel* label2_;
    QLineEdit* inpText_;
    QComboBox* comboLand_;
    QListWidget* listOrte_;
    QPushButton* comNeu_;
    QPushButton* comDelete_;
    QPushButton* comDetails_;
    QPushButton* comSearchall_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the chooser modally (the way every caller opens it); suchtext as for Form.
void Show(QWidget* parent = nullptr, const QString& suchtext = QString());

}  // namespace fOrteList
