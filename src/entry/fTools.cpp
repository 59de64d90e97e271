#include "entry/fTools.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/widgets/Schriftdialog.h"

namespace morvalen::entry {

namespace {

fTools* g_panel = nullptr;

// Without the shell: the notes file of the chart, created holding its name when missing. A file
// that cannot be created is reported by the reading that follows, with its path.
QString notizdatei_allein() {
    return notiz::Anlegen(morvalen::platform::Paths::notesFolder(), Horoskop_akt.id(), Horoskop_akt.Name()).path;
}

QString speicherdialog(QWidget* parent, const QString& vorschlag) {
    return QFileDialog::getSaveFileName(
        parent, Englisch() ? QStringLiteral("Save notes as") : QStringLiteral("Notizen speichern unter"), vorschlag,
        QStringLiteral("Text (*.TXT *.txt)"));
}

// The notes as they stand in the box. Its plain text would give a no-break space as a space and a
// line separator as a line end: the note would come back changed where the user never typed.
QString notiztext(const QPlainTextEdit* box) {
    return box->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Reads the notes file as notiz::Lies does, keeping its bytes.
bool lies_datei(const QString& path, notiz::Notiz& n, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    n = notiz::Lies_Bytes(bytes);
    return true;
}

}  // namespace

fTools* fTools::instance() { return g_panel; }

std::function<bool(QFont&, QWidget*)>& fTools::Schriftwahl() {
    static std::function<bool(QFont&, QWidget*)> wahl;
    return wahl;
}

std::function<QString(QWidget*, const QString&)>& fTools::Speicherwahl() {
    static std::function<QString(QWidget*, const QString&)> wahl;
    return wahl;
}

fTools* fTools::Load(QMdiArea* area, const QRect& platz) {
    if (!g_panel) {
        auto* p = new fTools(area);
        p->Form_Load();
    }
    QWidget* w = g_panel->frame_ ? static_cast<QWidget*>(g_panel->frame_) : g_panel;
    w->setGeometry(platz);
    w->show();
    g_panel->show();
    return g_panel;
}

void fTools::Unload() {
    if (!g_panel) return;
    if (g_panel->frame_)
        g_panel->frame_->close();
    else
        g_panel->close();
}

fTools::fTools(QMdiArea* area) {
    g_panel = this;
    setObjectName(QStringLiteral("fTools"));
    tab_ = Benannt<QTabWidget>(QStringLiteral("SSTab1"), this);
    auto* seiteNotiz = new QWidget;
    auto* seiteKorrektur = new QWidget;
    tab_->addTab(seiteNotiz, QString());
    tab_->addTab(seiteKorrektur, QString());

    notiz_ = Benannt<QPlainTextEdit>(QStringLiteral("inpNotiz"), seiteNotiz);
    notiz_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notiz_->setToolTip(QStringLiteral("Doppelklick für Schriftart"));
    notiz_->viewport()->installEventFilter(this);
    auto* ln = new QVBoxLayout(seiteNotiz);
    ln->addWidget(notiz_);

    combo_ = Benannt<QComboBox>(QStringLiteral("Combo_Step"), seiteKorrektur);
    back_ = Knopf(QStringLiteral("Com_back"), seiteKorrektur);
    forward_ = Knopf(QStringLiteral("Com_forward"), seiteKorrektur);
    save_ = Knopf(QStringLiteral("Com_save"), seiteKorrektur);
    original_ = Knopf(QStringLiteral("Com_original"), seiteKorrektur);
    auto* lk = new QGridLayout(seiteKorrektur);
    lk->addWidget(combo_, 0, 0, 1, 2);
    lk->addWidget(back_, 1, 0);
    lk->addWidget(forward_, 1, 1);
    lk->addWidget(save_, 2, 0, 1, 2);
    lk->addWidget(original_, 3, 0, 1, 2);
    lk->setRowStretch(4, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(tab_);

    connect(notiz_, &QPlainTextEdit::textChanged, this, [this] { geaendert_ = true; });
    const auto schritt = [this](int r) {
        save_->setEnabled(true);
        original_->setEnabled(true);
        Korrektur::Step(combo_, r);
    };
    connect(back_, &QPushButton::clicked, this, [schritt] { schritt(-1); });
    connect(forward_, &QPushButton::clicked, this, [schritt] { schritt(1); });
    // A chart without a stored id gets one by its save, and with it notes of its own.
    connect(save_, &QPushButton::clicked, this, [this] {
        Horoskop_akt.Write_Horoskop();
        Horoskop_folgen();
    });
    connect(original_, &QPushButton::clicked, this, [this] { original(); });

    if (area) {
        // No frame, no title bar, no buttons: the panel sits where the data panel puts it.
        frame_ = area->addSubWindow(this, Qt::SubWindow | Qt::FramelessWindowHint);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fTools::~fTools() {
    Notizen_schreiben();
    if (g_panel == this) g_panel = nullptr;
}

void fTools::Init_Language() {
    const bool en = Englisch();
    tab_->setTabText(1, en ? QStringLiteral("Adjustment") : QStringLiteral("Korrektur"));
    back_->setText(en ? QStringLiteral("back") : QStringLiteral("zurück"));
    forward_->setText(en ? QStringLiteral("forward") : QStringLiteral("vor"));
    save_->setText(en ? QStringLiteral("save new time") : QStringLiteral("neue Zeit speichern"));
    original_->setText(en ? QStringLiteral("restore original time") : QStringLiteral("Original wiederherstellen"));
    tab_->setTabText(0, en ? QStringLiteral("Notes") : QStringLiteral("Notizen"));
    tab_->setCurrentIndex(0);
    Hinweis_setzen();
}

void fTools::Hinweis_setzen() {
    const bool en = Englisch();
    switch (ohne_) {
        case Ohne::Nichts:
            notiz_->setPlaceholderText(QString());
            break;
        case Ohne::Ungespeichert:
            notiz_->setPlaceholderText(notiz::Ungespeichert_Text(en));
            break;
        case Ohne::Nicht_lesbar:
            notiz_->setPlaceholderText(
                en ? QStringLiteral("The notes of this chart cannot be opened.")
                   : QStringLiteral("Die Notizen dieses Horoskops können nicht geöffnet werden."));
            break;
    }
}

void fTools::Form_Load() {
    Set_HelpContextID(this, 400);
    Init_Language();
    Korrektur::FillStepCombo(combo_);
    Zeigen();
}

void fTools::Horoskop_folgen() {
    if (Horoskop_akt.id() == id_ && Horoskop_akt.Name() == name_) return;
    // The notes typed so far belong to the chart shown until now, whose file they were read from.
    Notizen_schreiben();
    Zeigen();
}

void fTools::Zeigen() {
    id_ = Horoskop_akt.id();
    name_ = Horoskop_akt.Name();
    start_ = Korrektur::Aktueller_Moment();
    save_->setEnabled(false);
    original_->setEnabled(false);

    datei_.clear();
    ohne_ = Ohne::Nichts;
    notiz_->setReadOnly(false);
    geladen_ = false;
    geaendert_ = false;
    geschrieben_ = false;
    {
        const QSignalBlocker still(notiz_);
        notiz_->clear();
        // Where there are no notes to keep, nothing typed could be kept: the box takes no typing
        // and says why instead.
        const auto ohne = [this](Ohne grund) {
            ohne_ = grund;
            notiz_->setReadOnly(true);
            Hinweis_setzen();
        };
        if (Horoskop_akt.id() <= 0) {
            ohne(Ohne::Ungespeichert);
            return;
        }
        Hinweis_setzen();
        datei_ = hooks().Notizblock ? hooks().Notizblock() : notizdatei_allein();
        // No path: the shell has said why the file cannot be created.
        notiz::Notiz n;
        if (datei_.isEmpty() || !lies_datei(datei_, n, stand_)) {
            if (!datei_.isEmpty())
                morvalen::platform::MsgBox(QStringLiteral("Error opening Notes-File: ") + datei_,
                                           morvalen::platform::vbOKOnly, QStringLiteral("Error in fTools.Form"));
            ohne(Ohne::Nicht_lesbar);
            return;
        }
        notiz_->setPlainText(n.text);
        form_ = n.form;
    }
    geladen_ = true;

    const QString name = Config_Parameter.PString(Par_Bildschirm_Fontname);
    const float groesse = Config_Parameter.PSingle(Par_Bildschirm_Fontsize);
    if (!name.isEmpty() && QFontDatabase::hasFamily(name) && groesse > 0 && groesse < 200) {
        QFont f = notiz_->font();
        f.setFamily(name);
        f.setPointSizeF(groesse);
        notiz_->setFont(f);
    }
}

void fTools::Sichern() {
    if (geschrieben_ || !geladen_ || !geaendert_) return;
    if (!Notizen_schreiben()) {
        // Given up by the user: the panel stays open, so it shows the file as it is now (the
        // editor's save) rather than take more typing that nothing would ever save.
        notiz::Notiz n;
        if (!lies_datei(datei_, n, stand_)) return;
        const QSignalBlocker still(notiz_);
        notiz_->setPlainText(n.text);
        form_ = n.form;
    }
    // What is typed from now on is saved again.
    geschrieben_ = false;
    geaendert_ = false;
}

namespace {

// Files a save cut off earlier left beside the note that may hold words the note lacks: said once
// per file in a run, so that the user can look into them; they stay where they are.
void melde_Reste(const QStringList& liegen, bool en) {
    static QSet<QString> gemeldet;
    QStringList neu;
    for (const QString& f : liegen)
        if (!gemeldet.contains(f)) {
            gemeldet.insert(f);
            neu << QDir::toNativeSeparators(f);
        }
    if (neu.isEmpty()) return;
    const QString text =
        en ? QStringLiteral(
                 "The notes are saved. Beside them lies what an earlier save that was cut off left "
                 "behind; it may hold text the notes lack, so Morvalen leaves it as it is:\n%1")
           : QStringLiteral(
                 "Die Notizen sind gespeichert. Daneben liegt, was ein früheres, abgebrochenes Speichern "
                 "hinterlassen hat; es kann Text enthalten, der in den Notizen fehlt, daher lässt "
                 "Morvalen es, wie es ist:\n%1");
    morvalen::platform::MsgBox(text.arg(neu.join(QLatin1Char('\n'))),
                               morvalen::platform::vbOKOnly + morvalen::platform::vbInformation,
                               en ? QStringLiteral("Notes") : QStringLiteral("Notizen"));
}

}  // namespace

bool fTools::Notizen_schreiben() {
    if (geschrieben_ || !geladen_ || !geaendert_) return true;
    geschrieben_ = true;
    // The panel closes with the chart: the text typed is kept in another file of the user's
    // choice when its own cannot take it, or given up only when the user says so.
    const notiz::Notiz n{notiztext(notiz_), form_};
    const bool en = Englisch();
    // The file fixed when the panel opened, also for a chart deleted meanwhile: deleting leaves
    // its notes file there under its own name, for a restored backup to bring back.
    QString ziel = datei_;
    for (;;) {
        QString grund;
        QByteArray jetzt;
        notiz::Notiz dort;
        // Bytes the panel did not read are another program's save, which the notes typed here
        // do not know of: neither is dropped for the other.
        if (ziel == datei_ && lies_datei(ziel, dort, jetzt) && jetzt != stand_) {
            grund = en ? QStringLiteral("the file was changed by another program since the panel read it")
                       : QStringLiteral("die Datei wurde inzwischen von einem anderen Programm geändert");
        } else if (QStringList liegen; notiz::Schreibe(ziel, n, &grund, &liegen)) {
            melde_Reste(liegen, en);
            if (ziel == datei_) {
                stand_ = notiz::Bytes(n.text, n.form);
                // A note that moved to UTF-8 stays there: what is typed next is saved the same way
                // also where the code page could hold it again.
                form_ = notiz::Schreibform(n.text, n.form);
            }
            return true;
        }
        const QString frage =
            en ? QStringLiteral(
                     "The notes could not be saved in the file %1.\nReason: %2\nShall they be saved in "
                     "another file? If you answer No, the changes to the notes are lost.")
               : QStringLiteral(
                     "Die Notizen konnten nicht in der Datei %1 gespeichert werden.\nGrund: %2\nSollen "
                     "sie in einer anderen Datei gespeichert werden? Bei Nein gehen die Änderungen an den "
                     "Notizen verloren.");
        if (morvalen::platform::MsgBox(frage.arg(QDir::toNativeSeparators(ziel), grund),
                                       morvalen::platform::vbYesNo + morvalen::platform::vbExclamation,
                                       en ? QStringLiteral("Notes") : QStringLiteral("Notizen")) !=
            morvalen::platform::vbYes)
            return false;
        const QString vorschlag = QDir::homePath() + QLatin1Char('/') + QFileInfo(datei_).fileName();
        ziel = Speicherwahl() ? Speicherwahl()(this, vorschlag) : speicherdialog(this, vorschlag);
        if (ziel.isEmpty()) return false;
    }
}

void fTools::closeEvent(QCloseEvent* e) {
    Notizen_schreiben();
    if (g_panel == this) g_panel = nullptr;
    QWidget::closeEvent(e);
}

bool fTools::eventFilter(QObject* watched, QEvent* e) {
    if (watched == notiz_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        Schrift_waehlen();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void fTools::Schrift_waehlen() {
    QFont f = notiz_->font();
    bool ok = false;
    if (Schriftwahl()) {
        ok = Schriftwahl()(f, this);
    } else {
        const std::optional<QFont> wahl = platform::Schrift_waehlen(notiz_->font(), true, Englisch(), this);
        ok = wahl.has_value();
        if (ok) f = *wahl;
    }
    if (!ok) return;
    QFont neu = notiz_->font();
    neu.setFamily(f.family());
    neu.setPointSizeF(f.pointSizeF());
    notiz_->setFont(neu);
    // A font the database does not take stays for this panel only: errors of the font choice are
    // passed over.
    Parameter_schreiben(
        [this] {
            Config_Parameter.PSingle(Par_Bildschirm_Fontsize, static_cast<float>(notiz_->font().pointSizeF()));
            Config_Parameter.PString(Par_Bildschirm_Fontname, notiz_->font().family());
        },
        QString());
}

void fTools::original() {
    Korrektur::Setze_Moment(start_);
    save_->setEnabled(false);
    original_->setEnabled(false);
    Korrektur::Neu_Zeichnen();
}

}  // namespace morvalen::entry
