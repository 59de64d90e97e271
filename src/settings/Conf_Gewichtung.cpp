/*
 * Lets the user edit two whole-number weights per chart point, one for its sign and one for its
 * house, plus the choice between them. The constructor builds the rows, then Update_Gewichtung
 * copies the values of Config_Gewichtung into the controls, where edits stay until OK. comOK_Click
 * reads every field into local arrays before it changes the shared catalogue, then has the
 * catalogue write itself. Rows and arrays count from 0 while the catalogues count points from 1,
 * so row k belongs to point k + 1.
 */
#include "settings/Conf_Gewichtung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "config/clCGewichtung.h"
#include "config/clCPlaneten.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::platform::MsgBox;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace Conf_Gewichtung {

Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("Conf_Gewichtung"), 21150);
    framePlaneten_ = Benannt<QGroupBox>(QStringLiteral("Frame_Planeten"), this);
    frameOptionen_ = Benannt<QGroupBox>(QStringLiteral("Frame_Optionen"), this);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), framePlaneten_);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), framePlaneten_);
    label3_ = Benannt<QLabel>(QStringLiteral("Label3"), framePlaneten_);
    // The header labels are handed over in column order, which is not the order of their numbers:
    // Planet, Zeichen, Haus. The rows below place their widgets in columns 0, 1 and 2 to match.
    auto* g = morvalen::settings::Tabelle(framePlaneten_, {label2_, label1_, label3_});
    // k is the index into the three widget arrays, r the grid row and zeile the number that picks
    // the row colour. The arrays must be filled before Update_Gewichtung runs at the end of the
    // constructor.
    morvalen::settings::Punktzeilen(g, [this, g](int k, int r, int zeile) {
        labPlanet_[k] = Benannt<QLabel>(QStringLiteral("labPlanet_%1").arg(k), framePlaneten_);
        tZeichen_[k] = Feld(QStringLiteral("tZeichen_%1").arg(k), framePlaneten_);
        tHaus_[k] = Feld(QStringLiteral("tHaus_%1").arg(k), framePlaneten_);
        // Luzifer, set apart, is white like a first row.
        for (QWidget* w : {static_cast<QWidget*>(labPlanet_[k]), static_cast<QWidget*>(tZeichen_[k]),
                           static_cast<QWidget*>(tHaus_[k])})
            morvalen::settings::Zeilenfarbe(w, zeile == 15 ? 0 : zeile);
        g->addWidget(labPlanet_[k], r, 0);
        g->addWidget(tZeichen_[k], r, 1);
        g->addWidget(tHaus_[k], r, 2);
        for (QLineEdit* feld : {tZeichen_[k], tHaus_[k]}) {
            feld->setAlignment(Qt::AlignCenter);
            // feld and k are captured by value because the check runs long after this loop has
            // ended. k lets the message name the point the field belongs to.
            morvalen::settings::Beim_Verlassen_pruefen(feld, [this, feld, k] { return Feld_pruefen(feld, k); });
        }
    });

    optHaus_ = Benannt<QRadioButton>(QStringLiteral("opt_Haus"), frameOptionen_);
    optZeichen_ = Benannt<QRadioButton>(QStringLiteral("opt_Zeichen"), frameOptionen_);
    auto* fo = new QVBoxLayout(frameOptionen_);
    fo->addWidget(optHaus_);
    fo->addWidget(optZeichen_);
    comStandard_ = Knopf(QStringLiteral("Com_Standard"), this);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("comCancel"), this);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frameOptionen_);
    rechts->addStretch(1);
    rechts->addWidget(comStandard_);
    rechts->addWidget(comOK_);
    rechts->addWidget(comCancel_);
    auto* top = new QHBoxLayout(this);
    top->addWidget(framePlaneten_);
    top->addLayout(rechts);

    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comStandard_, &QPushButton::clicked, this, [this] { Com_Standard_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    MVMOD2::Center_Form(this);
    Init_Language();
    // Needs the finished rows, since it writes through the pointers in labPlanet_, tZeichen_ and
    // tHaus_.
    Update_Gewichtung();
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Einstellen der Planetengewichtung", "Configuration of planet weighting"));
    frameOptionen_->setTitle(T(e, "Zeichen / Haus", "sign / house"));
    optHaus_->setText(T(e, "Gewichtung in Zeichen und Haus getrennt", "Weighting seperated in sign and house"));
    optZeichen_->setText(T(e, "Nur Gewichtung in Zeichen", "Only weighting in sign"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    comStandard_->setText(QStringLiteral("Standard"));
    framePlaneten_->setTitle(T(e, "Planeten", "Planets"));
    label2_->setText(QStringLiteral(" Planet"));
    label1_->setText(T(e, "Zeichen", "Sign"));
    label3_->setText(T(e, "Haus", "House"));
}

// Also serves Com_Standard_Click, so whatever was typed and not stored is overwritten here.
void Form::Update_Gewichtung() {
    // The arrays have 16 places, so a longer point catalogue is cut off there. With a shorter one
    // the remaining rows are left as they are.
    const int n = std::min(Config_Planeten.Anzahl(), 16);
    for (int p = 1; p <= n; ++p) {
        // Name() takes no index and answers for the active point, so SetActive(p) has to come
        // first. The loop leaves the last point active.
        Config_Planeten.SetActive(p);
        labPlanet_[p - 1]->setText(Config_Planeten.Name());
        tZeichen_[p - 1]->setText(QString::number(Config_Gewichtung.Planet_Zeichen(p)));
        tHaus_[p - 1]->setText(QString::number(Config_Gewichtung.Planet_Haus(p)));
    }
    (Config_Gewichtung.Planeten_ZuH ? optHaus_ : optZeichen_)->setChecked(true);
}

bool Form::Feld_pruefen(QLineEdit* feld, int k) {
    double wert = 0;
    if (morvalen::settings::Zahl_lesen(feld->text(), wert)) {
        feld->setText(QLocale().toString(std::round(wert), 'f', 0));
        return true;
    }
    const bool e = morvalen::settings::Englisch();
    MsgBox(T(e, "Ungültiger Wert für", "Invalid value for") + QLatin1Char(' ') + labPlanet_[k]->text(), plat::vbOKOnly,
           T(e, "Fehler bei Dateneingabe", "Error in data input"));
    return false;
}

void Form::comOK_Click() {
    // Every field is read first: one that is no weight stores nothing.
    std::array<int16_t, 16> zeichen{}, haus{};
    const int n = std::min(Config_Planeten.Anzahl(), 16);
    for (int k = 0; k < n; ++k) {
        for (QLineEdit* feld : {tZeichen_[k], tHaus_[k]}) {
            double wert = 0;
            const bool zahl = morvalen::settings::Zahl_lesen(feld->text(), wert);
            // Rounding comes before the range test, so 32767.4 is stored as 32767 while 32767.5
            // becomes 32768 and is refused. The cast further down therefore only sees values that
            // fit.
            wert = std::round(wert);
            if (!zahl || wert < std::numeric_limits<int16_t>::min() || wert > std::numeric_limits<int16_t>::max()) {
                const bool e = morvalen::settings::Englisch();
                MsgBox(T(e, "Ungültiger Wert für", "Invalid value for") + QLatin1Char(' ') + labPlanet_[k]->text(),
                       plat::vbOKOnly, T(e, "Fehler bei Dateneingabe", "Error in data input"));
                // Puts the user back into the field at fault. The return leaves the catalogue
                // untouched, even when earlier rows were fine.
                feld->setFocus(Qt::OtherFocusReason);
                return;
            }
            (feld == tZeichen_[k] ? zeichen : haus)[k] = static_cast<int16_t>(wert);
        }
    }
    // From here on all values are known to fit. Points count from 1, the arrays from 0.
    for (int p = 1; p <= n; ++p) {
        Config_Gewichtung.Planet_Zeichen(p, zeichen[p - 1]);
        Config_Gewichtung.Planet_Haus(p, haus[p - 1]);
    }
    // One flag covers both option buttons: true for separate weights in sign and house, false for
    // the sign only.
    Config_Gewichtung.Planeten_ZuH = optHaus_->isChecked();
    if (Config_Gewichtung.Write_Gewichtung()) {
        done(QDialog::Accepted);
        return;
    }
    // The catalogue has said why; it goes back to what is stored, and the dialog stays open with
    // the user's values.
    Config_Gewichtung.Reload();
}

void Form::Com_Standard_Click() {
    const bool e = morvalen::settings::Englisch();
    if (!plat::Frage_vor_Verlust(T(e, "Wollen Sie die Standardwerte für die Gewichtung wiederherstellen?",
                                   "Do you want to reset the values for the weights to the standard?"),
                                 T(e, "Standardwerte rücksetzen", "Restore standard settings")))
        return;
    // Replaces the weights in memory and writes them at once, without waiting for OK. A later
    // Abbruch does not bring the old weights back, which is why the user is asked first.
    Config_Gewichtung.Standard();
    Config_Gewichtung.Write_Gewichtung();
    Update_Gewichtung();
}

// exec() blocks until the dialog is closed, so the form can live on the stack.
void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Conf_Gewichtung
