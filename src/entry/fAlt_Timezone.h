#pragma once
// The alternative time zone: replaces the zone of the chart's place by a free time shift, or goes
// back to the zone of the place, and offers the local mean time of the place as a ready shift.
// Opened by the birth-data dialog's "Zeitzone ändern"; OK writes Alt_Zeitzone, Zeitzone and
// Zeitzone_Kurzname of Horoskop_akt, every other way out writes nothing.
#include <QDialog>

#include "dbcore/DBService2_Orte.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fAlt_Timezone {

class Form : public QDialog {
    Q_OBJECT
public:
    // parent: the birth-data dialog, beside which the window opens.
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Modus(bool frei);
    void com_Lokalzeit_Click();
    // Tests and rewrites the shift text; false after the invalid-shift message.
    bool Verschiebung_pruefen();
    void com_OK_Click();

    Ort_Daten ort_;
    bool englisch_ = false;

    QRadioButton* optZeitzone_;
    QRadioButton* optBeliebig_;
    QLineEdit* textVerschiebung_;
    QPushButton* comLokalzeit_;
    QPushButton* cmdI_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the window modally beside parent.
void Show(QWidget* parent = nullptr);

}  // namespace fAlt_Timezone
