/*
 * Keeps the list of chart kinds in memory with a cursor on one of them, and serves that kind's
 * parameters, points and aspects from three lists that are read on first use. A lookup (Find_ID,
 * Find_Short) places the cursor. The accessors then go through an ensure method, which reloads a
 * list when its tag no longer fits the cursor. Setters touch memory only, and Write_Data later
 * stores the current kind in one transaction. The factory restore works the other way round: it
 * changes the database first and then rereads the list. The cursor is shared by all users of the
 * global object, so a caller has to place it before reading or setting.
 */
#include "config/clCHoroskopart.h"

#include <QSqlError>
#include <QSqlQuery>

#include "config/Sprachindex.h"
#include "config/clCAspekte.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

// Built during static initialisation, before main runs. The constructor therefore only fills the
// name table, and the database is first asked by a lookup or a load.
clCHoroskopart Config_Horoskopart;

namespace {

QSqlDatabase horos() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

// Decides two things: which kinds use the rows of kind 1 (rowKind, rowKindOf) and which entries
// Fill_Combo lists on account of AktArten.
bool isAktKind(const QString& code) { return code == QLatin1String("AKT") || code == QLatin1String("AKA"); }

// The active flags and orbs of one kind's point or aspect rows (columns id, Aktiv, Orbis in id
// order), indexed by id; empty when the kind has no row or the table cannot be read.
template <class Flag>
std::vector<Flag> Lade_Flags(const QString& sql, long kind) {
    QSqlQuery q(horos());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(static_cast<qlonglong>(kind));
    std::vector<std::pair<int, Flag>> rows;
    if (q.exec()) {
        while (q.next()) rows.emplace_back(q.value(0).toInt(), Flag{q.value(1).toDouble() != 0, q.value(2).toFloat()});
    }
    // The table is indexed directly by id, so gaps become default entries. Rows with the ids 1, 2
    // and 5 give six entries, where 0, 3 and 4 are inactive with orb 0.
    std::vector<Flag> table;
    if (rows.empty()) return table;
    // The last row holds the highest id only because the statement sorts by id; a query without
    // that ORDER BY could make the table too short for the loop below. The max keeps the size at 1
    // or more if the ids are negative.
    table.assign(std::max(rows.back().first, 0) + 1, Flag{});
    // Ids below 1 are skipped because entry 0 is unused and a negative id would index outside the
    // table. If an id occurs twice, the later row wins.
    for (const auto& [id, flag] : rows)
        if (id >= 1) table[id] = flag;
    return table;
}

bool isPeriodKind(const QString& code) {
    return code == QLatin1String("TRZ") || code == QLatin1String("PRZ") || code == QLatin1String("DRZ");
}

// The entry id of a point or aspect table for writing. An id past the table's end belongs to a
// catalogue entry added after the kind's rows were read: the table grows for it when the catalogue
// (asked only then) has it. nullptr for an id the catalogue does not have.
template <class Eintrag, class Anzahl>
Eintrag* Eintrag_zum_Setzen(std::vector<Eintrag>& tabelle, long id, Anzahl katalogAnzahl) {
    // The catalogue count serves as the highest valid id, so catalogue ids are taken to run from 1
    // without gaps.
    if (id < 1) return nullptr;
    if (id >= static_cast<long>(tabelle.size())) {
        if (id > katalogAnzahl()) return nullptr;
        // Growing also creates the entries in between, inactive with orb 0: id 20 on a table of 17
        // entries adds 17 to 20, and Write_Data stores all four. The resize can move the table, so
        // a pointer returned earlier must not be kept across calls.
        tabelle.resize(id + 1);
    }
    return &tabelle[id];
}

// The UPDATE that edits one row of a table and the INSERT that adds the row when there is none,
// prepared once for all rows written; both take the same values in the same order.
class Zeilenschreiber {
public:
    Zeilenschreiber(const QSqlDatabase& db, const QString& updateSql, const QString& insertSql) : upd_(db), ins_(db) {
        upd_.prepare(updateSql);
        ins_.prepare(insertSql);
    }

