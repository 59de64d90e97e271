/*
 * Keeps one account per table and works out the losses from it: gezaehlt() gives what a table
 * held, verloren() what is missing, and verluste() lists both for the report. ohne_Verlust() holds
 * only when that list and the other loss lists are empty.
 */
#include "database/rettung/Hauptbuch.h"

#include <algorithm>

namespace morvalen::wartung::rettung {

std::optional<qint64> Hauptbuch::Konto::gezaehlt() const {
    // Rows kept apart that can only be the table's count among what it held, whatever else counts.
    if (abseits > 0) return std::max(vorher.value_or(0), gesetzt + abseits);
    return vorher;
}

// With 10 rows counted, 7 placed and 1 from the shipped file, 2 are lost. A surplus gives 0, so
// that -1 can only mean unknown.
qint64 Hauptbuch::Konto::verloren() const {
    const std::optional<qint64> n = gezaehlt();
    return n ? std::max<qint64>(0, *n - gesetzt - aus_vorlage) : -1;
}

const Hauptbuch::Konto* Hauptbuch::finde(const QString& tabelle) const {
    const auto k = std::find_if(konten.begin(), konten.end(), [&](const Konto& x) { return x.tabelle == tabelle; });
    return k == konten.end() ? nullptr : &*k;
}

// The reference points into the vector: opening another account may move it, so do not keep it
// across a further konto() call.
Hauptbuch::Konto& Hauptbuch::konto(const QString& tabelle) {
    const auto k = std::find_if(konten.begin(), konten.end(), [&](const Konto& x) { return x.tabelle == tabelle; });
    if (k != konten.end()) return *k;
    Konto neu;
    neu.tabelle = tabelle;
    konten.push_back(neu);
    return konten.back();
}

qint64 Hauptbuch::unbekannte() const {
    qint64 n = 0;
    for (const auto& [tabellen, zeilen] : fundbuero) n += zeilen;
    return n;
}

std::vector<Tabellenverlust> Hauptbuch::verluste() const {
    std::vector<Tabellenverlust> v;
    for (const Konto& k : konten) {
        Tabellenverlust t{k.tabelle, k.gesetzt + k.aus_vorlage, k.verloren(), k.gezaehlt().value_or(-1)};
        t.aus_vorlage = k.aus_vorlage + k.nachgefuellt;
        // An unknown loss (-1) is not 0 either, so such a table is listed and ohne_Verlust() is
        // false.
        if (t.verloren != 0 || t.aus_vorlage > 0) v.push_back(t);
    }
    if (const qint64 n = unbekannte(); n > 0) {
        Tabellenverlust t{fundtabelle, n, 0, -1};
        t.unbekannt = true;
        v.push_back(t);
    }
    return v;
}

bool Hauptbuch::ohne_Verlust() const {
    return verluste().empty() && zerrissen.empty() && verschoben.empty() && verlorene.empty() && ohne.empty() &&
           weggelassen.empty() && zaehler.empty();
}

}  // namespace morvalen::wartung::rettung
