#include "database/windows/Namenssuche.h"

#include <QAbstractItemModel>
#include <QListView>

#include "dbcore/Db.h"

namespace morvalen::dbfenster {

int Namen_suchen(int anzahl, const std::function<QString(int)>& zeile, const QString& text) {
    if (anzahl <= 0 || text.isEmpty()) return -1;
    const qsizetype n = text.size();
    auto vergleich = [&](int i) { return db::compareNoCase(text, zeile(i).left(n)); };
    int unten = 0;
    int oben = anzahl - 1;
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
    return std::min(unten, anzahl - 1);
}

int Namen_suchen(const QStringList& zeilen, const QString& text) {
    return Namen_suchen(
        static_cast<int>(zeilen.size()), [&zeilen](int i) { return zeilen.at(i); }, text);
}

void Namen_suchen(QListView* liste, const QString& text, bool verbergen) {
    const QAbstractItemModel* modell = liste->model();
    if (text.isEmpty() || !modell || modell->rowCount() == 0) return;
    const bool sichtbar = liste->isVisible();
    liste->setEnabled(false);
    if (verbergen && sichtbar) liste->setVisible(false);
    const int zeile = Namen_suchen(
        modell->rowCount(), [modell](int i) { return modell->index(i, 0).data().toString(); }, text);
    const QModelIndex index = modell->index(zeile, 0);
    liste->setCurrentIndex(index);
    if (verbergen && sichtbar) liste->setVisible(true);
    liste->setEnabled(true);
    liste->scrollTo(index);
}

}  // namespace morvalen::dbfenster
