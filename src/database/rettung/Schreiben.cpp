#include "database/rettung/Schreiben.h"

namespace morvalen::wartung::rettung {

void uebernimm_Zaehler(const Verbindung& quelle, const Verbindung& ziel) {
    Vorbereitete_Anweisung lesen(quelle, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    if (!lesen.ok()) return;
    Zaehler z(ziel);
    while (sqlite3_step(lesen.s()) == SQLITE_ROW)
        z.setze([&lesen](sqlite3_stmt* s) {
            sqlite3_bind_value(s, 1, sqlite3_column_value(lesen.s(), 0));
            sqlite3_bind_value(s, 2, sqlite3_column_value(lesen.s(), 1));
        });
}

void binde(sqlite3_stmt* s, int i, const Wert& w) {
    switch (w.typ) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(s, i, w.i);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(s, i, w.r);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(s, i, w.b.constData(), static_cast<int>(w.b.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(s, i, w.b.constData(), static_cast<int>(w.b.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(s, i);
    }
}

}  // namespace morvalen::wartung::rettung
