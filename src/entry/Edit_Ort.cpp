/*
 * Runs the modal window in which one place is edited or created, and writes the result to the
 * places database. A Form is filled by Load_Ort or Neu, runs in exec, and hands its answer back
 * through changed_, not through the dialog's result code. While it is open the map may write into
 * the fields; OK then checks them, finds or creates the country and stores the place. The
 * coordinate fields show values without a sign, and the radio buttons carry the direction: in the
 * database north and west are positive, south and east negative.
 */
#include "entry/Edit_Ort.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "entry/Eingabehilfen.h"
#include "entry/EntryHooks.h"
#include "entry/Koordinaten.h"
#include "entry/OrteZugriff.h"
#include "entry/fGMap.h"
#include "entry/fOrteList.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace Edit_Ort {

bool GMapOK = false;
// Zone ids count from 0 up in comGMap_Click; a negative value leaves the selected zone alone.
qint64 GMapDefaultTimezone = -1;

namespace {

const QString NullKoordinate = QStringLiteral("0\u00B0 0'");

// A country the editor creates has no code yet; the column takes no empty text, and the web map
// fills in the real code the first time it finds the country by name.
const QString KennzeichenUnbekannt = QStringLiteral("?");

}  // namespace

// Builds the controls, connects them and only then loads texts and zones. The caller must still
// fill the window with Load_Ort or Neu before showing it, since both rely on the zone list being
// loaded.
Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("Edit_Ort"));

    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    label3_ = Benannt<QLabel>(QStringLiteral("Label3"), this);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    label5_ = Benannt<QLabel>(QStringLiteral("Label5"), this);
    // The length limits hold for text set by code too: setText cuts a longer name from the
    // database or the map to 25 characters, a region to 15.
    inpOrt_ = Feld(QStringLiteral("Inp_Ort"), this, 25);
    inpRegion_ = Feld(QStringLiteral("Inp_Region"), this, 15);
    inpLand_ = Feld(QStringLiteral("Inp_Land"), this, 25);

    frameLaenge_ = Benannt<QGroupBox>(QStringLiteral("Frame_Laenge"), this);
    inpLaenge_ = Feld(QStringLiteral("Inp_Laenge"), frameLaenge_);
    // Radio buttons exclude each other among those with the same parent. Each pair therefore sits
    // in its own group box; with the dialog as common parent, choosing north would clear east or
    // west.
    butOst_ = Benannt<QRadioButton>(QStringLiteral("But_Ost"), frameLaenge_);
    butWest_ = Benannt<QRadioButton>(QStringLiteral("But_West"), frameLaenge_);
    auto* fl = new QHBoxLayout(frameLaenge_);
    fl->addWidget(inpLaenge_);
    fl->addWidget(butOst_);
    fl->addWidget(butWest_);

    frameBreite_ = Benannt<QGroupBox>(QStringLiteral("Frame_Breite"), this);
    inpBreite_ = Feld(QStringLiteral("Inp_Breite"), frameBreite_);
    butNord_ = Benannt<QRadioButton>(QStringLiteral("But_Nord"), frameBreite_);
    butSued_ = Benannt<QRadioButton>(QStringLiteral("But_Sued"), frameBreite_);
    auto* fb = new QHBoxLayout(frameBreite_);
    fb->addWidget(inpBreite_);
    fb->addWidget(butNord_);
    fb->addWidget(butSued_);

    comboZeitzone_ = Benannt<QComboBox>(QStringLiteral("Combo_Zeitzone"), this);
    cmdI_ = Knopf(QStringLiteral("cmdI"), this);
    comGMap_ = Knopf(QStringLiteral("comGMap"), this);
    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    // Enter takes the input; the web map is opened only by its button.
    comOK_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(inpOrt_, 0, 1);
    grid->addWidget(label3_, 1, 0);
    grid->addWidget(inpRegion_, 1, 1);
    grid->addWidget(label2_, 2, 0);
    grid->addWidget(inpLand_, 2, 1);
    auto* zone = new QHBoxLayout;
    zone->addWidget(comboZeitzone_, 1);
    zone->addWidget(cmdI_);
    grid->addWidget(label5_, 3, 0);
    grid->addLayout(zone, 3, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(frameLaenge_);
    frames->addWidget(frameBreite_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(comGMap_);
    buttons->addStretch(1);
    buttons->addWidget(comOK_);
    buttons->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(frames);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget*> reihenfolge{inpOrt_,  inpRegion_, inpLand_,       inpLaenge_, butOst_,  butWest_, inpBreite_,
                                      butNord_, butSued_,   comboZeitzone_, cmdI_,      comGMap_, comOK_,   comCancel_};
    for (qsizetype i = 1; i < reihenfolge.size(); ++i) setTabOrder(reihenfolge.at(i - 1), reihenfolge.at(i));

    // textChanged also fires when code sets a text, so filling the window raises the changed flag
    // and Load_Ort has to clear it afterwards. The radio buttons use clicked, which setChecked
    // does not emit.
    for (QLineEdit* e : {inpOrt_, inpRegion_, inpLand_, inpLaenge_, inpBreite_})
        connect(e, &QLineEdit::textChanged, this, [this] { setChanged(); });
    for (QRadioButton* b : {butOst_, butWest_, butNord_, butSued_})
        connect(b, &QRadioButton::clicked, this, [this] { setChanged(); });
    connect(comboZeitzone_, &QComboBox::currentIndexChanged, this, [this] { setChanged(); });
    // Leaving a coordinate field is caught in eventFilter, which can hold back the focus event
    // when the text is refused.
    inpLaenge_->installEventFilter(this);
    inpBreite_->installEventFilter(this);

    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { comCancel_Click(); });
    connect(comGMap_, &QPushButton::clicked, this, [this] { comGMap_Click(); });
    connect(cmdI_, &QPushButton::clicked, this,
            [this] { Show_Help_Keyword(englisch_ ? QStringLiteral("Timezones") : QStringLiteral("Zeitzonen")); });

    // The window's opening: help page, texts, the zone list.
    Set_HelpContextID(this, 21010);
    Init_Language();
    Fill_Combo_Zeitzone();
    // Filling the zone list moves the combo box's index and so sets the flag; it is cleared last.
    changed_ = false;
}

