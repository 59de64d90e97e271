#include "database/windows/Namenssuche.h"

#include <QListWidget>

#include "dbcore/Db.h"

namespace morvalen::dbfenster {

int Namen_suchen(const QStringList& zeilen, const QString& text) {
    if (zeilen.isEmpty() || text.isEmpty()) return -1;
    const qsizetype n = text.size();
    auto vergleich = [&](int zeile) { return db::compareNoCase(text, zeilen.at(zeile).left(n)); };
    int unten = 0;
    int oben = static_cast<int>(zeilen.size()) - 1;
    while (unten <= oben) {
        const int mitte = unten + (oben - unten) / 2;
        const int c = vergleich(mitte);
        if (c < 0) {
            oben = mitte - 1;
        } else if (c > 0) {
            unten = mitte + 1;
        } else {
            int erste = mitte;
            while (erste > 0 && vergleich(erste - 1) == 0) --erste;
            return erste;
        }
    }
    // No line begins with the text: it would stand before line `unten`.
    return std::min(unten, static_cast<int>(zeilen.size()) - 1);
}

void Namen_suchen(QListWidget* liste, const QString& text, bool verbergen) {
    if (text.isEmpty() || liste->count() == 0) return;
    QStringList zeilen;
    zeilen.reserve(liste->count());
    for (int i = 0; i < liste->count(); ++i) zeilen << liste->item(i)->text();
    const bool sichtbar = liste->isVisible();
    liste->setEnabled(false);
    if (verbergen && sichtbar) liste->setVisible(false);
    const int zeile = Namen_suchen(zeilen, text);
    liste->setCurrentRow(zeile);
    if (verbergen && sichtbar) liste->setVisible(true);
    liste->setEnabled(true);
    if (QListWidgetItem* item = liste->item(zeile)) liste->scrollToItem(item);
}

}  // namespace morvalen::dbfenster
