#pragma once
// The progress window of the database maintenance (compaction, repair, backup, restore): it
// shows the step and the file the work is at, while the other windows keep being drawn and
// their timers keep running (user input goes to no window meanwhile, but for the window's own
// cancel button where the work offers one). Closing the program while such work runs waits
// until it has finished.
#include <QDialog>
#include <functional>

#include "database/Wartung.h"

class QLabel;
class QPushButton;

namespace fortschritt {

class Fenster : public QDialog {
    Q_OBJECT
public:
    Fenster(const QString& titel, const QString& dataFolder, bool englisch, QWidget* parent);
    // Shows a status text of the work and the file it names; an empty text changes nothing.
    void Zeige(const QString& status);
    QString Schritt() const;
    QString Datei() const;
    // Shows the button "Abbrechen" ("Cancel"), which asks the work to stop when clicked or by its
    // mnemonic (Alt+A, Alt+C); Esc, Return and Space do not: a key pressed by chance never stops
    // a repair.
    void Erlaube_Abbruch(bool englisch);
    bool Abgebrochen() const { return abgebrochen_; }
    QPushButton* Abbruchknopf() const { return abbrechen_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    QString folder_;
    QLabel* schritt_;
    QLabel* datei_;
    QPushButton* abbrechen_ = nullptr;
    bool abgebrochen_ = false;
};

// Runs the work with the progress window; `status` (may be empty) gets each status text too.
// With `abbrechbar` the window has a cancel button and the heartbeat answers false once it
// was pressed (the work decides where it stops).
morvalen::wartung::Ergebnis Mit_Fortschritt(
    QWidget* parent, const QString& titel, const QString& dataFolder,
    const std::function<morvalen::wartung::Ergebnis(const morvalen::wartung::Statusanzeige&)>& arbeit,
    const morvalen::wartung::Statusanzeige& status = {}, bool abbrechbar = false);

// True while such work runs.
bool Laeuft();

// Runs `danach` once the running work has finished (at once when none runs).
void Nach_Ende(std::function<void()> danach);

// The window of the running work (null when none runs), for the tests.
Fenster* Aktuelles_Fenster();

}  // namespace fortschritt
