#pragma once
// The progress window of the database maintenance (compaction, repair, backup, restore): it
// shows the step and the file the work is at, while the other windows keep being drawn and
// their timers keep running (user input goes to no window meanwhile). Closing the program while
// such work runs waits until it has finished.
#include <QDialog>
#include <functional>

#include "database/Wartung.h"

class QLabel;

namespace fortschritt {

class Fenster : public QDialog {
    Q_OBJECT
public:
    Fenster(const QString& titel, const QString& dataFolder, bool englisch, QWidget* parent);
    // Shows a status text of the work and the file it names; an empty text changes nothing.
    void Zeige(const QString& status);
    QString Schritt() const;
    QString Datei() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    QString folder_;
    QLabel* schritt_;
    QLabel* datei_;
};

// Runs the work with the progress window; `status` (may be empty) gets each status text too.
morvalen::wartung::Ergebnis Mit_Fortschritt(
    QWidget* parent, const QString& titel, const QString& dataFolder,
    const std::function<morvalen::wartung::Ergebnis(const morvalen::wartung::Statusanzeige&)>& arbeit,
    const morvalen::wartung::Statusanzeige& status = {});

// True while such work runs.
bool Laeuft();

// Runs `danach` once the running work has finished (at once when none runs).
void Nach_Ende(std::function<void()> danach);

// The window of the running work (null when none runs), for the tests.
Fenster* Aktuelles_Fenster();

}  // namespace fortschritt
