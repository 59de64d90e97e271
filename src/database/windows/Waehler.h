#pragma once
// What the horoscope browser and the base-chart chooser share in how they end: "OK" loads the
// chosen chart into Horoskop_akt, "Abbruch" (and Esc) sets its id to 0, and the close box sets
// nothing at all; ausgang() tells the opener which of the three it was.
#include <QDialog>

#include "database/windows/Horoskopliste.h"
#include "database/windows/Namenssuche.h"

class QCloseEvent;
class QListView;

namespace morvalen::dbfenster {

class Waehler : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    Ausgang ausgang() const { return ausgang_; }

protected:
    // The chart list "ListHoroskope" on its model, with one line selectable, in a font of fixed
    // pitch (the browser pads its lines into columns).
    QListView* Neue_Liste(Horoskopliste* modell);
    // The id of the selected line; 0 when no line is selected.
    static long Gewaehlte_Id(const QListView* liste);
    // Makes line `zeile` current and selected and scrolls it into view.
    static void Zeile_waehlen(QListView* liste, int zeile);
    // Loads chart id into Horoskop_akt and closes with "OK". A chart that could not be loaded (the
    // loader has said why) counts as none chosen.
    void Uebernehmen(long id);
    // "Abbruch": sets the id of Horoskop_akt to 0 and closes. A chooser that drops more on
    // cancel does so before calling this.
    virtual void comCancel_Click();

    void closeEvent(QCloseEvent* e) override;
    // Esc is the Cancel button; the close box sets nothing.
    void reject() override;

private:
    bool schliessfeld_ = false;
    Ausgang ausgang_ = Ausgang::Schliessfeld;
};

}  // namespace morvalen::dbfenster
