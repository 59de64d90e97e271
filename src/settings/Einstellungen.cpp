#include "settings/Einstellungen.h"

#include <QDialog>
#include <QEvent>
#include <QTableWidget>
#include <cmath>

#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "platform/Messages.h"

namespace morvalen::settings {

void Einrichten(QDialog* dialog, const QString& name, int helpContextId) {
    entry::Dialog_einrichten(dialog, name);
    entry::Set_HelpContextID(dialog, helpContextId);
}

bool Englisch() { return entry::Englisch(); }

int Aspektzeilen(int anzahl, int plaetze) {
    if (anzahl <= plaetze) return anzahl < 0 ? 0 : anzahl;
    const bool e = Englisch();
    platform::MsgBox(
        e ? QStringLiteral("There are %1 aspects, but only the first %2 can be shown here. The settings of the "
                           "others are kept as they are stored.")
                .arg(anzahl)
                .arg(plaetze)
          : QStringLiteral("Es gibt %1 Aspekte, hier können aber nur die ersten %2 gezeigt werden. Die Einstellungen "
                           "der übrigen bleiben, wie sie gespeichert sind.")
                .arg(anzahl)
                .arg(plaetze),
        platform::vbOKOnly | platform::vbInformation, e ? QStringLiteral("Aspects") : QStringLiteral("Aspekte"));
    return plaetze;
}

}  // namespace morvalen::settings

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>

#include "entry/Eingabehilfen.h"

namespace morvalen::settings {
namespace {

class Pruefer : public QObject {
public:
    Pruefer(QLineEdit* feld, std::function<bool()> pruefen) : QObject(feld), pruefen_(std::move(pruefen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::FocusOut) return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup does not leave the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // A field of a dialog that is closing or being taken apart is not left by the user: its
        // check would read labels that are already gone.
        if (!static_cast<QWidget*>(watched)->isVisible()) return false;
        if (entry::FeldPruefung::aktiv()) return false;
        bool ok = true;
        {
            entry::FeldPruefung laeuft;
            ok = pruefen_();
        }
        if (ok) return false;
        auto* feld = static_cast<QLineEdit*>(watched);
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        return true;
    }

private:
    std::function<bool()> pruefen_;
};

}  // namespace

void Beim_Verlassen_pruefen(QLineEdit* feld, std::function<bool()> pruefen) {
    feld->installEventFilter(new Pruefer(feld, std::move(pruefen)));
}

bool Zahl_lesen(const QString& text, double& wert) {
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) return false;
    wert = v;
    return true;
}

QGridLayout* Tabelle(QWidget* rahmen, std::initializer_list<QWidget*> titel) {
    auto* tabelle = new QGridLayout(rahmen);
    tabelle->setVerticalSpacing(0);
    int spalte = 0;
    for (QWidget* t : titel) tabelle->addWidget(t, 0, spalte++);
    return tabelle;
}

void Punktzeilen(QGridLayout* tabelle, const std::function<void(int index, int gitterzeile, int reihe)>& zeile) {
    // Index = point id - 1; Luzifer (13) last.
    constexpr int kReihenfolge[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 12};
    for (int reihe = 0; reihe < 16; ++reihe) zeile(kReihenfolge[reihe], reihe == 15 ? reihe + 2 : reihe + 1, reihe);
    // The empty row that sets Luzifer apart.
    tabelle->setRowMinimumHeight(16, 8);
}

namespace {

class Anteile : public QObject {
public:
    Anteile(QTableWidget* grid, double a0, double a1)
        : QObject(grid), grid_(grid), viewport_(grid->viewport()), a0_(a0), a1_(a1) {
        setObjectName(QString::fromLatin1(kName));
        viewport_->installEventFilter(this);
    }
    static constexpr const char* kName = "Spaltenanteile";
    void setzen(double a0, double a1) {
        a0_ = a0;
        a1_ = a1;
        anwenden();
    }
    void anwenden() {
        const int breite = grid_->viewport()->width();
        grid_->setColumnWidth(0, static_cast<int>(std::lround(breite * a0_)));
        grid_->setColumnWidth(1, static_cast<int>(std::lround(breite * a1_)));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The viewport still sends events while the grid is being taken apart: only a resize, which
        // never comes then, may touch the grid, and the viewport is told by its stored address.
        if (e->type() == QEvent::Resize && o == viewport_) anwenden();
        return false;
    }

private:
    QTableWidget* grid_;
    QWidget* viewport_;
    double a0_, a1_;
};

}  // namespace

void Spaltenanteile(QTableWidget* grid, double anteil0, double anteil1) {
    // (Found by name: the class has no meta-object of its own for findChild to tell it apart.)
    if (auto* a = dynamic_cast<Anteile*>(
            grid->findChild<QObject*>(QLatin1String(Anteile::kName), Qt::FindDirectChildrenOnly)))
        a->setzen(anteil0, anteil1);
    else
        (new Anteile(grid, anteil0, anteil1))->anwenden();
}

void Zeilenfarbe(QWidget* w, int reihe) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    const QColor farbe = reihe % 2 == 0 ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0);
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::Base, farbe);
    w->setPalette(p);
}

void Sanduhr_an() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void Sanduhr_aus() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace morvalen::settings
