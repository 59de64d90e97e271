/*
 * Edits the print layouts: a layout chosen in the combo box is loaded into the shared record
 * Config_Druckbilder, shown in the controls, read back and written to the database. The table
 * kFelder drives the number fields throughout, from building and labelling to filling, reading and
 * resetting them. Three members keep the dialog consistent: geaendert_ marks edits not yet stored,
 * gezeigt_ is the combo entry the controls show, and laden_ silences the combo handler while the
 * code itself changes the list. Edits must be saved before another layout is loaded, because both
 * use the same record.
 */
#include "settings/Conf_Grafik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>
#include <variant>

#include "config/clCDruckbilder.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/ShellHooks.h"
#include "settings/Grafik_Test.h"
#include "settings/Schriftwahl.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace basic = morvalen::basic;
namespace plat = morvalen::platform;

namespace Conf_Grafik {

namespace {

using D = clCDruckbilder;
using Ziel = std::variant<int16_t D::*, int32_t D::*, float D::*>;

// One number field: where it stands (tab, frame, label), the record field it edits, the name
// a message gives it, and what the Standard button puts into it.
struct Zahlfeld {
    const char* name;
    // A pointer to the record member. The alternative held by the variant also fixes the rounding
    // and the range that setze applies.
    Ziel ziel;
    // Must agree with the tab of the frame in kRahmen. It is used to bring the right page forward
    // when the value is refused.
    int tab;
    int rahmen;  // index into kRahmen
    const char* label;
    const char* de;
    const char* en;
    const char* meldungDe;
    const char* meldungEn;
    // Kept as text and put into the field unchanged, so a standard value is later read and checked
    // like one the user typed.
    const char* standard;
};

// One group box on a tab page. Its position in kRahmen is its number: Zahlfeld::rahmen refers to
// it, and aufbauen addresses frames 0, 1 and 9 directly.
struct Rahmen {
    const char* name;
    int tab;
    const char* de;
    const char* en;
};

// rahmen_ is filled in this order, and Init_Language pairs titles and boxes by index. Within a tab
// the order also decides the place on the page.
const Rahmen kRahmen[] = {
    {"Frame3", 0, "Allgemeiner Zeichensatz", "General font"},
    {"Frame4", 0, "Zeichensatz für Gradzahlen in Aspekttabelle", "Font for degree numbers in aspecttable"},
    {"Frame12", 1, "Seitenränder", "Page borders"},
    {"Frame6", 1, "Tierkreis-Radius", "Zodiac-radius"},
    {"Frame5", 1, "Kreismittelpunkt", "Position of center"},
    {"Frame8", 1, "Planeten", "Planets"},
    {"Frame7", 1, "Häuserkreis-Radius", "House-circle radius"},
    {"Frame11", 1, "Strichstärke", "Line thickness"},
    {"Frame9", 2, "Tabellen allgemein", "Table general"},
    {"Frame10", 2, "Tabellen", "Tables"},
};

// The 25 number fields in the order of the tabs; the Standard button's values in this order.
const Zahlfeld kFelder[] = {
    {"Inp_Fontsize_Name", &D::Fontsize_Name, 0, 0, "Label2", "Größen: Name", "Size:     Name", "Größe Name",
     "Size name", "14"},
    {"Inp_Fontsize_Achsen", &D::Fontsize_Achsen, 0, 0, "Label3", "Achsen", "Axis", "Größe Achsen", "Size axis", "14"},
    {"Inp_Fontsize_Daten", &D::Fontsize_Daten, 0, 0, "Label4", "Daten", "Data", "Größe Daten", "Size data", "11"},
    {"Inp_Fontsize_Zeichen", &D::Fontsize_Zeichen, 0, 0, "Label5", "Tierkreiszeichen", "Signs",
     "Größe Tierkreiszeichen", "Size signs", "20"},
    {"Inp_Fontsize_Haeuser", &D::Fontsize_Haeuser, 0, 0, "Label6", "Häuser", "Houses", "Größe Häuser", "Size houses",
     "9"},
    {"Inp_Fontsize_gradzahl", &D::Fontsize_Gradzahl, 0, 1, "Label11", "Größe", "Size", "Größe Gradzahlen",
     "Size degree numbers", "6"},
    {"Inp_Rand_oben", &D::Y0, 1, 2, "Label25", "Rand oben", "Border top", "Rand oben", "Border top", "10"},
    {"Inp_Rand_links", &D::X0, 1, 2, "Label26", "Rand links", "Border left", "Rand links", "Border left", "10"},
    {"Inp_Tierkreis_aussen", &D::Kreis_aussen, 1, 3, "Label10", "außen", "Outer", "Tierkreis-Radius außen",
     "Zodiac-radius outer", "380"},
    {"Inp_Tierkreis_innen", &D::Kreis_aussen_klein, 1, 3, "Label9", "innen", "Inner", "Tierkreis-Radius innen",
     "Zodiac-radius inner", "300"},
    {"Inp_Kreis_X", &D::Kreis_X, 1, 4, "Label7", "X", "X", "Kreismittelpunkt X", "Position of center X", "500"},
    {"Inp_Kreis_Y", &D::Kreis_Y, 1, 4, "Label8", "Y", "Y", "Kreismittelpunkt Y", "Position of center Y", "450"},
    {"Inp_Objectsize", &D::Objectsize, 1, 5, "Label15", "Größe", "Size", "Planeten Größe", "Planets size", "2.3"},
    {"Inp_Object_Strich", &D::Obj_strich, 1, 5, "Label14", "Strichstärke", "Thickness", "Planeten Strichstärke",
     "Planets thickness", "5"},
    {"Inp_Haeuserkreis", &D::Kreis_innen, 1, 6, "Label12", "Kreis", "Circle", "Häuserkreis-Radius Kreis",
     "House-circle radius", "55"},
    {"Inp_Haeuserbeschriftung", &D::Kreis_Haeuser, 1, 6, "Label13", "Beschriftung", "Labeling",
     "Häuserkreis-Radius Beschriftung", "House-circle labeling", "70"},
    {"Inp_Strich_dick", &D::Strich_dick, 1, 7, "Label21", "dick", "Thick", "Strichstärke dick", "Line thickness thick",
     "8"},
    {"Inp_Strich_duenn", &D::Strich_duenn, 1, 7, "Label20", "dünn", "Fine", "Strichstärke dünn", "Line thickness fine",
     "2"},
    {"Inp_Strich_Asp", &D::Strich_Asp, 1, 7, "Label24", "Aspektlinien", "Aspect lines", "Strichstärke Aspektlinien",
     "Line thickness aspect lines", "1"},
    {"Inp_Pladata_X", &D::Pladata_X, 2, 8, "Label17", "X", "X", "Tabellen X", "Tables X", "40"},
    {"Inp_Pladata_Y", &D::Pladata_Y, 2, 8, "Label16", "Y", "Y", "Tabellen Y", "Tables Y", "880"},
    {"Inp_Pladata_Y_Wid", &D::Pladata_Y_WID, 2, 8, "Label18", "Höhe", "Height", "Tabellen Höhe", "Tables height",
     "370"},
    {"Inp_Pladata_X_Wid", &D::Pladata_X_WID, 2, 9, "Label19", "Breite", "Width", "Planetendaten Breite",
     "Planet data width", "180"},
    {"Inp_Asptab_X_Wid", &D::Asptab_X_WID, 2, 9, "Label22", "Breite", "Width", "Aspekttabelle Breite",
     "Aspect table width", "450"},
    {"Inp_Vert_X_Wid", &D::Vert_X_WID, 2, 9, "Label23", "Breite", "Width", "Elementverteilung Breite",
     "Element distribution width", "180"},
};
// Some positions in kFelder are used as plain numbers elsewhere: 5 for the size of the degree
// numbers, 8 and 9 for the zodiac radii, 22 to 24 for the widths tied to check boxes. A row
// inserted before them shifts all of these.
constexpr int kAnzahl = static_cast<int>(std::size(kFelder));
constexpr int kAussen = 8, kInnen = 9;  // the fields the derived radii come from

// The texts in the tables contain umlauts, so they are decoded as UTF-8.
QString q(const char* s) { return QString::fromUtf8(s); }

// The shortest text that gives the value back, with the leading blank of a number not negative.
QString zahlText(const D& d, const Ziel& z) {
    return std::visit(
        [&d](auto m) -> QString {
            // The record is read through a const reference: without the const taken off, a single
            // field would not be known as one and would show its double's digits.
            using T = std::remove_cvref_t<decltype(d.*m)>;
            // The float branch matters for values such as 2.3: widened to double it is about
            // 2.29999995, and those digits would appear in the field.
            if constexpr (std::is_same_v<T, float>)
                return QString::fromStdString(basic::StrSingle(d.*m));
            else
                return QString::fromStdString(basic::Str(static_cast<double>(d.*m)));
        },
        z);
}

// Puts the number v into the field; false when it does not fit the field's type.
bool setze(D& d, const Ziel& z, double v) {
    return std::visit(
        [&d, v](auto m) -> bool {
            using T = std::remove_reference_t<decltype(d.*m)>;
            if constexpr (std::is_same_v<T, float>) {
                // Tested before the cast, because converting a double outside the float range is
                // undefined. Infinity and NaN are refused as well.
                if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
                d.*m = static_cast<float>(v);
            } else {
                // Whole fields round half to the even neighbour, as the stored values do.
                const double r = std::nearbyint(v);
                // The rounded value is tested, not the typed one: for an int16_t, 32767.4 becomes
                // 32767 and fits, 32768 does not. A half such as 2.5 gives 2, and 3.5 gives 4. The
                // record is left unchanged when false is returned.
                if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min()) ||
                    r > static_cast<double>(std::numeric_limits<T>::max()))
                    return false;
                d.*m = static_cast<T>(r);
            }
            return true;
        },
        z);
}

