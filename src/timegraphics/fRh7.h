#pragma once
// The seven-year rhythm window: lies over the data panel and shows one period of the rhythm of
// the current chart (timegraphics/RH7.h) at a time, its house and ruler, the activated points with
// date and age and the sign changes. The user steps through the periods (the list grows by one
// period per click past its end), switches the secondary activations and the counting direction;
// both choices are common parameters 21 and 37. Rh7_Print prints a range of periods, going on
// overleaf when one page does not hold them.
// One window at a time, reached through fRh7::instance(); it closes with the chart window.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/widgets/Surface.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

namespace morvalen::platform {
class SurfaceWidget;
}

namespace morvalen::timegraphics {

class fRh7 : public QWidget {
    Q_OBJECT
public:
    static fRh7* instance();
    // Opens the window in `area` (or brings the open one to the front) and draws the period.
    static fRh7* Show(QMdiArea* area);
    static void Unload();

    // The texts and tool tips of the two direction buttons in the current language (the print
    // dialog has the same pair).
    static void Richtung_Texte(QRadioButton* rueck, QRadioButton* direkt);
    // The secondary box and the direction buttons as common parameters 21 and 37 hold them.
    static void Optionen_zeigen(QCheckBox* sekundaer, QRadioButton* rueck, QRadioButton* direkt);
    // Writes an option the user changed (`schreiben`); when the database refuses it, says so
    // under `titel` and shows the stored options again. False then.
    static bool Option_schreiben(const std::function<void()>& schreiben, const QString& titel, QCheckBox* sekundaer,
                                 QRadioButton* rueck, QRadioButton* direkt);

    ~fRh7() override;

    Q_INVOKABLE void Init_Language();
    void Rh7_Show();
    // Draws the table of the period from `start` on `s` (computing it first) and returns the
    // right end of its widest text, in twips.
    static double Rh7_Zeichnen(platform::Surface& s, int start);
    // Prints the periods starting at pStart, pStart + 7, ... up to pEnd - 7 on `s` (one page) with
    // the stored secondary and direction choices. False when the print layout cannot be loaded
    // (nothing printed).
    static bool Rh7_Print(platform::Surface& s, int pStart, int pEnd);
    // The same as a print job on the program's printer (with none installed, into a PDF file the
    // user picks). False when nothing went out: the file choice was cancelled, or a message said
    // why.
    static bool Rh7_Print(QWidget* parent, int pStart, int pEnd);

    QComboBox* comPeriode() const { return periode_; }
    QPushButton* comDown() const { return down_; }
    QPushButton* comUp() const { return up_; }
    QCheckBox* chkSekundaer() const { return sekundaer_; }
    QRadioButton* optRichtung(int i) const { return i == 0 ? rueck_ : direkt_; }
    platform::SurfaceWidget* picRh7() const { return pic_; }
    QMdiSubWindow* Frame() const { return frame_; }
    // Start age of the selected period.
    int Start() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    explicit fRh7(QMdiArea* area);
    // The picture's place and size from the window's present size.
    void Bild_anpassen();
    // Widens the window so that the picture is `bildBreite` twips wide, as far as the client area
    // allows; true when the picture grew.
    bool Verbreitern(double bildBreite);
    void Form_Load();
    void Periode_anhaengen(int start);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QGroupBox* rahmen_ = nullptr;
    QComboBox* periode_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* up_ = nullptr;
    QCheckBox* sekundaer_ = nullptr;
    QRadioButton* rueck_ = nullptr;
    QRadioButton* direkt_ = nullptr;
    platform::SurfaceWidget* pic_ = nullptr;
    // Off while the window widens itself for its table (which then draws it again itself).
    bool zeichnen_ = true;
};

}  // namespace morvalen::timegraphics
