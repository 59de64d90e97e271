/*
 * Edits, for one chart kind at a time, which planets and aspects are active and how large their
 * orbs are. Choosing a kind runs NewHoroskopart, which fills both tables from Config_Horoskopart;
 * saving reads the fields back, hands them to the same catalogue entry and writes it. The
 * catalogues count from 1 and the control arrays from 0, so planet or aspect n sits at index n -
 * 1. aspektZeilen_ limits the aspect rows and has to be known before the first kind is loaded.
 * Switching kinds does not save: entries not saved before are overwritten.
 */
#include "settings/fConf_PlaOrb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::platform::MsgBox;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace fConf_PlaOrb {

Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("fConf_PlaOrb"), 21120);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    comboArt_ = Benannt<QComboBox>(QStringLiteral("Combo_Art"), this);
    framePlanet_ = Benannt<QGroupBox>(QStringLiteral("Frame_planet"), this);
    frameAspekte_ = Benannt<QGroupBox>(QStringLiteral("Frame_aspekte"), this);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), framePlanet_);
    label3_ = Benannt<QLabel>(QStringLiteral("Label3"), framePlanet_);
    label4_ = Benannt<QLabel>(QStringLiteral("Label4"), framePlanet_);
    label5_ = Benannt<QLabel>(QStringLiteral("Label5"), frameAspekte_);
    label6_ = Benannt<QLabel>(QStringLiteral("Label6"), frameAspekte_);
    label7_ = Benannt<QLabel>(QStringLiteral("Label7"), frameAspekte_);

    auto* gp = morvalen::settings::Tabelle(framePlanet_, {label2_, label3_, label4_});
    // Runs once per planet row: i is the index into the control arrays, zeile the row in the
    // layout, and k selects the row colour.
    morvalen::settings::Punktzeilen(gp, [this, gp](int i, int zeile, int k) {
        chkPlanet_[i] = Benannt<QCheckBox>(QStringLiteral("chkPlanet_%1").arg(i), framePlanet_);
        chkPlanet_[i]->setLayoutDirection(Qt::RightToLeft);  // the box right of the caption
        txtOrbis_[i] = Feld(QStringLiteral("txtOrbis_%1").arg(i), framePlanet_);
        txtOrbis_[i]->setAlignment(Qt::AlignCenter);
        txtOrbis_[i]->setFrame(false);
        morvalen::settings::Zeilenfarbe(chkPlanet_[i], k);
        morvalen::settings::Zeilenfarbe(txtOrbis_[i], k);
        gp->addWidget(chkPlanet_[i], zeile, 0, 1, 2);
        gp->addWidget(txtOrbis_[i], zeile, 2);
        // The check runs long after this call, so the two pointers are copied into it. The message
        // is read through this only when needed, which is why Init_Language may set it later.
        QLineEdit* feld = txtOrbis_[i];
        QCheckBox* chk = chkPlanet_[i];
        morvalen::settings::Beim_Verlassen_pruefen(
            feld, [this, feld, chk] { return Orbis_pruefen(feld, chk, 1, meldungPlanet_); });
    });

    auto* ga = morvalen::settings::Tabelle(frameAspekte_, {label5_, label6_, label7_});
    // Rows are built for all Aspektplaetze places; NewHoroskopart later shows only the first
    // aspektZeilen_ of them. The 0 passed to the check asks for whole numbers, where planets have
    // one decimal.
    for (int i = 0; i < Aspektplaetze; ++i) {
        chkAspekt_[i] = Benannt<QCheckBox>(QStringLiteral("chkAspekt_%1").arg(i), frameAspekte_);
        chkAspekt_[i]->setLayoutDirection(Qt::RightToLeft);
        txtOrbisAspekt_[i] = Feld(QStringLiteral("txtOrbisAspekt_%1").arg(i), frameAspekte_);
        txtOrbisAspekt_[i]->setAlignment(Qt::AlignCenter);
        txtOrbisAspekt_[i]->setFrame(false);
        morvalen::settings::Zeilenfarbe(chkAspekt_[i], i);
        morvalen::settings::Zeilenfarbe(txtOrbisAspekt_[i], i);
        ga->addWidget(chkAspekt_[i], i + 1, 0, 1, 2);
        ga->addWidget(txtOrbisAspekt_[i], i + 1, 2);
        QLineEdit* feld = txtOrbisAspekt_[i];
        QCheckBox* chk = chkAspekt_[i];
        morvalen::settings::Beim_Verlassen_pruefen(
            feld, [this, feld, chk] { return Orbis_pruefen(feld, chk, 0, meldungAspekt_); });
    }
    // The empty row below the last aspect takes up spare height, so the rows stay together at the
    // top.
    ga->setRowStretch(Aspektplaetze + 1, 1);

    comDefault_ = Knopf(QStringLiteral("comDefault"), this);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comClose_ = Knopf(QStringLiteral("comClose"), this);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(label1_);
    kopf->addWidget(comboArt_, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(framePlanet_, 0, Qt::AlignTop);
    frames->addWidget(frameAspekte_, 0, Qt::AlignTop);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(comDefault_);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comClose_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addLayout(frames);
    top->addLayout(knoepfe);

    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comDefault_, &QPushButton::clicked, this, [this] { comDefault_Click(); });
    // The fields are not read here, so entries that were not saved are lost with the dialog.
    connect(comClose_, &QPushButton::clicked, this, [this] {
        Config_Horoskopart.Reset();
        done(QDialog::Accepted);
    });

    MVMOD2::Center_Form(this);
    Init_Language();
    plat::ComboBoxTarget ziel(comboArt_);
    Config_Horoskopart.Fill_Combo(ziel, -1, true, true);
    // More aspects than rows: said once, when the dialog opens.
    aspektZeilen_ = morvalen::settings::Aspektzeilen(Config_Aspekte.Anzahl(), Aspektplaetze);
    connect(comboArt_, &QComboBox::activated, this, [this](int) { NewHoroskopart(); });
    if (comboArt_->count() > 0) {
        comboArt_->setCurrentIndex(0);
        // Setting the index from code does not send activated, so the first kind has to be loaded
        // explicitly.
        NewHoroskopart();
    }
    morvalen::settings::Sanduhr_aus();
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Einstellungen der Planeten und Orben", "Settings for planets and orbs"));
    comClose_->setText(T(e, "Schließen", "Close"));
    comOK_->setText(T(e, "Speichern", "Save"));
    comDefault_->setText(QStringLiteral("Standard"));
    label1_->setText(T(e, "Horoskopart", "Horocope type"));
    label2_->setText(QStringLiteral(" Planet"));
    label3_->setText(T(e, "aktiv", "activ"));
    label6_->setText(T(e, "aktiv", "activ"));
    label4_->setText(QStringLiteral("Orbis[°]"));
    label7_->setText(QStringLiteral("Orbis[%]"));
    framePlanet_->setTitle(T(e, "Planeten", "Planets"));
    frameAspekte_->setTitle(T(e, "Aspekte", "Aspects"));
    label5_->setText(T(e, "Aspekt", "Aspect"));
    // The texts from here on are not captions: they are kept for the question and the error
    // messages the handlers show later.
    frage_ = T(e, "Wollen Sie die Standardwerte für diese Parameter und die gewählte Horoskopart wiederherstellen?",
               "Do you want to reset the values for the selected horoscope type to the standard?");
    frageTitel_ = T(e, "Standardwerte rücksetzen", "Restore standard settings");
    meldungPlanet_ = T(e, "Ungültiger Wert für Planeten Orbis", "Invalid value for planet orbis");
    meldungAspekt_ = T(e, "Ungültiger Wert für Aspekt Orbis", "Invalid value for aspect orbis");
    fehlerTitel_ = T(e, "Fehler bei Dateneingabe", "Error in data input");
}

