// The serial print through its dialog: stored charts in the grid of a series layout on one PDF
// page, the chart on show and the printer's orientation untouched however the dialog ends, and
// only sensible margins stored back into the layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <deque>

#include "PrintFixture.h"
#include "print/Seriendruck.h"

namespace morvalen::testing {
namespace {

constexpr long kVierHoch = 6;  // "4 Horoskope im Hochformat": 2 x 2, portrait
constexpr long kZweiQuer = 5;  // "2 Horoskope im Querformat": 2 x 1, landscape

class Serial : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
        drucker_ = pdfDrucker(tempPath(QStringLiteral("unbenutzt.pdf")));
        Print::Set_Drucker(drucker_.get());
        datei_ = tempPath(QStringLiteral("serie.pdf"));
        Print::Set_Dateiwahl([this](QWidget*, const QString&) { return datei_; });
    }
    void TearDown() override {
        Seriendruck::Set_Auswahl(nullptr);
        PrintTest::TearDown();
    }

    // The chooser picks the ids in turn, loading each into Horoskop_akt as the browser does;
    // 0 cancels.
    void waehle(std::deque<long> ids) {
        auto rest = std::make_shared<std::deque<long>>(std::move(ids));
        Seriendruck::Set_Auswahl([rest](QWidget*) {
            const long id = rest->empty() ? 0 : rest->front();
            if (!rest->empty()) rest->pop_front();
            if (id > 0)
                Horoskop_akt.Load_Horoskop(id);
            else
                Horoskop_akt.id(0);
        });
    }

    template <class W>
    static W* kind(QWidget& f, const char* name) {
        auto* w = f.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void layoutWaehlen(QWidget& f, long id) {
        auto* combo = kind<QComboBox>(f, "Combo_Layout");
        const int i = combo->findData(QVariant::fromValue<qlonglong>(id));
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }

    std::vector<long> gespeichert(int n) {
        const char* namen[] = {"Anna", "Bert", "Cora", "Dirk", "Emil"};
        std::vector<long> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(
                radixSpeichern(QString::fromLatin1(namen[i]), 3 + 5 * i, 1 + 2 * i, 1960 + 7 * i, QTime(6 + i, 15)));
        return ids;
    }

    static void sql(const QString& text) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(text)) << text.toStdString();
    }

    static int spalte(const char* feld, long id) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.exec(QStringLiteral("SELECT %1 FROM C_Druckbilder WHERE id = %2").arg(QLatin1String(feld)).arg(id));
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<QPrinter> drucker_;
    QString datei_;
};

TEST_F(Serial, FourStoredChartsFillTheTwoByTwoGridAndTheChartOnShowStays) {
    const std::vector<long> ids = gespeichert(5);
    muenchenTransit();  // the chart on show, with a reference chart of its own
    const clHoroskop* radixVorher = Horoskop_akt.Referenz_ohne_Meldung(1);
    const double sonne = Horoskop_akt.Planet_Laenge(1);
    const long typ = Horoskop_akt.Typ_ID();
    ASSERT_NE(radixVorher, nullptr);

    Seriendruck::Form f;
    layoutWaehlen(f, kVierHoch);
    waehle({ids.begin(), ids.end()});
    auto* ok = kind<QPushButton>(f, "Com_OK");
    EXPECT_FALSE(ok->isEnabled());
    for (int i = 0; i < 5; ++i) kind<QPushButton>(f, "Com_add_best")->click();
    EXPECT_EQ(kind<QListWidget>(f, "List_Einzelhoroskope")->count(), 5);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Transit Anna"));  // choosing changed nothing
    ok->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The chart on show is the very same object, and its kind is current again.
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Transit Anna"));
    EXPECT_EQ(Horoskop_akt.Typ_ID(), typ);
    EXPECT_EQ(Horoskop_akt.Planet_Laenge(1), sonne);
    EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1), radixVorher);
    EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("TRA"));
    EXPECT_EQ(messages.messages().size(), 0u);

    // Four names on the page, in the grid's order; the fifth chart has no place.
    const QString t = text(datei_);
    for (const char* n : {"Anna", "Bert", "Cora", "Dirk"}) EXPECT_TRUE(t.contains(QLatin1String(n))) << n;
    EXPECT_FALSE(t.contains(QStringLiteral("Emil")));

    // A wheel in each cell: its outer circle all the way round, at the layout's radius scaled to
    // a chart of half the page.
    constexpr int kDpi = 150;
    const QImage img = bild(datei_, kDpi);
    Seitenbild b = Seitenbild::von(*drucker_, kDpi);
    const double F = b.F / 2 / 1.1;  // twips per layout unit of one chart
    // The sheet's top margin, at least what keeps the heads' ink 5 mm from the paper's top.
    const int x0 = spalte("seitenrand_x", kVierHoch);
    const double y0 = std::max<double>(spalte("seitenrand_y", kVierHoch), Print::Randabstand() / F);
    EXPECT_GT(y0, 10);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
            const double mx = (500 + x0 + c * 1034.0) * F, my = (450 + y0 + r * 1540.0) * F;
            int tinte = 0;
            for (int a = 0; a < 360; a += 15) {
                const double w = (a + 7.5) * kPi / 180;
                tinte += dunkelNahe(img, b.px(mx - 380 * F * std::cos(w), my + 380 * F * std::sin(w)));
            }
            EXPECT_EQ(tinte, 24);
        }
}

