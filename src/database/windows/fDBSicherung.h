#pragma once
// The backup dialog fDBSave (with fNewPath, which creates a folder) and the restore dialog
// fDBRestore. Both choose a folder from a drive list and a folder tree; the file list shows what
// the chosen folder holds. A dialog may back up or restore several times before it is closed.
#include <QDialog>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTreeView;

namespace fDBSicherung {

// What the two dialogs share: drive list, folder tree, file list and the two buttons.
class Ordnerwahl : public QDialog {
    Q_OBJECT
public:
    explicit Ordnerwahl(QWidget* parent);
    // The chosen folder, ending with a slash.
    QString Ordner() const;
    // Makes a folder the chosen one (as a click in the folder tree does).
    void Setze_Ordner(const QString& folder);
    virtual void comOK_Click() = 0;

protected:
    // Lays the dialog out: `kopf` on top, then the folder choice, inside `rahmen` when given.
    // Returns the choice's grid, where a dialog adds buttons of its own below the lists.
    QGridLayout* baue(QWidget* kopf, QGroupBox* rahmen = nullptr);
    void zeigeDateien();
    // Scrolls the folder tree to the chosen folder, which the tree shows selected.
    void zeigeGewaehlten();
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The tree keeps the chosen folder in sight while its folders come in, until the user
    // scrolls or clicks in it.
    bool folgen_ = true;
    bool englisch_ = false;
    QLabel* Label2_;
    // The chosen folder as a path, below the lists: where a backup goes or a restore comes from.
    QLabel* labOrdner_;
    QComboBox* driveTarget_;
    QTreeView* dirTarget_;
    QFileSystemModel* model_;
    QListWidget* fileTarget_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

namespace fDBSave {
class Form : public Ordnerwahl {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    void comOK_Click() override;
    void comNew_Click();
    // True when the backup met a damaged database and the user chose its repair: the dialog has
    // closed for it, and the caller runs it.
    bool Reparatur_gewuenscht() const { return reparieren_; }

private:
    bool reparieren_ = false;
    QGroupBox* framePaths_;
    QGroupBox* frmSelectPath_;
    QLabel *labApplpath_, *labDBPath_, *labNotesPath_;
    QLineEdit *textApplicationPath_, *textDBPath_, *textNotesPath_;
    QPushButton* comNew_;
};
}  // namespace fDBSave

namespace fNewPath {
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString& path, bool englisch, QWidget* parent = nullptr);
    void comOK_Click();
    // After OK: the folder the text names, when there is one (made now or before); else empty.
    QString Ordner() const { return ordner_; }

private:
    QLineEdit* inpPath_;
    QString ordner_;
};
}  // namespace fNewPath

namespace fDBRestore {
class Form : public Ordnerwahl {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    void comOK_Click() override;
    // True once a restore has replaced the databases.
    bool Wiederhergestellt() const { return wiederhergestellt_; }
    // Run after each restore that replaced the databases and before the message that says so:
    // it makes the restored pair the one in use (migrated and confirmed); false when it could
    // not, and the dialog then closes without that message.
    void Setze_Bestaetigung(std::function<bool()> bestaetigung) { bestaetigung_ = std::move(bestaetigung); }

private:
    QLabel* Label1_;
    bool wiederhergestellt_ = false;
    std::function<bool()> bestaetigung_;
};
}  // namespace fDBRestore

}  // namespace fDBSicherung
