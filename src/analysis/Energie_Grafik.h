#pragma once
// The energy view: a child window of the main window that lists the energy relationships of the
// current chart Horoskop_akt (Energie.h), one row per pair of fields with the two sign glyphs,
// the weighted total and the constellations that link them, on up to five pages. The user picks
// the energy system in a list and pages with "<<" and ">>". It takes the chart window's place
// beside the data panel.
//
// While it is open the chart print prints the same rows on the radix page (Energie_Print),
// continuing on further pages when they do not fit on one.
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "analysis/Energie.h"

class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace morvalen::platform {
class Surface;
class SurfaceWidget;
}  // namespace morvalen::platform

namespace morvalen::analysis {

// The window's texts in one language.
struct EnergieTexte {
    QString Caption, Seite, Label1, Kopf_Druck, Seiten_voll, Seiten_voll_Titel;
    QString In_Haus, Haus, In, Herrscher_von, Aspekt, Spiegelpunkt;
    static EnergieTexte forLanguage(bool english);
};

class Energie_Grafik : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeiten = 5;

    // The open window, nullptr when none is open.
    static Energie_Grafik* instance();
    // Opens the window for Horoskop_akt in `area` (computes and draws); an open one is shown.
    static Energie_Grafik* Show(QMdiArea* area);
    static void Unload();
    // 1 from the end of loading until the window closes, else 0.
    static int Energie_Grafik_offen();

    ~Energie_Grafik() override;

    // Recomputes the pairs and draws them on the pages from the first.
    void Energie_calc();
    // Prints the rows on the page the print module has begun; more rows than the page holds go
    // on to new pages. Ends no document.
    void Energie_Print(platform::Surface& drucker);
    Q_INVOKABLE void Init_Language();

    platform::SurfaceWidget* En_Pic(int n) const { return pics_[static_cast<size_t>(n)]; }
    QComboBox* combo_Art() const { return combo_; }
    QPushButton* Com_Seite1() const { return seite1_; }
    QPushButton* Com_Seite2() const { return seite2_; }
    QLabel* Lab_Seite() const { return labSeite_; }
    QLabel* Label1() const { return label1_; }
    int Seite_akt() const { return seiteAkt_; }
    // The page in front.
    int Vorne() const { return vorne_; }
    const std::vector<Energie_Paar>& Paare() const { return paare_; }
    const EnergieTexte& Texte() const { return texte_; }
    QMdiSubWindow* Frame() const { return frame_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Energie_Grafik(QMdiArea* area);
    void Form_Load();
    void Form_Unload();
    void combo_Art_Click();
    void Blaettern(int schritt);
    void nachVorne(int n);
    // One row at (x0, y) on `s`; y moves down by the continuation lines. Texts wrap before
    // `rechts`, the right edge the row may use.
    void Draw_Energie_Zeile(platform::Surface& s, double x0, double w, double& y, double lh, const Energie_Paar& p,
                            double rechts) const;
    // The printed title, column header and rule of a page; the measures come from Energie_Print.
    void Druckkopf(platform::Surface& s, double x0, double y0, double lh) const;

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    std::array<platform::SurfaceWidget*, kSeiten> pics_{};
    QFrame* frame1_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* seite1_ = nullptr;
    QPushButton* seite2_ = nullptr;
    QLabel* labSeite_ = nullptr;
    QLabel* label1_ = nullptr;
    int seiteAkt_ = 0;
    int vorne_ = 0;
    EnergieTexte texte_;
    std::vector<Energie_Paar> paare_;
    bool unloaded_ = false;
};

}  // namespace morvalen::analysis
