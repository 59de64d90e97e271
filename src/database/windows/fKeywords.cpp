/*
 * Edits the keywords of one horoscope in a one-column grid that writes every change straight to
 * the database. Modell mirrors the stored rows in zeilen_ and shows one extra line below them for
 * a new keyword; it writes to the table first and changes zeilen_ only when that succeeded, so a
 * refused write leaves the grid as it was. Form takes the horoscope's id from Horoskop_akt once,
 * when it is built, and turns the Delete key into row removals. Closing therefore has nothing left
 * to save.
 */
#include "database/windows/fKeywords.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ShellHooks.h"

namespace fKeywords {

namespace db = morvalen::db;

namespace {

// In twips; at 15 twips per pixel this is 240 by 271 pixels, before the height of the notice is
// added.
constexpr int kBreiteTwips = 3600;
constexpr int kHoeheTwips = 4065;
// The folder id by which the form recognises a temporary horoscope and decides whether to show its
// notice.
constexpr long kTemporaerer_Ordner = 9999;

// Runs one write; false after reporting what the database said.
bool schreiben(const QString& sql, const QVariantList& werte) {
    QSqlQuery q(db::horoskopDb());
    bool ok = q.prepare(sql);
    if (ok) {
        // Values go to the question marks by position, so werte must be in the order in which the
        // statement names them.
        for (const QVariant& v : werte) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) morvalen::platform::MsgBox(db::Meldung(q.lastError()), QStringLiteral("Suchwörter"));
    return ok;
}

}  // namespace

Modell::Modell(long personId, QObject* parent) : QAbstractTableModel(parent), personId_(personId) { Neu_lesen(); }

void Modell::Neu_lesen() {
    // The reset pair makes attached views drop their old indexes and selection and read every line
    // again.
    beginResetModel();
    zeilen_.clear();
    QSqlQuery q = db::execBound(
        db::horoskopDb(), QStringLiteral("SELECT id, Suchwort FROM \"Suchwörter\" WHERE Person_ID = ? ORDER BY id"),
        {db::zahl(personId_)});
    while (q.next()) zeilen_.push_back(Zeile{static_cast<long>(q.value(0).toLongLong()), q.value(1).toString()});
    endResetModel();
}

void Modell::Spaltenkopf(const QString& text) {
    kopf_ = text;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int Modell::rowCount(const QModelIndex& parent) const {
    // A horoscope not stored yet has nothing to keep keywords under: no new line.
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size()) + (personId_ > 0 ? 1 : 0);
}

int Modell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant Modell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const auto row = static_cast<size_t>(index.row());
    // The row just past zeilen_ is the new line and reads as empty. Display and edit role share
    // the answer, so an editor opens with the word that is shown.
    return row < zeilen_.size() ? QVariant(zeilen_[row].wort) : QVariant(QString());
}

QVariant Modell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section == 0 ? QVariant(kopf_) : QVariant();
    // The new line is marked as a grid of records marks it.
    return section == static_cast<int>(zeilen_.size()) ? QVariant(QStringLiteral("*")) : QVariant(QString());
}

// The new line is editable too, since typing into it is how a keyword is added.
Qt::ItemFlags Modell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool Modell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const QString wort = value.toString();
    const auto row = static_cast<size_t>(index.row());
    if (row < zeilen_.size()) {
        // Leaving an editor without a change counts as success but costs no write.
        if (wort == zeilen_[row].wort) return true;
        if (!schreiben(QStringLiteral("UPDATE \"Suchwörter\" SET Suchwort = ? WHERE id = ?"),
                       {wort, db::zahl(zeilen_[row].id)}))
            return false;
        zeilen_[row].wort = wort;
        emit dataChanged(index, index);
        return true;
    }
    // The new line: nothing typed, nothing stored.
    if (wort.isEmpty() || personId_ <= 0) return false;
    // Does not go through schreiben, because the query object is still needed below: lastInsertId
    // supplies the key by which later updates and deletes find this row.
    QSqlQuery q(db::horoskopDb());
    const bool ok = q.prepare(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)")) &&
                    (q.addBindValue(db::zahl(personId_)), q.addBindValue(wort), q.exec());
    if (!ok) {
        morvalen::platform::MsgBox(db::Meldung(q.lastError()), QStringLiteral("Suchwörter"));
        return false;
    }
    const int neu = static_cast<int>(zeilen_.size());
    // The word takes the row the new line had, and the new line moves down: with three stored
    // keywords it becomes row 3 and the "*" goes to row 4.
    beginInsertRows(QModelIndex(), neu, neu);
    zeilen_.push_back(Zeile{static_cast<long>(q.lastInsertId().toLongLong()), wort});
    endInsertRows();
    return true;
}

