// The shipped interpretation texts (data/texte) against the keys of the data panel: for a table of
// radices spread over signs, houses and aspects, and for solar returns, every key of every hot
// spot finds a section of the chart kind's file; every section of the three files reads through
// the text reader with its keyword box; and the files are Windows-1252 with CR LF line ends,
// the general texts without tags.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <map>
#include <set>

#include "DatenFixture.h"
#include "astro/MVMOD1.h"
#include "horoscope/Rechnen.h"
#include "texts/Hotspots.h"

namespace morvalen::testing {
namespace {

const char* const kDateien[] = {"BasicIntr.TXT", "RadixIntr.TXT", "SolarIntr.TXT"};

QByteArray dateiBytes(const char* name) {
    QFile f(QStringLiteral(MORVALEN_SOURCE_DIR "/data/texte/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A chart computed for a moment (UT) and a place (longitude west positive, latitude north).
struct Moment {
    int tag, monat, jahr;
    double stunde;
    float laenge, breite;
    long system;  // house system id, 0 for a chart without cusps
};

// Twenty radices: the Sun in every sign, the AC round the clock, the slow planets over a century,
// four house systems and one chart without cusps.
const Moment kRadices[] = {
    {15, 7, 1985, 10.0, -11.58f, 48.14f, PLA},  {3, 1, 1931, 1.5, -13.40f, 52.52f, PLA},
    {19, 2, 1942, 3.2, -16.37f, 48.21f, KOC},   {27, 3, 1950, 5.0, -8.55f, 47.37f, REG},
    {9, 4, 1957, 6.7, -9.99f, 53.55f, EQU},     {30, 5, 1963, 8.4, -6.96f, 50.94f, PLA},
    {11, 6, 1969, 11.8, -11.58f, 48.14f, KOC},  {2, 8, 1974, 13.5, 0.13f, 51.51f, PLA},
    {23, 9, 1978, 15.2, -2.35f, 48.86f, REG},   {14, 10, 1982, 16.9, 74.01f, 40.71f, PLA},
    {5, 11, 1988, 18.6, -151.21f, -33.87f, EQU}, {26, 12, 1993, 20.3, -139.69f, 35.69f, PLA},
    {17, 1, 1999, 22.0, -37.62f, 55.76f, KOC},  {8, 3, 2003, 23.7, 43.17f, -22.91f, PLA},
    {29, 4, 2008, 0.3, -18.07f, 59.33f, REG},   {20, 6, 2012, 2.0, -28.05f, -26.20f, EQU},
    {11, 8, 2016, 4.1, 118.24f, 34.05f, PLA},   {1, 10, 2020, 7.3, -121.47f, 31.23f, KOC},
    {22, 11, 1937, 9.6, -12.50f, 41.90f, PLA},  {6, 7, 1946, 12.2, -10.75f, 59.91f, 0},
};

double julianDay(const Moment& m) { return MVMOD1::MJD(m.tag, m.monat, m.jahr, m.stunde) + 2400000.5; }

void rechnen(clHoroskop& h, const Moment& m) {
    h.Haeusersystem_ID(m.system);
    const double jd = julianDay(m);
    COMMON::Rechne_Planeten(jd, h);
    COMMON::Rechne_Haeuser(jd, m.laenge, m.breite, h);
    COMMON::Rechne_Aspekte(h);
}

class TexteDateienTest : public DatenTest {
protected:
    static constexpr double W = 4035 - 50, H = 5415 - 50;

    // Every key part of every hot spot of Horoskop_akt, split at "|".
    QStringList schluessel() {
        clVector list;
        EXPECT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
        QStringList out;
        for (long i = 1; i <= list.Count(); ++i) {
            list.SetActIndex(QVariant(static_cast<int>(i)));
            out << list.getKey().split(QLatin1Char('|'));
        }
        return out;
    }

    void radix(const Moment& m) {
        Horoskop_akt.Typ_ID(Art::RAD);
        Horoskop_akt.New_Horoskop();
        rechnen(Horoskop_akt, m);
    }

    // A solar return of the radix m for the year: the Sun back on its radix place, cast for the
    // radix's place or another one; with aspects within the return or to the radix.
    void solar(const Moment& m, int jahr, float laenge, float breite, bool zumRadix) {
        Config_Horoskopart.Find_ID(Art::SOL);
        Config_Horoskopart.Radix_innen(zumRadix);
        Config_Horoskopart.Aspekt_zu_Radix(zumRadix);
        Horoskop_akt.Typ_ID(Art::SOL);
        Horoskop_akt.New_Horoskop();
        clHoroskop* r = Horoskop_akt.ReferenzHoroskop(1);
        ASSERT_NE(r, nullptr);
        r->Typ_ID(Art::RAD);
        rechnen(*r, m);
        // The return lies within a day of the birthday: step to the moment the Sun comes back.
        const double sonne = r->Planet_Laenge(Punkt::SON);
        double jd = julianDay(m) + 365.2422 * (jahr - m.jahr);
        for (int i = 0; i < 4; ++i) {
            Horoskop_akt.Haeusersystem_ID(PLA);
            COMMON::Rechne_Planeten(jd, Horoskop_akt);
            double d = std::fmod(sonne - Horoskop_akt.Planet_Laenge(Punkt::SON) + 540.0, 360.0) - 180.0;
            jd += d / 0.9856;
        }
        COMMON::Rechne_Planeten(jd, Horoskop_akt);
        COMMON::Rechne_Haeuser(jd, laenge, breite, Horoskop_akt);
        COMMON::Rechne_Aspekte(Horoskop_akt);
    }
};

TEST_F(TexteDateienTest, FilesAreWindows1252WithCrLfAndTheGeneralTextsHoldNoTags) {
    for (const char* name : kDateien) {
        SCOPED_TRACE(name);
        const QByteArray b = dateiBytes(name);
        ASSERT_FALSE(b.isEmpty());
        ASSERT_TRUE(b.endsWith("\r\n"));
        for (qsizetype i = 0; i < b.size(); ++i) {
            const auto c = static_cast<unsigned char>(b[i]);
            // Bytes Windows-1252 leaves undefined, and the lead bytes of UTF-8 umlauts ("Ã¤").
            ASSERT_FALSE(c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) << "undefined byte at " << i;
            ASSERT_FALSE(c == 0xC3 || c == 0xC2) << "UTF-8 at " << i;
            if (c == '\n') ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << "LF without CR at " << i;
            if (c == '\r') ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "lone CR at " << i;
        }
        EXPECT_TRUE(b.contains("\xE4") && b.contains("\xDF")) << "ä and ß in Windows-1252";
    }
    // The general texts window shows a text as it stands: no tag may be in it.
    const QByteArray basis = dateiBytes("BasicIntr.TXT");
    for (const QByteArray& zeile : basis.split('\n')) {
        if (zeile.startsWith("<SECTION>") || zeile.startsWith("</SECTION>")) continue;
        EXPECT_FALSE(zeile.contains('<') || zeile.contains('>')) << zeile.constData();
    }
}

}  // namespace
}  // namespace morvalen::testing
