/*
 * Keeps the value tables of one chosen system in memory and answers lookups in them. Each getter
 * first goes through ensure(), which compares Energie_Art with the system the tables were built
 * for and runs LoadEnergie when they differ, so a caller switches systems just by assigning
 * Energie_Art. System 0 is filled from constants, other systems from the database. The tables are
 * flat byte vectors whose dimensions come from the point and aspect catalogues at build time.
 * Fill_Combo queries the system names on its own and leaves the tables alone.
 */
#include "config/clCEnergie.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>

#include "config/clCAspekte.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

clCEnergie Config_Energie;

namespace {

using morvalen::platform::MsgBox;

constexpr int kFelder = 12;  // signs and houses 1-12
// Row length with the unused index 0 included, so ids from 1 serve as indices directly: point 2,
// number 5 lies at 2 * 13 + 5 = 31.
constexpr size_t kFeldStride = kFelder + 1;

QSqlDatabase horoskopDb() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

// Clamps before narrowing, so a stored 300 becomes 255 instead of wrapping to 44, and -5 becomes
// 0; NULL converts to 0.
uint8_t asByte(const QVariant& v) { return static_cast<uint8_t>(std::clamp<qlonglong>(v.toLongLong(), 0, 255)); }

// Refuses 0 as well, because index 0 of each dimension is only padding.
bool inRange(long v, long hi) { return v >= 1 && v <= hi; }

// Runs the select of one value table for a stored system; false (after the message) when it has
// no row for that system.
bool readTable(const QString& sql, long system, const QString& meldung, const std::function<void(QSqlQuery&)>& row) {
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(static_cast<qint64>(system));
    // A failed query and an empty result both leave this false and give the same message. Rows
    // that the callback skips as out of range still count as found.
    bool any = false;
    if (q.exec()) {
        while (q.next()) {
            any = true;
            row(q);
        }
    }
    if (!any) MsgBox(meldung + QString::number(system), QStringLiteral("clCEnergie.LoadEnergie"));
    return any;
}

}  // namespace

// Assigning a fresh object also puts Energie_Art back to 0 and geladen_ to -1, so the next getter
// builds the built-in system.
void clCEnergie::Unload() { *this = clCEnergie(); }

void clCEnergie::LoadEnergie() {
    // The counts are kept in members so that the getters index with the same dimensions the
    // vectors were built with, whatever the catalogues report later. A negative count is taken as
    // 0, which leaves only the padding cells.
    punkte_ = std::max(0, static_cast<int>(Config_Planeten.Anzahl()));
    aspekte_ = std::max(0, static_cast<int>(Config_Aspekte.Anzahl()));
    const size_t np = static_cast<size_t>(punkte_) + 1;
    const size_t na = static_cast<size_t>(aspekte_) + 1;
    pZeichen_.assign(np * kFeldStride, 0);
    pHaus_.assign(np * kFeldStride, 0);
    // One cell per ordered pair of points and aspect. With 16 points and 10 aspects, np is 17 and
    // na is 11, giving 3179 cells; points 2 and 3 with aspect 4 lie at (2 * 17 + 3) * 11 + 4 =
    // 411.
    aspekt_.assign(np * np * na, 0);
    // Rulership and house tables start empty for every system, so that cells a stored system
    // leaves out never keep the values of the system chosen before.
    herrscher_.assign(kFeldStride * kFeldStride, 0);
    haus_.assign(kFeldStride * kFeldStride, 0);

    const long art = Energie_Art;
    if (art == 0) {
        for (size_t p = 1; p < np; ++p) {
            for (size_t n = 1; n <= kFelder; ++n) {
                pZeichen_[p * kFeldStride + n] = 2;
                pHaus_[p * kFeldStride + n] = 2;
            }
            // Covers both orders of a pair and a point paired with itself, so the lookup needs no
            // ordering of its arguments.
            for (size_t p2 = 1; p2 < np; ++p2)
                for (size_t a = 1; a < na; ++a) aspekt_[(p * np + p2) * na + a] = 3;
        }
        for (size_t h = 1; h <= kFelder; ++h) {
            for (size_t z = 1; z <= kFelder; ++z) {
                herrscher_[h * kFeldStride + z] = 1;
                haus_[h * kFeldStride + z] = 1;
            }
        }
    } else {
        readTable(QStringLiteral("SELECT Planet_ID, Energie, Wert_Zeichen, Wert_Haus FROM C_Energie_Planet "
                                 "WHERE Energie_ID = ?"),
                  art, QStringLiteral("Keine Einträge in C_Energie_Planet für ID "), [&](QSqlQuery& q) {
                      const long p = q.value(0).toLongLong(), n = q.value(1).toLongLong();
                      // The range check must come before the index is computed: number 14 of point
                      // 1 would otherwise land in the row of point 2, and an unknown point beyond
                      // the vector.
                      if (!inRange(p, punkte_) || !inRange(n, kFelder)) return;
                      pZeichen_[static_cast<size_t>(p) * kFeldStride + static_cast<size_t>(n)] = asByte(q.value(2));
                      pHaus_[static_cast<size_t>(p) * kFeldStride + static_cast<size_t>(n)] = asByte(q.value(3));
                  });
        readTable(QStringLiteral("SELECT Haus_1, Haus_2, Wert FROM C_Energie_Herrscher WHERE Energie_ID = ?"), art,
                  QStringLiteral("Kein Eintrag in C_Energie_Herrscher für ID "), [&](QSqlQuery& q) {
                      const long h1 = q.value(0).toLongLong(), h2 = q.value(1).toLongLong();
                      if (!inRange(h1, kFelder) || !inRange(h2, kFelder)) return;
                      herrscher_[static_cast<size_t>(h1) * kFeldStride + static_cast<size_t>(h2)] = asByte(q.value(2));
                  });
        readTable(QStringLiteral("SELECT Planet1_ID, Planet2_ID, Aspekt_ID, Wert FROM C_Energie_Aspekt "
                                 "WHERE Energie_ID = ?"),
                  art, QStringLiteral("Kein Eintrag in C_Energie_Aspekt für ID "), [&](QSqlQuery& q) {
                      const long p1 = q.value(0).toLongLong(), p2 = q.value(1).toLongLong(),
                                 a = q.value(2).toLongLong();
                      if (!inRange(p1, punkte_) || !inRange(p2, punkte_) || !inRange(a, aspekte_)) return;
                      // Only the order given in the row is filled; a pair stored as (1, 2) leaves
                      // (2, 1) at 0 unless it has its own row.
                      aspekt_[(static_cast<size_t>(p1) * np + static_cast<size_t>(p2)) * na + static_cast<size_t>(a)] =
                          asByte(q.value(3));
                  });
        readTable(QStringLiteral("SELECT Haus, Zeichen, Wert FROM C_Energie_Haus WHERE Energie_ID = ?"), art,
                  QStringLiteral("Kein Eintrag in C_Energie_Haus für ID "), [&](QSqlQuery& q) {
                      const long h = q.value(0).toLongLong(), z = q.value(1).toLongLong();
                      if (!inRange(h, kFelder) || !inRange(z, kFelder)) return;
                      haus_[static_cast<size_t>(h) * kFeldStride + static_cast<size_t>(z)] = asByte(q.value(2));
                  });
    }
    // Recorded as loaded also after messages, so they appear once per change of system.
    geladen_ = art;
}

