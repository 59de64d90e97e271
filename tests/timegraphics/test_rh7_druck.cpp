// The rhythm print dialog on the stored München radix: its lists and choices, and the page it
// prints through the program's printer into a PDF file, read back as text and as a picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <map>

#include "ZeitgrafikFixture.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "timegraphics/RH7.h"
#include "timegraphics/fRh7.h"
#include "timegraphics/fRh7_druck.h"

namespace morvalen::testing {
namespace {

using timegraphics::fRh7;
using timegraphics::fRh7_druck;
namespace RH7 = timegraphics::RH7;

QStringList eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

QStringList alter(int von, int bis) {
    QStringList l;
    for (int a = von; a <= bis; a += 7) l << QString::number(a);
    return l;
}

class Rh7Druck : public ZeitgrafikTest {
protected:
    void TearDown() override {
        fRh7_druck::Unload();
        fRh7::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZeitgrafikTest::TearDown();
    }

    // Prints through the dialog into `name`.pdf: the dialog is opened, `waehlen` sets it up, and
    // "Drucken" is pressed. The path; `wahlen` counts the file choices.
    QString druckeUeberDialog(const QString& name, const std::function<void(fRh7_druck&)>& waehlen) {
        const QString pdf = tempPath(name + QStringLiteral(".pdf"));
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
        Print::Set_Dateiwahl([this, pdf](QWidget*, const QString&) {
            ++wahlen;
            return pdf;
        });
        fRh7_druck* d = fRh7_druck::Show(nullptr);
        EXPECT_NE(d, nullptr);
        if (!d) return pdf;
        waehlen(*d);
        d->comDruck()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dialog closes after printing, whatever came of it.
        EXPECT_EQ(fRh7_druck::instance(), nullptr);
        return pdf;
    }

    // The page's text with ligatures spelt out and runs of blanks as one.
    static QString seitentext(const QString& pdf) {
        return PrintTest::text(pdf).normalized(QString::NormalizationForm_KC);
    }

    static void fokus(QWidget* w) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &e);
    }

    // Start age and left edge (points) of every printed period heading.
    static std::map<int, double> perioden(const std::vector<Wort>& w) {
        std::map<int, double> r;
        for (size_t i = 0; i + 2 < w.size(); ++i)
            if (w[i].text == QLatin1String("Altersperiode") && w[i + 1].text == QLatin1String("von"))
                r[w[i + 2].text.toInt()] = w[i].x0;
        return r;
    }

    int wahlen = 0;
    std::unique_ptr<QPrinter> drucker_;
};