// Fills both tables with the stored values of the selected kind and leaves that kind as the
// catalogue's current entry, which comOK_Click relies on. If Find_ID does not return 1, the
// controls keep what they showed.
void Form::NewHoroskopart() {
    const long id = comboArt_->currentData().toLongLong();
    if (Config_Horoskopart.Find_ID(id) != 1) {
        MsgBox(QStringLiteral("Error in Find_ID for id=") + QString::number(id), plat::vbOKOnly,
               QStringLiteral("Error in NewHoroskopart"));
        return;
    }
    const QLocale loc;
    const int n = Config_Planeten.Anzahl();
    // There are 16 planet places, so further planets are not shown. Planet 1 goes to index 0 and
    // planet 16 to index 15. SetActive is needed for the name; the tick and the orb come from the
    // chart kind.
    for (int p = 1; p <= n && p <= 16; ++p) {
        Config_Planeten.SetActive(p);
        chkPlanet_[p - 1]->setText(Config_Planeten.Name());
        chkPlanet_[p - 1]->setChecked(Config_Horoskopart.Planet_aktiv(p));
        txtOrbis_[p - 1]->setText(loc.toString(Config_Horoskopart.Planet_Orbis(p), 'f', 1));
    }
    // Hiding every aspect row first and then showing those in use gives the same picture whatever
    // was visible before.
    for (int i = 0; i < Aspektplaetze; ++i) {
        chkAspekt_[i]->setVisible(false);
        txtOrbisAspekt_[i]->setVisible(false);
    }
    for (int a = 1; a <= aspektZeilen_; ++a) {
        // An id without a row in the aspect table shows an empty caption.
        const bool da = Config_Aspekte.Find_ID(a) == a;
        chkAspekt_[a - 1]->setVisible(true);
        txtOrbisAspekt_[a - 1]->setVisible(true);
        chkAspekt_[a - 1]->setText(da ? Config_Aspekte.Name() : QString());
        chkAspekt_[a - 1]->setChecked(Config_Horoskopart.Aspekt_Aktiv(a));
        // std::round sends halves away from zero, so 12.5 is shown as 13.
        txtOrbisAspekt_[a - 1]->setText(loc.toString(std::round(Config_Horoskopart.Aspekt_Orbis(a, true)), 'f', 0));
    }
}