// Takes an int so that a sum can be formed without wrapping and tested before it is narrowed to 16
// bits.
bool passt16(int v) { return v >= INT16_MIN && v <= INT16_MAX; }

// The font name lives in a property: a caption would take an "&" in the name as a mnemonic.
void setzeSchrift(QPushButton* knopf, const QString& name) {
    // The property holds the true name, the caption a version for display: "A&B" is captioned
    // "A&&B", which Qt shows as "A&B". The copy is needed because replace() changes the string in
    // place.
    knopf->setProperty("Schrift", name);
    QString text = name;
    knopf->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
}
// Reads the property, never the caption, whose ampersands are doubled.
QString schrift(const QPushButton* knopf) { return knopf->property("Schrift").toString(); }

// Tells whether a layout is predefined. A missing row and a failed query both return false with
// gefunden false, so the caller has to look at gefunden before it takes false for a layout of the
// user's own.
bool vordefiniert(long id, bool& gefunden) {
    QSqlQuery abfrage(morvalen::db::handle(morvalen::db::DB_Horoskop));
    abfrage.prepare(QStringLiteral("SELECT Is_Predefined FROM C_Druckbilder WHERE id = ?"));
    abfrage.addBindValue(static_cast<qint64>(id));
    gefunden = abfrage.exec() && abfrage.next();
    if (!gefunden) return false;
    // As the catalogue loads it: only a stored 0 marks a layout of the user's own.
    const QVariant v = abfrage.value(0);
    return v.isNull() || v.toString().isEmpty() || v.toDouble() != 0;
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("Conf_Grafik"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    plat::Set_HelpContextID(this, 21190);
    // Creates all controls and connects their signals. From here on, filling a control from code
    // runs the same handlers as a user's input.
    aufbauen();

    MVMOD2::Center_Form(this);
    Init_Language();
    geaendert_ = 0;
    // A combo box selects its first entry by itself when it is filled. Without the flag that would
    // run Combo_Schema_Click before the dialog is ready.
    laden_ = true;
    plat::ComboBoxTarget ziel(schema_);
    Config_Druckbilder.Fill_Combo(ziel, 0);
    schema_->setCurrentIndex(schema_->count() > 0 ? 0 : -1);
    laden_ = false;
    gezeigt_ = 0;
    // The combo handler was silenced, so the first layout is loaded here by hand. With an empty
    // list the controls keep their initial state.
    if (schema_->count() > 0) {
        const long id = schema_->itemData(0).toLongLong();
        if (Config_Druckbilder.Load_Druckbild(id) == 0)
            MsgBox(QStringLiteral("Fehler beim Einlesen des Druckbildes mit ID=") + QString::number(id),
                   QStringLiteral("Conf_Grafik.Load_Form"));
        else
            Write_Variables_to_Form();
    }
    // Nothing has been edited yet, so an immediate OK closes the dialog without writing.
    geaendert_ = 0;
}

Form::~Form() = default;

// Depends on englisch_, which Init_Language sets. Texts fetched before that call would not follow
// the language setting.
QString Form::t(const char* de, const char* en) const { return englisch_ ? q(en) : q(de); }

// Builds the frames from kRahmen and the fields from kFelder. rahmen_, zahlen_ and beschriftungen_
// are filled in table order, and the other methods rely on equal indices.
void Form::aufbauen() {
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    schema_ = Benannt<QComboBox>(QStringLiteral("Combo_Schema"), this);
    schema_->setMinimumWidth(200);
    auto* links = new QVBoxLayout;
    links->addWidget(label1_);
    links->addWidget(schema_);
    links->addStretch();
    oben->addLayout(links);
    oben->addStretch();
    frame2_ = Benannt<QGroupBox>(QStringLiteral("Frame2"), this);
    auto* f2 = new QHBoxLayout(frame2_);
    nameNeu_ = Feld(QStringLiteral("Inp_Name_neu"), frame2_);
    einfuegen_ = Knopf(QStringLiteral("Com_einfuegen"), frame2_);
    einfuegen_->setEnabled(false);
    f2->addWidget(nameNeu_);
    f2->addWidget(einfuegen_);
    oben->addWidget(frame2_);
    haupt->addLayout(oben);

    tab_ = Benannt<QTabWidget>(QStringLiteral("SSTab1"), this);
    QWidget* seiten[3];
    QGridLayout* seitenRaster[3];
    for (int i = 0; i < 3; ++i) {
        seiten[i] = new QWidget;
        seitenRaster[i] = new QGridLayout(seiten[i]);
        tab_->addTab(seiten[i], QString());
    }
    // Runs parallel to rahmen_, giving the grid inside each frame.
    std::vector<QGridLayout*> raster;
    int zaehler[3] = {0, 0, 0};
    for (const Rahmen& r : kRahmen) {
        auto* box = Benannt<QGroupBox>(q(r.name), seiten[r.tab]);
        rahmen_.push_back(box);
        raster.push_back(new QGridLayout(box));
        // Counts the frames per tab and lays them out in two columns: the third frame of a tab has
        // n = 2 and goes to row 1, column 0.
        const int n = zaehler[r.tab]++;
        seitenRaster[r.tab]->addWidget(box, n / 2, n % 2);
    }
    fontAllgemein_ = Knopf(QStringLiteral("Com_Font_allgemein"), rahmen_[0]);
    // A placeholder that stands until a layout is loaded.
    setzeSchrift(fontAllgemein_, QStringLiteral("Fontname"));
    raster[0]->addWidget(fontAllgemein_, 0, 0, 1, 2);
    fontGradzahl_ = Knopf(QStringLiteral("Com_Fontname_gradzahl"), rahmen_[1]);
    setzeSchrift(fontGradzahl_, QStringLiteral("Fontname"));
    raster[1]->addWidget(fontGradzahl_, 0, 0, 1, 2);
    chkPladata_ = Benannt<QCheckBox>(QStringLiteral("Chk_Pladata"), rahmen_[9]);
    chkAsptab_ = Benannt<QCheckBox>(QStringLiteral("Chk_Asptab"), rahmen_[9]);
    chkVert_ = Benannt<QCheckBox>(QStringLiteral("Chk_Vert"), rahmen_[9]);
    // The order must match the last three rows of kFelder, since each field in frame 9 takes the
    // next box from this array. A fourth field in that frame would read past its end.
    QCheckBox* kaesten[] = {chkPladata_, chkAsptab_, chkVert_};
    int kasten = 0;

    for (int i = 0; i < kAnzahl; ++i) {
        const Zahlfeld& f = kFelder[i];
        QGroupBox* box = rahmen_[static_cast<size_t>(f.rahmen)];
        QGridLayout* g = raster[static_cast<size_t>(f.rahmen)];
        auto* label = Benannt<QLabel>(q(f.label), box);
        auto* feld = Feld(q(f.name), box);
        feld->setMaximumWidth(80);
        // Read once before anything is added, so that label and field share one new row below what
        // the frame already holds.
        const int zeile = g->rowCount();
        if (f.rahmen == 9) {
            QCheckBox* k = kaesten[kasten++];
            g->addWidget(k, zeile, 0);
            g->addWidget(label, zeile, 1);
            g->addWidget(feld, zeile, 2);
            // toggled also fires when code changes the box, so filling the form raises geaendert_.
            // Write_Variables_to_Form therefore clears the flag as its last step.
            connect(k, &QCheckBox::toggled, this, [this, feld](bool an) {
                feld->setEnabled(an);
                geaendert_ = 1;
            });
        } else {
            g->addWidget(label, zeile, 0);
            g->addWidget(feld, zeile, 1);
        }
        // Fires for setText as well as for typing, with the same consequence for geaendert_.
        connect(feld, &QLineEdit::textChanged, this, [this] { geaendert_ = 1; });
        zahlen_.push_back(feld);
        beschriftungen_.push_back(label);
    }
    haupt->addWidget(tab_);

    auto* unten = new QHBoxLayout;
    ok_ = Knopf(QStringLiteral("Com_OK"), this);
    ok_->setDefault(true);
    cancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    delete_ = Knopf(QStringLiteral("Com_delete"), this);
    default_ = Knopf(QStringLiteral("Com_default"), this);
    test_ = Knopf(QStringLiteral("Com_Test"), this);
    for (QPushButton* b : {ok_, cancel_, delete_, default_, test_}) unten->addWidget(b);
    haupt->addLayout(unten);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the list is filled, which is why every change of the list from code has to
    // set laden_ first.
    connect(schema_, &QComboBox::currentIndexChanged, this, [this] { Combo_Schema_Click(); });
    connect(nameNeu_, &QLineEdit::textChanged, this,
            [this](const QString& text) { einfuegen_->setEnabled(!text.isEmpty()); });
    connect(einfuegen_, &QPushButton::clicked, this, [this] { Com_einfuegen_Click(); });
    // The general font serves five separate sizes, so no single size field goes along with it. The
    // degree number font has exactly one, field 5, and passes it.
    connect(fontAllgemein_, &QPushButton::clicked, this, [this] { Font_Click(fontAllgemein_, nullptr); });
    connect(fontGradzahl_, &QPushButton::clicked, this, [this] { Font_Click(fontGradzahl_, zahlen_[5]); });
    connect(ok_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });
    // Drops only what has not been stored. Layouts already inserted, deleted or saved while
    // switching stay that way.
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(delete_, &QPushButton::clicked, this, [this] { Com_delete_Click(); });
    connect(default_, &QPushButton::clicked, this, [this] { Com_default_Click(); });
    connect(test_, &QPushButton::clicked, this, [this] { Com_Test_Click(); });
}