TEST_F(Rh7Druck, ListsStartAtTheRhythmWindowsPeriodAndTheEndListFollowsOnFocus) {
    muenchenRadix();
    Config_Parameter.PSingle(Par_RH7_sekundaer, 1.0f);
    Config_Parameter.PBoolean(Par_RH7_retrograd, true);
    ASSERT_EQ(fRh7::instance(), nullptr);
    fRh7_druck* d = fRh7_druck::Show(nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), QStringLiteral("fRh7_druck"));
    // The start comes from the rhythm window, which therefore opens.
    ASSERT_NE(fRh7::instance(), nullptr);
    EXPECT_EQ(eintraege(d->comboStart()), alter(0, 147));
    EXPECT_EQ(d->comboStart()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(d->comboStart()->currentData().toInt(), 0);
    EXPECT_EQ(eintraege(d->comboEnd()), alter(7, 70));
    EXPECT_EQ(d->comboEnd()->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(d->chkSekundaer()->isChecked());
    EXPECT_TRUE(d->optRichtung(0)->isChecked());

    // A new start leaves the end list alone until the list gets the focus.
    d->comboStart()->setCurrentIndex(3);
    EXPECT_EQ(d->comboEnd()->itemText(0), QStringLiteral("7"));
    fokus(d->comboEnd());
    EXPECT_EQ(eintraege(d->comboEnd()), alter(28, 91));
    EXPECT_EQ(d->comboEnd()->currentText(), QStringLiteral("28"));

    // The choices are stored at once; the rhythm window keeps its own boxes.
    fRh7* w = fRh7::instance();
    d->chkSekundaer()->click();
    d->optRichtung(1)->click();
    EXPECT_EQ(Config_Parameter.PSingle(Par_RH7_sekundaer), 0.0f);
    EXPECT_FALSE(Config_Parameter.PBoolean(Par_RH7_retrograd));
    EXPECT_TRUE(w->chkSekundaer()->isChecked());
    EXPECT_TRUE(w->optRichtung(0)->isChecked());

    // Cancel prints nothing.
    d->comCancel()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fRh7_druck::instance(), nullptr);

    // The rhythm window on a period past the usual list: the start list reaches it.
    w->comPeriode()->setCurrentIndex(w->comPeriode()->count() - 1);
    w->comUp()->click();
    ASSERT_EQ(w->Start(), 154);
    d = fRh7_druck::Show(nullptr);
    EXPECT_EQ(eintraege(d->comboStart()), alter(0, 154));
    EXPECT_EQ(d->comboStart()->currentText(), QStringLiteral("154"));
    EXPECT_EQ(eintraege(d->comboEnd()), alter(161, 224));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Rh7Druck, TextsInBothLanguages) {
    struct Fall {
        float sprache;
        const char *titel, *rahmen, *von, *bis, *sekundaer, *rueck, *direkt, *druck, *abbruch;
    };
    const Fall faelle[] = {
        {1, "7er Rhythmus drucken", "Auslösungen für Alter", "von", "bis", "sekundäre Auslösungen drucken",
         "rückläufig", "gleichlaufend", "Drucken", "Abbruch"},
        {2, "Print 7year Cycle", "Activations for age", "from", "to", "print secondary activations", "retrograd",
         "direct move", "Print", "Cancel"},
    };
    muenchenRadix();
    fRh7_druck* d = fRh7_druck::Show(nullptr);
    ASSERT_NE(d, nullptr);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        Config_Parameter.PSingle(Par_Sprache, f.sprache);
        d->Init_Language();
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(d->findChild<QGroupBox*>()->title(), QString::fromUtf8(f.rahmen));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString::fromUtf8(f.von));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString::fromUtf8(f.bis));
        EXPECT_EQ(d->chkSekundaer()->text(), QString::fromUtf8(f.sekundaer));
        EXPECT_EQ(d->optRichtung(0)->text(), QString::fromUtf8(f.rueck));
        EXPECT_EQ(d->optRichtung(1)->text(), QString::fromUtf8(f.direkt));
        EXPECT_EQ(d->comDruck()->text(), QString::fromUtf8(f.druck));
        EXPECT_EQ(d->comCancel()->text(), QString::fromUtf8(f.abbruch));
    }
}

