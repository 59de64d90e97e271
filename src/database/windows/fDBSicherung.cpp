/*
 * Lets the user choose a folder and copies the databases into it or back out of it. The current
 * index of the folder tree is the one record of the choice: Ordner(), the path label and the file
 * list are derived from it, and comOK_Click of both dialogs starts from Ordner(). The copying runs
 * in the wartung functions under Mit_Fortschritt, and the Ergebnis they return decides which
 * message follows and whether the dialog closes. What the caller must know beyond that is kept in
 * flags it can read after exec().
 */
#include "database/windows/fDBSicherung.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "config/clCParameter.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "database/windows/Fortschritt.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/widgets/CenterForm.h"

namespace fDBSicherung {

namespace plat = morvalen::platform;
namespace wartung = morvalen::wartung;

namespace {
// The language is stored as a number: 2 is English, and tr2 gives German for every other value.
// The exact comparison works because a float holds small whole numbers exactly.
bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }
QString tr2(bool en, const char* de, const char* english) {
    // The literals contain umlauts, which take two bytes each in UTF-8; read as Latin-1, the ü in
    // "für" would become two characters.
    return en ? QString::fromUtf8(english) : QString::fromUtf8(de);
}
}  // namespace

// ---- Folder choice ----------------------------------------------------------------------------