void Form::Init_Language() {
    // The value 2 selects English, anything else German.
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    setWindowTitle(t("Grafikparameter für Druck", "Print Layout"));
    label1_->setText(t("Druckbildname", "Print layout"));
    frame2_->setTitle(t("Name für neues Druckbild", "Name of new print layout"));
    einfuegen_->setText(t("einfügen", "Insert"));
    tab_->setTabText(0, t("&Zeichensätze", "&Fonts"));
    tab_->setTabText(1, t("&Parameter Grafik", "&Chart parameter"));
    tab_->setTabText(2, t("&Tabellenparameter", "&Table parameter"));
    // Works by index, relying on rahmen_ having the order of kRahmen.
    for (size_t i = 0; i < rahmen_.size(); ++i) rahmen_[i]->setTitle(t(kRahmen[i].de, kRahmen[i].en));
    for (int i = 0; i < kAnzahl; ++i) beschriftungen_[static_cast<size_t>(i)]->setText(t(kFelder[i].de, kFelder[i].en));
    chkPladata_->setText(t("Planetendaten", "Planet data"));
    chkAsptab_->setText(t("Aspekttabelle", "Aspect table"));
    chkVert_->setText(t("Elementverteilung", "Element distribution"));
    ok_->setText(QStringLiteral("OK"));
    cancel_->setText(t("Abbruch", "Cancel"));
    delete_->setText(t("löschen", "Delete"));
    default_->setText(QStringLiteral("Standard"));
    test_->setText(QStringLiteral("Test"));
    tab_->setCurrentIndex(0);
}

