/*
 * Loads the settings of the current-sky chart into a dialog, resolves the typed place to a
 * database id and writes the row back on OK. The constructor fills the house list and ends with
 * Laden, which reads the row and checks its place against the place table. A new place name goes
 * through Ort_nachschlagen_mit_Liste, which may open the place list; the name travels there and
 * back through the shared Horoskop_akt. Three members steer the rest: ortId_ is the place last
 * shown, ortBeimEintritt_ the text already dealt with, and changed_ decides whether Com_OK_Click
 * checks and writes at all.
 */
#include "settings/Conf_akt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>

#include "astro/CoordText.h"
#include "config/Ortstexte.h"
#include "config/clCHausersystem.h"
#include "config/clCParameter.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "entry/fOrteList.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::platform::MsgBox;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace Conf_akt {
namespace {

const QString kNullKoordinate = QStringLiteral("0\u00B0 0'");
const QString kTitelLaden = QStringLiteral("Conf_akt.Form_Load");

QSqlDatabase horoskop() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

}  // namespace

// False also covers a failed SELECT, and z then keeps the values it came with. The lowest rowid is
// read here and is also the row Zeile_schreiben updates, so both work on the same one even if the
// table holds several.
bool Zeile_lesen(Zeile& z) {
    QSqlQuery q(horoskop());
    if (!q.exec(QStringLiteral("SELECT \"Ort_ID\", \"Ort\", \"Land\", \"Sommerzeit\", \"Häusersystem_ID\" "
                               "FROM \"C_Aktuelles_Horoskop\" ORDER BY rowid LIMIT 1")) ||
        !q.next())
        return false;
    // A null id reads as 0. For the house system, 0 is the value that means no houses.
    z.Ort_ID = static_cast<long>(q.value(0).toLongLong());
    z.Ort = q.value(1).toString();
    z.Land = q.value(2).toString();
    z.Sommerzeit = q.value(3).toDouble();  // Null reads as 0
    z.Haeusersystem_ID = static_cast<long>(q.value(4).toLongLong());
    return true;
}

// Tries the UPDATE first and inserts only when it hit no row, all in one transaction. The first
// error text found stops the later steps, leads to the rollback and is shown in the message.
bool Zeile_schreiben(const Zeile& z) {
    if (Schaden_melden(QStringLiteral("Morvalen"))) return false;
    QSqlDatabase d = horoskop();
    morvalen::db::Transaction tx(d);
    QSqlQuery q(d);
    QString fehler;
    // Both statements below name their columns in this order, and the values are bound by
    // position, so a new column has to go into the list and into both statements at the same
    // place.
    const QVariantList werte = {static_cast<qint64>(z.Ort_ID), z.Ort, z.Land, z.Sommerzeit,
                                static_cast<qint64>(z.Haeusersystem_ID)};
    q.prepare(
        QStringLiteral("UPDATE \"C_Aktuelles_Horoskop\" SET \"Ort_ID\" = ?, \"Ort\" = ?, \"Land\" = ?, "
                       "\"Sommerzeit\" = ?, \"Häusersystem_ID\" = ? "
                       "WHERE rowid = (SELECT min(rowid) FROM \"C_Aktuelles_Horoskop\")"));
    for (const QVariant& w : werte) q.addBindValue(w);
    if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    // In an empty table min(rowid) is null and the comparison matches nothing, so the UPDATE
    // succeeds with 0 rows. That is the sign to insert; with a row present the count is 1 and this
    // step is skipped.
    if (fehler.isEmpty() && q.numRowsAffected() == 0) {
        q.prepare(
            QStringLiteral("INSERT INTO \"C_Aktuelles_Horoskop\" (\"Ort_ID\", \"Ort\", \"Land\", \"Sommerzeit\", "
                           "\"Häusersystem_ID\") VALUES (?, ?, ?, ?, ?)"));
        for (const QVariant& w : werte) q.addBindValue(w);
        if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    }
    if (fehler.isEmpty() && !tx.commit()) fehler = morvalen::db::Meldung(d.lastError());
    if (!fehler.isEmpty()) {
        tx.rollback();
        MsgBox(
            QStringLiteral("Die Einstellungen für das aktuelle Horoskop konnten nicht gespeichert werden: ") + fehler,
            plat::vbOKOnly | plat::vbExclamation, QStringLiteral("Morvalen"));
        return false;
    }
    return true;
}

