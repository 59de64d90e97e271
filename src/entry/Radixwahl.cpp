#include "entry/Radixwahl.h"

#include <utility>

#include "config/clCHoroskopart.h"
#include "database/windows/fHorosDBRad.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

namespace morvalen::entry {

namespace {

// Keeps the dialog's chart aside while a borrowed one is Horoskop_akt.
class Leihe {
public:
    Leihe() : eigenes_(std::move(Horoskop_akt)) { Horoskop_akt = clHoroskop(); }
    ~Leihe() {
        Horoskop_akt = std::move(eigenes_);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }
    Leihe(const Leihe&) = delete;
    Leihe& operator=(const Leihe&) = delete;

private:
    clHoroskop eigenes_;
};

}  // namespace

Gewaehltes_Radix Radix_waehlen(QWidget* parent, long vorwahl, const QString& titel, const QString& fehlerText) {
    Leihe leihe;
    const long rad = Config_Horoskopart.Find_Short(QStringLiteral("RAD"));
    if (rad == 0) {
        platform::MsgBox(fehlerText, platform::vbOKOnly, titel);
        return {};
    }
    Horoskop_akt.Typ_ID(rad);
    Horoskop_akt.id(vorwahl);
    // The close box sets nothing: the preselected chart is then no choice.
    if (fHorosDBRad::Show(parent) != dbfenster::Ausgang::OK || Horoskop_akt.id() <= 0) return {};
    return Gewaehltes_Radix{Horoskop_akt.id(), Horoskop_akt.Name()};
}

}  // namespace morvalen::entry
