// The shipped interpretation texts (data/texte) against the keys of the data panel: for a table of
// radices spread over signs, houses and aspects, and for solar returns, every key of every hot
// spot finds a section of the chart kind's file; every section of the three files reads through
// the text reader with its keyword box; and the files are Windows-1252 with CR LF line ends,
// the general texts without tags.
#include <QDir>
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
#include "texts/clTextFile.h"

namespace morvalen::testing {
namespace {

using namespace System;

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
    {15, 7, 1985, 10.0, -11.58f, 48.14f, PLA},   {3, 1, 1931, 1.5, -13.40f, 52.52f, PLA},
    {19, 2, 1942, 3.2, -16.37f, 48.21f, KOC},    {27, 3, 1950, 5.0, -8.55f, 47.37f, REG},
    {9, 4, 1957, 6.7, -9.99f, 53.55f, EQU},      {30, 5, 1963, 8.4, -6.96f, 50.94f, PLA},
    {11, 6, 1969, 11.8, -11.58f, 48.14f, KOC},   {2, 8, 1974, 13.5, 0.13f, 51.51f, PLA},
    {5, 9, 1978, 15.2, -2.35f, 48.86f, REG},     {14, 10, 1982, 21.9, 74.01f, 40.71f, PLA},
    {5, 11, 1988, 18.6, -151.21f, -33.87f, EQU}, {26, 12, 1993, 20.3, -139.69f, 35.69f, PLA},
    {17, 1, 1999, 22.0, -37.62f, 55.76f, KOC},   {8, 3, 2003, 23.7, 43.17f, -22.91f, PLA},
    {29, 4, 2008, 3.0, -18.07f, 59.33f, REG},    {20, 6, 2012, 5.6, -28.05f, -26.20f, EQU},
    {11, 8, 2016, 4.1, 118.24f, 34.05f, PLA},    {1, 10, 2020, 7.3, -121.47f, 31.23f, KOC},
    {5, 12, 1937, 9.6, -12.50f, 41.90f, PLA},    {6, 7, 1946, 12.2, -10.75f, 59.91f, 0},
};

double julianDay(const Moment& m) { return MVMOD1::MJD(m.tag, m.monat, m.jahr, m.stunde) + 2400000.5; }

void rechnen(clHoroskop& h, const Moment& m) {
    h.Haeusersystem_ID(m.system);
    const double jd = julianDay(m);
    COMMON::Rechne_Planeten(jd, h);
    COMMON::Rechne_Haeuser(jd, m.laenge, m.breite, h);
    COMMON::Rechne_Aspekte(h);
}

using texts::clTextFile;

// The words of a text with its tags dropped, as the text panel shows it.
int woerter(QString text) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>")), blanks(QStringLiteral("\\s+"));
    return static_cast<int>(text.replace(tag, QStringLiteral(" ")).split(blanks, Qt::SkipEmptyParts).size());
}

