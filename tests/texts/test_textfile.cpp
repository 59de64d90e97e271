// The reader of the interpretation text files against small files in tests/texts/dateien: each
// marker rule as a table, case sections marked by the chart's hot-spot keys, blocks, templates and
// their cache, a missing file, the code pages, and the tag removal of the text panel.
#include <QDir>
#include <QFile>

#include "TestEnv.h"
#include "texts/FormText.h"
#include "texts/clTextFile.h"
#include "wheel/clVector.h"

namespace morvalen::testing {
namespace {

using texts::clTextFile;

class TextFileTest : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        clTextFile::Meldungen_vergessen();
        ASSERT_TRUE(QDir().mkpath(programFolder() + "texte"));
    }
    void TearDown() override {
        clTextFile::Meldungen_vergessen();
        MorvalenTest::TearDown();
    }

    QString pfad(int index) const { return programFolder() + "texte/" + clTextFile::Dateiname(index); }
    void installiere(const char* datei, int index = 1) {
        QFile::remove(pfad(index));
        const QString quelle = sourceFolder() + "tests/texts/dateien/" + QString::fromLatin1(datei);
        ASSERT_TRUE(QFile::copy(quelle, pfad(index))) << quelle.toStdString();
    }
    void schreibe(const QByteArray& bytes, int index = 1) {
        QFile f(pfad(index));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A section as the tests compare it: CR LF written as "/", subsections and active case
    // sections as "title: text".
    struct Abschnitt {
        QString text;
        QStringList unter, faelle;
    };
    static QString zeigen(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("/")); }
    static Abschnitt lesen(clTextFile& r, const QString& key, int datei = 1) {
        Abschnitt a;
        a.text = zeigen(r.GetSection(key, datei));
        QString titel;
        for (QString t = r.GetSubSection_First(key, titel); !t.isEmpty(); t = r.GetSubSection_Next(titel))
            a.unter << titel + ": " + zeigen(t);
        for (QString t = r.GetCaseSection_First(key, titel); !t.isEmpty(); t = r.GetCaseSection_Next(titel))
            a.faelle << titel + ": " + zeigen(t);
        return a;
    }

    // Hot-spot keys of a chart with the Sun in the fourth sign and tenth house, Venus in the
    // second sign, Mars in the first sign and seventh house and a Sun-Mars conjunction.
    static void chart(clVector& list) {
        list.AddItem(0, 0, 10, 10, "i", "Sonne 4|Sonne H10", 100, "");
        list.AddItem(0, 20, 10, 10, "i", "Venus 2", 400, "");
        list.AddItem(0, 40, 10, 10, "i", "Mars 1|Mars H7", 500, "");
        list.AddItem(20, 0, 10, 10, "i", "[KON ][HARM ][ASP ][]Sonne Mars", 101, "");
    }
};

