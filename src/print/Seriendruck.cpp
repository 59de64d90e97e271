/*
 * Draws several stored charts as a grid on one page and runs the dialog that collects them. The
 * dialog loads a layout into Config_Druckbilder and gathers horoscope ids in its list; on printing
 * it writes changed margins back into the layout and hands the ids to Drucke_Serie. That function
 * sets the orientation, lets Serie_zeichnen draw the grid, and ends or drops the job. The drawing
 * and the chooser both work through the global Horoskop_akt, so each first moves the current chart
 * aside with a scope object. The layout has to be loaded before anything is drawn, since grid,
 * margins and orientation are read from it.
 */
#include "print/Seriendruck.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <exception>

#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/fHorosDB.h"
#include "entry/Dialogbau.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/Textplatz.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"

using morvalen::platform::MsgBox;
using morvalen::platform::PrinterSurface;
using namespace morvalen::entry;

namespace Seriendruck {

namespace {

// The dialog's limit on list entries. The texts in msgGrenze_ spell the number out, so they have
// to change with it. The drawing does not look at it: there the grid's size is the bound.
constexpr int kHoechstens = 10;

// A function-local static, built at the first call. While the function object in it is empty,
// Com_add_best_Click opens fHorosDB instead.
Auswahl& auswahl() {
    static Auswahl a;
    return a;
}

// The size is set through setPointSizeF because the dialog uses fractions such as 8.25 and 9.75,
// which the integer size of QFont's constructor could not hold.
QFont schrift(double groesse) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(groesse);
    f.setBold(true);
    return f;
}

// Tied to a scope because Com_OK_Click returns from several places: the pointer is switched back
// on each of them.
struct Sanduhr {
    Sanduhr() { morvalen::horoscope::Mauszeiger(true); }
    ~Sanduhr() { morvalen::horoscope::Mauszeiger(false); }
};

// Holds the current horoscope aside while other charts pass through Horoskop_akt, and puts it
// back, with its kind current again, however the scope is left. The chart is moved, not copied:
// its reference charts stay where they were, so the chart window's view of them stays valid.
class HoroskopBeiseite {
public:
    // The chart is moved out first; the assignment then gives Horoskop_akt a defined, fresh state
    // instead of the moved-from one.
    HoroskopBeiseite() : alt_(std::move(Horoskop_akt)) { Horoskop_akt = clHoroskop(); }
    // The chart has to be back before Find_ID runs, because the kind to look up is read from it.
    ~HoroskopBeiseite() {
        Horoskop_akt = std::move(alt_);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }
    HoroskopBeiseite(const HoroskopBeiseite&) = delete;
    HoroskopBeiseite& operator=(const HoroskopBeiseite&) = delete;

private:
    clHoroskop alt_;
};

// The printer's orientation as it was, again at the end of the scope.
class Ausrichtung {
public:
    // Reads the orientation while constructing, so the object must exist before the orientation is
    // changed. It keeps a reference: the surface has to outlive it.
    explicit Ausrichtung(PrinterSurface& d) : d_(d), alt_(d.Orientation()) {}
    ~Ausrichtung() { d_.Orientation(alt_); }
    Ausrichtung(const Ausrichtung&) = delete;
    Ausrichtung& operator=(const Ausrichtung&) = delete;

private:
    PrinterSurface& d_;
    int alt_;
};

}  // namespace

// Passing an empty function brings the horoscope browser back.
void Set_Auswahl(Auswahl wahl) { auswahl() = std::move(wahl); }