TEST_F(Rh7Druck, PrintsTheChosenPeriodsInTwoColumnsWithTheirActivations) {
    struct Fall {
        float sekundaer;
        bool retro;
        int links, rechts;  // periods in the left and in the right column
    };
    // Ten periods from 0 chosen: with the secondary activations six at most (three a column),
    // without them all ten (five a column).
    const Fall faelle[] = {{1, false, 3, 3}, {0, true, 5, 5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sekundaer);
        muenchenRadix();
        Config_Parameter.PSingle(Par_RH7_sekundaer, f.sekundaer);
        Config_Parameter.PBoolean(Par_RH7_retrograd, f.retro);
        wahlen = 0;
        const QString pdf = druckeUeberDialog(QStringLiteral("rh7-dialog-%1").arg(f.sekundaer), [](fRh7_druck& d) {
            d.comboEnd()->setCurrentIndex(d.comboEnd()->count() - 1);
        });
        EXPECT_EQ(wahlen, 1);
        const QString text = seitentext(pdf);
        const QString richtung =
            f.retro ? QStringLiteral("Rückläufige Progression") : QStringLiteral("Direkte Progression");
        EXPECT_TRUE(text.contains(QStringLiteral("Sieben Jahres Rhythmus - ") + richtung)) << text.toStdString();
        const clHoroskop& h = Horoskop_akt;
        EXPECT_TRUE(text.contains(QStringLiteral("Anna")));
        for (const QString& teil : {Print::Datumtext(h), h.Ort() + QStringLiteral(", ") + h.Land(),
                                    Print::Laengentext(h), Print::Breitentext(h)})
            EXPECT_TRUE(text.simplified().contains(teil.simplified())) << teil.toStdString();

        const std::map<int, double> gedruckt = perioden(woerter(pdf));
        ASSERT_EQ(int(gedruckt.size()), f.links + f.rechts);
        const double mitte = 595.0 / 2;
        int k = 0;
        for (const auto& [start, x] : gedruckt) {
            EXPECT_EQ(start, 7 * k);
            EXPECT_EQ(x < mitte, k < f.links) << start;
            ++k;
        }

        // Each period lists its points as the rhythm window does (name, date, direct mark, age
        // from birth) and its sign changes.
        const bool alle = f.sekundaer == 1.0f;
        int zeilen = 0;
        for (const auto& [start, x] : gedruckt) {
            RH7::Rechne_Rh7(start, true);
            const RH7::Rh7_Ergebnis r = RH7::Ergebnis();
            for (size_t i = 1; i <= 14; ++i) {
                const RH7::Rh7_Planet& p = r.Planeten[i];
                if (!(p.Alter > 0 && (alle || p.Herrscher || p.Im_Haus))) continue;
                Config_Planeten.Find_Zeichen(p.Planet_ID);
                const float a = static_cast<float>(start) + p.Alter;
                const QString zeile = QRegularExpression::escape(Config_Planeten.Name()) + QStringLiteral(" +") +
                                      QRegularExpression::escape(RH7::Convert_Alter_to_Datum(a)) +
                                      QStringLiteral(" +") + (p.Im_Haus ? QStringLiteral("Direkt +") : QString()) +
                                      QRegularExpression::escape(QLocale().toString(double(a), 'f', 1)) +
                                      QStringLiteral("\\b");
                EXPECT_TRUE(text.contains(QRegularExpression(zeile))) << zeile.toStdString();
                ++zeilen;
            }
            for (size_t i = 1; i <= 2; ++i) {
                if (r.Zeichen[i] < 1) continue;
                const QString zeile =
                    QStringLiteral("zu ") + QRegularExpression::escape(Config_Tierkreis.Name_Lang(r.Zeichen[i])) +
                    QStringLiteral(" +") + QRegularExpression::escape(RH7::Convert_Alter_to_Datum(r.Zeichen_Alter[i])) +
                    QStringLiteral(" +") +
                    QRegularExpression::escape(QLocale().toString(double(r.Zeichen_Alter[i]), 'f', 1));
                EXPECT_TRUE(text.contains(QRegularExpression(zeile))) << zeile.toStdString();
            }
        }
        EXPECT_GE(zeilen, f.links + f.rechts);
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(Rh7Druck, TheFirstRuleSpansBothColumnsTheOthersOnlyTheirTable) {
    muenchenRadix();
    Config_Parameter.PSingle(Par_RH7_sekundaer, 0.0f);
    // Two periods: both in the left column.
    const QString pdf =
        druckeUeberDialog(QStringLiteral("rh7-regeln"), [](fRh7_druck& d) { d.comboEnd()->setCurrentIndex(1); });
    const std::vector<Wort> w = woerter(pdf);
    const std::map<int, double> gedruckt = perioden(w);
    ASSERT_EQ(gedruckt.size(), 2u);
    double kopf = 0, fuss = 0;  // top of the first heading and of the footer, points
    for (const Wort& x : w) {
        if (x.text == QLatin1String("Altersperiode") && kopf == 0) kopf = x.y0;
        if (x.text == QLatin1String("Morvalen")) fuss = x.y0;
    }
    ASSERT_GT(kopf, 0);
    ASSERT_GT(fuss, kopf);

    constexpr int kFein = 300;
    const QImage img = bild(pdf, kFein);
    const double pt = kFein / 72.0;
    // Three quarters across the page lies in the right column, under the first rule only.
    const int x = int(img.width() * 0.75);
    int ersteDunkle = -1, letzteDunkle = -1;
    for (int y = int((kopf - 10) * pt); y < int(fuss * pt) - 2; ++y)
        if (dunkel(img.pixel(x, y))) {
            if (ersteDunkle < 0) ersteDunkle = y;
            letzteDunkle = y;
        }
    // The one rule there: just above the first heading, and nothing below it.
    ASSERT_GE(ersteDunkle, 0);
    EXPECT_LT(ersteDunkle, int(kopf * pt));
    EXPECT_LE(letzteDunkle - ersteDunkle, 3);
}

TEST_F(Rh7Druck, TheDialogOpensAtItsSizeInTheMainWindow) {
    muenchenRadix();
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    fRh7_druck* d = fRh7_druck::Show(&area);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Frame(), nullptr);
    QCoreApplication::processEvents();
    // Every control lies inside the window, and the window inside its frame, below the title.
    for (QWidget* w : std::initializer_list<QWidget*>{d->comboStart(), d->comboEnd(), d->chkSekundaer(),
                                                      d->optRichtung(1), d->comDruck(), d->comCancel()}) {
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d->rect().contains(r)) << w->objectName().toStdString();
    }
    EXPECT_GE(d->Frame()->height(), d->height());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Frame()->contentsRect().contains(QRect(d->mapTo(d->Frame(), QPoint(0, 0)), d->size())));
}