bool Modell::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1) return false;
    // Cuts the range off before the new line, which has no row in the table. With three stored
    // keywords, row 2 and count 5 remove only row 2, and row 3 removes nothing.
    const int ende = std::min(row + count, static_cast<int>(zeilen_.size()));
    if (row >= ende) return false;
    // All rows of one call are deleted under a single transaction, and zeilen_ is left alone until
    // the commit has succeeded.
    db::Transaction t(db::horoskopDb());
    for (int r = row; r < ende; ++r)
        if (!schreiben(QStringLiteral("DELETE FROM \"Suchwörter\" WHERE id = ?"),
                       {db::zahl(zeilen_[static_cast<size_t>(r)].id)}))
            return false;
    if (!t.commit()) return false;
    // The model call wants the last row inclusive, erase the end exclusive: for row 1 and ende 3
    // both mean rows 1 and 2.
    beginRemoveRows(QModelIndex(), row, ende - 1);
    zeilen_.erase(zeilen_.begin() + row, zeilen_.begin() + ende);
    endRemoveRows();
    return true;
}

Form::Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fKeywords"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    modell_ = new Modell(Horoskop_akt.id(), this);
    // A temporary horoscope (the browser's "-Tmp" lines) is deleted when Morvalen ends, and its
    // keywords with it: the window says so, and how to keep it.
    labTemporaer_ = new QLabel(this);
    labTemporaer_->setObjectName(QStringLiteral("labTemporaer"));
    labTemporaer_->setWordWrap(true);
    labTemporaer_->setVisible(Horoskop_akt.id() > 0 && Horoskop_akt.Ordner_ID() == kTemporaerer_Ordner);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(modell_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The form sees the grid's key presses before the grid does, which lets eventFilter claim
    // Delete.
    grid_->installEventFilter(this);
    comClose_ = new QPushButton(this);
    comClose_->setObjectName(QStringLiteral("comClose"));
    // Otherwise the dialog would make its only button the default, and Enter in the grid could
    // close the window.
    comClose_->setAutoDefault(false);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(comClose_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(labTemporaer_);
    top->addWidget(grid_, 1);
    top->addLayout(unten);

    // Has to come after the model, label and button exist, and before the height is worked out,
    // because the wrapped height of the notice depends on its text.
    Init_Language();
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    const int breite = static_cast<int>(std::lround(kBreiteTwips / tpp));
    int hoehe = static_cast<int>(std::lround(kHoeheTwips / tpp));
    // The notice takes its own lines above a grid of the usual height.
    if (!labTemporaer_->isHidden()) {
        const QMargins r = top->contentsMargins();
        hoehe += labTemporaer_->heightForWidth(breite - r.left() - r.right()) + top->spacing();
    }
    resize(breite, hoehe);
    MVMOD2::Center_Form(this);
    morvalen::platform::Set_HelpContextID(this, 390);

    connect(comClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void Form::Init_Language() {
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    auto t = [en](const char* de, const char* eng) { return QString::fromUtf8(en ? eng : de); };
    setWindowTitle(t("Schlüsselwörter", "Keywords"));
    modell_->Spaltenkopf(t("Suchwort", "Keyword"));
    comClose_->setText(t("Schließen", "Close"));
    labTemporaer_->setText(
        t("Dieses Horoskop ist nur vorübergehend gespeichert (-Tmp): Morvalen löscht es beim "
          "Beenden mit seinen Suchwörtern. Um es zu behalten, in der Horoskop Datenbank "
          "„Bearbeiten“ wählen und „Horoskop in Datenbank speichern“ ankreuzen.",
          "This horoscope is only kept for the time being (-Tmp): Morvalen deletes it with its "
          "keywords when it ends. To keep it, choose \"Edit\" in the horoscope database and tick "
          "\"Save horoscope in database\"."));
}

// Delete on the grid (an open editor takes its own keys) removes the selected lines.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    // The type test must stand before the cast, as only a key event may be read as QKeyEvent.
    // Returning true keeps the key from the grid.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Zeilen_loeschen();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form::Zeilen_loeschen() {
    std::vector<int> zeilen;
    // Plain row numbers are collected first, because model indexes would not outlast the removals.
    // With nothing selected, the current line is taken instead.
    for (const QModelIndex& i : grid_->selectionModel()->selectedRows()) zeilen.push_back(i.row());
    if (zeilen.empty() && grid_->currentIndex().isValid()) zeilen.push_back(grid_->currentIndex().row());
    // From the bottom up, so that the lines still to go keep their numbers.
    std::sort(zeilen.rbegin(), zeilen.rend());
    // Each line is removed in a transaction of its own, so one that fails does not stop the
    // others. The new line, if selected, is refused by removeRows.
    for (int r : zeilen) modell_->removeRow(r);
}

void Show(QWidget* parent) {
    Form form(parent);
    form.exec();
}

}  // namespace fKeywords