// Print_Grafik_Serie is given a place and a scale but no chart, so each chart is loaded into
// Horoskop_akt in turn. If the surface throws, `beiseite` still restores the current chart on the
// way out.
void Serie_zeichnen(morvalen::platform::Surface& d, const std::vector<long>& ids) {
    const clCDruckbilder& L = Config_Druckbilder;
    HoroskopBeiseite beiseite;
    // At least one column and one row: a layout with 0 columns would otherwise divide by zero
    // below.
    const int nx = std::max<int>(1, L.Anzahl_X), ny = std::max<int>(1, L.Anzahl_Y);
    // F is the size of one layout unit on the page, with 1100 units to a column's width. A page
    // 11000 wide with 2 columns gives 11000 / 1000 / 2 / 1.1 = 5.
    const float F = static_cast<float>(d.Width()) / 1000.0f / static_cast<float>(nx) / 1.1f;
    // The column step in layout units. With the numbers above it is 11000 / 2 / 5 * 0.94 = 1034;
    // since F holds the same width and column count, both cancel out and the step stays at about
    // 1034 for other pages too.
    const auto schritt = static_cast<float>(d.Width() / nx / F * 0.94);
    // The heads of the first row start low enough that the accents and umlauts of a name or the
    // brackets of a kind title keep 5 mm from the paper's top: a smaller top margin of the layout
    // (the shipped sheets have 10 units, about a millimetre) is taken as that much.
    float y = std::max(static_cast<float>(L.Y0), static_cast<float>(Print::Randabstand() / F));
    // Counts through both loops, so the ids fill the grid row by row. With 2 columns and 3 rows, 5
    // ids leave the last place free, and a seventh id would not be drawn.
    std::size_t i = 0;
    for (int r = 1; r <= ny && i < ids.size(); ++r) {
        float x = static_cast<float>(L.X0);
        for (int c = 1; c <= nx && i < ids.size(); ++c, ++i) {
            // Starts from an empty chart so that a failed load cannot leave the previous one in
            // place. The list may hold the same id twice in a row, and the id test below would
            // then accept the old chart.
            Horoskop_akt = clHoroskop();
            Horoskop_akt.Load_Horoskop(ids[i]);
            // A chart that could not be loaded (its load said why) leaves its place empty.
            if (Horoskop_akt.id() == ids[i]) {
                morvalen::platform::Write_Infotext(QStringLiteral("Druck von Horoskop: ") + Horoskop_akt.Name());
                Print::Print_Grafik_Serie(d, F, x, y);
            }
            x += schritt;
        }
        // The row step is taken from the layout as it stands, in layout units, whereas the column
        // step is computed from the page.
        y += static_cast<float>(L.Schritt_Y);
    }
}

// Errors arrive in two ways: as an exception while drawing, or through Failed() once the job has
// been ended. Both end in a message and false.
bool Drucke_Serie(PrinterSurface& d, const std::vector<long>& ids) {
    const QString titel = QStringLiteral("Seriendruck.Com_OK");
    const clCDruckbilder& L = Config_Druckbilder;
    // Has to stand before the next call, or it would remember the layout's orientation instead of
    // the printer's own.
    Ausrichtung ausrichtung(d);
    d.Orientation(L.Querformat ? morvalen::platform::vbPRORLandscape : morvalen::platform::vbPRORPortrait);
    try {
        Serie_zeichnen(d, ids);
    } catch (const std::exception& e) {
        // Clears the chart name that Serie_zeichnen left in the info text, before the message box
        // waits for the user.
        morvalen::platform::Write_Infotext(QString());
        d.KillDoc();
        MsgBox(QStringLiteral("Druckerfehler: ") + QString::fromUtf8(e.what()), titel);
        return false;
    }
    morvalen::platform::Write_Infotext(QString());
    d.EndDoc();
    if (d.Failed()) {
        MsgBox(QStringLiteral("Druckerfehler"), titel);
        return false;
    }
    return true;
}

