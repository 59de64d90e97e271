// The year's moons on the printed wheel, placed before the cusps' degrees by the placement the
// window's moons use, with the axes and their texts as they will be drawn.
#include "print/Kreisdruck.h"

namespace Print {

// The year's moons are set before the cusps' degrees: by an axis' outer end, where the axes'
// texts and the outer numbers fill the room outside the zodiac, a disc may have a single place
// clear of the axis, which a degree standing by its own cusp took (the axis then ran through the
// disc). A degree left no place by its own cusp goes inside the rim or is left out, the scale
// still showing the cusp: that misleads less than an axis through a moon. The axes' texts come
// first (the IC's degree too, which beside a full edge found no place by its axis after them):
// the moons keep clear of them, of the axes and of what the page holds by now; the cusps'
// degrees, set after them, keep clear of their discs, dates, ticks and lines.
void Kreisdruck::mondeVorab() {
    if (!seite_.MitMonden || zweiRinge_ || !seitenteile().Print_Mond) return;
    if (grade_) icGrad();
    // In the moons' font, which Print_Mond prints their dates in.
    s_.FontName(L_.Fontname_Gradzahl);
    s_.FontSize(Lesbar(L_.Fontsize_Gradzahl));
    s_.FontBold(false);
    morvalen::wheel::Markenumfeld u = Wheelumfeld(s_);
    // The axes' texts as ascendentenAchse and mcAchse print them, the numbers as aussenNummern
    // does, and the axes as they are drawn: each arm of the AC short of what stands before it
    // then, each of the MC short of the AC's texts and "MC" as well.
    std::vector<QRectF> texte = seite_.Achsentexte;
    const auto achsenlinie = [&](QPointF aussen, QPointF innen) {
        u.linien.emplace_back(achsenende(aussen, innen, texte), innen);
    };
    for (const auto& [aussen, innen] : acArme()) achsenlinie(aussen, innen);
    {
        const Achsenschrift schrift(s_);
        achsentexte([&](double x, double y, const QString& text) {
            texte.emplace_back(x, y, s_.TextWidth(text), s_.TextHeight(text));
        });
    }
    if (mc_.innen)
        u.texte.push_back(*mc_.innen);
    else if (mc_.feld)
        texte.push_back(ringfeld(*seite_.PosKreis_aussen, mc_.feld));
    for (const auto& [aussen, innen] : mcArme()) achsenlinie(aussen, innen);
    texte.insert(texte.end(), vorab_.begin(), vorab_.end());
    u.texte.insert(u.texte.end(), texte.begin() + static_cast<std::ptrdiff_t>(seite_.Achsentexte.size()), texte.end());
    seite_.Mondvorab = Monde_setzen(s_, u);
    // Their discs and dates a blank apart from the labels set after them, as "MC" is.
    const double rand = s_.TextWidth(QStringLiteral(" "));
    for (const morvalen::wheel::Mondmarke& x : seite_.Mondvorab->marken) {
        for (const QRectF& b : {x.scheibe, x.datum.adjusted(-kVorLabel, 0, 0, 0)})
            seite_.PosKreis_Spitzen->Add_Object_XY(
                static_cast<float>(b.center().x() - m_.Mitte_X), static_cast<float>(b.center().y() - m_.Mitte_Y),
                static_cast<float>(b.width() + 2 * rand), static_cast<float>(b.height() + 2 * rand), QVariant(0));
        mondlinien_.insert(mondlinien_.end(), x.striche.begin(), x.striche.end());
    }
}

}  // namespace Print
