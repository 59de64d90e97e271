#pragma once
// The tool panel under the data panel: the notes of the shown chart (its notes file) and a
// compact time correction with a start moment of its own. The data panel opens it below itself
// when there is room and closes it with itself; it has no frame and cannot be moved.
//
// The notes box shows the file's lines divided by line ends; closing writes the text back with
// one line end after it, so a note saved again and again keeps its length, and in the file's own
// form (encoding, byte-order mark, line ends). A note that cannot be saved is not dropped: the
// user is told where it failed and may save it in another file. Where no notes can be loaded
// (a chart without a stored id, a file that cannot be read) the box takes no typing and says why.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "dbcore/Notizdatei.h"
#include "entry/Korrektur.h"

class QComboBox;
class QFont;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace morvalen::entry {

class fTools : public QWidget {
    Q_OBJECT
public:
    static fTools* instance();
    // Opens the panel in the area at the given place (pixels of the area), or moves the open one.
    static fTools* Load(QMdiArea* area, const QRect& platz);
    // Closes the open panel (its notes are written when they changed).
    static void Unload();
    // The font dialog of a double click: true with the chosen font; tests put a stand-in here.
    static std::function<bool(QFont&, QWidget*)>& Schriftwahl();
    // The save-file dialog for notes that could not be saved in their own file: the chosen path
    // for the proposed one, "" for Cancel; tests put a stand-in here.
    static std::function<QString(QWidget*, const QString& vorschlag)>& Speicherwahl();
    ~fTools() override;

    Q_INVOKABLE void Init_Language();
    // The panel follows the chart on show (Horoskop_akt): where another chart has come on show,
    // the notes typed for the one before are written to that chart's file, and the panel takes
    // the new chart's notes and moment. Every change of the chart on show refills the data panel,
    // which calls this; the panel's own save, which gives an unsaved chart its id, calls it too.
    void Horoskop_folgen();

    // Writes the notes typed so far now, the panel staying open: the notes command calls it
    // before it opens the same file in the text editor, which would not show them otherwise.
    // Notes the user gives up here (the file was saved meanwhile by another program) leave the
    // panel showing the file as it is.
    void Sichern();

    QTabWidget* SSTab1() const { return tab_; }
    QPlainTextEdit* inpNotiz() const { return notiz_; }
    QComboBox* Combo_Step() const { return combo_; }
    QString Notizdatei() const { return datei_; }
    bool Notiz_geaendert() const { return geaendert_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit fTools(QMdiArea* area);
    void Form_Load();
    // Binds the panel to the chart on show: its notes (or why it keeps none) and its moment as
    // the start of the steps.
    void Zeigen();
    // True when nothing was left to write or the notes are written (in the chart's own file or
    // in one of the user's choice); false when the user gave them up.
    bool Notizen_schreiben();
    void Hinweis_setzen();
    void Schrift_waehlen();
    void original();

    QMdiSubWindow* frame_ = nullptr;
    QTabWidget* tab_;
    QPlainTextEdit* notiz_;
    QComboBox* combo_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* save_;
    QPushButton* original_;
    // The chart the panel shows the notes and start moment of.
    long id_ = 0;
    QString name_;
    QString datei_;
    notiz::Form form_;
    // The file's bytes as the panel read or last wrote them: other bytes there at saving time were
    // written by another program (the text editor the notes command opened) and are not
    // overwritten.
    QByteArray stand_;
    // Why the notes box holds no notes: none while they are loaded.
    enum class Ohne { Nichts, Ungespeichert, Nicht_lesbar } ohne_ = Ohne::Nichts;
    bool geladen_ = false;
    bool geaendert_ = false;
    bool geschrieben_ = false;
    Korrektur::Moment start_;
};

}  // namespace morvalen::entry
