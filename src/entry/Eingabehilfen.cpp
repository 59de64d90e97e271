#include "entry/Eingabehilfen.h"

#include "platform/plain/BasicText.h"

namespace morvalen::entry {

QString Naechster_Name(const QString& name) {
    const qsizetype p = name.indexOf(QLatin1Char('#'));
    if (p < 0) return name + QStringLiteral(" #1");
    const double n = basic::Val(name.mid(p + 1).toStdString());
    return name.left(p + 1) + QString::fromStdString(basic::Format(n + 1, "0"));
}

QString Eindeutiger_Name(const QString& name, const std::function<bool(const QString&)>& exists) {
    QString kandidat = name;
    // A number too large to count on in double precision would give the same name for ever.
    for (int i = 0; i < 100000 && exists(kandidat); ++i) {
        const QString naechster = Naechster_Name(kandidat);
        if (naechster == kandidat) break;
        kandidat = naechster;
    }
    return kandidat;
}

}  // namespace morvalen::entry
