/*
 * Edits the five values of the business card and stores them as one unit in the common parameters.
 * The constructor builds the controls, lets uebernehmen move a card out of C_Lizenznehmer if one
 * is still waiting there, and only then fills the fields from Config_Parameter, so a card just
 * taken over shows at once. Both the take-over and the OK button write through schreibeKarte,
 * which keeps the table and the parameters in memory in step. The chosen font is held in the
 * button's property Schrift, not in a member.
 */
#include "settings/Conf_Visitenkarte.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ShellHooks.h"
#include "settings/Schriftwahl.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;

namespace Conf_Visitenkarte {

namespace {
// Stands in the Name column of C_Lizenznehmer once the card is taken over. uebernehmen compares it
// exactly, so with a different text here a database already marked would have its marker read as a
// card name and written over the stored card.
const QString kMarke = QStringLiteral("moved to compar");
// The order is fixed by the lists given to schreibeKarte: name, three address lines, font. The
// constructor relies on it too, reading address line i from entry i + 1.
constexpr long kParameter[] = {Par_Visitenkarte_Name, Par_Visitenkarte_Adr1, Par_Visitenkarte_Adr2,
                               Par_Visitenkarte_Adr3, Par_Visitenkarte_Font};

// The property keeps the real name and is what gets stored. The caption doubles each ampersand
// because a button takes a single one as a shortcut mark: A&B is set as A&&B and shows as A&B.
void setzeSchrift(QPushButton* knopf, const QString& name) {
    knopf->setProperty("Schrift", name);
    QString text = name;
    knopf->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// Writes the five card parameters together: either all or, after a failure, none (memory is
// read back from the table then). A refusal of the database is reported under `titel`.
bool schreibeKarte(const QStringList& werte, const QString& titel, const std::function<bool()>& dazu = nullptr) {
    QSqlDatabase db = morvalen::db::handle(morvalen::db::DB_Horoskop);
    morvalen::db::Transaction tx(db);
    const bool geschrieben = Parameter_schreiben(
        [&werte] {
            // value(i) gives an empty string past the end of the list, so a short list blanks the
            // remaining parameters.
            for (int i = 0; i < 5; ++i) Config_Parameter.PString(kParameter[i], werte.value(i));
        },
        titel);
    // The order counts: dazu runs only after the parameters were written, and the commit comes
    // last, so a failing marker update keeps the card from being committed.
    if (geschrieben && (!dazu || dazu()) && (!tx.ok() || tx.commit())) return true;
    const QString grund = morvalen::db::Meldung(db.lastError());
    tx.rollback();
    Config_Parameter.Unload();
    // The parameters' own refusal has been reported already; the marker or the commit not yet.
    if (geschrieben) Parameter_Fehler_melden(grund, titel);
    return false;
}
}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("Conf_Visitenkarte"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    morvalen::platform::Set_HelpContextID(this, 21180);

    auto* haupt = new QVBoxLayout(this);
    frame1_ = Benannt<QGroupBox>(QStringLiteral("Frame1"), this);
    auto* g = new QGridLayout(frame1_);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), frame1_);
    name_ = Feld(QStringLiteral("Inp_Visit_Name"), frame1_);
    QFont fett = name_->font();
    fett.setBold(true);
    name_->setFont(fett);
    name_->setMinimumWidth(280);
    g->addWidget(label1_, 0, 0);
    g->addWidget(name_, 0, 1);
    // Four labels for three address fields: the last one stands beside the font button in grid row
    // 4.
    for (int i = 0; i < 4; ++i) label2_[i] = Benannt<QLabel>(QStringLiteral("Label2_%1").arg(i), frame1_);
    for (int i = 0; i < 3; ++i) {
        adr_[i] = Feld(QStringLiteral("Inp_Adr_%1").arg(i), frame1_);
        g->addWidget(label2_[i], i + 1, 0);
        g->addWidget(adr_[i], i + 1, 1);
    }
    font_ = Knopf(QStringLiteral("Com_Font"), frame1_);
    g->addWidget(label2_[3], 4, 0);
    g->addWidget(font_, 4, 1);
    haupt->addWidget(frame1_);
    auto* unten = new QHBoxLayout;
    ok_ = Knopf(QStringLiteral("Com_OK"), this);
    ok_->setDefault(true);
    cancel_ = Knopf(QStringLiteral("COM_Cancel"), this);
    unten->addWidget(ok_);
    unten->addWidget(cancel_);
    haupt->addLayout(unten);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* e : {name_, adr_[0], adr_[1], adr_[2]}) e->installEventFilter(this);
    connect(font_, &QPushButton::clicked, this, [this] {
        QString n = font_->property("Schrift").toString();
        // n is a local copy of the name, so when Schrift_waehlen returns false the button keeps
        // its caption and its property.
        if (morvalen::settings::Schrift_waehlen(this, n, nullptr)) setzeSchrift(font_, n);
    });
    connect(ok_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    MVMOD2::Center_Form(this);
    Init_Language();
    uebernehmen();
    name_->setText(Config_Parameter.PString(Par_Visitenkarte_Name));
    for (int i = 0; i < 3; ++i) adr_[i]->setText(Config_Parameter.PString(kParameter[i + 1]));
    setzeSchrift(font_, Config_Parameter.PString(Par_Visitenkarte_Font));
}

