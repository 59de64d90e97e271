/*
 * Serves names and ruling points of the zodiac signs from a database table read on first use, and
 * works out a sign's degree bounds by arithmetic alone. The lookups and the combo filling first
 * make sure the table is read, then index by current language and sign number. The loaded state is
 * judged by the German name of sign 1, not by a flag, so while that name is empty each such access
 * reads again.
 */
#include "config/clCTierkreis.h"

#include <QSqlQuery>
#include <QVariant>
#include <cstdint>

#include "config/Sprachindex.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

clCTierkreis Config_Tierkreis;

void clCTierkreis::Load_Tierkreiszeichen() {
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    q.setForwardOnly(true);
    bool any = false;
    if (q.exec(QStringLiteral(
            "SELECT \"id\", \"Name_Lang\", \"Herrscher_ID\", \"Name_lang_en\" FROM \"C_Tierkreiszeichen\""))) {
        while (q.next()) {
            any = true;
            const long sign = q.value(0).toLongLong();
            if (sign < 1 || sign > 12) continue;  // the table holds exactly the twelve signs
            Entry de{q.value(1).toString(), static_cast<long>(q.value(2).toLongLong())};
            tab_[1][sign] = de;
            // The ruler does not depend on the language, so the English entry starts as a copy and
            // only its name is replaced.
            tab_[2][sign] = de;
            tab_[2][sign].Name_Lang = q.value(3).toString();
        }
    }
    // A failed query ends here too, since no row was seen.
    if (!any) {
        MsgBox(QStringLiteral("Kein Eintrag in C_Tierkreiszeichen gefunden"), morvalen::platform::vbOKOnly,
               QStringLiteral("clCTierkreiszeichen"));
    }
}

void clCTierkreis::ensureLoaded() {
    if (!loaded()) Load_Tierkreiszeichen();
}

long clCTierkreis::Herrscher_ID(int id) {
    ensureLoaded();
    if (id < 1 || id > 12) return 0;
    return tab_[Sprachindex()][id].Herrscher_ID;
}

void clCTierkreis::Fill_Combo(morvalen::platform::ComboTarget& combo, bool clear) {
    if (clear) combo.clear();
    ensureLoaded();
    const int s = Sprachindex();
    for (int i = 1; i <= 12; ++i) combo.addItem(tab_[s][i].Name_Lang, i);
}

// 16-bit arithmetic as the search's bounds always were; the result is handed on as a Single.
float clCTierkreis::TK_lowbound(int TKZeichen) const {
    // Sign 12 gives (12 - 1) * 30 = 330 here and 12 * 30 = 360 as its upper bound.
    return static_cast<float>(static_cast<int16_t>((static_cast<int16_t>(TKZeichen) - 1) * 30));
}
float clCTierkreis::TK_upbound(int TKZeichen) const {
    return static_cast<float>(static_cast<int16_t>(static_cast<int16_t>(TKZeichen) * 30));
}

QString clCTierkreis::Name_Lang(int TKRZeichen) {
    ensureLoaded();
    if (TKRZeichen < 1 || TKRZeichen > 12)
        return QStringLiteral("Error in clCTierkreis.Name_Lang: index out of bounds ") + QString::number(TKRZeichen);
    return tab_[Sprachindex()][TKRZeichen].Name_Lang;
}

void clCTierkreis::Unload() { tab_ = {}; }
