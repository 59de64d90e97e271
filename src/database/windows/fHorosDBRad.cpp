/*
 * Builds a fixed-size dialog around one list and fills it with a single query while the dialog is
 * still being constructed. The kind to list and the line to preselect both come from Horoskop_akt
 * at that moment, and the name box searches the same list. OK hands the selected id to
 * Uebernehmen, and Show reads the outcome from the form once its modal loop has ended. A failed
 * query throws out of the constructor, so Show passes the DbError on without opening a window.
 */
#include "database/windows/fHorosDBRad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/CenterForm.h"

namespace fHorosDBRad {

using morvalen::dbfenster::Ausgang;
namespace db = morvalen::db;

namespace {

// Window size in twips, converted with the screen's own ratio: at 15 twips per pixel, 5265 by 5730
// becomes 351 by 382 pixels.
constexpr int kBreiteTwips = 5265;
constexpr int kHoeheTwips = 5730;

}  // namespace

Form::Form(QWidget* parent) : Waehler(parent) {
    setObjectName(QStringLiteral("fHorosDBRad"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    inpName_ = new QLineEdit(this);
    inpName_->setObjectName(QStringLiteral("inpName"));
    // The chooser's lines are the names alone.
    modell_ = new morvalen::dbfenster::Horoskopliste(
        [](const morvalen::dbfenster::Horoskopeintrag& e) { return e.name; }, this);
    listHoroskope_ = Neue_Liste(modell_);
    comOK_ = new QPushButton(this);
    comOK_->setObjectName(QStringLiteral("comOK"));
    comOK_->setDefault(true);
    comCancel_ = new QPushButton(this);
    comCancel_->setObjectName(QStringLiteral("comCancel"));
    // Keeps Enter with comOK; an auto-default button would become the default as soon as it had
    // the focus.
    comCancel_->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(label1_);
    top->addWidget(inpName_);
    top->addWidget(listHoroskope_, 1);
    top->addLayout(knoepfe);

    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    setFixedSize(static_cast<int>(std::lround(kBreiteTwips / tpp)), static_cast<int>(std::lround(kHoeheTwips / tpp)));

    connect(inpName_, &QLineEdit::textChanged, this,
            [this] { morvalen::dbfenster::Namen_suchen(listHoroskope_, inpName_->text(), false); });
    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { comCancel_Click(); });

    MVMOD2::Center_Form(this);
    // Init_Language has to run first: it sets englisch_, which the filling reads, and the general
    // title, which the filling replaces when the kind is known. In the other order the general
    // title would overwrite the kind's.
    Init_Language();
    Fill_ListHoroskop();
}

void Form::Init_Language() {
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    setWindowTitle(englisch_ ? QStringLiteral("Select Radix") : QStringLiteral("Radix auswählen"));
    label1_->setText(englisch_ ? QStringLiteral("Radix name") : QStringLiteral("Radix Name"));
    comCancel_->setText(englisch_ ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    comOK_->setText(QStringLiteral("OK"));
    // The tool tips are German in both languages.
    comOK_->setToolTip(QStringLiteral("Horoskopgrafik anzeigen"));
    comCancel_->setToolTip(QStringLiteral("Kein Horoskop auswählen"));
    inpName_->setToolTip(QStringLiteral("Horoskop mit Namen suchen"));
}

void Form::Fill_ListHoroskop() {
    // Override cursors stack, so this one needs its own restore on the way out, in the error
    // branch as well as at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modell_->Leeren();
    const long art = Horoskop_akt.Typ_ID();
    // A kind the catalogue does not know keeps the general title; its horoscopes are listed all
    // the same.
    if (Config_Horoskopart.Find_ID(art) == 1) {
        const QString name = Config_Horoskopart.Name();
        setWindowTitle(englisch_ ? QStringLiteral("Select ") + name : name + QStringLiteral(" auswählen"));
    }
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.setForwardOnly(true);
    // The kind is bound only after a successful prepare, and the comma operator makes ok the
    // result of exec. The quoted "Person.Name" is one column name with a dot in it, not a table
    // and its column.
    const bool ok = q.prepare(QStringLiteral("SELECT id, \"Person.Name\" FROM vPerson_short WHERE Typ_ID = ? "
                                             "ORDER BY \"Person.Name\" COLLATE JETNOCASE")) &&
                    (q.addBindValue(QVariant::fromValue<qlonglong>(art)), q.exec());
    if (!ok) {
        QApplication::restoreOverrideCursor();
        throw db::DbError(QStringLiteral("vPerson_short: ") + db::Meldung(q.lastError()));
    }
    std::vector<morvalen::dbfenster::Horoskopeintrag> eintraege;
    while (q.next()) {
        morvalen::dbfenster::Horoskopeintrag e;
        e.id = static_cast<long>(q.value(0).toLongLong());
        e.name = q.value(1).toString();
        eintraege.push_back(std::move(e));
    }
    // In the order of the query, which sorts by name.
    modell_->Setze(std::move(eintraege));
    // Without a positive id in Horoskop_akt there is no line to look for, and nothing is
    // preselected here.
    const long akt = Horoskop_akt.id();
    if (akt > 0) Zeile_waehlen(listHoroskope_, modell_->Zeile_von(akt));
    QApplication::restoreOverrideCursor();
}

void Form::comOK_Click() {
    // Without a positive id the click has no effect and the window stays open.
    const long id = Gewaehlte_Id(listHoroskope_);
    if (id <= 0) return;
    Uebernehmen(id);
}

Ausgang Show(QWidget* parent) {
    Form form(parent);
    form.exec();
    return form.ausgang();
}

}  // namespace fHorosDBRad
