// The horoscope browser: its list lines, kinds and search result, the name search, and what New,
// Edit, Delete, OK, Cancel and the close box leave in Horoskop_akt.
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

#include "RoadFixture.h"
#include "database/windows/Horoskopliste.h"
#include "database/windows/Namenssuche.h"
#include "database/windows/fHorosDB.h"

using namespace morvalen;
using morvalen::dbfenster::Ausgang;
using morvalen::dialoge::Dialog;

namespace {

class Browser : public morvalen::testing::RoadTest {
protected:
    void TearDown() override {
        fHorosDB::Geloescht_Hook() = nullptr;
        RoadTest::TearDown();
    }
    static QComboBox* arten(QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("Combo_Typ")); }
    static void waehle(QListView* l, const QString& name) {
        const QStringList z = zeilen(l);
        for (int i = 0; i < z.size(); ++i)
            if (z[i].startsWith(name + QLatin1Char(' '))) {
                zeileWaehlen(l, i);
                return;
            }
        ADD_FAILURE() << "no line " << name.toStdString();
    }
    static void artWaehlen(QComboBox* c, long id) {
        c->setCurrentIndex(c->findData(QVariant::fromValue<qlonglong>(id)));
    }
};

TEST_F(Browser, LineKeepsNameDateAndKindInTheirColumns) {
    const QString vierzig = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789WXYZ");
    ASSERT_EQ(vierzig.size(), 40);
    struct Fall {
        QString name;
        const char* code;
        long ordner;
        const char* locale;
        QString zeile;
    } faelle[] = {
        // A name longer than its column ends in "…" there: names that begin alike do not read as one.
        {vierzig, "RAD", 1, "de_DE", QStringLiteral("Abcdefghijklmnopqrstuvwxyz012345…  15.07.1985   Radix")},
        {vierzig, "RAD", 9999, "de_DE", QStringLiteral("Abcdefghijklmnopqrstuvwxyz01… -Tmp 15.07.1985   Radix")},
        {vierzig.left(33), "RAD", 1, "de_DE", QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456  15.07.1985   Radix")},
        {QStringLiteral("Hohenzollern-Sigmaringen Maximilian"), "RAD", 1, "de_DE",
         QStringLiteral("Hohenzollern-Sigmaringen Maximil…  15.07.1985   Radix")},
        {QStringLiteral("Eva"), "TRA", 9999, "de_DE",
         QStringLiteral("Eva                           -Tmp 15.07.1985   Transit")},
        {QStringLiteral("Eva"), "SOL", 1, "en_US",
         QStringLiteral("Eva                                07/15/1985   Solar")},
    };
    for (const Fall& f : faelle) {
        setLocale(QString::fromLatin1(f.locale));
        const long id = zeile(f.name, f.code, f.ordner, 15, 7, 1985);
        QSqlQuery q =
            run(QStringLiteral("SELECT * FROM vPerson_short WHERE id = ?"), {QVariant::fromValue<qlonglong>(id)});
        ASSERT_TRUE(q.next());
        const QString z = fHorosDB::Gen_ListName(q.record());
        EXPECT_EQ(z, f.zeile) << f.code << " " << f.locale;
    }
}

TEST_F(Browser, NameSearchBisectsToTheFirstMatchingLine) {
    const QStringList zeilen = {QStringLiteral("Maier"),  QStringLiteral("Mueller"), QStringLiteral("Müller"),
                                QStringLiteral("müller"), QStringLiteral("Münster"), QStringLiteral("Zander")};
    const QStringList viele = {QStringLiteral("Anna"),    QStringLiteral("Bauer 1"), QStringLiteral("Bauer 2"),
                               QStringLiteral("Bauer 3"), QStringLiteral("Bauer 4"), QStringLiteral("Bauer 5"),
                               QStringLiteral("Bauer 6"), QStringLiteral("Bauer 7"), QStringLiteral("Zoe")};
    // Sorted by their letters first: an accent tells lines apart only where the letters are equal.
    const QStringList akzent = {QStringLiteral("Mülheim"), QStringLiteral("Mullis"), QStringLiteral("Mülln"),
                                QStringLiteral("Straße 1"), QStringLiteral("Strasse 2")};
    struct Fall {
        const QStringList* liste;
        const char* text;
        int zeile;
    } faelle[] = {
        {&zeilen, "mü", 2},                           // umlauts and case alike: the first "Mü..."
        {&zeilen, "MÜN", 4},                          //
        {&zeilen, "mue", 1},                          // "ue" is not "ü"
        {&zeilen, "b", 0},                            // no match: the first line that sorts after the text
        {&zeilen, "Mx", 5},                           //
        {&zeilen, "zz", 5},                           // after every line: the last line
        {&zeilen, "", -1},                            // nothing typed: nothing to select
        {&viele, "bau", 1},                           // the probe lands in the middle of the Bauers: back to the first
        {&viele, "BAUER 7", 7}, {&akzent, "mul", 1},  // past Mülheim, whose beginning sorts after the text
        {&akzent, "müll", 2},                         // past Mullis
        {&akzent, "mulm", 3},                         // no match: where the text would stand
        {&akzent, "straß", 3},                        // ß is ss
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(dbfenster::Namen_suchen(*f.liste, QString::fromUtf8(f.text)), f.zeile) << f.text;
    EXPECT_EQ(dbfenster::Namen_suchen(QStringList(), QStringLiteral("a")), -1);
}

TEST_F(Browser, OpensOnTheCurrentKindOrAllKindsOrTheSearchResult) {
    zeile(QStringLiteral("Sonja"), "SOL");
    zeile(QStringLiteral("Rudi"), "RAD");
    const long tmp = zeile(QStringLiteral("Tim"), "TRA", 9999);
    const long rudi2 = zeile(QStringLiteral("Rita"), "RAD");

    // Opened for stored solar charts: the solar kind, only solar charts.
    Horoskop_akt.Typ_ID(art("SOL"));
    {
        fHorosDB::Form f;
        EXPECT_EQ(arten(&f)->currentText(), QStringLiteral("Solar"));
        EXPECT_EQ(namen(liste(&f)), QStringList{QStringLiteral("Sonja")});
        // The kind box offers every kind but the period and current-sky kinds, then all kinds.
        QStringList codes;
        for (int i = 0; i < arten(&f)->count(); ++i) codes << arten(&f)->itemText(i);
        EXPECT_EQ(codes.size(), 11);
        EXPECT_EQ(codes.last(), QStringLiteral("alle Horoskoparten"));
        EXPECT_EQ(arten(&f)->itemData(10).toLongLong(), 0);
    }
    // Opened with no kind (series print): all kinds, temporary charts included, by name.
    Horoskop_akt.Typ_ID(0);
    {
        fHorosDB::Form f;
        EXPECT_EQ(arten(&f)->currentText(), QStringLiteral("alle Horoskoparten"));
        EXPECT_EQ(namen(liste(&f)), (QStringList{"Rita", "Rudi", "Sonja", "Tim"}));
    }
    // While the search result holds ids, it is listed whatever the kind box says; an id without
    // a row is reported and skipped.
    Suchergebnis = std::make_unique<clVektorID>();
    Suchergebnis->AddItem(tmp);
    Suchergebnis->AddItem(4711);
    Suchergebnis->AddItem(rudi2);
    Horoskop_akt.Typ_ID(art("SOL"));
    Horoskop_akt.id(rudi2);
    {
        fHorosDB::Form f;
        EXPECT_EQ(arten(&f)->currentText(), QStringLiteral("Solar"));
        EXPECT_EQ(namen(liste(&f)), (QStringList{"Rita", "Tim"}));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("ID in vPerson_short nicht gefunden: 4711"));
        EXPECT_EQ(messages.last().title, QStringLiteral("fHorosDB.Fill_ListHoroskop"));
        // The current horoscope's line is selected.
        EXPECT_TRUE(gewaehlteZeile(liste(&f)).startsWith(QStringLiteral("Rita ")));

        // Choosing a kind lists that kind and drops the search result.
        artWaehlen(arten(&f), art("RAD"));
        EXPECT_EQ(namen(liste(&f)), (QStringList{"Rita", "Rudi"}));
        EXPECT_EQ(Suchergebnis, nullptr);
    }
}

TEST_F(Browser, LinesSortWithoutRegardToCaseByNameThenDateThenKind) {
    const long a = zeile(QStringLiteral("meier"), "TRA", 1, 1, 2, 1990);
    const long b = zeile(QStringLiteral("Meier"), "RAD", 1, 1, 2, 1990);
    const long c = zeile(QStringLiteral("MEIER"), "RAD", 1, 1, 1, 1990);
    const long d = zeile(QStringLiteral("Ärger"), "RAD");
    const long e = zeile(QStringLiteral("anton"), "SOL");
    // From a search result the ids come in any order; the list sorts them all the same.
    Suchergebnis = std::make_unique<clVektorID>();
    for (long id : {a, b, c, d, e}) Suchergebnis->AddItem(id);
    fHorosDB::Form f;
    const QStringList z = zeilen(liste(&f));
    ASSERT_EQ(z.size(), 5);
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("anton")));
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("Ärger")));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("MEIER")) && z[2].contains(QStringLiteral("01.01.1990")));
    EXPECT_TRUE(z[3].contains(QStringLiteral("Radix")));
    EXPECT_TRUE(z[4].contains(QStringLiteral("Transit")));
}