// Also fetches the language into englisch_, which the messages and the help button read later.
// After a change of language they follow only once this has run again.
void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Place data") : QStringLiteral("Ortdaten"));
    label1_->setText(e ? QStringLiteral("Place") : QStringLiteral("Ort"));
    label3_->setText(QStringLiteral("Region"));
    label2_->setText(e ? QStringLiteral("Country") : QStringLiteral("Land"));
    frameLaenge_->setTitle(e ? QStringLiteral("Longitude") : QStringLiteral("Länge"));
    butOst_->setText(e ? QStringLiteral("east") : QStringLiteral("Ost"));
    butWest_->setText(e ? QStringLiteral("west") : QStringLiteral("West"));
    frameBreite_->setTitle(e ? QStringLiteral("Latitude") : QStringLiteral("Breite"));
    butNord_->setText(e ? QStringLiteral("north") : QStringLiteral("Nord"));
    butSued_->setText(e ? QStringLiteral("south") : QStringLiteral("Süd"));
    label5_->setText(e ? QStringLiteral("Timezone") : QStringLiteral("Zeitzone"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    cmdI_->setToolTip(e ? QStringLiteral("Information about the timezones of countries")
                        : QStringLiteral("Information über die Zeitzonen der Länder"));
    comGMap_->setText(e ? QStringLiteral("Map") : QStringLiteral("Landkarte"));
    comOK_->setText(QStringLiteral("OK"));
    cmdI_->setText(QStringLiteral("i"));
}

// Lists the zones by their shift, with the id deciding between equal shifts. Each entry carries
// its database id as item data, which Load_Ort, the map and OK use in place of the list position.
void Form::Fill_Combo_Zeitzone() {
    comboZeitzone_->clear();
    defaultZone_ = 0;
    QSqlQuery q = Ausfuehren(morvalen::db::DB_Orte,
                             QStringLiteral("SELECT Name_kurz, ID FROM Zeitzone ORDER BY Verschiebung, ID"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The count before addItem is the index the entry is about to get: with three zones
        // already listed, this one lands at index 3. Without a match defaultZone_ stays 0, the
        // first entry.
        if (morvalen::db::compareNoCase(name, QStringLiteral("MEZ (GMT+1)")) == 0)
            defaultZone_ = comboZeitzone_->count();
        comboZeitzone_->addItem(name, q.value(1).toLongLong());
    }
    // The first addItem selects its entry by itself. Undoing that leaves no zone chosen, a state
    // comOK_Click refuses.
    comboZeitzone_->setCurrentIndex(-1);
}

// Reads the place and splits each signed coordinate into an unsigned text and a direction. Mode
// and id are set only once the row is found, so a failed load leaves the form as it was.
bool Form::Load_Ort(qint64 Ort_ID) {
    const auto zeile = Lies_Ort_all(Ort_ID);
    if (!zeile) {
        MsgBox((englisch_ ? QStringLiteral("Place not found; ID=") : QStringLiteral("Ort nicht gefunden; ID=")) +
                   QString::number(Ort_ID),
               plat::vbOKOnly,
               englisch_ ? QStringLiteral("DB-error in Edit_Ort") : QStringLiteral("DB-Fehler in Edit_Ort"));
        return false;
    }
    mode_ = 2;
    ortId_ = Ort_ID;
    inpOrt_->setText(zeile->Ort);
    inpLand_->setText(zeile->Land);
    inpRegion_->setText(zeile->Region);

    float v = zeile->Breite;
    if (v >= 0) {
        butNord_->setChecked(true);
    } else {
        butSued_->setChecked(true);
        v = -v;
    }
    inpBreite_->setText(Grad_Anzeige(v));

    // Longitude runs positive to the west. A stored -13.5 checks east and passes 13.5 to
    // Grad_Anzeige; comOK_Click turns the sign back. A value of 0 shows as west.
    v = zeile->Laenge;
    if (v >= 0) {
        butWest_->setChecked(true);
    } else {
        butOst_->setChecked(true);
        v = -v;
    }
    inpLaenge_->setText(Grad_Anzeige(v));

    // findData gives -1 for a zone missing from the list; the box then stays empty and OK asks for
    // a zone, even if nothing else was changed.
    comboZeitzone_->setCurrentIndex(comboZeitzone_->findData(zeile->Zeitzone_ID));
    // Must follow all the filling above, whose signals have raised the flag; otherwise OK would
    // write an untouched place.
    changed_ = false;
    return true;
}

void Form::Neu(const QString& Name, const QString& Land) {
    mode_ = 1;
    ortId_ = 0;
    inpOrt_->setText(Name);
    inpLand_->setText(Land);
    inpRegion_->clear();
    // The presets count as filled in, so OK does not ask for coordinates the user has left at
    // zero.
    inpLaenge_->setText(NullKoordinate);
    inpBreite_->setText(NullKoordinate);
    butNord_->setChecked(true);
    butOst_->setChecked(true);
    comboZeitzone_->setCurrentIndex(comboZeitzone_->count() > 0 ? defaultZone_ : -1);
    // Set from the start, so closing the window by its close box also answers true; only
    // comCancel_Click clears it.
    changed_ = true;
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MVMOD2::Center_Form(this);
}

// QDialog's own handling of Escape would close the window but leave changed_ standing. Going
// through comCancel_Click makes Escape answer false, like the Cancel button.
void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        comCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Checks a coordinate field when the focus leaves it. The conditions run from left to right, so
// the text is checked, and a message possibly shown, only when the reason counts as leaving and no
// other FeldPruefung is active.
bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (watched == inpLaenge_ || watched == inpBreite_)) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Another window (a message box, a menu) taking the focus is no leaving of the field.
        // A refused text keeps the focus: the field does not see itself left.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FeldPruefung::aktiv() &&
            !Koordinate_verlassen(static_cast<QLineEdit*>(watched)))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Called both on leaving a field and from OK. The limit depends on which of the two fields is
