/*
 * Lets the user pick, search, edit, create and delete places, and hands the choice back through
 * Horoskop_akt. The constructor fills the country box, then the place list, and sets the search
 * text last, since that already searches the list. Each list line carries its place ID under
 * Qt::UserRole, and the handlers work with this ID, not with the line's text. Changes go to the
 * place database, after which the list is filled again from the selected country; the horoscope
 * database is asked before a place or country is deleted. The filling of the country box is
 * shielded by refill_, so whoever refills the box must refill the list too.
 */
#include "entry/fOrteList.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "entry/Edit_Ort.h"
#include "entry/EntryHooks.h"
#include "entry/OrteZugriff.h"
#include "horoscope/clHoroskop.h"
#include "platform/Auslassung.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/Spaltenliste.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace fOrteList {

QString NewLand;

// A list line begins with the place name in 25 characters, padded with blanks.
constexpr int kNamensbreite = DBService2::Namensspalte;

namespace {

// The search text against the beginning of a line, ignoring case. A name cut in its column
// (ending in "…") stands for every name that begins with its letters: the text of a long place
// name, typed to the field's end or taken from the chart, finds it by them.
int vergleiche(const QString& text, const QString& zeile) {
    // The result is 0 when the line begins with the text; otherwise its sign tells Praefix_Suche
    // which half to go on with. An empty text would match any line, which is why inpText_Change
    // does not search for one.
    const qsizetype n = text.size();
    const qsizetype schnitt = zeile.left(kNamensbreite).indexOf(plat::kAuslassung);
    // Both sides are shortened to the letters before the "…". With the mark at position 24 and a
    // text of 30 characters, the first 24 characters decide; a text no longer than that takes the
    // plain comparison below.
    if (schnitt >= 0 && n > schnitt) return morvalen::db::compareNoCase(text.left(schnitt), zeile.left(schnitt));
    return morvalen::db::compareNoCase(text, zeile.left(n));
}

}  // namespace

int Praefix_Suche(const QStringList& zeilen, const QString& text) {
    if (zeilen.isEmpty()) return -1;
    int lo = 0;
    int hi = static_cast<int>(zeilen.size()) - 1;
    while (lo < hi) {
        // Rounded half to even, as the search has always probed.
        const int mid = static_cast<int>(std::nearbyint((hi - lo) / 2.0 + lo));
        const int c = vergleiche(text, zeilen.at(mid));
        if (c < 0) {
            // hi may fall below lo here, even to -1; that ends the loop, and lo still holds a
            // valid line.
            hi = mid - 1;
        } else if (c > 0) {
            // When the probe was the last line, lo now stands one past the end; the min() after
            // the loop brings it back.
            lo = mid + 1;
        } else {
            lo = hi = mid;
        }
    }
    const int treffer = std::min(lo, static_cast<int>(zeilen.size()) - 1);
    // The loop can end on a line it never compared, so the hit is tested once more. Without a
    // match this line is where the text would stand.
    if (vergleiche(text, zeilen.at(treffer)) != 0) return treffer;
    // The lines that begin with the text stand together, the place of exactly that name first.
    int erste = treffer;
    while (erste > 0 && vergleiche(text, zeilen.at(erste - 1)) == 0) --erste;
    // Cutting at the name column and trimming the padding leaves the bare name, so region and
    // country do not disturb the test for an exact match.
    const QString name = zeilen.at(erste).left(kNamensbreite).trimmed();
    return morvalen::db::compareNoCase(text, name) == 0 ? erste : treffer;
}

