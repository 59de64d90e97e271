#pragma once
// The last step of a repair: a database file with damaged pages that neither a rebuild of its
// indexes nor a full copy gets through is copied as far as it can be read. Every table is read
// in the order of its row ids; where a read meets a damaged page, the next readable row is
// sought and the copy goes on from there. The leaves that a damaged root or interior page hides
// from SQLite are then read from the file page by page, so one bad page costs the rows on that
// page and no more. Schema, indexes, views and triggers come from the file's own schema text.
#include <QString>
#include <QStringList>
#include <vector>

namespace morvalen::wartung {

// What the copy of one table could not take over.
struct Tabellenverlust {
    QString tabelle;
    qint64 gerettet = 0;
    // Rows of the damaged table that are missing in the copy; -1 when the damaged file cannot
    // say how many rows the table held (neither the table nor any of its indexes can be counted).
    qint64 verloren = 0;
    // How many rows the damaged file says the table held; -1 when it cannot say.
    qint64 vorher = -1;
};

// Copies what can be read of `quelle` into the new file `ziel` (an existing `ziel` is replaced)
// and checks the copy. Rows under a damaged root or interior page are read from the leaf pages
// themselves; when SQLite cannot read the schema (page 1 damaged), it comes from the pages and,
// for what they no longer hold, from `vorlage` (the file as shipped; may be empty). `verluste` receives the tables that
// lost rows (or whose loss cannot be counted). False with the reason in *fehler when no usable copy could be made: the
// schema itself is unreadable, the copy cannot be written, or the copy fails its check; `ziel` is then removed.
bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage,
                    std::vector<Tabellenverlust>& verluste, QString* fehler);

// The lines of the repair's report on the tables that lost rows, German or English:
// "Planet: 37 von 1200 Zeilen", "Aspekt: eine unbekannte Zahl von Zeilen (1500 gerettet)".
QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch);

}  // namespace morvalen::wartung