// passed: anything other than the latitude field is treated as longitude.
bool Form::Koordinate_verlassen(QLineEdit* feld) {
    const bool breite = feld == inpBreite_;
    QString t = feld->text();
    if (Normalisiere_Koordinate(t, breite ? Grenze_Breite : Grenze_Laenge)) {
        // Writing back an identical text emits no textChanged, so merely passing through a field
        // whose text needs no change does not mark the place as changed.
        feld->setText(t);
        return true;
    }
    // Lives until the return, and so covers the message box as well as the refocusing done in
    // meldung, both of which move the focus.
    FeldPruefung pruefung;
    QString text;
    if (breite)
        text = englisch_ ? QStringLiteral("Invalid value for latitude") : QStringLiteral("Ungültiger Wert für Breite");
    else
        text = englisch_ ? QStringLiteral("Invalid value for longitude") : QStringLiteral("Ungültiger Wert für Länge");
    meldung(text, feld);
    return false;
}

void Form::meldung(const QString& text, QWidget* fokus) {
    MsgBox(text, plat::vbOKOnly, englisch_ ? QStringLiteral("Data entry error") : QStringLiteral("Eingabefehler"));
    // The focus is set after the box has closed, so the user lands in the field the message was
    // about.
    if (fokus) fokus->setFocus(Qt::OtherFocusReason);
}