void Form::Init_Language() {
    const bool e = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    setWindowTitle(e ? QStringLiteral("Address") : QStringLiteral("Visitenkarte"));
    label1_->setText(QStringLiteral("Name"));
    for (int i = 0; i < 3; ++i)
        label2_[i]->setText((e ? QStringLiteral("Address %1") : QStringLiteral("Adresse %1")).arg(i + 1));
    label2_[3]->setText(QStringLiteral("Font"));
    ok_->setText(QStringLiteral("OK"));
    cancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
}

void Form::uebernehmen() {
    QSqlDatabase db = morvalen::db::handle(morvalen::db::DB_Horoskop);
    // A database without the old table has no card to take over.
    if (!db.tables().contains(QStringLiteral("C_Lizenznehmer"), Qt::CaseInsensitive)) return;
    QSqlQuery alt(db);
    if (!alt.exec(QStringLiteral("SELECT rowid, Name, adr1, adr2, adr3, Font FROM C_Lizenznehmer ORDER BY rowid")) ||
        !alt.next()) {
        // A failed SELECT and an empty table end here alike. The constructor goes on afterwards
        // and shows whatever card the parameters hold.
        MsgBox(QStringLiteral("Kein Eintrag in C_Lizenznehmer"), QStringLiteral("Conf_Visitenkarte.Form_Load"));
        return;
    }
    const QVariant name = alt.value(1);
    // A null name counts as no card, the marker as a card already moved; either way the parameters
    // stay untouched. A name that is empty but not null is still taken over.
    if (name.isNull() || name.toString() == kMarke) return;
    const qint64 zeile = alt.value(0).toLongLong();
    QStringList werte;
    // An empty column comes over as an empty line.
    for (int i = 1; i <= 5; ++i) werte << alt.value(i).toString();
    // Ends the SELECT before the write, so that no open read on the same connection stands in the
    // way of the transaction.
    alt.finish();
    // The card and the marker go together, so the card is taken over exactly once.
    schreibeKarte(werte, QStringLiteral("Conf_Visitenkarte.Form_Load"), [&db, zeile] {
        // A false from this update makes schreibeKarte roll the parameters back, so the old card
        // stays unmarked and the next opening tries again.
        QSqlQuery marke(db);
        marke.prepare(QStringLiteral("UPDATE C_Lizenznehmer SET Name = ? WHERE rowid = ?"));
        marke.addBindValue(kMarke);
        marke.addBindValue(zeile);
        return marke.exec();
    });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // Entering a field selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brought the focus would otherwise set the cursor afterwards and drop it. With e as
        // context the call lapses if the field is destroyed first.
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void Form::Com_OK_Click() {
    // A card the database refuses is reported; the dialog stays open with what the user typed.
    if (!schreibeKarte(
            {name_->text(), adr_[0]->text(), adr_[1]->text(), adr_[2]->text(), font_->property("Schrift").toString()},
            QStringLiteral("Morvalen")))
        return;
    accept();
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Conf_Visitenkarte
