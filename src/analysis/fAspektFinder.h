#pragma once
// The aspect finder: a child window of the main window in which the user chooses a first point
// (or all), an aspect (or a group), a second point and a date range, and gets the exact moments
// of the aspects in a grid (the search is analysis/AspektSuche.h). A click on a result shows the
// current chart at that moment as a temporary chart and redraws the wheel and the data panel.
// It stays open when the chart window closes and keeps the kind, orbs and radix of its opening.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "analysis/AspektSuche.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace morvalen::analysis {

class fAspektFinder : public QWidget {
    Q_OBJECT
public:
    static fAspektFinder* instance();
    // Shows the open window or loads it, and brings it to the front.
    static fAspektFinder* Show(QMdiArea* area);
    static void Unload();

    ~fAspektFinder() override;

    Q_INVOKABLE void Init_Language();
    void initAspektTable();
    // The click on Com_Suche: one search with the window's inputs.
    void Com_Suche_Click();
    void com_Cancel_Click() { abbruch_ = true; }
    // A click on grid row `row` (0 = the header row).
    void Grid_Aspekte_Click(int row);

    bool Sucht() const { return laeuft_; }
    const std::vector<Treffer>& Ergebnisse() const { return ergebnisse_; }
    const Suchrahmen& Rahmen() const { return rahmen_; }

    QComboBox* Combo_Planet1() const { return planet1_; }
    QComboBox* Combo_Aspekt() const { return aspekt_; }
    QComboBox* Combo_Planet2() const { return planet2_; }
    QLineEdit* Inp_DatStart() const { return datStart_; }
    QLineEdit* Inp_DatEnde() const { return datEnde_; }
    QTableWidget* Grid_Aspekte() const { return grid_; }
    QPushButton* Com_Suche() const { return suche_; }
    QPushButton* com_Cancel() const { return cancel_; }
    QPushButton* Com_end() const { return ende_; }
    // How far a running search has come: the share of the searched days and, as its text, the
    // date the scan has reached. Shown only while a search runs.
    QProgressBar* Suchfortschritt() const { return fortschritt_; }
    QLabel* Label1(int i) const { return label_[static_cast<size_t>(i)]; }
    QMdiSubWindow* Frame() const { return frame_; }

signals:
    // A running search has let the window be drawn (its grid and bar) once more.
    void Gezeigt();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit fAspektFinder(QMdiArea* area);
    void Form_Load();
    void Liste(const Treffer& t);
    // Shows scan date d of the searched days start..ende (day numbers of 0:00 UT) on the bar.
    void Zeige_Fortschritt(double d, double start, double ende);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    std::array<QLabel*, 5> label_{};
    QComboBox* planet1_ = nullptr;
    QComboBox* aspekt_ = nullptr;
    QComboBox* planet2_ = nullptr;
    QLineEdit* datStart_ = nullptr;
    QLineEdit* datEnde_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* suche_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ende_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;

    Suchrahmen rahmen_;
    std::vector<Treffer> ergebnisse_;
    bool leereZeile_ = false;
    bool laeuft_ = false;
    bool abbruch_ = false;
    bool schliessen_ = false;
    QString textBeimEintritt_;
    // Texts of the language chosen at the last Init_Language.
    QString kopfDatum_, kopfAspekt_;
    // Code of the kind the window was opened on.
    QString art_;
};

}  // namespace morvalen::analysis
