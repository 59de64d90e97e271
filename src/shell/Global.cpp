#include "shell/Global.h"

#include <QLocale>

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

void Init_Month_Strings() {
    COMMON::Write_Trace(QStringLiteral("Initialize Month-Strings"));
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) {
        // The stand-alone form is the name as a list or a heading shows it ("März", not the
        // genitive some languages use inside a date).
        const QString name = locale.standaloneMonthName(m, QLocale::LongFormat);
        Month_Strings[m][1] = name;
        Month_Strings[m][2] = name.left(3);
        Month_Strings[m][3] = QString::number(m);
    }
    Energie_Grafik_offen = 0;
}

}  // namespace Global
