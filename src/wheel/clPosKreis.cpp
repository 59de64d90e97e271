#include "wheel/clPosKreis.h"

#include <algorithm>
#include <cmath>

#include "platform/Messages.h"

namespace {
// A box steps at most this often in all before it settles: a safety bound for rings whose
// steps are too small to make progress (tiny boxes, radii beyond Single precision).
constexpr long kMaxTries = 100000;

bool inside(float px, float py, float left, float top, float right, float bottom) {
    return left <= px && px <= right && top <= py && py <= bottom;
}

// Whether any corner or the centre of box a lies inside box b (borders count as inside).
template <typename BoxT>
bool pointsInside(const BoxT& a, const BoxT& b) {
    const float l = b.x - b.width / 2, r = b.x + b.width / 2, t = b.y - b.height / 2, u = b.y + b.height / 2;
    const float ax[5] = {a.x - a.width / 2, a.x + a.width / 2, a.x - a.width / 2, a.x + a.width / 2, a.x};
    const float ay[5] = {a.y - a.height / 2, a.y - a.height / 2, a.y + a.height / 2, a.y + a.height / 2, a.y};
    for (int i = 0; i < 5; ++i)
        if (inside(ax[i], ay[i], l, t, r, u)) return true;
    return false;
}
}  // namespace

clPosKreis::clPosKreis() : maxShift(62.83185308f / 180.0f) {
    boxes_.reserve(21);
    boxes_.emplace_back();
}

void clPosKreis::Set_Kreis(float Rbeg, float Rend) {
    rBeg_ = Rbeg;
    rEnd_ = Rend;
    direction_ = Rbeg > Rend ? -1.0f : 1.0f;
}

std::int16_t clPosKreis::append(const Box& box) {
    boxes_.push_back(box);
    return ++count_;
}

std::int16_t clPosKreis::Add_Object_XY(float x, float Y, float xWid, float yWid, const QVariant& UserData) {
    Box b;
    b.x = x;
    b.y = Y;
    b.width = xWid;
    b.height = yWid;
    b.halfDiagonal = std::sqrt(xWid * xWid + yWid * yWid) / 2;
    b.userData = UserData;
    return append(b);
}

bool clPosKreis::overlapsAny(std::int16_t index) const {
    return overlapsAny(boxes_[static_cast<size_t>(index)], index);
}

bool clPosKreis::Frei_bei(float x, float Y, float xWid, float yWid, const std::vector<std::int16_t>& nur) const {
    Box b;
    b.x = x;
    b.y = Y;
    b.width = xWid;
    b.height = yWid;
    return std::none_of(nur.begin(), nur.end(),
                        [&](std::int16_t i) { return overlaps(b, boxes_[static_cast<size_t>(i)]); });
}

std::vector<std::int16_t> clPosKreis::Boxen_bei(float links, float oben, float rechts, float unten) const {
    std::vector<std::int16_t> da;
    for (std::int16_t i = 1; i <= count_; ++i) {
        const Box& c = boxes_[static_cast<size_t>(i)];
        if (!(rechts < c.x - c.width / 2 || c.x + c.width / 2 < links || unten < c.y - c.height / 2 ||
              c.y + c.height / 2 < oben))
            da.push_back(i);
    }
    return da;
}

bool clPosKreis::overlaps(const Box& a, const Box& c) const {
    // Boxes apart on either axis share no point (the same borders as pointsInside): the common
    // case, tested first, for the printed wheel looks at many places for every point.
    if (a.x + a.width / 2 < c.x - c.width / 2 || c.x + c.width / 2 < a.x - a.width / 2 ||
        a.y + a.height / 2 < c.y - c.height / 2 || c.y + c.height / 2 < a.y - a.height / 2)
        return false;
    if (pointsInside(a, c) || pointsInside(c, a)) return true;
    // Two boxes can cross without a corner of either inside the other (a narrow label over a
    // long line of text); on paper that counts as well.
    return Weiter_suchen && std::fabs(a.x - c.x) * 2 < a.width + c.width &&
           std::fabs(a.y - c.y) * 2 < a.height + c.height;
}

bool clPosKreis::overlapsAny(const Box& a, std::int16_t ausser) const {
    for (std::int16_t i = 1; i <= count_; ++i)
        if (i != ausser && overlaps(a, boxes_[static_cast<size_t>(i)])) return true;
    return false;
}

