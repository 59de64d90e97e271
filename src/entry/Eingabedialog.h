#pragma once
// What every entry dialog does on its ways out. OK is the dialog's own; "Abbruch" and Escape put
// back what the dialog and the windows it opened wrote into Horoskop_akt and answer with the
// cancel id (0 unless the dialog says otherwise); the close box puts everything back, the id
// included, so the opener finds Horoskop_akt as it was. Messages of the checks go through fehler,
// which keeps the leaving checks of the fields from running underneath the message.
#include <QDialog>

#include "entry/Eingabehilfen.h"

class QCheckBox;
class QLineEdit;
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

    // OK's check of the name of a new chart of kind typ (Name_frei_machen): false, after the
    // message under titel, when the name is taken and the chart is to be stored. The German
    // message is the same in every dialog; englischerText is the dialog's English one. A horoscope
    // file held read-only as damaged is not read: the save refuses the chart with its own message.
    bool Name_pruefen(QLineEdit* name, long typ, bool speichern, const QString& titel, bool englisch,
                      const QString& englischerText);
    // The end of OK once the fields stand in Horoskop_akt: the chart stored for good or in the
    // folder of temporary charts (the box speichern), computed and stored, the box kept for the
    // next new chart of the kind typ, the dialog closed. A horoscope file held read-only as
    // damaged takes no chart: the dialog then stays open with what was typed.
    void Rechnen_und_schliessen(long typ, const QCheckBox* speichern);

    // Puts the kinds catalogue on Horoskop_akt's kind. Without it, says so under titel (German the
    // same for every dialog, English in the dialog's own words) and returns false.
    bool Art_suchen(bool englisch, const QString& englischerText, const QString& titel);
    // OK of a dialog whose kind was not found leaves as Cancel does: true when it did.
    bool Ohne_Art_abbrechen();
    bool artGefunden_ = false;

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Centres the window on the screen once it has its size.
    bool zentrieren_ = true;
    Horoskop_Sicherung sicherung_;

private:
    long abbruchId_ = 0;
};

// Shows an entry dialog of type F modally; true after OK.
template <class F>
bool Modal_zeigen(QWidget* parent) {
    F f(parent);
    return f.exec() == QDialog::Accepted;
}

}  // namespace morvalen::entry