// Positions are given in twips and converted for the screen the dialog is on. The order at the end
// matters: the texts come from Init_Language, which must run before the first layout is loaded
// (its error message is set there) and before Platz_fuer_Texte makes room for them.
Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("Seriendruck"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    morvalen::platform::Set_HelpContextID(this, 20012);

    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    // At 15 twips per pixel, for example, a width of 4215 becomes 281 pixels.
    auto px = [tpp](int twips) { return static_cast<int>(std::lround(twips / tpp)); };
    auto setze = [&px](QWidget* w, int l, int t, int b, int h) { w->setGeometry(px(l), px(t), px(b), px(h)); };

    rahmenLayout_ = Benannt<QGroupBox>(QStringLiteral("Frame_Layout"), this);
    rahmenLayout_->setFont(schrift(9.75));
    rahmenLayout_->setTitle(QStringLiteral("Layout"));
    setze(rahmenLayout_, 240, 120, 4215, 1695);
    comboLayout_ = Benannt<QComboBox>(QStringLiteral("Combo_Layout"), rahmenLayout_);
    setze(comboLayout_, 360, 360, 2355, 315);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), rahmenLayout_);
    label1_->setFont(schrift(8.25));
    setze(label1_, 360, 840, 975, 255);
    inpRandOben_ = Feld(QStringLiteral("inpRandOben"), rahmenLayout_);
    setze(inpRandOben_, 1680, 840, 855, 285);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), rahmenLayout_);
    label2_->setFont(schrift(8.25));
    setze(label2_, 360, 1200, 975, 255);
    inpRandLinks_ = Feld(QStringLiteral("inpRandLinks"), rahmenLayout_);
    setze(inpRandLinks_, 1680, 1200, 855, 285);

    rahmenHoroskope_ = Benannt<QGroupBox>(QStringLiteral("Frame_Einzelhoroskope"), this);
    rahmenHoroskope_->setFont(schrift(9.75));
    setze(rahmenHoroskope_, 180, 2220, 4275, 2295);
    comAddBest_ = Knopf(QStringLiteral("Com_add_best"), rahmenHoroskope_);
    comAddBest_->setFont(schrift(8.25));
    setze(comAddBest_, 180, 600, 1395, 555);
    comLoeschen_ = Knopf(QStringLiteral("Com_loeschen"), rahmenHoroskope_);
    comLoeschen_->setFont(schrift(8.25));
    setze(comLoeschen_, 180, 1440, 1395, 375);
    listEinzelhoroskope_ = Benannt<QListWidget>(QStringLiteral("List_Einzelhoroskope"), rahmenHoroskope_);
    listEinzelhoroskope_->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setze(listEinzelhoroskope_, 1860, 300, 2295, 1815);

    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comOK_->setFont(schrift(9.75));
    setze(comOK_, 900, 4800, 1275, 495);
    comCancel_ = Knopf(QStringLiteral("Com_cancel"), this);
    comCancel_->setFont(schrift(9.75));
    setze(comCancel_, 2640, 4800, 1395, 495);
    // The height leaves one and a half button heights under the buttons: 2.5 * 495 + 4800 =
    // 6037.5, rounded to 6038 twips.
    setFixedSize(px(4275 + 500), px(static_cast<int>(std::lround(2.5 * 495 + 4800))));

    // `activated` is sent for the user's choices but not for setCurrentIndex, which is why the
    // constructor calls Combo_Layout_Click itself for the first entry.
    connect(comboLayout_, &QComboBox::activated, this, [this] { Combo_Layout_Click(); });
    Beim_Betreten_markieren(inpRandOben_);
    Beim_Betreten_markieren(inpRandLinks_);
    connect(inpRandOben_, &QLineEdit::editingFinished, this, [this] { Rand_verlassen(inpRandOben_); });
    connect(inpRandLinks_, &QLineEdit::editingFinished, this, [this] { Rand_verlassen(inpRandLinks_); });
    connect(comAddBest_, &QPushButton::clicked, this, [this] { Com_add_best_Click(); });
    connect(comLoeschen_, &QPushButton::clicked, this, [this] { Com_loeschen_Click(); });
    connect(listEinzelhoroskope_, &QListWidget::itemClicked, this, [this] { comLoeschen_->setEnabled(true); });
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { reject(); });

    MVMOD2::Center_Form(this);
    Init_Language();
    // The layout's id travels as the entry's data, so the handlers do not depend on its name. An
    // id of 0 ends the list.
    for (long id = Config_Druckbilder.ID_first(true); id != 0; id = Config_Druckbilder.ID_next(true))
        comboLayout_->addItem(Config_Druckbilder.Name(id, true), QVariant::fromValue<qlonglong>(id));
    if (comboLayout_->count() > 0) {
        comboLayout_->setCurrentIndex(0);
        Combo_Layout_Click();
    }
    comLoeschen_->setEnabled(false);
    comOK_->setEnabled(false);
    morvalen::platform::Platz_fuer_Texte(this);
    // The list's top of 300 twips lies in the frame's title with the installed fonts: it starts
    // below the title instead and keeps its bottom.
    QRect liste = listEinzelhoroskope_->geometry();
    const int oben = rahmenHoroskope_->contentsRect().top();
    if (liste.top() < oben) {
        liste.setTop(oben);
        listEinzelhoroskope_->setGeometry(liste);
    }
}

