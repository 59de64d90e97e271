#include "database/rettung/Rettung.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "database/Programmschema.h"
#include "database/Wartung_gemeinsam.h"
#include "database/rettung/Befund.h"
#include "database/rettung/Hauptbuch.h"
#include "database/rettung/Lesen.h"
#include "database/rettung/Nachlese.h"
#include "database/rettung/Schreiben.h"
#include "database/rettung/Urteil.h"
#include "dbcore/Db.h"

namespace morvalen::wartung {

using namespace rettung;

namespace {

// One repair's copy of a damaged file into a new one, step by step (fuehre_aus).
class Rettung {
public:
    Rettung(const QString& quelle, const QString& ziel, const QString& vorlage, const Rettungsweise& weise,
            Hauptbuch& buch)
        : buch_(buch),
          ziel_pfad_(ziel),
          vorlage_(vorlage),
          weise_(weise),
          herz_([this] {
              if (!abgebrochen_ && weise_.lebenszeichen && !weise_.lebenszeichen()) abgebrochen_ = true;
              return !abgebrochen_;
          }),
          quelle_(quelle),
          programm_(vorlage.isEmpty() ? Programmschema{} : Lies_Programmschema(vorlage)),
          orte_(QFileInfo(vorlage).fileName() == db::OrteFile),
          q_(quelle, SQLITE_OPEN_READONLY),
          // Steps for one table: far more than a whole file's copy needs, page by page.
          budget_(1'000'000 + 20'000 * static_cast<qint64>(QFileInfo(quelle).size() / 512)) {}

    bool fuehre_aus(QString* fehler) {
        lies_Schema();
        if (!sqlite_liest_ && !schema_ohne_SQLite(fehler)) return false;
        z_.emplace(ziel_pfad_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!z_->ok()) return scheitern(fehler, z_->fehler());
        // The new file's long statements (its indexes above all) keep the heartbeat going.
        z_->begrenze(std::numeric_limits<qint64>::max(), &herz_);
        if (!beginne(fehler) || !lege_Tabellen_an(fehler)) return false;
        pruefe_Wurzeln();
        if (seiten().ok() && !lies_Baeume(fehler)) return false;
        if (!kopiere_Tabellen(fehler)) return false;
        if (!lebe()) return scheitern(fehler, abbruch());
        // A tree SQLite reads whole may still have lost a leaf (its parent's cell count lowered, a
        // child bent): the leaves outside every tree are read whenever the pages can be.
        if (seiten().ok() && !lies_nach(fehler)) return false;
        if (!lebe()) return scheitern(fehler, abbruch());
        if (!sqlite_liest_) {
            qint64 gerettet = funde_ ? funde_->anzahl() : 0;
            for (const Lueckenhaft& l : lueckenhaft_) gerettet += l.gerettet;
            // Not one row found: the file is not a damaged database of ours but something else.
            if (gerettet == 0) return scheitern(fehler, sqlite_fehler_);
        }
        if (!zaehle_Verluste(fehler)) return false;
        if (!pruefe_Vorlage_fuer_spaeter()) return scheitern(fehler, abbruch());
        uebernimm_Zaehlerstaende();
        return schliesse_ab(fehler);
    }

    bool abgebrochen() const { return abgebrochen_; }
    bool version_gelesen() const { return !user_version_.isEmpty(); }

private:
    // The heartbeat; false once it has said no: the copy then stops.
    bool lebe() const { return herz_(); }
    // The file read page by page, when it is needed: it is read once, as far as it is used.
    Seiten& seiten() {
        if (!seiten_) seiten_.emplace(quelle_, herz_);
        return *seiten_;
    }
    // The rules that read the evidence of the whole indexes, on the tables as lies_Baeume() found them.
    Indexregeln& regeln() {
        if (!regeln_) {
            belege_.emplace(seiten(), schema_, befund_, herz_);
            regeln_.emplace(*belege_, befund_);
        }
        return *regeln_;
    }

    // The schema as SQLite reads it from the damaged file, bounded as every other read: a schema
    // tree whose interior pages name one child many times over has SQLite read its leaves once
    // per path, without end where their texts can be taken twice. Its steps spent, the schema
    // comes from the pages, each read once.
    void lies_Schema() {
        sqlite_liest_ = q_.ok();
        if (sqlite_liest_) {
            q_.begrenze(budget_, &herz_);
            Vorbereitete_Anweisung a(
                q_, QStringLiteral("SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid"));
            int rc = SQLITE_ERROR;
            if (a.ok())
                while ((rc = sqlite3_step(a.s())) == SQLITE_ROW)
                    schema_.push_back({a.text(0), a.text(1), a.text(2), a.text(3), sqlite3_column_int64(a.s(), 4)});
            sqlite_liest_ = rc == SQLITE_DONE;
        }
        sqlite_fehler_ = q_.fehler();
    }

    // Page 1 is damaged: the schema comes from the pages, completed by the schema of the
    // file's shipped form for what they no longer hold.
    bool schema_ohne_SQLite(QString* fehler) {
        const auto vorgegeben = [this](const QString& name) {
            return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || programm_.tabelle(name) ||
                   programm_.objekt(name);
        };
        schema_ = seiten().ok() ? schema_aus_Seiten(seiten(), vorgegeben) : std::vector<Schemazeile>{};
        for (const Eigene_Tabelle& t : programm_.tabellen)
            nimm_auf(schema_, {QStringLiteral("table"), t.name, t.name, t.sql, 0});
        for (const Programmschema::Objekt& o : programm_.objekte)
            nimm_auf(schema_, {o.typ, o.name, o.tabelle, o.sql, 0});
        // Without a schema there is nothing to copy into, and a file with no page that reads
        // as a database page is no database of ours.
        if (seiten().abgebrochen()) return scheitern(fehler, abbruch());
        if (!seiten().ok()) return scheitern(fehler, sqlite_fehler_);
        bool tabellen = false;
        for (const Schemazeile& z : schema_) tabellen = tabellen || z.typ == QLatin1String("table");
        return tabellen || scheitern(fehler, sqlite_fehler_);
    }

    QString pragma(const char* name) const {
        Vorbereitete_Anweisung a(q_, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? a.text(0) : QString();
    }

    // The same page size and text encoding; the version numbers of the header go along. The
    // new file is a work file: it is checked and forced to the disk before it replaces anything.
    bool beginne(QString* fehler) {
        if (sqlite_liest_) {
            for (const char* name : {"page_size", "encoding"}) {
                const QString wert = pragma(name);
                if (!wert.isEmpty()) z_->exec(QStringLiteral("PRAGMA %1 = '%2'").arg(QLatin1String(name), wert));
            }
            user_version_ = pragma("user_version");
            application_id_ = pragma("application_id");
        } else if (seiten().ok()) {
            z_->exec(QStringLiteral("PRAGMA page_size = %1").arg(seiten().groesse()));
        }
        // SQLite cannot read the file, its header still can be.
        if (!sqlite_liest_) {
            if (const auto v = seiten().benutzerversion()) user_version_ = QString::number(*v);
            if (const auto a = seiten().anwendungskennung()) application_id_ = QString::number(*a);
        }
        z_->exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        z_->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        return z_->exec(QStringLiteral("BEGIN")) || scheitern(fehler, z_->fehler());
    }

    // A table of SQLite's own (its name begins with sqlite_): the copy neither makes nor copies it
    // as a table; SQLite keeps its own in the new file.
    static bool von_SQLite(const Schemazeile& s) {
        return s.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    }

    // The layout of the rows of a program's table in the damaged file, as its own text gives it,
    // when that text holds every column the program's table has in every version; none when the
    // text is garbled (its rows are then read in the program's own layout).
    std::optional<Tabellenform> form_laut_Text(const Schemazeile& s, const Eigene_Tabelle& t) const {
        Tabellenform f;
        if (sqlite_liest_) {
            f = form(q_, s.name);
        } else {
            Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (probe.ok() && probe.erzeuge(s.sql)) f = form(probe, s.name);
        }
        for (const QString& c : t.spalten)
            if (!f.spalten.contains(c, Qt::CaseInsensitive) && !Spaeter_hinzugefuegt(t.name, c, orte_))
                return std::nullopt;
        // The column that is the row id in the program's table must be it in the text too: else
        // its values, which the file keeps as the row id alone, would be read as empty.
        Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (probe.ok() && probe.exec(t.sql)) {
            const Tabellenform programmform = form(probe, t.name);
            const auto name = [](const Tabellenform& x) {
                return x.rowid_spalte < 0 ? QString() : x.spalten[x.rowid_spalte].toLower();
            };
            if (name(programmform) != name(f)) return std::nullopt;
        }
        return f;
    }

    // The program's own tables take the program's definition, with the columns of the damaged
    // file's version where its text tells them; every other table its own text.
    bool lege_Tabellen_an(QString* fehler) {
        for (auto s = schema_.begin(); s != schema_.end();) {
            if (s->typ != QLatin1String("table") || von_SQLite(*s)) {
                ++s;
                continue;
            }
            if (const Eigene_Tabelle* t = programm_.tabelle(s->name)) {
                const std::optional<Tabellenform> laut_Text = form_laut_Text(*s, *t);
                for (const QString& sql : Tabelle_anlegen(*t, laut_Text ? laut_Text->spalten : t->spalten, orte_, true))
                    if (!z_->exec(sql)) return scheitern(fehler, z_->fehler());
                if (laut_Text) {
                    leseformen_.insert(s->name.toLower(), *laut_Text);
                    // A column the user added keeps its name, its type and its values, as in a
                    // restore; one that cannot be added so is left out and named.
                    for (const QString& c : Lege_Spalten_des_Benutzers_an(
                             t->name, form(*z_, t->name).spalten, laut_Text->spalten, laut_Text->typen,
                             [this](const QString& sql) { return z_->exec(sql); }))
                        buch_.weggelassen.push_back(
                            {QStringLiteral("column"), t->name + QLatin1Char('.') + c, t->name});
                    // A computed one cannot be made so (its expression does not come along):
                    // named as left out, as a restore names it.
                    for (const QString& c : berechnete_Spalten(s->sql, s->name))
                        buch_.weggelassen.push_back(
                            {QStringLiteral("column"), t->name + QLatin1Char('.') + c, t->name});
                }
                ++s;
                continue;
            }
            if (z_->erzeuge(s->sql)) {
                ++s;
                continue;
            }
            // A schema row read from the pages that does not make a table was garbled: left out.
            if (sqlite_liest_) return scheitern(fehler, z_->fehler());
            s = schema_.erase(s);
        }
        return true;
    }

    // Every table through SQLite, row by row past damaged pages, each row through the gate
    // (Nachlese::schreibe) where the pages can be read; without SQLite every table is read from
    // the pages.
    bool kopiere_Tabellen(QString* fehler) {
        for (const Schemazeile& s : schema_) {
            if (s.typ != QLatin1String("table") || von_SQLite(s)) continue;
            if (!lebe()) return scheitern(fehler, abbruch());
            // A program's table whose text names other columns than the program's (garbled where
            // SQLite still reads it) is read from its pages, in the program's layout.
            if (!sqlite_liest_ || unglaubwuerdig_.contains(s.name.toLower()) ||
                (programm_.tabelle(s.name) && !leseformen_.contains(s.name.toLower()))) {
                lueckenhaft_.push_back({s.name, 0, std::nullopt, std::nullopt, 0});
                continue;
            }
            // The rows in the layout the gate reads them in: the table's columns in the damaged
            // file (those the new table lacks stay behind as the rows are written).
            const int t = tabellennummer(befund_.namen, s.name);
            const Tabellenform f = t >= 0 ? befund_.formen[static_cast<size_t>(t)] : form(q_, s.name);
            if (f.spalten.isEmpty()) continue;
            // Without the pages there is no whole index to hold a row against: the ledger says so.
            std::optional<Zeileneinfueger> ohne_Tor;
            if (!nachlese_) ohne_Tor.emplace(*z_, s.name, f);
            qint64 n = 0;
            q_.begrenze(budget_, &herz_);
            Tabellenkopie kopie(q_, s.name, f.spalten, [&](Blattzeile& z, Eingang& e, QString* grund) {
                // The column that is the row id holds nothing of its own in the record: read as
                // the pages read it, a row met both ways is one reading.
                if (f.rowid_spalte >= 0) z.werte[static_cast<size_t>(f.rowid_spalte)] = Wert{};
                if (nachlese_) return nachlese_->schreibe(static_cast<size_t>(t), 0, z, n, e);
                const qint64 vorher = n;
                if (!ohne_Tor->fuege_ein(z, n, grund)) return false;
                e = n > vorher ? Eingang::geschrieben : Eingang::schon_da;
                ++buch_.konto(s.name).ohne_Index;
                return true;
            });
            if (!kopie.kopiere(fehler)) return false;
            // The entries of a large table's indexes are the largest part of the memory the copy
            // takes: they go once its rows have passed them.
            if (belege_ && t >= 0) belege_->vergiss(static_cast<size_t>(t));
            if (kopie.luecke)
                lueckenhaft_.push_back({s.name, kopie.gerettet, std::nullopt, std::nullopt, 0});
            else
                kopiert_.insert(s.name.toLower(), kopie.gerettet);
        }
        return true;
    }

    // Every tree the schema names, each followed on its own before anything is copied: a table
    // whose tree reaches a leaf that is not its own (another table's, reached from two trees, or
    // one its rows do not fit) is read from its pages, never through SQLite, which would take that
    // leaf's rows as its own. Every table of the schema is a candidate, so that a freed page of a
    // whole table is never taken for a lost leaf of another. The free list is believed only where
    // it names no page a tree reaches.
    bool lies_Baeume(QString* fehler) {
        Seiten& seiten = this->seiten();
        for (const Schemazeile& s : schema_)
            if (s.typ == QLatin1String("table") && !von_SQLite(s)) befund_.namen << s.name;
        befund_.staende.assign(static_cast<size_t>(befund_.namen.size()), {});
        befund_.formen.assign(static_cast<size_t>(befund_.namen.size()), {});
        std::vector<char> mit_Form(befund_.staende.size(), 0);
        seiten.gehe(1);
        std::vector<Baumangabe> angaben;
        std::vector<const Schemazeile*> zu;
        for (const Schemazeile& s : schema_) {
            if (s.wurzel <= 0 || s.wurzel > std::numeric_limits<quint32>::max()) continue;
            const auto w = static_cast<quint32>(s.wurzel);
            const int art = seiten.seitenart(w);
            angaben.push_back({w, s.typ == QLatin1String("table") && art != 2 && art != 10});
            zu.push_back(&s);
        }
        const Verteilung v = verteile(
            seiten, angaben, [&](size_t i, const std::vector<quint32>& blaetter) -> std::optional<Tabellenform> {
                const int t = tabellennummer(befund_.namen, zu[i]->name);
                if (t < 0) return std::nullopt;
                befund_.formen[static_cast<size_t>(t)] = leseform(befund_.namen[t], blaetter);
                mit_Form[static_cast<size_t>(t)] = 1;
                return befund_.formen[static_cast<size_t>(t)];
            });
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        for (size_t i = 0; i < angaben.size(); ++i) {
            const Schemazeile& s = *zu[i];
            const int t = tabellennummer(befund_.namen, s.tabelle);
            if (t < 0) continue;
            Baumstand& st = befund_.staende[static_cast<size_t>(t)];
            const Baumbefund& f = v.baeume[i];
            if (angaben[i].tabelle) {
                st.baum = f.baum;
                if (f.gebogen) unglaubwuerdig_.insert(s.name.toLower());
            } else if (s.typ == QLatin1String("index") && f.baum.vollstaendig) {
                st.indexzahl = std::max(st.indexzahl.value_or(0), f.baum.eintraege);
                if (!verbogener_Programmindex(programm_, s.name, s.sql))
                    st.ganze.push_back({s.name, s.sql, f.baum.seiten, f.baum.eintraege});
                // The row ids of one whole index are enough: the others are only counted.
                if (!st.lebende) {
                    std::vector<sqlite3_int64> ids = seiten.index_ids(f.baum.seiten);
                    if (static_cast<qint64>(ids.size()) == f.baum.eintraege) {
                        std::sort(ids.begin(), ids.end());
                        st.lebende = std::move(ids);
                    }
                }
            }
        }
        if (!v.liste_nennt_Baumseite) seiten.markiere_Freiliste();
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        for (size_t t = 0; t < befund_.formen.size(); ++t)
            if (!mit_Form[t])
                befund_.formen[t] =
                    leseform(befund_.namen[static_cast<qsizetype>(t)], befund_.staende[t].baum.blaetter);
        finde_Wurzeln(befund_.namen, befund_.staende, befund_.formen);
        // SQLite reads a row over overflow pages in doubt as whole, with what they hold now: a
        // table whose tree holds one is read from its pages, where the row is set apart. A cell of
        // zeros is named where it stands: SQLite reads it as a row 0, the gate holds that back.
        for (size_t t = 0; t < befund_.staende.size(); ++t)
            for (const quint32 nr : befund_.staende[t].baum.blaetter) {
                for (int k = seiten.nullzellen(nr); k > 0; --k) {
                    befund_.staende[t].nullzellen.push_back(nr);
                    buch_.zerrissen.push_back(
                        {befund_.namen[static_cast<qsizetype>(t)], 0, {}, nr, {}, Zerrissen::Grund::Nullen});
                }
                if (!seiten.ueberlauf(nr).heil)
                    unglaubwuerdig_.insert(befund_.namen[static_cast<qsizetype>(t)].toLower());
                befund_.staende[t].unerklaert = befund_.staende[t].unerklaert || seiten.unerklaert(nr) > 0;
            }
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        pruefe_Blaetter();
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        // From here on every row bound for a table passes the gate.
        nachlese_.emplace(Nachlese::Stand{.seiten = seiten,
                                          .ziel = *z_,
                                          .schema = schema_,
                                          .befund = befund_,
                                          .orte = orte_,
                                          .lueckenhaft = lueckenhaft_,
                                          .kopiert = kopiert_,
                                          .funde = funde_,
                                          .buch = buch_,
                                          .herz = herz_,
                                          .regeln = [this]() -> Indexregeln& { return regeln(); }},
                          fehler);
        return true;
    }

    // The leaves of the tables' trees that are another table's, written over theirs: their rows
    // are not the table's content. Looked for only where a table's tree and a whole index of it
    // disagree on its row ids, as such a write makes them do (unless it brought exactly the row ids
    // the table had). Such a leaf leaves its tree, its table is read from its pages, and its rows
    // are judged with the leaves outside every tree.
    void pruefe_Blaetter() {
        for (size_t t = 0; t < befund_.staende.size(); ++t) {
            Baumstand& st = befund_.staende[t];
            if (!st.lebende || st.baum.blaetter.empty()) continue;
            std::vector<sqlite3_int64> ids;
            for (const quint32 nr : st.baum.blaetter) seiten().zeilen_ids(nr, ids);
            // A tree in order gives its row ids in order.
            if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
            if (ids == *st.lebende) continue;
            std::vector<quint32> behalten;
            for (const quint32 nr : st.baum.blaetter) {
                if (!lebe()) return;
                if (regeln().fremdes_Blatt(t, seiten().zeilen(nr))) {
                    befund_.fremde.push_back({nr, static_cast<int>(t)});
                    st.baum.eintraege -= seiten().zellenzahl(nr);
                } else {
                    behalten.push_back(nr);
                }
            }
            if (behalten.size() == st.baum.blaetter.size()) continue;
            st.baum.blaetter = std::move(behalten);
            unglaubwuerdig_.insert(befund_.namen[static_cast<qsizetype>(t)].toLower());
        }
    }

    // The rows of the leaves SQLite could not reach, read again from the pages (Nachlese: its
    // phases, in their order).
    bool lies_nach(QString* fehler) { return nachlese_ ? nachlese_->lies_nach() : scheitern(fehler, abbruch()); }

    // The roots of the program's tables whose schema row is lost, bent or not believed, found
    // from the pages: a table page that no tree took and no page names as its child, whose
    // rows fit this table better than any other. Taken when one interior page is found so, or
    // else exactly one leaf (a table of one page); with more the table's leaves stay as they
    // are (cut off their tree, or freed).
    void finde_Wurzeln(const QStringList& namen, std::vector<Baumstand>& staende, std::vector<Tabellenform>& formen) {
        Seiten& seiten = this->seiten();
        // A root that leads nowhere (a page number bent past the file, say) is none.
        std::vector<bool> mit_Wurzel(staende.size(), false);
        for (size_t t = 0; t < staende.size(); ++t)
            mit_Wurzel[t] = staende[t].baum.vollstaendig || !staende[t].baum.blaetter.empty();
        // A page no tree took is of a table whose tree is not whole: only these compete for it.
        std::vector<size_t> offen;
        std::vector<Tabellenform> offene_formen;
        for (size_t t = 0; t < staende.size(); ++t)
            if (!staende[t].baum.vollstaendig) {
                offen.push_back(t);
                offene_formen.push_back(formen[t]);
            }
        std::vector<std::vector<quint32>> kandidaten(staende.size());
        for (const quint32 nr : seiten.wurzellose()) {
            const std::optional<quint32> blatt = seiten.erstes_Blatt(nr);
            if (!blatt) continue;
            const int o = beste_Tabelle(offene_formen, seiten.zeilen(*blatt));
            if (o < 0) continue;
            const size_t t = offen[static_cast<size_t>(o)];
            if (!mit_Wurzel[t] && programm_.tabelle(namen[static_cast<qsizetype>(t)])) kandidaten[t].push_back(nr);
        }
        for (size_t t = 0; t < kandidaten.size(); ++t) {
            std::vector<quint32> innere;
            for (const quint32 nr : kandidaten[t])
                if (seiten.seitenart(nr) == 5) innere.push_back(nr);
            const quint32 wurzel = innere.size() == 1                            ? innere.front()
                                   : innere.empty() && kandidaten[t].size() == 1 ? kandidaten[t].front()
                                                                                 : 0;
            if (wurzel == 0) continue;
            staende[t].baum = seiten.gehe(wurzel);
            formen[t] = leseform(namen[static_cast<qsizetype>(t)], staende[t].baum.blaetter);
            for (Schemazeile& s : schema_)
                if (s.typ == QLatin1String("table") && s.name == namen[static_cast<qsizetype>(t)]) s.wurzel = wurzel;
        }
    }

    // A root page that two rows of the schema claim, or whose rows do not fit its table, is not
    // believed: one bent byte of a root number would copy another table's rows as this table's.
    // Of the tables that claim one table page, the one its rows fit best keeps it (none when two
    // fit as well); an index (or a table without row ids) keeps an index page it alone claims. A page that does not
    // read as one stays with the one row that claims it (its tree is damaged). A table that loses its root is read from
    // its pages, where its own root is sought.
    void pruefe_Wurzeln() {
        if (!seiten().ok()) return;
        std::map<qint64, std::vector<size_t>> anspruch;
        for (size_t i = 0; i < schema_.size(); ++i)
            if (schema_[i].wurzel > 0 &&
                (schema_[i].typ == QLatin1String("table") || schema_[i].typ == QLatin1String("index")))
                anspruch[schema_[i].wurzel].push_back(i);
        for (const auto& [wurzel, zeilen] : anspruch) {
            const int art =
                wurzel <= std::numeric_limits<quint32>::max() ? seiten().seitenart(static_cast<quint32>(wurzel)) : 0;
            if (art == 0 && zeilen.size() == 1) continue;
            std::vector<size_t> tabellen;
            std::vector<Tabellenform> formen;
            size_t indexe = 0;
            // A table without row ids is stored as an index.
            const auto wie_Index = [this](size_t i) {
                return schema_[i].typ == QLatin1String("index") ||
                       schema_[i].sql.simplified().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
            };
            for (const size_t i : zeilen) {
                if (wie_Index(i)) {
                    ++indexe;
                    continue;
                }
                tabellen.push_back(i);
                const QString name = schema_[i].name;
                formen.push_back(
                    mit_Mindestzahl(leseformen_.value(name.toLower(), form(*z_, name)), name, programm_, orte_));
            }
            std::optional<size_t> bleibt;
            if ((art == 5 || art == 13) && !tabellen.empty()) {
                const auto blatt = seiten().erstes_Blatt(static_cast<quint32>(wurzel));
                const std::vector<Blattzeile> reihe = blatt ? seiten().zeilen(*blatt) : std::vector<Blattzeile>{};
                const int t =
                    tabellen.size() == 1 && passung(formen.front(), reihe).moeglich ? 0 : beste_Tabelle(formen, reihe);
                if (t >= 0) bleibt = tabellen[static_cast<size_t>(t)];
            } else if ((art == 2 || art == 10) && indexe == 1) {
                for (const size_t i : zeilen)
                    if (wie_Index(i)) bleibt = i;
            }
            for (const size_t i : zeilen) {
                if (bleibt == i) continue;
                schema_[i].wurzel = 0;
                if (schema_[i].typ == QLatin1String("table")) unglaubwuerdig_.insert(schema_[i].name.toLower());
            }
        }
    }

    // How the rows of a table lie in the damaged file: as its own text says; for a program's
    // table whose text is garbled, in the program's own order of columns or in the order of a
    // file the migration gave its later columns (at the end), whichever the rows of the first
    // leaves of its tree fit better.
    // A text whose program's columns hold every column the program has that the text makes, may
    // still have been bent by the damage into a column of its own among them ("INTEGER NOT NULL,"
    // read as a column's name): a column the user added stands after the program's, the rows tell
    // the rest.
    Tabellenform leseform(const QString& tabelle, const std::vector<quint32>& blaetter) {
        const auto mit = [&](const Tabellenform& f) { return mit_Mindestzahl(f, tabelle, programm_, orte_); };
        const Eigene_Tabelle* t = programm_.tabelle(tabelle);
        const auto text = leseformen_.constFind(tabelle.toLower());
        if (text != leseformen_.constEnd() && (!t || !fremde_voran(*text, *t))) return mit(*text);
        const Tabellenform angelegt = mit(text != leseformen_.constEnd() ? *text : form(*z_, tabelle));
        if (!t) return angelegt;
        Tabellenform programmform;
        Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (probe.ok() && probe.exec(t->sql)) programmform = mit(form(probe, t->name));
        if (programmform.spalten.isEmpty() || programmform.spalten == angelegt.spalten) return angelegt;
        std::vector<Blattzeile> zeilen;
        for (size_t i = 0; i < blaetter.size() && i < 8; ++i)
            for (Blattzeile& z : seiten().zeilen(blaetter[i])) zeilen.push_back(std::move(z));
        return passung(angelegt, zeilen).besser_als(passung(programmform, zeilen)) ? angelegt : programmform;
    }

    // Whether a column the program's table does not have stands before one it has in layout f.
    static bool fremde_voran(const Tabellenform& f, const Eigene_Tabelle& t) {
        bool fremd = false;
        for (const QString& c : f.spalten) {
            const bool des_Programms = t.spalten.contains(c, Qt::CaseInsensitive);
            if (des_Programms && fremd) return true;
            fremd = fremd || !des_Programms;
        }
        return false;
    }

    // The row ids the intact leaves of a table answer for: a row missing there was deleted. Each
    // leaf answers for the ids between the keys around it in the interior pages above it; where
    // these do not say, between its first and last row, and at an end of the tree (the climb
    // reached its root) for every id beyond.
    Bereiche belegte(const Lueckenhaft& l) {
        struct Blatt {
            sqlite3_int64 von, bis;
            Seiten::Grenzen g;
        };
        std::vector<Blatt> blaetter;
        for (const quint32 nr : l.blaetter) {
            const std::vector<Blattzeile> zeilen = seiten().zeilen(nr);
            if (zeilen.empty()) continue;
            const auto [erste, letzte] =
                std::minmax_element(zeilen.begin(), zeilen.end(),
                                    [](const Blattzeile& a, const Blattzeile& b) { return a.rowid < b.rowid; });
            Blatt b{erste->rowid, letzte->rowid, seiten().grenzen(nr)};
            // Keys that do not enclose the leaf's own rows are not of its tree.
            if (b.g.unter && *b.g.unter >= b.von) b.g.unter.reset();
            if (b.g.ober && *b.g.ober < b.bis) b.g.ober.reset();
            blaetter.push_back(b);
        }
        // The root: from the schema; else the interior page where the climb of every leaf that
        // reached an end stopped (a leaf whose parent is lost may hang anywhere in the tree).
        quint32 wurzel =
            l.wurzel > 0 && l.wurzel <= std::numeric_limits<quint32>::max() ? static_cast<quint32>(l.wurzel) : 0;
        if (wurzel == 0) {
            bool eine = true;
            for (const Blatt& b : blaetter) {
                if (b.g.unter && b.g.ober) continue;
                if (wurzel == 0) wurzel = b.g.spitze;
                eine = eine && b.g.spitze == wurzel && b.g.spitze != 0;
            }
            bool ueber_blatt = true;
            for (const quint32 nr : l.blaetter) ueber_blatt = ueber_blatt && nr != wurzel;
            if (!eine || !ueber_blatt) wurzel = 0;
        }
        Bereiche r;
        for (const Blatt& b : blaetter) {
            const bool am_ende = wurzel != 0 && b.g.spitze == wurzel;
            r.nimm(b.g.unter ? *b.g.unter + 1
                   : am_ende ? kKleinste
                             : b.von,
                   b.g.ober  ? *b.g.ober
                   : am_ende ? kGroesste
                             : b.bis);
        }
        r.ordne();
        return r;
    }

    // A shipped row as a statement reads it: its row id first, then its values.
    static Blattzeile gelesene_Zeile(sqlite3_stmt* st) {
        Blattzeile z;
        z.rowid = sqlite3_column_int64(st, 0);
        for (int i = 1; i < sqlite3_column_count(st); ++i) {
            Wert w;
            w.typ = sqlite3_column_type(st, i);
            w.i = sqlite3_column_int64(st, i);
            w.r = sqlite3_column_double(st, i);
            if (w.typ == SQLITE_TEXT || w.typ == SQLITE_BLOB)
                w.b = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            z.werte.push_back(std::move(w));
        }
        return z;
    }

    // The rows a shipped table lost come back from the shipped file: those a whole index names
    // when there is one, and only where a damaged page stood: a row the intact leaves answer for
    // and do not hold was deleted by the user and stays deleted. A shipped row passes the same
    // gate as the rows of the damaged file: where a whole index holds its row id with other
    // values, the user changed that row, and the shipped one would undo it; it stays out, and the
    // row counts as lost.
    bool ergaenze_aus_Vorlage(Lueckenhaft& l, QString* fehler) {
        Verbindung v(vorlage_, SQLITE_OPEN_READONLY);
        if (!v.ok()) return true;
        const Tabellenform ziel = form(*z_, l.tabelle), quelle = form(v, l.tabelle);
        Tabellenform gemeinsam;
        for (qsizetype i = 0; i < ziel.spalten.size(); ++i)
            if (quelle.spalten.contains(ziel.spalten[i], Qt::CaseInsensitive)) {
                if (i == ziel.rowid_spalte) gemeinsam.rowid_spalte = static_cast<int>(gemeinsam.spalten.size());
                gemeinsam.spalten << ziel.spalten[i];
                gemeinsam.art.push_back(ziel.art[static_cast<size_t>(i)]);
            }
        if (gemeinsam.spalten.isEmpty()) return true;
        QStringList liste;
        for (const QString& s : gemeinsam.spalten) liste << bezeichner(s);
        Vorbereitete_Anweisung lesen(
            v, QStringLiteral("SELECT rowid,%1 FROM %2").arg(liste.join(QLatin1Char(',')), bezeichner(l.tabelle)));
        if (!lesen.ok()) return true;
        Zeileneinfueger einfueger(*z_, l.tabelle, gemeinsam);
        const Bereiche belegt = belegte(l);
        while (sqlite3_step(lesen.s()) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(lesen.s(), 0);
            if ((l.lebende && !std::binary_search(l.lebende->begin(), l.lebende->end(), id)) || belegt.enthaelt(id))
                continue;
            const Blattzeile z = gelesene_Zeile(lesen.s());
            if (!laesst_durch(l.tabelle, gemeinsam, z)) continue;
            if (!einfueger.fuege_ein(z, l.aus_vorlage, fehler)) return false;
        }
        return true;
    }

    // Whether the gate (Indexregeln::spruch) lets row z of table `tabelle`, its values in the
    // columns of `f`, through as a row the damaged file held: its whole indexes hold it as it is,
    // or the table has none.
    bool laesst_durch(const QString& tabelle, const Tabellenform& f, const Blattzeile& z) {
        const Spruch s = spruch_ueber(tabelle, f, z);
        return s == Spruch::einig || s == Spruch::ohne_Index;
    }

    // What the gate says of a row not read from the damaged file (a shipped one): row z of table
    // `tabelle`, its values in the columns of `f`, laid out as the damaged file lays out the
    // table's rows (a column it lacks empty, the column that is the row id holding nothing of its
    // own). Without the pages, or for a table the damaged file lacks, there is no whole index to
    // hold it against.
    Spruch spruch_ueber(const QString& tabelle, const Tabellenform& f, const Blattzeile& z) {
        const int t = nachlese_ ? tabellennummer(befund_.namen, tabelle) : -1;
        if (t < 0) return Spruch::ohne_Index;
        const Tabellenform& datei = befund_.formen[static_cast<size_t>(t)];
        Blattzeile so;
        so.rowid = z.rowid;
        for (qsizetype i = 0; i < datei.spalten.size(); ++i) {
            qsizetype k = f.spalten.size() - 1;
            while (k >= 0 && f.spalten[k].compare(datei.spalten[i], Qt::CaseInsensitive) != 0) --k;
            so.werte.push_back(i == datei.rowid_spalte || k < 0 || static_cast<size_t>(k) >= z.werte.size()
                                   ? Wert{}
                                   : z.werte[static_cast<size_t>(k)]);
        }
        return regeln().spruch(static_cast<size_t>(t), so);
    }

    // The shipped rows of the tables a step after the copy may fill from the shipped file
    // (Rettungsweise::vorlage_spaeter), held against the gate while the damaged file's whole
    // indexes are at hand: a row one of them holds with other values under its row id is a row
    // the user changed, and the ledger keeps it for that step to leave out (Hauptbuch::widerlegt);
    // one a whole index of which every entry was read does not name is a row the user deleted, kept
    // so too (Hauptbuch::geloescht). False when the heartbeat said no.
    bool pruefe_Vorlage_fuer_spaeter() {
        if (!weise_.vorlage_spaeter || !nachlese_ || vorlage_.isEmpty() || !QFile::exists(vorlage_)) return true;
        Verbindung v(vorlage_, SQLITE_OPEN_READONLY);
        if (!v.ok()) return true;
        for (const QString& tabelle : befund_.namen) {
            if (!weise_.vorlage_spaeter(tabelle)) continue;
            if (!lebe()) return false;
            const Tabellenform f = form(v, tabelle);
            if (f.spalten.isEmpty()) continue;
            QStringList liste;
            for (const QString& s : f.spalten) liste << bezeichner(s);
            Vorbereitete_Anweisung lesen(
                v, QStringLiteral("SELECT rowid,%1 FROM %2").arg(liste.join(QLatin1Char(',')), bezeichner(tabelle)));
            if (!lesen.ok()) continue;
            while (sqlite3_step(lesen.s()) == SQLITE_ROW) {
                const Blattzeile z = gelesene_Zeile(lesen.s());
                const Spruch s = spruch_ueber(tabelle, f, z);
                if (s == Spruch::anders) buch_.widerlegt[tabelle].insert(z.rowid);
                if (s == Spruch::ungenannt) buch_.geloescht[tabelle].insert(z.rowid);
            }
        }
        return lebe();
    }

    // Books what became of each table read with gaps: the rows placed, the rows the shipped file
    // made up for, and how many the damaged file held.
    bool zaehle_Verluste(QString* fehler) {
        for (Lueckenhaft& l : lueckenhaft_) {
            if (!lebe()) return scheitern(fehler, abbruch());
            Hauptbuch::Konto& k = buch_.konto(l.tabelle);
            // SQLite would count the rows of the page the schema wrongly names, and a row id the
            // tree holds twice twice.
            k.vorher = sqlite_liest_ && !unglaubwuerdig_.contains(l.tabelle.toLower()) && !l.nach_Index
                           ? zaehle(q_, l.tabelle, schema_, budget_)
                           : std::nullopt;
            // The damaged file's own count is its tree's; a whole index may name more, and rows of
            // its that a leaf cut off the tree held are more still.
            if (l.vorher) k.vorher = std::max(k.vorher.value_or(0), *l.vorher);
            if (ungezaehlt(l.tabelle)) k.vorher.reset();
            k.gesetzt = l.gerettet;
            const std::optional<qint64> n = k.gezaehlt();
            if (weise_.aus_Vorlage_ergaenzen && !vorlage_.isEmpty() && QFile::exists(vorlage_) &&
                (!n || *n > l.gerettet) && !ergaenze_aus_Vorlage(l, fehler))
                return false;
            k.aus_vorlage = l.aus_vorlage;
        }
        // A table the copy through SQLite read whole holds every row of its tree the gate let
        // through; it held as many as a whole index names (else as many as its tree gave).
        for (const Schemazeile& s : schema_) {
            if (s.typ != QLatin1String("table") || !kopiert_.contains(s.name.toLower()) ||
                std::any_of(lueckenhaft_.begin(), lueckenhaft_.end(),
                            [&s](const Lueckenhaft& l) { return l.tabelle == s.name; }))
                continue;
            Hauptbuch::Konto& k = buch_.konto(s.name);
            k.gesetzt = kopiert_.value(s.name.toLower());
            const int t = tabellennummer(befund_.namen, s.name);
            const std::optional<qint64> index =
                t >= 0 ? befund_.staende[static_cast<size_t>(t)].indexzahl : std::nullopt;
            k.vorher = index ? index : ungezaehlt(s.name) ? std::nullopt : std::optional<qint64>(k.gesetzt);
        }
        return true;
    }

    // Whether nothing counts the rows a table held: a leaf of its tree holds cells it no longer
    // counts that cannot be read, and no whole index names its rows.
    bool ungezaehlt(const QString& tabelle) const {
        const int t = tabellennummer(befund_.namen, tabelle);
        if (t < 0) return false;
        const Baumstand& st = befund_.staende[static_cast<size_t>(t)];
        return st.unerklaert && !st.indexzahl;
    }

    // The counters of the sequence table: new rows never take the ids of lost ones, and every
    // counter passes setze_Zaehler, read through SQLite or from the pages.
    void uebernimm_Zaehlerstaende() {
        std::vector<Zaehlerstand> staende;
        if (sqlite_liest_) {
            q_.begrenze(budget_, &herz_);
            staende = lies_Zaehler(q_);
        } else {
            // The counters the pages still hold.
            for (const Schemazeile& s : schema_) {
                if (s.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) != 0 || s.wurzel <= 0)
                    continue;
                for (const quint32 nr : seiten().gehe_noch_einmal(static_cast<quint32>(s.wurzel)))
                    for (const Blattzeile& zeile : seiten().zeilen(nr))
                        if (zeile.werte.size() == 2) staende.push_back({zeile.werte[0], zeile.werte[1]});
            }
        }
        // Without the shipped file's schema every table is held to the program's numbering.
        setze_Zaehler(
            *z_, staende, funde_ ? funde_->name() : QString(),
            [this](const QString& t) { return programm_.tabellen.empty() || programm_.tabelle(t) != nullptr; }, buch_);
    }

    // An index, view or trigger of the user's own, made in the new file where it takes it; false
    // when it is left out. An index needs its columns and a view must compile. A trigger must
    // leave every write on its table compiling that compiles without it: one that names a column
    // left out is made without a word and fails every save there (of every chart, on Person).
    bool lege_Benutzerobjekt_an(const Schemazeile& s) {
        if (s.typ != QLatin1String("trigger")) {
            if (!z_->erzeuge(s.sql)) return false;
            if (s.typ != QLatin1String("view") ||
                z_->kompiliert(QStringLiteral("SELECT * FROM %1").arg(bezeichner(s.name))))
                return true;
            z_->exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(bezeichner(s.name)));
            return false;
        }
        const QString t = bezeichner(s.tabelle);
        QStringList schreiben{QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t),
                              QStringLiteral("DELETE FROM %1").arg(t)};
        QStringList setze;
        for (const QString& c : form(*z_, s.tabelle).spalten) setze << bezeichner(c) + QLatin1Char('=') + bezeichner(c);
        if (!setze.isEmpty()) schreiben << QStringLiteral("UPDATE %1 SET %2").arg(t, setze.join(QLatin1Char(',')));
        std::vector<bool> vorher;
        for (const QString& sql : schreiben) vorher.push_back(z_->kompiliert(sql));
        if (!z_->erzeuge(s.sql)) return false;
        for (qsizetype i = 0; i < schreiben.size(); ++i)
            if (vorher[static_cast<size_t>(i)] && !z_->kompiliert(schreiben[i])) {
                z_->exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(bezeichner(s.name)));
                return false;
            }
        return true;
    }

