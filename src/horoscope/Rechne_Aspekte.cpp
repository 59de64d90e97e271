// The aspect search: aspects and mirror points within a chart and to its reference chart.
//
// Separations, angles and orbs are single precision throughout, as the catalogue holds them, so
// that a separation exactly at the catalogue's widest orb counts whichever way it was reached.
#include <QString>
#include <array>
#include <cmath>
#include <vector>

#include "astro/Vektorzustand.h"
#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

namespace COMMON {

namespace {

// One entry of the aspect catalogue as the search reads it (ids 1..Anzahl in order; an id
// without a row has angle 0, orb 0 and id 0).
struct Eintrag {
    long id = 0;
    float Winkel = 0;
    float Max_Orbis = 0;
    bool Vielfache = false;
};

// The catalogue as the search reads it. It changes only when the table is read again, so it is
// copied once per reading rather than once per chart.
//
// The search asks for the first entry (by ascending id) whose angle, or a multiple of it below 360
// when the entry allows multiples, lies within its widest orb of a separation. The angles to test
// stand in that order in `folge`; `stufen` keeps, for each whole degree of separation, only those
// whose orb reaches into that degree, still in that order, so a separation tests a few angles
// instead of all of them and finds the same first one.
struct Winkelprobe {
    long id = 0;
    float Winkel = 0;  // the entry's angle or one of its multiples
    float Max_Orbis = 0;
};

struct Katalog {
    std::vector<Eintrag> eintraege;
    const Eintrag* sp0 = nullptr;   // angle 400: axes 0/180 and 90/270
    const Eintrag* sp45 = nullptr;  // angle 445: axes 45/225 and 135/315
    std::vector<Winkelprobe> folge;
    std::vector<Winkelprobe> stufen;   // the degrees 0..359 one after the other
    std::array<size_t, 361> anfang{};  // degree g: stufen[anfang[g]] up to stufen[anfang[g + 1]]
    unsigned long stand = 0;
    bool gelesen = false;
};

void ordne_Winkel(Katalog& k) {
    k.folge.clear();
    for (const Eintrag& e : k.eintraege) {
        k.folge.push_back({e.id, e.Winkel, e.Max_Orbis});
        if (e.Vielfache && e.Winkel > 0) {
            for (int u = 2;; ++u) {
                const float a = static_cast<float>(u) * e.Winkel;
                if (a >= 360.0f) break;
                k.folge.push_back({e.id, a, e.Max_Orbis});
            }
        }
    }
    // A margin far above the rounding of a float difference below 1000 degrees; an angle or orb
    // that is no number compares false and so stays in every degree.
    constexpr float kRand = 0.01f;
    k.stufen.clear();
    for (int g = 0; g < 360; ++g) {
        k.anfang[static_cast<size_t>(g)] = k.stufen.size();
        for (const Winkelprobe& w : k.folge) {
            const bool darunter = w.Winkel + w.Max_Orbis + kRand < static_cast<float>(g);
            const bool darueber = w.Winkel - w.Max_Orbis - kRand > static_cast<float>(g + 1);
            if (!darunter && !darueber) k.stufen.push_back(w);
        }
    }
    k.anfang[360] = k.stufen.size();
}

const Katalog& lies_Katalog() {
    static Katalog k;
    const int n = Config_Aspekte.Anzahl();  // reads the table when it is not loaded
    if (!k.gelesen || k.stand != Config_Aspekte.Stand()) {
        k.eintraege.clear();
        k.eintraege.reserve(static_cast<size_t>(n > 0 ? n : 0));
        for (int i = 1; i <= n; ++i) {
            Config_Aspekte.Find_ID(i);
            k.eintraege.push_back(
                {Config_Aspekte.id(), Config_Aspekte.Winkel(), Config_Aspekte.Max_Orbis(), Config_Aspekte.Vielfache()});
        }
        // The first entry of each mirror angle, as a lookup by angle finds it.
        k.sp0 = k.sp45 = nullptr;
        for (const Eintrag& e : k.eintraege) {
            if (!k.sp0 && e.Winkel == 400.0f) k.sp0 = &e;
            if (!k.sp45 && e.Winkel == 445.0f) k.sp45 = &e;
        }
        ordne_Winkel(k);
        k.stand = Config_Aspekte.Stand();
        k.gelesen = true;
    } else if (n >= 1) {
        // The catalogue's current aspect is the last one, as after reading every entry.
        Config_Aspekte.Find_ID(n);
    }
    return k;
}

float falte(float s) { return s > 180.0f ? 360.0f - s : s; }

float abstand(double a, double b) { return falte(static_cast<float>(std::fabs(a - b))); }

struct Treffer {
    long id = 0;
    float orb = 0;
    float winkel = 0;
};

// The first entry (by ascending id) whose angle, or a multiple of it below 360 when the entry
// allows multiples, lies within its widest orb of the separation s.
bool finde_Aspekt(const Katalog& k, float s, Treffer& t) {
    const Winkelprobe* von = k.folge.data();
    const Winkelprobe* bis = von + k.folge.size();
    if (s >= 0.0f && s < 360.0f) {
        const auto g = static_cast<size_t>(s);
        von = k.stufen.data() + k.anfang[g];
        bis = k.stufen.data() + k.anfang[g + 1];
    }
    for (const Winkelprobe* w = von; w != bis; ++w) {
        const float orb = std::fabs(s - w->Winkel);
        if (orb <= w->Max_Orbis) {
            t = {w->id, orb, w->Winkel};
            return true;
        }
    }
    return false;
}

// The orb as the layers keep it: cut down to tenths of a degree.
float zehntel(float orb) { return std::floor(orb * 10.0f) / 10.0f; }

// Longitude, speed and activity of the points 1..n of one chart, read once per search. A point
// takes part only where the chart has it (clHoroskop::Hat_Punkt): the AC and MC of a chart
// without houses keep whatever an earlier computation left, or -1.
struct Punkte {
    std::vector<double> L, S;
    std::vector<char> aktiv;
};

Punkte lies_Punkte(const clHoroskop& H, int n) {
    Punkte p;
    p.L.assign(static_cast<size_t>(n) + 1, 0.0);
    p.S.assign(static_cast<size_t>(n) + 1, 0.0);
    p.aktiv.assign(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        p.aktiv[i] = H.Hat_Punkt(i);
        p.L[i] = H.Planet_Laenge(i);
        p.S[i] = H.Planet_Speed(i);
    }
    return p;
}

using Speicher = void (clHoroskop::*)(int, int, long, float, bool);

// Distance of two points from being mirrored about the axis through `achse` and its opposite.
float spiegel_orb(float x, float y, float achse) {
    float x1 = x - achse;
    float y1 = y - achse;
    if (x1 < 0) x1 += 360.0f;
    if (y1 < 0) y1 += 360.0f;
    return std::fabs(360.0f - x1 - y1);
}

// The mirror tests of one pair; false when the catalogue lacks a mirror entry (reported), which
// ends the whole search.
bool spiegelpunkte(const Katalog& k, double xd, double yd, clHoroskop& H, Speicher speichern, int a, int b) {
    const float x = static_cast<float>(xd);
    const float y = static_cast<float>(yd);
    if (!k.sp0) {
        morvalen::platform::MsgBox(QStringLiteral("Fehler in Konfiguration, Spiegelpunkt 0 nicht gefunden"),
                                   QStringLiteral("Fehler in Konfiguration"));
        return false;
    }
    float orb = std::fabs(360.0f - x - y);
    if (orb <= k.sp0->Max_Orbis) (H.*speichern)(a, b, k.sp0->id, orb, false);
    orb = spiegel_orb(x, y, 90.0f);
    if (orb <= k.sp0->Max_Orbis) (H.*speichern)(a, b, k.sp0->id, orb, false);
    if (!k.sp45) {
        morvalen::platform::MsgBox(QStringLiteral("Fehler in Konfiguration, Spiegelpunkt 45 nicht gefunden"),
                                   QStringLiteral("Fehler in Konfiguration"));
        return false;
    }
    for (float achse : {45.0f, 135.0f}) {
        orb = spiegel_orb(x, y, achse);
        if (orb <= k.sp45->Max_Orbis) (H.*speichern)(a, b, k.sp45->id, orb, false);
    }
    return true;
}

const clHoroskop* referenz(const clHoroskop& H, int nr) {
    const clHoroskop* r = H.Referenz_ohne_Meldung(nr);
    if (!r)
        morvalen::platform::MsgBox(QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = ") + QString::number(nr),
                                   QStringLiteral("Fehler in clcHoroskop.ReferenzHoroskop"));
    return r;
}

}  // namespace

void Rechne_Aspekte(clHoroskop& H) {
    Config_Horoskopart.Find_ID(H.Typ_ID());
    H.Asp_Clear();
    const QString art = Config_Horoskopart.Name_kurz();
    const bool synastrie = art == QLatin1String("SYN");

    const int n = Config_Planeten.Anzahl();
    const Katalog& k = lies_Katalog();
    Treffer t;
    astro::Vektorzustand_bereinigen();

    if (!synastrie) {
        const Punkte p = lies_Punkte(H, n);
        for (int i = 1; i < n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                const float s = abstand(p.L[i], p.L[j]);
                if (!p.aktiv[i] || !p.aktiv[j]) continue;
                if (finde_Aspekt(k, s, t)) {
                    const float s1 = abstand(p.L[i] + p.S[i], p.L[j] + p.S[j]);
                    H.Add_Aspekt(i, j, t.id, zehntel(t.orb), std::fabs(s1 - t.winkel) < t.orb);
                }
                if (!spiegelpunkte(k, p.L[i], p.L[j], H, &clHoroskop::Add_Aspekt_SP, i, j)) return;
            }
        }
    }