// The value 2 selects English, any other value German. Messages needed later are stored in members
// here; Rand_lesen picks its own text by englisch_.
void Form::Init_Language() {
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Multi page print") : QStringLiteral("Seriendruck"));
    label1_->setText(e ? QStringLiteral("top margin") : QStringLiteral("Rand oben"));
    label2_->setText(e ? QStringLiteral("left margin") : QStringLiteral("Rand links"));
    rahmenHoroskope_->setTitle(e ? QStringLiteral("Single horoscopes") : QStringLiteral("Einzelhoroskope"));
    comAddBest_->setText(e ? QStringLiteral("Add horoscope") : QStringLiteral("Horoskop auswählen"));
    comLoeschen_->setText(e ? QStringLiteral("Remove") : QStringLiteral("Löschen"));
    comOK_->setText(e ? QStringLiteral("Print") : QStringLiteral("Druck"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    msgGrenze_ = e ? QStringLiteral("Only 10 single horoscopes are possible")
                   : QStringLiteral("Es sind nur 10 Einzelhoroskope möglich");
    titelGrenze_ = e ? QStringLiteral("Add horoscopes") : QStringLiteral("Einzelhoroskop dazufügen");
    msgLayout_ = e ? QStringLiteral("Error in loading the layout for ID=")
                   : QStringLiteral("Fehler beim Laden der Druckbild-Daten für ID=");
}

// Loading replaces the contents of the global Config_Druckbilder. On a failed load the margin
// fields keep what they showed.
void Form::Combo_Layout_Click() {
    const long id = comboLayout_->currentData().toLongLong();
    if (Config_Druckbilder.Load_Druckbild(id) == 0) {
        MsgBox(msgLayout_ + QString::number(id), QStringLiteral("Seriendruck.Combo_Layout.Click"));
        return;
    }
    inpRandOben_->setText(QString::number(Config_Druckbilder.Y0));
    inpRandLinks_->setText(QString::number(Config_Druckbilder.X0));
}

// Val reads the leading number, so "12 mm" becomes 12 and text without a number becomes 0. A
// negative or too large number passes here and is refused by Rand_lesen.
void Form::Rand_verlassen(QLineEdit* feld) {
    feld->setText(QString::number(morvalen::basic::Val(feld->text().toStdString())));
}

bool Form::Rand_lesen(QLineEdit* feld, int& rand) const {
    bool zahl = false;
    const double v = feld->text().trimmed().toDouble(&zahl);
    if (!zahl || !std::isfinite(v) || v < 0 || std::nearbyint(v) > 999) {
        MsgBox((englisch_ ? QStringLiteral("The margin must be a number from 0 to 999: ")
                          : QStringLiteral("Der Rand muss eine Zahl von 0 bis 999 sein: ")) +
                   feld->text(),
               QStringLiteral("Seriendruck"));
        feld->setFocus();
        feld->selectAll();
        return false;
    }
    // `rand` is written on success alone; after a refusal the caller's value is unchanged.
    rand = static_cast<int>(std::nearbyint(v));
    return true;
}

void Form::Com_add_best_Click() {
    if (listEinzelhoroskope_->count() >= kHoechstens) {
        MsgBox(msgGrenze_, titelGrenze_);
        return;
    }
    // Declared outside the block because id and name must be copied out before `beiseite` puts the
    // old chart back into Horoskop_akt.
    long id = 0;
    QString name;
    {
        // The chooser answers through Horoskop_akt; the chart on show stays as it was.
        HoroskopBeiseite beiseite;
        Horoskop_akt.Typ_ID(0);  // the chooser lists the stored horoscopes of every kind
        if (auswahl())
            auswahl()(this);
        else
            fHorosDB::Show(this);
        id = Horoskop_akt.id();
        name = Horoskop_akt.Name();
    }
    if (id <= 0) return;
    // Constructing the item with the list as parent appends it and gives the list ownership.
    // Duplicates are not filtered: a horoscope chosen twice takes two places on the page.
    auto* eintrag = new QListWidgetItem(name, listEinzelhoroskope_);
    eintrag->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
    comOK_->setEnabled(true);
}

void Form::Com_loeschen_Click() {
    QListWidgetItem* eintrag = listEinzelhoroskope_->currentItem();
    // An entry can be current without being selected, so both are tested; what the user sees
    // marked is what gets removed.
    if (!eintrag || !eintrag->isSelected()) {
        MsgBox(QStringLiteral("Kein Einzelhoroskop zum Löschen ausgewählt"), QStringLiteral("Löschen"));
        return;
    }
    // Deleting the item also takes it out of the list.
    delete eintrag;
    // The list would make the next entry current and selected: each removal is a choice of its
    // own, so nothing stays selected.
    listEinzelhoroskope_->setCurrentItem(nullptr);
    listEinzelhoroskope_->clearSelection();
    if (listEinzelhoroskope_->count() == 0) comOK_->setEnabled(false);
}

void Form::Com_OK_Click() {
    Sanduhr sanduhr;
    const long id = comboLayout_->currentData().toLongLong();
    // Loads the layout afresh, so that the margins are compared with its stored values and the
    // drawing finds it in Config_Druckbilder. An empty box has index -1 and is caught before
    // loading.
    if (comboLayout_->currentIndex() < 0 || Config_Druckbilder.Load_Druckbild(id) == 0) {
        MsgBox(msgLayout_ + QString::number(id), QStringLiteral("Seriendruck.Com_OK"));
        return;
    }
    // Only margins that make sense on the page go into the layout.
    int oben = 0, links = 0;
    // Both fields are read before either margin is stored, so one bad field leaves the layout
    // untouched. The || stops at the first bad one, which gives a single message.
    if (!Rand_lesen(inpRandOben_, oben) || !Rand_lesen(inpRandLinks_, links)) return;
    if (oben != Config_Druckbilder.Y0 || links != Config_Druckbilder.X0) {
        Config_Druckbilder.Y0 = oben;
        Config_Druckbilder.X0 = links;
        // Happens before the printer is chosen: new margins stay stored even when the print is
        // then cancelled.
        Config_Druckbilder.Write_Druckbild(false);
    }

    // The list's order becomes the order of places in the grid.
    std::vector<long> ids;
    for (int i = 0; i < listEinzelhoroskope_->count(); ++i)
        ids.push_back(listEinzelhoroskope_->item(i)->data(Qt::UserRole).toLongLong());
    auto drucker = Print::Druckauftrag(this, windowTitle());
    if (!drucker) return;  // the file choice was cancelled: the dialog stays
    Drucke_Serie(*drucker, ids);
    // The dialog closes after a failed print too; Drucke_Serie has already shown its message by
    // then.
    accept();
}

// The form lives for this one call, so each opening starts with an empty list of horoscopes.
void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Seriendruck