TEST_F(Browser, ListModelSortsAsTheWholeLinesCompare) {
    // Names whose letters run into the date column when folded (ß is ss), accents, case, the
    // temporary mark, equal names on other dates and kinds, equal lines, and names cut at 33
    // characters.
    const char* const namen[] = {"Straße",
                                 "Strasse",
                                 "STRASSE",
                                 "Straßen",
                                 "Müller",
                                 "Mueller",
                                 "Muller",
                                 "müller",
                                 "Ärger",
                                 "Ar",
                                 "Éva",
                                 "Eva",
                                 "ß",
                                 "ss",
                                 "Straße X",
                                 "Strasse X",
                                 "Abcdefghijklmnopqrstuvwxyzabcdefgh1",
                                 "Abcdefghijklmnopqrstuvwxyzabcdefgh2"};
    std::vector<dbfenster::Horoskopeintrag> eintraege;
    long id = 0;
    for (const char* n : namen)
        for (int variante = 0; variante < 5; ++variante) {  // the fifth line equals the first
            dbfenster::Horoskopeintrag e;
            e.id = ++id;
            e.name = QString::fromUtf8(n);
            e.ordner = variante == 3 ? 9999 : 1;
            e.tag = 1 + variante % 2;
            e.monat = 2;
            e.jahr = 1990 + variante % 4;
            e.art = variante == 2 ? QStringLiteral("Transit") : QStringLiteral("Radix");
            eintraege.push_back(e);
        }
    // Reversed, so that the sorting has work to do; expected is the order the list had when every
    // line was formed and compared whole (equal lines in the order they came).
    std::reverse(eintraege.begin(), eintraege.end());
    std::vector<dbfenster::Horoskopeintrag> erwartet = eintraege;
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const auto& a, const auto& b) {
        return db::compareNoCase(fHorosDB::Gen_ListName(a), fHorosDB::Gen_ListName(b)) < 0;
    });
    dbfenster::Horoskopliste modell([](const dbfenster::Horoskopeintrag& e) { return fHorosDB::Gen_ListName(e); });
    modell.Setze(eintraege, &fHorosDB::Sortierung());
    ASSERT_EQ(modell.rowCount(), static_cast<int>(erwartet.size()));
    for (int i = 0; i < modell.rowCount(); ++i) {
        EXPECT_EQ(modell.Id(i), erwartet[static_cast<size_t>(i)].id) << i;
        EXPECT_EQ(modell.Zeile(i), fHorosDB::Gen_ListName(erwartet[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(modell.Zeile_von(erwartet[5].id), 5);
    EXPECT_EQ(modell.Zeile_von(4711), -1);
}

TEST_F(Browser, ListModelSortsShortAndLongBeginningsAsTheWholeLines) {
    // A sorting whose beginning is the bare name, followed in the line by "|" (after the letters):
    // names shorter than the letters the sorting compares first, longer ones that share those
    // letters and differ later, case, accents and ß, and equal names on other dates.
    const char* const namen[] = {"Al",
                                 "al",
                                 "Alb",
                                 "Albrecht",
                                 "Albrechtsberger",
                                 "ALBRECHTSBERGER",
                                 "Albrechtsbergerin",
                                 "Albrechtsbergen",
                                 "Ålbrecht",
                                 "ß",
                                 "ss",
                                 "Straßenbahnfahrer",
                                 "Strassenbahnfahrerin",
                                 "Z",
                                 ""};
    auto zeileVon = [](const dbfenster::Horoskopeintrag& e) {
        return e.name + QStringLiteral("|") + QString::number(e.jahr);
    };
    const dbfenster::Horoskopliste::Sortierung sortierung{
        [](const dbfenster::Horoskopeintrag& e) { return db::noCaseKey(e.name); },
        [zeileVon](const dbfenster::Horoskopeintrag& e, const db::NoCaseKey&) { return db::noCaseKey(zeileVon(e)); }};
    std::vector<dbfenster::Horoskopeintrag> eintraege;
    long id = 0;
    for (const char* n : namen)
        for (int jahr : {1990, 1980, 1990}) {
            dbfenster::Horoskopeintrag e;
            e.id = ++id;
            e.name = QString::fromUtf8(n);
            e.jahr = jahr;
            eintraege.push_back(e);
        }
    std::reverse(eintraege.begin(), eintraege.end());
    std::vector<dbfenster::Horoskopeintrag> erwartet = eintraege;
    std::stable_sort(erwartet.begin(), erwartet.end(),
                     [&](const auto& a, const auto& b) { return db::compareNoCase(zeileVon(a), zeileVon(b)) < 0; });
    dbfenster::Horoskopliste modell(zeileVon);
    modell.Setze(eintraege, &sortierung);
    ASSERT_EQ(modell.rowCount(), static_cast<int>(erwartet.size()));
    for (int i = 0; i < modell.rowCount(); ++i)
        EXPECT_EQ(modell.Id(i), erwartet[static_cast<size_t>(i)].id) << i << " " << modell.Zeile(i).toStdString();
}

TEST_F(Browser, TypingSelectsTheFirstLineThatBeginsWithTheText) {
    for (const char* n : {"Maier", "Münster", "Müller", "müller", "Zander"}) zeile(QString::fromUtf8(n), "RAD");
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDB::Form f;
    f.show();
    auto* inp = f.findChild<QLineEdit*>(QStringLiteral("inpName"));
    QListView* l = liste(&f);

    // Typed one character after the other.
    inp->insert(QStringLiteral("m"));
    EXPECT_TRUE(gewaehlteZeile(l).startsWith(QStringLiteral("Maier")));
    inp->insert(QStringLiteral("ü"));
    EXPECT_EQ(aktuelleZeile(l), 1);
    EXPECT_TRUE(gewaehlteZeile(l).startsWith(QStringLiteral("Müller")));
    EXPECT_TRUE(l->isVisible() && l->isEnabled());

    inp->setText(QStringLiteral("zz"));
    EXPECT_EQ(gewaehlteZeile(l).left(6), QStringLiteral("Zander"));
    // Emptying the field leaves the selection where it is.
    inp->clear();
    EXPECT_EQ(gewaehlteZeile(l).left(6), QStringLiteral("Zander"));
}

// Names that differ by an accent only: the list sorts them by their letters first, so the line of
// Müller (1990) stands before that of Muller (1995); typing still selects the first line that
// begins with the text under the list's own comparison, where ü is not u.
// Names longer than their column end in "…" there; a name typed whole, or as far as the line shows
// it, selects the first of the lines that show its beginning, not the line after them.
TEST_F(Browser, TypingALongNameSelectsTheLinesThatShowItsBeginning) {
    for (const char* n : {"Hohenzollern-Sigmaringen Maximilian 1", "Hohenzollern-Sigmaringen Maximilian 2",
                          "Hohenzollern-Sigmaringen Maximilian 3", "Zander"})
        zeile(QString::fromUtf8(n), "RAD");
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDB::Form f;
    f.show();
    auto* inp = f.findChild<QLineEdit*>(QStringLiteral("inpName"));
    QListView* l = liste(&f);
    for (const char* text : {"Hohenzollern-Sigmaringen Maximilian 2", "Hohenzollern-Sigmaringen Maximil",
                             "hohenzollern-sigmaringen maximilian"}) {
        SCOPED_TRACE(text);
        inp->setText(QStringLiteral("Zz"));
        inp->setText(QString::fromUtf8(text));
        EXPECT_EQ(aktuelleZeile(l), 0);
        EXPECT_TRUE(gewaehlteZeile(l).startsWith(QStringLiteral("Hohenzollern-Sigmaringen Maximil…")));
    }
}

TEST_F(Browser, TypingTellsNamesThatDifferByAnAccentApart) {
    zeile(QString::fromUtf8("Müller"), "RAD", 1, 1, 1, 1990);
    zeile(QStringLiteral("Muller"), "RAD", 1, 17, 5, 1995);
    zeile(QStringLiteral("Maier"), "RAD");
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDB::Form f;
    f.show();
    auto* inp = f.findChild<QLineEdit*>(QStringLiteral("inpName"));
    QListView* l = liste(&f);
    ASSERT_TRUE(zeilen(l).at(1).startsWith(QString::fromUtf8("Müller ")));
    ASSERT_TRUE(zeilen(l).at(2).startsWith(QStringLiteral("Muller ")));
    const struct {
        const char* getippt;
        const char* name;
    } faelle[] = {{"mu", "Muller"},  {"Mul", "Muller"}, {"MULLER", "Muller"}, {"mü", "Müller"},
                  {"Mül", "Müller"}, {"mue", "Müller"}, {"ma", "Maier"}};
    for (const auto& c : faelle) {
        inp->clear();
        // Key by key, as typed (umlauts too).
        for (const QChar z : QString::fromUtf8(c.getippt))
            QTest::sendKeyEvent(QTest::Click, inp, Qt::Key_unknown, QString(z), Qt::NoModifier);
        EXPECT_TRUE(gewaehlteZeile(l).startsWith(QString::fromUtf8(c.name) + QLatin1Char(' ')))
            << c.getippt << " selected " << gewaehlteZeile(l).toStdString();
    }
}

TEST_F(Browser, NewNeedsAKindAndAsksForTheBaseChartOfDerivedKinds) {
    int eingaben = 0;
    long eingabeArt = -1, eingabeId = -1, eingabeRef = -1;
    QString eingabeName;
    dialoge::Setze(Dialog::Dateneingabe, [&](QWidget*) {
        ++eingaben;
        eingabeArt = Horoskop_akt.Typ_ID();
        eingabeId = Horoskop_akt.id();
        const clHoroskop* r = Horoskop_akt.Referenz_ohne_Meldung(1);
        eingabeRef = r ? r->id() : -1;
        eingabeName = Horoskop_akt.Name();
    });
    const long radix = chart(QStringLiteral("Rosa"));
    zeile(QStringLiteral("Conny"), "COM");

    // "alle Horoskoparten": the message, no dialog.
    Horoskop_akt.Typ_ID(0);
    {
        fHorosDB::Form f;
        klicke(&f, "comNeu");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Bitte vorher eine Horoskopart auswählen."));
        EXPECT_EQ(messages.last().title, QStringLiteral("fHoroskopDB.comNeu"));
        EXPECT_EQ(eingaben, 0);
    }

    // The planetary clock goes to the birth-data dialog without a base chart.
    messages.clear();
    Horoskop_akt.Typ_ID(art("PUZ"));
    {
        fHorosDB::Form f;
        artWaehlen(arten(&f), art("PUZ"));
        klicke(&f, "comNeu");
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(eingaben, 1);
        EXPECT_EQ(eingabeArt, art("PUZ"));
        EXPECT_EQ(eingabeId, 0);
    }

    // A transit answered "No" offers the stored combins; cancelling that chooser opens no entry
    // dialog and does not refill the list.
    messages.clear();
    Horoskop_akt.Typ_ID(art("TRA"));
    {
        fHorosDB::Form f;
        messages.answerNext(platform::vbNo);
        QString titel;
        QStringList angeboten;
        beimNaechstenDialog([&](QDialog* d) {
            titel = d->windowTitle();
            angeboten = zeilen(liste(d));
            zeile(QStringLiteral("Neu im Hintergrund"), "TRA");
            klicke(d, "comCancel");
        });
        klicke(&f, "comNeu");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Basishoroskop"));
        EXPECT_EQ(messages.last().style, platform::vbYesNoCancel + platform::vbQuestion);
        EXPECT_EQ(titel, QStringLiteral("Combin auswählen"));
        EXPECT_EQ(angeboten, QStringList{QStringLiteral("Conny")});
        EXPECT_EQ(eingaben, 1);
        EXPECT_EQ(anzahl(liste(&f)), 0);
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("TRA"));
    }

    // "Yes" and a radix chosen: the entry dialog gets the new kind, id 0 and the radix as its
    // only reference, with the radix's data as starting values.
    messages.clear();
    Horoskop_akt.Typ_ID(art("TRA"));
    {
        fHorosDB::Form f;
        messages.answerNext(platform::vbYes);
        beimNaechstenDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Radix auswählen"));
            zeileWaehlen(liste(d), 0);
            klicke(d, "comOK");
        });
        klicke(&f, "comNeu");
        EXPECT_EQ(eingaben, 2);
        EXPECT_EQ(eingabeArt, art("TRA"));
        EXPECT_EQ(eingabeId, 0);
        EXPECT_EQ(eingabeRef, radix);
        EXPECT_EQ(eingabeName, QStringLiteral("Rosa"));
    }
}

