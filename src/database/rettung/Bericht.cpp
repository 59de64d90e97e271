/*
 * Puts into words, in German or English, what a repair did to a damaged database, from the records
 * a Hauptbuch and the callers hand in; it neither opens nor changes a database. Rettungsbericht
 * picks between two texts: a short one for a copy without loss, and a long one that Verlustbericht
 * builds from an opening sentence and one paragraph for each kind of finding, in a fixed order.
 * The functions ending in "zeilen" each turn one vector of records into a list of lines, which
 * Verlustbericht indents below its paragraphs. They share no state beyond the small helpers for
 * quotation marks, one-line texts and runs of numbers, so they can be called in any order.
 */
#include "database/rettung/Rettung.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "database/rettung/Aufraeumen.h"
#include "database/rettung/Hauptbuch.h"

namespace morvalen::wartung {

using namespace rettung;

namespace {

// A text as one line of a report: a line break shows as "⏎", another control character as "�".
QString einzeilig(const QString& t) {
    // Works character by character, so a line break of two characters, "\r\n", shows as two marks.
    // The length is checked on the replaced text, which is as long as the original.
    QString s;
    for (const QChar c : t)
        s += c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(0x23ce)
             : c.category() == QChar::Other_Control           ? QChar(0xfffd)
                                                              : c;
    // The result has at most 60 QChars: a text of exactly 60 stays whole, one of 61 keeps its
    // first 59 and gets the ellipsis as the 60th.
    return s.size() > 60 ? s.left(59) + QChar(0x2026) : s;
}

// The quotation marks of a name in a report line: German ones, or plain ones in English.
std::pair<QString, QString> anfuehrung(bool englisch) {
    // The callers unpack the pair as opening and closing mark and put them round the name as
    // arguments of their own, so that one template serves both languages.
    if (englisch) return {QStringLiteral("\""), QStringLiteral("\"")};
    return {QStringLiteral("„"), QStringLiteral("“")};
}

// The report on a database copied into a new file without loss; not `ganz` when a
// row read there held nothing readable (the version a copy then took from the tables).
QString Kopiebericht(bool englisch, const QString& art, const QString& file, const QString& defekt, bool ganz) {
    // The four texts go in with a single arg call, which fills all the places in one pass: a "%1"
    // inside a file name stays as it is. The number of a place decides which text it gets, not its
    // position, which is why "%4" may stand before "%3".
    if (englisch)
        return QStringLiteral(
                   "The %1 database %2 was damaged; %4 was copied into a new file. The damaged file is "
                   "kept as %3.")
            .arg(art, file, defekt,
                 ganz ? QStringLiteral("all of its content") : QStringLiteral("everything readable"));
    return QStringLiteral(
               "Die %1-Datenbank %2 war beschädigt; %4 wurde in eine neue Datei übernommen. Die "
               "beschädigte Datei bleibt als %3 erhalten.")
        .arg(art, file, defekt, ganz ? QStringLiteral("ihr ganzer Inhalt") : QStringLiteral("alles Lesbare"));
}

// The report on a database whose damaged pages cost rows, whose rows the shipped file
// made up for, or of whose definitions the user made the new file left some out.
QString Verlustbericht(const Hauptbuch& buch, bool englisch, const QString& art, const QString& file,
                       const QString& defekt) {
    // The losses are a copy of this function's own, while the lists below are references into
    // `buch`, which must stay unchanged until the report is built.
    const std::vector<Tabellenverlust> verluste = buch.verluste();
    const auto& zerrissen = buch.zerrissen;
    const auto& verschoben = buch.verschoben;
    const auto& verlorene = buch.verlorene;
    const auto& ohne = buch.ohne;
    const auto& weggelassen = buch.weggelassen;
    // Indents every line by two spaces: the prefix does it for the first line, the separator for
    // the others. An empty list would still give the two spaces, so each paragraph checks that its
    // records are not empty before it is added.
    const auto liste = [](const QStringList& zeilen) {
        return QStringLiteral("  ") + zeilen.join(QStringLiteral("\n  "));
    };
    // Also built when there are no losses; the two openings for that case simply do not use it.
    const QString zeilen = liste(Verlustzeilen(verluste, englisch));
    // A row set apart as in doubt is lost from its table, whatever the counts say.
    const bool ersetzt =
        zerrissen.empty() && std::all_of(verluste.begin(), verluste.end(),
                                         [](const Tabellenverlust& v) { return v.verloren == 0 && !v.unbekannt; });
    // The opening sentence depends on the order of these tests. `ersetzt` is also true for an
    // empty list of losses (all_of over nothing), so both empty cases must come before it. Without
    // losses, rows moved, set apart or lost as charts make it "everything readable"; definitions
    // left out or a counter set anew cost no row and leave it at "every row". With losses, a table
    // with 0 rows lost and 12 from the shipped file reads as nothing lost, but a single table with
    // a count of -1 (unknown) turns the sentence to rows that could not be saved.
    QString bericht;
    if (verluste.empty() && (!verschoben.empty() || !ohne.empty() || !verlorene.empty() || !zerrissen.empty()))
        bericht =
            englisch ? QStringLiteral("The %1 database %2 was damaged; everything readable was copied into a new file.")
                           .arg(art, file)
                     : QStringLiteral(
                           "Die %1-Datenbank %2 war beschädigt; alles Lesbare wurde in eine neue Datei "
                           "übernommen.")
                           .arg(art, file);
    else if (verluste.empty())
        bericht = englisch ? QStringLiteral(
                                 "The %1 database %2 was damaged; every row of it was copied into a new "
                                 "file.")
                                 .arg(art, file)
                           : QStringLiteral(
                                 "Die %1-Datenbank %2 war beschädigt; jede ihrer Zeilen wurde in eine "
                                 "neue Datei übernommen.")
                                 .arg(art, file);
    else if (ersetzt && englisch)
        bericht = QStringLiteral(
                      "The %1 database %2 was damaged. Everything readable was copied into a new file, and what its "
                      "damaged pages held was taken from the shipped file; nothing is lost:\n%3")
                      .arg(art, file, zeilen);
    else if (ersetzt)
        bericht = QStringLiteral(
                      "Die %1-Datenbank %2 war beschädigt. Alles Lesbare wurde in eine neue Datei übernommen, und "
                      "was ihre beschädigten Seiten hielten, aus der ausgelieferten Datei; verloren ist nichts:\n%3")
                      .arg(art, file, zeilen);
    else if (englisch)
        bericht = QStringLiteral(
                      "The %1 database %2 was damaged. Everything readable was copied into a new file; these rows "
                      "could not be saved:\n%3")
                      .arg(art, file, zeilen);
    else
        bericht = QStringLiteral(
                      "Die %1-Datenbank %2 war beschädigt. Alles Lesbare wurde in eine neue Datei übernommen; nicht "
                      "zu retten waren:\n%3")
                      .arg(art, file, zeilen);
    // A chart without a valid number opens nowhere: it is named, and where it went.
    if (!verschoben.empty())
        bericht +=
            (englisch
                 ? QStringLiteral("\nThese horoscopes had no valid number (below 1) and could not be opened; they "
                                  "were moved with their page, number and values into the table %1, where you can "
                                  "look at them:\n%2")
                 : QStringLiteral("\nDiese Horoskope hatten keine gültige Nummer (unter 1) und ließen sich nicht "
                                  "öffnen; sie wurden mit Seite, Nummer und Werten in die Tabelle %1 verschoben, wo "
                                  "Sie sie nachsehen können:\n%2"))
                .arg(verschoben.front().fundtabelle, liste(Verschobenzeilen(verschoben, englisch)));
    // The charts lost, as the damaged file's indexes still name them, so that the user knows whom
    // to enter again; and the rows of charts no longer there, kept apart.
    if (!verlorene.empty())
        bericht +=
            (englisch ? QStringLiteral("\nThese horoscopes are lost (as the damaged file's indexes name them):\n%1")
                      : QStringLiteral("\nDiese Horoskope sind verloren (wie die Indizes der beschädigten Datei "
                                       "sie nennen):\n%1"))
                .arg(liste(Verlorenzeilen(verlorene, englisch)));
    // One table takes the rows of all these kinds, so its name comes from `buch` itself and not
    // from the first record, as it does for the charts moved above.
    if (!ohne.empty())
        bericht += (englisch ? QStringLiteral("\nRows that belong to no horoscope any more were moved into the table "
                                              "%1, where you can look at them:\n%2")
                             : QStringLiteral("\nZeilen, die zu keinem Horoskop mehr gehören, wurden in die Tabelle %1 "
                                              "verschoben, wo Sie sie nachsehen können:\n%2"))
                       .arg(buch.ohne_fundtabelle, liste(Ohnezeilen(ohne, englisch)));
    // A row the copy did not write is named, why, and where it went: one whose overflow pages are
    // in doubt may hold another row's values; one a whole index holds otherwise is not what the
    // file held there; one no index names the file no longer held.
    using Grund = Zerrissen::Grund;
    // The order of this array is the order of the paragraphs in the report, whatever order the
    // rows were found in. "%1" is the table the rows were moved to and "%2" their lines; the text
    // on cells of zeros has no "%1", since it names no such table. A new Grund needs an entry
    // here, or its rows would be missing from the report without notice.
    const struct {
        Grund grund;
        const char *en, *de;
    } absaetze[] = {
        {Grund::Kette,
         "\nThese rows ran over overflow pages that the damage broke or gave to another row as well, so that "
         "their values are not certain; they were moved with their page, number and the values read into the "
         "table %1, where you can look at them:\n%2",
         "\nDiese Zeilen reichten über Überlaufseiten, die der Schaden zerrissen oder einer anderen Zeile "
         "mitgegeben hat, so dass ihre Werte nicht sicher sind; sie wurden mit Seite, Nummer und den gelesenen "
         "Werten in die Tabelle %1 verschoben, wo Sie sie nachsehen können:\n%2"},
        {Grund::anders,
         "\nAn index of the file holds these rows with other values than their page does (a page from an older "
         "state of the file, or values the damage changed), so they were not taken; they were moved with their "
         "page, number and the values read into the table %1, beside what the index holds, where you can look "
         "at them:\n%2",
         "\nEin Index der Datei hält diese Zeilen mit anderen Werten, als ihre Seite sie hat (eine Seite aus "
         "einem älteren Stand der Datei, oder Werte, die der Schaden verändert hat), daher wurden sie nicht "
         "übernommen; sie wurden mit Seite, Nummer und den gelesenen Werten in die Tabelle %1 verschoben, neben "
         "dem, was der Index hält, wo Sie sie nachsehen können:\n%2"},
        {Grund::ungenannt,
         "\nNo index of the file names these rows (deleted rows, or an earlier save of a horoscope's rows, on a "
         "page from an older state of the file), so they were not taken; they were moved with their page, number "
         "and values into the table %1, where you can look at them:\n%2",
         "\nKein Index der Datei nennt diese Zeilen (gelöschte Zeilen oder eine frühere Speicherung der Zeilen "
         "eines Horoskops, auf einer Seite aus einem älteren Stand der Datei), daher wurden sie nicht übernommen; "
         "sie wurden mit Seite, Nummer und Werten in die Tabelle %1 verschoben, wo Sie sie nachsehen "
         "können:\n%2"},
        {Grund::uneins,
         "\nOne index of the file names these rows as their page holds them, another index does not name them "
         "at all (a page of one of them from an older state of the file), so whether the file still held them "
         "cannot be told and they were not taken; they were moved with their page, number and values into the "
         "table %1, beside what the index holds, where you can look at them:\n%2",
         "\nEin Index der Datei nennt diese Zeilen so, wie ihre Seite sie hält, ein anderer Index nennt sie gar "
         "nicht (eine Seite eines der beiden aus einem älteren Stand der Datei), daher lässt sich nicht sagen, ob "
         "die Datei sie noch hielt, und sie wurden nicht übernommen; sie wurden mit Seite, Nummer und Werten in "
         "die Tabelle %1 verschoben, neben dem, was der Index hält, wo Sie sie nachsehen können:\n%2"},
        {Grund::Nullen, "\nCells of zeros, in which nothing could be read:\n%2",
         "\nZellen aus Nullen, in denen nichts zu lesen war:\n%2"},
    };
    // One pass for each reason, so that its rows stand together under one explanation.
    for (const auto& a : absaetze) {
        // copy_if keeps the rows in the order `zerrissen` has them.
        std::vector<Zerrissen> z;
        std::copy_if(zerrissen.begin(), zerrissen.end(), std::back_inserter(z),
                     [&a](const Zerrissen& r) { return r.grund == a.grund; });
        // Besides leaving out a paragraph with nothing below it, this makes sure that z.front()
        // further down has a row to read.
        if (z.empty()) continue;
        // The texts are plain char literals with umlauts and are read as UTF-8.
        QString absatz = QString::fromUtf8(englisch ? a.en : a.de);
        // arg fills the place with the lowest number. In the text on cells of zeros that would be
        // "%2", and the table's name would take the place of the lines, hence the exception.
        if (a.grund != Grund::Nullen) absatz = absatz.arg(z.front().fundtabelle);
        // The lines are put in with replace and not with arg because they hold names from the
        // damaged file: replace does not look again at what it has inserted, so a "%2" within a
        // name stays as the user wrote it.
        bericht += absatz.replace(QLatin1String("%2"), liste(Zerrissenzeilen(z, englisch)));
    }
    // Morvalen's own tables take Morvalen's definition in the new file: a column the user added
    // there that cannot be added so stays behind, and with it what needs it.
    if (!weggelassen.empty())
        bericht += englisch ? QStringLiteral(
                                  "\nMorvalen's own tables have Morvalen's definition in the new file; "
                                  "left out of what you made yourself:\n%1")
                                  .arg(liste(Weggelassenzeilen(weggelassen, true)))
                            : QStringLiteral(
                                  "\nMorvalens eigene Tabellen haben in der neuen Datei Morvalens "
                                  "Definition; weggelassen wurde von dem, was Sie selbst angelegt "
                                  "hatten:\n%1")
                                  .arg(liste(Weggelassenzeilen(weggelassen, false)));
    // A counter set otherwise than the damaged file held it: one line each, so that the user knows
    // where the numbering of new rows goes on.
    for (const Hauptbuch::Zaehler& z : buch.zaehler)
        bericht +=
            z.zu_hoch
                ? (englisch ? QStringLiteral("\nThe numbering of table %1 stood at %2, beyond any number Morvalen "
                                             "gives; it now goes on from %3, the highest number of its rows.")
                            : QStringLiteral("\nDie Nummerierung der Tabelle %1 stand bei %2, jenseits jeder "
                                             "Nummer, die Morvalen vergibt; sie geht nun von %3 weiter, der "
                                             "höchsten Nummer ihrer Zeilen."))
                      .arg(z.tabelle, z.vorher)
                      .arg(z.nachher)
                : (englisch ? QStringLiteral("\nThe numbering of table %1 stood at %2, below a number one of "
                                             "its rows has or had; it now goes on from %3, the highest number "
                                             "of its rows.")
                            : QStringLiteral("\nDie Nummerierung der Tabelle %1 stand bei %2, unter einer "
                                             "Nummer, die eine ihrer Zeilen hat oder hatte; sie geht nun von %3 "
                                             "weiter, der höchsten Nummer ihrer Zeilen."))
                      .arg(z.tabelle, z.vorher)
                      .arg(z.nachher);
    // Stands last whichever paragraphs came before it. The short report has the same statement
    // within its own text, so it does not pass through here.
    return bericht + (englisch ? QStringLiteral("\nThe damaged file is kept as %1.").arg(defekt)
                               : QStringLiteral("\nDie beschädigte Datei bleibt als %1 erhalten.").arg(defekt));
}

}  // namespace

// The charts of a list from `ab` on, which the report names no more one by one: by their
// numbers (ascending), runs of numbers as "from–to".
template <class Horoskop>
QString weitere_Nummern(const std::vector<Horoskop>& horoskope, size_t ab, bool englisch) {
    // Needs `ab` below the size of the list, or it would say "and 0 more"; both callers test that
    // first. For the numbers 7, 8, 9 and 12 from `ab` on, the result is "and 4 more: no. 7–9, 12".
    QStringList nummern;
    // Has no step of its own: each pass takes a whole run and sets `i` behind it.
    for (size_t i = ab; i < horoskope.size();) {
        // `j` moves to the last chart of the run that begins at `i`. Only a number exactly one
        // higher than the one before carries the run on, so the list must be ascending for the
        // runs to come out whole.
        size_t j = i;
        while (j + 1 < horoskope.size() && horoskope[j + 1].id == horoskope[j].id + 1) ++j;
        // A run of one stands as a bare number; two neighbours already make a range, 7 and 8
        // giving "7–8".
        nummern << (j == i ? QString::number(horoskope[i].id)
                           : QStringLiteral("%1–%2").arg(horoskope[i].id).arg(horoskope[j].id));
        // `j` is at least `i`, so every pass moves on by one chart or more and the loop ends.
        i = j + 1;
    }
    // The count is that of the charts, not of the runs listed after it.
    return (englisch ? QStringLiteral("and %1 more: no. %2") : QStringLiteral("und %1 weitere: Nr. %2"))
        .arg(QString::number(horoskope.size() - ab), nummern.join(QStringLiteral(", ")));
}

// Lost charts named one by one in the report; the others by their numbers.
constexpr size_t kVerloreneMitNamen = 100;

// The result has at most kVerloreneMitNamen lines and one more for the rest: 103 lost charts give
// 100 lines and "and 3 more: no. ...".
QStringList Verlorenzeilen(const std::vector<Verlorenes_Horoskop>& verlorene, bool englisch) {
    const auto [auf, zu] = anfuehrung(englisch);
    QStringList zeilen;
    // Declared outside the loop because its value afterwards tells whether charts are left over
    // and where they begin.
    size_t i = 0;
    for (; i < verlorene.size() && i < kVerloreneMitNamen; ++i) {
        const Verlorenes_Horoskop& v = verlorene[i];
        const QString nr = (englisch ? QStringLiteral("no. %1") : QStringLiteral("Nr. %1")).arg(v.id);
        // Only a null name, one that no index held, leaves the bare number. A name that is empty
        // but not null is still shown, as a pair of quotation marks with nothing between. A chart
        // whose kind is empty gets "?" in its place, as in: ? "Karte 41" (no. 7).
        zeilen << (v.name.isNull()
                       ? nr
                       : QStringLiteral("%1 %2%3%4 (%5)")
                             .arg(v.art.isEmpty() ? QStringLiteral("?") : v.art, auf, einzeilig(v.name), zu, nr));
    }
    // Reached with `i` below the size only when the limit ended the loop, which is just what
    // weitere_Nummern needs.
    if (i < verlorene.size()) zeilen << weitere_Nummern(verlorene, i, englisch);
    return zeilen;
}

// One line for each record, with the table and the number of its rows only: no chart is left whose
// name could stand for them.
QStringList Ohnezeilen(const std::vector<Ohne_Horoskop>& ohne, bool englisch) {
    QStringList zeilen;
    for (const Ohne_Horoskop& o : ohne)
        zeilen << (englisch ? QStringLiteral("%1: %2 rows") : QStringLiteral("%1: %2 Zeilen"))
                      .arg(o.tabelle)
                      .arg(o.zeilen);
    return zeilen;
}

QStringList Verschobenzeilen(const std::vector<Verschoben>& verschoben, bool englisch) {
    QStringList zeilen;
    const auto [auf, zu] = anfuehrung(englisch);
    for (const Verschoben& v : verschoben) {
        // The bracket is left open here, since the page may still follow the number; it is closed
        // when the line is added to the list.
        QString zeile = (englisch ? QStringLiteral("%1%2%3 (no. %4") : QStringLiteral("%1%2%3 (Nr. %4"))
                            .arg(auf, einzeilig(v.name), zu, QString::number(v.id));
        // The page is filled into its own small piece of text and then appended. Calling arg on
        // the whole line would fill a "%1" that the chart's name may contain. A page of 0 is left
        // out.
        if (v.seite > 0) zeile += (englisch ? QStringLiteral(", page %1") : QStringLiteral(", Seite %1")).arg(v.seite);
        zeilen << zeile + QLatin1Char(')');
    }
    return zeilen;
}

// Rows with a name and cells of zeros get a line each, in the order given. Rows without a name are
// gathered first and follow after them, one line for each table and page. So the lines need not
// keep the order of the records.
QStringList Zerrissenzeilen(const std::vector<Zerrissen>& zerrissen, bool englisch) {
    QStringList zeilen;
    const auto [auf, zu] = anfuehrung(englisch);
    // Gives an empty text for page 0, so that no line names a page that is not there.
    const auto seite = [englisch](quint32 s) {
        return s == 0 ? QString() : (englisch ? QStringLiteral("page %1") : QStringLiteral("Seite %1")).arg(s);
    };
    // The rows without a name by table and page, their numbers in runs: a page of an older state
    // of the file holds a hundred of them.
    std::map<std::pair<QString, quint32>, std::vector<qint64>> ohne_Namen;
    // The reason is tested before the name, so a cell of zeros gets its own wording whatever its
    // name field holds; its number is not shown.
    for (const Zerrissen& z : zerrissen) {
        if (z.grund == Zerrissen::Grund::Nullen) {
            zeilen << (englisch ? QStringLiteral("%1: a cell of zeros on page %2")
                                : QStringLiteral("%1: eine Zelle aus Nullen auf Seite %2"))
                          .arg(z.tabelle)
                          .arg(z.seite);
        } else if (z.name.isEmpty()) {
            // The page is part of the key: rows of one table on two pages give two lines, each
            // with its own runs. The map sorts these lines by table and then by page.
            ohne_Namen[{z.tabelle, z.seite}].push_back(z.id);
        } else {
            const QString nr = englisch ? QStringLiteral("no. %1").arg(z.id) : QStringLiteral("Nr. %1").arg(z.id);
            // The comma and the page are joined on after arg has run, so nothing is filled into
            // the name a second time.
            zeilen << QStringLiteral("%1%2%3 (%4").arg(auf, einzeilig(z.name), zu, nr) +
                          (z.seite > 0 ? QStringLiteral(", ") + seite(z.seite) : QString()) + QLatin1Char(')');
        }
    }
    // `ids` refers to the vector within the map, which is sorted in place; the map is not used
    // again after this.
    for (auto& [wo, ids] : ohne_Namen) {
        // The runs need ascending numbers, and the rows were gathered as they came. A number found
        // twice stays visible: 5, 5, 6 becomes "5, 5–6", because an equal neighbour does not carry
        // a run on.
        std::sort(ids.begin(), ids.end());
        QStringList nummern;
        // The same stepping as in weitere_Nummern, here on bare numbers: `i` is the start of a
        // run, `j` its last member.
        for (size_t i = 0; i < ids.size();) {
            size_t j = i;
            while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
            nummern << (j == i ? QString::number(ids[i]) : QStringLiteral("%1–%2").arg(ids[i]).arg(ids[j]));
            i = j + 1;
        }
        // A finished line reads, for example, "Person: no. 5, 7–9 (page 12)"; for page 0 the
        // bracket is dropped.
        zeilen << wo.first + (englisch ? QStringLiteral(": no. ") : QStringLiteral(": Nr. ")) +
                      nummern.join(QStringLiteral(", ")) +
                      (wo.second > 0 ? QStringLiteral(" (%1)").arg(seite(wo.second)) : QString());
    }
    return zeilen;
}

// The sign of `verloren` carries meaning: above 0 it is the number of rows lost, 0 means none, and
// below 0 the number is not known. That is why the negative case has a branch of its own and never
// reaches the wording "%2 of %3 rows".
QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch) {
    QStringList zeilen;
    for (const Tabellenverlust& v : verluste) {
        // Tested first, because for such a table the counts of lost rows mean nothing to the
        // reader: only the number of rows kept is shown.
        if (v.unbekannt)
            zeilen << (englisch ? QStringLiteral("%1: %2 rows of unknown status (deleted, or of no table for sure), "
                                                 "kept in this table of their own to look at")
                                : QStringLiteral("%1: %2 Zeilen unbekannten Standes (gelöscht oder keiner Tabelle "
                                                 "sicher zuzuordnen), zum Nachsehen in dieser eigenen Tabelle"))
                          .arg(v.tabelle)
                          .arg(v.gerettet);
        else if (v.verloren == 0 && v.aus_vorlage > 0)
            zeilen << (englisch ? QStringLiteral("%1: %2 rows taken from the shipped file")
                                : QStringLiteral("%1: %2 Zeilen aus der ausgelieferten Datei übernommen"))
                          .arg(v.tabelle)
                          .arg(v.aus_vorlage);
        else if (v.verloren < 0)
            zeilen << (englisch ? QStringLiteral("%1: an unknown number of rows (%2 saved)")
                                : QStringLiteral("%1: eine unbekannte Zahl von Zeilen (%2 gerettet)"))
                          .arg(v.tabelle)
                          .arg(v.gerettet);
        else
            zeilen << (englisch ? QStringLiteral("%1: %2 of %3 rows") : QStringLiteral("%1: %2 von %3 Zeilen"))
                          .arg(v.tabelle)
                          .arg(v.verloren)
                          .arg(v.vorher);
        // Every branch above has added exactly one line, so back() is the line of this table. The
        // test on `verloren` keeps the shipped rows from being told twice where the line already
        // consists of them. With 3 of 40 rows lost and 5 taken over, the line reads "Person: 3 of
        // 40 rows (5 rows taken from the shipped file)".
        if (v.aus_vorlage > 0 && v.verloren != 0)
            zeilen.back() += (englisch ? QStringLiteral(" (%1 rows taken from the shipped file)")
                                       : QStringLiteral(" (%1 Zeilen aus der ausgelieferten Datei übernommen)"))
                                 .arg(v.aus_vorlage);
    }
    return zeilen;
}

