#pragma once
// What every entry dialog does on its ways out. OK is the dialog's own; "Abbruch" and Escape put
// back what the dialog and the windows it opened wrote into Horoskop_akt and answer with the
// cancel id (0 unless the dialog says otherwise); the close box puts everything back, the id
// included, so the opener finds Horoskop_akt as it was. Messages of the checks go through fehler,
// which keeps the leaving checks of the fields from running underneath the message.
#include <QDialog>

#include "entry/Eingabehilfen.h"

class QPushButton;

namespace morvalen::entry {

class Eingabedialog : public QDialog {
    Q_OBJECT
public:
    // Names the dialog (Dialog_einrichten) and keeps a copy of Horoskop_akt as it is now.
    Eingabedialog(QWidget* parent, const QString& name);

    // The close box: neither OK nor Cancel.
    void reject() override;
    // Clears the main window's status text on every way out.
    void done(int r) override;

protected:
    // The OK button: the dialog's default (Enter anywhere presses it).
    QPushButton* OK_Knopf(const QString& name, QWidget* parent);
    // The Cancel button: runs abbrechen; it takes no focus when clicked, so the check of the field
    // being left does not run first.
    QPushButton* Abbruch_Knopf(const QString& name, QWidget* parent);
    // Cancel: Horoskop_akt as it was, its id set to the cancel id, the dialog closed.
    void abbrechen();
    void Abbruch_ID(long id) { abbruchId_ = id; }

    // Shows a message (OK only), then puts the focus on fokus (with its text selected when
    // markieren is set).
    void fehler(const QString& text, const QString& titel, QWidget* fokus, bool markieren = false);

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Centres the window on the screen once it has its size.
    bool zentrieren_ = true;
    Horoskop_Sicherung sicherung_;

private:
    long abbruchId_ = 0;
};

}  // namespace morvalen::entry
