/*
 * Lets the user set up the print of the interpretation texts and runs it, to a printer or into a
 * text file. The constructor builds two tabs, has Form_Load fill them from the stored
 * Textdruck_Einstellungen and only then connects the signals. Com_Druck_Click first stores pending
 * changes through Save_Settings, which refuses values out of range, then picks the target and
 * calls FormText::PrintTexte. While that runs, druckt_ keeps a second print from starting and the
 * file-name button locked, and reject asks the print to stop.
 */
#include "texts/fTextDruck.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/Schriftdialog.h"
#include "print/Druckausgabe.h"
#include "texts/Textdruck.h"

namespace morvalen::texts {

using entry::Benannt;
using platform::MsgBox;

namespace {

// Margins larger than this many thousandths of the page width leave too little room for text.
constexpr double kRandMax = 400;

// Numbers enter the fields through zahl and come back through wert. The value is narrowed to float
// first, so a field shows single precision, not the digits of a double.
QString zahl(double v) { return QString::fromStdString(basic::StrSingle(static_cast<float>(v))); }
double wert(const QLineEdit* e) { return basic::Val(e->text().toStdString()); }

// Ties the busy state to a block: the destructor switches it off on every way out, an exception
// included.
struct Sanduhr {
    Sanduhr() { horoscope::Mauszeiger(true); }
    ~Sanduhr() { horoscope::Mauszeiger(false); }
};

QCheckBox* box(const char* name, QWidget* parent) { return Benannt<QCheckBox>(QString::fromLatin1(name), parent); }
QLineEdit* feld(const char* name, QWidget* parent) { return entry::Feld(QString::fromLatin1(name), parent); }
QLabel* label(const char* name, QWidget* parent) { return Benannt<QLabel>(QString::fromLatin1(name), parent); }

}  // namespace

// Returns a reference to a function-local static, so assigning to the result replaces the dialog
// for all later calls, for instance by one that answers without a window. An empty optional means
// that nothing was chosen, and comFont_Click then leaves its fields alone.
std::function<std::optional<fTextDruck::Schriftwahl>(const QString&, QWidget*)>& fTextDruck::Schriftdialog() {
    static std::function<std::optional<Schriftwahl>(const QString&, QWidget*)> dialog = [](const QString& start,
                                                                                           QWidget* parent) {
        // Only the family name goes in; the size the dialog starts with does not come from the
        // size field.
        const std::optional<QFont> f =
            platform::Schrift_waehlen(QFont(start), true, Config_Parameter.PSingle(Par_Sprache) == 2.0f, parent);
        return f ? std::optional<Schriftwahl>(Schriftwahl{f->family(), f->pointSizeF()}) : std::nullopt;
    };
    return dialog;
}

// Replaceable in the same way as Schriftdialog. An empty string stands for a cancelled dialog, so
// a replacement has to keep to that: comDateiname_Click then leaves the old name in place.
std::function<QString(const QString&, QWidget*)>& fTextDruck::Dateidialog() {
    static std::function<QString(const QString&, QWidget*)> dialog = [](const QString& start, QWidget* parent) {
        QFileDialog d(parent, QStringLiteral("Ausgabedatei"), start, QStringLiteral("*.txt"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // Added to a name typed without an extension: "Texte" comes back as "Texte.txt".
        d.setDefaultSuffix(QStringLiteral("txt"));
        d.selectFile(start);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    return dialog;
}

fTextDruck::fTextDruck(QWidget* parent) : QDialog(parent) {
    entry::Dialog_einrichten(this, QStringLiteral("fTextDruck"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // The size is given in twips and follows the screen: at 15 twips per pixel, 8910 by 7500
    // becomes 594 by 500 pixels.
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    setFixedSize(static_cast<int>(std::lround(8910 / tpp)), static_cast<int>(std::lround(7500 / tpp)));

    auto* haupt = new QVBoxLayout(this);
    tab_ = Benannt<QTabWidget>(QStringLiteral("SSTab1"), this);
    haupt->addWidget(tab_, 1);

    // Tab 0: the kind, the cover page, the text options and the text file.
    auto* seite0 = new QWidget;
    auto* v0 = new QVBoxLayout(seite0);
    auto* artRahmen = Benannt<QGroupBox>(QStringLiteral("Frame_Horoskopart"), seite0);
    tHoroskopart_ = label("tHoroskopart", artRahmen);
    (new QHBoxLayout(artRahmen))->addWidget(tHoroskopart_);
    v0->addWidget(artRahmen);

    frameDeckblatt_ = Benannt<QGroupBox>(QStringLiteral("Frame_Deckblatt"), seite0);
    auto* g = new QGridLayout(frameDeckblatt_);
    chkDeckblatt_ = box("ChkDeckblattDrucken", frameDeckblatt_);
    chkVisitenkarte_ = box("ChkVisitenkarte", frameDeckblatt_);
    chkGrafik_ = box("ChkHoroskopgrafik", frameDeckblatt_);
    chkZusatztext_ = box("ChkZusatztext", frameDeckblatt_);
    inpZusatztext_ = Benannt<QPlainTextEdit>(QStringLiteral("InpZusatztext"), frameDeckblatt_);
    inpZusatztext_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inpZusatztext_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a line on the screen is a line of the text that is stored and printed.
    inpZusatztext_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sends the edit's events through eventFilter first, which handles Ctrl+Return.
    inpZusatztext_->installEventFilter(this);
    label6_ = label("Label6", frameDeckblatt_);
    g->addWidget(chkDeckblatt_, 0, 0);
    g->addWidget(chkVisitenkarte_, 1, 0);
    g->addWidget(chkGrafik_, 2, 0);
    g->addWidget(chkZusatztext_, 3, 0);
    g->addWidget(inpZusatztext_, 0, 1, 3, 1);
    g->addWidget(label6_, 3, 1);
    v0->addWidget(frameDeckblatt_);

    frameText_ = Benannt<QGroupBox>(QStringLiteral("Frame_Text"), seite0);
    auto* vt = new QVBoxLayout(frameText_);
    chkStichworte_ = box("chkStichworte", frameText_);
    chkNewPage_ = box("ChkNewPage", frameText_);
    vt->addWidget(chkStichworte_);
    vt->addWidget(chkNewPage_);
    v0->addWidget(frameText_);

    // This row belongs to none of the group boxes, because chkTextfile_Click disables those as a
    // whole and the check box has to stay usable to switch them on again.
    auto* datei = new QHBoxLayout;
    chkTextfile_ = box("chkTextfile", seite0);
    inpDateiname_ = feld("inpDateiname", seite0);
    comDateiname_ = entry::Knopf(QStringLiteral("comDateiname"), seite0);
    datei->addWidget(chkTextfile_);
    datei->addWidget(inpDateiname_, 1);
    datei->addWidget(comDateiname_);
    v0->addLayout(datei);
    tab_->addTab(seite0, QStringLiteral("Layout"));

    // Tab 1: font and margins.
    auto* seite1 = new QWidget;
    auto* v1 = new QVBoxLayout(seite1);
    frameSchrift_ = Benannt<QGroupBox>(QStringLiteral("Frame_Schrift"), seite1);
    auto* gs = new QGridLayout(frameSchrift_);
    comFont_ = entry::Knopf(QStringLiteral("comFont"), frameSchrift_);
    inpFontsize_ = feld("inpFontsize", frameSchrift_);
    inpFontsizeHead_ = feld("inpFontsizeHead", frameSchrift_);
    label10_ = label("Label1_0", frameSchrift_);
    label11_ = label("Label1_1", frameSchrift_);
    gs->addWidget(comFont_, 0, 0, 1, 2);
    gs->addWidget(label10_, 1, 0);
    gs->addWidget(inpFontsize_, 1, 1);
    gs->addWidget(label11_, 2, 0);
    gs->addWidget(inpFontsizeHead_, 2, 1);
    v1->addWidget(frameSchrift_);
    frameRaender_ = Benannt<QGroupBox>(QStringLiteral("Frame_Raender"), seite1);
    auto* gr = new QGridLayout(frameRaender_);
    inpLeft_ = feld("inpLeft", frameRaender_);
    inpRight_ = feld("inpRight", frameRaender_);
    inpTop_ = feld("inpTop", frameRaender_);
    inpBottom_ = feld("inpBottom", frameRaender_);
    label2_ = label("Label2", frameRaender_);
    label5_ = label("Label5", frameRaender_);
    label4_ = label("Label4", frameRaender_);
    label3_ = label("Label3", frameRaender_);
    gr->addWidget(label2_, 0, 0);
    gr->addWidget(inpLeft_, 0, 1);
    gr->addWidget(label5_, 0, 2);
    gr->addWidget(inpRight_, 0, 3);
    gr->addWidget(label4_, 1, 0);
    gr->addWidget(inpTop_, 1, 1);
    gr->addWidget(label3_, 1, 2);
    gr->addWidget(inpBottom_, 1, 3);
    v1->addWidget(frameRaender_);
    v1->addStretch(1);
    // Added without a title; Init_Language sets it by index 1, so the order of the two addTab
    // calls matters.
    tab_->addTab(seite1, QString());

    auto* knoepfe = new QHBoxLayout;
    comDruck_ = entry::Knopf(QStringLiteral("Com_Druck"), this);
    // Return pressed in one of the line fields triggers this button.
    comDruck_->setDefault(true);
    comCancel_ = entry::Knopf(QStringLiteral("Com_Cancel"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(comDruck_);
    knoepfe->addWidget(comCancel_);
    haupt->addLayout(knoepfe);

    // Runs after all widgets exist, since it writes into them, and before the connections below,
    // so that filling the dialog does not count as a change by the user.
    Form_Load();

    // textEdited comes only from typing, not from setText. Code that sets one of these fields
    // therefore has to mark the change itself, as comFont_Click does.
    for (QLineEdit* e : {inpFontsize_, inpFontsizeHead_, inpLeft_, inpTop_, inpRight_, inpBottom_})
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
    // This edit has no signal for typing alone: textChanged also follows setPlainText, which is
    // why Form_Load blocks signals around that call.
    connect(inpZusatztext_, &QPlainTextEdit::textChanged, this, [this] { geaendert(); });
    // clicked, unlike toggled, does not follow setChecked, so only the user's own clicks arrive
    // here.
    for (QCheckBox* c : {chkDeckblatt_, chkVisitenkarte_, chkGrafik_, chkStichworte_, chkNewPage_})
        connect(c, &QCheckBox::clicked, this, [this] { geaendert(); });
    // Connected apart from the other boxes, because it also opens or locks the text field it
    // governs.
    connect(chkZusatztext_, &QCheckBox::clicked, this, [this] {
        geaendert();
        inpZusatztext_->setEnabled(chkZusatztext_->isChecked());
    });
    connect(chkTextfile_, &QCheckBox::clicked, this, [this] { chkTextfile_Click(); });
    connect(comFont_, &QPushButton::clicked, this, [this] { comFont_Click(); });
    connect(comDateiname_, &QPushButton::clicked, this, [this] { comDateiname_Click(); });
    connect(comDruck_, &QPushButton::clicked, this, [this] { Com_Druck_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void fTextDruck::Init_Language() {
    // Kept in englisch_ as well, since the messages and the print job's name are chosen by it
    // later. Parameter value 2 means English, any other value German.
    const bool e = englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    // The literals are UTF-8 because the German ones contain umlauts; fromLatin1 would garble
    // them.
    const auto t = [e](const char* de, const char* en) { return QString::fromUtf8(e ? en : de); };
    setWindowTitle(t("Texte drucken", "Print text"));
    tab_->setTabText(0, QStringLiteral("Layout"));
    tab_->setTabText(1, t("Seitenlayout", "Page layout"));
    frameDeckblatt_->setTitle(t("Deckblatt", "Cover page"));
    chkDeckblatt_->setText(t("Deckblatt drucken", "Print cover page"));
    chkVisitenkarte_->setText(t("Visitenkarte", "Address"));
    chkGrafik_->setText(t("Horoskopgrafik", "Horoscope chart"));
    chkZusatztext_->setText(t("Zusatztext", "Additional text"));
    label6_->setText(t("(CTRL - Return für Zeilenwechsel)", "(CTRL - Return for line break)"));
    frameText_->setTitle(t("Interpretationstext", "Interpretation text"));
    chkStichworte_->setText(t("Stichworte drucken", "Print keywords"));
    chkNewPage_->setText(t("Seitenwechsel bei neuem Planeten", "Page break with new planet"));
    chkTextfile_->setText(t("In Textdatei schreiben", "Write in textfile"));
    comDateiname_->setText(t("Textdatei", "Textfile"));
    comDruck_->setText(t("Drucken", "Print"));
    comCancel_->setText(t("Abbruch", "Cancel"));
    frameSchrift_->setTitle(t("Schriftart", "Font"));
    label10_->setText(t("Zeichengröße", "Character size"));
    label11_->setText(t("Zeichengröße Überschrift", "Character size for header"));
    frameRaender_->setTitle(t("Seitenränder", "Page margins"));
    label2_->setText(t("links", "left"));
    label5_->setText(t("rechts", "right"));
    label4_->setText(t("oben", "top"));
    label3_->setText(t("unten", "bottom"));
    tab_->setCurrentIndex(0);
}

// Init_Language has to come first: the heading with the chart type further down already reads
// englisch_. The rest brings the widgets to the stored settings and to printer output, with the
// text file switched off.
void fTextDruck::Form_Load() {
    Init_Language();
    MVMOD2::Center_Form(this);
    const Textdruck_Einstellungen e = Textdruck_Einstellungen::laden();
    comFont_->setText(e.Schrift);
    inpFontsize_->setText(zahl(e.Groesse));
    inpFontsizeHead_->setText(zahl(e.Groesse_Kopf));
    chkStichworte_->setChecked(e.Stichworte);
    inpLeft_->setText(zahl(e.Rand_links));
    inpTop_->setText(zahl(e.Rand_oben));
    inpRight_->setText(zahl(e.Rand_rechts));
    inpBottom_->setText(zahl(e.Rand_unten));
    chkDeckblatt_->setChecked(e.Deckblatt);
    chkVisitenkarte_->setChecked(e.Visitenkarte);
    chkGrafik_->setChecked(e.Horoskopgrafik);
    chkZusatztext_->setChecked(e.Zusatztext);
    {
        // Holds back textChanged, so a call of this method after the signals are connected would
        // not report the stored text as an edit.
        const QSignalBlocker still(inpZusatztext_);
        inpZusatztext_->setPlainText(e.Zusatztext_Inhalt);
    }
    chkNewPage_->setChecked(e.Seitenwechsel);
    inpZusatztext_->setEnabled(e.Zusatztext);
    chkTextfile_->setChecked(false);
    inpDateiname_->setText(QStringLiteral("Interpretation.txt"));
    changed_ = false;
    // Find_ID returns 0 for an unknown type. Name is then not asked and the heading ends after its
    // fixed words.
    const bool artDa = Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) != 0;
    tHoroskopart_->setText((englisch_ ? QStringLiteral("Print texts für ") : QStringLiteral("Textdruck für ")) +
                           (artDa ? Config_Horoskopart.Name() : QString()));
    for (QWidget* w : {static_cast<QWidget*>(frameDeckblatt_), static_cast<QWidget*>(frameText_),
                       static_cast<QWidget*>(frameSchrift_), static_cast<QWidget*>(frameRaender_)})
        w->setEnabled(true);
    // Matches the unchecked text-file box above; setChecked does not trigger chkTextfile_Click, so
    // the state is set by hand.
    inpDateiname_->setEnabled(false);
    comDateiname_->setEnabled(false);
}

// Switches between the two targets: with the box checked the four option groups are locked and the
// file name opens, without it the reverse.
void fTextDruck::chkTextfile_Click() {
    const bool datei = chkTextfile_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(frameDeckblatt_), static_cast<QWidget*>(frameText_),
                       static_cast<QWidget*>(frameSchrift_), static_cast<QWidget*>(frameRaender_)})
        w->setEnabled(!datei);
    inpDateiname_->setEnabled(datei);
    // The box itself stays usable during a print, so a click on it must not unlock the button that
    // the running print has locked.
    comDateiname_->setEnabled(datei && !druckt_);
}

// The button's caption is where the font name is kept: it is the dialog's start value here, and
// Save_Settings reads it back from there.
void fTextDruck::comFont_Click() {
    const auto wahl = Schriftdialog()(comFont_->text(), this);
    if (!wahl) return;
    comFont_->setText(wahl->name);
    inpFontsize_->setText(zahl(wahl->groesse));
    // Needed because setText above does not raise textEdited; without it the new font would not be
    // stored before the next print.
    changed_ = true;
}

// Does not touch changed_, since the file name is not among the stored settings.
void fTextDruck::comDateiname_Click() {
    const QString pfad = Dateidialog()(inpDateiname_->text(), this);
    if (!pfad.isEmpty()) inpDateiname_->setText(pfad);
}

// The result is false in every case, so a caller can report a bad field and clear its own flag in
// one assignment.
bool fTextDruck::Show_Invalid(QWidget* control, const QString& feld) {
    MsgBox((englisch_ ? QStringLiteral("Invalid value for ") : QStringLiteral("Ungültiger Wert für ")) + feld,
           englisch_ ? QStringLiteral("Data entry") : QStringLiteral("Dateneingabe"));
    // The field may sit in a group that the text-file mode has locked, and a disabled widget
    // cannot take the focus.
    if (control->isEnabled()) control->setFocus();
    return false;
}

// Checks every field before giving up, so each bad one gets its own message and the last enabled
// one ends up with the focus. With -5 on the left and 500 at the top, two messages appear. Nothing
// is stored unless all fields pass; the caller must not print after false.
bool fTextDruck::Save_Settings() {
    bool gut = true;
    if (comFont_->text().trimmed().isEmpty()) gut = Show_Invalid(comFont_, QStringLiteral("Fontname"));
    // A size of 0 or below prints nothing readable; above 100 points no line fits a page.
    const auto groesse = [&gut, this](QLineEdit* e, const char* name) {
        // 0 is refused, 100 still passes.
        const double v = wert(e);
        if (v <= 0 || v > 100) gut = Show_Invalid(e, QString::fromLatin1(name));
    };
    groesse(inpFontsize_, "Fontsize");
    groesse(inpFontsizeHead_, "Fontsize Header");
    // Margins in thousandths of the page width: none below 0, and room left for the text.
    const auto rand = [&gut, this](QLineEdit* e, const char* name) {
        // Both limits pass. Left and right at 400 each still leave 200 thousandths for the text:
        // on a page 210 mm wide, margins of 84 mm and a column of 42 mm.
        const double v = wert(e);
        if (v < 0 || v > kRandMax) gut = Show_Invalid(e, QString::fromLatin1(name));
    };
    rand(inpLeft_, "Margin left");
    rand(inpRight_, "Margin right");
    rand(inpTop_, "Margin top");
    rand(inpBottom_, "Margin bottom");
    if (!gut) return false;

    Textdruck_Einstellungen e;
    e.Schrift = comFont_->text();
    e.Groesse = wert(inpFontsize_);
    e.Groesse_Kopf = wert(inpFontsizeHead_);
    e.Stichworte = chkStichworte_->isChecked();
    e.Rand_links = wert(inpLeft_);
    e.Rand_rechts = wert(inpRight_);
    e.Rand_oben = wert(inpTop_);
    e.Rand_unten = wert(inpBottom_);
    e.Deckblatt = chkDeckblatt_->isChecked();
    e.Visitenkarte = chkVisitenkarte_->isChecked();
    e.Horoskopgrafik = chkGrafik_->isChecked();
    e.Zusatztext = chkZusatztext_->isChecked();
    // Stored even when the extra text is switched off, so it is still there when the box is
    // checked again.
    e.Zusatztext_Inhalt = inpZusatztext_->toPlainText();
    e.Seitenwechsel = chkNewPage_->isChecked();
    e.speichern();
    // Cleared only after speichern has returned; if that throws, the dialog still counts as
    // changed.
    changed_ = false;
    return true;
}

// Everything that can call the print off comes first: a running print, refused settings, a chart
// without texts, a missing file name, no print job. Only after these is the dialog locked, so the
// early returns have nothing to undo.
void fTextDruck::Com_Druck_Click() {
    // A click while a print runs (window events run between its hot spots) starts nothing.
    if (druckt_) return;
    // Stored before the first print too, so that the print reads what the dialog shows.
    if ((changed_ || !Textdruck_Einstellungen::gespeichert()) && !Save_Settings()) return;
    // A chart without texts (the current sky) is refused before a file is chosen for it: the
    // file dialog would only lead to the refusal.
    if (!FormText::Texte_vorhanden()) return;
    // From here on an empty path means the printer. That is why an empty file name has to be
    // refused below: it would turn the file output into a print job.
    QString pfad;
    if (chkTextfile_->isChecked()) {
        pfad = inpDateiname_->text();
        if (pfad.isEmpty()) {
            MsgBox(englisch_ ? QStringLiteral("Please enter a filename for the text file")
                             : QStringLiteral("Bitte einen Dateinamen für die Textdatei angeben"),
                   englisch_ ? QStringLiteral("Print in text file") : QStringLiteral("In Textdatei drucken"));
            return;
        }
    }
    // Stays null for a text file; PrintTexte then gets a null printer together with a path.
    std::unique_ptr<platform::PrinterSurface> drucker;
    if (pfad.isEmpty()) {
        drucker = Print::Druckauftrag(
            this, Print::Druckname(Horoskop_akt.Name(), englisch_ ? QStringLiteral("Interpretation texts")
                                                                  : QStringLiteral("Interpretationstexte")));
        if (!drucker) return;
    }
    // Set before the buttons are locked, since chkTextfile_Click goes by it when the box is
    // clicked during the print.
    druckt_ = true;
    // The font and file-name buttons open dialogs that change what the print reads: locked
    // while it prints. No failure of the print leaves them locked or the dialog printing.
    comFont_->setEnabled(false);
    comDateiname_->setEnabled(false);
    // Declared outside the inner block, so the hourglass and the input lock have ended before the
    // buttons open again.
    const auto ende = qScopeGuard([this] {
        druckt_ = false;
        comFont_->setEnabled(true);
        // Goes by the box as it is now, not as it was at the start: it may have been clicked
        // during the print.
        comDateiname_->setEnabled(chkTextfile_->isChecked());
    });
    {
        // Input reaches this dialog alone while it prints (its "Abbruch" ends the print); a
        // command of the main window would change the chart whose texts are printed.
        const platform::Eingabesperre sperre({this});
        Sanduhr sanduhr;
        // The extra text comes straight from the edit and not from the stored settings.
        const FormText::Druckergebnis ergebnis =
            FormText::PrintTexte(drucker.get(), inpZusatztext_->toPlainText(), pfad);
        // The text file is closed whatever the result was; only a printer job depends on it.
        if (!pfad.isEmpty()) {
            FormText::Close_Textdatei();
        } else if (ergebnis == FormText::Druckergebnis::Fehler) {
            // The failure has been reported; a job cut short is not sent as if it were done.
            drucker->KillDoc();
        } else {
            // Each result other than Fehler ends the job normally. Failed is asked after EndDoc,
            // so that an error in finishing the job is reported too.
            drucker->EndDoc();
            if (drucker->Failed()) MsgBox(QStringLiteral("Druckerfehler"), QStringLiteral("Abbruch"));
        }
    }
}

// The cancel button, Esc and closing the window all arrive here. The print is told to stop before
// the dialog goes, and the call is made even when no print is running.
void fTextDruck::reject() {
    FormText::CancelTextDruck();
    QDialog::reject();
}

// Returning true keeps the event from the edit, so the key is not handled twice. All other events
// go on to the base class.
bool fTextDruck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inpZusatztext_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The edit itself lets Ctrl+Return pass unused; a plain line break, as Return gives it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            // textCursor returns a copy, but inserting through it changes the document itself. It
            // also raises textChanged, so the new line counts as an edit.
            inpZusatztext_->textCursor().insertBlock();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns only when the dialog is closed. A print runs inside exec, from a click handler, so the
// dialog on the stack outlives it even when reject comes in the middle.
void Show_TextDruck(QWidget* parent) {
    fTextDruck d(parent);
    d.exec();
}

}  // namespace morvalen::texts
