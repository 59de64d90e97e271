// The data panel in English: the compass words of the coordinates, the time zones the places
// database names in German with the summer-time mark, and the combin place's head are English
// too, and no German word is left on the person box, the position list or the distribution.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "DatenFixture.h"
#include "config/clCParameter.h"

namespace morvalen::testing {
namespace {

class DatenpanelEnglisch : public DatenTest {
protected:
    void SetUp() override {
        DatenTest::SetUp();
        muenchen1985();
    }
    // The person box's lines of one update in the language given.
    QStringList personZeilen(bool englisch) {
        setEnglish(englisch);
        z.Texte = texts::DatenTexte::forLanguage(englisch);
        b.clear();
        b.update(z);
        return printed(b.person.log());
    }

    texts::DatenZeichnung z;
    Bilder b;
};

TEST_F(DatenpanelEnglisch, PersonBoxNamesDirectionsZonesAndTheCombinPlaceInEnglish) {
    const long com = Config_Horoskopart.Find_Short(QStringLiteral("COM"));
    ASSERT_GT(com, 0);
    const struct {
        const char* fall;
        long art;      // 0: the radix
        float laenge;  // degrees west positive
        float breite;
        const char* zone;
        int sommerzeit;
        int zeile;  // the line compared
        const char* deutsch;
        const char* englisch;
    } faelle[] = {
        {"radix east and north, summer time", 0, -11.5833f, 48.1333f, "MEZ (GMT+1)", 1, 1,
         "15.07.1985   12:00:00   MEZ (GMT+1) SZ +1", "15.07.1985   12:00:00   CET (GMT+1) DST +1"},
        {"coordinates", 0, -11.5833f, 48.1333f, "MEZ (GMT+1)", 1, 3, "11°  35' Ost   48 °  8' Nord",
         "11°  35' East   48 °  8' North"},
        {"west and south", 0, 58.5f, -34.5f, "GMT-3", 0, 3, "58°  30' West   34 °  30' Süd",
         "58°  30' West   34 °  30' South"},
        {"western Europe, summer time taken back", 0, 9.1333f, 38.7167f, "WEZ (GMT)", -1, 1,
         "15.07.1985   12:00:00   WEZ (GMT) SZ -1", "15.07.1985   12:00:00   WET (GMT) DST -1"},
        {"eastern Europe, no summer time", 0, -23.7167f, 37.9667f, "OEZ (GMT+2)", 0, 1,
         "15.07.1985   12:00:00   OEZ (GMT+2)", "15.07.1985   12:00:00   EET (GMT+2)"},
        {"a zone named by its offset", 0, -77.2f, 28.6f, "GMT+5:30", 0, 1, "15.07.1985   12:00:00   GMT+5:30",
         "15.07.1985   12:00:00   GMT+5:30"},
        {"combin place", com, 0, 0, "MEZ (GMT+1)", 0, 2, "Combinort: 11° 35' Ost  48° 8' Nord",
         "Combine place: 11° 35' East  48° 8' North"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        muenchen1985();
        if (f.art != 0) {
            Horoskop_akt.Typ_ID(f.art);
            Horoskop_akt.Ort(QStringLiteral("48N8;11E35"));
        }
        Horoskop_akt.Laenge(f.laenge);
        Horoskop_akt.Breite(f.breite);
        Horoskop_akt.Zeitzone_Kurzname(QString::fromUtf8(f.zone));
        Horoskop_akt.Sommerzeit(f.sommerzeit);
        EXPECT_EQ(personZeilen(false).value(f.zeile).toStdString(), f.deutsch);
        EXPECT_EQ(personZeilen(true).value(f.zeile).toStdString(), f.englisch);
        EXPECT_EQ(messages.count(), 0);
    }
}

// What is left German in English is only what names a place (the place and the country from the
// places database) and the house system's stored name.
TEST_F(DatenpanelEnglisch, NoGermanWordIsLeftOnThePanel) {
    setEnglish(true);
    z.Texte = texts::DatenTexte::forLanguage(true);
    Config_Gewichtung.Planeten_ZuH = true;
    b.update(z);
    QStringList zeilen = printed(b.person.log()) + printed(b.planeten.log()) + printed(b.verteilung.log());
    // The place and its country are names.
    zeilen.removeAll(QStringLiteral("München   Deutschland"));
    const QString alles = zeilen.join(QLatin1Char('\n'));
    for (const char* wort : {"Ost", "Nord", "Süd", "MEZ", "SZ", "Sonne", "Mond", "Aszendent", "Feuer", "Erde", "Luft",
                             "Wasser", "Kardinal", "Fix", "Veränderlich", "Zeichen", "Haus", "Quadrant"}) {
        EXPECT_FALSE(alles.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromUtf8(wort)),
                                                       QRegularExpression::UseUnicodePropertiesOption)))
            << wort << "\n in: " << alles.toStdString();
    }
    EXPECT_TRUE(alles.contains(QStringLiteral("East"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("CET"))) << alles.toStdString();
}

}  // namespace
}  // namespace morvalen::testing