// The dialog stands in the middle of the screen, not of the main window's client area, which lies
// below the menu and the toolbar.
TEST_F(Rh7Druck, TheDialogStandsInTheMiddleOfTheScreen) {
    muenchenRadix();
    QWidget hauptfenster;
    const QRect bildschirm = hauptfenster.screen()->geometry();
    hauptfenster.setGeometry(bildschirm);
    QMdiArea area(&hauptfenster);
    area.setGeometry(0, 80, bildschirm.width(), bildschirm.height() - 100);
    hauptfenster.show();
    fRh7_druck* d = fRh7_druck::Show(&area);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Frame(), nullptr);
    QCoreApplication::processEvents();
    const QRect rahmen(d->Frame()->mapToGlobal(QPoint(0, 0)), d->Frame()->size());
    EXPECT_NEAR(rahmen.center().x(), bildschirm.center().x(), 1);
    EXPECT_NEAR(rahmen.center().y(), bildschirm.center().y(), 1);
}

TEST_F(Rh7Druck, AChosenEndAgeStaysWhenTheListGetsTheFocusBack) {
    // However the focus comes back to the end list (closing its drop-down list, the mouse, the
    // keyboard, the window being activated), the end chosen for an unchanged start stays and is
    // printed.
    const Qt::FocusReason gruende[] = {Qt::PopupFocusReason, Qt::MouseFocusReason, Qt::TabFocusReason,
                                       Qt::ActiveWindowFocusReason};
    for (Qt::FocusReason grund : gruende) {
        SCOPED_TRACE(int(grund));
        muenchenRadix();
        Config_Parameter.PSingle(Par_RH7_sekundaer, 0.0f);
        const QString pdf = druckeUeberDialog(QStringLiteral("rh7-ende-%1").arg(int(grund)), [grund](fRh7_druck& d) {
            d.comboEnd()->setCurrentIndex(3);
            QFocusEvent e(QEvent::FocusIn, grund);
            QCoreApplication::sendEvent(d.comboEnd(), &e);
            EXPECT_EQ(d.comboEnd()->currentText(), QStringLiteral("28"));
        });
        EXPECT_EQ(perioden(woerter(pdf)).size(), 4u);
    }

    // A new start refills the list when it gets the focus, whatever the way.
    muenchenRadix();
    fRh7_druck* d = fRh7_druck::Show(nullptr);
    ASSERT_NE(d, nullptr);
    d->comboEnd()->setCurrentIndex(3);
    d->comboStart()->setCurrentIndex(2);
    QFocusEvent e(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(d->comboEnd(), &e);
    EXPECT_EQ(eintraege(d->comboEnd()), alter(21, 84));
    EXPECT_EQ(d->comboEnd()->currentText(), QStringLiteral("21"));
}

TEST_F(Rh7Druck, PeriodsBeyondThePageGoOnOverleafAndNothingPrintsOverAnything) {
    struct Fall {
        float sekundaer;
        int bis, perioden, seiten;
    };
    // From 0 to 84: twelve periods without the secondary activations, six with them.
    const Fall faelle[] = {{0, 84, 12, 2}, {1, 84, 6, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sekundaer);
        muenchenRadix();
        Config_Parameter.PSingle(Par_RH7_sekundaer, f.sekundaer);
        const QString pdf = tempPath(QStringLiteral("rh7-0-84-%1.pdf").arg(f.sekundaer));
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
        Print::Set_Dateiwahl([pdf](QWidget*, const QString&) { return pdf; });
        ASSERT_TRUE(fRh7::Rh7_Print(static_cast<QWidget*>(nullptr), 0, f.bis));
        const std::vector<Wort> w = woerter(pdf);
        std::map<int, int> gezaehlt;
        for (size_t i = 0; i + 2 < w.size(); ++i)
            if (w[i].text == QLatin1String("Altersperiode") && w[i + 1].text == QLatin1String("von"))
                ++gezaehlt[w[i + 2].text.toInt()];
        ASSERT_EQ(int(gezaehlt.size()), f.perioden);
        for (const auto& [start, n] : gezaehlt) EXPECT_EQ(n, 1) << start;
        // Every page has its head and its footer, and nothing reaches the footer.
        std::map<int, double> fuss;
        std::map<int, int> koepfe;
        for (const Wort& x : w) {
            if (x.text == QLatin1String("Morvalen")) fuss[x.seite] = x.y0;
            if (x.text == QLatin1String("Sieben")) ++koepfe[x.seite];
        }
        EXPECT_EQ(int(fuss.size()), f.seiten);
        EXPECT_EQ(int(koepfe.size()), f.seiten);
        for (const Wort& x : w) {
            const double grenze = fuss.count(x.seite) ? fuss[x.seite] : 1e9;
            if (x.y0 < grenze) {
                EXPECT_LT(x.y1, grenze) << beschreibe(x);
            }
        }
        pruefeSeiten(pdf, druckbereich(*drucker_), "rhythm 0-84");
    }
}

TEST_F(Rh7Druck, AnEndNotAboveTheStartPrintsTheHeadAlone) {
    muenchenRadix();
    const QString pdf = druckeUeberDialog(QStringLiteral("rh7-leer"), [](fRh7_druck& d) {
        // The start moves on after the end list was filled.
        d.comboStart()->setCurrentIndex(5);
    });
    EXPECT_EQ(wahlen, 1);
    const QString text = seitentext(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Sieben Jahres Rhythmus"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anna")));
    EXPECT_FALSE(text.contains(QStringLiteral("Altersperiode")));
}