TEST_F(TextFileTest, EachMarkerRuleOfTheFormat) {
    const QString nf = clTextFile::Nicht_gefunden();
    const struct {
        const char* datei;
        const char* key;
        QString text;
        QStringList unter, faelle;
    } faelle[] = {
        // First section wins; keys trimmed of blanks at both ends, compared case-sensitively.
        {"erste_gewinnt.TXT", "Sonne 4", "Erster Text./", {}, {}},
        {"erste_gewinnt.TXT", "Sonne H10", "Erster Text./", {}, {}},
        {"erste_gewinnt.TXT", "  Mond 1 ", "Erster Text./", {}, {}},
        {"erste_gewinnt.TXT", "sonne 4", nf, {}, {}},
        {"erste_gewinnt.TXT", "Blank davor", nf, {}, {}},
        {"erste_gewinnt.TXT", " ", nf, {}, {}},
        // "--" lines are skipped in the body and inside subsections.
        {"kommentare.TXT", "K", "Zeile 1/Zeile 2/", {"Short: Stichwort/"}, {}},
        // Consecutive equal titles merge, A B A stay three; a new opening line closes nothing;
        // an unclosed section runs to the end of the file.
        {"unterabschnitte.TXT", "S", "Haupt/", {"Short: eins/zwei/", "A: a1/", "B: b1/", "A: a2/"}, {}},
        {"unterabschnitte.TXT", "Offen", "bis zum Ende/", {"Short: letzte Zeile/"}, {}},
        // The group decides, not the marker; of two case sections with the same key the first
        // is marked; a token of a "|" key and a template alternative mark case sections too.
        {"faelle.TXT",
         "F",
         "Haupt/im Block ohne Fall/",
         {"Titel: kein Fall/"},
         {"Sonne 4: Fall Sonne/", "Mond 1; Venus 2: Fall Venus/", "Mars H7: Fall Mars im Haus/",
          "HARM Sonne Mars: Fall harmonisch/"}},
        // The first alternative of a token that some case section lists ends that token.
        {"faelle.TXT", "H", "", {}, {"KON Sonne Mars: genau/"}},
        // Templates: PAS, then PBS, then PS.
        {"vorlagen.TXT", "P [A ][B ]S", "A-Text/", {}, {}},
        {"vorlagen.TXT", "P [X ][B ]S", "B-Text/", {}, {}},
        {"vorlagen.TXT", "P [X ][Y ]S", "Grundform/", {}, {}},
        {"vorlagen.TXT", "P [X ]Q", nf, {}, {}},
        {"vorlagen.TXT", "[KON ][HARM ][ASP ][]Sonne Mond", "Nur die Grundform/", {}, {}},
        {"vorlagen.TXT", "", "", {}, {}},
        // The reader keeps tags; the include stays for the print to expand.
        {"bausteine.TXT", "B", "Text mit <INCLUDE>Gruss</INCLUDE>/", {}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " / " + f.key);
        installiere(f.datei);
        clVector list;
        chart(list);
        clTextFile r;
        r.Set_Hotspot_Quelle([&list] { return &list; });
        const Abschnitt a = lesen(r, QString::fromLatin1(f.key));
        EXPECT_EQ(a.text.toStdString(), f.text.toStdString());
        EXPECT_EQ(a.unter, f.unter);
        EXPECT_EQ(a.faelle, f.faelle);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TextFileTest, CaseSectionsAreMarkedOnlyInTheSectionBeingLoaded) {
    installiere("faelle.TXT");
    clVector list;
    chart(list);
    list.SetActIndex(QVariant(3));
    clTextFile r;
    r.Set_Hotspot_Quelle([&list] { return &list; });
    ASSERT_EQ(lesen(r, "F").faelle.size(), 4);
    // "Sonne 4" marked a case section of F already; G's own one is marked all the same.
    EXPECT_EQ(lesen(r, "G").faelle, QStringList{"Sonne 4: zweiter Abschnitt/"});
    // The list the keys came from keeps its order and cursor.
    EXPECT_EQ(list.GetActIndex().toInt(), 3);
    EXPECT_EQ(list.getKey(), QStringLiteral("Mars 1|Mars H7"));

    // Without a chart nothing is marked; a section loaded earlier keeps what it was marked with.
    clTextFile ohne;
    ohne.Set_Hotspot_Quelle([] { return nullptr; });
    EXPECT_TRUE(lesen(ohne, "G").faelle.isEmpty());
    list.clear();
    EXPECT_EQ(lesen(r, "F").faelle.size(), 4);
}

TEST_F(TextFileTest, BlocksAreCollectedBeforeSectionsAndHandedOutByName) {
    installiere("bausteine.TXT");
    clTextFile r;
    EXPECT_EQ(r.GetBaustein("Gruss", false), QString()) << "no file read yet";
    r.GetSection("B", 1);
    // Blocks behind the sections count; a "--" line is text inside a block; no line end after
    // the last line.
    EXPECT_EQ(r.GetBaustein("Gruss", false), QStringLiteral("Hallo\r\n-- bleibt"));
    EXPECT_EQ(r.GetBaustein("Gruss", false), QStringLiteral("Hallo\r\n-- bleibt")) << "always the first";
    EXPECT_EQ(r.GetBaustein("Gruss", true), QStringLiteral("Zweiter Gruss")) << "the first not used yet";
    EXPECT_EQ(r.GetBaustein("Gruss", true), QString());
    EXPECT_EQ(r.GetBaustein("Einmal", true), QStringLiteral("nur einmal"));
    EXPECT_EQ(r.GetBaustein("Einmal", true), QString());
    EXPECT_EQ(r.GetBaustein("Einmal", false), QStringLiteral("nur einmal"));
    EXPECT_EQ(r.GetBaustein("Offen", false), QString()) << "an unclosed block is dropped";
    EXPECT_EQ(r.GetBaustein("gruss", false), QString());
}

TEST_F(TextFileTest, TemplateAlternativesAreCachedAndAskingAgainReadsNothing) {
    installiere("vorlagen.TXT");
    clTextFile r;
    const QString key = "[KON ][HARM ][ASP ][]Sonne Mond";
    EXPECT_EQ(r.GetSection(key, 1), QStringLiteral("Nur die Grundform\r\n"));
    EXPECT_EQ(r.Dateilesungen(), 1);
    // The not-found alternatives are cached too: with the file gone every answer still comes.
    ASSERT_TRUE(QFile::remove(pfad(1)));
    EXPECT_EQ(r.GetSection(key, 1), QStringLiteral("Nur die Grundform\r\n"));
    EXPECT_EQ(r.GetSection("KON Sonne Mond", 1), clTextFile::Nicht_gefunden());
    QString titel;
    EXPECT_EQ(r.GetSubSection_First("", titel), QString()) << "a not-found entry has no subsections";
    EXPECT_EQ(r.GetCaseSection_First("", titel), QString());
    EXPECT_EQ(r.Dateilesungen(), 1);
    EXPECT_EQ(messages.count(), 0);

    // The alternatives of a template, each once, then empty.
    QStringList alle;
    int pos = 1;
    for (QString a = clTextFile::Next_KeyAlternative("P[A][B]S", pos); !a.isEmpty();
         a = clTextFile::Next_KeyAlternative("P[A][B]S", pos))
        alle << a;
    EXPECT_EQ(alle, (QStringList{"PAS", "PBS", "PS"}));
}

TEST_F(TextFileTest, EveryTemplateEndsAlsoWithAnOpenBracket) {
    // A key template from a hand-edited or restored catalogue: a "[" without its "]", at the
    // end or doubled, still yields a finite list of alternatives.
    const struct {
        const char* vorlage;
        QStringList alternativen;
    } faelle[] = {
        {"Sonne Mond[", {"Sonne Mond"}},
        {"P [A ]S[", {"P A S[", "P S["}},
        {"P [[", {"P ", "P "}},
        {"P [A", {"P ", "P "}},
        {"P [AB", {"P A", "P "}},
        {"[", {}},
        {"[]", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorlage);
        const QString vorlage = QString::fromLatin1(f.vorlage);
        QStringList alle;
        int pos = 1;
        for (QString a = clTextFile::Next_KeyAlternative(vorlage, pos); !a.isEmpty() && alle.size() < 20;
             a = clTextFile::Next_KeyAlternative(vorlage, pos))
            alle << a;
        ASSERT_EQ(alle, f.alternativen);
    }

    // The whole road: a section asked for by such a key, with such a hot-spot key on the chart.
    installiere("faelle.TXT");
    clVector list;
    chart(list);
    list.AddItem(40, 0, 10, 10, "i", "Sonne 4[", 600, "");
    clTextFile r;
    r.Set_Hotspot_Quelle([&list] { return &list; });
    EXPECT_EQ(lesen(r, "Gibt es nicht[").text, clTextFile::Nicht_gefunden());
    EXPECT_EQ(lesen(r, "G[").faelle, QStringList{"Sonne 4: zweiter Abschnitt/"});
}

TEST_F(TextFileTest, AMissingFileIsReportedOncePerRunAndFile) {
    clTextFile r;
    EXPECT_EQ(r.GetSection("Sonne 4", 1), clTextFile::Nicht_gefunden());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Datei mit Texten nicht gefunden: " + pfad(1));
    EXPECT_EQ(messages.last().title, QStringLiteral("Öffnen des Textfiles"));
    QString titel;
    EXPECT_EQ(r.GetSubSection_First("", titel), QString());

    // More keys, another reader: the same file is not reported again.
    EXPECT_EQ(r.GetSection("Mond 1", 1), clTextFile::Nicht_gefunden());
    clTextFile zweiter;
    EXPECT_EQ(zweiter.GetSection("Mars 1", 1), clTextFile::Nicht_gefunden());
    EXPECT_EQ(messages.count(), 1);

    // Another file, and a chart kind without a file (the bare folder), each once.
    EXPECT_EQ(r.GetSection("Zeichen 1", 0), clTextFile::Nicht_gefunden());
    EXPECT_EQ(r.GetSection("Sonne 4", 5), clTextFile::Nicht_gefunden());
    EXPECT_EQ(r.GetSection("Sonne 5", 5), clTextFile::Nicht_gefunden());
    ASSERT_EQ(messages.count(), 3);
    EXPECT_EQ(messages.last().text, "Datei mit Texten nicht gefunden: " + programFolder() + "texte/");

    // A new key tries the file again: once it is there, it answers.
    installiere("erste_gewinnt.TXT");
    EXPECT_EQ(r.GetSection("Sonne H10", 1), QStringLiteral("Erster Text.\r\n"));
    EXPECT_EQ(messages.count(), 3);
}

TEST_F(TextFileTest, WindowsCodePageOrUtf8AfterItsMarkAndEveryLineEnd) {
    const struct {
        const char* name;
        QByteArray bytes;
    } faelle[] = {
        {"Windows-1252, CR LF", QByteArray("<SECTION>Zw\xF6lf\r\nM\xE4rz \x80 \x93gut\x94\r\n</SECTION>\r\n")},
        {"Windows-1252, CR", QByteArray("<SECTION>Zw\xF6lf\rM\xE4rz \x80 \x93gut\x94\r</SECTION>\r")},
        {"UTF-8 with mark, LF", QByteArray("\xEF\xBB\xBF<SECTION>Zwölf\nMärz € “gut”\n</SECTION>\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(f.bytes);
        clTextFile r;
        EXPECT_EQ(r.GetSection(QStringLiteral("Zwölf"), 1), QStringLiteral("März € “gut”\r\n"));
    }
    // Without the mark, UTF-8 bytes are read as Windows-1252.
    EXPECT_EQ(clTextFile::Dekodieren("M\xC3\xA4rz"), QStringLiteral("MÃ¤rz"));
}

TEST(RemoveTags, TheTextPanelDropsEveryTag) {
    const struct {
        const char* text;
        const char* ohne;
    } faelle[] = {
        {"a <BOLD>b</BOLD> c", "a b c"},
        {"x <B>  y <I>  z", "x y   z"},  // blanks after a tag go, except after the last one
        {"<HEAD>Titel</HEAD>\r\n  Text", "Titel\r\n  Text"},
        {"<A><B>direkt", "direkt"},
        {"<TEXT NOT FOUND>", ""},
        {"Wie <INCLUDE>Gruss</INCLUDE> hier", "Wie Gruss hier"},
        {"  frei stehend", "  frei stehend"},
        {"a < b", "a < b"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(texts::FormText::Remove_Tags(QString::fromUtf8(f.text)).toStdString(), f.ohne) << f.text;
}

}  // namespace
}  // namespace morvalen::testing
