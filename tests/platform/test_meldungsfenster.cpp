// The message boxes on the screen: a message too long for the screen (a repair's report that
// names many lost charts) stands on it whole, its text in a box that scrolls and its buttons
// reachable below; a short one is the plain message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "platform/widgets/MessageBoxService.h"

namespace {

using namespace morvalen::platform;

// What the modal window showed, seen while it stood; then the button named `druecken` is clicked.
struct Gesehen {
    QRect fenster;
    QRect knopf;  // the clicked button, in screen coordinates
    bool knopfSichtbar = false;
    QString text;
    bool rollt = false;
    bool messageBox = false;
};

Gesehen zeige(const QString& text, int stil, const QString& druecken, int* antwort) {
    Gesehen g;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || !g.fenster.isNull()) return;
        g.fenster = w->frameGeometry();
        g.messageBox = qobject_cast<QMessageBox*>(w) != nullptr;
        if (auto* t = w->findChild<QPlainTextEdit*>()) {
            g.text = t->toPlainText();
            g.rollt = t->verticalScrollBar()->maximum() > 0;
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            g.text = box->text();
        }
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text().remove(QLatin1Char('&')) != druecken) continue;
            g.knopfSichtbar = b->isVisible();
            g.knopf = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            b->click();
            return;
        }
        ADD_FAILURE() << "no button " << druecken.toStdString();
        w->close();
    });
    blick.start(10);
    MessageBoxService dienst;
    *antwort = dienst.show(text.toStdString(), "Morvalen", stil);
    return g;
}

// A report with 51 lost charts, as the repair writes it.
QString bericht(int verlorene) {
    QString t =
        QStringLiteral(
            "Die Horoskop-Datenbank /home/anna/.local/share/Morvalen/HOROS2.db war beschädigt. Alles Lesbare wurde "
            "in eine neue Datei übernommen; nicht zu retten waren:\n  Person: %1 Zeilen (0 gerettet)\nDiese "
            "Horoskope sind verloren (wie die Indizes der beschädigten Datei sie nennen):")
            .arg(verlorene);
    for (int i = 1; i <= verlorene; ++i)
        t += QStringLiteral("\n  RAD „Müller-Lüdenscheidt, Anna %1“ (Nr. %2)").arg(i).arg(100 + i);
    return t + QStringLiteral(
                   "\nDie beschädigte Datei bleibt als /home/anna/.local/share/Morvalen/HOROS2.db.defekt "
                   "erhalten.");
}

TEST(Meldungsfenster, ALongReportStandsOnTheScreenWithItsTextScrollingAndItsButtonReachable) {
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int verlorene;
        int stil;
        const char* knopf;
        int antwort;
    } faelle[] = {
        {51, vbOKOnly + vbExclamation, "OK", vbOK},
        {300, vbOKOnly + vbExclamation, "OK", vbOK},
        {51, vbYesNo + vbQuestion + vbDefaultButton2, "No", vbNo},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.verlorene);
        const QString text = bericht(f.verlorene);
        int antwort = 0;
        const Gesehen g = zeige(text, f.stil, QString::fromLatin1(f.knopf), &antwort);
        EXPECT_EQ(antwort, f.antwort);
        EXPECT_TRUE(bildschirm.contains(g.fenster)) << "window " << g.fenster.height() << " px high";
        EXPECT_TRUE(g.knopfSichtbar);
        EXPECT_TRUE(bildschirm.contains(g.knopf));
        EXPECT_EQ(g.text, text);  // every name is there, to scroll to
        EXPECT_TRUE(g.rollt);
    }
}

TEST(Meldungsfenster, AShortMessageIsThePlainMessageBox) {
    int antwort = 0;
    const Gesehen g =
        zeige(QStringLiteral("Die Datenbanken wurden repariert."), vbOKOnly, QStringLiteral("OK"), &antwort);
    EXPECT_TRUE(g.messageBox);
    EXPECT_EQ(g.text, QStringLiteral("Die Datenbanken wurden repariert."));
    EXPECT_EQ(antwort, vbOK);
}

}  // namespace