TEST_F(Serial, TheFourChartsOfAPageKeepTheirWordsApart) {
    const std::vector<long> ids = gespeichert(4);
    Seriendruck::Form f;
    layoutWaehlen(f, kVierHoch);
    waehle({ids.begin(), ids.end()});
    for (int i = 0; i < 4; ++i) kind<QPushButton>(f, "Com_add_best")->click();
    kind<QPushButton>(f, "Com_OK")->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    pruefeSeiten(datei_, druckbereich(*drucker_), "4-up serial page");
}

TEST_F(Serial, OrientationAndChartComeBackAfterPrintCancelAndFailure) {
    const std::vector<long> ids = gespeichert(2);
    muenchenRadix(QStringLiteral("Vorne"));
    drucker_->setPageOrientation(QPageLayout::Portrait);

    struct Fall {
        const char* name;
        std::function<void()> vorher;
        bool gedruckt;
    };
    const std::vector<Fall> faelle = {
        {"printed", [] {}, true},
        {"file choice cancelled", [] { Print::Set_Dateiwahl([](QWidget*, const QString&) { return QString(); }); },
         false},
        // A file that cannot be written: the job fails and says so.
        {"printer failure",
         [this] {
             Print::Set_Dateiwahl(
                 [this](QWidget*, const QString&) { return tempPath(QStringLiteral("fehlt/nicht/da.pdf")); });
         },
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(datei_);
        Print::Set_Dateiwahl([this](QWidget*, const QString&) { return datei_; });
        fall.vorher();
        Seriendruck::Form f;
        layoutWaehlen(f, kZweiQuer);
        waehle({ids.begin(), ids.end()});
        kind<QPushButton>(f, "Com_add_best")->click();
        kind<QPushButton>(f, "Com_add_best")->click();
        kind<QPushButton>(f, "Com_OK")->click();
        messages.clear();

        EXPECT_EQ(QFileInfo::exists(datei_), fall.gedruckt);
        EXPECT_EQ(drucker_->pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Vorne"));
        if (fall.gedruckt) {
            // The landscape page: wider than high.
            const QImage img = bild(datei_, 30);
            EXPECT_GT(img.width(), img.height());
        }
    }

    // A chooser that is cancelled adds nothing and leaves the chart on show as it was.
    Seriendruck::Form f;
    waehle({0});
    kind<QPushButton>(f, "Com_add_best")->click();
    EXPECT_EQ(kind<QListWidget>(f, "List_Einzelhoroskope")->count(), 0);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Vorne"));
    EXPECT_GT(Horoskop_akt.Typ_ID(), 0);
}

TEST_F(Serial, OnlySensibleMarginsAreStoredBack) {
    const std::vector<long> ids = gespeichert(1);
    struct Fall {
        const char* oben;
        const char* links;
        bool gedruckt;
        int y0, x0;  // the layout's margins afterwards
    };
    const Fall faelle[] = {
        {"10", "20", true, 10, 20},      // as shown: nothing to store
        {"20", "10", true, 20, 10},      // stored and used
        {"-5", "10", false, 20, 10},     // below the page
        {"1000", "10", false, 20, 10},   // beyond it
        {"1e999", "10", false, 20, 10},  // no finite number
        {"12", "7.5", true, 12, 8},      // a half to the even number
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.oben) + " / " + fall.links);
        QFile::remove(datei_);
        messages.clear();
        Seriendruck::Form f;
        layoutWaehlen(f, kVierHoch);
        waehle({ids[0]});
        kind<QPushButton>(f, "Com_add_best")->click();
        kind<QLineEdit>(f, "inpRandOben")->setText(QString::fromLatin1(fall.oben));
        kind<QLineEdit>(f, "inpRandLinks")->setText(QString::fromLatin1(fall.links));
        kind<QPushButton>(f, "Com_OK")->click();
        EXPECT_EQ(QFileInfo::exists(datei_), fall.gedruckt);
        EXPECT_EQ(messages.messages().size(), fall.gedruckt ? 0u : 1u);
        EXPECT_EQ(f.result() == QDialog::Accepted, fall.gedruckt);
        EXPECT_EQ(spalte("seitenrand_y", kVierHoch), fall.y0);
        EXPECT_EQ(spalte("seitenrand_x", kVierHoch), fall.x0);
    }

    // Leaving a field keeps the number its text begins with.
    Seriendruck::Form f;
    auto* oben = kind<QLineEdit>(f, "inpRandOben");
    oben->setText(QStringLiteral("15 mm"));
    emit oben->editingFinished();
    EXPECT_EQ(oben->text(), QStringLiteral("15"));
    oben->setText(QStringLiteral("abc"));
    emit oben->editingFinished();
    EXPECT_EQ(oben->text(), QStringLiteral("0"));
}