    if (!synastrie && art != QLatin1String("DIR") && art != QLatin1String("PRO") && art != QLatin1String("TRA") &&
        art != QLatin1String("SOL"))
        return;

    // Chart A against chart B: a synastry's partners, otherwise the chart against its radix.
    const clHoroskop* A = synastrie ? referenz(H, 1) : &H;
    if (!A) return;
    const clHoroskop* B = referenz(H, synastrie ? 2 : 1);
    if (!B) return;
    const Punkte pa = lies_Punkte(*A, n);
    const Punkte pb = lies_Punkte(*B, n);
    for (int a = 1; a <= n; ++a) {
        for (int e = 1; e <= n; ++e) {
            const float s = abstand(pa.L[a], pb.L[e]);
            if (!pa.aktiv[a] || !pb.aktiv[e]) continue;
            if (finde_Aspekt(k, s, t)) {
                // The reference point stands still; only the chart's point moves on for a day.
                const float s1 = abstand(pa.L[a] + pa.S[a], pb.L[e]);
                H.Add_Aspekt_zus(a, e, t.id, zehntel(t.orb), std::fabs(s1 - t.winkel) < t.orb);
            }
            if (!spiegelpunkte(k, pa.L[a], pb.L[e], H, &clHoroskop::Add_Aspekt_SP_zus, a, e)) return;
        }
    }
}

}  // namespace COMMON
