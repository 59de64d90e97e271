#pragma once
// The start screen: a borderless splash box that shows while the main window loads. Its load
// step runs the uninstall instead when the command line is exactly "u" or "U".
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "shell/Morvalen_Main.h"

namespace morvalen::shell {

class A_Startform : public QWidget {
    Q_OBJECT
public:
    explicit A_Startform(QWidget* parent = nullptr);
    ~A_Startform() override;

    // False when the command line ran the uninstall: then nothing is shown and the program ends.
    // Otherwise the box is centred and shown, and its timer will open the main window.
    bool Form_Load(const QString& commandLine);

    QTimer* Timer1() { return &timer_; }
    // The main window once the timer has opened it (nullptr before, and after a failed load).
    Morvalen_Main* Hauptfenster() const { return main_; }

signals:
    // The main window's load step failed; the program ends with this exit code.
    void Start_fehlgeschlagen(int exitCode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();
    void Hauptfenster_bauen();

    QTimer timer_;
    QPointer<Morvalen_Main> main_;
    // The main window built while the start screen waits, not yet loaded or shown.
    QPointer<Morvalen_Main> gebaut_;
};

}  // namespace morvalen::shell
