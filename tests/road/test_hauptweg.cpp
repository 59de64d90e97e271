// The main road as a new user walks it: the program starts on an empty data folder, "&Neues
// Radix" takes name, date, time and place, OK shows the wheel and the history entry; after a
// restart "&Bestehendes Radix" finds the chart and draws the same wheel.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "RoadFixture.h"
#include "platform/Settings.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/A_Startform.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/Morvalen_Main.h"
#include "shell/Notizen.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Hauptweg : public morvalen::testing::ProgrammTest {
protected:
    void TearDown() override {
        if (shell::Morvalen_Main* m = shell::Morvalen_Main::instance()) m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgrammTest::TearDown();
    }

    // Starts the program as its main function does and waits for the main window.
    static shell::Morvalen_Main* starten() {
        auto* start = new shell::A_Startform;
        EXPECT_TRUE(start->Form_Load(QString()));
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return shell::Morvalen_Main::instance() && shell::Morvalen_Main::instance()->isVisible(); }, 5000));
        return shell::Morvalen_Main::instance();
    }
    static void beenden(shell::Morvalen_Main* m) {
        m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shell::Morvalen_Main::instance(), nullptr);
    }
    // Types into a field and leaves it for the next one, as the Tab key does.
    static void tippen(QWidget* d, const char* feld, const QString& text, const char* weiter) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        e->insert(text);
        d->findChild<QWidget*>(QString::fromLatin1(weiter))->setFocus(Qt::TabFocusReason);
    }
    // Fills the radix entry dialog with Anna's birth in München, to be saved, and clicks OK.
    static void annaEingeben(QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Dateneingabe"));
        tippen(d, "Inp_Name", QStringLiteral("Probe, Anna"), "Inp_Datum");
        tippen(d, "Inp_Datum", QStringLiteral("15.7.1985"), "Inp_Zeit");
        tippen(d, "Inp_Zeit", QStringLiteral("12:00"), "Inp_Ort");
        tippen(d, "Inp_Ort", QStringLiteral("München"), "Inp_Name");
        auto* speichern = d->findChild<QCheckBox*>(QStringLiteral("chk_Save"));
        if (!speichern->isChecked()) speichern->click();
        klicke(d, "com_OK");
    }
    static QImage rad() {
        wheel::Grafik* g = wheel::Grafik::instance();
        if (!g) return QImage();
        QCoreApplication::processEvents();
        return g->Picture()->grab().toImage();
    }
    static void ablegen(const QImage& bild, const QString& name) {
        QDir().mkpath(QStringLiteral(MORVALEN_TEST_ARTIFACTS));
        EXPECT_TRUE(bild.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS "/") + name)) << name.toStdString();
    }
    QStringList meldungenAusser(const QString& titel) const {
        QStringList m;
        for (const auto& r : messages.messages())
            if (r.title != titel) m << r.title + QStringLiteral(": ") + r.text;
        return m;
    }
};

