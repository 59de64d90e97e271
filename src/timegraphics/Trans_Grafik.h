#pragma once
// The time-graphic window: transits (TRZ), progressions (PRZ) or directions (DRZ) of a period
// against the base chart, reference chart 1 of Horoskop_akt. A child window of the main window
// with fifteen picture pages lying on top of each other, turned by two buttons; a page taller
// than the window scrolls. It computes and draws the whole graphic while it loads, one block
// per moving point of the kind, letting pending events run between the points; closing the
// window stops the run at its next check. A click on a bar shows what it stands for in the
// status bar while the button is held. The print dialog prints it through
// Print_Grafik_Transit_Zeitraum, which lays the same blocks out on paper.
//
// The period comes from the period dialog's globals (entry/Datein_Transite.h). The window reaches
// the main window only through zeitgrafikHooks() and the shell hooks of platform/widgets.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "timegraphics/Planetenuhr.h"
#include "timegraphics/Transitscan.h"
#include "timegraphics/Zeitgrafik_Block.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace morvalen::platform {
class Surface;
class SurfaceWidget;
}  // namespace morvalen::platform

namespace morvalen::timegraphics {

// What the window needs of the shell; a hook left empty does nothing (or, for the month names,
// takes them from the locale).
struct Zeitgrafik_Hooks {
    // Morvalen_Main.Druck_enabled.
    std::function<void(bool)> Druck_enabled;
    // The window has closed: the shell lets the commands follow the view left on screen.
    std::function<void()> Geschlossen;
    // Month_Strings(m, f): f = 1 full name, 2 three letters, 3 the number.
    std::function<QString(int, int)> Monatsname;
    // The setting "debug_mode" ("RESUME": a failing block of a printout is skipped).
    std::function<QString()> Debug_Mode;
};
Zeitgrafik_Hooks& zeitgrafikHooks();
// True while the setting "debug_mode" is "RESUME": the printouts skip a failing step and go on.
bool Debug_Resume();

class Trans_Grafik : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeiten = 15;

    // The open window, nullptr when none is open.
    static Trans_Grafik* instance();
    // Opens the window in `area` for Horoskop_akt and the period globals; the load computes and
    // draws. A period that cannot be drawn (its end before its start, or longer than
    // entry::kMonate_max months) is reported and no window opens (nullptr).
    static Trans_Grafik* Show(QMdiArea* area);
    // Closes the open window; a run in progress stops at its next check.
    static void Unload();

    ~Trans_Grafik() override;

    Q_INVOKABLE void Init_Language();

    // Draws the block of moving point `Planet` on the current page (scan included).
    void Draw_Transit_Grafik(int Planet);
    // Prints the graphic with the title the user typed (the print dialog's entry).
    void Print_Grafik_Transit_Zeitraum(const QString& Drucktitel);
    // The printout onto a surface the caller owns (the entry and tests); ends nothing. False when
    // the window was closed between two blocks: the print stopped there.
    bool Print_auf(platform::Surface& drucker, const QString& Drucktitel);

    // State the drawing, the printing and the tests read.
    int Seite_akt() const { return seiteAkt_; }
    int Seite_Anzeige() const { return seiteAnzeige_; }
    double Pos_Y() const { return posY_; }
    const Scan_Daten& Daten() const { return daten_; }
    const Transit_Zeilen& Zeilen() const { return zeilen_; }
    // The planetary clock of the last load (kind PUZ).
    const PUZ_Ergebnis& PUZ() const { return puz_; }
    Zeitraum Periode() const { return zeitraum_; }
    // Picture page k (0..14).
    platform::SurfaceWidget* Seite(int k) const { return seiten_[k]; }
    // The status text of a click at (x, y) twips on the page in front; empty off the bars.
    QString Hotspot_Text(double x, double y) const;
    bool Geladen() const { return geladen_; }

    void Com_vor_Click();
    void Com_Zurueck_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Trans_Grafik(QMdiArea* area);
    bool Form_Load();
    void Form_Unload();
    void Seite_zeigen();
    // "Seite" or "page" with the number of the page in front.
    void Seite_beschriften();
    QString Monatsname(int m, int f) const;
    QString Periodentext() const;
    void Print_Header(platform::Surface& s);
    void Print_Transit_Grafik(platform::Surface& s, int Planet);
    // The planetary clock: computed and drawn on the pages at the load, printed page by page.
    bool Form_Load_PUZ(long typ);
    void Draw_PUZ();
    void Print_PUZ(platform::Surface& s, QString& Drucktitel);
    void Print_PUZ_Header(platform::Surface& s, const QString& Text);
    Blockmasse PUZ_Masse(double rechts, double y0, int Farbschema) const;

    struct Hotspot {
        int seite;
        Balken b;
        int planet;
    };

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QLabel* labName_ = nullptr;
    QLabel* labDaten_ = nullptr;
    QLabel* labSeite_ = nullptr;
    QPushButton* comZurueck_ = nullptr;
    QPushButton* comVor_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    std::array<platform::SurfaceWidget*, kSeiten> seiten_{};

    Scan_Daten daten_;
    Transit_Zeilen zeilen_;
    PUZ_Ergebnis puz_;
    Zeitraum zeitraum_;
    double posY_ = 150;
    int seiteAkt_ = 0;
    int seiteAnzeige_ = 1;
    double randX_ = 0, randY_ = 0;
    double seiteBreite_ = 0, seiteHoehe_ = 0;  // twips
    std::vector<Hotspot> hotspots_;
    std::shared_ptr<bool> abbruch_;
    bool geladen_ = false;
    bool entladen_ = false;
    bool englisch_ = false;
    // Print font of the layout (paper blocks).
    QString druckFont_, druckFontGrad_;

    QString txtZuVieleAspekte_, txtFehlerIn_, txtKeineFreieSeite_, txtSonnenbogendirektion_, txtSeite_, txtTitelTRZ_,
        txtTitelPRZ_, txtTitelDRZ_, txtTitelPUZ_, txtBerechnung_;
};

}  // namespace morvalen::timegraphics
