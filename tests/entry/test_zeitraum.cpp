// The period rules that the period dialog and the time graphics apply: the order of the months
// and the longest period a graphic shows.
#include <gtest/gtest.h>

#include "entry/Zeitraum.h"

namespace morvalen::testing {
namespace {

using namespace entry;

TEST(Zeitraum, PeriodRules) {
    const struct {
        int m1, j1, m2, j2;
        Zeitraum_Fehler fehler;
    } perioden[] = {
        {5, 2025, 5, 2025, Zeitraum_Fehler::Gut},         {12, 2024, 1, 2025, Zeitraum_Fehler::Gut},
        {3, 2025, 5, 2024, Zeitraum_Fehler::Umgekehrt},   {6, 2025, 5, 2025, Zeitraum_Fehler::Umgekehrt},
        {1, 1950, 12, 2049, Zeitraum_Fehler::Gut},        {1, 1950, 1, 2050, Zeitraum_Fehler::Zu_lang},
        {1, -32000, 12, 32000, Zeitraum_Fehler::Zu_lang}, {0, 2025, 5, 2025, Zeitraum_Fehler::Umgekehrt},
    };
    for (const auto& p : perioden)
        EXPECT_EQ(Zeitraum_pruefen(p.m1, p.j1, p.m2, p.j2), p.fehler)
            << p.m1 << "/" << p.j1 << "-" << p.m2 << "/" << p.j2;
    EXPECT_EQ(Zeitraum_Meldung(Zeitraum_Fehler::Umgekehrt, false),
              QStringLiteral("Ende-Zeitpunkt muß größer als Beginn-Zeipunkt sein"));
}

}  // namespace
}  // namespace morvalen::testing
