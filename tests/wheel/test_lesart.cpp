// The one test every label of the wheel passes before it is used, on paper and on the screen
// (liestAlsEigenes): a label reads as its own point's where it stands within its reach, by its own
// line, with no axis, table or other label between it and its point. On drawn-up wheels: one whose
// axes cross at right angles, and two whose MC lies 6° or 0.7° from the DC (just below and beyond
// the polar circles), where the slivers between the two axes leave a label one side of an axis or
// the other.
#include <gtest/gtest.h>

#include <QRectF>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "wheel/WheelParts.h"

using morvalen::wheel::Lesart;
using morvalen::wheel::Leseumfeld;
using morvalen::wheel::liestAlsEigenes;

namespace morvalen::testing {
namespace {
namespace lesart_probe {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBogen = kPi / 180;

// A wheel of rim 450 around (500, 500), 0 degrees at 9 o'clock, wheel angles counter-clockwise
// on the page: the axes' arms and the cusp lines in degrees.
Leseumfeld rad(std::vector<double> arme, std::vector<double> linien) {
    Leseumfeld u{QPointF(500, 500), 450, {}, {}, {}, {}};
    for (const double a : arme) u.arme.push_back(a * kBogen);
    for (const double l : linien) u.linien.push_back(l * kBogen);
    return u;
}
// Axes at right angles (AC 0, MC 90, DC 180, IC 270) and cusps 40, 60, 110, 130 with their opposites.
Leseumfeld quer() { return rad({0, 90, 180, 270}, {0, 40, 60, 90, 110, 130, 180, 220, 240, 270, 290, 310}); }
// The MC 6° short of the DC: AC 0, MC 174, DC 180, IC 354; between the IC and the AC the slivers
// of houses 4-6 (cusps 356 and 358), between the MC and the DC those of 10-12.
Leseumfeld eng() { return rad({0, 174, 180, 354}, {0, 58, 116, 174, 176, 178, 180, 238, 296, 354, 356, 358}); }

// The MC 0.7° short of the DC (beyond 66° with Regiomontanus houses): AC 0, MC 179.3, DC 180, IC 359.3.
Leseumfeld dicht() { return rad({0, 179.3, 180, 359.3}, {0, 60, 120, 179.3, 180, 240, 300, 359.3}); }

// The MC 0.005° short of the DC, less than the width of a line: AC 0, MC 179.995, DC 180, IC 359.995.
Leseumfeld fast() { return rad({0, 179.995, 180, 359.995}, {0, 60, 120, 179.995, 180, 240, 300, 359.995}); }

// A label's ink, 20 x 10, with its middle at wheel angle `grad` and radius r.
QRectF tinte(double grad, double r) {
    return {500 - r * std::cos(grad * kBogen) - 10, 500 + r * std::sin(grad * kBogen) - 5, 20, 10};
}

struct Fall {
    std::string was;
    Leseumfeld (*umfeld)();
    Lesart::Art art;
    double von, bis;
    std::optional<double> auch;
    double weite;
    double grad, radius;
    bool liest;
    // A table beside the wheel, or another label, on the way from the label to its point.
    std::optional<QRectF> tabelle = std::nullopt, label = std::nullopt;
};

Lesart lesart(const Fall& f) {
    return {f.art, f.von * kBogen, f.bis * kBogen, f.auch ? std::optional<double>(*f.auch * kBogen) : std::nullopt,
            f.weite * kBogen};
}

TEST(Lesart, ALabelReadsAsItsOwnOnlyByItsPointWithNothingBetween) {
    using A = Lesart::Art;
    // A box on the way from a label at 46 degrees beyond the rim to its cusp's line at 40.
    const QRectF weg = tinte(43, 461);
    const std::vector<Fall> faelle = {
        {"a cusp's degree by its line, beyond the rim", quer, A::Linie, 40, 40, {}, 15, 46, 470, true},
        {"a cusp's degree 17 degrees along the ring from its line", quer, A::Linie, 40, 40, {}, 15, 23, 470, false},
        {"a cusp's degree nearer the next cusp's line", quer, A::Linie, 40, 40, {}, 15, 52, 470, false},
        {"a cusp's degree with the next cusp's line between", quer, A::Linie, 60, 60, {}, 15, 38, 470, false},
        {"MC by its arm, on the side away from the DC", eng, A::Achse, 174, 174, {}, 16, 168, 470, true},
        {"MC beyond the DC's arm", eng, A::Achse, 174, 174, {}, 16, 183, 470, false},
        {"MC between its arm and the DC's, as near the one as the other",
         eng,
         A::Achse,
         174,
         174,
         {},
         16,
         177,
         470,
         false},
        {"MC beyond its arm, the DC's a degree farther on the other side",
         dicht,
         A::Achse,
         179.3,
         179.3,
         {},
         16,
         175,
         470,
         true},
        {"MC beyond the DC's arm a degree from its own", dicht, A::Achse, 179.3, 179.3, {}, 16, 184, 470, false},
        {"the IC's degree on the IC's side away from the AC", eng, A::Achse, 354, 354, 174.0, 20, 348, 470, true},
        {"the IC's degree past the AC's arm", eng, A::Achse, 354, 354, 174.0, 20, 3, 470, false},
        {"MC beyond the DC's arm 0.005 degrees from its own",
         fast,
         A::Achse,
         179.995,
         179.995,
         {},
         16,
         184,
         470,
         false},
        {"the DC's degree beyond the MC's arm 0.005 degrees from its own", fast, A::Achse, 180, 180, 0.0, 16, 176, 470,
         false},
        {"MC beyond its arm, the DC's 0.005 degrees farther on the other side",
         fast,
         A::Achse,
         179.995,
         179.995,
         {},
         16,
         175,
         470,
         true},
        {"the IC's degree inside the rim by its own line", quer, A::Achse, 270, 270, 90.0, 19.5, 264, 300, true},
        {"MC with its degree inside the rim nearer the next cusp's line, naming its axis itself",
         quer,
         A::Achse,
         90,
         90,
         {},
         16,
         104,
         300,
         true},
        {"the IC's degree inside the rim nearer a cusp's line", quer, A::Achse, 270, 270, 90.0, 19.5, 283, 300, false},
        {"the IC's degree there outside the rim, where no cusp line runs", quer, A::Achse, 270, 270, 90.0, 19.5, 283,
         470, true},
        {"a sliver's number in its house", eng, A::Haus, 356, 358, {}, 20, 357, 470, true},
        {"a sliver's number beside its house, no axis between", eng, A::Haus, 356, 358, {}, 20, 359.5, 470, true},
        {"a sliver's number across the IC's arm from its house", eng, A::Haus, 356, 358, {}, 20, 352, 470, false},
        {"house 4's number beyond the IC's arm that bounds it", eng, A::Haus, 354, 356, {}, 20, 353, 470, false},
        {"a lunation's disc on its own side of the MC's arm", quer, A::Laenge, 92, 92, {}, 19.5, 96, 470, true},
        {"a lunation's disc across the MC's arm from its longitude", quer, A::Laenge, 92, 92, {}, 19.5, 88, 470, false},
        {"a lunation's disc 20 degrees along the ring", quer, A::Laenge, 92, 92, {}, 19.5, 112, 470, false},
        {"a cusp's degree with a table on the way to its cusp", quer, A::Linie, 40, 40, {}, 15, 46, 470, false, weg},
        // clang-format off
        {"a cusp's degree with another label on the way to its cusp", quer, A::Linie, 40, 40, {}, 15, 46, 470,
         false, std::nullopt, weg},
        {"a cusp's degree with another label beside the way", quer, A::Linie, 40, 40, {}, 15, 46, 470,
         true, std::nullopt, weg.translated(0, 60)},
        // clang-format on
    };
    for (const Fall& f : faelle) {
        Leseumfeld u = f.umfeld();
        if (f.tabelle) u.tabellen.push_back(*f.tabelle);
        if (f.label) u.labels.push_back(*f.label);
        EXPECT_EQ(liestAlsEigenes(u, lesart(f), tinte(f.grad, f.radius)), f.liest) << f.was;
    }
}

// Two axes a fraction of a degree apart (the MC 0.005° short of the DC, the IC as short of the AC):
// which arm is a label's own is told by which it is, so that the other's arm beside it is never
// taken for its own, whichever way the caller names it, by its place among the arms or by its angle.
TEST(Lesart, AnAxisArmIsToldByWhichItIsNotByItsAngle) {
    using morvalen::wheel::Achsenarm;
    using morvalen::wheel::liestAlsAchse;
    const std::array<double, 4> arme = {0, 179.995 * kBogen, kPi, 359.995 * kBogen};
    const QPointF mitte(500, 500);
    const auto bei = [&](double grad) {
        return QPointF(500 - 470 * std::cos(grad * kBogen), 500 + 470 * std::sin(grad * kBogen));
    };
    struct Achsfall {
        std::string was;
        Achsenarm eigen;
        std::optional<Achsenarm> auch;
        double grad;
        bool liest;
    };
    const std::vector<Achsfall> faelle = {
        {"MC on its own side", Achsenarm::MC, std::nullopt, 176, true},
        {"MC beyond the DC's arm", Achsenarm::MC, std::nullopt, 184, false},
        {"the DC's degree on its own side", Achsenarm::DC, Achsenarm::AC, 184, true},
        {"the DC's degree beyond the MC's arm", Achsenarm::DC, Achsenarm::AC, 176, false},
        {"the IC's degree beyond the AC's arm", Achsenarm::IC, Achsenarm::MC, 4, false},
        {"the AC's degree beyond the IC's arm", Achsenarm::AC, Achsenarm::DC, 356, false},
    };
    for (const Achsfall& f : faelle) {
        EXPECT_EQ(liestAlsAchse(mitte, bei(f.grad), arme, f.eigen, f.auch), f.liest) << f.was;
        const auto winkel = [&](Achsenarm a) { return arme[static_cast<std::size_t>(a)]; };
        EXPECT_EQ(liestAlsAchse(mitte, bei(f.grad), arme, winkel(f.eigen),
                                f.auch ? std::optional<double>(winkel(*f.auch)) : std::nullopt),
                  f.liest)
            << f.was << ", its arm named by its angle";
    }
}

// Two axes on one line (the MC on the DC, or off it by less than a wheel angle can tell): a label
// by them reads as either's, on whichever side it stands; so does a degree that names both ends of
// its axis. None of them reads as its own alone.
TEST(Lesart, ALabelByTwoAxesOnOneLineReadsAsNeithersAlone) {
    using morvalen::wheel::Achsenarm;
    using morvalen::wheel::liestAlsAchse;
    const QPointF mitte(500, 500);
    const auto bei = [&](double grad) {
        return QPointF(500 - 470 * std::cos(grad * kBogen), 500 + 470 * std::sin(grad * kBogen));
    };
    struct Einefall {
        std::string was;
        double mcVomDc;  // degrees, towards 170°
        Achsenarm eigen;
        std::optional<Achsenarm> auch;
        double grad;
    };
    const std::vector<Einefall> faelle = {
        {"MC on the DC, on one side", 0, Achsenarm::MC, std::nullopt, 170},
        {"MC on the DC, on the other side", 0, Achsenarm::MC, std::nullopt, 190},
        {"MC a millionth of a degree off the DC, on its side", 1e-6, Achsenarm::MC, std::nullopt, 170},
        {"MC a millionth of a degree off the DC the other way, on its side", -1e-6, Achsenarm::MC, std::nullopt, 190},
        {"the DC's degree by the MC on it", 0, Achsenarm::DC, Achsenarm::AC, 184},
        {"the IC's degree by the AC on it", 0, Achsenarm::IC, Achsenarm::MC, 4},
        {"AC by the IC on it", 0, Achsenarm::AC, std::nullopt, 6},
    };
    for (const Einefall& f : faelle) {
        const std::array<double, 4> arme = {0, (180 - f.mcVomDc) * kBogen, kPi, (360 - f.mcVomDc) * kBogen};
        EXPECT_FALSE(liestAlsAchse(mitte, bei(f.grad), arme, f.eigen, f.auch)) << f.was;
    }
}

}  // namespace lesart_probe
}  // namespace
}  // namespace morvalen::testing