    // Edits the row the values address, or adds it; false with the database's text in error.
    bool schreiben(const QVariantList& werte, QString* error) {
        // Values are bound by position, so the UPDATE and the INSERT must name their columns in
        // the same order, with the key columns last as the WHERE clause needs them.
        for (int i = 0; i < werte.size(); ++i) upd_.bindValue(i, werte[i]);
        if (!upd_.exec()) {
            *error = morvalen::db::Meldung(upd_.lastError());
            return false;
        }
        // No affected row means that the key does not exist yet, and the same values then go into
        // the INSERT.
        if (upd_.numRowsAffected() > 0) return true;
        for (int i = 0; i < werte.size(); ++i) ins_.bindValue(i, werte[i]);
        if (!ins_.exec()) {
            *error = morvalen::db::Meldung(ins_.lastError());
            return false;
        }
        return true;
    }

private:
    QSqlQuery upd_, ins_;
};

// Both texts must carry the same placeholders, since the callers fill them in after the language
// is chosen. An index other than 2 gives German.
QString tr2(const char* de, const char* en) { return QString::fromUtf8(Sprachindex() == 2 ? en : de); }

}  // namespace

// Fills both languages at once, so Name and Fill_Combo follow a change of language without a
// rebuild. The arrays count from 0 and the ids from 1: id 3 takes element 2, "Transit" or
// "Transits". Ids 16 to 20 stay empty, which makes the readers fall back to the stored name.
clCHoroskopart::clCHoroskopart() {
    // clang-format off
    static const char* const de[15] = {
        "Radix", "Solar", "Transit", "Combin", "Komposit", "Synastrie", "Transit Zeitraum", "Progression",
        "Progression Zeitraum", "Direktion", "Direktion Zeitraum", "Aktuelles Horoskop",
        "Aktuelles Horoskop animiert", "Planetenuhr Zeitraumgrafik", "Horizontsystem"};
    static const char* const en[15] = {
        "Radix", "Solar", "Transits", "Combine", "Composite", "Synastry", "Transits for a period", "Progression",
        "Progression for a period", "Direction", "Direction for a period", "Current Horoscope",
        "Current Horoscope animated", "Planets clock chart", "Horizon system"};
    // clang-format on
    for (int i = 1; i <= 15; ++i) {
        names_[1][i] = QString::fromUtf8(de[i - 1]);
        names_[2][i] = QString::fromUtf8(en[i - 1]);
    }
}

// ---- definition list and cursor ----

clCHoroskopart::Def* clCHoroskopart::cur() { return current_ >= 0 ? &defs_[current_] : nullptr; }

// Has to run after each change of current_ that is meant to last; without it the per-kind lists
// would not be recognised as stale by their epoch.
void clCHoroskopart::noteCursor() {
    // Another kind under the cursor makes every per-kind cache stale (unsaved changes are dropped).
    // Only where a lookup ends counts: the first kind that a load passes through on its way does not.
    if (current_ >= 0 && defs_[current_].id != lastKindId_) {
        lastKindId_ = defs_[current_].id;
        ++epoch_;
    }
}

// Rereads the definitions even if they are loaded. On success the cursor returns to the first row
// and definition changes not yet written are gone.
void clCHoroskopart::Load_Conf_Horoskopart() {
    loadDefs();
    noteCursor();
}

// Leaves noteCursor to the caller. After a Reset, Find_ID for the kind used last passes through
// row 0 here, but ends on the same id, so the epoch stands still and the kept parameters remain
// valid.
void clCHoroskopart::loadDefs() {
    std::vector<Def> rows;
    QSqlQuery q(horos());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT \"id\", \"Name\", \"Name_kurz\", \"Häusersystem\", \"Darstellung\", "
                              "\"Druckbild\", \"Radix_innen\", \"Aspekt_zu_Radix\" FROM \"C_Horoskop_Arten_Def\""))) {
        while (q.next()) {
            Def d;
            d.id = q.value(0).toLongLong();
            d.Name = q.value(1).toString();
            d.Name_kurz = q.value(2).toString();
            d.Haeusersystem = q.value(3).toLongLong();
            d.Darstellung = q.value(4).toLongLong();
            d.Druckbild = q.value(5).toLongLong();
            d.Radix_innen = q.value(6).toInt();
            d.Aspekt_zu_Radix = q.value(7).toInt();
            rows.push_back(d);
        }
    }
    // A failed query and an empty table end here alike. A list loaded earlier stays in use with
    // its cursor; without one, defsLoaded_ stays false and the next lookup tries again.
    if (rows.empty()) {
        MsgBox(QStringLiteral("Keine Einträge in Config2.Horoskop_Arten_Def gefunden"), morvalen::platform::vbOKOnly,
               QStringLiteral("DB-Fehler"));
        return;
    }
    // Setters such as Darstellung write straight into this list. Unlike changes to points, aspects
    // and parameters, theirs survive a move of the cursor and last until the list is reloaded or
    // cleared.
    defs_ = std::move(rows);
    defsLoaded_ = true;
    current_ = 0;
}

