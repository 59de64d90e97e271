/*
 * Keeps the aspect table in memory as two arrays, one per language, both indexed by aspect id. The
 * Find methods load the table when needed and move one shared cursor; the getters read the entry
 * under it and never load, so a successful lookup has to come first. The language is chosen at
 * each access, so a switch needs no reload and leaves the cursor where it is.
 */
#include "config/clCAspekte.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "config/Sprachindex.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

clCAspekte Config_Aspekte;

namespace {
// Whole codes, never parts of them: a code of "QU" or an empty code is neither tense nor main.
const QStringList& tenseCodes() {
    static const QStringList c = {"OPP", "QUA", "HAQ", "AHQ", "QNK"};
    return c;
}
const QStringList& mainCodes() {
    static const QStringList c = {"KON", "OPP", "QUA", "SEX", "TRI", "HAQ", "AHQ", "QNK"};
    return c;
}
}  // namespace

void clCAspekte::leeren() {
    tab_[1].clear();
    tab_[2].clear();
    anzahl_ = 0;
    current_ = 0;
    loaded_ = false;
}

void clCAspekte::Load_Conf_Aspekte() {
    // Counted before the read, because the old rows are dropped below even when nothing new
    // arrives.
    ++stand_;
    // A reload starts from nothing, as the first load does: a table emptied meanwhile leaves no
    // aspect of the last load behind (Anzahl 0, every lookup 0, no aspect current).
    leeren();
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    q.setForwardOnly(true);
    std::vector<Entry> rows;
    std::vector<QString> en;
    if (q.exec(QStringLiteral("SELECT \"ID\", \"Name\", \"Name_en\", \"Name_kurz\", \"Winkel\", \"Vielfache\", "
                              "\"Max_Orbis\", \"Char\" FROM \"C_Aspekte\" ORDER BY \"ID\""))) {
        while (q.next()) {
            Entry e;
            e.id = q.value(0).toLongLong();
            e.Name = q.value(1).toString();
            e.Name_kurz = q.value(3).toString();
            e.Winkel = q.value(4).toFloat();
            e.Vielfache = q.value(5).toDouble() != 0;
            e.Max_Orbis = q.value(6).toFloat();
            e.Zeichen = q.value(7).isNull() ? QStringLiteral(" ") : q.value(7).toString();
            rows.push_back(e);
            en.push_back(q.value(2).toString());
        }
    }
    // A failed query ends here as well. loaded_ stays false, so the next lookup reads and reports
    // again.
    if (rows.empty()) {
        MsgBox(QStringLiteral("Keine Aspekte in Config-DB definiert"), morvalen::platform::vbOKOnly,
               QStringLiteral("DB-Fehler"));
        return;
    }
    // The rows come ordered by id, so the last has the highest. Ids 1, 2 and 5 give anzahl_ 5 and
    // six slots, of which 3 and 4 stay blank.
    anzahl_ = static_cast<int>(rows.back().id);
    if (anzahl_ < 0) anzahl_ = 0;
    tab_[1].assign(anzahl_ + 1, Entry{});
    tab_[2].assign(anzahl_ + 1, Entry{});
    for (size_t i = 0; i < rows.size(); ++i) {
        const long rid = rows[i].id;
        if (rid < 1 || rid > anzahl_) continue;  // ids below 1 cannot be addressed
        tab_[1][rid] = rows[i];
        tab_[2][rid] = rows[i];
        // An aspect added without an English name (the editor in German) keeps its German one.
        if (!en[i].isEmpty()) tab_[2][rid].Name = en[i];
    }
    loaded_ = true;
}

bool clCAspekte::ensureLoaded() {
    if (!loaded_) Load_Conf_Aspekte();
    return loaded_;
}

const clCAspekte::Entry* clCAspekte::current() const {
    // Both arrays have the same length, so checking one covers either language.
    if (current_ < 1 || current_ > anzahl_ || tab_[1].size() <= static_cast<size_t>(current_)) return nullptr;
    return &tab_[Sprachindex()][current_];
}

int clCAspekte::Anzahl() {
    ensureLoaded();
    return anzahl_;
}

int clCAspekte::Find_ID(long id) {
    if (!ensureLoaded()) return 0;
    if (id > anzahl_ || id < 0) return 0;
    // An id in a gap of the table is accepted too; the getters then return the values of a blank
    // entry.
    current_ = id;
    return static_cast<int>(id);
}

int clCAspekte::Find_kurz(const QString& Name_kurz) {
    if (!ensureLoaded()) return 0;
    const auto& t = tab_[Sprachindex()];
    for (int i = 1; i <= anzahl_; ++i) {
        if (t[i].Name_kurz == Name_kurz) {
            current_ = i;
            return i;
        }
    }
    // A miss leaves the cursor on the aspect found before, so check the result before using a
    // getter.
    return 0;
}

float clCAspekte::Find_Winkel(double Winkel) {
    if (!ensureLoaded()) return 0;
    const auto& t = tab_[Sprachindex()];
    for (int i = 1; i <= anzahl_; ++i) {
        // The stored float is widened to double and compared exactly: 22.5 can match, but a double
        // 51.43 differs from the float 51.43.
        if (static_cast<double>(t[i].Winkel) == Winkel) {
            current_ = i;
            return static_cast<float>(i);
        }
    }
    return 0;
}

float clCAspekte::Max_Orbis() const { return current() ? current()->Max_Orbis : 0; }
long clCAspekte::id() const { return current() ? current()->id : 0; }
QString clCAspekte::Name() const { return current() ? current()->Name : QString(); }
QString clCAspekte::Name_kurz() const { return current() ? current()->Name_kurz : QString(); }
bool clCAspekte::Vielfache() const { return current() ? current()->Vielfache : false; }
float clCAspekte::Winkel() const { return current() ? current()->Winkel : 0; }
QString clCAspekte::Zeichen() const { return current() ? current()->Zeichen : QString(); }

// The entries and the cursor stay readable until the next lookup reloads the table and resets the
// cursor.
void clCAspekte::Invalidate() { loaded_ = false; }

void clCAspekte::Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear) {
    if (clear) combo.clear();
    if (!ensureLoaded()) return;
    const auto& t = tab_[Sprachindex()];
    for (int i = 1; i <= anzahl_; ++i) combo.addItem(t[i].Name, t[i].id);
}

bool clCAspekte::Harmonisch() const {
    const Entry* e = current();
    if (!e) return false;
    return !tenseCodes().contains(e->Name_kurz);
}

bool clCAspekte::IsMainaspekt_Id(long id) const {
    const Entry* e = nullptr;
    if (id == 0) {
        e = current();
    } else if (id >= 1 && id <= anzahl_ && tab_[1].size() > static_cast<size_t>(id)) {
        // Codes are the same in both languages, so either array would do.
        e = &tab_[1][id];
    }
    return e != nullptr && mainCodes().contains(e->Name_kurz);
}

void clCAspekte::Unload() {
    ++stand_;
    leeren();
}