namespace {

// How many stored horoscopes are cast for a place, or for places of a country.
long long Horoskope_mit_Ort(qint64 ortId) {
    QSqlQuery q =
        Ausfuehren(morvalen::db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM Person WHERE Ort_ID = ?"), {ortId});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Goes by the country's name, because Person is searched by its text column Ort_Land here and not
// by an ID.
long long Horoskope_mit_Land(const QString& land) {
    QSqlQuery q =
        Ausfuehren(morvalen::db::DB_Horoskop,
                   QStringLiteral("SELECT count(*) FROM Person WHERE Ort_Land = ? COLLATE JETNOCASE"), {land});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The width the list needs to show its longest line whole, in the list's font: name and region
// columns and the longest country name, with the frame and the vertical scroll bar; at most what
// the screen has.
int Listenbreite(const QListWidget* liste) {
    // max() over an empty table gives NULL, which toInt turns into 0; the width then covers just
    // the name and region columns.
    QSqlQuery q = Ausfuehren(morvalen::db::DB_Orte, QStringLiteral("SELECT max(length(Name)) FROM Land"), {});
    const int land = q.next() ? q.value(0).toInt() : 0;
    const QFontMetrics fm(liste->font());
    // Counting characters and measuring that many "M" works because the list has a font of fixed
    // pitch. The constructor therefore calls Spaltenliste before this function.
    const int text = fm.horizontalAdvance(QString(kNamensbreite + DBService2::Regionsspalte + land, QLatin1Char('M')));
    const int rand = 2 * liste->frameWidth() + 2 * liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8 +
                     liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int breite = text + rand;
    // Leaves 60 pixels of the screen's free width beside the list.
    if (const QScreen* schirm = liste->screen()) breite = std::min(breite, schirm->availableGeometry().width() - 60);
    return breite;
}

}  // namespace

Form::Form(QWidget* parent, const QString& suchtext) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("fOrteList"));

    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpText_ = Benannt<QLineEdit>(QStringLiteral("inpText"), this);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    comboLand_ = Benannt<QComboBox>(QStringLiteral("comboLand"), this);
    listOrte_ = Benannt<QListWidget>(QStringLiteral("listOrte"), this);
    // The lines are padded into columns: they need a font of fixed pitch.
    plat::Spaltenliste(listOrte_);
    listOrte_->setMinimumSize(std::max(560, Listenbreite(listOrte_)), 300);
    comNeu_ = Knopf(QStringLiteral("comNeu"), this);
    comDelete_ = Knopf(QStringLiteral("comDelete"), this);
    comDetails_ = Knopf(QStringLiteral("ComDetails"), this);
    comSearchall_ = Knopf(QStringLiteral("comSearchall"), this);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("comCancel"), this);
    comOK_->setDefault(true);