// Shows the shared record in the controls. It does not load anything; callers run Load_Druckbild
// first.
void Form::Write_Variables_to_Form() {
    const D& d = Config_Druckbilder;
    setzeSchrift(fontAllgemein_, d.FontName);
    setzeSchrift(fontGradzahl_, d.Fontname_Gradzahl);
    for (int i = 0; i < kAnzahl; ++i) zahlen_[static_cast<size_t>(i)]->setText(zahlText(d, kFelder[i].ziel));
    const std::pair<QCheckBox*, bool> kaesten[] = {
        {chkPladata_, d.Pladata_Ja}, {chkAsptab_, d.Asptab_Ja}, {chkVert_, d.Vert_Ja}};
    for (int k = 0; k < 3; ++k) {
        kaesten[k].first->setChecked(kaesten[k].second);
        // Set explicitly because toggled fires only on a change: a box that is already unchecked
        // and stays so would otherwise leave its width field enabled. The fields 22 to 24 belong
        // to the three boxes in this order.
        zahlen_[static_cast<size_t>(22 + k)]->setEnabled(kaesten[k].second);
    }
    // Has to come last, since the lines above raise the flag through the signals.
    geaendert_ = 0;
}

// Reads the controls into a copy and replaces the shared record only when every value fits, so a
// refused value leaves the record as it was. Nothing is written to the database here. The copy
// also carries along the members the dialog does not edit, such as the id and the names.
bool Form::Write_Form_to_Variables() {
    D neu = Config_Druckbilder;
    // Reports field i, opens its tab before giving it the focus, and returns false so that callers
    // can pass the result straight on.
    const auto fehler = [this](int i) {
        MsgBox(t("Fehler in Eingabewert: ", "Invalid parameter value entered: ") +
                   t(kFelder[i].meldungDe, kFelder[i].meldungEn),
               t("Eingabefehler", "Parameter error"));
        tab_->setCurrentIndex(kFelder[i].tab);
        zahlen_[static_cast<size_t>(i)]->setFocus();
        return false;
    };
    neu.FontName = schrift(fontAllgemein_);
    neu.Fontname_Gradzahl = schrift(fontGradzahl_);
    for (int i = 0; i < kAnzahl; ++i) {
        const double v = basic::Val(zahlen_[static_cast<size_t>(i)]->text().toStdString());
        if (!setze(neu, kFelder[i].ziel, v)) return fehler(i);
    }
    // The radii the dialog does not show follow from the zodiac ring's.
    const int achsen = neu.Kreis_aussen + 40, zus = neu.Kreis_aussen + 15;
    const int skala = neu.Kreis_aussen_klein + 20, planeten = neu.Kreis_aussen_klein - 20;
    // A derived radius can leave the 16-bit range although the typed one is accepted: 32730 + 40
    // is 32770. The error is then reported at the visible field the value comes from.
    if (!passt16(achsen) || !passt16(zus)) return fehler(kAussen);
    if (!passt16(skala) || !passt16(planeten)) return fehler(kInnen);
    neu.Kreis_Achsen = static_cast<int16_t>(achsen);
    neu.Kreis_aussen_skala = static_cast<int16_t>(skala);
    neu.Kreis_Planeten = static_cast<int16_t>(planeten);
    neu.Kreis_Planeten_zus = static_cast<int16_t>(zus);
    neu.Pladata_Ja = chkPladata_->isChecked();
    neu.Asptab_Ja = chkAsptab_->isChecked();
    neu.Vert_Ja = chkVert_->isChecked();
    Config_Druckbilder = std::move(neu);
    return true;
}

