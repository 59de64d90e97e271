/*
 * Builds the modal print dialog, fills it from the current chart, and sends the print to whichever
 * view applies when the user confirms. The constructor creates the widgets and then loads their
 * contents, and the Print button works out the state again before it prints. The kind catalogue
 * keeps a current entry: Find_ID selects the kind, and the calls after it that take no id read
 * that kind, so the lookup has to come first. Other windows take part through one shared table of
 * functions, which the dialog asks both when loading and when printing.
 */
#include "print/Druck_Layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/Textplatz.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;

namespace Druck_Layout {

namespace {

bool eines(const QString& kurz, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (kurz == QLatin1String(c)) return true;
    return false;
}

// Calling an empty std::function throws, so the test is checked for content before it is called.
bool offen(const std::function<bool()>& test) { return test && test(); }

QFont fett() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// The hourglass for the time of a print.
struct Sanduhr {
    Sanduhr() { morvalen::horoscope::Mauszeiger(true); }
    // Runs however the block is left, so an exception during a print does not leave the hourglass
    // standing.
    ~Sanduhr() { morvalen::horoscope::Mauszeiger(false); }
};

}  // namespace

// The table is made at the first call and lives until the program ends; callers get a reference,
// so what a window enters here is what the dialog reads.
Ansichten& ansichten() {
    static Ansichten a;
    return a;
}

Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("Druck_Layout"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setProperty("HelpContextID", 20012);

    // Places and sizes in twips at the screen's twips per pixel.
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    // Rounds to the nearest pixel: at 15 twips per pixel the dialog's width of 4740 becomes 316.
    auto px = [tpp](int twips) { return static_cast<int>(std::lround(twips / tpp)); };
    auto setze = [&px](QWidget* w, int l, int t, int b, int h) { w->setGeometry(px(l), px(t), px(b), px(h)); };

    // Widgets with this frame as parent are placed relative to it: Label1 at 120 stands 240 twips
    // from the dialog's left edge.
    auto* rahmen = Benannt<QFrame>(QStringLiteral("Frame1"), this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    setze(rahmen, 120, 120, 4455, 1935);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), rahmen);
    label1_->setFont(fett());
    label1_->setText(QStringLiteral("Layout"));
    setze(label1_, 120, 120, 915, 255);
    comboLayout_ = Benannt<QComboBox>(QStringLiteral("Combo_Layout"), rahmen);
    comboLayout_->setEditable(true);
    setze(comboLayout_, 1260, 120, 2355, 315);
    chkGrade_ = Benannt<QCheckBox>(QStringLiteral("chk_Grade"), rahmen);
    setze(chkGrade_, 1320, 600, 2175, 255);
    chkAusloesung_ = Benannt<QCheckBox>(QStringLiteral("chkAusloesung"), rahmen);
    setze(chkAusloesung_, 1320, 960, 2895, 375);

    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    label2_->setFont(fett());
    setze(label2_, 120, 2400, 1155, 255);
    inpDrucktitel_ = Feld(QStringLiteral("Inp_Drucktitel"), this);
    setze(inpDrucktitel_, 1320, 2400, 3135, 315);
    comDruck_ = Knopf(QStringLiteral("Com_Druck"), this);
    comDruck_->setFont(fett());
    comDruck_->setDefault(true);
    setze(comDruck_, 780, 3120, 1275, 495);
    comCancel_ = Knopf(QStringLiteral("com_Cancel"), this);
    comCancel_->setFont(fett());
    setze(comCancel_, 2520, 3120, 1275, 495);
    setFixedSize(px(4740), px(3915));

    connect(chkAusloesung_, &QCheckBox::toggled, this, [this](bool an) {
        // A choice the database refuses is reported, and the box shows the stored one again.
        if (Parameter_schreiben([an] { Config_Parameter.PSingle(Par_Druck_RH7, an ? 1.0f : 0.0f); },
                                QStringLiteral("Morvalen")))
            return;
        // Without the blocker, setting the box back would fire toggled again and start a second
        // write.
        const QSignalBlocker still(chkAusloesung_);
        chkAusloesung_->setChecked(!an);
    });
    connect(comDruck_, &QPushButton::clicked, this, [this] { Com_Druck_Click(); });
    // Cancel leaves parameter 7 as it was, but a change of the rhythm box has already been stored
    // by then.
    connect(comCancel_, &QPushButton::clicked, this, [this] { reject(); });

    // Comes last because loading uses the widgets created above.
    Form_Load();
}