std::int16_t clPosKreis::Add_Object(float Grad, float xWid, float yWid, bool Shiftable, const QVariant& UserData) {
    Box b;
    b.angle = Grad;
    b.shiftable = Shiftable;
    b.width = xWid;
    b.height = yWid;
    b.halfDiagonal = std::sqrt(xWid * xWid + yWid * yWid) / 2;
    b.shift = 0;
    b.userData = UserData;
    const float h = b.halfDiagonal;
    float r = rBeg_ + direction_ * h;
    b.radius = r;
    b.x = -r * std::cos(Grad + b.shift);
    b.y = r * std::sin(Grad + b.shift);
    const std::int16_t index = append(b);
    if (!Shiftable) return index;

    Box& box = boxes_[static_cast<size_t>(index)];
    const float third = maxShift / 3.0f, twoThirds = 2.0f * maxShift / 3.0f;
    long tries = 0;
    while (!passt(index) && tries++ < kMaxTries) {
        // A box without size has no radial step; it goes straight to the sideways stages.
        const bool room = h > 0 && ((direction_ > 0 && r < rEnd_ - h) || (direction_ < 0 && r > rEnd_ + h));
        if (room) {
            r = r + 0.3f * h * direction_;
        } else {
            const float s = box.shift;
            if (s == 0)
                box.shift = maxShift / 3.01f;
            else if (s > 0 && s < third)
                box.shift = -maxShift / 3.01f;
            else if (s > -third && s < 0)
                box.shift = 2.0f * maxShift / 3.01f;
            else if (s > third && s < twoThirds)
                box.shift = -2.0f * maxShift / 3.01f;
            else
                break;  // every stage tried: the box stays where its last try put it
            r = rBeg_ + direction_ * h;
        }
        box.radius = r;
        box.x = -r * std::cos(Grad + box.shift);
        box.y = r * std::sin(Grad + box.shift);
    }
    if (Weiter_suchen && h > 0 && !passt(index)) {
        const Box zuletzt = box;
        const int sechstel = static_cast<int>(std::lround(6 * Suchweite));
        for (int k = 1; k <= sechstel; ++k)
            for (float seite : {1.0f, -1.0f}) {
                box.shift = seite * static_cast<float>(k) * maxShift / 6.0f;
                // The ring's start is tried even when the ring is narrower than the box.
                const float erstes = rBeg_ + direction_ * h;
                for (float rr = erstes; rr == erstes || (direction_ > 0 ? rr <= rEnd_ - h : rr >= rEnd_ + h);
                     rr += 0.3f * h * direction_) {
                    box.radius = rr;
                    box.x = -rr * std::cos(Grad + box.shift);
                    box.y = rr * std::sin(Grad + box.shift);
                    if (passt(index)) return index;
                }
            }
        box = zuletzt;
    }
    return index;
}

bool clPosKreis::passt(std::int16_t index) const {
    const Box& b = boxes_[static_cast<size_t>(index)];
    return !overlapsAny(index) && (!Annehmen || Annehmen(b.x - b.width / 2, b.y - b.height / 2));
}

std::int16_t clPosKreis::Add_Object_auf_Laenge(float Grad, float xWid, float yWid, float bis,
                                               const std::function<bool(const QVariant&)>& vorrang,
                                               const QVariant& UserData, float versatzX, float versatzY) {
    Box b;
    b.angle = Grad;
    b.width = xWid;
    b.height = yWid;
    b.halfDiagonal = std::sqrt(xWid * xWid + yWid * yWid) / 2;
    b.userData = UserData;
    b.aufLaenge = true;
    const float h = b.halfDiagonal;
    const float erstes = rBeg_ + direction_ * h;
    const auto setze = [&](Box& x, float r) {
        x.radius = r;
        x.x = -r * std::cos(Grad) - versatzX;
        x.y = r * std::sin(Grad) - versatzY;
    };
    setze(b, erstes);
    const std::int16_t index = append(b);
    Box& box = boxes_[static_cast<size_t>(index)];
    // Every box but the ones vorrang holds to may be covered, where nothing else is free.
    const auto ueberdecktWichtiges = [&] {
        for (std::int16_t i = 1; i <= count_; ++i)
            if (i != index && overlaps(box, boxes_[static_cast<size_t>(i)]) &&
                (!vorrang || vorrang(boxes_[static_cast<size_t>(i)].userData)))
                return true;
        return false;
    };
    if (!(h > 0)) return index;
    // Where Annehmen asks for more than room (a printed label off the head's lines), a place that
    // gives it comes first; without one, the place the room alone gives.
    const auto angenommen = [&] { return !Annehmen || Annehmen(box.x - box.width / 2, box.y - box.height / 2); };
    for (const bool fragen : {true, false}) {
        if (!fragen && !Annehmen) break;
        for (const bool alles : {true, false})
            for (float r = erstes; direction_ * (bis - direction_ * h - r) >= 0 || r == erstes;
                 r += 0.3f * h * direction_) {
                setze(box, r);
                if ((alles ? !overlapsAny(index) : !ueberdecktWichtiges()) && (!fragen || angenommen())) return index;
            }
    }
    setze(box, erstes);
    return index;
}

void clPosKreis::Get_Object(std::int16_t Index, float& Xmid, float& Ymid, float& X0, float& Y0,
                            QVariant& UserData) const {
    if (Index < 1 || Index > count_) {
        morvalen::platform::MsgBox(QStringLiteral("Index ungültig: ") + QString::number(Index),
                                   QStringLiteral("clPosKreis.Get_Object"));
        return;
    }
    const Box& b = boxes_[static_cast<size_t>(Index)];
    Xmid = b.x;
    Ymid = b.y;
    X0 = b.x - b.width / 2;
    Y0 = b.y - b.height / 2;
    UserData = b.userData;
}

namespace morvalen::wheel {

bool connectorEnd(float px, float py, float tx, float ty, float length, float& ex, float& ey) {
    const float dx = tx - px, dy = ty - py;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0) || !std::isfinite(d)) return false;
    ex = px + dx * length / d;
    ey = py + dy * length / d;
    return true;
}

}  // namespace morvalen::wheel
