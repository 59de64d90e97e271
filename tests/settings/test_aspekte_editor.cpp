// The aspect editor: what a row edit writes (the protection of the standard aspects, cut texts,
// yes/no texts), the rows a new aspect gets in the per-kind and colour tables, deletion, and that
// a failed write changes nothing and says so.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "SettingsFixture.h"
#include "settings/fConf_Aspekte.h"

namespace morvalen::testing {
namespace {

using fConf_Aspekte::Spalte;

class AspekteTest : public SettingsTest {
protected:
    static QTableWidget* grid(QWidget& d) { return kind<QTableWidget>(d, QStringLiteral("DBGrid1")); }
    // The user types into cells of a row, then leaves the row.
    static void bearbeite(QTableWidget* g, int row, std::initializer_list<std::pair<Spalte, const char*>> zellen) {
        for (const auto& [col, text] : zellen) {
            g->setCurrentCell(row, col);
            g->item(row, col)->setText(QString::fromUtf8(text));
        }
        g->setCurrentCell(row == 0 ? 1 : 0, Spalte::Aspekt);
    }
    static QString zeile(long id) {
        return dump(QStringLiteral("SELECT ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis, Char, System, Name_en "
                                   "FROM C_Aspekte WHERE ID = %1")
                        .arg(id))
            .value(0);
    }
};

TEST_F(AspekteTest, RowEditsAreWrittenWhenTheRowIsLeftAndStandardAspectsKeepTheirIdentity) {
    struct Fall {
        const char* was;
        int row;  // 0: KON (standard), 14: the new row
        std::initializer_list<std::pair<Spalte, const char*>> zellen;
        const char* gespeichert;  // the row afterwards
    };
    const Fall faelle[] = {
        {"name of KON", 0, {{Spalte::Aspekt, "Verbindung"}}, "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"code of KON", 0, {{Spalte::Kuerzel, "XYZ"}}, "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"angle of KON", 0, {{Spalte::Winkel, "5"}}, "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"glyph of KON", 0, {{Spalte::Zeichen, "Z"}}, "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"name and angle of KON in one visit",
         0,
         {{Spalte::Aspekt, "Verbindung"}, {Spalte::Winkel, "5"}},
         "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"largest orb and multiples of KON",
         0,
         {{Spalte::MaxOrbis, "12,5"}, {Spalte::Vielfache, "ja"}},
         "1|Konjunktion|KON|0|1|12.5|K|1|Conjunction"},
        {"multiples: anything but yes is no",
         0,
         {{Spalte::Vielfache, "vielleicht"}},
         "1|Konjunktion|KON|0|0|10|K|1|Conjunction"},
        {"new aspect with long texts",
         14,
         {{Spalte::Aspekt, "Zwanzig Zeichen lang"},
          {Spalte::Kuerzel, "ABCD"},
          {Spalte::Winkel, "36"},
          {Spalte::MaxOrbis, "1"},
          {Spalte::Zeichen, "xyz"},
          {Spalte::Vielfache, "YES"}},
         "15|Zwanzig Zeichen|ABC|36|1|1|xy|0|NULL"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        freshDatabase();
        fConf_Aspekte::Form dlg;
        QTableWidget* g = grid(dlg);
        ASSERT_EQ(g->rowCount(), 15);  // 14 aspects and the row for a new one
        bearbeite(g, f.row, f.zellen);
        const long id = f.row == 0 ? 1 : 15;
        EXPECT_EQ(zeile(id), QString::fromUtf8(f.gespeichert));
        // The grid shows what was written.
        EXPECT_EQ(g->item(f.row, Spalte::Nr)->text(), QString::number(id));
        EXPECT_EQ(g->item(f.row, Spalte::Aspekt)->text(),
                  QString::fromUtf8(f.gespeichert).section(QLatin1Char('|'), 1, 1));
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(AspekteTest, ANewAspectGetsTheNextIdAndItsRowsInEveryKindAndColourScheme) {
    ASSERT_EQ(Config_Aspekte.Anzahl(), 14);
    fConf_Aspekte::Form dlg;
    QTableWidget* g = grid(dlg);
    g->setCurrentCell(14, Spalte::Aspekt);
    g->item(14, Spalte::Aspekt)->setText(QStringLiteral("Septil"));
    // As soon as the row is begun it shows its id and that it is no standard aspect.
    EXPECT_EQ(g->item(14, Spalte::Nr)->text(), QStringLiteral("15"));
    EXPECT_EQ(g->item(14, Spalte::Standard)->text(), QStringLiteral("Nein"));
    EXPECT_EQ(g->rowCount(), 16);
    g->setCurrentCell(0, Spalte::Aspekt);

    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Aspekte WHERE Aspekt_ID = 15 AND Orbis = 50 AND Aktiv = 0")), 15);
    EXPECT_EQ(
        count(QStringLiteral("C_Horoskop_Arten_Aspekte_Default WHERE Aspekt_ID = 15 AND Orbis = 50 AND Aktiv = 0")),
        15);
    EXPECT_EQ(count(QStringLiteral("C_Farbschema_Aspekte WHERE Aspekt_ID = 15 AND Farbe = 0")), 2);

    // "Schließen" makes the catalogue read the new aspect.
    EXPECT_EQ(Config_Aspekte.Anzahl(), 14);
    druecke(dlg, "com_Close");
    EXPECT_EQ(Config_Aspekte.Anzahl(), 15);
    EXPECT_EQ(Config_Aspekte.Find_ID(15), 15);
    EXPECT_EQ(Config_Aspekte.Name(), QStringLiteral("Septil"));
}

TEST_F(AspekteTest, DeletingRefusesStandardAspectsAndTakesTheRowsOfOthersWithIt) {
    fConf_Aspekte::Form dlg;
    QTableWidget* g = grid(dlg);
    bearbeite(g, 14, {{Spalte::Aspekt, "Septil"}, {Spalte::Winkel, "51,43"}});
    ASSERT_EQ(count(QStringLiteral("C_Aspekte")), 15);

    g->setCurrentCell(0, Spalte::Aspekt);
    dlg.Zeile_loeschen();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Die Standard-Aspekte können nicht gelöscht werden"));
    EXPECT_EQ(count(QStringLiteral("C_Aspekte WHERE ID = 1")), 1);

    g->setCurrentCell(14, Spalte::Aspekt);
    dlg.Zeile_loeschen();
    EXPECT_EQ(count(QStringLiteral("C_Aspekte")), 14);
    for (const char* t : {"C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Aspekte_Default", "C_Farbschema_Aspekte"})
        EXPECT_EQ(count(QString::fromLatin1(t) + QStringLiteral(" WHERE Aspekt_ID = 15")), 0) << t;

    // The id is free again, and so are its rows: a new aspect takes it without a conflict.
    bearbeite(g, 14, {{Spalte::Aspekt, "Novil"}});
    EXPECT_EQ(zeile(15).section(QLatin1Char('|'), 0, 1), QStringLiteral("15|Novil"));
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Aspekte WHERE Aspekt_ID = 15")), 15);
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(AspekteTest, AFailedWriteChangesNothingAndKeepsTheUserOnTheRow) {
    exec(
        QStringLiteral("CREATE TRIGGER kein_farbe BEFORE INSERT ON C_Farbschema_Aspekte BEGIN "
                       "SELECT RAISE(ABORT, 'gesperrt'); END"));
    const QStringList vorher = dump(QStringLiteral("SELECT * FROM C_Aspekte")) +
                               dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Aspekte ORDER BY 1, 2"));
    fConf_Aspekte::Form dlg;
    QTableWidget* g = grid(dlg);
    bearbeite(g, 14, {{Spalte::Aspekt, "Septil"}});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(dump(QStringLiteral("SELECT * FROM C_Aspekte")) +
                  dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Aspekte ORDER BY 1, 2")),
              vorher);
    // "Schließen" tries again, says so again and stays open.
    dlg.show();
    druecke(dlg, "com_Close");
    EXPECT_EQ(messages.count(), 2);
    EXPECT_TRUE(dlg.isVisible());
    exec(QStringLiteral("DROP TRIGGER kein_farbe"));
    druecke(dlg, "com_Close");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(count(QStringLiteral("C_Aspekte WHERE Name = 'Septil'")), 1);
}

TEST_F(AspekteTest, EnglishShowsAndEditsTheEnglishName) {
    setEnglish(true);
    fConf_Aspekte::Form dlg;
    QTableWidget* g = grid(dlg);
    EXPECT_EQ(g->item(2, Spalte::Aspekt)->text(), QStringLiteral("Trine"));
    EXPECT_EQ(g->horizontalHeaderItem(Spalte::Aspekt)->text(), QStringLiteral("aspect"));
    bearbeite(g, 14, {{Spalte::Aspekt, "A very long english name"}});
    EXPECT_EQ(zeile(15).section(QLatin1Char('|'), 1, 1), QStringLiteral("NULL"));
    EXPECT_EQ(zeile(15).section(QLatin1Char('|'), 8, 8), QStringLiteral("A very long eng"));
}

// In the fixed radix Mars 118° and Pluto 248° stand 130° apart, a trine
// 10° off, beyond the trine's largest orb of 8°. With 12° the chart's layer holds it.
TEST_F(AspekteTest, ALargerMaximumOrbBringsAFindingIntoTheChart) {
    makeRadix();
    ASSERT_EQ(Horoskop_akt.Aspekt_ID(5, 10, 0), 0);
    {
        fConf_Aspekte::Form dlg;
        bearbeite(grid(dlg), 2, {{Spalte::MaxOrbis, "12"}});
        druecke(dlg, "com_Close");
    }
    neuLaden();
    makeRadix();
    EXPECT_EQ(Horoskop_akt.Aspekt_ID(5, 10, 0), 3);
}

}  // namespace
}  // namespace morvalen::testing
