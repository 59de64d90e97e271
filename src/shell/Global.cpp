/*
 * Defines the values shared across the program and fills the table of month names.
 */
#include "shell/Global.h"

#include "config/DateTime.h"
#include "platform/Services.h"

QString Debug_Mode;
QString Datenbank_Verzeichnis;
QString Notizen_Verzeichnis;
QString Texte_Verzeichnis;
QString Month_Strings[13][4];
int Energie_Grafik_offen = 0;
long Letztes_Radix_ID = 0;
QString Letztes_Radix_Text;

namespace Global {

void Fill_Month_Strings() {
    for (int m = 1; m <= 12; ++m)
        for (int f = 1; f <= 3; ++f) Month_Strings[m][f] = DateTime::Monatsname(m, f);
}

void Init_Month_Strings() {
    COMMON::Write_Trace(QStringLiteral("Initialize Month-Strings"));
    Fill_Month_Strings();
    // Reset at start-up only: a language switch calls Fill_Month_Strings alone, so an open energy
    // view keeps its 1.
    Energie_Grafik_offen = 0;
}

}  // namespace Global