bool clCHoroskopart::ensureDefs() {
    if (!defsLoaded_) loadDefs();
    return defsLoaded_;
}

// Stops at the first match, so with duplicate ids the earlier row counts.
int clCHoroskopart::Find_ID(long id) {
    if (!ensureDefs()) return 0;
    int found = 0;
    for (size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].id == id) {
            current_ = static_cast<int>(i);
            found = 1;
            break;
        }
    }
    // Needed without a match too: if ensureDefs has just loaded the list, the cursor now stands on
    // the first kind, which may differ from the one the caches were read for.
    noteCursor();
    return found;
}

// The comparison is case-sensitive and takes no account of surrounding blanks.
long clCHoroskopart::Find_Short(const QString& Name_kurz) {
    if (!ensureDefs()) return 0;
    long found = 0;
    for (size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].Name_kurz == Name_kurz) {
            current_ = static_cast<int>(i);
            found = defs_[i].id;
            break;
        }
    }
    noteCursor();
    return found;
}

// lastKindId_ and epoch_ are left alone on purpose of the parameter cache: once a lookup lands on
// the same kind again, parTag_ still matches and unsaved parameter values are still there.
void clCHoroskopart::Reset() {
    defs_.clear();
    defsLoaded_ = false;
    current_ = -1;
    plaTag_.loaded = false;
    aspTag_.loaded = false;
}

void clCHoroskopart::Unload() {
    Reset();
    params_.clear();
    planets_.clear();
    aspects_.clear();
    // With the tags cleared no list can pass valid(), whatever the epoch is, so epoch_ needs no
    // reset.
    parTag_ = plaTag_ = aspTag_ = CacheTag{};
    lastKindId_ = 0;
    Store = QVariant();
}

// The getters of the definition only look at the cursor and never load anything; before the first
// lookup or load this gives 0.
long clCHoroskopart::id() { return cur() ? cur()->id : 0; }

QString clCHoroskopart::Name() {
    const Def* d = cur();
    if (!d) return QString();
    if (d->id >= 1 && d->id <= 20 && !names_[Sprachindex()][d->id].isEmpty()) return names_[Sprachindex()][d->id];
    return d->Name;  // a kind the program does not know by id shows its stored name
}

QString clCHoroskopart::Name_kurz() { return cur() ? cur()->Name_kurz : QString(); }

long clCHoroskopart::Darstellung() { return cur() ? cur()->Darstellung : 0; }
void clCHoroskopart::Darstellung(long Dar) {
    if (cur()) cur()->Darstellung = Dar;
}
long clCHoroskopart::Druckbild() { return cur() ? cur()->Druckbild : 0; }
void clCHoroskopart::Druckbild(long Dru) {
    if (cur()) cur()->Druckbild = Dru;
}
long clCHoroskopart::Haeusersystem() { return cur() ? cur()->Haeusersystem : 0; }
void clCHoroskopart::Haeusersystem(long value) {
    if (cur()) cur()->Haeusersystem = value;
}

bool clCHoroskopart::Radix_innen() { return cur() ? cur()->Radix_innen == 1 : true; }
// The stored number holds permission and choice together: 0 means the kind does not allow the
// option, 1 is on, 2 is off. Writing over 0 would make the option available for a kind that
// excludes it.
void clCHoroskopart::Radix_innen(bool value) {
    if (!cur() || cur()->Radix_innen == 0) return;
    cur()->Radix_innen = value ? 1 : 2;
}
bool clCHoroskopart::Radix_innen_allowed() { return cur() ? cur()->Radix_innen != 0 : false; }