    // Indexes, views and triggers once the rows are in: triggers fire on nothing of the copy. The
    // program's own come first, since what the user made may build on them.
    bool schliesse_ab(QString* fehler) {
        const auto spalten_von = [this](const QString& tabelle) { return form(*z_, tabelle).spalten; };
        for (const bool des_Programms : {true, false})
            for (const char* typ : {"index", "view", "trigger"})
                for (const Schemazeile& s : schema_) {
                    const Programmschema::Objekt* o = programm_.objekt(s.name);
                    if (s.typ != QLatin1String(typ) || s.sql.isEmpty() || (o != nullptr) != des_Programms) continue;
                    if (!lebe()) return scheitern(fehler, abbruch());
                    // The program's own in the program's definition (none where the file's
                    // version lacks its columns: the migration adds it).
                    if (o) {
                        const QString sql = Objekt_anlegen(*o, spalten_von, orte_);
                        if (!sql.isEmpty() && !z_->erzeuge(sql) && sqlite_liest_)
                            return scheitern(fehler, z_->fehler());
                    } else if (!lege_Benutzerobjekt_an(s)) {
                        buch_.weggelassen.push_back(
                            {s.typ, s.name, s.typ == QLatin1String("view") ? QString() : s.tabelle});
                    }
                }
        if (!user_version_.isEmpty())
            z_->exec(QStringLiteral("PRAGMA user_version = %1").arg(user_version_.toLongLong()));
        if (!application_id_.isEmpty())
            z_->exec(QStringLiteral("PRAGMA application_id = %1").arg(application_id_.toLongLong()));
        return z_->exec(QStringLiteral("COMMIT")) || scheitern(fehler, z_->fehler());
    }