// Entering a margin field, by the keyboard or by a click into its text, selects the whole text,
// so that typing replaces the margin.
TEST_F(Serial, MarginFieldsSelectTheirWholeTextWhenEnteredByKeyOrClick) {
    Seriendruck::Form f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char* feld;
        bool klick;
    } faelle[] = {{"inpRandOben", false}, {"inpRandOben", true}, {"inpRandLinks", false}, {"inpRandLinks", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + (fall.klick ? " by click" : " by key"));
        auto* feld = kind<QLineEdit>(f, fall.feld);
        feld->setText(QStringLiteral("123"));
        kind<QPushButton>(f, "Com_cancel")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(feld->hasFocus());
        if (fall.klick)
            QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(feld->width() - 4, feld->height() / 2));
        else
            feld->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(feld->hasFocus());
        EXPECT_EQ(feld->selectedText(), QStringLiteral("123"));
    }
}

TEST_F(Serial, ListHoldsTenAndRemovesOnlyTheSelected) {
    const std::vector<long> ids = gespeichert(1);
    Seriendruck::Form f;
    waehle(std::deque<long>(11, ids[0]));
    auto* add = kind<QPushButton>(f, "Com_add_best");
    auto* liste = kind<QListWidget>(f, "List_Einzelhoroskope");
    for (int i = 0; i < 10; ++i) add->click();
    EXPECT_EQ(messages.messages().size(), 0u);
    add->click();
    EXPECT_EQ(liste->count(), 10);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Es sind nur 10 Einzelhoroskope möglich"));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Einzelhoroskop dazufügen"));
    messages.clear();

    auto* loeschen = kind<QPushButton>(f, "Com_loeschen");
    liste->clearSelection();
    liste->setCurrentItem(nullptr);
    loeschen->setEnabled(true);
    loeschen->click();
    EXPECT_EQ(liste->count(), 10);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Kein Einzelhoroskop zum Löschen ausgewählt"));

    for (int i = 0; i < 10; ++i) {
        liste->setCurrentRow(0);
        loeschen->click();
    }
    EXPECT_EQ(liste->count(), 0);
    EXPECT_FALSE(kind<QPushButton>(f, "Com_OK")->isEnabled());
}

// A removal leaves nothing chosen: the next click on "Löschen" without a new choice removes
// nothing and says so, instead of taking the entry that moved up.
TEST_F(Serial, RemovalLeavesNothingChosenSoTheNextClickAsksForAChoice) {
    const std::vector<long> ids = gespeichert(3);
    Seriendruck::Form f;
    waehle({ids[0], ids[1], ids[2]});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* liste = kind<QListWidget>(f, "List_Einzelhoroskope");
    auto* loeschen = kind<QPushButton>(f, "Com_loeschen");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(kind<QPushButton>(f, "Com_add_best"), Qt::LeftButton);
    ASSERT_EQ(liste->count(), 3);
    auto waehlen = [&](int zeile) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(zeile)).center());
    };
    auto namen = [&] {
        QStringList n;
        for (int i = 0; i < liste->count(); ++i) n << liste->item(i)->text();
        return n;
    };

    waehlen(1);
    EXPECT_TRUE(loeschen->isEnabled());
    QTest::mouseClick(loeschen, Qt::LeftButton);
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Cora")}));
    EXPECT_TRUE(liste->selectedItems().isEmpty());
    EXPECT_EQ(messages.count(), 0);

    for (int klick = 0; klick < 2; ++klick) {
        QTest::mouseClick(loeschen, Qt::LeftButton);
        EXPECT_EQ(liste->count(), 2) << klick;
        ASSERT_EQ(messages.count(), klick + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Kein Einzelhoroskop zum Löschen ausgewählt"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Löschen"));
    }

    // A new choice removes again, the last entry too.
    waehlen(1);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    EXPECT_EQ(namen(), QStringList{QStringLiteral("Anna")});
    EXPECT_TRUE(kind<QPushButton>(f, "Com_OK")->isEnabled());
    waehlen(0);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    EXPECT_EQ(liste->count(), 0);
    EXPECT_FALSE(kind<QPushButton>(f, "Com_OK")->isEnabled());
    EXPECT_EQ(messages.count(), 2);
}

// Every control of the dialog's two frames lies below the frame's title, inside the frame.
TEST_F(Serial, ControlsStayInsideTheirFramesBelowTheTitle) {
    Seriendruck::Form f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const char* rahmen : {"Frame_Layout", "Frame_Einzelhoroskope"}) {
        auto* r = kind<QGroupBox>(f, rahmen);
        ASSERT_NE(r, nullptr);
        const QRect innen = r->contentsRect();
        for (QWidget* w : r->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible()) continue;
            EXPECT_TRUE(innen.contains(w->geometry()))
                << rahmen << ": " << w->objectName().toStdString() << " at y " << w->geometry().top() << ".."
                << w->geometry().bottom() << ", frame inside y " << innen.top() << ".." << innen.bottom();
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