void Form::Init_Language() {
    // Any value other than 2 gives the German texts.
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Print layout") : QStringLiteral("Layout für Druck"));
    chkGrade_->setText(e ? QStringLiteral("Print degrees in graphic") : QStringLiteral("Grade in Grafik drucken"));
    chkAusloesung_->setText(e ? QStringLiteral("Planet activations for 7 years cycle")
                              : QStringLiteral("Auslösungen für Planeten nach 7 Jahres Rhythmus"));
    label2_->setText(e ? QStringLiteral("Print title") : QStringLiteral("Drucktitel"));
    comDruck_->setText(e ? QStringLiteral("Print") : QStringLiteral("Drucken"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    artFehlt_ =
        e ? QStringLiteral("Horoscope type not found; Typ_ID=") : QStringLiteral("Horoskopart nicht gefunden; Typ_ID=");
}

void Form::Form_Load() {
    MVMOD2::Center_Form(this);
    Init_Language();
    // Follows Init_Language so that it works on the captions of the chosen language.
    morvalen::platform::Platz_fuer_Texte(this);
    inpDrucktitel_->setText(Horoskop_akt.Name());
    const long typ = Horoskop_akt.Typ_ID();
    if (Config_Horoskopart.Find_ID(typ) == 0) {
        MsgBox(artFehlt_ + QString::number(typ), QStringLiteral("Druck_Layout.Form.Load"));
        return;
    }

    comboLayout_->clear();
    const long vorgabe = Config_Horoskopart.Druckbild();
    // An id of 0 ends the walk. Each row carries its layout's id as data, so printing does not
    // depend on the row's position or name.
    for (long id = Config_Druckbilder.ID_first(false); id != 0; id = Config_Druckbilder.ID_next(false)) {
        comboLayout_->addItem(Config_Druckbilder.Name(id, false), QVariant::fromValue<qlonglong>(id));
        if (id == vorgabe) comboLayout_->setCurrentIndex(comboLayout_->count() - 1);
    }
    // No entry is chosen when the kind's layout is not among them.
    if (comboLayout_->findData(QVariant::fromValue<qlonglong>(vorgabe)) < 0) {
        // Qt selects the first entry added to an empty combo box by itself, so that choice has to
        // be taken back here.
        comboLayout_->setCurrentIndex(-1);
        comboLayout_->setEditText(QString());
    }
    chkGrade_->setChecked(std::lround(Config_Horoskopart.ParameterN(7)) != 0);

    const QString kurz = Config_Horoskopart.Name_kurz();
    const bool ansichtOffen = offen(Print::seitenteile().Energie_Grafik_offen) || offen(ansichten().FormGeo_offen) ||
                              offen(ansichten().fDiagram_offen);
    const bool seite = !eines(kurz, {"PRZ", "TRZ", "DRZ"}) && !ansichtOffen;
    comboLayout_->setEnabled(seite);
    chkGrade_->setEnabled(seite);
    // Both conditions must hold: a "RAD" chart with the astro-map open still gets a disabled box.
    const bool rhythmus = seite && eines(kurz, {"RAD", "COM"});
    chkAusloesung_->setEnabled(rhythmus);
    // Where the rhythm does not apply, the box is already unchecked and stays so; no toggled
    // signal comes, and the stored choice survives.
    chkAusloesung_->setChecked(rhythmus && std::lround(Config_Parameter.PSingle(Par_Druck_RH7)) != 0);
}

// Typing into the editable box changes its text but leaves the index on the row chosen last.
// Comparing both catches this: with "A" chosen and "Ax" typed, the index is still valid but the
// texts differ.
bool Form::layoutGewaehlt() const {
    const int i = comboLayout_->currentIndex();
    return i >= 0 && comboLayout_->currentText() == comboLayout_->itemText(i);
}

void Form::Com_Druck_Click() {
    const Ansichten& a = ansichten();
    const QString titel = inpDrucktitel_->text();
    const long typ = Horoskop_akt.Typ_ID();
    // Selects the kind anew, as Name_kurz below reads the catalogue's current entry.
    const bool artDa = Config_Horoskopart.Find_ID(typ) != 0;
    const QString kurz = artDa ? Config_Horoskopart.Name_kurz() : QString();
    const bool chartSeite =
        artDa && !offen(a.FormGeo_offen) && !offen(a.fDiagram_offen) && !eines(kurz, {"PRZ", "TRZ", "DRZ", "PUZ"});
    // The chart page needs a layout of the list; a typed name or none chooses nothing.
    if (chartSeite && !layoutGewaehlt()) {
        // Returns before accept, so the dialog stays open with the user's entries.
        MsgBox(englisch_ ? QStringLiteral("Please choose a print layout.")
                         : QStringLiteral("Bitte wählen Sie ein Druckbild."),
               QStringLiteral("Morvalen"));
        return;
    }

    Config_Horoskopart.ParameterN(7, chkGrade_->isChecked() ? 1.0f : 0.0f);
    {
        // Lives only for this block, so the normal pointer is back before the dialog closes.
        Sanduhr sanduhr;
        if (!artDa) {
            MsgBox(artFehlt_ + QString::number(typ), QStringLiteral("Druck_Layout.Com_Druck.Click"));
        } else if (offen(a.FormGeo_offen)) {
            if (a.PrintGeo) a.PrintGeo(titel);
        } else if (offen(a.fDiagram_offen)) {
            if (a.PrintDiagram) a.PrintDiagram(titel);
        } else if (chartSeite) {
            const long id = comboLayout_->currentData().toLongLong();
            // A cancelled file choice gives a null pointer and skips the drawing; otherwise the
            // surface lives until the end of this if statement.
            if (auto drucker = Print::Druckauftrag(this, Print::Druckname(titel, Print::Ansicht(Horoskop_akt))))
                Print::Print_Grafik(*drucker, id, titel);
        } else if (a.Print_Grafik_Transit_Zeitraum) {
            // Only the four period codes get this far, since every other known kind with no view
            // open counts as a chart page.
            a.Print_Grafik_Transit_Zeitraum(titel);
        } else {
            MsgBox(QStringLiteral("Unbekannte Horoskopart: ") + kurz, QStringLiteral("Druck_Layout.Com_Druck.Click"));
        }
    }
    accept();
}

void Show(QWidget* parent) {
    // A new form for each call, so the layouts and options are read afresh; exec returns once the
    // dialog is accepted or rejected.
    Form f(parent);
    f.exec();
}

}  // namespace Druck_Layout
