// Distribution of a chart's points over elements, qualities, Yang and Yin, and quadrants.
#include <QString>
#include <string>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "config/clCGewichtung.h"
#include "config/clCPlaneten.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

namespace COMMON {

namespace {

// The groups 1..9 from the twelve sums of one side (index 1..12): elements, qualities, polarity.
void gruppen(const float (&x)[13], float (&g)[10]) {
    g[1] = x[1] + x[5] + x[9];
    g[2] = x[2] + x[6] + x[10];
    g[3] = x[3] + x[7] + x[11];
    g[4] = x[4] + x[8] + x[12];
    g[5] = x[1] + x[4] + x[7] + x[10];
    g[6] = x[2] + x[5] + x[8] + x[11];
    g[7] = x[3] + x[6] + x[9] + x[12];
    g[8] = x[1] + x[3] + x[5] + x[7] + x[9] + x[11];
    g[9] = x[2] + x[4] + x[6] + x[8] + x[10] + x[12];
}

}  // namespace

void Rechnen_Verteilung(clHoroskop& H) {
    float S[13] = {}, Hs[13] = {}, Q[5] = {};
    // A chart whose houses could not be computed (cusp 1 of -1) has no houses and no quadrants.
    const bool mitHaeusern = H.Hat_Haeuser();
    const int n = H.Max_Planet();
    for (int p = 1; p <= n; ++p) {
        // Not the AC or MC of a chart without houses: they keep what an earlier chart left there.
        if (!H.Hat_Punkt(p)) continue;
        const double laenge = H.Planet_Laenge(p);
        int k = 0;
        float grad = 0;
        std::string symbol;
        Convert_Laenge_to_Zeichen(static_cast<float>(laenge), k, symbol, grad);
        if (k >= 1 && k <= 12) S[k] += Config_Gewichtung.Planet_Zeichen(p);
        if (!mitHaeusern) continue;
        if (Config_Planeten.Find_Zeichen(p) == 0) {
            morvalen::platform::MsgBox(QStringLiteral("Ungültige Planeten-ID ") + QString::number(p),
                                       QStringLiteral("Fehler in common.Rechnen_Verteilung"));
            return;
        }
        // The AC and the MC stand on the axes that define quadrants and houses (fixed ids of the
        // point catalogue).
        if (p == Punkt::AC || p == Punkt::MC) continue;
        int q = 0;
        MVMOD2::Get_Quadrant(H.Haus_Laenge(1), H.Haus_Laenge(10), laenge, q);
        if (q >= 1 && q <= 4) Q[q] += Config_Gewichtung.Planet_Zeichen(p);
        int h = 0;
        MVMOD2::Get_Haus(laenge, H, h);
        if (h >= 1 && h <= 12) Hs[h] += Config_Gewichtung.Planet_Haus(p);
    }

    float gz[10], gh[10];
    gruppen(S, gz);
    gruppen(Hs, gh);
    for (int g = 1; g <= 9; ++g) H.GewichtungZeichen(g, false, gz[g]);
    for (int q = 1; q <= 4; ++q) H.GewichtungZeichen(9 + q, false, Q[q]);
    for (int g = 1; g <= 9; ++g) H.GewichtungHaus(g, gh[g]);
}

namespace {

float rund(float w, float total) { return static_cast<float>(static_cast<int>(w / total * 100.0f + 0.5f)); }

// One column of rows 0..n-1 brought to a sum of exactly 100: the first row takes the difference;
// a row that falls below 1 hands one point on to the next row.
void korrigiere(float* spalte[], int n) {
    float summe = 0;
    for (int r = 0; r < n; ++r) summe += *spalte[r];
    if (summe == 100.0f) return;
    float rest = 0;
    for (int r = 1; r < n; ++r) rest += *spalte[r];
    *spalte[0] = 100.0f - rest;
    for (int r = 0; r + 1 < n && *spalte[r] < 1.0f; ++r) {
        *spalte[r] += 1.0f;
        *spalte[r + 1] -= 1.0f;
    }
}

// The percentages of the groups first..first+n-1 in the rows of tab (up to 4 rows, 3 columns).
// A column whose weights add up to 0 has nothing to share out: it stays 0.
void tabelle(int first, int n, float (*tab)[3]) {
    float zeichen[4], haus[4], beide[4];
    float tS = 0, tH = 0, tB = 0;
    for (int r = 0; r < n; ++r) {
        zeichen[r] = Horoskop_akt.GewichtungZeichen(first + r, false);
        haus[r] = Horoskop_akt.GewichtungHaus(first + r);
        beide[r] = Horoskop_akt.GewichtungZeichen(first + r, true);
        tS += zeichen[r];
        tH += haus[r];
        tB += beide[r];
    }
    const float* werte[3] = {zeichen, haus, beide};
    const float total[3] = {tS, tH, tB};
    for (int c = 0; c < 3; ++c) {
        float* spalte[4];
        for (int r = 0; r < n; ++r) {
            tab[r][c] = total[c] == 0 ? 0.0f : rund(werte[c][r], total[c]);
            spalte[r] = &tab[r][c];
        }
        if (total[c] != 0) korrigiere(spalte, n);
    }
}

}  // namespace

void Rechnen_Verteilung_Prozent(float (&Elemente)[4][3], float (&Qualitaeten)[3][3], float (&Yang_Yin)[2][3],
                                float (&Quadranten)[4]) {
    tabelle(1, 4, Elemente);
    tabelle(5, 3, Qualitaeten);
    tabelle(8, 2, Yang_Yin);

    float werte[4], tS = 0;
    for (int r = 0; r < 4; ++r) {
        werte[r] = Horoskop_akt.GewichtungZeichen(10 + r, false);
        tS += werte[r];
    }
    float* spalte[4];
    for (int r = 0; r < 4; ++r) {
        Quadranten[r] = tS == 0 ? 0.0f : rund(werte[r], tS);
        spalte[r] = &Quadranten[r];
    }
    if (tS != 0) korrigiere(spalte, 4);
}

}  // namespace COMMON
