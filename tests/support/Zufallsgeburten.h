#pragma once
// Births nobody picked: drawn by a fixed-seed generator over 1900-2040 and a handful of shipped
// places, the first half of them crowded (five or more of the ten bodies within 30 degrees), so
// that a page check meets the charts a user brings and not only the ones its code was tuned on.
// The same seed always gives the same births, so a fault found once can be found again.
#include <QString>
#include <QTime>
#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "astro/Bodies.h"
#include "astro/MVMOD1.h"

namespace morvalen::testing {

struct Zufallsgeburt {
    int tag = 1, monat = 1, jahr = 2000;
    QTime zeit;
    QString ort, land;
    bool gedraengt = false;  // five or more bodies within 30 degrees
};

// The largest number of the ten bodies that stand within one 30-degree stretch at `mjd` (UT).
inline int meisteKoerperIn30Grad(double mjd) {
    const ::astro::Positions p = ::astro::computeBodies(mjd + 2400000.5);
    std::array<double, ::astro::kBodyCount> lon{};
    for (int i = 0; i < ::astro::kBodyCount; ++i) lon[i] = p.body[i].lon;
    int meiste = 0;
    for (double start : lon) {
        int n = 0;
        for (double l : lon) {
            double d = l - start;
            if (d < 0) d += 360;
            if (d <= 30) ++n;
        }
        meiste = std::max(meiste, n);
    }
    return meiste;
}

// `anzahl` births for `seed`: the first (anzahl + 1) / 2 crowded, the rest as they fall (they may
// be crowded too). Days run 1-28 so that every month has them.
inline std::vector<Zufallsgeburt> zufallsGeburten(int anzahl, unsigned seed = 20261215) {
    static const std::array<std::pair<const char*, const char*>, 6> orte{{
        {"Berlin", "Deutschland"},
        {"München", "Deutschland"},
        {"Hamburg", "Deutschland"},
        {"Wien", "Österreich"},
        {"Zürich", "Schweiz"},
        {"Köln", "Deutschland"},
    }};
    std::mt19937 zufall(seed);
    auto bis = [&zufall](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::vector<Zufallsgeburt> geburten;
    const int gedraengtSoll = (anzahl + 1) / 2;
    int gedraengt = 0;
    while (static_cast<int>(geburten.size()) < anzahl) {
        Zufallsgeburt g;
        g.jahr = bis(1900, 2040);
        g.monat = bis(1, 12);
        g.tag = bis(1, 28);
        g.zeit = QTime(bis(0, 23), bis(0, 59));
        const auto& o = orte[static_cast<size_t>(bis(0, static_cast<int>(orte.size()) - 1))];
        g.ort = QString::fromUtf8(o.first);
        g.land = QString::fromUtf8(o.second);
        // Central Europe is one or two hours ahead of UT; an hour off changes no 30-degree cluster
        // by more than the Moon's half a degree.
        const double stunde = g.zeit.hour() + g.zeit.minute() / 60.0 - 1;
        g.gedraengt = meisteKoerperIn30Grad(MVMOD1::MJD(g.tag, g.monat, g.jahr, stunde)) >= 5;
        // Until the crowded half is full, only crowded births are taken.
        if (gedraengt < gedraengtSoll && !g.gedraengt) continue;
        if (g.gedraengt) ++gedraengt;
        geburten.push_back(g);
    }
    return geburten;
}

}  // namespace morvalen::testing
