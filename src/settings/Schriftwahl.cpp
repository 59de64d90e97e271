#include "settings/Schriftwahl.h"

#include <cmath>

#include "config/clCParameter.h"
#include "platform/widgets/Schriftdialog.h"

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
    // Only the name (and the size where asked for) is kept: the dialog offers nothing else.
    const std::optional<QFont> f =
        platform::Schrift_waehlen(vorgabe, groesse != nullptr, Config_Parameter.PSingle(Par_Sprache) == 2.0f, parent);
    if (!f) return false;
    name = f->family();
    if (groesse) *groesse = static_cast<int>(std::lround(f->pointSizeF()));
    return true;
}

}  // namespace morvalen::settings