// The order at the end matters: the house list must be filled before Laden, which searches it for
// the stored system and notes the selected entry for later comparison.
Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("Conf_akt"), 21160);
    frameOrt_ = Benannt<QGroupBox>(QStringLiteral("Frame_Ort"), this);
    label4_ = Benannt<QLabel>(QStringLiteral("Label4"), frameOrt_);
    label5_ = Benannt<QLabel>(QStringLiteral("Label5"), frameOrt_);
    label6_ = Benannt<QLabel>(QStringLiteral("Label6"), frameOrt_);
    label7_ = Benannt<QLabel>(QStringLiteral("Label7"), frameOrt_);
    label8_ = Benannt<QLabel>(QStringLiteral("Label8"), frameOrt_);
    inpOrt_ = Feld(QStringLiteral("Inp_Ort"), frameOrt_);
    labLand_ = Benannt<QLabel>(QStringLiteral("Lab_Land"), frameOrt_);
    labLaenge_ = Benannt<QLabel>(QStringLiteral("Lab_Laenge"), frameOrt_);
    labBreite_ = Benannt<QLabel>(QStringLiteral("Lab_Breite"), frameOrt_);
    labZeitzone_ = Benannt<QLabel>(QStringLiteral("Lab_Zeitzone"), frameOrt_);
    chkSommerzeit_ = Benannt<QCheckBox>(QStringLiteral("Chk_Sommerzeit"), this);
    inpSommerStd_ = Feld(QStringLiteral("Inp_Sommer_Std"), this);
    labStunden_ = Benannt<QLabel>(QStringLiteral("Lab_Stunden"), this);
    chkHaeuser_ = Benannt<QCheckBox>(QStringLiteral("Chk_Haeuser"), this);
    comboHaeuser_ = Benannt<QComboBox>(QStringLiteral("Combo_Haeusersystem"), this);
    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    comOK_->setDefault(true);

    auto* g = new QGridLayout(frameOrt_);
    // The two arrays run in parallel: entry i of each forms grid row i, so both must keep the same
    // length and order.
    QLabel* namen[] = {label4_, label5_, label6_, label7_, label8_};
    QWidget* werte[] = {inpOrt_, labLand_, labLaenge_, labBreite_, labZeitzone_};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(namen[i], i, 0);
        g->addWidget(werte[i], i, 1);
    }
    auto* sommer = new QHBoxLayout;
    sommer->addWidget(chkSommerzeit_);
    sommer->addWidget(inpSommerStd_);
    sommer->addWidget(labStunden_);
    sommer->addStretch(1);
    auto* haeuser = new QHBoxLayout;
    haeuser->addWidget(chkHaeuser_);
    haeuser->addWidget(comboHaeuser_, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frameOrt_);
    top->addLayout(sommer);
    top->addLayout(haeuser);
    top->addLayout(knoepfe);

    inpSommerStd_->setMaximumWidth(60);
    // Stays in the hidden field when the stored hours are 0, so ticking the box later offers 1
    // hour.
    inpSommerStd_->setText(QStringLiteral("1"));
    inpSommerStd_->setVisible(false);
    labStunden_->setVisible(false);
    chkHaeuser_->setChecked(true);
    labLand_->setText(QStringLiteral("Land"));
    labLaenge_->setText(QStringLiteral("° östlich"));
    labBreite_->setText(QStringLiteral("° nördlich"));
    labZeitzone_->setText(QStringLiteral("MEZ, + 1 Std"));

    inpOrt_->installEventFilter(this);
    inpSommerStd_->installEventFilter(this);
    // clicked comes only from the user, not from setChecked. Laden can therefore set both boxes
    // without marking the dialog as changed, but must show or hide the dependent controls itself.
    connect(chkSommerzeit_, &QCheckBox::clicked, this, [this](bool an) {
        inpSommerStd_->setVisible(an);
        labStunden_->setVisible(an);
        changed_ = true;
    });
    connect(chkHaeuser_, &QCheckBox::clicked, this, [this](bool an) {
        comboHaeuser_->setVisible(an);
        changed_ = true;
    });
    // textEdited is not sent for setText, so neither loading nor the rewriting of the number on
    // leaving the field counts as a change.
    connect(inpSommerStd_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    // A choice counts when it differs from the system shown, also while the list keeps the focus.
    connect(comboHaeuser_, &QComboBox::activated, this, [this](int) {
        // The flag is only ever set here: choosing another system and then the first one again
        // still leaves the dialog changed.
        if (comboHaeuser_->currentData().toLongLong() != haeuserBeimLaden_) changed_ = true;
    });
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    plat::ComboBoxTarget ziel(comboHaeuser_);
    Config_Hausersystem.Fill_Combo(ziel, Horoskop_akt.Typ_ID());
    Init_Language();
    MVMOD2::Center_Form(this);
    Laden();
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Einstellungen für aktuelles Horoskop", "Settings for current horoscope"));
    frameOrt_->setTitle(T(e, "Ort für aktuelles Horoskop", "Location for current horoscope"));
    label4_->setText(T(e, "Ort", "Place"));
    label5_->setText(T(e, "Land", "Country"));
    label6_->setText(T(e, "Länge", "Longitude"));
    label7_->setText(T(e, "Breite", "Latitude"));
    label8_->setText(T(e, "Zeitzone", "Timezone"));
    chkSommerzeit_->setText(T(e, "Sommerzeit", "Daylight saving"));
    labStunden_->setText(T(e, "Stunden", "hours"));
    chkHaeuser_->setText(T(e, "Häuser", "Houses"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
}

// Clearing the name together with the id makes Com_OK_Click refuse to write a changed dialog until
// a place is found.
void Form::Ort_unbekannt() {
    inpOrt_->clear();
    labLand_->setText(QStringLiteral("(unbekannt)"));
    labLaenge_->setText(kNullKoordinate);
    labBreite_->setText(kNullKoordinate);
    labZeitzone_->setText(QStringLiteral("... 0 Std"));
    ortId_ = 0;
}

// Fills the labels and takes over the id, but leaves the name field alone; callers set that text
// themselves. With mitStunden the zone's offset follows its name, as after a lookup; Laden shows
// the name only.
void Form::Ort_anzeigen(const Ort_Daten& od, bool mitStunden) {
    // The compass words and the zones of Europe in the dialog's language, as the data panel has
    // them; the hours' unit "Std" is the same in both.
    const morvalen::config::Ortstexte t = morvalen::config::Ortstexte::forLanguage(morvalen::settings::Englisch());
    labLand_->setText(od.Land);
    labLaenge_->setText(t.Koordinate(COMMON::Convert_Laenge_to_String(od.Laenge)));
    labBreite_->setText(t.Koordinate(MVMOD2::Convert_Breite_to_String(od.Breite)));
    // The offset uses the decimal sign of the user's locale: 5.5 appears as 5,5 where the comma is
    // usual.
    const std::string komma = QLocale().decimalPoint().toStdString();
    labZeitzone_->setText(
        mitStunden ? t.Zone(od.Zeitzone_Kurzname) +
                         QString::fromStdString(morvalen::basic::FormatSingle(od.Zeitzone, "  ##0.0 ", komma)) +
                         QStringLiteral("Std")
                   : t.Zone(od.Zeitzone_Kurzname));
    ortId_ = od.Ort_ID;
}

void Form::Laden() {
    Zeile z;
    if (!Zeile_lesen(z)) {
        MsgBox(QStringLiteral("Daten für Aktuelles Horoskop nicht gefunden"), plat::vbOKOnly, kTitelLaden);
        Ort_unbekannt();
        chkSommerzeit_->setChecked(false);
        chkHaeuser_->setChecked(false);
        // The list goes with its box, as a click on the box hides it: no system shown for houses off.
        comboHaeuser_->setVisible(false);
        // With no row to start from, the dialog counts as changed at once, so OK asks for a place
        // and writes a row instead of just closing.
        changed_ = true;
        return;
    }
    Ort_Daten od;
    od.Ort_ID = z.Ort_ID;
    if (DBService2::Load_Ort(od) != 1) {
        MsgBox(QStringLiteral("Ort nicht gefunden; ID=") + QString::number(z.Ort_ID), plat::vbOKOnly, kTitelLaden);
        return;
    }
    // The id alone is not trusted to name the place: its name in the place table must match the
    // stored one, upper and lower case aside, before anything is shown.
    if (morvalen::db::compareNoCase(z.Ort, od.Ort) != 0) {
        MsgBox(
            QStringLiteral("Ortsname stimmt nicht überein; DB=") + od.Ort + QStringLiteral("; Horoskop_akt=") + z.Ort,
            plat::vbOKOnly, kTitelLaden);
        return;
    }
    inpOrt_->setText(od.Ort);
    // Marks the loaded name as dealt with, so that OK without an edit starts no lookup.
    ortBeimEintritt_ = od.Ort;
    Ort_anzeigen(od, false);
    // Rounded to whole hours: 1.0 shows as 1, while 0.4 becomes 0 and leaves the box unticked and
    // the field hidden.
    const long stunden = std::lround(z.Sommerzeit);
    chkSommerzeit_->setChecked(stunden != 0);
    inpSommerStd_->setVisible(stunden != 0);
    labStunden_->setVisible(stunden != 0);
    if (stunden != 0) inpSommerStd_->setText(QString::number(stunden));
    chkHaeuser_->setChecked(z.Haeusersystem_ID != 0);
    comboHaeuser_->setVisible(z.Haeusersystem_ID != 0);
    if (z.Haeusersystem_ID != 0) {
        const int i = comboHaeuser_->findData(QVariant::fromValue<qint64>(z.Haeusersystem_ID));
        // An id that is not in the list leaves the selection as Fill_Combo made it.
        if (i >= 0) comboHaeuser_->setCurrentIndex(i);
    }
    // Taken from the list and not from the row, so that it is the system actually selected. With
    // houses off it is the hidden entry, and choosing that one after ticking the box is no further
    // change; an empty list gives 0.
    haeuserBeimLaden_ = comboHaeuser_->currentIndex() >= 0 ? comboHaeuser_->currentData().toLongLong() : 0;
    changed_ = false;
}

// r is the result of Find_Ort for the typed name. With 0 or 2 the place list opens and the name
// and country found in Horoskop_akt afterwards are looked up, which replaces r. With 1 the lookup
// is only repeated, because the caller's record is not passed in. A final r of 1 or 2 shows the
// place; with another value the place becomes unknown.
void Form::Ort_nachschlagen_mit_Liste(qint16 r) {
    Ort_Daten od;
    od.Ort = inpOrt_->text();
    if (r == 0 || r == 2) {
        Horoskop_akt.Ort(inpOrt_->text());
        fOrteList::Show(this);
        inpOrt_->setText(Horoskop_akt.Ort());
        od = Ort_Daten();
        od.Ort = inpOrt_->text();
        od.Land = Horoskop_akt.Land();
        r = DBService2::Find_Ort(od);
    } else {
        DBService2::Find_Ort(od);
    }
    if (r != 1 && r != 2) {
        Ort_unbekannt();
    } else {
        Ort_anzeigen(od, true);
    }
    // Remembers the text as it stands after the lookup, possibly changed by the list or cleared,
    // so that leaving the field or pressing OK does not repeat the same search.
    ortBeimEintritt_ = inpOrt_->text();
}

// Runs when the focus leaves the field and again from Com_OK_Click; an unchanged text ends it at
// once, so the second call costs nothing.
void Form::Ort_verlassen() {
    if (inpOrt_->text() == ortBeimEintritt_) return;
    changed_ = true;
    Ort_Daten od;
    od.Ort = inpOrt_->text();
    Ort_nachschlagen_mit_Liste(DBService2::Find_Ort(od));
}

void Form::Ort_Doppelklick() {
    Horoskop_akt.Ort(inpOrt_->text());
    fOrteList::Show(this);
    inpOrt_->setText(Horoskop_akt.Ort());
    Ort_Daten od;
    od.Ort = inpOrt_->text();
    od.Land = Horoskop_akt.Land();
    const qint16 r = DBService2::Find_Ort(od);
    if (r != 1 && r != 2)
        Ort_unbekannt();
    else
        Ort_anzeigen(od, true);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (watched == inpOrt_) {
        if (e->type() == QEvent::FocusIn) ortBeimEintritt_ = inpOrt_->text();
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching windows or opening a popup is not leaving the field. Without this the list
            // window opened by a lookup could itself start another one.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Ort_verlassen();
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            Ort_Doppelklick();
            // The event ends here, so the field does not also select the word under the mouse.
            return true;
        }
    } else if (watched == inpSommerStd_ && e->type() == QEvent::FocusOut) {
        // Replaces the text by the number Val reads from it, so the user sees what Com_OK_Click,
        // which uses Val as well, makes of the entry.
        inpSommerStd_->setText(
            QString::fromStdString(morvalen::basic::Str(morvalen::basic::Val(inpSommerStd_->text().toStdString()))));
    }
    return QDialog::eventFilter(watched, e);
}

void Form::Com_OK_Click() {
    // Enter takes OK without leaving the place field: a name typed there is looked up first.
    if (inpOrt_->text() != ortBeimEintritt_) Ort_verlassen();
    // Without a change the dialog closes before any check, and the stored row is not rewritten.
    if (!changed_) {
        done(QDialog::Accepted);
        return;
    }
    if (inpOrt_->text().isEmpty()) {
        MsgBox(QStringLiteral("Ort eingeben"), plat::vbOKOnly, QStringLiteral("Eingabe unvollständig"));
        inpOrt_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row names one place: its id, its name and its country belong together.
    Ort_Daten od;
    od.Ort_ID = ortId_;
    // The id belongs to the place last shown, while the text may have been edited since. Loading
    // the place by id and comparing its name catches an id of 0, a place no longer in the table
    // and a name that does not belong to the id.
    if (ortId_ == 0 || DBService2::Load_Ort(od) != 1 || morvalen::db::compareNoCase(od.Ort, inpOrt_->text()) != 0) {
        MsgBox(QStringLiteral("Der Ort \"") + inpOrt_->text() +
                   QStringLiteral("\" ist nicht eindeutig bestimmt; bitte den Ort neu auswählen"),
               plat::vbOKOnly, QStringLiteral("Eingabe unvollständig"));
        inpOrt_->setFocus(Qt::OtherFocusReason);
        return;
    }
    Zeile z;
    z.Ort_ID = ortId_;
    // The name is stored as the field has it and may differ from the place table in upper and
    // lower case, which Laden accepts. The country comes from the record just loaded.
    z.Ort = inpOrt_->text();
    z.Land = od.Land;
    z.Sommerzeit = chkSommerzeit_->isChecked() ? morvalen::basic::Val(inpSommerStd_->text().toStdString()) : 0.0;
    // Houses ticked without a chosen system: no houses.
    z.Haeusersystem_ID = chkHaeuser_->isChecked() && comboHaeuser_->currentIndex() >= 0
                             ? static_cast<long>(comboHaeuser_->currentData().toLongLong())
                             : 0;
    // After a failed write the dialog stays open with its entries, so OK can be tried again.
    if (Zeile_schreiben(z)) done(QDialog::Accepted);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Conf_akt