    auto* kopf = new QGridLayout;
    kopf->addWidget(label2_, 0, 0);
    kopf->addWidget(label1_, 0, 1);
    kopf->addWidget(inpText_, 1, 0);
    kopf->addWidget(comboLand_, 1, 1);
    kopf->addWidget(comSearchall_, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(comNeu_);
    knoepfe->addWidget(comDetails_);
    knoepfe->addWidget(comDelete_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addWidget(listOrte_);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // The signals are connected before the lists are filled. refill_ keeps comboLand_Click quiet
    // during Laender_fuellen, and inpText_Change is first triggered by the setText at the end.
    connect(comboLand_, &QComboBox::currentIndexChanged, this, [this] { comboLand_Click(); });
    connect(inpText_, &QLineEdit::textChanged, this, [this] { inpText_Change(); });
    connect(comSearchall_, &QPushButton::clicked, this, [this] { comSearchall_Click(); });
    connect(comDetails_, &QPushButton::clicked, this, [this] { ComDetails_Click(); });
    connect(comNeu_, &QPushButton::clicked, this, [this] { comNeu_Click(); });
    connect(comDelete_, &QPushButton::clicked, this, [this] { comDelete_Click(); });
    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Opening: help page and texts, then the lists under the hourglass (shown before they fill).
    Set_HelpContextID(this, 21010);
    Init_Language();
    // Override cursors are stacked, so this call needs its matching restoreOverrideCursor() after
    // the filling.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // Drawn, but no input meanwhile: a second click on "Ort" would open a second list
        // inside this one, Esc or Return would end the entry dialog before a place is chosen.
        const plat::Eingabesperre sperre;
        QApplication::processEvents();
    }
    Laender_fuellen(Horoskop_akt.Land());
    listOrte_->setEnabled(false);
    Orte_fuellen(gewaehltesLand(), QString());
    listOrte_->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Must follow Orte_fuellen: the change signal searches the list, and an empty list would be
    // passed over. An empty suchtext changes nothing in the empty field, sends no signal and
    // leaves the list's selection alone.
    inpText_->setText(suchtext);
    inpText_->setFocus(Qt::OtherFocusReason);
}

void Form::Init_Language() {
    // The handlers read this member for their messages, so a change of language reaches them
    // through another call of this method.
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Select place") : QStringLiteral("Ort auswählen"));
    label2_->setText(e ? QStringLiteral("Find place") : QStringLiteral("Ort suchen"));
    label1_->setText(e ? QStringLiteral("Country") : QStringLiteral("Land"));
    comNeu_->setText(e ? QStringLiteral("New") : QStringLiteral("Neu"));
    comDelete_->setText(e ? QStringLiteral("Delete") : QStringLiteral("Löschen"));
    comSearchall_->setText(e ? QStringLiteral("Search all countries") : QStringLiteral("Alle Länder suchen"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    comOK_->setText(QStringLiteral("OK"));
    comDetails_->setText(QStringLiteral("Details"));
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MVMOD2::Center_Form(this);
}

// Leaves the place list untouched, because comboLand_Click does nothing while refill_ is false.
// Callers follow it with Orte_fuellen, or the list would still show the places of the country
// selected before.
void Form::Laender_fuellen(QString land) {
    refill_ = false;
    plat::ComboBoxTarget ziel(comboLand_);
    DBService2::Fill_Combo_Land(ziel, land);
    refill_ = true;
}

// An empty muster lists the places of landId; comSearchall_Click passes 0 as landId to search
// across countries. The place name of Horoskop_akt goes along for the preselection.
void Form::Orte_fuellen(qint64 landId, const QString& muster) {
    plat::ListWidgetTarget ziel(listOrte_);
    DBService2::Fill_ListOrte(ziel, landId, muster, Horoskop_akt.Ort());
}

// 0 stands for "no line selected"; ComDetails_Click and comDelete_Click stop on it.
qint64 Form::gewaehlterOrt() const {
    const QListWidgetItem* item = listOrte_->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Selects the line of a place when the list shows it.
void Form::Ort_waehlen(qint64 ortId) {
    // When the place is not in the list, the loop runs out and the selection stays as it was.
    for (int i = 0; i < listOrte_->count(); ++i) {
        if (listOrte_->item(i)->data(Qt::UserRole).toLongLong() == ortId) {
            listOrte_->setCurrentRow(i);
            return;
        }
    }
}

// Without a selected country currentData() is an invalid variant, which gives 0.
qint64 Form::gewaehltesLand() const { return comboLand_->currentData().toLongLong(); }

void Form::comboLand_Click() {
    if (refill_) Orte_fuellen(gewaehltesLand(), QString());
}

void Form::inpText_Change() {
    const QString text = inpText_->text();
    // Emptying the field keeps the current selection. The test for an empty list also keeps the -1
    // of Praefix_Suche away from setCurrentRow.
    if (text.isEmpty() || listOrte_->count() == 0) return;
    listOrte_->setEnabled(false);
    QStringList zeilen;
    zeilen.reserve(listOrte_->count());
    // The lines are read from the list at each change of the text, so the search also fits a list
    // filled by "Search all countries".
    for (int i = 0; i < listOrte_->count(); ++i) zeilen << listOrte_->item(i)->text();
    listOrte_->setCurrentRow(Praefix_Suche(zeilen, text));
    listOrte_->setEnabled(true);
}

void Form::comSearchall_Click() {
    const QString text = inpText_->text();
    // One letter between two wildcards would match a great part of the places.
    if (text.size() < 2) {
        MsgBox(englisch_ ? QStringLiteral("Please enter at least 2 character of a location name")
                         : QStringLiteral("Bitte zuerste mindestens 2 Zeichen eines Ortsnamen angeben"),
               plat::vbOKOnly, englisch_ ? QStringLiteral("Find place") : QStringLiteral("Ort suchen"));
        inpText_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "Bad" becomes "*Bad*" and finds the text anywhere in a name. The country box keeps its
    // country, so the next refill from it goes back to that country's places.
    Orte_fuellen(0, QStringLiteral("*") + text + QStringLiteral("*"));
}

void Form::ComDetails_Click() {
    const qint64 ort = gewaehlterOrt();
    if (ort == 0) return;  // an empty list has nothing to show
    if (!Edit_Ort::Edit_Ort(ort, this)) return;
    // The country comes from NewLand and not from the box, since the edit may have moved the place
    // to another country. The place ID was taken before the refill and is still good for finding
    // the line again.
    Laender_fuellen(NewLand);
    Orte_fuellen(gewaehltesLand(), QString());
    Ort_waehlen(ort);  // the place just edited, not the first of its country
}

void Form::comNeu_Click() {
    // The typed text and the country shown go to the editor as its starting values. When it
    // returns false, both lists stay as they are.
    if (!Edit_Ort::New_Ort(inpText_->text(), comboLand_->currentText(), this)) return;
    Laender_fuellen(NewLand);
    Orte_fuellen(gewaehltesLand(), QString());
}

void Form::comDelete_Click() {
    const qint64 ort = gewaehlterOrt();
    if (ort == 0) return;
    // The record is read before anything is deleted: the messages need its names, and the country
    // check after the deletion needs its Land_ID.
    const auto zeile = Lies_Ort_all(ort);
    if (!zeile) return;
    const bool e = englisch_;

    // A place that stored horoscopes are cast for stays: they could no longer be loaded.
    if (const long long n = Horoskope_mit_Ort(ort); n > 0) {
        MsgBox(e ? QStringLiteral("The place '%1', '%2' is used by %3 stored horoscope(s) and cannot be deleted.")
                       .arg(zeile->Ort, zeile->Land)
                       .arg(n)
                 : QStringLiteral("Der Ort '%1', '%2' wird von %3 gespeicherten Horoskop(en) verwendet und kann "
                                  "nicht gelöscht werden.")
                       .arg(zeile->Ort, zeile->Land)
                       .arg(n),
               plat::vbOKOnly + plat::vbExclamation,
               e ? QStringLiteral("Delete place") : QStringLiteral("Ort löschen"));
        return;
    }

    const QString frage = e ? QStringLiteral("Do you want to delete the entry for '") + zeile->Ort +
                                  QStringLiteral("', '") + zeile->Land + QStringLiteral("'?")
                            : QStringLiteral("Soll der Eintrag für '") + zeile->Ort + QStringLiteral("', '") +
                                  zeile->Land + QStringLiteral("' wirklich gelöscht werden ?");
    if (!plat::Frage_vor_Verlust(frage, e ? QStringLiteral("Delete place") : QStringLiteral("Ort löschen"))) return;

    const qint64 landId = zeile->Land_ID;
    const QString land = zeile->Land;
    // The column name of the view contains a dot, so it has to stand in double quotes; unquoted,
    // Ort.ID would mean column ID of a table Ort.
    Ausfuehren(morvalen::db::DB_Orte, QStringLiteral("DELETE FROM V_Ort_all WHERE \"Ort.ID\" = ?"), {ort});

    QSqlQuery rest = Ausfuehren(morvalen::db::DB_Orte,
                                QStringLiteral("SELECT count(*) FROM V_Ort_Land WHERE \"Land.ID\" = ?"), {landId});
    // The country comes into question when its last place is gone. While other places remain, just
    // the list is refilled.
    if (rest.next() && rest.value(0).toLongLong() == 0) {
        // Horoscopes can still turn up here although the place itself had none: the earlier test
        // went by Ort_ID, this one goes by the country's name.
        if (const long long n = Horoskope_mit_Land(land); n > 0) {
            MsgBox(e ? QStringLiteral("There is no place any more for the country '%1', but %2 stored horoscope(s) "
                                      "use it. The country is kept.")
                           .arg(land)
                           .arg(n)
                     : QStringLiteral("Für das Land '%1' ist kein Ort mehr vorhanden, aber %2 gespeicherte(s) "
                                      "Horoskop(e) verwenden es. Das Land bleibt erhalten.")
                           .arg(land)
                           .arg(n),
                   plat::vbOKOnly + plat::vbInformation,
                   e ? QStringLiteral("Delete country") : QStringLiteral("Land löschen"));
        } else {
            const QString frageLand =
                e ? QStringLiteral("There is no place any more for the country '") + land +
                        QStringLiteral("' \n\nShould the country be deleted?")
                  : QStringLiteral("Für das Land '") + land +
                        QStringLiteral("' ist kein Ort mehr vorhanden.\n\nSoll das Land gelöscht werden?");
            if (plat::Frage_vor_Verlust(
                    frageLand, e ? QStringLiteral("Country not used") : QStringLiteral("Land nicht verwendet"))) {
                Ausfuehren(morvalen::db::DB_Orte, QStringLiteral("DELETE FROM Land WHERE ID = ?"), {landId});
                // The deleted country has to leave the box as well. The selection goes back to the
                // country of Horoskop_akt.
                Laender_fuellen(Horoskop_akt.Land());
            }
        }
    }
    // Reached after each deletion of a place, whether the country was kept or deleted; it takes
    // the deleted place out of the list.
    Orte_fuellen(gewaehltesLand(), QString());
}

void Form::comOK_Click() {
    const qint64 ort = gewaehlterOrt();
    // OK without a selected line counts as Cancel and leaves Horoskop_akt unchanged.
    if (listOrte_->currentRow() < 0) {
        done(QDialog::Rejected);
        return;
    }
    // Name and country come from the database by ID, because the name in the line may be cut. If
    // the place can no longer be read, the dialog stays open and nothing is written.
    const auto zeile = Lies_Ort_all(ort);
    if (!zeile) return;
    Horoskop_akt.Ort_ID(zeile->Ort_ID);
    Horoskop_akt.Ort(zeile->Ort);
    Horoskop_akt.Land(zeile->Land);
    done(QDialog::Accepted);
}

void Show(QWidget* parent, const QString& suchtext) {
    Form f(parent, suchtext);
    // The result of exec() is not passed on; a caller learns of the choice from Horoskop_akt.
    f.exec();
}

}  // namespace fOrteList
