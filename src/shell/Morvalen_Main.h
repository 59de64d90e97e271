#pragma once
// The main window: menu bar, toolbar with the history and related-horoscope lists and the
// language labels, the area of the child windows (chart windows, data panel, views), and the
// status bar. Its load step brings the program from the start screen to a usable window; closing
// it saves the history, removes the temporary horoscopes and closes the databases.
//
// Other windows reach it through Morvalen_Main::instance() for Write_Infotext, Add_History,
// Druck_enabled and Notizblock. Every window offers `Q_INVOKABLE void Init_Language();`, which the
// language switch calls on every visible window.
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolButton;

namespace morvalen::shell {

class Datenordner_Sperre;

class Morvalen_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Morvalen_Main(QWidget* parent = nullptr);
    ~Morvalen_Main() override;

    // The one main window (nullptr while none exists).
    static Morvalen_Main* instance();

    // The load step. False when the start-up must end: its message has been shown, every
    // database it opened is closed again, and the window must not be shown.
    bool MDIForm_Load();
    // Set by the start screen: hides it before any message of the load step (another Morvalen
    // on the data folder, a copy that failed, a database that does not open, the repair offer),
    // which would otherwise open under the start screen that stays on top of every window.
    std::function<void()> Startbild_verbergen;

    Q_INVOKABLE void Init_Language();

    // Status-bar panel 1; an empty text clears it.
    void Write_Infotext(const QString& text);
    QString Infotext() const;

    // Switches the chart-dependent commands: group A with enable; groups B (radix or combin) and
    // C (solar, radix, transit, progression, direction) only for the current horoscope's kind.
    // An entry or button without a command (Befehl) stays disabled whatever the chart.
    void Druck_enabled(bool enable);

    void Add_History(const QString& text, long id);
    void Remove_History(long id);
    void Add_Referenz(long id);
    // Start-up: the history list from table History.
    void Fill_History();
    // After the databases were replaced under the running program (a restore): every child
    // window closes, since what it shows may be a chart the new databases do not hold, the
    // related list empties with them, and the rest as Nur_gehaltene_Horoskope.
    void Nach_Wiederherstellung();
    // The history, the related list and the last radix keep only charts the horoscope database
    // holds under the name they show: after a restore, and after a repair that lost charts.
    void Nur_gehaltene_Horoskope();

    // Makes sure the current horoscope's notes file exists and returns its path (empty after a
    // failure, which is reported); unless CreateFileOnly, opens it in the desktop's editor. A chart
    // without a stored id keeps no notes: empty, and unless CreateFileOnly it says so.
    QString Notizblock(bool CreateFileOnly);

    // Connects a menu entry or toolbar button (by name) to its command and enables it, for the
    // commands whose windows arrive later. Entries of the chart-dependent groups keep the
    // enabling of Druck_enabled: enabled once both their command and the chart on show allow it.
    void Befehl(const QString& name, std::function<void()> command);
    // True once a command was connected to the entry or button by Befehl.
    bool Hat_Befehl(const QString& name) const { return befehle_.contains(name); }

    // Closing and opening the chart window for the history and related lists (the chart window
    // Grafik by default; tests put recorders in their place).
    void Set_Grafik(std::function<void()> schliessen, std::function<void()> oeffnen);

    // The message of the seven-year rhythm for a chart without houses, in the current language.
    QString Rh7_Meldung() const { return rh7Meldung_; }
    QString Rh7_Titel() const { return rh7Titel_; }

    QMdiArea* mdiArea() const { return mdi_; }
    QWidget* toolbar() const { return toolbar_; }
    QStatusBar* sbrMain() const { return status_; }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QToolButton* button(const QString& name) const { return buttons_.value(name); }

    // Places the language labels at the right end of a toolbar of this width (pixels), never
    // left of their designed places.
    void Place_Language_Labels(int width);

    // The shutdown (also run by closing the window); runs once.
    void MDIForm_Unload();
    // Ends the program after a database it must not go on with (one whose migration failed): the
    // databases are closed first, so that neither the windows nor the shutdown write to them,
    // then the windows close and the event loop the program runs in ends with code 1.
    void Beenden_ohne_Datenbanken();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void baueMenue();
    void baueToolbar();
    void baueStatusbar();
    QMenu* menue(QWidget* parent, const QString& name);
    QAction* eintrag(QMenu* menu, const QString& name);
    QToolButton* knopf(const QString& name, int left, const QIcon& icon);
    void setEnabledByName(const QString& name, bool enabled);
    void setzeSprachlabel(QLabel* label, bool bold);
    // A toolbar narrower than its controls (a small window): the controls that would be cut off
    // are hidden, and the overflow button at its right edge offers them in its menu (the
    // language switch among them), as a toolbar's extension does.
    void Ordne_Toolbar(int breite);
    void Fuelle_Ueberlauf();
    // The history rewrite and the removal of the temporary charts of the shutdown.
    void Speichere_History_und_Temp();

    void Lab_Lang_Click(float sprache);
    void TB_Combo_History_Click(int index);
    void TB_Combo_RefHor_Click(int index);
    void Men_Toolbar_Click();
    void sbrMain_PanelDblClick();
    void Dat_Druckerein_Click();
    void Men_Extra_Zeitzonen_Click();
    void Men_Hilfe_Info_Click();

    QMdiArea* mdi_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLabel* panel1_ = nullptr;
    QComboBox* history_ = nullptr;
    QComboBox* refHor_ = nullptr;
    QLabel* labDeutsch_ = nullptr;
    QLabel* labEnglisch_ = nullptr;
    QList<QWidget*> toolbarTeile_;  // the toolbar's controls from left to right
    QToolButton* ueberlauf_ = nullptr;
    QMenu* ueberlaufMenue_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QToolButton*> buttons_;
    QSet<QString> befehle_;          // names with a command connected by Befehl
    QSet<QString> chartErlaubt_;     // chart-dependent names the chart on show allows
    double tpp_ = 15;                // twips per pixel of the screen
    int labEnglischDesignLeft_ = 0;  // pixels
    int History_bereit = 0;
    int RefHor_bereit = 0;
    QString rh7Meldung_, rh7Titel_;
    std::function<void()> grafikSchliessen_, grafikOeffnen_;
    bool geladen_ = false;
    bool entladen_ = false;
    // A close asked for while a long work ran waits for the work to end.
    bool schliessenWartet_ = false;
    std::unique_ptr<Datenordner_Sperre> sperre_;  // this run's hold on the data folder
};

}  // namespace morvalen::shell
