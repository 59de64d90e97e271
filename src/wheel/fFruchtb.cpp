#include "wheel/fFruchtb.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/DerivedCharts.h"
#include "horoscope/clHoroskop.h"
#include "wheel/FormJahr.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::wheel {

using morvalen::entry::Benannt;
using morvalen::entry::Knopf;

fFruchtb::fFruchtb(QWidget* parent) : QDialog(parent) {
    morvalen::entry::Dialog_einrichten(this, QStringLiteral("fFruchtb"));
    morvalen::entry::Set_HelpContextID(this, 200);

    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    label1_->setWordWrap(true);
    label1_->setFixedWidth(3375 / 15);
    inpJahr_ = morvalen::entry::Feld(QStringLiteral("inpJahr"), this);
    inpJahr_->setFixedWidth(855 / 15);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("comCancel"), this);
    comOK_->setDefault(true);
    for (QPushButton* b : {comOK_, comCancel_}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    comOK_->setText(QStringLiteral("OK"));

    auto* jahr = new QHBoxLayout;
    jahr->addStretch(1);
    jahr->addWidget(inpJahr_);
    jahr->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    knoepfe->addStretch(1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(label1_);
    top->addLayout(jahr);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, &QDialog::reject);

    Init_Language();
    inpJahr_->setText(QString::number(QDate::currentDate().year()));
}

void fFruchtb::Init_Language() {
    englisch_ = morvalen::entry::Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Fertility Cycle") : QStringLiteral("Fruchtbarkeitszyklus"));
    label1_->setText(
        e ? QStringLiteral("Please enter the year for the calculation of the first fertility horoscope. You can "
                           "proceed to further fertility horoscopes with the adjust time function (menue Extras - "
                           "Time adjustment)")
          : QStringLiteral("Bitte geben Sie das Jahr ein, für das das erste Fruchtbarkeitshoroskop berechnet werden "
                           "soll. Die weiteren Fruchtbarkeitshoroskope erhalten Sie dann mit der Korrektur "
                           "(Menüpunkte Extras-Korrektur)"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
}

void fFruchtb::comOK_Click() {
    // A whole year in the range the lunation searches are made for; anything else stays in the
    // field to be corrected.
    bool ok = false;
    const int jahr = inpJahr_->text().trimmed().toInt(&ok);
    if (!ok || jahr < morvalen::horoscope::kLunationsjahr_min || jahr > morvalen::horoscope::kLunationsjahr_max) {
        Meldung_Ungueltiges_Jahr(englisch_);
        inpJahr_->setFocus(Qt::OtherFocusReason);
        inpJahr_->selectAll();
        return;
    }
    Rechne_Fruchtbarkeit(jahr);
    GrafikHost& host = grafikHost();
    if (host.Daten_Anzeigen) host.Daten_Anzeigen();
    if (Grafik* g = Grafik::instance()) g->Draw_Chart();
    accept();
}

void Rechne_Fruchtbarkeit(int Jahr) {
    // The search from 1 February walks back to the return within half a month of 1 January; when
    // that one still lies in December, the search from 28 February finds the first of January.
    int jahr = Jahr, monat = 2, tag = 1, stunde = 0, minute = 0, sekunde = 0;
    Service::Rechne_Mondphasen_Wiederkehr(0, jahr, monat, tag, stunde, minute, sekunde);
    if (jahr != Jahr) {
        jahr = Jahr, monat = 2, tag = 28, stunde = 0, minute = 0, sekunde = 0;
        Service::Rechne_Mondphasen_Wiederkehr(0, jahr, monat, tag, stunde, minute, sekunde);
    }

    clHoroskop& h = Horoskop_akt;
    h.Name(h.Name() + QStringLiteral(" F-Zyklus"));
    h.Tag(tag);
    h.Monat(monat);
    h.Jahr(jahr);
    h.zeit(QTime(stunde, minute, sekunde));
    // Kept under the stored chart's id, the next "Neu Rechnen" or time correction would store the
    // fertility chart over it; a combin would even be moved back to the mean moment of its
    // references. As a new temporary chart it keeps its own moment and place.
    h.New_Horoskop();
    h.Ordner_ID(9999);
    h.Rechne_Horoskop(false);
}

void Zeige_fFruchtb(QWidget* parent) {
    fFruchtb dialog(parent);
    dialog.exec();
}

}  // namespace morvalen::wheel