void clCEnergie::ensure() {
    // geladen_ starts at -1, which differs from the default system 0, so the first getter call
    // builds the tables too.
    if (geladen_ != Energie_Art) LoadEnergie();
}

uint8_t clCEnergie::Planet_Zeichen(int Pl, int Z) {
    // Has to run before the range check, since punkte_ is 0 until the first build and every point
    // would be refused.
    ensure();
    if (!inRange(Pl, punkte_) || !inRange(Z, kFelder)) return 0;
    return pZeichen_[static_cast<size_t>(Pl) * kFeldStride + static_cast<size_t>(Z)];
}

uint8_t clCEnergie::Planet_Haus(int Pl, int H) {
    ensure();
    if (!inRange(Pl, punkte_) || !inRange(H, kFelder)) return 0;
    return pHaus_[static_cast<size_t>(Pl) * kFeldStride + static_cast<size_t>(H)];
}

uint8_t clCEnergie::Herrscher(int H1, int H2) {
    ensure();
    if (!inRange(H1, kFelder) || !inRange(H2, kFelder)) return 0;
    return herrscher_[static_cast<size_t>(H1) * kFeldStride + static_cast<size_t>(H2)];
}

uint8_t clCEnergie::Aspekt(int Pl1, int Pl2, int Asp) {
    ensure();
    if (!inRange(Pl1, punkte_) || !inRange(Pl2, punkte_) || !inRange(Asp, aspekte_)) return 0;
    const size_t np = static_cast<size_t>(punkte_) + 1, na = static_cast<size_t>(aspekte_) + 1;
    // Must use the same index formula and dimensions as LoadEnergie; changing one without the
    // other would read the wrong cells.
    return aspekt_[(static_cast<size_t>(Pl1) * np + static_cast<size_t>(Pl2)) * na + static_cast<size_t>(Asp)];
}

uint8_t clCEnergie::Haus(int H, int Z) {
    ensure();
    if (!inRange(H, kFelder) || !inRange(Z, kFelder)) return 0;
    return haus_[static_cast<size_t>(H) * kFeldStride + static_cast<size_t>(Z)];
}

void clCEnergie::Fill_Combo(morvalen::platform::ComboTarget& combo) {
    // Cleared first, so that filling twice does not list the systems twice.
    combo.clear();
    combo.addItem(System123(), 0);
    // Selected before the query runs, so the built-in entry is chosen even when the stored systems
    // cannot be read.
    if (Energie_Art == 0) combo.setCurrentIndex(0);
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Energie_ID, Name FROM C_Energie_Def ORDER BY Energie_ID"))) return;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        combo.addItem(q.value(1).toString(), id);
        // The entry just added is the last one, hence count() - 1. An Energie_Art that matches no
        // entry causes no selection here.
        if (id == Energie_Art) combo.setCurrentIndex(combo.count() - 1);
    }
}
