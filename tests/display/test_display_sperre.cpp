// Clicks of the real mouse while a long work holds the input lock, on a real X display (Xvfb, the
// xcb platform, no window manager; ctest label "display", at 1024 x 768 and 1366 x 768): the X
// server gets them through its test extension, as from the hand on the mouse, and they come to
// the program through the window system. During the aspect finder, a time graphic and the
// extended search the user clicks on the chart window, on the main window's history list and on
// the desktop: no window comes to the front, none takes the focus, and the finder's "Abbrechen"
// stays on top and stops the search with the next click. And the notes command where no
// application opens the notes file.
#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "BefehlFixture.h"
#include "analysis/fAspektFinder.h"
#include "database/windows/fSearchDB.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Befehle_Eingabe.h"
#include "shell/Befehle_Zeitraum.h"
#include "timegraphics/Trans_Grafik.h"

namespace morvalen::testing {
namespace {

using analysis::fAspektFinder;
using timegraphics::Trans_Grafik;

// The mouse of the X server, driven through its test extension on a connection of its own.
class Maus {
public:
    Maus() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        oeffnen_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        schliessen_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        senden_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XSync"));
        bewegen_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        knopf_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (oeffnen_ && schliessen_ && senden_ && bewegen_ && knopf_) anzeige_ = oeffnen_(nullptr);
    }
    ~Maus() {
        if (anzeige_) schliessen_(anzeige_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool bereit() const { return anzeige_ != nullptr; }
    // A click of the left button at a point of the screen; the program then handles what came.
    void klick(QPoint p) const {
        bewegen_(anzeige_, -1, p.x(), p.y(), 0);
        knopf_(anzeige_, 1, 1, 0);
        knopf_(anzeige_, 1, 0, 0);
        senden_(anzeige_, 0);
        QTest::qWait(150);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* anzeige_ = nullptr;
    void* (*oeffnen_)(const char*) = nullptr;
    int (*schliessen_)(void*) = nullptr;
    int (*senden_)(void*, int) = nullptr;
    int (*bewegen_)(void*, int, int, int, unsigned long) = nullptr;
    int (*knopf_)(void*, unsigned, int, unsigned long) = nullptr;
};

// A point of the screen where the mouse meets `w` (or a widget in it), null when none shows.
std::optional<QPoint> sichtbar(const QWidget* w) {
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (int y = r.top() + 2; y < r.bottom(); y += 3)
        for (int x = r.left() + 2; x < r.right(); x += 3)
            for (const QWidget* o = QApplication::widgetAt(QPoint(x, y)); o; o = o->parentWidget())
                if (o == w) return QPoint(x, y);
    return std::nullopt;
}

// Which window is in front and which has the focus.
struct Stand {
    QList<QMdiSubWindow*> reihe;
    QMdiSubWindow* aktiv;
    QWindow* fenster;
    QWidget* fokus;
    bool operator==(const Stand&) const = default;
};

class SperreAufDemBildschirm : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        if (!maus.bereit()) GTEST_SKIP() << "no X display with the test extension";
        shell::Installiere_Eingabedialoge();
        shell::Installiere_Zeitraumbefehle(*main);
        shell::Installiere_Analysebefehle(*main);
        // Room for the desktop to the right of the main window and below it.
        const QRect schirm = QGuiApplication::primaryScreen()->geometry();
        main->setGeometry(0, 0, schirm.width() - 120, schirm.height() - 100);
        desktop = QPoint(schirm.width() - 40, schirm.height() - 40);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        rosa = chart(QStringLiteral("Rosa"));
        zeigen(rosa);
    }
    void TearDown() override {
        fAspektFinder::Unload();
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BefehlTest::TearDown();
    }

    Stand stand() const {
        QMdiArea* a = main->mdiArea();
        return {a->subWindowList(QMdiArea::StackingOrder), a->activeSubWindow(), QGuiApplication::focusWindow(),
                QApplication::focusWidget()};
    }

    // Once `laeuft` says the work runs, the three clicks, each checked; then `danach`.
    void waehrend(const std::function<bool()>& laeuft, const std::function<void()>& starten,
                  const std::function<void()>& danach = {}) {
        bool getan = false;
        QTimer blick;
        QObject::connect(&blick, &QTimer::timeout, [&] {
            if (getan || !laeuft()) return;
            getan = true;
            QTest::qWait(100);
            QMdiSubWindow* karte = wheel::Grafik::instance()->Frame();
            // A work whose window covers the whole area (the time graphic) is made narrower, as
            // the user may have it, so that the chart window shows beside it.
            if (!sichtbar(karte))
                for (QMdiSubWindow* f : main->mdiArea()->subWindowList())
                    if (f != karte) f->resize(main->mdiArea()->width() / 2, f->height());
            QTest::qWait(50);
            const Stand vorher = stand();
            ASSERT_NE(vorher.fenster, nullptr);
            const std::optional<QPoint> aufKarte = sichtbar(karte);
            ASSERT_TRUE(aufKarte.has_value()) << "the chart window does not show";
            const QPoint aufListe = history()->mapToGlobal(history()->rect().center());
            for (const auto& [wohin, p] :
                 {std::pair{"the chart window", *aufKarte}, std::pair{"the main window's history list", aufListe},
                  std::pair{"the desktop", desktop}}) {
                SCOPED_TRACE(wohin);
                maus.klick(p);
                ASSERT_TRUE(laeuft()) << "the work ended meanwhile";
                const Stand nachher = stand();
                EXPECT_TRUE(nachher.reihe == vorher.reihe) << "another window came to the front";
                EXPECT_EQ(nachher.aktiv, vorher.aktiv);
                EXPECT_EQ(nachher.fenster, vorher.fenster);
                EXPECT_EQ(nachher.fokus, vorher.fokus);
            }
            if (danach) danach();
        });
        blick.start(0);
        starten();
        blick.stop();
        EXPECT_TRUE(getan) << "the work let no window events run";
        for (const auto& m : messages.messages())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    }

    Maus maus;
    QPoint desktop;
    long rosa = 0;
};

TEST_F(SperreAufDemBildschirm, DuringTheAspectFinderNoWindowComesForwardAndAbbrechenStaysOnTop) {
    befehl("Men_Extra_Aspektfinder");
    fAspektFinder* w = fAspektFinder::instance();
    ASSERT_NE(w, nullptr);
    // The finder over part of the chart window, as the user had them.
    w->Frame()->move(main->mdiArea()->width() - w->Frame()->width(), 0);
    w->Inp_DatStart()->setText(QStringLiteral("1.1.1000"));
    w->Inp_DatEnde()->setText(QStringLiteral("31.12.3000"));
    auto* abbrechen = w->findChild<QPushButton*>(QStringLiteral("com_Cancel"));
    ASSERT_NE(abbrechen, nullptr);
    // Judged by what stopped the search, the mouse's click or the guard below, not by how long the
    // click took to arrive on a busy machine.
    const auto ersatz = std::make_shared<bool>(false);
    const auto klicks = std::make_shared<int>(0);
    QObject::connect(abbrechen, &QPushButton::clicked, abbrechen, [ersatz, klicks] {
        if (!*ersatz) ++*klicks;
    });
    waehrend([w] { return w->Sucht(); }, [w] { QTest::mouseClick(w->Com_Suche(), Qt::LeftButton); },
             [&] {
                 const QPoint mitte = abbrechen->mapToGlobal(abbrechen->rect().center());
                 EXPECT_EQ(QApplication::widgetAt(mitte), abbrechen) << "\"Abbrechen\" is covered";
                 maus.klick(mitte);
                 // Should the click not come through, the search still ends (it would run for minutes).
                 QTimer::singleShot(60000, abbrechen, [abbrechen, ersatz] {
                     if (fAspektFinder::instance() && fAspektFinder::instance()->Sucht()) {
                         *ersatz = true;
                         abbrechen->click();
                     }
                 });
             });
    EXPECT_FALSE(w->Sucht());
    EXPECT_EQ(*klicks, 1);
    EXPECT_FALSE(*ersatz) << "\"Abbrechen\" did not stop the search";
}

TEST_F(SperreAufDemBildschirm, DuringATimeGraphicNoWindowComesForward) {
    beimNaechstenDialog([](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("Combo_von"))->setCurrentIndex(0);
        d->findChild<QComboBox*>(QStringLiteral("Combo_bis"))->setCurrentIndex(11);
        d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_von"))->setText(QStringLiteral("2024"));
        d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_bis"))->setText(QStringLiteral("2024"));
        klicke(d, "Com_OK");
    });
    waehrend([] { return Trans_Grafik::instance() && !Trans_Grafik::instance()->Geladen(); },
             [this] { befehl("Men_Tra1_Radix_sel"); });
    ASSERT_NE(Trans_Grafik::instance(), nullptr);
    EXPECT_TRUE(Trans_Grafik::instance()->Geladen());
}

TEST_F(SperreAufDemBildschirm, DuringTheExtendedSearchNoWindowComesForward) {
    run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, 'Musik')"),
        {QVariant::fromValue<qlonglong>(rosa)});
    Suchergebnis = std::make_unique<clVektorID>();
    fSearchDB::Form suche(main.get());
    suche.setWindowModality(Qt::ApplicationModal);
    // Beside the chart window, which shows to its left.
    suche.move(main->width() / 2, main->height() / 3);
    suche.show();
    suche.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&suche));
    QStringList worte;
    for (int i = 0; i < 3000; ++i) worte << QStringLiteral("kein%1*").arg(i);
    suche.findChild<QLineEdit*>(QStringLiteral("inpSchlüsselwort"))->setText(worte.join(QStringLiteral(", ")));
    waehrend(
        [&suche] { return suche.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt")) != nullptr; },
        [&suche] { QTest::mouseClick(suche.findChild<QPushButton*>(QStringLiteral("comSearch")), Qt::LeftButton); });
}

// On the X display the desktop services start xdg-open and take its start for success, also when
// it ends at once for want of an application for the file: the notes command says so all the same,
// naming the file.
TEST_F(SperreAufDemBildschirm, NotesNoApplicationOpensAreNamed) {
    const QString bin = tempPath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile f(bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 3\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit());
    shell::Set_Dateioeffner(nullptr);
    messages.clear();
    const QString datei = main->Notizblock(false);
    const bool gemeldet = QTest::qWaitFor([this] { return messages.count() > 0; }, 4000);
    qputenv("PATH", pfad);
    ASSERT_TRUE(gemeldet);
    EXPECT_TRUE(messages.last().text.contains(QFileInfo(datei).fileName())) << messages.last().text.toStdString();
}

}  // namespace
}  // namespace morvalen::testing
