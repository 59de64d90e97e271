#pragma once
// Places rectangular glyph boxes on a ring around a wheel's centre so that they do not cover
// each other. The caller sets the ring (start and end radius), adds one box per glyph at the
// angle of its point, and reads the final box back to draw the glyph there. A box starts with
// its near edge at the start radius; while it overlaps another box it moves towards the end
// radius in steps of 0.3 half diagonals, and when the ring is used up it tries again at the
// angular offsets +maxShift/3, -maxShift/3, +2 maxShift/3, -2 maxShift/3 before it gives up.
//
// Coordinates are relative to the centre, x to the right, y downwards; a box at angle g
// (radians) and radius r has its centre at (-r cos g, r sin g).
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

class clPosKreis {
public:
    clPosKreis();

    // The largest sideways shift in radians (20 degrees).
    float maxShift;
    // Paper wants more than the screen: boxes that cross count as overlapping even when no corner
    // of either lies in the other, and when every stage fails the box looks on, sideways in sixths
    // of maxShift and on the whole ring at each, for a free place before it stays
    // where its last try put it. It goes no farther sideways than Suchweite times maxShift: a
    // point's glyph printed signs away from its point misreads as another position, so for a
    // point the caller keeps it at 1 and tries a smaller box, and only then looks a little
    // farther itself.
    bool Weiter_suchen = false;
    float Suchweite = 1;

    // Where a shiftable box may stand besides being free, asked of each place Add_Object tries by
    // the box's top-left corner (relative to the centre): a point's glyph only where it reads as its
    // point's. Every place when empty.
    std::function<bool(float x0, float y0)> Annehmen;

    // The ring for the following boxes; boxes placed earlier keep their places.
    void Set_Kreis(float Rbeg, float Rend);
    // A fixed box centred at (x, Y); it is never moved and later boxes avoid it.
    std::int16_t Add_Object_XY(float x, float Y, float xWid, float yWid, const QVariant& UserData);
    // A box for the angle Grad, placed as described above; returns its index (from 1).
    std::int16_t Add_Object(float Grad, float xWid, float yWid, bool Shiftable, const QVariant& UserData);
    // A box for the angle Grad that stays on it (a point's glyph that reads as its point's nowhere
    // else on the ring): the first place from the ring's start on along the ring, and on past its
    // end as far as radius `bis`, that overlaps no other box; where there is none, the first that
    // overlaps none of the boxes `vorrang` holds to (what must never be covered), else the ring's
    // start. Returns its index.
    // With `versatzX`, `versatzY`, the middle of the glyph's ink that far from the box's centre
    // stands on the angle (a glyph's strokes need not fill its box evenly).
    std::int16_t Add_Object_auf_Laenge(float Grad, float xWid, float yWid, float bis,
                                       const std::function<bool(const QVariant&)>& vorrang, const QVariant& UserData,
                                       float versatzX = 0, float versatzY = 0);
    // Whether box Index was set by Add_Object_auf_Laenge.
    bool Auf_Laenge(std::int16_t Index) const {
        return Index >= 1 && Index <= count_ && boxes_[static_cast<size_t>(Index)].aufLaenge;
    }
    // How many glyphs the wheels drawn since the program started set on their own longitude for
    // want of a place that reads as their point's (a measure for the developer).
    static inline long Gesetzt_auf_Laenge = 0;
    // Centre, top-left corner and user data of box Index; an index outside the boxes is
    // reported and leaves the outputs unchanged.
    void Get_Object(std::int16_t Index, float& Xmid, float& Ymid, float& X0, float& Y0, QVariant& UserData) const;

    std::int16_t Count() const { return count_; }
    // The ring's start and end radius as last set.
    float Anfang() const { return rBeg_; }
    float Ende() const { return rEnd_; }
    // Whether box Index overlaps no other box (after Add_Object gave up, it may).
    bool Frei(std::int16_t Index) const { return Index >= 1 && Index <= count_ && !overlapsAny(Index); }
    // Whether a box of xWid × yWid centred at (x, Y) would overlap none of the boxes `nur`: the test
    // Frei makes, without adding the box, among the boxes that reach into the area a search looks
    // at (Boxen_bei, by the edges of that area), which answers many places at once.
    bool Frei_bei(float x, float Y, float xWid, float yWid, const std::vector<std::int16_t>& nur) const;
    std::vector<std::int16_t> Boxen_bei(float links, float oben, float rechts, float unten) const;
    // Takes the last box off the ring, so that the caller can try it again in another size.
    void Entferne_Letztes() {
        if (count_ == 0) return;
        boxes_.pop_back();
        --count_;
    }

private:
    struct Box {
        float angle = 0;
        bool shiftable = false;
        float radius = 0;
        float x = 0, y = 0;
        float width = 0, height = 0;
        float halfDiagonal = 0;
        float shift = 0;
        bool aufLaenge = false;
        QVariant userData;
    };
    std::int16_t append(const Box& box);
    bool overlapsAny(std::int16_t index) const;
    bool overlapsAny(const Box& a, std::int16_t ausser) const;
    bool overlaps(const Box& a, const Box& c) const;
    // Whether box index stands free and where Annehmen lets it.
    bool passt(std::int16_t index) const;

    std::vector<Box> boxes_;  // boxes_[0] unused: indices are the 1-based box numbers
    std::int16_t count_ = 0;
    float rBeg_ = 0, rEnd_ = 0, direction_ = 1;
};

namespace morvalen::wheel {

// End of a connector of the given length that starts at P and points towards T. When T lies on
// P there is no direction: the answer is false and the caller draws no connector.
bool connectorEnd(float px, float py, float tx, float ty, float length, float& ex, float& ey);

}  // namespace morvalen::wheel
