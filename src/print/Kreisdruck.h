#pragma once
// The printed wheel's frame (Print_Kreis), drawn step by step by one Kreisdruck: rings and zodiac
// and what the placement rings keep free (Kreisdruck.cpp), the cusps' degrees and the house
// numbers (KreisdruckSpitzen.cpp), the axes with their labels and the search for the MC's place
// (KreisdruckAchsen.cpp), the year's moons placed before the cusps' degrees (KreisdruckMonde.cpp).
// What the steps leave for later ones stands in the members below.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "astro/Haeuser.h"
#include "print/Radhilfen.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"

namespace Print {

using morvalen::wheel::Achsenarm;

class Kreisdruck {
public:
    // How far "MC" may stand from its axis: along the ring from its places beside the axis no
    // farther than `reichweite` of the ring's sideways reach (maxShift), the middle of its ink
    // within `grad` degrees of the axis, and out past the axis' end no farther than `weite` of its
    // boxes' diagonals (ueberDasEnde; 0 as far as the ring reaches).
    struct McGrenzen {
        float reichweite = 0;
        double grad = 0;
        float weite = 0;
    };

    Kreisdruck(Surface& s, McGrenzen mc)
        : s_(s),
          seite_(Seite()),
          m_(seite_.m),
          L_(Config_Druckbilder),
          charts_(morvalen::wheel::pickWheelCharts()),
          f_(frameOf(charts_)),
          zweiRinge_(morvalen::wheel::isTwoRingKind(Config_Horoskopart.Name_kurz())),
          mcGrenzen_(mc) {}

    void zeichnen();

private:
    // Where "MC" with its degree stands: box `feld` of the outer ring, printed from the box's
    // corner moved by `versatz` (where the box holds only its ink, mcLabel), or inside the rim on
    // the ground `innen` (mcInnen), page twips; neither where no place reads as the MC's.
    struct McPlatz {
        std::int16_t feld = 0;
        QPointF versatz;
        std::optional<QRectF> innen;
    };
    // The box that keeps house number h's digits, in the current font: the digits with a tenth of
    // the line's height around them, and above their ink (which stands high in the line) at least
    // a sixteenth: a cusp line just clear of the box ran a hair over the digits' tops. Its centre
    // from the top-left corner of the run " h ".
    struct Nummernfeld {
        QSizeF feld;
        QPointF mitte;
        double th = 0;
    };
    // Each house number's run " h ": its top-left corner and its size in points, or outside the
    // wheel.
    struct Nummernstelle {
        QPointF ecke;
        double punkte = 0;
        bool aussen = false;
        // Without a place outside and in that reads as its house's: not printed.
        bool ausgelassen = false;
        // Outside, by a house under a degree: its box's centre, placed before the labels.
        std::optional<QPointF> vorab;
    };
    // The two arms of an axis, each from its outer end to the inner circle.
    using Arm = std::pair<QPointF, QPointF>;

    double cusp(int i) const { return H_->Haus_Laenge(static_cast<const int&>(i)); }

    // Kreisdruck.cpp: the frame and what a label is read by.
    std::array<Arm, 2> acArme() const;
    std::array<Arm, 2> mcArme() const;
    std::array<double, 4> arme() const;
    morvalen::wheel::Leseumfeld leseumfeld() const;
    bool alsAchse(const QRectF& tinte, Achsenarm eigen, std::optional<Achsenarm> auch,
                  double weiteGrad = morvalen::wheel::kLeseWeiteGrad) const;
    double ueberDasEnde(const QRectF& box) const;
    void kreise();
    void ringeAnlegen();
    void festeFelder();
    void tierkreis();
    void kopfAbstand();
    QPointF achsenende(QPointF aussen, QPointF innen, const std::vector<QRectF>& texte) const;
    void achse(QPointF aussen, QPointF innen);

    // KreisdruckSpitzen.cpp: cusps' degrees and house numbers.
    std::vector<morvalen::wheel::Trennlinie> spitzenlinien(double th) const;
    Nummernfeld nummernfeld(int h) const;
    morvalen::wheel::Nummernmass nummernmass(int h, double punkte, const MVMOD2::Hausspitzen& spitzen) const;
    void hausnummernSetzen();
    void hausnummernFreihalten();
    void innenFreihalten(int h);
    void auchInnen();
    void achsenArmeFreihalten();
    void zwischenspitzen();
    void hausnummernVormerken();
    void freihalten(const QRectF& box);
    void aussenNummernVorab();
    void aussenNummern();

    // KreisdruckAchsen.cpp: the axes' labels and the MC's place.
    using Setzen = std::function<void(double x, double y, const QString& text)>;
    QPointF ausweichen(double x, double y, const QString& text, double richtung, double weg) const;
    void ascendentenAchse();
    void achsentexte(const Setzen& setzen);
    void achsentexteFreihalten();
    void mcFreihalten();
    McPlatz mcSuchen();
    std::optional<QRectF> mcInnen(float w, float h, const QRectF& mc,
                                  const std::function<bool(const QRectF&)>& beiDerAchse);
    void icGrad();
    void mcAchse();

    // KreisdruckMonde.cpp: the year's moons.
    void mondeVorab();

    Surface& s_;
    Druckseite& seite_;
    Seitenmasse& m_;
    const clCDruckbilder& L_;
    const WheelCharts charts_;
    const WheelFrame f_;
    const bool zweiRinge_;
    const McGrenzen mcGrenzen_;
    const clHoroskop* H_ = nullptr;
    bool grade_ = false;
    // Where "MC" stands (mcSuchen).
    McPlatz mc_;
    std::vector<QRectF> kopf_;
    std::array<Nummernstelle, 13> nummern_{};
    // The boxes of the numbers placed outside before the labels, which keep clear of them.
    std::vector<QRectF> vorab_;
    // Those of them that stand on the wedge between their houses' two axes, which stop there.
    std::vector<QRectF> aufAchsen_;
    // Those of them before which the two axes stop at the rim.
    std::vector<QRectF> amRand_;
    // Whether the IC's degree has its place (icGrad).
    bool icGesetzt_ = false;
    // The year's moons' ticks and lines, set before the labels (mondeVorab), which keep off them.
    std::vector<QLineF> mondlinien_;
};

}  // namespace Print
