/*
 * Edits the aspect catalogue in a table, with one grid row per loaded aspect and a blank row at
 * the end. Typed values stay in the cells until the row is left or the dialog is closed; the row
 * is then parsed into an Aspektzeile, handed to tabelle_ and shown again as it was stored. Two
 * members tie the handlers together: fuellt_ silences the grid's signals while code fills it, and
 * geaendert_ names the one row with unwritten edits. Init_Language has to run before the table is
 * loaded and the grid filled, because both steps use englisch_.
 */
#include "settings/fConf_Aspekte.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "config/clCAspekte.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::settings::Aspektzeile;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace fConf_Aspekte {
namespace {

// A null value gives an empty cell, not 0, and Zeile_lesen turns an empty cell back into a null,
// so an unset number survives editing. The text follows the default locale: 2.5 reads 2,5 in a
// German one.
QString Zahltext(const QVariant& v) { return v.isNull() ? QString() : QLocale().toString(v.toDouble()); }

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("fConf_Aspekte"), 21130);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    QFont fett = label1_->font();
    fett.setBold(true);
    label1_->setFont(fett);
    grid_ = Benannt<QTableWidget>(QStringLiteral("DBGrid1"), this);
    grid_->setColumnCount(Spalten);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->installEventFilter(this);
    comClose_ = Knopf(QStringLiteral("com_Close"), this);
    comClose_->setFont(fett);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comClose_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(label1_);
    top->addWidget(grid_, 1);
    top->addLayout(knoepfe);
    resize(490, 320);

    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int col) { Zelle_geaendert(row, col); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int vorher, int) {
        // vorher is the row just left. Nothing is written while code fills the grid, when no row
        // was current before (-1), when only the column changed, or when the row left has no
        // edits. The jump back is queued because the grid is still changing its current cell
        // during this signal.
        if (fuellt_ || vorher < 0 || row == vorher || geaendert_ != vorher) return;
        // The row left is written; when that fails the user is taken back to it.
        if (!Zeile_schreiben()) QTimer::singleShot(0, this, [this, vorher] { grid_->setCurrentCell(vorher, Aspekt); });
    });
    connect(comClose_, &QPushButton::clicked, this, [this] {
        if (!Zeile_schreiben()) return;
        // Comes after the row is written, so that a fresh read of the catalogue finds the last
        // edit too.
        Config_Aspekte.Invalidate();
        done(QDialog::Accepted);
    });

    Init_Language();
    tabelle_.Laden(englisch_);
    Fuellen();
    MVMOD2::Center_Form(this);
}

// Sets captions and headers only. Rows already in the grid keep their Ja or Yes until they are
// drawn again.
void Form::Init_Language() {
    englisch_ = morvalen::settings::Englisch();
    const bool e = englisch_;
    setWindowTitle(T(e, "Aspekte", "Aspects"));
    label1_->setText(T(e, "Einstellungen der Aspekte", "Configuration of the Aspects"));
    comClose_->setText(T(e, "Schließen", "Close"));
    grid_->setHorizontalHeaderLabels({T(e, "Nr.", "no."), T(e, "Aspekt", "aspect"), T(e, "Kürzel", "short"),
                                      T(e, "Winkel", "angle"), T(e, "Vielfache", "multiple"),
                                      T(e, "max. Orbis", "max. orbis"), T(e, "Zeichen", "sign"),
                                      T(e, "Standard", "standard")});
}

// Gives each cell of the row a new item; setItem deletes the one it replaces. fuellt_ is put back
// to its former value and not simply cleared, because Fuellen calls this within its own guarded
// stretch and the rows that follow would otherwise count as user edits.
void Form::Zeile_zeigen(int row, const Aspektzeile& z) {
    const bool war = fuellt_;
    fuellt_ = true;
    const QString ja = T(englisch_, "Ja", "Yes"), nein = T(englisch_, "Nein", "No");
    const QString texte[Spalten] = {z.id ? QString::number(z.id) : QString(),
                                    z.Name,
                                    z.Name_kurz,
                                    Zahltext(z.Winkel),
                                    z.Vielfache ? ja : nein,
                                    Zahltext(z.Max_Orbis),
                                    z.Zeichen.toString(),
                                    z.System ? ja : nein};
    for (int c = 0; c < Spalten; ++c) {
        auto* item = new QTableWidgetItem(texte[c]);
        // The number must not be typed over: Zeile_lesen and Zeile_loeschen use it to tell a
        // stored row from a new one.
        if (c == Nr || c == Standard) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, c, item);
    }
    grid_->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    fuellt_ = war;
}

// Appends the row in which a new aspect is begun. Each cell needs an item, since Zelle_geaendert
// reads them without a null test, and the number stays blank as the sign that nothing was entered
// yet.
void Form::Neue_Leerzeile() {
    const bool war = fuellt_;
    fuellt_ = true;
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    for (int c = 0; c < Spalten; ++c) {
        auto* item = new QTableWidgetItem(QString());
        if (c == Nr || c == Standard) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, c, item);
    }
    grid_->setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("*")));
    fuellt_ = war;
}