TEST_F(Browser, NewForAKindWithoutItsDialogOffersNothing) {
    Horoskop_akt.Typ_ID(art("SOL"));
    fHorosDB::Form f;
    klicke(&f, "comNeu");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("SOL"));
}

TEST_F(Browser, EditLoadsTheChartOpensItsDialogAndRefills) {
    const long radix = chart(QStringLiteral("Rosa"));
    long gesehen = 0;
    dialoge::Setze(Dialog::Dateneingabe, [&](QWidget*) {
        gesehen = Horoskop_akt.id();
        run(QStringLiteral("UPDATE Person SET Name = 'Rosalie' WHERE id = ?"), {QVariant::fromValue<qlonglong>(radix)});
    });
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDB::Form f;
    // Edit without a selected line does nothing.
    klicke(&f, "comEdit");
    EXPECT_EQ(gesehen, 0);
    waehle(liste(&f), QStringLiteral("Rosa"));
    klicke(&f, "comEdit");
    EXPECT_EQ(gesehen, radix);
    EXPECT_EQ(Horoskop_akt.id(), radix);
    EXPECT_EQ(namen(liste(&f)), QStringList{QStringLiteral("Rosalie")});
    EXPECT_TRUE(f.Horoskop_veraendert());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Browser, DeleteAsksRemovesTheChartAndForgetsItEverywhere) {
    const long a = zeile(QStringLiteral("Anna"), "RAD");
    const long b = zeile(QStringLiteral("Berta"), "RAD");
    Suchergebnis = std::make_unique<clVektorID>();
    Suchergebnis->AddItem(b);
    Suchergebnis->AddItem(a);
    Suchergebnis->AddItem(b);
    std::vector<long> gemeldet;
    fHorosDB::Geloescht_Hook() = [&](long id) { gemeldet.push_back(id); };
    Horoskop_akt.Typ_ID(art("RAD"));
    Horoskop_akt.id(a);
    fHorosDB::Form f;
    liste(&f)->clearSelection();

    klicke(&f, "comDelete");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Bitte vorher Horoskop auswählen"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Horoskop löschen"));

    waehle(liste(&f), QStringLiteral("Berta"));
    messages.answerNext(platform::vbNo);
    klicke(&f, "comDelete");
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Soll das Horoskop \nBerta ")));
    EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("\n wirklich gelöscht werden ?")));
    // Enter keeps the chart: "Nein" is the default answer.
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person WHERE id = ?"), {QVariant::fromValue<qlonglong>(b)}), 1);

    messages.answerNext(platform::vbYes);
    klicke(&f, "comDelete");
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person WHERE id = ?"), {QVariant::fromValue<qlonglong>(b)}), 0);
    // The list comes from the query now, and the search result no longer holds the id.
    EXPECT_EQ(namen(liste(&f)), QStringList{QStringLiteral("Anna")});
    ASSERT_NE(Suchergebnis, nullptr);
    EXPECT_EQ(Suchergebnis->ItemCount(), 1);
    Suchergebnis->MoveFirst();
    EXPECT_EQ(Suchergebnis->Item(), a);
    EXPECT_EQ(gemeldet, std::vector<long>{b});
    // The current horoscope is not touched.
    EXPECT_EQ(Horoskop_akt.id(), a);
}

