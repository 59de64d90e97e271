/*
 * Keeps the list of house systems in memory with a cursor on the current one. The Find methods
 * load the list on first use and move the cursor on a hit; id, Name and Name_kurz then read the
 * entry under it. A search that misses leaves the cursor where it was, so callers must check the
 * result before reading.
 */
#include "config/clCHausersystem.h"

#include <QSqlQuery>
#include <QVariant>

#include "config/clCHoroskopart.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

clCHausersystem Config_Hausersystem;

void clCHausersystem::Load_Haeusersysteme() {
    std::vector<Entry> rows;
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    // Table order: the rows as the table holds them (by their id).
    if (q.exec(QStringLiteral("SELECT \"Name\", \"Name_kurz\", \"ID\" FROM \"C_Häusersysteme\""))) {
        while (q.next()) rows.push_back(Entry{q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    }
    if (rows.empty()) {
        MsgBox(QStringLiteral("Keine Einträge in Config2.Häusersysteme gefunden"), morvalen::platform::vbOKOnly,
               QStringLiteral("DB-Fehler"));
        // Leaves the previous list, cursor and loaded_ untouched. After a failed first load, the
        // next call that needs the list therefore tries again and repeats the message.
        return;
    }
    // Loading keeps the current system: re-point the cursor at the same id in the new list.
    const long keep = id();
    list_ = std::move(rows);
    // The old index means nothing in the new list, where rows may have moved. If the kept id is
    // gone, the cursor stays at -1 and id() gives 0.
    current_ = -1;
    if (keep != 0) {
        for (size_t i = 0; i < list_.size(); ++i) {
            if (list_[i].id == keep) {
                current_ = static_cast<int>(i);
                break;
            }
        }
    }
    loaded_ = true;
}

bool clCHausersystem::ensureLoaded() {
    if (!loaded_) Load_Haeusersysteme();
    return loaded_;
}

int clCHausersystem::Find_Name_kurz(const QString& code) {
    if (!ensureLoaded()) return 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].Name_kurz == code) {
            // Of several entries with the same code, the first in list order becomes current.
            current_ = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int clCHausersystem::Find_ID_gemeldet(long id, const QString& text, const QString& titel) {
    if (Find_ID(id) == 1) return 1;
    MsgBox(text + QString::number(id), morvalen::platform::vbOKOnly, titel);
    return 0;
}

int clCHausersystem::Find_ID(long id) {
    if (!ensureLoaded()) return 0;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].id == id) {
            current_ = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

// Unlike the Find methods, these readers load nothing; without a current entry they give 0 or an
// empty string.
long clCHausersystem::id() const { return current_ >= 0 ? list_[current_].id : 0; }
QString clCHausersystem::Name() const { return current_ >= 0 ? list_[current_].Name : QString(); }
QString clCHausersystem::Name_kurz() const { return current_ >= 0 ? list_[current_].Name_kurz : QString(); }

void clCHausersystem::Fill_Combo(morvalen::platform::ComboTarget& combo, long Art) {
    ensureLoaded();
    long preselect = 0;
    // An unknown Art leaves preselect at 0, so the list is filled without a selection. The cursor
    // of this class is not moved.
    if (Config_Horoskopart.Find_ID(Art) == 1) preselect = Config_Horoskopart.Haeusersystem();
    combo.clear();
    if (!loaded_) return;
    for (const Entry& e : list_) {
        combo.addItem(e.Name, e.id);
        if (preselect != 0 && e.id == preselect) combo.setCurrentIndex(combo.count() - 1);
    }
}

void clCHausersystem::Unload() {
    list_.clear();
    current_ = -1;
    loaded_ = false;
}
