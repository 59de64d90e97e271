#include "database/windows/Namenssuche.h"

#include <QAbstractItemModel>
#include <QListView>

#include "dbcore/Db.h"

namespace morvalen::dbfenster {

int Namen_suchen(int anzahl, const std::function<QString(int)>& zeile, const QString& text) {
    if (anzahl <= 0 || text.isEmpty()) return -1;
    // The list sorts its lines by the letters first and tells accents and case apart only where
    // the letters are equal (Müller 1990 before Muller 1995): a line's beginning may sort after
    // the text while a later line begins with it. So the search asks the lines by the list's own
    // order where the text would stand, then goes on among the lines whose letters begin with the
    // text's letters to the first that begins with the text itself.
    const db::NoCaseKey gesucht = db::noCaseKey(text);
    auto schluessel = [&](int i) { return db::noCaseKey(zeile(i)); };
    int unten = 0;
    int oben = anzahl;
    while (unten < oben) {
        const int mitte = unten + (oben - unten) / 2;
        if (db::compareNoCaseKeys(schluessel(mitte), gesucht) < 0)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    for (int i = unten; i < anzahl; ++i) {
        const db::NoCaseKey k = schluessel(i);
        if (!k.primary.startsWith(gesucht.primary)) break;
        if (k.secondary.startsWith(gesucht.secondary)) return i;
    }
    // No line begins with the text: the first line that sorts after it, or the last line.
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
