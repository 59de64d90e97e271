#pragma once
// The time correction: steps the shown chart's birth moment forwards or backwards (a year down to
// one second, or one lunar-phase cycle), recomputes it without storing and redraws the data panel
// and the wheel after each step. The window Korrektur is one child window of the main window; the
// tool panel under the data panel uses FillStepCombo and Step for its own step list.
#include <QPointer>
#include <QTime>
#include <QWidget>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace Korrektur {

// Positions of the step list.
enum Schrittweite {
    Jahr = 0,
    Monat = 1,
    Woche = 2,
    Tag = 3,
    Stunde = 4,
    Minuten10 = 5,
    Minute1 = 6,
    Sekunden10 = 7,
    Sekunde1 = 8,
    Fruchtbarkeitszyklus = 9
};

// A moment as the step works on it: date and clock time in whole numbers.
struct Moment {
    int Jahr = 0, Monat = 0, Tag = 0, Stunde = 0, Minute = 0, Sekunde = 0;
    bool operator==(const Moment&) const = default;
};

// Applies one step of the given position (Direction +1 or -1) to the moment: the step itself,
// the carries of the clock time, then the date made to exist by moving the day on in the step's
// direction. The lunar-phase step asks the horoscope service for the return of Horoskop_akt.
Moment Schritt(Moment m, int position, int Direction);

// Appends the step list in the current language: "Jahr" only for a solar return, else all ten
// entries with "Woche" selected.
void FillStepCombo(QComboBox* Combo_Step);
// Applies the selected step to Horoskop_akt, recomputes it without storing and redraws the data
// panel and the wheel. Place, zone and summer time stay.
void Step(QComboBox* Combo_Step, int Direction);

// The moment of Horoskop_akt, and writing one back (date and clock time only).
Moment Aktueller_Moment();
void Setze_Moment(const Moment& m);
// Recomputes Horoskop_akt without storing and redraws the data panel and the wheel.
void Neu_Zeichnen();

class Fenster : public QWidget {
    Q_OBJECT
public:
    // The open window, nullptr when none is open.
    static Fenster* instance();
    // Opens the window in the area (a window on its own without one), or brings the open one to
    // the front; its start moment stays that of its first opening.
    static Fenster* Load(QMdiArea* area);
    static void Unload();
    ~Fenster() override;

    Q_INVOKABLE void Init_Language();
    QComboBox* Combo_Step() const { return combo_; }
    Moment Startmoment() const { return start_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit Fenster(QMdiArea* area);
    void schritt(int richtung);
    void original();

    QMdiSubWindow* frame_ = nullptr;
    QComboBox* combo_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* save_;
    QPushButton* original_;
    Moment start_;
};

}  // namespace Korrektur
