#include "database/windows/Fortschritt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <vector>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/Eingabesperre.h"

namespace fortschritt {

namespace wartung = morvalen::wartung;
namespace db = morvalen::db;

namespace {
Fenster* g_fenster = nullptr;
std::vector<std::function<void()>> g_danach;

// The file a status text is about: named in it, or the database it names.
QString Datei_zu(const QString& status) {
    for (const QString& f : {db::OrteFile, db::HorosFile, db::EpheFile})
        if (status.contains(f)) return f;
    static const struct {
        const char* wort;
        const QString& file;
    } datenbanken[] = {{"Orte-", db::OrteFile}, {"Horoskop-", db::HorosFile}, {"Ephemeriden-", db::EpheFile}};
    for (const auto& d : datenbanken)
        if (status.startsWith(QString::fromLatin1(d.wort))) return d.file;
    return {};
}
}  // namespace

Fenster::Fenster(const QString& titel, const QString& dataFolder, bool englisch, QWidget* parent)
    : QDialog(parent), folder_(dataFolder) {
    setObjectName(QStringLiteral("fFortschritt"));
    setWindowTitle(titel);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    setModal(true);
    auto* hinweis = new QLabel(englisch ? QStringLiteral("Please wait until the work has finished.")
                                        : QStringLiteral("Bitte warten, bis die Arbeit beendet ist."),
                               this);
    schritt_ = new QLabel(this);
    schritt_->setObjectName(QStringLiteral("labSchritt"));
    datei_ = new QLabel(this);
    datei_->setObjectName(QStringLiteral("labDatei"));
    datei_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Runs without an end of its own: it moves as long as the work lets the window be drawn.
    auto* balken = new QProgressBar(this);
    balken->setRange(0, 0);
    auto* angaben = new QFormLayout;
    angaben->addRow(englisch ? QStringLiteral("Step:") : QStringLiteral("Schritt:"), schritt_);
    angaben->addRow(englisch ? QStringLiteral("File:") : QStringLiteral("Datei:"), datei_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(hinweis);
    v->addLayout(angaben);
    v->addWidget(balken);
    setMinimumWidth(460);
}

void Fenster::Erlaube_Abbruch(bool englisch) {
    if (abbrechen_) return;
    abbrechen_ = new QPushButton(englisch ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("comAbbrechen"));
    // Only a deliberate click or its mnemonic cancels: the button is no default button, which
    // Return would press, and takes no focus, where Space would press it. A key pressed by
    // chance, or one meant for the window before, never stops a repair.
    abbrechen_->setAutoDefault(false);
    abbrechen_->setDefault(false);
    abbrechen_->setFocusPolicy(Qt::NoFocus);
    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        // Pressed once: the work stops at its next heartbeat.
        abgebrochen_ = true;
        abbrechen_->setEnabled(false);
    });
    auto* knopf = new QHBoxLayout;
    knopf->addStretch();
    knopf->addWidget(abbrechen_);
    static_cast<QVBoxLayout*>(layout())->addLayout(knopf);
}

void Fenster::Zeige(const QString& status) {
    if (status.isEmpty()) return;
    schritt_->setText(status);
    const QString f = Datei_zu(status);
    if (!f.isEmpty()) datei_->setText(folder_ + f);
}

QString Fenster::Schritt() const { return schritt_->text(); }
QString Fenster::Datei() const { return datei_->text(); }

void Fenster::closeEvent(QCloseEvent* event) { event->ignore(); }

wartung::Ergebnis Mit_Fortschritt(QWidget* parent, const QString& titel, const QString& dataFolder,
                                  const std::function<wartung::Ergebnis(const wartung::Statusanzeige&)>& arbeit,
                                  const wartung::Statusanzeige& status, bool abbrechbar) {
    // The language is a setting of the horoscope database: before the start-up has opened it,
    // the window speaks German.
    const bool englisch = db::isOpen(db::DB_Horoskop) && Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    Fenster fenster(titel, dataFolder, englisch, parent);
    if (abbrechbar) fenster.Erlaube_Abbruch(englisch);
    Fenster* vorher = g_fenster;
    g_fenster = &fenster;
    // However the work ends (a failure thrown through it too): the window, the heartbeat, the
    // maintenance flag and the wait cursor are given back, and what waited for its end runs.
    bool cursor = false;
    const bool warVorher = db::inMaintenance();
    const auto ende = qScopeGuard([&] {
        wartung::Setze_Lebenszeichen({});
        db::setMaintenance(warVorher);
        if (cursor) QApplication::restoreOverrideCursor();
        fenster.hide();
        g_fenster = vorher;
        if (!g_fenster) {
            const std::vector<std::function<void()>> danach = std::move(g_danach);
            g_danach.clear();
            for (const auto& f : danach) f();
        }
    });
    fenster.show();
    MVMOD2::Center_Form(&fenster);
    QElapsedTimer uhr;
    uhr.start();
    // Between the steps and during long copies the other windows are drawn and timers run; the
    // connections the work has closed are guarded by their users. Input reaches this window alone
    // (its cancel button): what the user does elsewhere meanwhile is dropped, not kept to start
    // another run once this one ends.
    const morvalen::platform::Eingabesperre sperre({&fenster});
    const QEventLoop::ProcessEventsFlags ereignisse = QEventLoop::AllEvents;
    const auto atme = [&uhr, &fenster, ereignisse] {
        if (uhr.elapsed() >= 50) {
            QApplication::processEvents(ereignisse);
            uhr.restart();
        }
        return !fenster.Abgebrochen();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursor = true;
    QApplication::processEvents(ereignisse);
    db::setMaintenance(true);
    wartung::Setze_Lebenszeichen(atme);
    const wartung::Ergebnis r = arbeit([&](const QString& text) {
        fenster.Zeige(text);
        if (status) status(text);
        QApplication::processEvents(ereignisse);
        uhr.restart();
    });
    return r;
}

bool Laeuft() { return g_fenster != nullptr; }

void Nach_Ende(std::function<void()> danach) {
    if (!g_fenster) {
        danach();
        return;
    }
    g_danach.push_back(std::move(danach));
}

Fenster* Aktuelles_Fenster() { return g_fenster; }

}  // namespace fortschritt