    // What became of the rows, booked as it is decided.
    Hauptbuch& buch_;
    const QString ziel_pfad_, vorlage_;
    const Rettungsweise& weise_;
    bool abgebrochen_ = false;
    const std::function<bool()> herz_;
    const QString quelle_;
    // The program's own tables, indexes, views and triggers (the shipped file's): they take no
    // definition from the damaged file.
    const Programmschema programm_;
    const bool orte_;
    Verbindung q_;
    std::optional<Seiten> seiten_;
    const qint64 budget_;
    std::optional<Verbindung> z_;
    std::vector<Schemazeile> schema_;
    bool sqlite_liest_ = false;
    QString sqlite_fehler_, user_version_, application_id_;
    // The tables of the schema as their trees showed them; the leaves their trees disowned are
    // found by pruefe_Blaetter.
    Tabellenbefund befund_;
    // The entries of the tables' whole indexes, read when a row first needs them, and the rules
    // that read them (regeln()).
    std::optional<Indexbelege> belege_;
    std::optional<Indexregeln> regeln_;
    // The reading of the leaves SQLite cannot reach, and the gate every row passes (made once the
    // trees are followed; none where the pages cannot be read).
    std::optional<Nachlese> nachlese_;
    // A deque: the copy of the leaves outside every tree adds tables while it holds pointers.
    std::deque<Lueckenhaft> lueckenhaft_;
    // The rows the copy through SQLite took of each table it read whole (names in lower case).
    QHash<QString, qint64> kopiert_;
    std::optional<Fundtabelle> funde_;
    // How the damaged file lays out the rows of a program's table, where its own text says.
    QHash<QString, Tabellenform> leseformen_;
    // The tables whose root the schema names wrongly: read from their pages (names in lower case).
    QSet<QString> unglaubwuerdig_;
};

}  // namespace

namespace rettung {

bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage, Hauptbuch& buch,
                    QString* fehler, const Rettungsweise& weise, bool* version_gelesen) {
    buch = {};
    QFile::remove(ziel);
    bool ok = false;
    {
        Rettung r(quelle, ziel, vorlage, weise, buch);
        ok = r.fuehre_aus(fehler) && !r.abgebrochen();
        if (version_gelesen) *version_gelesen = r.version_gelesen();
    }
    if (ok && pruefe(ziel, fehler, weise.lebenszeichen)) return true;
    buch = {};
    QFile::remove(ziel);
    return false;
}

}  // namespace rettung

}  // namespace morvalen::wartung