// False means either a refused value or a failed write, and the user has been told in both cases.
// After a failed write the shared record already holds the new values.
bool Form::speichern() {
    if (!Write_Form_to_Variables()) return false;
    // A layout the database did not take leaves the dialog open with what was typed (the write
    // has said why).
    return Config_Druckbilder.Write_Druckbild(false);
}

void Form::Combo_Schema_Click() {
    // Set while code changes the list; the caller then looks after gezeigt_ and the controls
    // itself.
    if (laden_) return;
    const int i = schema_->currentIndex();
    if (i < 0) return;
    // The shared record still holds the old layout at this point, so saving goes to that one. This
    // has to happen before Load_Druckbild overwrites the record. Answering No drops the edits,
    // since the newly loaded values replace them in the controls.
    if (i != gezeigt_ && geaendert_ == 1) {
        const int antwort = MsgBox(t("Änderungen speichern ?", "Save changes ?"), plat::vbYesNo + plat::vbQuestion,
                                   t("Grafikparameter geändert", "Print layout parameter changed"));
        // A field out of range keeps the user on the layout he edits, with his edits.
        if (antwort == plat::vbYes && !speichern()) {
            // Going back to the old entry would otherwise call this handler again.
            laden_ = true;
            schema_->setCurrentIndex(gezeigt_);
            laden_ = false;
            return;
        }
    }
    const long id = schema_->itemData(i).toLongLong();
    // An entry without a stored id yields 0 and has nothing to load.
    if (id == 0) return;
    if (Config_Druckbilder.Load_Druckbild(id) == 0) {
        MsgBox(
            t("Fehler beim Laden des Druckbildes mit ID=", "Error loading print layout with ID=") + QString::number(id),
            QStringLiteral("Conf_Grafik.Combo_Schema.Click"));
        return;
    }
    Write_Variables_to_Form();
    // Moved on only after a successful load, so that gezeigt_ keeps naming the entry whose values
    // are in the controls.
    gezeigt_ = i;
}

