// The tool panel: the chart's notes file shown and written back without growing, a file that
// cannot be read, the texts in both languages and a start moment of its own.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "EntryFixture.h"
#include "Schriftangebot.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "entry/Korrektur.h"
#include "entry/fTools.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

class FToolsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        datei = tempPath(QStringLiteral("N0000042.TXT"));
        QFile::remove(datei);
        entry::hooks().Notizblock = [this] {
            if (!QFile::exists(datei)) schreibe(Horoskop_akt.Name().toUtf8() + "\n");
            return datei;
        };
        Horoskop_akt.Name(QStringLiteral("Anna"));
    }
    void TearDown() override {
        entry::fTools::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntryTest::TearDown();
    }
    void schreibe(const QByteArray& inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lies() {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void schliessen() {
        entry::fTools::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString datei;
};

TEST_F(FToolsTest, NotesAreCreatedShownAndSavedWithoutGrowing) {
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna"));
    EXPECT_FALSE(p->Notiz_geaendert());
    schliessen();
    EXPECT_EQ(lies(), QByteArray("Anna\n"));  // untouched

    // Saved again and again, the note keeps one line end at its end.
    for (int i = 0; i < 3; ++i) {
        p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        p->inpNotiz()->appendPlainText(QStringLiteral("Zeile %1").arg(i));
        schliessen();
    }
    EXPECT_EQ(lies(), QByteArray("Anna\nZeile 0\nZeile 1\nZeile 2\n"));

    // A note written elsewhere with CR LF is shown by lines as well.
    schreibe("eins\r\nzwei\r\n");
    p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("eins\nzwei"));
    EXPECT_EQ(messages.count(), 0);
}

// The font of a double click in the notes: stored as parameters 18 and 19, and when the database
// refuses them the box keeps the font for this panel, without a message and without ending the
// program.
TEST_F(FToolsTest, TheChosenNotesFontIsStoredAndARefusedStoreIsPassedOver) {
    const struct {
        const char* fall;
        bool gesperrt;
    } faelle[] = {{"stored", false}, {"refused", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Config_Parameter.PString(Par_Bildschirm_Fontname, QStringLiteral("Vorher"));
        Config_Parameter.PSingle(Par_Bildschirm_Fontsize, 9.0f);
        if (f.gesperrt)
            for (const char* art : {"INSERT", "UPDATE"})
                exec(db::DB_Horoskop, QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                          .arg(QString::fromLatin1(art)));
        entry::fTools::Schriftwahl() = [](QFont& font, QWidget*) {
            font = QFont(QStringLiteral("DejaVu Serif"));
            font.setPointSizeF(14);
            return true;
        };
        auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
        messages.clear();
        QTest::mouseDClick(p->inpNotiz()->viewport(), Qt::LeftButton);
        EXPECT_EQ(p->inpNotiz()->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(p->inpNotiz()->font().pointSizeF(), 14.0);
        EXPECT_EQ(messages.count(), 0);
        Config_Parameter.Unload();  // what the table holds
        EXPECT_EQ(Config_Parameter.PString(Par_Bildschirm_Fontname),
                  f.gesperrt ? QStringLiteral("Vorher") : QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(Config_Parameter.PSingle(Par_Bildschirm_Fontsize), f.gesperrt ? 9.0f : 14.0f);
        entry::fTools::Schriftwahl() = nullptr;
        schliessen();
    }
}

// The notes keep a font's name and size only: their font dialog offers those and no style, which
// the notes would drop; what is chosen there is the notes' font.
TEST_F(FToolsTest, TheNotesFontDialogOffersNameAndSizeButNoStyle) {
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    Schriftangebot angebot;
    bool gezeigt = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || gezeigt) return;
        gezeigt = true;
        angebot = Schriftangebot_von(d);
        if (auto* familie = d->findChild<QFontComboBox*>())
            familie->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        if (auto* groesse = d->findChild<QComboBox*>(QStringLiteral("Schriftgroesse")))
            groesse->setCurrentText(QStringLiteral("14"));
        d->accept();
    });
    blick.start(10);
    QTest::mouseDClick(p->inpNotiz()->viewport(), Qt::LeftButton);
    blick.stop();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(angebot.stile, QStringList());
    EXPECT_TRUE(angebot.groessen);
    EXPECT_EQ(p->inpNotiz()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(p->inpNotiz()->font().pointSizeF(), 14.0);
    schliessen();
}

TEST_F(FToolsTest, AnUnreadableNotesFileIsReportedAndNeverWritten) {
    entry::hooks().Notizblock = [this] { return datei + QStringLiteral(".fehlt/N.TXT"); };
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error opening Notes-File: ")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Error in fTools.Form"));
    p->inpNotiz()->setPlainText(QStringLiteral("getippt"));
    schliessen();
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral(".fehlt/N.TXT")));
}

TEST_F(FToolsTest, LanguageBringsTheNotesTabToTheFrontAndStepsKeepTheirOwnStart) {
    ASSERT_NE(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 0);
    Horoskop_akt.Typ_ID(Config_Horoskopart.id());
    Horoskop_akt.Ort_ID(Orte::Wien);
    Horoskop_akt.Ort(QStringLiteral("Wien"));
    Horoskop_akt.Tag(10);
    Horoskop_akt.Monat(5);
    Horoskop_akt.Jahr(1990);
    Horoskop_akt.zeit(QTime(8, 0, 0));
    auto* p = entry::fTools::Load(nullptr, QRect(0, 0, 270, 300));
    EXPECT_EQ(p->SSTab1()->tabText(0), QStringLiteral("Notizen"));
    EXPECT_EQ(p->SSTab1()->tabText(1), QStringLiteral("Korrektur"));
    EXPECT_EQ(p->Combo_Step()->currentText(), QStringLiteral("Woche"));

    auto* w = Korrektur::Fenster::Load(nullptr);
    p->SSTab1()->setCurrentIndex(1);
    p->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 17);
    auto* original = p->findChild<QPushButton*>(QStringLiteral("Com_original"));
    EXPECT_TRUE(original->isEnabled());
    w->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 24);
    original->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 10);
    EXPECT_FALSE(original->isEnabled());
    // The window's buttons are its own.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("Com_original"))->isEnabled());
    Korrektur::Fenster::Unload();

    setEnglish(true);
    p->Init_Language();
    EXPECT_EQ(p->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(p->SSTab1()->tabText(1), QStringLiteral("Adjustment"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("Com_save"))->text(), QStringLiteral("save new time"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("Com_back"))->text(), QStringLiteral("back"));
}

}  // namespace