bool clCHoroskopart::Aspekt_zu_Radix() {
    return cur() ? (cur()->Aspekt_zu_Radix == 1 || cur()->Aspekt_zu_Radix == 3) : false;
}
// Here 3 is a second locked state, on and not changeable, beside 0 for off and not changeable.
// Only 1 and 2 can be exchanged.
void clCHoroskopart::Aspekt_zu_Radix(bool value) {
    if (!cur() || cur()->Aspekt_zu_Radix == 0 || cur()->Aspekt_zu_Radix == 3) return;
    cur()->Aspekt_zu_Radix = value ? 1 : 2;
}
bool clCHoroskopart::Aspekt_zu_Radix_allowed() {
    return cur() ? (cur()->Aspekt_zu_Radix != 0 && cur()->Aspekt_zu_Radix != 3) : false;
}

void clCHoroskopart::Fill_Combo(morvalen::platform::ComboTarget& combo, long Akt_ID, bool ZeitraumArten,
                                bool AktArten) {
    // Cleared before the query, so a failed query leaves an empty box and not the entries of an
    // earlier call.
    combo.clear();
    // Read afresh: the loaded definition list and the cursor stay untouched.
    QSqlQuery q(horos());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT \"id\", \"Name_kurz\", \"Name\" FROM \"C_Horoskop_Arten_Def\""))) return;
    const int s = Sprachindex();
    while (q.next()) {
        const long kid = q.value(0).toLongLong();
        const QString code = q.value(1).toString();
        // ZeitraumArten admits every kind. Without it, AKT and AKA depend on AktArten, the period
        // kinds TRZ, PRZ and DRZ are left out, and the rest is listed.
        const bool listed = ZeitraumArten || (isAktKind(code) ? AktArten : !isPeriodKind(code));
        if (!listed) continue;
        QString name = (kid >= 1 && kid <= 20) ? names_[s][kid] : QString();
        if (name.isEmpty()) name = q.value(2).toString();
        combo.addItem(name, kid);
        // The entry just added is the last one, hence count minus 1. If no listed kind has the id
        // Akt_ID, nothing is selected here.
        if (kid == Akt_ID) combo.setCurrentIndex(combo.count() - 1);
    }
}

// ---- per-kind caches ----

long clCHoroskopart::rowKind() {
    const Def* d = cur();
    if (!d) return 0;
    return isAktKind(d->Name_kurz) ? 1 : d->id;
}

// Same mapping as rowKind, but for a kind that need not be current. It asks the database so that
// neither the cursor nor the caches move. If the kind cannot be read, its own id is used.
long clCHoroskopart::rowKindOf(long kindId) const {
    QSqlQuery q(horos());
    q.prepare(QStringLiteral("SELECT \"Name_kurz\" FROM \"C_Horoskop_Arten_Def\" WHERE \"id\" = ?"));
    q.addBindValue(static_cast<qlonglong>(kindId));
    if (q.exec() && q.next() && isAktKind(q.value(0).toString())) return 1;
    return kindId;
}

// The kind alone is not enough: going from kind 3 to 7 and back to 3 raises the epoch twice, so a
// list read on the first visit is stale although its kind matches.
bool clCHoroskopart::valid(const CacheTag& tag) const {
    return tag.loaded && current_ >= 0 && tag.kind == defs_[current_].id && tag.epoch == epoch_;
}

void clCHoroskopart::markLoaded(CacheTag& tag) {
    tag.loaded = true;
    tag.kind = current_ >= 0 ? defs_[current_].id : 0;
    tag.epoch = epoch_;
}

void clCHoroskopart::Load_Parameter() {
    if (!cur()) return;
    // Marked before reading, so a kind without parameter rows counts as loaded too and is not
    // queried again at each access.
    markLoaded(parTag_);
    params_.clear();
    QSqlQuery q(horos());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT \"Parameter_ID\", \"Parameter_Value_N\", \"Parameter_Value_S\" FROM "
                       "\"C_Horoskop_Arten_Parameter\" WHERE \"Horoskop_Art_ID\" = ? ORDER BY \"Parameter_ID\""));
    q.addBindValue(static_cast<qlonglong>(rowKind()));
    if (q.exec()) {
        while (q.next()) params_.push_back(Par{q.value(0).toInt(), q.value(1).toFloat(), q.value(2).toString()});
    }
    if (params_.empty()) params_.push_back(Par{});  // placeholder: never written
}