// Works in a fixed order: checks, country, place, country code. Each early return except the one
// for an unchanged place keeps the window open with its input, so the user can correct it and
// press OK again.
void Form::comOK_Click() {
    const bool e = englisch_;
    // Enter in a coordinate field does not leave it: normalise it as leaving would.
    QWidget* fokus = focusWidget();
    if (fokus == inpLaenge_ || fokus == inpBreite_) {
        if (!Koordinate_verlassen(static_cast<QLineEdit*>(fokus))) return;
    }

    if (inpOrt_->text().isEmpty()) {
        meldung(e ? QStringLiteral("Please enter a name for the place")
                  : QStringLiteral("Bitte einen Namen für den Ort eingeben"),
                inpOrt_);
        return;
    }
    if (inpLand_->text().isEmpty()) {
        meldung(e ? QStringLiteral("Please enter a country") : QStringLiteral("Bitte ein Land eingeben"), inpLand_);
        return;
    }
    if (inpLaenge_->text().isEmpty()) {
        meldung(e ? QStringLiteral("Please enter the longitude of the place")
                  : QStringLiteral("Bitte die geografische Länge des Ortes eingeben"),
                inpLaenge_);
        return;
    }
    if (inpBreite_->text().isEmpty()) {
        meldung(e ? QStringLiteral("Please enter the latitude of the place")
                  : QStringLiteral("Bitte die geografische Breite des Ortes eingeben"),
                inpBreite_);
        return;
    }
    if (comboZeitzone_->currentIndex() < 0) {
        meldung(e ? QStringLiteral("Please select a timezone for the place")
                  : QStringLiteral("Bitte eine Zeitzone für den Ort auswählen"),
                comboZeitzone_);
        return;
    }
    // An empty region is allowed and becomes a single space. This setText raises the changed flag,
    // so a stored place that came with an empty region is written below even if the user touched
    // nothing.
    if (inpRegion_->text().isEmpty()) inpRegion_->setText(QStringLiteral(" "));
    // Nothing to store: changed_ is still false, and the caller learns that its lists need no
    // refresh. A new place never takes this way.
    if (mode_ == 2 && !changed_) {
        done(QDialog::Accepted);
        return;
    }

    const qint64 zone = comboZeitzone_->currentData().toLongLong();
    const QString land = inpLand_->text();
    // The country by its name ignoring case; the typed text is a name, never a pattern.
    QSqlQuery q =
        Ausfuehren(morvalen::db::DB_Orte,
                   QStringLiteral("SELECT ID FROM Land WHERE Name = ? COLLATE JETNOCASE ORDER BY ID LIMIT 1"), {land});
    // Names that differ only in case count as the same country, so typing "france" finds "France".
    // With several matches the lowest id is taken.
    qint64 landId = 0;
    if (q.next()) {
        landId = q.value(0).toLongLong();
    } else {
        const QString frage =
            e ? QStringLiteral("The country '") + land +
                    QStringLiteral("' doesn't exist in the database.\n\nDo you want to create the country?")
              : QStringLiteral("Das Land '") + land +
                    QStringLiteral("' wurde nicht in der Datenbank gefunden.\n\nWollen Sie das Land neu anlegen?");
        if (MsgBox(frage, plat::vbYesNo + plat::vbQuestion,
                   e ? QStringLiteral("Country not known") : QStringLiteral("Unbekanntes Land")) != plat::vbYes) {
            // Refusing the new country leaves the database untouched and returns to the country
            // field, for instance to correct a typing error.
            inpLand_->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The zone chosen for this place also becomes the default zone of the new country.
        QSqlQuery neu =
            Ausfuehren(morvalen::db::DB_Orte,
                       QStringLiteral("INSERT INTO Land (Name, Default_Zeitzone, Landeskennzeichen) VALUES (?, ?, ?)"),
                       {land, zone, KennzeichenUnbekannt});
        // The place row below refers to the country by this id, so the country has to be inserted
        // first.
        landId = neu.lastInsertId().toLongLong();
    }

    float laenge = Convert_String_to_Grad(inpLaenge_->text());
    // The reverse of the split in Load_Ort: 13.5 with east checked is stored as -13.5, with west
    // checked as 13.5.
    if (butOst_->isChecked()) laenge = -laenge;
    float breite = Convert_String_to_Grad(inpBreite_->text());
    if (butSued_->isChecked()) breite = -breite;

    if (mode_ == 1) {
        Ausfuehren(morvalen::db::DB_Orte,
                   QStringLiteral("INSERT INTO Ort (Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 10)"),
                   {inpOrt_->text(), inpRegion_->text(), landId, zone, laenge, breite});
    } else {
        // An UPDATE on a missing id would change no row and report nothing. The lookup turns a
        // place deleted in the meantime into a message, and the window stays open.
        QSqlQuery da = Ausfuehren(morvalen::db::DB_Orte, QStringLiteral("SELECT ID FROM Ort WHERE ID = ?"), {ortId_});
        if (!da.next()) {
            MsgBox((e ? QStringLiteral("Existing place not found; ID=")
                      : QStringLiteral("Bestehenden Ort nicht gefunden; ID=")) +
                       QString::number(ortId_),
                   plat::vbOKOnly,
                   e ? QStringLiteral("DB-error in Edit_Ort") : QStringLiteral("DB-Fehler in Edit_Ort"));
            return;
        }
        // The map priority of a stored place stays as it is.
        Ausfuehren(morvalen::db::DB_Orte,
                   QStringLiteral("UPDATE Ort SET Name = ?, Region = ?, Land_ID = ?, Zeitzone_ID = ?, Länge = ?, "
                                  "Breite = ? WHERE ID = ?"),
                   {inpOrt_->text(), inpRegion_->text(), landId, zone, laenge, breite, ortId_});
    }
    // The code was noted for the country the map found. If the user has since typed another
    // country, landId differs and neither country's code is changed. The value 0 means no code was
    // noted.
    if (kennzeichenLand_ > 0 && kennzeichenLand_ == landId)
        Ausfuehren(morvalen::db::DB_Orte, QStringLiteral("UPDATE Land SET Landeskennzeichen = ? WHERE ID = ?"),
                   {kennzeichen_, landId});
    // Passes on the name as typed, which may differ in case from the stored one.
    fOrteList::NewLand = land;
    changed_ = true;
    done(QDialog::Accepted);
}

void Form::comCancel_Click() {
    // Edit_Ort and New_Ort ignore the result of exec and read this flag, so it has to be cleared
    // here for Cancel to answer false.
    changed_ = false;
    done(QDialog::Rejected);
}

// Opens the map over the editor and takes over what it wrote into the fields. If the map does not
// report success through GMapOK, directions, zone and changed flag are left alone here.
void Form::comGMap_Click() {
    // GMapOK is shared by all editor windows and keeps its value between runs. Without the reset,
    // a cancelled map would look successful after an earlier good run; a country code noted
    // earlier is dropped too.
    GMapOK = false;
    kennzeichenLand_ = 0;
    // A hook, when set, takes the place of the map window and has to report back in the same way,
    // through GMapOK and the form's fields.
    if (hooks().Show_GMap)
        hooks().Show_GMap(*this);
    else
        fGMap::Zeige(*this);
    if (!GMapOK) return;

    QString t = inpLaenge_->text();
    // The map's texts use a leading minus for west and south, so for longitude the sign is the
    // opposite of the stored one. A text "-8" becomes "8" with west checked, which OK stores as
    // positive.
    if (t.startsWith(QLatin1Char('-'))) {
        butWest_->setChecked(true);
        inpLaenge_->setText(t.mid(1));
    } else {
        butOst_->setChecked(true);
    }
    t = inpBreite_->text();
    if (t.startsWith(QLatin1Char('-'))) {
        butSued_->setChecked(true);
        inpBreite_->setText(t.mid(1));
    } else {
        butNord_->setChecked(true);
    }
    if (GMapDefaultTimezone >= 0) {
        const int i = comboZeitzone_->findData(GMapDefaultTimezone);
        // A zone id that is not in the list leaves the present selection in place.
        if (i >= 0) comboZeitzone_->setCurrentIndex(i);
    }
    // setChecked emits no clicked, so a change of direction alone would not raise the flag.
    changed_ = true;
}

bool Edit_Ort(qint64 Ort_ID, QWidget* parent) {
    Form f(parent);
    // A place that cannot be loaded ends here, before the window is shown; Load_Ort has already
    // told the user.
    if (!f.Load_Ort(Ort_ID)) return false;
    f.exec();
    // The form lives on the stack and outlasts exec, so the flag can still be read once the window
    // is closed.
    return f.Changed();
}

bool New_Ort(const QString& Name, const QString& Land, QWidget* parent) {
    Form f(parent);
    f.Neu(Name, Land);
    f.exec();
    return f.Changed();
}

}  // namespace Edit_Ort
