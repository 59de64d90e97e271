#pragma once
// What a font dialog on the screen offers to choose, read from its lists and drop-down lists: a
// style (an entry that names a style of an installed font, "Bold", "Italic", "Oblique") and a
// size (a list of sizes). Judged on whatever dialog shows, the desktop's or the program's own.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace morvalen::testing {

struct Schriftangebot {
    QStringList stile;  // style names offered
    bool groessen = false;
};

inline Schriftangebot Schriftangebot_von(const QWidget* dialog) {
    QSet<QString> alleStile;
    for (const QString& familie : QFontDatabase::families())
        for (const QString& stil : QFontDatabase::styles(familie)) alleStile.insert(stil);
    Schriftangebot a;
    const auto eintraege = [&a, &alleStile](const QAbstractItemModel* m) {
        if (!m) return;
        int zahlen = 0;
        for (int i = 0; i < m->rowCount(); ++i) {
            const QString t = m->index(i, 0).data().toString();
            if (alleStile.contains(t) && !a.stile.contains(t)) a.stile << t;
            bool ok = false;
            t.toDouble(&ok);
            if (ok) ++zahlen;
        }
        if (zahlen >= 3) a.groessen = true;
    };
    for (const QComboBox* c : dialog->findChildren<QComboBox*>()) eintraege(c->model());
    for (const QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>()) eintraege(v->model());
    return a;
}

}  // namespace morvalen::testing