TEST_F(Hauptweg, NewRadixIsShownStoredAndFoundAgainAfterARestart) {
    ASSERT_TRUE(QDir(dataFolder()).entryList(QDir::Files).isEmpty());
    shell::Morvalen_Main* m = starten();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(QFile::exists(dataFolder() + QStringLiteral("HOROS2.db")));
    EXPECT_EQ(wheel::Grafik::instance(), nullptr);

    QAction* neu = m->action(QStringLiteral("Men_Radix_neu"));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->text(), QStringLiteral("&Neues Radix"));
    ASSERT_TRUE(neu->isEnabled());
    beimNaechstenDialog(annaEingeben);
    neu->trigger();

    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    const long id = Horoskop_akt.id();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Probe, Anna"));
    auto* history = m->findChild<QComboBox*>(QStringLiteral("TB_Combo_History"));
    EXPECT_EQ(history->itemText(0), QStringLiteral("RAD: Probe, Anna"));
    // Chart-dependent commands are enabled with the open window, where they exist.
    for (const char* n : {"Men_Druck_Grafik", "Men_Extra_Geo", "Men_Extra_Korrektur", "Men_Texte_Interpr"})
        EXPECT_EQ(m->action(QString::fromLatin1(n))->isEnabled(), m->Hat_Befehl(QString::fromLatin1(n))) << n;
    const QImage erstes = rad();
    ASSERT_FALSE(erstes.isNull());
    ablegen(m->grab().toImage(), QStringLiteral("hauptweg_1_neues_radix.png"));
    // A wheel, not an empty picture: many pixels are neither white nor the background.
    int gezeichnet = 0;
    for (int y = 0; y < erstes.height(); y += 2)
        for (int x = 0; x < erstes.width(); x += 2)
            if (erstes.pixelColor(x, y) != QColor(Qt::white)) ++gezeichnet;
    EXPECT_GT(gezeichnet, erstes.width() * erstes.height() / 200);
    // No message at all, and no word of the missing Luzifer data file: no shipped kind shows
    // Luzifer, so no chart looks for the file.
    EXPECT_EQ(meldungenAusser(QString()), QStringList());
    QTest::qWait(200);
    EXPECT_FALSE(m->Infotext().contains(QStringLiteral("LUZ.DAT"))) << m->Infotext().toStdString();

    beenden(m);
    vergessen();
    Letztes_Radix_ID = 0;
    messages.clear();

    m = starten();
    ASSERT_NE(m, nullptr);
    history = m->findChild<QComboBox*>(QStringLiteral("TB_Combo_History"));
    EXPECT_EQ(history->itemText(0), QStringLiteral("RAD: Probe, Anna"));
    QAction* best = m->action(QStringLiteral("Men_Radix_best"));
    ASSERT_TRUE(best->isEnabled());
    QString gefunden;
    beimNaechstenDialog([&gefunden](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("fHorosDB"));
        auto* inp = d->findChild<QLineEdit*>(QStringLiteral("inpName"));
        inp->setFocus();
        QTest::keyClicks(inp, QStringLiteral("probe"));
        gefunden = gewaehlteZeile(liste(d));
        klicke(d, "comOK");
    });
    best->trigger();

    EXPECT_TRUE(gefunden.startsWith(QStringLiteral("Probe, Anna")));
    EXPECT_TRUE(gefunden.contains(QStringLiteral("15.07.1985")));
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    EXPECT_EQ(Horoskop_akt.id(), id);
    const QImage zweites = rad();
    ablegen(m->grab().toImage(), QStringLiteral("hauptweg_2_bestehendes_radix.png"));
    ASSERT_EQ(zweites.size(), erstes.size());
    EXPECT_TRUE(zweites == erstes) << "the stored chart draws another wheel";
    EXPECT_EQ(meldungenAusser(QString()), QStringList());
}

}  // namespace

namespace {

// A kind that shows Luzifer, without LUZ.DAT: every chart of it that is opened says in the status
// bar that Luzifer cannot be computed, the new one and the stored one opened again.
TEST_F(Hauptweg, AChartThatShowsLuziferWithoutItsFileSaysSoInTheStatusBar) {
    shell::Morvalen_Main* m = starten();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(QFile::exists(dataFolder() + QStringLiteral("LUZ.DAT")));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 1);
    Config_Horoskopart.Planet_aktiv(Punkt::LUZ, true);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    const QString hinweis = QStringLiteral("Die Datei %1 fehlt. Luzifer kann nicht berechnet werden.")
                                .arg(dataFolder() + QStringLiteral("LUZ.DAT"));

    beimNaechstenDialog(annaEingeben);
    m->action(QStringLiteral("Men_Radix_neu"))->trigger();
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    EXPECT_FALSE(Horoskop_akt.Hat_Punkt(Punkt::LUZ));
    QTest::qWait(100);
    EXPECT_EQ(m->Infotext(), hinweis);
    EXPECT_EQ(meldungenAusser(QString()), QStringList());

    m->Write_Infotext(QString());
    beimNaechstenDialog([](QDialog* d) {
        auto* inp = d->findChild<QLineEdit*>(QStringLiteral("inpName"));
        inp->setFocus();
        QTest::keyClicks(inp, QStringLiteral("probe"));
        klicke(d, "comOK");
    });
    m->action(QStringLiteral("Men_Radix_best"))->trigger();
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    QTest::qWait(100);
    EXPECT_EQ(m->Infotext(), hinweis);
    EXPECT_EQ(meldungenAusser(QString()), QStringList());
}

}  // namespace
