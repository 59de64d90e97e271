#include "settings/Schriftwahl.h"

#include <QFontDialog>
#include <cmath>

namespace morvalen::settings {

namespace {
Schriftwahl& wahl() {
    static Schriftwahl w;
    return w;
}
}  // namespace

void Set_Schriftwahl(Schriftwahl w) { wahl() = std::move(w); }

bool Schrift_waehlen(QWidget* parent, QString& name, int* groesse) {
    if (wahl()) return wahl()(parent, name, groesse);
    QFont vorgabe(name);
    if (groesse && *groesse > 0) vorgabe.setPointSize(*groesse);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, vorgabe, parent);
    if (!ok) return false;
    name = f.family();
    if (groesse) *groesse = static_cast<int>(std::lround(f.pointSizeF()));
    return true;
}

}  // namespace morvalen::settings