void clCHoroskopart::Load_Planeten() {
    if (!cur()) return;
    const long rk = rowKind();
    std::vector<Flag> table =
        Lade_Flags<Flag>(QStringLiteral("SELECT \"Planet_ID\", \"Aktiv\", \"Orbis\" FROM \"C_Horoskop_Arten_Planeten\" "
                                        "WHERE \"Horoskop_Art_ID\" = ? ORDER BY \"Planet_ID\""),
                         rk);
    // Missing point rows are treated as an error, unlike missing aspect rows. The tag stays unset,
    // so ensurePlanets returns false: getters answer false or 0, setters do nothing, Write_Data
    // leaves the points out, and the next access reads again.
    if (table.empty()) {
        plaTag_.loaded = false;
        MsgBox(QStringLiteral("Keine Einträge in Horoskop_Arten_Planeten für ID ") + QString::number(rk),
               morvalen::platform::vbOKOnly, QStringLiteral("Fehler in clCHoroskopart.Load_Planeten"));
        return;
    }
    planets_ = std::move(table);
    markLoaded(plaTag_);
    // A transit period never draws the transiting AC and MC: they pass every point each day.
    if (cur()->Name_kurz == QLatin1String("TRZ")) {
        // This changes the loaded list, so a later Write_Data for this kind stores AC and MC as
        // inactive. The bounds check covers a code that is not found and a table too short for the
        // point.
        for (const char* code : {"AC", "MC"}) {
            const int p = Config_Planeten.Find_Name_kurz(QString::fromLatin1(code));
            if (p >= 1 && p < static_cast<int>(planets_.size())) planets_[p].aktiv = false;
        }
    }
}

void clCHoroskopart::Load_Darstellung_Aspekte() {
    if (!cur()) return;
    std::vector<Flag> table =
        Lade_Flags<Flag>(QStringLiteral("SELECT \"Aspekt_ID\", \"Aktiv\", \"Orbis\" FROM \"C_Horoskop_Arten_Aspekte\" "
                                        "WHERE \"Horoskop_Art_ID\" = ? ORDER BY \"Aspekt_ID\""),
                         rowKind());
    // A kind without aspect rows simply has no active aspect.
    aspects_ = table.empty() ? std::vector<Flag>(1) : std::move(table);
    // An empty result counts as loaded. Setters can then add entries for aspects of the catalogue,
    // and Write_Data inserts their rows.
    markLoaded(aspTag_);
}

bool clCHoroskopart::ensureParams() {
    if (!cur()) return false;
    if (!valid(parTag_)) Load_Parameter();
    return valid(parTag_);
}

bool clCHoroskopart::ensurePlanets() {
    if (!cur()) return false;
    if (!valid(plaTag_)) Load_Planeten();
    return valid(plaTag_);
}

bool clCHoroskopart::ensureAspects() {
    if (!cur()) return false;
    if (!valid(aspTag_)) Load_Darstellung_Aspekte();
    return valid(aspTag_);
}

// Changes to aspects that were not written are lost with the next read.
void clCHoroskopart::Reset_Aspekte() { aspTag_.loaded = false; }

// Even a mere read appends a missing parameter, and Write_Data then stores it with 0. The position
// holds only until the parameters are loaded again; -1 means that no kind is current.
int clCHoroskopart::FindPar(int ParId) {
    if (!ensureParams()) return -1;
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].id == ParId) return static_cast<int>(i);
    params_.push_back(Par{ParId, 0, QString()});
    return static_cast<int>(params_.size()) - 1;
}

float clCHoroskopart::ParameterN(int ParId) {
    const int i = FindPar(ParId);
    return i >= 0 ? params_[i].n : 0;
}

void clCHoroskopart::ParameterN(int ParId, float ValN) {
    const int i = FindPar(ParId);
    if (i >= 0) params_[i].n = ValN;
}

bool clCHoroskopart::Planet_aktiv(int pID) {
    if (!ensurePlanets() || pID < 1 || pID >= static_cast<int>(planets_.size())) return false;
    return planets_[pID].aktiv;
}

float clCHoroskopart::Planet_Orbis(int pID) {
    if (!ensurePlanets() || pID < 1 || pID >= static_cast<int>(planets_.size())) return 0;
    return planets_[pID].orbis;
}

