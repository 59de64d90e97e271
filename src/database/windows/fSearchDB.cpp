/*
 * Lets the user pick search criteria, runs a cancellable database search over them and leaves the
 * hits in the shared list Suchergebnis. The constructor builds and fills the lists, storing an id
 * with each entry; 0 stands for no choice. On a search, Kriterien turns the lists' state into one
 * criteria object, which Suchen works through while calling back so that the windows stay alive. A
 * flag decides on leaving whether the hits are kept: comClose_Click clears it before the dialog
 * ends, and done empties the list if it is still set.
 */
#include "database/windows/fSearchDB.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/ShellHooks.h"

namespace fSearchDB {

namespace plat = morvalen::platform;

namespace {

// The window size is in twips and is divided by the screen's twips per pixel: at 15 it gives 495 x
// 324 pixels, at 12 it gives 619 (from 618.75) x 405.
constexpr int kBreiteTwips = 7425;
constexpr int kHoeheTwips = 4860;

// The name is read as Latin-1, so a UTF-8 literal with an umlaut would come out garbled; keep
// these names ASCII.
QComboBox* liste(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLabel* in(QWidget* parent) { return new QLabel(QStringLiteral("in"), parent); }

// The id of a list's chosen entry; 0 ("- alle -") when none is chosen.
long gewaehlt(const QComboBox* c) {
    // The index is -1 in an empty list or after the choice was removed; itemText and itemData have
    // nothing to give for it.
    const int i = c->currentIndex();
    if (i < 0) return 0;
    // A typed text that is none of the entries chooses nothing.
    if (c->isEditable() && c->currentText() != c->itemText(i)) return 0;
    // An entry without stored data also yields 0, because an invalid QVariant converts to 0.
    return static_cast<long>(c->itemData(i).toLongLong());
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fSearchDB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The frames come first because the fields below take them as parents, which also makes each
    // frame delete its own fields.
    framePerson_ = new QGroupBox(this);
    framePlanet_ = new QGroupBox(this);
    frameAspekt_ = new QGroupBox(this);
    frameHaus_ = new QGroupBox(this);
    frameGefunden_ = new QGroupBox(this);

    labName_ = new QLabel(QStringLiteral("Name"), framePerson_);
    labSchluessel_ = new QLabel(framePerson_);
    labArt_ = new QLabel(framePerson_);
    inpName_ = new QLineEdit(framePerson_);
    inpName_->setObjectName(QStringLiteral("inpName"));
    inpName_->setToolTip(QStringLiteral("Horoskopnamen (* Wildcard)"));
    inpSchluesselwort_ = new QLineEdit(framePerson_);
    inpSchluesselwort_->setObjectName(QStringLiteral("inpSchlüsselwort"));
    inpSchluesselwort_->setToolTip(QStringLiteral("Schlüsselwörter durch Beisprich getrennt (* Wildcard)"));
    // A pasted list of thousands of keywords is searched whole: the field's usual limit of
    // 32,767 characters would cut it silently, perhaps in the middle of a word.
    inpSchluesselwort_->setMaxLength(std::numeric_limits<int>::max());
    comboArt_ = liste("ComboArt", framePerson_);
    // The kind can be typed. NoInsert keeps Enter from adding the typed text as a new entry, which
    // would carry no id.
    comboArt_->setEditable(true);
    comboArt_->setInsertPolicy(QComboBox::NoInsert);
    auto* person = new QGridLayout(framePerson_);
    person->addWidget(labName_, 0, 0);
    person->addWidget(inpName_, 0, 1);
    person->addWidget(labSchluessel_, 1, 0);
    person->addWidget(inpSchluesselwort_, 1, 1);
    person->addWidget(labArt_, 0, 2);
    person->addWidget(comboArt_, 1, 2);
    person->setColumnStretch(1, 2);
    person->setColumnStretch(2, 1);

    comboPlanet_ = liste("comboPlanet", framePlanet_);
    comboZeichenPlanet_ = liste("comboZeichenPlanet", framePlanet_);
    comboHausPlanet_ = liste("comboHausPlanet", framePlanet_);
    auto* planet = new QGridLayout(framePlanet_);
    planet->addWidget(comboPlanet_, 0, 0);
    planet->addWidget(in(framePlanet_), 0, 1);
    planet->addWidget(comboZeichenPlanet_, 0, 2);
    planet->addWidget(in(framePlanet_), 1, 1);
    planet->addWidget(comboHausPlanet_, 1, 2);

    comboPlanetAsp1_ = liste("comboPlanetAsp1", frameAspekt_);
    comboAspekt_ = liste("comboAspekt", frameAspekt_);
    comboPlanetAsp2_ = liste("ComboPlanetAsp2", frameAspekt_);
    auto* aspekt = new QHBoxLayout(frameAspekt_);
    aspekt->addWidget(comboPlanetAsp1_);
    aspekt->addWidget(comboAspekt_);
    aspekt->addWidget(comboPlanetAsp2_);

    comboHaus_ = liste("ComboHaus", frameHaus_);
    comboZeichenHaus_ = liste("comboZeichenHaus", frameHaus_);
    auto* haus = new QHBoxLayout(frameHaus_);
    haus->addWidget(comboHaus_);
    haus->addWidget(in(frameHaus_));
    haus->addWidget(comboZeichenHaus_);

    labFound_ = new QLabel(frameGefunden_);
    labFound_->setObjectName(QStringLiteral("labFound"));
    labFound_->setAlignment(Qt::AlignCenter);
    QFont gross = labFound_->font();
    gross.setPointSizeF(13.5);
    labFound_->setFont(gross);
    auto* gefunden = new QVBoxLayout(frameGefunden_);
    gefunden->addWidget(labFound_);

    comSearch_ = new QPushButton(this);
    comSearch_->setObjectName(QStringLiteral("comSearch"));
    // Enter in one of the text fields starts the search through this default button.
    comSearch_->setDefault(true);
    comClose_ = new QPushButton(this);
    comClose_->setObjectName(QStringLiteral("comClose"));
    // Buttons in a dialog are auto-default unless told otherwise; with the focus here, Enter would
    // then close the window.
    comClose_->setAutoDefault(false);

    auto* links = new QVBoxLayout;
    links->addWidget(framePlanet_);
    links->addWidget(frameAspekt_);
    links->addWidget(frameHaus_);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(comSearch_);
    rechts->addWidget(frameGefunden_);
    rechts->addStretch(1);
    rechts->addWidget(comClose_);
    auto* unten = new QHBoxLayout;
    unten->addLayout(links, 1);
    unten->addLayout(rechts);
    auto* top = new QVBoxLayout(this);
    top->addWidget(framePerson_);
    top->addLayout(unten, 1);

    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    resize(static_cast<int>(std::lround(kBreiteTwips / tpp)), static_cast<int>(std::lround(kHoeheTwips / tpp)));

    // Loading.
    MVMOD2::Center_Form(this);
    plat::Set_HelpContextID(this, 390);
    // Must run before the lists are filled: it sets alle_, alleArten_ and hausPrefix_, from which
    // their entries are made.
    Init_Language();
    labFound_->hide();
    verwerfen_ = true;

    {
        plat::ComboBoxTarget ziel(comboArt_);
        Config_Horoskopart.Fill_Combo(ziel, 0, false, false);
    }
    // Here the entry for all kinds stands last, unlike in the other lists, so its position says
    // nothing; gewaehlt recognises it by its id 0.
    comboArt_->addItem(alleArten_, QVariant::fromValue<qlonglong>(0));
    comboArt_->setCurrentIndex(comboArt_->count() - 1);
    // The kind list moved its cursor; the current horoscope's kind is current again.
    if (Horoskop_akt.Typ_ID() > 0) Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());

    Haeuser_fuellen(comboHausPlanet_);
    Haeuser_fuellen(comboHaus_);
    // The entry for all has to stay first in these lists: the click handlers take index 0 to mean
    // that nothing is chosen.
    for (QComboBox* c : {comboPlanet_, comboPlanetAsp1_, comboPlanetAsp2_}) {
        c->addItem(alle_, QVariant::fromValue<qlonglong>(0));
        plat::ComboBoxTarget ziel(c);
        Config_Planeten.Fill_Combo(ziel, false);
        c->setCurrentIndex(0);
    }
    {
        comboAspekt_->addItem(alle_, QVariant::fromValue<qlonglong>(0));
        plat::ComboBoxTarget ziel(comboAspekt_);
        Config_Aspekte.Fill_Combo(ziel, false);
        comboAspekt_->setCurrentIndex(0);
    }
    for (QComboBox* c : {comboZeichenHaus_, comboZeichenPlanet_}) {
        c->addItem(alle_, QVariant::fromValue<qlonglong>(0));
        plat::ComboBoxTarget ziel(c);
        Config_Tierkreis.Fill_Combo(ziel, false);
        c->setCurrentIndex(0);
    }
    // The signals are connected only after this, so filling the lists triggers no handler. These
    // direct calls set the starting state instead, with the dependent lists disabled.
    comboPlanet_Click();
    comboPlanetAsp1_Click();
    ComboHaus_Click();

    // currentIndexChanged also fires when code changes the index, so the reset of comboPlanet_ in
    // comSearch_Click disables the sign and house lists as a user's choice would.
    connect(comboPlanet_, &QComboBox::currentIndexChanged, this, [this] { comboPlanet_Click(); });
    connect(comboPlanetAsp1_, &QComboBox::currentIndexChanged, this, [this] { comboPlanetAsp1_Click(); });
    connect(comboHaus_, &QComboBox::currentIndexChanged, this, [this] { ComboHaus_Click(); });
    connect(comSearch_, &QPushButton::clicked, this, [this] { comSearch_Click(); });
    connect(comClose_, &QPushButton::clicked, this, [this] { comClose_Click(); });
}

// Index and stored id agree here: entry 0 is the one for all, and entry 7 is house 7 with id 7.
void Form::Haeuser_fuellen(QComboBox* box) {
    box->clear();
    box->addItem(alle_, QVariant::fromValue<qlonglong>(0));
    for (int h = 1; h <= 12; ++h) box->addItem(hausPrefix_ + QString::number(h), QVariant::fromValue<qlonglong>(h));
    box->setCurrentIndex(0);
}

// The value 2 selects English, any other German. Only captions and stored texts are set; lists
// that are already filled keep the entries they have.
void Form::Init_Language() {
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    auto t = [en](const char* de, const char* eng) { return QString::fromUtf8(en ? eng : de); };
    setWindowTitle(t("Erweiterte Suche", "Extended Search"));
    framePerson_->setTitle(t("Personendaten", "Personal data"));
    labSchluessel_->setText(t("Schlüsselwörter", "Keywords"));
    labArt_->setText(t("Horoskoparten", "Horoscope types"));
    framePlanet_->setTitle(t("Planetendaten", "Planetes data"));
    frameAspekt_->setTitle(t("Aspekte", "Aspects"));
    frameHaus_->setTitle(t("Hausdaten", "House data"));
    comSearch_->setText(t("Finden", "Find"));
    frameGefunden_->setTitle(t("Gefunden", "Found"));
    comClose_->setText(t("Beenden", "Close"));
    msgText_ = t("Bitte Auswahlkriterien eingeben", "Please enter search criteria");
    msgTitel_ = t("Dateneingabe", "Data entry");
    alleArten_ = t("alle Horoskoparten", "all horoscope types");
    alle_ = t("- alle -", "- all -");
    hausPrefix_ = t("Haus ", "house ");
}

// Disabling a list does not reset it. A sign chosen earlier is still passed on after its planet
// went back to all, so zeichenPlanet can be above 0 while planet is 0.
morvalen::suche::Kriterien Form::Kriterien() const {
    morvalen::suche::Kriterien k;
    k.name = inpName_->text();
    k.schluesselwoerter = inpSchluesselwort_->text();
    k.art = gewaehlt(comboArt_);
    k.planet = static_cast<int>(gewaehlt(comboPlanet_));
    k.zeichenPlanet = static_cast<int>(gewaehlt(comboZeichenPlanet_));
    k.hausPlanet = static_cast<int>(gewaehlt(comboHausPlanet_));
    k.aspPlanet1 = static_cast<int>(gewaehlt(comboPlanetAsp1_));
    k.aspekt = gewaehlt(comboAspekt_);
    k.aspPlanet2 = static_cast<int>(gewaehlt(comboPlanetAsp2_));
    k.haus = static_cast<int>(gewaehlt(comboHaus_));
    k.zeichenHaus = static_cast<int>(gewaehlt(comboZeichenHaus_));
    return k;
}

void Form::comboPlanet_Click() {
    const bool an = comboPlanet_->currentIndex() > 0;
    comboZeichenPlanet_->setEnabled(an);
    comboHausPlanet_->setEnabled(an);
}

void Form::comboPlanetAsp1_Click() {
    const bool an = comboPlanetAsp1_->currentIndex() > 0;
    comboAspekt_->setEnabled(an);
    comboPlanetAsp2_->setEnabled(an);
}

void Form::ComboHaus_Click() { comboZeichenHaus_->setEnabled(comboHaus_->currentIndex() > 0); }

// Runs one search from start to end; the call returns only when the search has finished, was
// cancelled or threw.
void Form::comSearch_Click() {
    // A point without its sign or house asks nothing.
    if (gewaehlt(comboPlanet_) > 0 && gewaehlt(comboZeichenPlanet_) == 0 && gewaehlt(comboHausPlanet_) == 0)
        comboPlanet_->setCurrentIndex(0);
    // Read only now, so that a planet reset just above counts as 0.
    const morvalen::suche::Kriterien k = Kriterien();
    // Without a criterion the method leaves before touching Suchergebnis, so an earlier result and
    // its number stay.
    if (!morvalen::suche::Hat_Kriterium(k)) {
        plat::MsgBox(msgText_, plat::vbOKOnly, msgTitel_);
        inpName_->setFocus();
        return;
    }
    // Created at the first search and reused by later ones; it does not belong to this window and
    // outlives it.
    if (!Suchergebnis) Suchergebnis = std::make_unique<clVektorID>();
    // Override cursors form a stack, so each way out from here needs exactly one
    // restoreOverrideCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A long search (thousands of keywords over a large database) shows a progress window with
    // a cancel button after a moment; the program's windows keep being drawn meanwhile, and
    // input goes to the progress window alone (before it shows, to no window).
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    // The range 0 to 0 gives a busy bar without a percentage. The dialog is declared before
    // sperre, which holds its address, and so is destroyed after it.
    QProgressDialog fortschritt(
        en ? QStringLiteral("Searching the database ...") : QStringLiteral("Die Datenbank wird durchsucht ..."),
        en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"), 0, 0, this);
    fortschritt.setObjectName(QStringLiteral("Suchfortschritt"));
    fortschritt.setWindowTitle(windowTitle());
    fortschritt.setWindowModality(Qt::ApplicationModal);
    fortschritt.setAutoReset(false);
    fortschritt.setAutoClose(false);
    // QProgressDialog starts a timer on construction and would show itself when it runs out.
    // reset() stops that timer, leaving the moment of showing to weiter alone.
    fortschritt.setMinimumDuration(0);
    fortschritt.reset();
    fortschritt.hide();
    // While the search runs, no key, click or close reaches any window other than its progress
    // window, also before that window shows: a second search started from within the first would
    // run its statements inside the engine's progress callback of the first, and closing the
    // search window would empty the list the search is filling.
    const morvalen::platform::Eingabesperre sperre({&fortschritt}, this);
    QElapsedTimer uhr;
    uhr.start();
    // Suchen calls this while it works. With a limit of 500 ms, a call at 480 ms only handles
    // events and one at 510 ms also shows the window. Handling events is what lets a click on the
    // cancel button arrive; the result is then false.
    const auto weiter = [&] {
        if (!fortschritt.isVisible() && uhr.elapsed() >= Fortschritt_nach_ms()) fortschritt.show();
        QApplication::processEvents();
        return !fortschritt.wasCanceled();
    };
    bool fertig = false;
    try {
        fertig = morvalen::suche::Suchen(k, *Suchergebnis, weiter);
    } catch (...) {
        // The cursor is not tied to a scope and must be restored by hand; the input lock and
        // progress window go by their destructors.
        QApplication::restoreOverrideCursor();
        throw;
    }
    fortschritt.hide();
    // A cancelled search found nothing: no number is shown for it.
    labFound_->setText(QString::number(Suchergebnis->ItemCount()));
    // A completed search without hits shows 0, while a cancelled one also hides the number of the
    // search before it.
    labFound_->setVisible(fertig);
    QApplication::restoreOverrideCursor();
}

// Returns a reference to one value for the whole process, so an assignment holds for later
// searches too. With 0 the progress window shows at the first call of weiter.
int& Fortschritt_nach_ms() {
    static int ms = 500;
    return ms;
}

// The flag must change before accept(), which calls done() at once.
void Form::comClose_Click() {
    verwerfen_ = false;
    accept();
}

// Escape and the title bar's close box get here through reject(). The list may not exist yet if no
// search ran. Leaving without a new search also empties a result kept from an earlier opening of
// the window.
void Form::done(int r) {
    if (verwerfen_ && Suchergebnis) Suchergebnis->clear();
    QDialog::done(r);
}

// Returns after done() has run, so Suchergebnis is settled for the caller. Each call builds a new
// form, and criteria from the last one are not carried over.
void Show(QWidget* parent) {
    Form form(parent);
    form.exec();
}

}  // namespace fSearchDB