class TexteDateienTest : public DatenTest {
protected:
    void SetUp() override {
        DatenTest::SetUp();
        clTextFile::Meldungen_vergessen();
        // The files as the build installs them into the program folder's texte/.
        ASSERT_TRUE(QDir().mkpath(programFolder() + "texte"));
        for (const char* name : kDateien) {
            const QString quelle = QStringLiteral(MORVALEN_BUILD_SHARE "/texte/") + QLatin1String(name);
            ASSERT_TRUE(QFile::copy(quelle, programFolder() + "texte/" + QLatin1String(name))) << quelle.toStdString();
        }
    }
    void TearDown() override {
        clTextFile::Meldungen_vergessen();
        DatenTest::TearDown();
    }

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
            if (c == '\n') {
                ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << "LF without CR at " << i;
            }
            if (c == '\r') {
                ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "lone CR at " << i;
            }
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

// Every section of the three files, found through each of its keys by the reader: no key is
// answered by an earlier section, no marker went astray into a text (a blank before it, a typo),
// the keyword box holds 3 to 6 keywords, and every tag is one the print knows, a word of its own.
TEST_F(TexteDateienTest, EverySectionReadsThroughEachOfItsKeys) {
    static const QSet<QString> kTags = {"<HEAD>",   "</HEAD>",   "<BOLD>",      "</BOLD>",
                                        "<ITALIC>", "</ITALIC>", "<UNDERLINE>", "</UNDERLINE>",
                                        "<EZ>",     "</EZ>",     "<CNEWPAGE>",  "<DESCRIPTION>"};
    static const QRegularExpression tagWort(QStringLiteral("<[^<>]*>")),
        include(QStringLiteral("<INCLUDE(_ONCE)?>([^<]*)</INCLUDE(_ONCE)?>"));
    const struct {
        int datei;
        int abschnitte;  // at least
        int minWoerter, maxWoerter;
        bool stichworte;
    } soll[] = {{0, 49, 80, 200, false}, {1, 800, 60, 150, true}, {2, 1400, 60, 150, true}};
    for (const auto& f : soll) {
        SCOPED_TRACE(kDateien[f.datei]);
        clTextFile r;
        const QStringList zeilen = clTextFile::Dekodieren(dateiBytes(kDateien[f.datei])).split(QStringLiteral("\r\n"));
        int abschnitte = 0;
        for (const QString& z : zeilen) {
            if (!z.startsWith(QLatin1String("<SECTION>"))) continue;
            ++abschnitte;
            const QStringList keys = z.mid(9).split(QLatin1Char(';'));
            const QString text = r.GetSection(keys.first().trimmed(), f.datei);
            SCOPED_TRACE(keys.first().toStdString());
            ASSERT_NE(text, clTextFile::Nicht_gefunden());
            for (const QString& k : keys)
                EXPECT_EQ(r.GetSection(k.trimmed(), f.datei), text) << "shadowed: " << k.toStdString();
            r.GetSection(keys.first().trimmed(), f.datei);

            QStringList unter;
            QString titel, stichworte;
            for (QString t = r.GetSubSection_First(QString(), titel); !t.isEmpty(); t = r.GetSubSection_Next(titel)) {
                unter << titel;
                if (titel == QLatin1String("Short")) stichworte = t.trimmed();
            }
            const bool intro = keys.first().startsWith(QLatin1String("Intro"));
            if (f.stichworte && !intro) {
                EXPECT_EQ(unter, QStringList{"Short"});
                const qsizetype n = stichworte.split(QStringLiteral(", ")).size();
                EXPECT_TRUE(n >= 3 && n <= 6) << stichworte.toStdString();
                const int w = woerter(text);
                EXPECT_TRUE(w >= f.minWoerter && w <= f.maxWoerter) << w << " words";
            } else if (!intro) {
                EXPECT_TRUE(unter.isEmpty());
                const int w = woerter(text);
                EXPECT_TRUE(w >= f.minWoerter && w <= f.maxWoerter) << w << " words";
            }

            QString ohneIncludes = text;
            ohneIncludes.replace(include, QStringLiteral(" "));
            for (const QString& zeile : ohneIncludes.split(QStringLiteral("\r\n"))) {
                EXPECT_FALSE(zeile.contains(QLatin1String("SECTION>")) || zeile.contains(QLatin1String("CASE>")) ||
                             zeile.contains(QLatin1String("TEXTMODUL>")) || zeile.startsWith(QLatin1String("--")))
                    << zeile.toStdString();
                for (const QString& wort : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (wort.contains(QLatin1Char('<')) || wort.contains(QLatin1Char('>'))) {
                        EXPECT_TRUE(kTags.contains(wort)) << "not a tag word: " << wort.toStdString();
                    }
                }
            }
        }
        EXPECT_GE(abschnitte, f.abschnitte);
    }
    // The blocks the texts include exist.
    clTextFile r;
    r.GetSection(QStringLiteral("Intro_RAD"), 1);
    EXPECT_FALSE(r.GetBaustein(QStringLiteral("Hinweis"), false).isEmpty());
    r.GetSection(QStringLiteral("Intro_SOL"), 2);
    EXPECT_FALSE(r.GetBaustein(QStringLiteral("Hinweis"), false).isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

// The general texts window asks for 49 fixed keys.
TEST_F(TexteDateienTest, GeneralTextsAnswerEveryButton) {
    clTextFile r;
    const struct {
        const char* wort;
        int anzahl;
    } gruppen[] = {{"Zeichen", 12}, {"Planet", 13}, {"Haus", 12}, {"Aspekt", 12}};
    for (const auto& g : gruppen)
        for (int i = 1; i <= g.anzahl; ++i) {
            const QString key = QLatin1String(g.wort) + QLatin1Char(' ') + QString::number(i);
            EXPECT_NE(r.GetSection(key, 0), clTextFile::Nicht_gefunden()) << key.toStdString();
        }
}

// What the table of charts must have shown for the coverage to mean something.
struct Abdeckung {
    std::set<QString> gefunden;  // every key part asked
    std::set<QString> praefixe;  // "KON", "HARM", "SP0", "RR_QUA", ... met first in a template
    std::set<int> sonne, aszendent, haeuser;
};

void notiere(Abdeckung& a, const QString& key) {
    a.gefunden.insert(key);
    static const QRegularExpression punkt(QStringLiteral("^(REF )?(\\D+) (H?)(\\d+)$"));
    const auto m = punkt.match(key);
    if (m.hasMatch() && m.captured(1).isEmpty()) {
        const int n = m.captured(4).toInt();
        if (!m.captured(3).isEmpty())
            a.haeuser.insert(n);
        else if (m.captured(2) == QLatin1String("Sonne"))
            a.sonne.insert(n);
        else if (m.captured(2) == QLatin1String("Aszendent"))
            a.aszendent.insert(n);
    }
    if (key.startsWith(QLatin1Char('['))) a.praefixe.insert(key.mid(1, key.indexOf(QLatin1Char(' ')) - 1));
}

// Every key part of every hot spot of the current chart finds a section of the file; the case
// sections "at the AC" and "at the MC" of a point's sign text show when the chart has that
// conjunction.
void pruefeChart(Abdeckung& a, clVector& list, int datei, int& faelle) {
    clTextFile r;
    r.Set_Hotspot_Quelle([&list] { return &list; });
    std::map<QString, QString> zeichenKey;  // point name -> its sign key
    std::vector<QString> keys;
    for (long i = 1; i <= list.Count(); ++i) {
        list.SetActIndex(QVariant(static_cast<int>(i)));
        keys.push_back(list.getKey());
    }
    for (const QString& k : keys) {
        const QStringList teile = k.split(QLatin1Char('|'));
        if (!teile.first().startsWith(QLatin1Char('[')))
            zeichenKey[teile.first().left(teile.first().lastIndexOf(QLatin1Char(' ')))] = teile.first();
        for (const QString& t : teile) {
            notiere(a, t);
            EXPECT_NE(r.GetSection(t, datei), clTextFile::Nicht_gefunden()) << t.toStdString();
        }
    }
    for (const QString& k : keys) {
        for (const char* achse : {"Aszendent", "Medium Coeli"}) {
            const QString ende = QLatin1Char(' ') + QLatin1String(achse);
            if (!k.startsWith(QLatin1String("[KON ]")) || !k.endsWith(ende)) continue;
            const QString name = k.mid(k.lastIndexOf(QLatin1Char(']')) + 1).chopped(ende.size());
            if (!zeichenKey.count(name) || name == QLatin1String("Aszendent")) continue;
            r.GetSection(zeichenKey[name], datei);
            QString titel;
            const QString fall = r.GetCaseSection_First(QString(), titel);
            EXPECT_TRUE(titel.contains(QStringLiteral("KON ") + name + ende)) << k.toStdString();
            EXPECT_FALSE(fall.isEmpty()) << k.toStdString();
            ++faelle;
        }
    }
}

TEST_F(TexteDateienTest, EveryHotSpotKeyOfTwentyRadicesFindsASection) {
    Abdeckung a;
    int faelle = 0;
    for (const Moment& m : kRadices) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(m.tag).arg(m.monat).arg(m.jahr).toStdString());
        radix(m);
        clVector list;
        ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
        pruefeChart(a, list, 1, faelle);
    }
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    // The table is spread: the Sun and the AC in every sign, the points in every house, every
    // kind of aspect key, and at least one point on an axis.
    auto liste = [](const std::set<int>& s) {
        std::string out;
        for (int n : s) out += std::to_string(n) + " ";
        return out;
    };
    EXPECT_EQ(a.sonne.size(), 12u) << liste(a.sonne);
    EXPECT_EQ(a.aszendent.size(), 12u) << liste(a.aszendent);
    EXPECT_EQ(a.haeuser.size(), 12u) << liste(a.haeuser);
    for (const char* p : {"KON", "OPP", "TRI", "QUA", "SEX"}) EXPECT_TRUE(a.praefixe.count(p)) << p;
    EXPECT_GT(a.gefunden.size(), 500u);
    EXPECT_GT(faelle, 0);
}

TEST_F(TexteDateienTest, EveryHotSpotKeyOfFiveSolarReturnsFindsASection) {
    const struct {
        int radix;  // row of kRadices
        int jahr;
        float laenge, breite;
        bool zumRadix;
    } solare[] = {
        {0, 2024, -11.58f, 48.14f, false},   {3, 1990, -2.35f, 48.86f, false},  {7, 2001, 74.01f, 40.71f, true},
        {12, 2026, -139.69f, 35.69f, false}, {16, 2025, -13.40f, 52.52f, true},
    };
    Abdeckung a;
    int faelle = 0;
    for (const auto& s : solare) {
        SCOPED_TRACE(s.jahr);
        solar(kRadices[s.radix], s.jahr, s.laenge, s.breite, s.zumRadix);
        clVector list;
        ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
        pruefeChart(a, list, 2, faelle);
    }
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    bool ref = false, rr = false;
    for (const QString& k : a.gefunden) ref = ref || k.startsWith(QLatin1String("REF "));
    for (const QString& p : a.praefixe) rr = rr || p.startsWith(QLatin1String("RR_"));
    EXPECT_TRUE(ref);
    EXPECT_EQ(a.haeuser.size(), 12u);
    EXPECT_TRUE(rr) << "a solar aspect repeating a radix main aspect";
}

}  // namespace
}  // namespace morvalen::testing