// Changes the controls only; the values are stored on OK or when the user saves while switching.
// Checking the boxes also enables their width fields through toggled.
void Form::Com_default_Click() {
    setzeSchrift(fontAllgemein_, QStringLiteral("Times New Roman"));
    setzeSchrift(fontGradzahl_, QStringLiteral("Arial"));
    for (int i = 0; i < kAnzahl; ++i) zahlen_[static_cast<size_t>(i)]->setText(q(kFelder[i].standard));
    for (QCheckBox* k : {chkPladata_, chkAsptab_, chkVert_}) k->setChecked(true);
    geaendert_ = 1;
}

// groesse may be null, and then only the name is chosen. When the choice is cancelled, neither
// button nor field changes.
void Form::Font_Click(QPushButton* knopf, QLineEdit* groesse) {
    QString name = schrift(knopf);
    int g = groesse ? basic::CInt(basic::Val(groesse->text().toStdString())) : 0;
    if (!morvalen::settings::Schrift_waehlen(this, name, groesse ? &g : nullptr)) return;
    setzeSchrift(knopf, name);
    if (groesse) groesse->setText(QString::fromStdString(basic::Str(g)));
    // A new font name sends no signal that is connected here, so the flag is raised by hand.
    geaendert_ = 1;
}

void Form::Com_einfuegen_Click() {
    const QString titel = QStringLiteral("Conf_Grafik.Com_einfügen.Click");
    const QString name = nameNeu_->text();
    // The comparison is exact, so names that differ only in upper and lower case count as
    // different.
    for (int i = 0; i < schema_->count(); ++i) {
        if (schema_->itemText(i) == name) {
            MsgBox(t("Es gibt bereits ein Druckbild mit diesen Namen. Bitte einen anderen Namen eingeben",
                     "A print layout with this name already exists, please choose another name"),
                   titel);
            nameNeu_->setFocus();
            return;
        }
    }
    // The name columns hold 30 characters; a longer name would be stored cut and no longer be
    // the name the user gave.
    if (name.size() > D::NameMaxLen) {
        MsgBox(t("Der Name darf höchstens 30 Zeichen lang sein", "The name may have at most 30 characters"), titel);
        nameNeu_->setFocus();
        return;
    }
    // Pending edits go into the copy when the user wants them kept; the layout they were made on
    // stays as stored.
    if (geaendert_ == 1 &&
        MsgBox(t("Änderungen speichern ?", "Save changes ?"), plat::vbYesNo + plat::vbQuestion,
               t("Grafikparameter geändert", "Print layout parameter changed")) == plat::vbYes &&
        !Write_Form_to_Variables())
        return;
    // The new layout is the shared record under another name, written as a new row. It therefore
    // takes over all values of the record, including those without a control.
    D& d = Config_Druckbilder;
    d.Druckbildname = name;
    d.Druckbildname_en = name;
    // A copy of a predefined layout belongs to the user and can be deleted later.
    d.Is_Predefined = false;
    if (!d.Write_Druckbild(true)) return;
    // Read after the write, because until then the record carries the id of the layout it was
    // copied from.
    const long neu = d.id;
    // Adding and selecting the entry must not run Combo_Schema_Click, which would ask about
    // pending edits and load once more.
    laden_ = true;
    schema_->addItem(name, QVariant::fromValue<qlonglong>(neu));
    schema_->setCurrentIndex(schema_->count() - 1);
    laden_ = false;
    // Reads the stored row back so that the controls show the new layout as saved. Edits the user
    // chose not to keep disappear from the fields here.
    if (d.Load_Druckbild(neu) != 0) Write_Variables_to_Form();
    gezeigt_ = schema_->count() - 1;
    // Clearing the name also disables the insert button through textChanged.
    nameNeu_->clear();
    geaendert_ = 0;
}