// Checks one orb field and tells whether it holds a number. A good value is rewritten in a uniform
// form: with nachkomma 1 a 2 becomes 2.0 in the locale's notation, with 0 a 12.4 becomes 12. A bad
// one stays as typed, and the message names the row by the caption of its check box.
bool Form::Orbis_pruefen(QLineEdit* feld, QCheckBox* zeile, int nachkomma, const QString& meldung) {
    double wert = 0;
    if (morvalen::settings::Zahl_lesen(feld->text(), wert)) {
        feld->setText(QLocale().toString(nachkomma == 0 ? std::round(wert) : wert, 'f', nachkomma));
        return true;
    }
    MsgBox(meldung + QLatin1Char(' ') + zeile->text(), plat::vbOKOnly, fehlerTitel_);
    return false;
}

// Works in two passes, first reading the fields into local arrays and then handing them to the
// catalogue. gut is part of each loop condition, so the first failure skips the rest of both
// passes.
void Form::comOK_Click() {
    // Everything is read before anything is taken over, so that a bad field leaves the catalogue
    // as it was.
    const int n = std::min(Config_Planeten.Anzahl(), 16);
    std::array<double, 16> orbPlanet{};
    std::array<int, Aspektplaetze> orbAspekt{};
    bool gut = true;
    for (int p = 1; p <= n && gut; ++p)
        gut = morvalen::settings::Zahl_lesen(txtOrbis_[p - 1]->text(), orbPlanet[p - 1]);
    for (int a = 1; a <= aspektZeilen_ && gut; ++a) {
        double v = 0;
        gut = morvalen::settings::Zahl_lesen(txtOrbisAspekt_[a - 1]->text(), v);
        const double r = std::nearbyint(v);  // a half goes to the even number
        // The range is tested before the cast, so a value outside 16 bits, such as 40000, counts
        // as bad input and is not cut down.
        gut = gut && r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max();
        if (gut) orbAspekt[a - 1] = static_cast<int>(r);
    }
    // There is no Find_ID here: the values go into the entry that NewHoroskopart made current.
    for (int p = 1; p <= n && gut; ++p) {
        Config_Horoskopart.Planet_aktiv(p, chkPlanet_[p - 1]->isChecked());
        Config_Horoskopart.Planet_Orbis(p, static_cast<float>(orbPlanet[p - 1]));
    }
    // The orb of an aspect is set only when its active flag was accepted, and the first refusal
    // ends the loop.
    for (int a = 1; a <= aspektZeilen_ && gut; ++a)
        gut = Config_Horoskopart.Aspekt_Aktiv(a, chkAspekt_[a - 1]->isChecked()) &&
              Config_Horoskopart.Aspekt_Orbis_set(a, orbAspekt[a - 1]);
    // Fields that could not be read and values the catalogue refused both end here, before
    // Write_Data is reached.
    if (!gut) {
        MsgBox(meldungPlanet_, plat::vbOKOnly, fehlerTitel_);
        return;
    }
    // The catalogue reports a failed write itself and rolls it back.
    Config_Horoskopart.Write_Data();
}

// Goes on only if the user agrees and Schaden_melden returns false. Planets and aspects are both
// reset for the kind in the list, and NewHoroskopart then reads the values back, which also
// replaces unsaved entries in the fields.
void Form::comDefault_Click() {
    if (!plat::Frage_vor_Verlust(frage_, frageTitel_)) return;
    if (Schaden_melden(fehlerTitel_)) return;
    const long id = comboArt_->currentData().toLongLong();
    Config_Horoskopart.Default_Planeten(id);
    Config_Horoskopart.Default_Aspekte(id);
    NewHoroskopart();
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace fConf_PlaOrb