// The catalogue is asked only for an id past the end of the table, which is why the count is
// passed as a function and not as a value.
clCHoroskopart::Flag* clCHoroskopart::planetZumSetzen(int pID) {
    return ensurePlanets() ? Eintrag_zum_Setzen(planets_, pID, [] { return Config_Planeten.Anzahl(); }) : nullptr;
}

void clCHoroskopart::Planet_aktiv(int pID, bool Aktiv) {
    if (Flag* f = planetZumSetzen(pID)) f->aktiv = Aktiv;
}

void clCHoroskopart::Planet_Orbis(int pID, float Orbis) {
    if (Flag* f = planetZumSetzen(pID)) f->orbis = Orbis;
}

bool clCHoroskopart::Aspekt_Aktiv(long Aspekt_ID) {
    if (!ensureAspects() || Aspekt_ID < 1 || Aspekt_ID >= static_cast<long>(aspects_.size())) return false;
    return aspects_[Aspekt_ID].aktiv;
}

// The result -1 lets callers tell "no entry or switched off" from a real factor of 0.
float clCHoroskopart::Aspekt_Orbis(long Aspekt_ID, bool Ignore_inact) {
    if (!ensureAspects() || Aspekt_ID < 1 || Aspekt_ID >= static_cast<long>(aspects_.size())) return -1;
    const Flag& f = aspects_[Aspekt_ID];
    if (!f.aktiv && !Ignore_inact) return -1;
    return f.orbis;
}

clCHoroskopart::Flag* clCHoroskopart::aspektZumSetzen(long Aspekt_ID) {
    return ensureAspects() ? Eintrag_zum_Setzen(aspects_, Aspekt_ID, [] { return Config_Aspekte.Anzahl(); }) : nullptr;
}

bool clCHoroskopart::Aspekt_Aktiv(long Aspekt_ID, bool Aktiv) {
    Flag* f = aspektZumSetzen(Aspekt_ID);
    if (f) f->aktiv = Aktiv;
    return f != nullptr;
}

bool clCHoroskopart::Aspekt_Orbis_set(long Aspekt_ID, int Orbis) {
    Flag* f = aspektZumSetzen(Aspekt_ID);
    if (f) f->orbis = static_cast<float>(Orbis);
    return f != nullptr;
}

// Does not look at the cache tag. If the list is stale, the next access that goes through
// ensureAspects replaces it and this change is gone.
void clCHoroskopart::Modify_Aspekt(int Aspekt_ID, bool Aktiv) {
    if (Aspekt_ID >= 1 && Aspekt_ID < static_cast<int>(aspects_.size())) aspects_[Aspekt_ID].aktiv = Aktiv;
}

// ---- writing ----

