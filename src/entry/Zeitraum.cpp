/*
 * Checks a span of months given by its first and last month, and supplies the message for a span
 * that is refused.
 */
#include "entry/Zeitraum.h"

namespace morvalen::entry {

Zeitraum_Fehler Zeitraum_pruefen(int Monat_von, int Jahr_von, int Monat_bis, int Jahr_bis) {
    // A running month number lets the ends compare across years: November 1999 gives 1999 * 12 +
    // 11 = 23999, February 2000 gives 24002.
    const long von = static_cast<long>(Jahr_von) * 12 + Monat_von;
    const long bis = static_cast<long>(Jahr_bis) * 12 + Monat_bis;
    // A month outside 1 to 12 is reported as Umgekehrt too; equal start and end months pass.
    if (Monat_von < 1 || Monat_von > 12 || Monat_bis < 1 || Monat_bis > 12 || bis < von)
        return Zeitraum_Fehler::Umgekehrt;
    // Both end months count: January 2000 to December 2099 makes exactly 1200 and passes.
    if (bis - von + 1 > kMonate_max) return Zeitraum_Fehler::Zu_lang;
    return Zeitraum_Fehler::Gut;
}

QString Zeitraum_Meldung(Zeitraum_Fehler f, bool englisch) {
    switch (f) {
        case Zeitraum_Fehler::Umgekehrt:
            return englisch ? QStringLiteral("End time must be greater than start time")
                            : QStringLiteral("Ende-Zeitpunkt muß größer als Beginn-Zeipunkt sein");
        case Zeitraum_Fehler::Zu_lang:
            return englisch
                       ? QStringLiteral("The period is too long (at most 100 years), please shorten the time period.")
                       : QStringLiteral(
                             "Der Zeitraum ist zu lang (höchstens 100 Jahre). Verkleinern Sie den Zeitraum.");
        case Zeitraum_Fehler::Gut:
            break;
    }
    return {};
}

}  // namespace morvalen::entry