QStringList Weggelassenzeilen(const std::vector<Weggelassen>& weggelassen, bool englisch) {
    QStringList zeilen;
    for (const Weggelassen& w : weggelassen) {
        // `art` is the fixed word the records carry and is only compared; `de` and `en` are what
        // the user reads. Being static, the table is set up once and not for each record.
        static const struct {
            const char *art, *de, *en;
        } arten[] = {{"column", "Spalte", "column"}, {"index", "Index", "index"}, {"view", "Sicht", "view"}};
        // The default for every kind the table does not name. A new kind needs a row in the table,
        // or it would be reported as a trigger.
        QString art = englisch ? QStringLiteral("trigger") : QStringLiteral("Trigger");
        for (const auto& a : arten)
            if (w.art == QLatin1String(a.art)) art = QString::fromUtf8(englisch ? a.en : a.de);
        QString zeile = art + QLatin1Char(' ') + w.name;
        // The table follows in brackets for an index, a view or a trigger if one is recorded; a
        // column's line never gets it.
        if (w.art != QLatin1String("column") && !w.tabelle.isEmpty()) zeile += QStringLiteral(" (%1)").arg(w.tabelle);
        zeilen << zeile;
    }
    return zeilen;
}

QStringList Unoeffenbarzeilen(const std::vector<Unoeffenbar>& horoskope, bool englisch) {
    // A shorter name for the helper, so that the long arg calls below stay readable.
    const auto zeile = einzeilig;
    const auto [auf, zu] = anfuehrung(englisch);
    // A lower limit than that for lost charts: of 25 charts, 20 are named with their reason and
    // the other 5 only by number.
    constexpr size_t kMitNamen = 20;
    QStringList zeilen;
    for (size_t i = 0; i < horoskope.size() && i < kMitNamen; ++i) {
        const Unoeffenbar& u = horoskope[i];
        // Each chart gets exactly one reason. The last branch takes every reason other than the
        // two tested, and is the only one that shows the place and its country.
        QString warum;
        if (u.grund == Unoeffenbar::Grund::Art)
            warum = (englisch ? QStringLiteral("chart kind %1 unknown") : QStringLiteral("Horoskopart %1 unbekannt"))
                        .arg(u.typ);
        else if (u.grund == Unoeffenbar::Grund::Koordinaten)
            warum = englisch ? QStringLiteral("no coordinates in its place") : QStringLiteral("Ort ohne Koordinaten");
        else
            warum = (englisch ? QStringLiteral("place %1%2%3, %4 not found")
                              : QStringLiteral("Ort %1%2%3, %4 nicht gefunden"))
                        .arg(auf, zeile(u.ort), zu, zeile(u.land));
        // `warum` may already hold a place name from the user's data. As all six texts go in with
        // one call, a "%1" within it or within the chart's name is not filled again.
        zeilen << (englisch ? QStringLiteral("%1 %2%3%4 (no. %5): %6") : QStringLiteral("%1 %2%3%4 (Nr. %5): %6"))
                      .arg(u.art.isEmpty() ? QStringLiteral("?") : u.art, auf, zeile(u.name), zu, QString::number(u.id),
                           warum);
    }
    // Here the limit itself is the first index left over, so the test must be "greater than": with
    // exactly 20 charts nothing remains to be counted.
    if (horoskope.size() > kMitNamen) zeilen << weitere_Nummern(horoskope, kMitNamen, englisch);
    return zeilen;
}

namespace rettung {

QString Rettungsbericht(const Hauptbuch& buch, bool englisch, const QString& art, const QString& file,
                        const QString& defekt, bool ganz) {
    // `ganz` matters only to the short text. Where something was lost, moved or left out, the long
    // text draws its wording from the lists in `buch` instead.
    return buch.ohne_Verlust() ? Kopiebericht(englisch, art, file, defekt, ganz)
                               : Verlustbericht(buch, englisch, art, file, defekt);
}

}  // namespace rettung

}  // namespace morvalen::wartung