TEST_F(Browser, OkCancelEscapeAndCloseBoxEachLeaveTheirOwnState) {
    const long radix = chart(QStringLiteral("Rosa"));
    const long transit = chart(QStringLiteral("Theo"), "TRA");
    struct Fall {
        Weg weg;
        long idDanach;
        long artDanach;
        bool suchergebnisBleibt;
        Ausgang ausgang;
    } faelle[] = {
        // OK on a chart of another kind (the kind box switched): loaded under its own kind.
        {Weg::OK, transit, art("TRA"), true, Ausgang::OK},
        {Weg::Abbruch, 0, art("RAD"), false, Ausgang::Abbruch},
        {Weg::Esc, 0, art("RAD"), false, Ausgang::Abbruch},
        {Weg::Schliessfeld, radix, art("RAD"), false, Ausgang::Schliessfeld},
    };
    for (const Fall& fall : faelle) {
        Reset_Horoskop_akt();
        Horoskop_akt.Load_Horoskop(radix);
        Suchergebnis = std::make_unique<clVektorID>();
        fHorosDB::Ergebnis e;
        beimNaechstenDialog([&](QDialog* d) {
            beenden(d, fall.weg, [&] {
                artWaehlen(arten(d), art("TRA"));
                waehle(liste(d), QStringLiteral("Theo"));
            });
        });
        // Choosing a kind drops the search result: make a fresh one for the OK case afterwards.
        e = fHorosDB::Show();
        if (fall.weg == Weg::OK) {
            EXPECT_EQ(Suchergebnis, nullptr);
        }
        EXPECT_EQ(e.ausgang, fall.ausgang);
        EXPECT_EQ(Horoskop_akt.id(), fall.idDanach);
        EXPECT_EQ(Horoskop_akt.Typ_ID(), fall.artDanach);
        if (fall.weg != Weg::OK) {
            EXPECT_EQ(Suchergebnis != nullptr, fall.suchergebnisBleibt);
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Browser, ASearchResultEndsWithItsBrowserSoALaterChooserListsWhatItsBoxesSay) {
    const long anna = zeile(QStringLiteral("Anna"), "RAD");
    zeile(QStringLiteral("Bert"), "RAD");
    zeile(QStringLiteral("Sonja"), "SOL");
    dialoge::Setze(Dialog::fSearchDB, [anna](QWidget*) { Suchergebnis->AddItem(anna); });
    for (const Weg weg : {Weg::OK, Weg::Schliessfeld, Weg::Abbruch, Weg::Esc}) {
        SCOPED_TRACE(static_cast<int>(weg));
        Horoskop_akt.Typ_ID(art("RAD"));
        beimNaechstenDialog([&](QDialog* d) {
            klicke(d, "comSearch");
            EXPECT_EQ(namen(liste(d)), QStringList{QStringLiteral("Anna")});
            beenden(d, weg, [&] { waehle(liste(d), QStringLiteral("Anna")); });
        });
        fHorosDB::Show();
        EXPECT_EQ(Suchergebnis, nullptr);
        // The series print's chooser afterwards: all kinds, as its kind box says.
        Horoskop_akt.Typ_ID(0);
        fHorosDB::Form spaeter;
        EXPECT_EQ(arten(&spaeter)->currentText(), QStringLiteral("alle Horoskoparten"));
        EXPECT_EQ(namen(liste(&spaeter)), (QStringList{"Anna", "Bert", "Sonja"}));
    }
}

TEST_F(Browser, KeywordsAndExtendedSearchWaitForTheirWindows) {
    Horoskop_akt.Typ_ID(art("RAD"));
    {
        fHorosDB::Form f;
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("comKeywords"))->isEnabled());
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("comSearch"))->isEnabled());
    }
    // With a search window installed, its result fills the list.
    const long a = zeile(QStringLiteral("Anna"), "SOL");
    zeile(QStringLiteral("Bert"), "RAD");
    dialoge::Setze(Dialog::fSearchDB, [a](QWidget*) { Suchergebnis->AddItem(a); });
    fHorosDB::Form f;
    EXPECT_EQ(namen(liste(&f)), QStringList{QStringLiteral("Bert")});
    klicke(&f, "comSearch");
    EXPECT_EQ(namen(liste(&f)), QStringList{QStringLiteral("Anna")});
}

TEST_F(Browser, EnglishTexts) {
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    Horoskop_akt.Typ_ID(0);
    fHorosDB::Form f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Horoscope Database"));
    EXPECT_EQ(arten(&f)->itemText(arten(&f)->count() - 1), QStringLiteral("all horoscope types"));
    klicke(&f, "comNeu");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Please select the horoscoe type first."));
    // The tool tips stay German.
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("comOK"))->toolTip(), QStringLiteral("Horoskopgrafik anzeigen"));
}

}  // namespace
