/*
 * Finds help pages by keyword or context id in the list files of the current help set and shows
 * them in one reusable window. A lookup reads its list file anew and turns the page entry into a
 * file URL; fenster() then creates or raises the window and attaches it to an open modal dialog.
 * The chosen folder and the window pointer are the module's shared state. Until Set_Help_File has
 * run, the German set is used.
 */
#include "shell/Help.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextStream>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

#include "config/clCParameter.h"
#include "platform/Paths.h"
#include "platform/widgets/ShellHooks.h"
#include "shell/HelpWindow.h"

namespace Help {
namespace {

using morvalen::shell::HelpWindow;

QString g_file;
// The window deletes itself when closed and this guarded pointer then turns null, so it has to be
// tested before use.
QPointer<HelpWindow> g_window;

QString folder() {
    if (g_file.isEmpty()) return morvalen::platform::Paths::programFolder() + QStringLiteral("help/MHelp/");
    return g_file;
}

// The lines "key<TAB>page" of a list file of the help set; lines starting with '#' are notes.
std::vector<std::pair<QString, QString>> lese(const QString& name) {
    std::vector<std::pair<QString, QString>> out;
    QFile f(folder() + name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab gives -1 and one with an empty key gives 0; both are skipped. In
        // the line solar, tab, solar.html the tab is at 5, so left(5) is the key and mid(6) the
        // page.
        if (tab <= 0) continue;
        out.emplace_back(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
    }
    return out;
}

QUrl seite(const QString& page) {
    // The anchor is cut off first, since fromLocalFile would take '#' as part of the file name.
    // From solar.html#neu come the file solar.html and the fragment neu.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    QUrl url = QUrl::fromLocalFile(folder() + file);
    if (hash >= 0) url.setFragment(page.mid(hash + 1));
    return url;
}

// Help asked for inside a modal dialog belongs to that dialog while it is open: a window outside
// it would stay blocked until the dialog closes. When the dialog goes, the help window stays
// open on its own (or with the modal dialog that is then open).
class Modalwaechter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts only when the dialog that owns the help window is hidden, and thus before its
        // destruction, which would delete the help window as its child. Qt may still report the
        // dialog being hidden as the active modal one; that case becomes no parent.
        if (event->type() == QEvent::Hide && g_window && watched == g_window->parentWidget()) {
            watched->removeEventFilter(this);
            QWidget* modal = QApplication::activeModalWidget();
            zuordnen(modal == watched ? nullptr : modal);
        }
        return false;
    }
    void zuordnen(QWidget* modal) {
        if (!g_window || g_window->parentWidget() == modal) return;
        // Visibility and position are read before the parent changes, because they are lost with
        // it. The new owner then gets the event filter, so that its own hiding is noticed in turn.
        const bool sichtbar = g_window->isVisible();
        const QRect lage = g_window->geometry();
        // Taking a window to another parent hides it.
        g_window->setParent(modal, Qt::Window);
        g_window->setGeometry(lage);
        if (modal) modal->installEventFilter(this);
        if (sichtbar) g_window->show();
    }
};

Modalwaechter& waechter() {
    // The application owns the filter object; the guarded pointer lets a new one be made if that
    // owner has been destroyed.
    static QPointer<Modalwaechter> w;
    if (!w) w = new Modalwaechter(qApp);
    return *w;
}

HelpWindow* fenster() {
    if (!g_window) {
        g_window = new HelpWindow;
        g_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal dialog open, modal is null and the window is detached from a former owner. The
    // comparison keeps the window from becoming its own parent.
    if (modal != g_window) waechter().zuordnen(modal);
    g_window->Init_Language();
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

QString fehlende_Hilfe() {
    return QStringLiteral("<p>Die Hilfedatei wurde nicht gefunden / The help file was not found:</p><p><tt>%1</tt></p>")
        .arg(folder().toHtmlEscaped());
}

class F1Filter : public QObject {
public:
    using QObject::QObject;
    // On the application the filter also sees events of objects that are not widgets, such as the
    // window object that receives a key before the focus widget does. Those pass on untouched. At
    // a widget F1 is handled, and returning true stops the key there.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const int id = HelpContextID(w);
        if (id > 0)
            Show_Help_Context(id);
        else
            Show_Help_Contents();
        return true;
    }
};

}  // namespace

void Set_Help_File() {
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    g_file = morvalen::platform::Paths::programFolder() +
             (englisch ? QStringLiteral("help/MHelp_en/") : QStringLiteral("help/MHelp/"));
    // Comes after g_file is set, because the window derives its language and its page folder from
    // Help_File().
    if (g_window) g_window->Init_Language();
}

QString Help_File() { return folder(); }

QUrl Find_Keyword(const QString& Keyword) {
    // The first matching line wins if a keyword occurs twice.
    for (const auto& [key, page] : lese(QStringLiteral("keywords.txt")))
        if (key.compare(Keyword.trimmed(), Qt::CaseInsensitive) == 0) return seite(page);
    return {};
}

QUrl Find_Context(int id) {
    for (const auto& [key, page] : lese(QStringLiteral("contexts.txt")))
        if (key.toInt() == id) return seite(page);
    return {};
}

QStringList Keywords() {
    QStringList out;
    for (const auto& entry : lese(QStringLiteral("keywords.txt"))) out << entry.first;
    return out;
}

void Show_Help_Contents() {
    HelpWindow* w = fenster();
    const QUrl contents = seite(QStringLiteral("contents.html"));
    if (QFileInfo::exists(contents.toLocalFile()))
        w->Zeige(contents);
    else
        w->Zeige_Hinweis(fehlende_Hilfe());
}

void Show_Help_Keyword(const QString& Keyword) {
    HelpWindow* w = fenster();
    const QUrl page = Find_Keyword(Keyword);
    w->Fuelle_Index(Keyword);
    if (!page.isEmpty() && QFileInfo::exists(page.toLocalFile())) {
        w->Zeige(page);
    } else if (!QFileInfo::exists(folder() + QStringLiteral("contents.html"))) {
        // A missing contents page is taken to mean that the whole set is missing, so the notice
        // names the folder instead of the keyword.
        w->Zeige_Hinweis(fehlende_Hilfe());
    } else {
        w->Zeige_Hinweis(QStringLiteral("<p>Kein Hilfethema zum Stichwort / No help topic for the keyword "
                                        "<b>%1</b>.</p>")
                             .arg(Keyword.toHtmlEscaped()));
    }
}

void Show_Help_Context(int id) {
    const QUrl page = Find_Context(id);
    if (page.isEmpty() || !QFileInfo::exists(page.toLocalFile())) {
        // Show_Help_Contents brings up the window itself and shows the missing-file notice if the
        // contents page is absent too.
        Show_Help_Contents();
        return;
    }
    fenster()->Zeige(page);
}

void Set_HelpContextID(QWidget* window, int id) { morvalen::platform::Set_HelpContextID(window, id); }

int HelpContextID(const QWidget* widget) { return morvalen::platform::HelpContextID(widget); }

QWidget* Window() { return g_window; }

void Close() {
    if (g_window) g_window->close();
}

void Install_F1() {
    static F1Filter* filter = nullptr;
    // Without an application object nothing is stored, so a later call can still install the
    // filter.
    if (filter || !qApp) return;
    filter = new F1Filter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace Help