bool clCHoroskopart::Write_Data() {
    const QString title = QStringLiteral("Morvalen");
    if (Schaden_melden(title)) return false;
    if (!cur()) {
        MsgBox(tr2("Keine Horoskopart gewählt; es wurde nichts gespeichert.",
                   "No horoscope type chosen; nothing was saved."),
               morvalen::platform::vbOKOnly, title);
        return false;
    }
    // Read what is not cached yet before the transaction begins.
    const bool haveAspects = ensureAspects();
    // May show a message when the kind has no point rows, another reason to do it before a
    // transaction is open. A list that cannot be had is left out of the write and its rows stay as
    // they are.
    const bool havePlanets = ensurePlanets();
    const bool haveParams = ensureParams();
    const Def d = *cur();
    // The definition row is written under the kind's own id, the other rows under rk. For AKT that
    // means its own definition but the points, aspects and parameters of kind 1.
    const qlonglong rk = rowKind();

    QSqlDatabase db = horos();
    morvalen::db::Transaction t(db);
    QString err;
    // Reads err by reference, so err must be set before the call. The rollback comes before the
    // message, so that no transaction stays open while the user reads it. The three texts go into
    // one arg call, which keeps a percent sign in the database text from being taken as a
    // placeholder.
    auto failed = [&](const QString& what) {
        t.rollback();
        MsgBox(tr2("Die Einstellungen der Horoskopart %1 konnten nicht gespeichert werden; es wurde nichts "
                   "geändert.\n%2: %3",
                   "The settings of horoscope type %1 could not be saved; nothing was changed.\n%2: %3")
                   .arg(d.Name_kurz, what, err),
               morvalen::platform::vbOKOnly, title);
        return false;
    };
    if (!t.ok()) {
        err = morvalen::db::Meldung(db.lastError());
        return failed(QStringLiteral("Transaktion"));
    }

    {
        Zeilenschreiber z(
            db,
            QStringLiteral("UPDATE \"C_Horoskop_Arten_Def\" SET \"Name\" = ?, \"Name_kurz\" = ?, "
                           "\"Häusersystem\" = ?, \"Darstellung\" = ?, \"Druckbild\" = ?, \"Radix_innen\" = ?, "
                           "\"Aspekt_zu_Radix\" = ? WHERE \"id\" = ?"),
            QStringLiteral("INSERT INTO \"C_Horoskop_Arten_Def\" (\"Name\", \"Name_kurz\", \"Häusersystem\", "
                           "\"Darstellung\", \"Druckbild\", \"Radix_innen\", \"Aspekt_zu_Radix\", \"id\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const QVariantList v{d.Name,
                             d.Name_kurz,
                             static_cast<qlonglong>(d.Haeusersystem),
                             static_cast<qlonglong>(d.Darstellung),
                             static_cast<qlonglong>(d.Druckbild),
                             d.Radix_innen,
                             d.Aspekt_zu_Radix,
                             static_cast<qlonglong>(d.id)};
        if (!z.schreiben(v, &err)) return failed(QStringLiteral("C_Horoskop_Arten_Def"));
    }

    if (haveAspects) {
        Zeilenschreiber z(db,
                          QStringLiteral("UPDATE \"C_Horoskop_Arten_Aspekte\" SET \"Orbis\" = ?, \"Aktiv\" = ? "
                                         "WHERE \"Horoskop_Art_ID\" = ? AND \"Aspekt_ID\" = ?"),
                          QStringLiteral("INSERT INTO \"C_Horoskop_Arten_Aspekte\" (\"Orbis\", \"Aktiv\", "
                                         "\"Horoskop_Art_ID\", \"Aspekt_ID\") VALUES (?, ?, ?, ?)"));
        // Starts at 1 because entry 0 is no aspect. Gap entries are written as well, so afterwards
        // the kind has a row for each id up to the end of the table.
        for (int a = 1; a < static_cast<int>(aspects_.size()); ++a) {
            const QVariantList v{static_cast<double>(aspects_[a].orbis), aspects_[a].aktiv ? 1 : 0, rk, a};
            if (!z.schreiben(v, &err)) return failed(tr2("Aspekt %1", "Aspect %1").arg(a));
        }
    }

    if (havePlanets) {
        Zeilenschreiber z(db,
                          QStringLiteral("UPDATE \"C_Horoskop_Arten_Planeten\" SET \"Aktiv\" = ?, \"Orbis\" = ? "
                                         "WHERE \"Horoskop_Art_ID\" = ? AND \"Planet_ID\" = ?"),
                          QStringLiteral("INSERT INTO \"C_Horoskop_Arten_Planeten\" (\"Aktiv\", \"Orbis\", "
                                         "\"Horoskop_Art_ID\", \"Planet_ID\") VALUES (?, ?, ?, ?)"));
        for (int p = 1; p < static_cast<int>(planets_.size()); ++p) {
            const QVariantList v{planets_[p].aktiv ? 1 : 0, static_cast<double>(planets_[p].orbis), rk, p};
            if (!z.schreiben(v, &err)) return failed(tr2("Planet %1", "Planet %1").arg(p));
        }
    }

    if (haveParams) {
        Zeilenschreiber z(
            db,
            QStringLiteral("UPDATE \"C_Horoskop_Arten_Parameter\" SET \"Parameter_Value_N\" = ?, "
                           "\"Parameter_Value_S\" = ? WHERE \"Horoskop_Art_ID\" = ? AND \"Parameter_ID\" = ?"),
            QStringLiteral("INSERT INTO \"C_Horoskop_Arten_Parameter\" (\"Parameter_Value_N\", "
                           "\"Parameter_Value_S\", \"Horoskop_Art_ID\", \"Parameter_ID\") VALUES (?, ?, ?, ?)"));
        for (const Par& p : params_) {
            if (p.id < 1) continue;  // the placeholder of a kind without parameter rows
            // An empty text is stored as NULL through a null QVariant of string type;
            // Load_Parameter turns NULL back into an empty string.
            const QVariantList v{static_cast<double>(p.n),
                                 p.s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.s), rk, p.id};
            if (!z.schreiben(v, &err)) return failed(tr2("Parameter %1", "Parameter %1").arg(p.id));
        }
    }

    if (!t.commit()) {
        err = morvalen::db::Meldung(db.lastError());
        return failed(QStringLiteral("Commit"));
    }
    return true;
}