void Form::Fuellen() {
    fuellt_ = true;
    grid_->setRowCount(0);
    for (const Aspektzeile& z : tabelle_.Zeilen()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        Zeile_zeigen(row, z);
    }
    Neue_Leerzeile();
    geaendert_ = -1;
    fuellt_ = false;
}

// Marks the row as edited. The first entry in the blank last row also turns it into a real one:
// with 12 as the highest id it shows 13, loses its star and gets a new blank row below it.
void Form::Zelle_geaendert(int row, int) {
    if (fuellt_) return;
    if (row == grid_->rowCount() - 1 && grid_->item(row, Nr)->text().isEmpty()) {
        // A new row is begun: it shows the id it will get and is no standard aspect.
        fuellt_ = true;
        grid_->item(row, Nr)->setText(QString::number(tabelle_.Hoechste_ID() + 1));
        grid_->item(row, Standard)->setText(T(englisch_, "Nein", "No"));
        grid_->item(row, Vielfache)->setText(T(englisch_, "Nein", "No"));
        grid_->verticalHeaderItem(row)->setText(QString());
        fuellt_ = false;
        Neue_Leerzeile();
    }
    geaendert_ = row;
}

// Builds an Aspektzeile from the cell texts. When gut comes back false, an angle or orb was not a
// number and the result is incomplete, so it must not be written.
Aspektzeile Form::Zeile_lesen(int row, bool& gut) const {
    Aspektzeile z;
    gut = true;
    const auto text = [&](int c) { return grid_->item(row, c) ? grid_->item(row, c)->text() : QString(); };
    // A stored row carries its id; a new one gets its id when it is written.
    const long id = text(Nr).toLong();
    // A number in the cell does not prove that the row is stored, as a new row already shows the
    // id it expects. If 13 is shown but tabelle_ ends at 12, the id becomes 0, which marks the row
    // as new.
    bool gespeichert = false;
    for (const Aspektzeile& s : tabelle_.Zeilen()) gespeichert = gespeichert || s.id == id;
    z.id = gespeichert ? id : 0;
    z.Name = text(Aspekt);
    z.Name_kurz = text(Kuerzel);
    z.Vielfache = morvalen::settings::Ja_Text(text(Vielfache));
    z.Zeichen = text(Zeichen).isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text(Zeichen));
    for (int c : {static_cast<int>(Winkel), static_cast<int>(MaxOrbis)}) {
        QVariant& ziel = c == Winkel ? z.Winkel : z.Max_Orbis;
        double wert = 0;
        if (text(c).trimmed().isEmpty())
            ziel = QVariant(QMetaType::fromType<double>());
        else if (morvalen::settings::Zahl_lesen(text(c), wert))
            ziel = wert;
        else if (gut) {
            // Clearing gut also keeps it to one message: a second bad cell is passed over in
            // silence.
            gut = false;
            plat::MsgBox(T(englisch_, "Ungültiger Wert für ", "Invalid value for ") +
                             grid_->horizontalHeaderItem(c)->text() + QStringLiteral(": ") + text(c),
                         plat::vbOKOnly, T(englisch_, "Fehler bei Dateneingabe", "Error in data input"));
        }
    }
    return z;
}

// True also when nothing is pending, so callers may take it as leave to go on. After a failure
// geaendert_ still names the row and the next call tries again.
bool Form::Zeile_schreiben() {
    if (geaendert_ < 0 || geaendert_ >= grid_->rowCount()) return true;
    const int row = geaendert_;
    bool gut = true;
    Aspektzeile z = Zeile_lesen(row, gut);
    if (!gut || !tabelle_.Schreiben(z)) return false;
    geaendert_ = -1;
    // The grid shows what was written (set-back values, cut texts, the id).
    Zeile_zeigen(row, z);
    return true;
}

void Form::Zeile_loeschen() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const bool neu = row == grid_->rowCount() - 1 || grid_->verticalHeaderItem(row)->text() == QStringLiteral("*");
    const long id = grid_->item(row, Nr)->text().toLong();
    bool gespeichert = false;
    for (const Aspektzeile& s : tabelle_.Zeilen()) gespeichert = gespeichert || s.id == id;
    if (!gespeichert) {
        // A row not yet written is just dropped.
        if (neu) return;
        fuellt_ = true;
        // Removing a row can move the current cell; without the guard that signal could write a
        // pending row in the middle of the removal.
        grid_->removeRow(row);
        fuellt_ = false;
        if (geaendert_ == row) geaendert_ = -1;
        return;
    }
    if (!tabelle_.Loeschen(id)) return;
    fuellt_ = true;
    grid_->removeRow(row);
    fuellt_ = false;
    // Rows below the deleted one move up: with row 2 gone, a pending edit in row 5 is now in row
    // 4.
    if (geaendert_ == row)
        geaendert_ = -1;
    else if (geaendert_ > row)
        --geaendert_;
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // While a cell is edited the keys go to its editor, not to the grid.
        Zeile_loeschen();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box writes the row being edited as leaving it would, but leaves the catalogue.
    if (!Zeile_schreiben()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace fConf_Aspekte
