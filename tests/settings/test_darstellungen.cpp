// Screen layouts: an aspect switched off in the layout of the radix is no longer drawn in the
// wheel after a reload; new layouts start as a copy of what the dialog shows; a layout that
// "Standard" is or a chart kind uses is not deleted.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "SettingsFixture.h"
#include "platform/widgets/ImageSurface.h"
#include "settings/Conf_Darstellungen.h"
#include "wheel/WheelDrawing.h"

namespace morvalen::testing {
namespace {

// Row ids in C_Darstellungen_Def: 1 is Standard, 2 is Hauptaspekte.
constexpr long kStandard = 1, kHaupt = 2;

// The dialogs are driven through their widgets, found by object name, while the expected results
// are read straight from the tables. That way a test tells what is merely shown from what is
// stored.
class DarstellungenTest : public SettingsTest {
protected:
    static QTableWidget* grid(QWidget& d) { return kind<QTableWidget>(d, QStringLiteral("MSFlexGrid1")); }
    static QComboBox* schema(QWidget& d) { return kind<QComboBox>(d, QStringLiteral("Combo_Schema")); }
    // The user clicks the display cell of aspect id (rows follow C_Aspekte, ids 1..14).
    static void schalte(QWidget& d, int aspekt) { emit grid(d)->cellClicked(aspekt - 1, 1); }
    // A layout holds one row per aspect that is switched on, so switching one off shows as a
    // missing id. Sorting by id keeps two lists comparable and puts aspect 1 first.
    static QStringList aspekteVon(long layout) {
        return dump(QStringLiteral("SELECT Aspekt_ID FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = %1 "
                                   "ORDER BY 1")
                        .arg(layout));
    }
    static QStringList layouts() { return dump(QStringLiteral("SELECT * FROM C_Darstellungen_Def ORDER BY ID")); }
};

// Teal pixels of the radix wheel with one square (Sun - Mars) and the square coloured teal.
int tealeQuadratpixel() {
    // Whatever aspects the chart already has are dropped first, so that the added square is the
    // only aspect line that can leave teal pixels.
    Horoskop_akt.Asp_Clear();
    Horoskop_akt.Add_Aspekt(1, 5, 4, 0.5f, true);
    Config_Farbschema.Farbe_Aspekt(1, 4, false, kTeal);
    platform::ImageSurface surface(QSize(600, 600));
    // White has a red value of 255 and so fails the test for red below 40: the background never
    // counts.
    surface.BackColor(platform::vbWhite);
    wheel::WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    const QImage img = surface.image().copy(0, 0, 600, 600);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Adds 1 for a pixel close to red 0, green 200, blue 200, with green and blue each
            // from 161 to 239. A line pixel blended half with white has red near 127 and is left
            // out, so the count is lower than the area of the line.
            n += qRed(c) < 40 && std::abs(qGreen(c) - 200) < 40 && std::abs(qBlue(c) - 200) < 40;
        }
    return n;
}

TEST_F(DarstellungenTest, ASquareSwitchedOffInTheRadixLayoutIsNoLongerDrawn) {
    makeRadix();
    // Proves that the square is visible to the count beforehand; without this the 0 at the end
    // would also hold for a wheel that never draws it.
    ASSERT_GT(tealeQuadratpixel(), 20);
    {
        Conf_Darstellungen::Form dlg;
        ASSERT_EQ(schema(dlg)->currentData().toLongLong(), kStandard);
        // Row 3 belongs to aspect 4, the square, because rows start at 0 and ids at 1. Column 1
        // holds the yes/no text.
        EXPECT_EQ(grid(dlg)->item(3, 1)->text(), QStringLiteral("Ja"));
        schalte(dlg, 4);
        EXPECT_EQ(grid(dlg)->item(3, 1)->text(), QStringLiteral("Nein"));
        kind<QCheckBox>(dlg, QStringLiteral("Chk_Mittelkreis_leer"))->click();
        druecke(dlg, "Com_OK");
        EXPECT_FALSE(dlg.isVisible());
    }
    // The configuration is read anew and the radix rebuilt, so the checks below rest on what OK
    // stored and not on values left in memory.
    neuLaden();
    makeRadix();
    EXPECT_FALSE(Config_Darstellungen.Aspekt_Darstellung_Aktiv(4));
    EXPECT_TRUE(Config_Darstellungen.Mittelkreis_leer());
    // The count adds the same square to the chart again, so 0 means that the layout kept it from
    // being drawn, not that the aspect was absent.
    EXPECT_EQ(tealeQuadratpixel(), 0);
}

TEST_F(DarstellungenTest, SwitchingStoresCancelDropsAndTheGridShowsGermanNames) {
    setEnglish(true);
    Conf_Darstellungen::Form dlg;
    EXPECT_EQ(grid(dlg)->item(2, 0)->text(), QStringLiteral("Trigon"));
    EXPECT_EQ(grid(dlg)->item(2, 1)->text(), QStringLiteral("Yes"));
    schalte(dlg, 12);
    // Choosing another layout stores the pending change of the one being left: Standard goes from
    // 12 aspects to 11.
    waehle(schema(dlg), kHaupt);
    EXPECT_EQ(grid(dlg)->item(5, 1)->text(), QStringLiteral("No"));  // Hauptaspekte: no semisquare
    schalte(dlg, 1);
    druecke(dlg, "Com_Cancel");
    EXPECT_EQ(aspekteVon(kStandard).size(), 11);  // the switch stored Standard without aspect 12
    EXPECT_EQ(aspekteVon(kHaupt).size(), 5);      // Cancel dropped the change of Hauptaspekte
}

TEST_F(DarstellungenTest, ANewLayoutTakesTheUnstoredChangesAndTheLayoutShownKeepsItsStoredState) {
    // Taken before the dialog opens, as the reference for both the copy and the untouched
    // original.
    const QStringList standardVorher = aspekteVon(kStandard);
    Conf_Darstellungen::Form dlg;
    schalte(dlg, 1);  // KON off, not stored
    auto* name = kind<QLineEdit>(dlg, QStringLiteral("Inp_Name_neu"));
    auto* einfuegen = kind<QPushButton>(dlg, QStringLiteral("Com_einfuegen"));
    EXPECT_FALSE(einfuegen->isEnabled());

    struct Fall {
        const char* name;
        bool angenommen;
    };
    // The accepted name comes last because it selects the new layout. The two refusals before it
    // must leave the unstored change in the grid, or the copy would contain KON. Names are
    // compared with case, so "standard" is free although "Standard" exists.
    for (const Fall& f : {Fall{"Standard", false}, Fall{"Hauptaspekte", false}, Fall{"standard", true}}) {
        SCOPED_TRACE(f.name);
        messages.clear();
        name->setText(QString::fromLatin1(f.name));
        EXPECT_TRUE(einfuegen->isEnabled());
        einfuegen->click();
        EXPECT_EQ(messages.count(), f.angenommen ? 0 : 1);
        if (!f.angenommen) {
            EXPECT_EQ(messages.last().text, QStringLiteral("Eine Darstellungsart mit dem Namen ") +
                                                QString::fromLatin1(f.name) +
                                                QStringLiteral(" existiert schon. Bitte einen anderen Namen eingeben"));
        }
    }
    EXPECT_EQ(schema(dlg)->currentText(), QStringLiteral("standard"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(einfuegen->isEnabled());
    const long neu = schema(dlg)->currentData().toLongLong();
    // The list is sorted by id, so mid(1) leaves out exactly aspect 1.
    EXPECT_EQ(aspekteVon(neu), standardVorher.mid(1));  // a copy without KON
    EXPECT_EQ(aspekteVon(kStandard), standardVorher);
    EXPECT_EQ(grid(dlg)->item(0, 1)->text(), QStringLiteral("Nein"));
}

TEST_F(DarstellungenTest, DeletingRefusesStandardAndLayoutsInUse) {
    // Makes chart kind 3 refer to Hauptaspekte, which is what blocks its deletion in the last case
    // of the table.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Darstellung = 2 WHERE id = 3"));
    // Definitions and aspect rows are compared together, so a refused deletion that removed only
    // one of the two would be noticed.
    const QStringList vorher = layouts() + aspekteVon(kHaupt);
    struct Fall {
        long layout;
        int antwort;
        const char* meldung;  // last message, nullptr: the question only
        bool geloescht;
    };
    const Fall faelle[] = {
        {kStandard, platform::vbYes, "Die Darstellungsrt 'Standard' kann nicht gelöscht werden", false},
        {kHaupt, platform::vbNo, nullptr, false},
        {kHaupt, platform::vbYes,
         "Darstellung kann nicht gelöscht werden, da von einer Horoskopart noch darauf referenziert wird", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.layout);
        messages.clear();
        Conf_Darstellungen::Form dlg;
        waehle(schema(dlg), f.layout);
        // The answer has to be queued before the click, since the question is asked and answered
        // while the click is being handled.
        messages.answerNext(f.antwort);
        druecke(dlg, "Com_delete");
        if (f.meldung) {
            EXPECT_EQ(messages.last().text, QString::fromUtf8(f.meldung));
        }
        EXPECT_EQ(layouts() + aspekteVon(kHaupt), vorher);
    }
    // With the reference gone, the same layout can be deleted after a Yes.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Darstellung = 1 WHERE id = 3"));
    Conf_Darstellungen::Form dlg;
    waehle(schema(dlg), kHaupt);
    messages.clear();
    messages.answerNext(platform::vbYes);
    druecke(dlg, "Com_delete");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Darstellungsart 'Hauptaspekte' löschen ?"));
    // Enter keeps the layout: "Nein" is the default answer.
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_EQ(layouts(), QStringList{QStringLiteral("1|Standard|0")});
    // The aspect rows of the layout go along with its definition.
    EXPECT_TRUE(aspekteVon(kHaupt).isEmpty());
    EXPECT_EQ(schema(dlg)->count(), 1);
    EXPECT_EQ(schema(dlg)->currentIndex(), -1);
    // Changes made while no layout is selected are stored nowhere.
    schalte(dlg, 1);
    // Standard is the only layout left, so a change written without a selection would show up in
    // its 12 rows.
    druecke(dlg, "Com_OK");
    EXPECT_EQ(aspekteVon(kStandard).size(), 12);
}

}  // namespace
}  // namespace morvalen::testing