Ordnerwahl::Ordnerwahl(QWidget* parent) : QDialog(parent) {
    // The label and the two buttons stay without text here; Init_Language of the derived form
    // fills them, as the wording depends on the form and on the language.
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    driveTarget_ = new QComboBox(this);
    driveTarget_->setObjectName(QStringLiteral("driveTarget"));
    // Filled before the signal is connected below: the first entry added becomes the current one
    // by itself, and Setze_Ordner would then run while model_ and the tree do not exist yet.
    for (const QFileInfo& d : QDir::drives()) driveTarget_->addItem(d.absoluteFilePath());
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());
    dirTarget_ = new QTreeView(this);
    dirTarget_->setObjectName(QStringLiteral("dirTarget"));
    dirTarget_->setModel(model_);
    // Column 0 holds the folder's name and stays. The others (size, type, date) are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) dirTarget_->hideColumn(c);
    dirTarget_->header()->hide();
    dirTarget_->setMinimumSize(280, 220);
    fileTarget_ = new QListWidget(this);
    fileTarget_->setObjectName(QStringLiteral("fileTarget"));
    // Disabled because a folder is chosen here and not a file; the list just shows what the folder
    // holds.
    fileTarget_->setEnabled(false);
    labOrdner_ = new QLabel(this);
    labOrdner_->setObjectName(QStringLiteral("labOrdner"));
    labOrdner_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    comOK_ = new QPushButton(this);
    comOK_->setObjectName(QStringLiteral("comOK"));
    comCancel_ = new QPushButton(this);
    comCancel_->setObjectName(QStringLiteral("comCancel"));

    connect(driveTarget_, &QComboBox::currentTextChanged, this, [this](const QString& drive) { Setze_Ordner(drive); });
    // The tree has this selection model only since setModel above, so the connection cannot be
    // made earlier. Replacing the model would bring a new selection model and lose it.
    connect(dirTarget_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zeigeDateien(); });
    // The folders around the chosen one come in, and are sorted, after the dialog has opened and
    // push it out of sight: the tree brings it back each time, until the user takes over.
    const auto folgen = [this] {
        if (folgen_) zeigeGewaehlten();
    };
    connect(model_, &QFileSystemModel::directoryLoaded, this, folgen);
    connect(model_, &QAbstractItemModel::rowsInserted, this, folgen);
    connect(model_, &QAbstractItemModel::layoutChanged, this, folgen);
    // Clicks and wheel turns in the tree arrive at its viewport, those on the scroll bar at the
    // bar, which is a widget of its own. Both are watched, or dragging the bar would not stop the
    // following.
    dirTarget_->viewport()->installEventFilter(this);
    dirTarget_->verticalScrollBar()->installEventFilter(this);
    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QGridLayout* Ordnerwahl::baue(QWidget* kopf, QGroupBox* rahmen) {
    // Given a frame, the grid becomes the frame's layout at once, and the frame is what goes into
    // the dialog below. Without one, the grid has no owner until addLayout puts it into the
    // dialog's layout.
    auto* wahl = rahmen ? new QGridLayout(rahmen) : new QGridLayout;
    wahl->addWidget(Label2_, 0, 0);
    wahl->addWidget(driveTarget_, 0, 1);
    // The tree spans columns 0 and 1, under the label and the drive box, with the files beside it
    // in column 2. Rows 0 to 2 are taken here, so a derived form adds its own widgets from row 3
    // on, as fDBSave does.
    wahl->addWidget(dirTarget_, 1, 0, 1, 2);
    wahl->addWidget(fileTarget_, 1, 2);
    wahl->addWidget(labOrdner_, 2, 0, 1, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* v = new QVBoxLayout(this);
    if (kopf) v->addWidget(kopf);
    if (rahmen)
        v->addWidget(rahmen);
    else
        v->addLayout(wahl);
    v->addLayout(knoepfe);
    return wahl;
}

// Read from the tree at each call, so no second copy of the choice can fall behind. Callers rely
// on the slash at the end: the restore appends the database file names directly.
QString Ordnerwahl::Ordner() const { return plat::withSlash(model_->filePath(dirTarget_->currentIndex())); }

void Ordnerwahl::Setze_Ordner(const QString& folder) {
    // A folder set from the drive list or by the program starts the following anew, even if the
    // user has scrolled before.
    folgen_ = true;
    // cleanPath drops the closing slash that Ordner() adds and resolves "..": "C:/Daten/../Kopie/"
    // becomes "C:/Kopie". For a path the model does not find, the index is invalid and no folder
    // is chosen.
    const QModelIndex i = model_->index(QDir::cleanPath(folder));
    dirTarget_->setCurrentIndex(i);
    dirTarget_->scrollTo(i);
    // setCurrentIndex signals only a change. The direct call reads the files also when the folder
    // was already the current one.
    zeigeDateien();
}

void Ordnerwahl::zeigeDateien() {
    // addItems appends, so the files of the folder shown before must go first.
    fileTarget_->clear();
    const QString folder = model_->filePath(dirTarget_->currentIndex());
    labOrdner_->setText(folder.isEmpty() ? QString() : QDir::toNativeSeparators(plat::withSlash(folder)));
    // The test is needed: QDir on an empty path means the program's working directory, whose files
    // would then be listed although no folder is chosen.
    if (!folder.isEmpty()) fileTarget_->addItems(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void Ordnerwahl::zeigeGewaehlten() {
    const QModelIndex i = dirTarget_->currentIndex();
    // scrollTo also expands the folders above the chosen one, so it is found however deep it lies.
    if (i.isValid()) dirTarget_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void Ordnerwahl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll made while the dialog was being constructed worked on a tree without its final
    // size, so it is repeated once the dialog is shown.
    zeigeGewaehlten();
}

bool Ordnerwahl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // The event is only noticed here and then passed on, so the click still selects its folder.
    // Keys do not end the following: they move the current folder, which is the one followed.
    if (t == QEvent::MouseButtonPress || t == QEvent::Wheel) folgen_ = false;
    return QDialog::eventFilter(watched, event);
}

// ---- Backup -----------------------------------------------------------------------------------

namespace fDBSave {

Form::Form(QWidget* parent) : Ordnerwahl(parent) {
    setObjectName(QStringLiteral("fDBSave"));
    framePaths_ = new QGroupBox(this);
    framePaths_->setObjectName(QStringLiteral("framePaths"));
    auto* pfade = new QGridLayout(framePaths_);
    // lab and text are references to the member pointers, so each call both creates a row and
    // stores its widgets in the form. The path is display only: its field is disabled, and the
    // label's tool tip repeats it in full.
    const auto zeile = [&](const char* labName, const char* textName, QLabel*& lab, QLineEdit*& text,
                           const QString& path, int row) {
        lab = new QLabel(framePaths_);
        lab->setObjectName(QString::fromLatin1(labName));
        lab->setToolTip(path);
        text = new QLineEdit(path, framePaths_);
        text->setObjectName(QString::fromLatin1(textName));
        text->setEnabled(false);
        pfade->addWidget(lab, row, 0);
        pfade->addWidget(text, row, 1);
    };
    zeile("labApplpath", "textApplicationPath", labApplpath_, textApplicationPath_, plat::Paths::programFolder(), 0);
    zeile("labDBPath", "textDBPath", labDBPath_, textDBPath_, plat::Paths::dataFolder(), 1);
    zeile("labNotesPath", "textNotesPath", labNotesPath_, textNotesPath_, plat::Paths::notesFolder(), 2);
    frmSelectPath_ = new QGroupBox(this);
    frmSelectPath_->setObjectName(QStringLiteral("frmSelectPath"));
    comNew_ = new QPushButton(this);
    comNew_->setObjectName(QStringLiteral("comNew"));
    connect(comNew_, &QPushButton::clicked, this, &Form::comNew_Click);

    // The folder choice with its create-folder button stands in its frame, under its caption.
    QGridLayout* wahl = baue(framePaths_, frmSelectPath_);
    wahl->addWidget(comNew_, 3, 0, 1, 3, Qt::AlignLeft);

    // Writes into the widgets of the base class and of this form, so it must come after the last
    // of them is made.
    Init_Language();
    // Not the data folder, where a backup is refused: the user's home folder (its parent when the
    // data folder is the home folder).
    QString start = QDir::homePath();
    if (wartung::Gleicher_Ordner(start, plat::Paths::dataFolder())) start = QFileInfo(start).absolutePath();
    Setze_Ordner(start);
    MVMOD2::Center_Form(this);
}

void Form::Init_Language() {
    // The language is also kept for the messages of comOK_Click and for fNewPath, so they match
    // the captions on screen even if the setting changes while the dialog is open.
    const bool en = englisch_ = englisch();
    setWindowTitle(tr2(en, "Datenbank Backup", "Database Backup"));
    framePaths_->setTitle(tr2(en, "Morvalen Verzeichnisse", "Morvalen Paths"));
    labApplpath_->setText(tr2(en, "Anwendungs Verzeichnis", "Application path"));
    labDBPath_->setText(tr2(en, "Datenbank Verzeichnis", "Database path"));
    labNotesPath_->setText(tr2(en, "Notizen Verzeichnis", "Notes path"));
    frmSelectPath_->setTitle(
        tr2(en, "Bitte den Pfad für das Backup wählen", "Please select the folder for the backup"));
    Label2_->setText(tr2(en, "Laufwerk", "Drive"));
    comNew_->setText(tr2(en, "Verzeichnis anlegen", "create new folder"));
    comOK_->setText(tr2(en, "Datenbanken sichern", "Save Database"));
    comCancel_->setText(tr2(en, "Abbruch", "Cancel"));
}

void Form::comOK_Click() {
    const bool en = englisch_;
    // Taken once, so that the folder checked, the folder written to and the folder named in the
    // message are the same.
    const QString folder = Ordner();
    const QString titel = tr2(en, "Datenbank Backup", "Database backup");
    if (wartung::Hat_Datenbankdateien(folder) &&
        !plat::Frage_vor_Verlust(
            tr2(en, "In diesem Verzeichnis existieren die Dateien bereits. Wollen Sie diese überschreiben?",
                "The files exist already in this folder. Do you want to overwrite them?"),
            tr2(en, "Dateien ersetzen", "Replace files")))
        return;
    // The same folder under any form of its path (a link, "..") is refused.
    if (wartung::Gleicher_Ordner(folder, plat::Paths::dataFolder())) {
        plat::MsgBox(tr2(en,
                         "Das Zielverzeichnis muss unterschiedlich vom Datenbankverzeichnis sein. Bitte ein anderes "
                         "Zielverzeichnis wählen",
                         "The targetfolder must be different from the database folder. Please select another target "
                         "folder"),
                     plat::vbOKOnly, titel);
        return;
    }
    // folder is captured by reference, so Mit_Fortschritt must be done with the function by the
    // time it returns the result.
    const wartung::Ergebnis r =
        fortschritt::Mit_Fortschritt(this, titel, folder, [&folder](const wartung::Statusanzeige& status) {
            return wartung::Sichere(plat::Paths::dataFolder(), folder, status);
        });
    // The copy changes the folder's files but not the tree's current index, so no signal refreshes
    // the list. Done after a failure too, since some files may have been written.
    zeigeDateien();
    // A damaged database is no backup: its repair is offered ("Nein" keeps it as it is, and the
    // dialog stays open).
    if (!r.ok && !r.beschaedigt.isEmpty()) {
        if (plat::Frage_vor_Verlust(wartung::Reparaturfrage(r, en), titel)) {
            // The dialog result alone cannot tell this from a plain cancel, as both end in
            // reject(); the caller has to ask Reparatur_gewuenscht().
            reparieren_ = true;
            reject();
        }
        return;
    }
    // Where the copies went, for the user to find them again.
    if (r.ok)
        plat::MsgBox(tr2(en, "Die Datenbanken wurden kopiert", "Databases copied successfully") +
                         QStringLiteral("\n\n") + QDir::toNativeSeparators(folder),
                     plat::vbOKOnly, titel);
    else
        plat::MsgBox(r.text(en), plat::vbOKOnly + plat::vbCritical, titel);
}

void Form::comNew_Click() {
    const QString vorher = Ordner();
    // The text field starts with the chosen folder and its closing slash, so the user just adds a
    // name: "C:/Daten/" and "Kopie" give "C:/Daten/Kopie".
    fNewPath::Form neu(vorher, englisch_, this);
    const bool ok = neu.exec() == QDialog::Accepted;
    // The folder just made becomes the chosen one: the user made it for the next backup, which
    // would otherwise go into its parent. Where none was made, the chosen folder stays.
    Setze_Ordner(ok && !neu.Ordner().isEmpty() ? neu.Ordner() : vorher);
}

}  // namespace fDBSave

// ---- New folder -------------------------------------------------------------------------------

namespace fNewPath {

// englisch_ is a parameter here despite its underscore: this form keeps no language and sets its
// captions once.
Form::Form(const QString& path, bool englisch_, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fNewPath"));
    setWindowTitle(englisch_ ? QStringLiteral("Create Folder") : QStringLiteral("Verzeichnis anlegen"));
    inpPath_ = new QLineEdit(path, this);
    inpPath_->setObjectName(QStringLiteral("inpPath"));
    inpPath_->setMinimumWidth(320);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("comOK"));
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("comCancel"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(inpPath_);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &Form::comOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Form::comOK_Click() {
    // One level; a folder that exists, a missing parent or a name the system refuses give no
    // message: the folder list then simply shows no new folder.
    const QString pfad = inpPath_->text();
    QDir().mkdir(pfad);
    // The result of mkdir is not used, because it is false for a folder that already exists, while
    // isDir() is true for it, and such a folder is to be chosen as well. The QFileInfo is made
    // after mkdir so that it cannot hold an older state.
    const QFileInfo ordner(pfad);
    // absoluteFilePath settles a relative text against the working directory, so the caller gets a
    // full path.
    ordner_ = !pfad.trimmed().isEmpty() && ordner.isDir() ? ordner.absoluteFilePath() : QString();
    // Closes as accepted even when there is no folder; an empty Ordner() is what tells the caller
    // so.
    accept();
}

}  // namespace fNewPath

// ---- Restore ----------------------------------------------------------------------------------

namespace fDBRestore {

Form::Form(QWidget* parent) : Ordnerwahl(parent) {
    setObjectName(QStringLiteral("fDBRestore"));
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    baue(Label1_);
    Init_Language();
    Setze_Ordner(plat::Paths::dataFolder());
    MVMOD2::Center_Form(this);
}

void Form::Init_Language() {
    const bool en = englisch_ = englisch();
    setWindowTitle(tr2(en, "Datenbank Restore", "Database Restore"));
    Label1_->setText(
        tr2(en, "Bitte das Verzeichnis mit dem Backup wählen", "Please select the folder with the database backup"));
    Label2_->setText(tr2(en, "Laufwerk", "Drive"));
    comOK_->setText(tr2(en, "Datenbank wiederherstellen", "Restore Database"));
    comCancel_->setText(tr2(en, "Abbruch", "Cancel"));
}

void Form::comOK_Click() {
    const bool en = englisch_;
    const QString folder = Ordner();
    const QString titel = tr2(en, "Datenbank Restore", "Database restore");
    // The two databases are restored as a pair, so a folder holding just one of them is turned
    // down like an empty one.
    if (!QFileInfo::exists(folder + morvalen::db::HorosFile) || !QFileInfo::exists(folder + morvalen::db::OrteFile)) {
        plat::MsgBox(tr2(en, "In diesem Verzeichnis konnten keine Datenbank Dateien gefunden werden",
                         "No databases backup found in the selected folder"),
                     plat::vbOKCancel, titel);
        return;
    }
    // The data folder under any form of its path is refused before the question.
    if (!wartung::Gleicher_Ordner(folder, plat::Paths::dataFolder())) {
        const QDateTime zeit = wartung::Sicherungszeit(folder);
        const QString wann =
            zeit.toString(en ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm"));
        // Both values go in through a single arg() call. With chained calls, a folder name that
        // itself contains "%2" would have the time put into it.
        const QString frage =
            en ? QStringLiteral(
                     "The databases in the data folder will be replaced by the backup in %1 of %2. Every "
                     "change made since that backup is lost.\n\nRestore the backup?")
                     .arg(QDir::toNativeSeparators(folder), wann)
               : QStringLiteral(
                     "Die Datenbanken im Datenordner werden durch die Sicherung in %1 vom %2 ersetzt. Alle "
                     "Änderungen seit dieser Sicherung gehen verloren.\n\nSicherung wiederherstellen?")
                     .arg(QDir::toNativeSeparators(folder), wann);
        if (!plat::Frage_vor_Verlust(frage, titel)) return;
    }
    // The data folder itself also gets here, without having been asked about; Stelle_wieder_her
    // answers for that case, and r carries the answer to the message below.
    const wartung::Ergebnis r = fortschritt::Mit_Fortschritt(
        this, titel, plat::Paths::dataFolder(), [&folder](const wartung::Statusanzeige& status) {
            return wartung::Stelle_wieder_her(plat::Paths::dataFolder(), folder, status);
        });
    if (r.ok) {
        // Set before the confirmation is run: if that fails, the dialog closes, but the files have
        // been replaced and the caller must still learn of it.
        wiederhergestellt_ = true;
        // Said only once the restored pair is in use: until then a start-up would put the
        // replaced pair back.
        if (bestaetigung_ && !bestaetigung_()) {
            reject();
            return;
        }
        // With what the user must still know (notes of charts the restored pair does not hold).
        const QString hinweis = r.text(en);
        plat::MsgBox(tr2(en, "Die Datenbanken wurden wiederhergestellt", "Databases restored successfully") +
                         (hinweis.isEmpty() ? QString() : QStringLiteral("\n\n") + hinweis),
                     plat::vbOKOnly, titel);
    } else {
        // The dialog stays open for another try. wiederhergestellt_ is not taken back here, so
        // after one successful restore it remains true even if a later one fails.
        plat::MsgBox(r.text(en), plat::vbOKOnly, titel);
    }
}

}  // namespace fDBRestore

}  // namespace fDBSicherung
