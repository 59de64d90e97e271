// The catalogues that are told to read their tables again (the aspects after their editor closed,
// the screen layouts after one was deleted, the weightings before every distribution is shown, the
// chart kinds after the planets-and-orbs dialog closed): a reload that finds its table emptied
// meanwhile answers exactly as the first load of that empty table does, and nothing of what was
// read before shows through.
#include <functional>

#include "Katalog1Fixture.h"

namespace morvalen::testing {
namespace {

class KatalogNeuLaden : public Katalog1Test {};

// What a catalogue's readers ask of it, in the order they ask it, as one list of texts.
using Antworten = QStringList;

QString zahl(double x) { return QString::number(x); }

QString liste(const VectorCombo& c) {
    QStringList z;
    for (int i = 0; i < c.count(); ++i) z << c.itemText(i) + QLatin1Char('=') + QString::number(c.itemData(i));
    return z.join(QLatin1Char(',')) + QStringLiteral(" current ") + QString::number(c.currentIndex());
}

Antworten aspekte() {
    clCAspekte& k = Config_Aspekte;
    Antworten a{zahl(k.Anzahl())};
    // Lookups, then the fields of the current aspect, as the aspect computation and the data panel
    // read them.
    a << zahl(k.Find_ID(4)) << k.Name_kurz() << k.Name() << zahl(k.Winkel()) << zahl(k.id());
    a << zahl(k.Find_kurz(QStringLiteral("TRI"))) << k.Name_kurz() << zahl(k.Max_Orbis());
    a << zahl(k.Find_Winkel(400)) << k.Zeichen() << (k.Harmonisch() ? "harmonious" : "tense");
    a << (k.IsMainaspekt_Id(0) ? "main" : "not main") << (k.IsMainaspekt_Id(2) ? "main" : "not main");
    VectorCombo c;
    k.Fill_Combo(c, true);
    a << liste(c);
    return a;
}

Antworten darstellungen() {
    clCDarstellungen& k = Config_Darstellungen;
    Antworten a;
    VectorCombo c;
    k.Fill_Combo(c, 1);
    a << liste(c) << zahl(k.Default_ID());
    // The readers' fall-back: the kind's layout, else "Standard"; the flags only of a layout found.
    for (long id : {1L, k.Default_ID()}) {
        const int gefunden = k.Find_ID(id);
        a << QStringLiteral("Find_ID(%1)=%2").arg(id).arg(gefunden);
        if (!gefunden) continue;
        a << k.Name() << zahl(k.id()) << (k.Mittelkreis_leer() ? "empty centre" : "lines through the centre");
        for (long aspekt = 1; aspekt <= 16; ++aspekt) a << zahl(k.Aspekt_Darstellung_Aktiv(aspekt));
        break;
    }
    return a;
}

Antworten gewichtung() {
    clCGewichtung& k = Config_Gewichtung;
    // The data panel reloads the user's set before it reads the flag and the weights.
    Antworten a;
    for (int p = 0; p <= 17; ++p) a << QStringLiteral("%1:%2/%3").arg(p).arg(k.Planet_Zeichen(p)).arg(k.Planet_Haus(p));
    a << (k.Planeten_ZuH ? "sign and house" : "sign only");
    return a;
}

Antworten horoskoparten() {
    clCHoroskopart& k = Config_Horoskopart;
    Antworten a;
    a << zahl(k.Find_ID(3)) << zahl(k.id()) << k.Name_kurz() << k.Name() << zahl(k.Darstellung());
    a << zahl(k.Find_Short(QStringLiteral("RAD"))) << k.Name_kurz() << zahl(k.Haeusersystem());
    for (int p = 1; p <= 16; ++p) a << QStringLiteral("%1:%2/%3").arg(p).arg(k.Planet_aktiv(p)).arg(k.Planet_Orbis(p));
    for (long as = 1; as <= 16; ++as)
        a << QStringLiteral("a%1:%2/%3").arg(as).arg(k.Aspekt_Aktiv(as)).arg(k.Aspekt_Orbis(as));
    VectorCombo c;
    k.Fill_Combo(c, 1, true, true);
    a << liste(c);
    return a;
}

TEST_F(KatalogNeuLaden, AReloadOfAnEmptiedTableAnswersAsTheFirstLoadOfIt) {
    const struct {
        const char* fall;
        // What the table held before (where the shipped rows would hide the fault), and how it is
        // emptied.
        std::vector<const char*> vorher;
        std::vector<const char*> leeren;
        std::function<void()> neuLaden;
        std::function<Antworten()> fragen;
    } faelle[] = {
        {"aspects", {}, {"DELETE FROM C_Aspekte"}, [] { Config_Aspekte.Invalidate(); }, aspekte},
        {"screen layouts",
         {},
         {"DELETE FROM C_Darstellungen_Aspekte_Grafik", "DELETE FROM C_Darstellungen_Def"},
         [] { Config_Darstellungen.Invalidate(); },
         darstellungen},
        // Only the user's set, which differed from the factory set: the reload falls back to the
        // factory set, as the first load does.
        {"weightings, the user's set",
         {"UPDATE C_Gewichtung_Planet SET Gewichtung_Zeichen = 9, Gewichtung_Haus = 7 WHERE Gewichtung_Id IN "
          "(SELECT id FROM C_Gewichtung_Def WHERE Standard = 0)",
          "UPDATE C_Gewichtung_Def SET Planet_im_haus = 1 WHERE Standard = 0"},
         {"DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id IN (SELECT id FROM C_Gewichtung_Def WHERE "
          "Standard = 0)"},
         [] { Config_Gewichtung.Reload(); },
         gewichtung},
        {"weightings, both sets",
         {},
         {"DELETE FROM C_Gewichtung_Planet"},
         [] { Config_Gewichtung.Reload(); },
         gewichtung},
        {"chart kinds", {}, {"DELETE FROM C_Horoskop_Arten_Def"}, [] { Config_Horoskopart.Reset(); }, horoskoparten},
        {"the kinds' points and aspects",
         {},
         {"DELETE FROM C_Horoskop_Arten_Planeten", "DELETE FROM C_Horoskop_Arten_Aspekte"},
         [] { Config_Horoskopart.Reset(); },
         horoskoparten},
    };
    const auto meldungen = [this] {
        QStringList m;
        for (const auto& x : messages.messages()) m << x.title + QStringLiteral(": ") + x.text;
        return m;
    };
    const auto text = [](const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        freshDatabase();
        for (const char* sql : f.vorher) exec(QString::fromUtf8(sql));
        const Antworten voll = f.fragen();
        ASSERT_TRUE(messages.messages().empty()) << text(meldungen());
        for (const char* sql : f.leeren) exec(QString::fromUtf8(sql));

        f.neuLaden();
        const Antworten neu = f.fragen();
        const QStringList neuGemeldet = meldungen();

        // The same empty table met by a catalogue that has read nothing yet.
        resetCatalogues();
        messages.clear();
        const Antworten erst = f.fragen();

        EXPECT_NE(text(erst), text(voll)) << "emptying the table changed nothing the readers see";
        EXPECT_EQ(text(neu), text(erst));
        EXPECT_EQ(text(neuGemeldet), text(meldungen()));
        EXPECT_FALSE(neuGemeldet.empty()) << "the empty table went unreported";
    }
}

}  // namespace
}  // namespace morvalen::testing