TEST_F(Rh7Druck, AFailedPrintSaysWhyAndLeavesNoFile) {
    struct Fall {
        const char* name;
        std::function<void(QString&)> stoeren;  // may change the file the user picks
        const char *text, *titel;
    };
    // The layouts go last: the test's database keeps the deletion.
    const Fall faelle[] = {
        {"kein-Ordner", [](QString& pdf) { pdf += QStringLiteral(".fehlt/seite.pdf"); }, "Druckerfehler", "Morvalen"},
        {"kein-Druckbild",
         [](QString&) {
             QSqlQuery q(db::handle(db::DB_Horoskop));
             ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM C_Druckbilder")));
             Config_Druckbilder.Unload();
         },
         "Fehler beim Einlesen des Druckbildes mit ID=", "fRht.Rh7_Print"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        muenchenRadix();
        QString pdf = tempPath(QString::fromLatin1(f.name) + QStringLiteral(".pdf"));
        f.stoeren(pdf);
        drucker_ = pdfDrucker(QString());
        Print::Set_Drucker(drucker_.get());
        Print::Set_Dateiwahl([pdf](QWidget*, const QString&) { return pdf; });
        fRh7_druck* d = fRh7_druck::Show(nullptr);
        ASSERT_NE(d, nullptr);
        d->comDruck()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fRh7_druck::instance(), nullptr);
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(f.text))) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
        messages.clear();
        fRh7::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace morvalen::testing
