// The rows of the house numbers outside the rim: where a row's numbers want to stand, where their
// ink stands in their boxes, and a run's part as a run of its own.
#include "wheel/WheelNumberRows.h"

#include <algorithm>
#include <cmath>

namespace morvalen::wheel::nummern {

std::vector<double> reiheLegen(const std::vector<double>& ziele, const std::vector<double>& abstaende) {
    const size_t n = ziele.size();
    std::vector<double> versatz(n, 0.0);
    for (size_t k = 1; k < n; ++k) versatz[k] = versatz[k - 1] + abstaende[k];
    // Pools of neighbours that stand side by side: their mean (of the middles less their offsets)
    // and how many.
    std::vector<std::pair<double, size_t>> pools;
    for (size_t k = 0; k < n; ++k) {
        pools.emplace_back(ziele[k] - versatz[k], 1);
        while (pools.size() > 1 && pools[pools.size() - 2].first > pools.back().first) {
            const auto [m2, n2] = pools.back();
            pools.pop_back();
            auto& [m1, n1] = pools.back();
            m1 = (m1 * static_cast<double>(n1) + m2 * static_cast<double>(n2)) / static_cast<double>(n1 + n2);
            n1 += n2;
        }
    }
    std::vector<double> x;
    for (const auto& [m, anzahl] : pools)
        for (size_t i = 0; i < anzahl; ++i) x.push_back(m + versatz[x.size()]);
    return x;
}

std::array<QPointF, 4> tintenMitten(const QRectF& box) {
    const QPointF c = box.center();
    const double seitlich = kTinteSeitlich * box.width();
    const double oben = kTinteHoeherMax * box.height(), unten = kTinteHoeherMin * box.height();
    return {c + QPointF(-seitlich, -oben), c + QPointF(seitlich, -oben), c + QPointF(-seitlich, -unten),
            c + QPointF(seitlich, -unten)};
}

QRectF umTinte(QPointF p, QSizeF f) {
    return um(p + QPointF(0, (kTinteHoeherMin + kTinteHoeherMax) / 2 * f.height()), f);
}

Lauf teil(const Lauf& l, size_t a, size_t b) {
    Lauf t{{l.haeuser.begin() + static_cast<std::ptrdiff_t>(a), l.haeuser.begin() + static_cast<std::ptrdiff_t>(b)},
           {},
           {},
           l.laenge(l.von[a]),
           l.richtung,
           {}};
    for (size_t k = a; k < b; ++k) {
        t.von.push_back(l.von[k] - l.von[a]);
        t.bis.push_back(l.bis[k] - l.von[a]);
    }
    // The axes beyond the part bound it too: at its ends.
    for (const auto& [j, an] : l.achsen) t.achsen.emplace_back(std::clamp(j, a, b) - a, an - l.von[a]);
    return t;
}

}  // namespace morvalen::wheel::nummern
