/*
 * Keeps the fixed list of chart points in German and English and finds them by id or by code. The
 * list is built on first use from constant rows, into one table per language with the same index
 * for the same point. A successful search leaves that index in the cursor, and the getters read
 * the entry under it in the language current at that moment, so a change of language needs no new
 * search.
 */
#include "config/clCPlaneten.h"

#include "config/Sprachindex.h"

clCPlaneten Config_Planeten;

namespace {
struct Row {
    const char* kurz;
    const char* de;
    const char* en;
};
// clang-format off
constexpr Row kRows[16] = {
    {"SON", "Sonne", "Sun"},           {"MON", "Mond", "Moon"},
    {"MER", "Merkur", "Mercury"},      {"VEN", "Venus", "Venus"},
    {"MAR", "Mars", "Mars"},           {"JUP", "Jupiter", "Jupiter"},
    {"SAT", "Saturn", "Saturn"},       {"URA", "Uranus", "Uranus"},
    {"NEP", "Neptun", "Neptune"},      {"PLU", "Pluto", "Pluto"},
    {"MKN", "Mondknoten", "Moonnodes"}, {"LIL", "Lilith", "Lilith"},
    {"LUZ", "Luzifer", "Lucifer"},     {"CHI", "Chiron", "Chiron"},
    {"AC", "Aszendent", "Ascendant"},  {"MC", "Medium Coeli", "Medium Coeli"},
};
// clang-format on
}  // namespace

void clCPlaneten::Load_Conf_Planeten() {
    // Rows count from 0 and points from 1: row 0 (SON) becomes entry 1 and row 15 (MC) entry 16.
    // Both languages get the same code, so a search by code does not depend on the language.
    for (int i = 1; i <= 16; ++i) {
        const Row& r = kRows[i - 1];
        tab_[1][i] = Entry{i, QString::fromUtf8(r.de), QString::fromUtf8(r.kurz)};
        tab_[2][i] = Entry{i, QString::fromUtf8(r.en), QString::fromUtf8(r.kurz)};
    }
    anzahl_ = 16;
    built_ = true;
}

void clCPlaneten::ensureBuilt() {
    if (!built_) Load_Conf_Planeten();
}

int clCPlaneten::Anzahl() {
    ensureBuilt();
    return anzahl_;
}

long clCPlaneten::id() const { return cursor_ > 0 ? tab_[Sprachindex()][cursor_].id : 0; }

int clCPlaneten::Find_Zeichen(int id) {
    ensureBuilt();
    const int s = Sprachindex();
    for (int i = 1; i <= anzahl_; ++i) {
        if (tab_[s][i].id == id) {
            cursor_ = i;
            return 1;
        }
    }
    return 0;
}

int clCPlaneten::Find_Name_kurz(const QString& code) {
    ensureBuilt();
    const int s = Sprachindex();
    for (int i = 1; i <= anzahl_; ++i) {
        if (tab_[s][i].Name_kurz == code) {
            cursor_ = i;
            return static_cast<int>(tab_[s][i].id);
        }
    }
    return 0;
}

QString clCPlaneten::Name() const { return cursor_ > 0 ? tab_[Sprachindex()][cursor_].Name : QString(); }

QString clCPlaneten::Name_kurz() const { return cursor_ > 0 ? tab_[Sprachindex()][cursor_].Name_kurz : QString(); }

void clCPlaneten::Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear) {
    if (clear) combo.clear();
    ensureBuilt();
    const int s = Sprachindex();
    for (int i = 1; i <= anzahl_; ++i) combo.addItem(tab_[s][i].Name, tab_[s][i].id);
}

// Builds nothing itself: before the first build, and after Unload, anzahl_ is 0 and every id is
// turned away.
void clCPlaneten::SetActive(int id) {
    if (id >= 1 && id <= anzahl_) cursor_ = id;
}

void clCPlaneten::Unload() {
    tab_ = {};
    anzahl_ = 0;
    cursor_ = 0;
    built_ = false;
}