bool clCHoroskopart::copyFactoryRows(long kindId, bool planets) {
    const QString table =
        planets ? QStringLiteral("C_Horoskop_Arten_Planeten") : QStringLiteral("C_Horoskop_Arten_Aspekte");
    const QString idCol = planets ? QStringLiteral("Planet_ID") : QStringLiteral("Aspekt_ID");
    const QString title = QStringLiteral("Morvalen");
    const qlonglong rk = rowKindOf(kindId);
    QSqlDatabase db = horos();

    // Without factory rows the live rows stay as they are.
    QSqlQuery cnt(db);
    cnt.prepare(QStringLiteral("SELECT count(*) FROM \"%1_Default\" WHERE \"Horoskop_Art_ID\" = ?").arg(table));
    cnt.addBindValue(rk);
    // A count that cannot be read is treated like a count of 0, so the live rows are deleted only
    // when factory rows are known to exist.
    const bool haveFactoryRows = cnt.exec() && cnt.next() && cnt.value(0).toLongLong() > 0;
    // Ends the SELECT so that it is no longer active when the transaction begins.
    cnt.finish();
    if (!haveFactoryRows) {
        MsgBox(tr2("Keine Standardwerte für die Horoskopart %1 gefunden (%2_Default); die bisherigen Einstellungen "
                   "bleiben erhalten.",
                   "No standard settings found for horoscope type %1 (%2_Default); the present settings are kept.")
                   .arg(kindId)
                   .arg(table),
               morvalen::platform::vbOKOnly, title);
        return false;
    }

    morvalen::db::Transaction t(db);
    QSqlQuery del(db), copy(db);
    // The delete must run before the copy: both address the same Horoskop_Art_ID, so the reverse
    // order would remove the rows just copied.
    del.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE \"Horoskop_Art_ID\" = ?").arg(table));
    del.addBindValue(rk);
    copy.prepare(QStringLiteral("INSERT INTO \"%1\" (\"Horoskop_Art_ID\", \"%2\", \"Aktiv\", \"Orbis\") "
                                "SELECT \"Horoskop_Art_ID\", \"%2\", \"Aktiv\", \"Orbis\" FROM \"%1_Default\" "
                                "WHERE \"Horoskop_Art_ID\" = ?")
                     .arg(table, idCol));
    copy.addBindValue(rk);
    QString err;
    bool ok = false;
    // Each step runs only if the one before it succeeded, and ok is set only after the commit. If
    // the copy fails after the delete, the rollback brings the old rows back.
    if (!t.ok())
        err = morvalen::db::Meldung(db.lastError());
    else if (!del.exec())
        err = morvalen::db::Meldung(del.lastError());
    else if (!copy.exec())
        err = morvalen::db::Meldung(copy.lastError());
    else if (!t.commit())
        err = morvalen::db::Meldung(db.lastError());
    else
        ok = true;
    if (!ok) {
        t.rollback();
        MsgBox(tr2("Die Standardwerte der Horoskopart %1 konnten nicht übernommen werden; es wurde nichts "
                   "geändert.\n%2",
                   "The standard settings of horoscope type %1 could not be restored; nothing was changed.\n%2")
                   .arg(kindId)
                   .arg(err),
               morvalen::platform::vbOKOnly, title);
        return false;
    }
    return true;
}

bool clCHoroskopart::Default_Planeten(long id) {
    if (!copyFactoryRows(id, true)) return false;
    // Called directly because the cached list may still count as valid and would hide the new
    // rows. It rereads the current kind, even if id names another one, and so drops that kind's
    // unsaved point changes; aspects and parameters keep theirs.
    Load_Planeten();
    return true;
}

bool clCHoroskopart::Default_Aspekte(long id) {
    if (!copyFactoryRows(id, false)) return false;
    // As with the points, the current kind's unsaved aspect changes are replaced by what the table
    // now holds.
    Load_Darstellung_Aspekte();
    return true;
}