void Form::Com_delete_Click() {
    const int i = schema_->currentIndex();
    // Right after a deletion no entry is chosen: there is nothing to delete.
    if (i < 0) return;
    const long id = schema_->itemData(i).toLongLong();
    bool gefunden = false;
    // The chosen entry decides, not the layout the controls happen to show.
    if (vordefiniert(id, gefunden)) {
        MsgBox(t("Die vordefinierten Druckbilder können nicht gelöscht werden",
                 "The predefined print layouts can not be deleted"),
               t("Löschen nicht möglich", "Not allowed"));
        return;
    }
    // The row is gone or could not be read, so there is nothing to confirm or delete.
    if (!gefunden) return;
    const QString name = schema_->itemText(i);
    if (!plat::Frage_vor_Verlust(englisch_ ? QStringLiteral("Delete print layout '") + name + QStringLiteral("'?")
                                           : QStringLiteral("Druckbild '") + name + QStringLiteral("' löschen ?"),
                                 t("Druckbild löschen", "Delete print layout")))
        return;

    const QString verwendet =
        t("Das Druckbild kann nicht gelöscht werden, da es in einer Horoskopart noch als Standarddruckbild verwendet "
          "wird",
          "The print layout can not be deleted because it is still used as a standard print layout in horoscope type "
          "configuration");
    const QString titel = QStringLiteral("Conf_Grafik.Com_delete.Click");
    if (Schaden_melden(titel)) return;
    QSqlDatabase db = morvalen::db::handle(morvalen::db::DB_Horoskop);
    // The usage check and the deletion share one transaction. The early returns below leave it
    // without a commit.
    morvalen::db::Transaction tx(db);
    QSqlQuery pruefen(db);
    pruefen.prepare(QStringLiteral("SELECT COUNT(*) FROM C_Horoskop_Arten_Def WHERE Druckbild = ?"));
    pruefen.addBindValue(static_cast<qint64>(id));
    // A count that cannot be read blocks the deletion just like a layout in use.
    if (!pruefen.exec() || !pruefen.next() || pruefen.value(0).toLongLong() > 0) {
        MsgBox(verwendet, titel);
        return;
    }
    // Releases the result of the count before the delete and the commit run on the same
    // connection.
    pruefen.finish();
    QSqlQuery loeschen(db);
    // The condition on Is_Predefined repeats the earlier test inside the statement, so a
    // predefined row is left alone even if it changed since then.
    loeschen.prepare(QStringLiteral("DELETE FROM C_Druckbilder WHERE id = ? AND Is_Predefined = 0"));
    loeschen.addBindValue(static_cast<qint64>(id));
    if (!loeschen.exec() || !tx.commit()) {
        MsgBox(verwendet, titel);
        return;
    }
    // No row matched, so the entry stays in the list.
    if (loeschen.numRowsAffected() == 0) return;
    // Removing the current entry makes the combo box pick another by itself. That must not load a
    // layout, because the selection is cleared right afterwards.
    laden_ = true;
    schema_->removeItem(i);
    schema_->setCurrentIndex(-1);
    laden_ = false;
    // No entry corresponds to the controls any more. With geaendert_ cleared too, OK closes the
    // dialog without writing the deleted layout's values.
    gezeigt_ = -1;
    geaendert_ = 0;
    Config_Druckbilder.Load_Druckbild_Namen();
}

void Form::Com_Test_Click() {
    // The page draws the values as they stand in the controls; nothing is stored.
    const int geaendert = geaendert_;
    // A refused value stops here with its message, and no test page opens. Otherwise the values
    // are now in the shared record, but not in the database.
    if (!Write_Form_to_Variables()) return;
    geaendert_ = geaendert;
    Grafik_Test::Show(this);
}

void Form::Com_OK_Click() {
    // Without edits the dialog closes and writes nothing. If saving fails it stays open with the
    // typed values.
    if (geaendert_ == 1 && !speichern()) return;
    accept();
}

// The form lives on the stack, as exec() returns only when the dialog has been closed.
void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Conf_Grafik
