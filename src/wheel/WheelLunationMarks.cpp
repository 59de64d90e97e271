// The year's lunation marks over the wheel (mondmarkenSetzen): a placement in one order, mark by
// mark (Mondsatz), and the choice among the orders the marks may be set in.
#include "wheel/WheelMarks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "wheel/WheelGeometry.h"
#include "wheel/WheelMarkensuche.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

namespace mondsuche {

Mondsatz::Ergebnis Mondsatz::setzen(Markenumfeld u, const std::vector<int>& folge) const {
    Ergebnis e;
    e.folge = folge;
    Gesetztes g = anfangen(u);
    for (const int i : folge) {
        Markensuche suche(*this, u, g, i);
        const auto gefunden = suche.suchen();
        // Without a place that reads as its own it is left out: misleading most of all.
        if (!gefunden) {
            e.ausgelassen.push_back(i);
            ++e.schwer;
            continue;
        }
        eintragen(e, u, g, i, gefunden->first, gefunden->second);
    }
    e.u = std::move(u);
    return e;
}

Gesetztes Mondsatz::anfangen(const Markenumfeld& u) const {
    Gesetztes g;
    g.alleStriche.resize(ereignisse.size());
    for (size_t i = 0; i < ereignisse.size(); ++i) {
        const double a = winkelDesStrichs(u, i);
        g.alleStriche[i] = QLineF(u.at(a, u.zodiakInnen), u.at(a, u.markenRadius));
    }
    return g;
}

Mondmarke Mondsatz::marke(const Markenumfeld& u, int i, const Platz& x, int gewicht) const {
    Mondmarke m;
    m.nummer = i;
    m.striche = *x.tick;
    m.linie = x.linie && std::none_of(u.texte.begin(), u.texte.end(),
                                      [&](const QRectF& t) { return schneidet(*x.linie, weiter(t, textluft)); });
    if (m.linie) m.striche.push_back(*x.linie);
    m.symbol = x.p;
    m.scheibe = x.scheibe;
    m.datum = x.datum;
    m.behelf = gewicht > 0;
    return m;
}

void Mondsatz::einsetzen(Markenumfeld& u, Gesetztes& g, const Mondmarke& m) const {
    u.glyphen.push_back(m.scheibe);
    u.texte.push_back(m.datum);
    g.zeichen.emplace_back(m.scheibe, m.datum);
    if (m.linie) g.linienBisZurScheibe.push_back(bisZurScheibe(m.striche.back(), m.symbol));
    for (const QLineF& l : m.striche) {
        u.linien.push_back(l);
        g.markenLinien.push_back(l);
    }
}

void Mondsatz::eintragen(Ergebnis& e, Markenumfeld& u, Gesetztes& g, int i, const Platz& x, int gewicht) const {
    const Mondmarke m = marke(u, i, x, gewicht);
    // What a reader is misled by most: a line across a text, a mark far off its longitude.
    const bool durchText = x.linie && !m.linie;
    // Across another mark's tick or line a reader no longer tells which tick is whose (its first
    // steps left out: a tick at the same longitude ends where its line starts).
    bool kreuzt = false;
    if (m.linie) {
        const QLineF zumRand = bisZurScheibe(ohneAnfang(m.striche.back(), u.luft), x.p);
        int mit = -1;
        for (size_t k = 0; k < g.alleStriche.size() && mit < 0; ++k)
            if (static_cast<int>(k) != i && amStrich(zumRand, g.alleStriche[k], u.luft)) mit = static_cast<int>(k);
        for (const Mondmarke& n : e.marken)
            if (mit < 0 && n.linie && naeherAls(zumRand, bisZurScheibe(n.striche.back(), n.symbol), u.luft))
                mit = n.nummer;
        kreuzt = mit >= 0;
        if (kreuzt) e.paare.emplace_back(i, mit);
    }
    // (A place that does anything wrong, more than run near a line, weighs kHart or more.)
    if (gradVon(u, x.p, ereignisse[static_cast<size_t>(i)].laenge) > kMondWeiteGrad + 5 || durchText || kreuzt ||
        gewicht >= kHart)
        ++e.schwer;
    e.fehlersumme += gewicht;
    einsetzen(u, g, m);
    e.marken.push_back(m);
    Gefunden f{x, *x.tick, gewicht};
    f.x.tick = nullptr;
    e.gefunden.push_back(std::move(f));
}

bool Mondsatz::umsetzen(const Markenumfeld& basis, Ergebnis& e, size_t n) const {
    Markenumfeld u = basis;
    Gesetztes g = anfangen(u);
    for (size_t k = 0; k < e.marken.size(); ++k)
        if (k != n) einsetzen(u, g, e.marken[k]);
    const int i = e.marken[n].nummer;
    Markensuche suche(*this, u, g, i);
    const int bisher = suche.gewicht(e.gefunden[n].platz());
    const auto gefunden = suche.suchen();
    if (!gefunden || gefunden->second >= bisher) {
        e.gefunden[n].gewicht = bisher;
        return false;
    }
    const auto& [x, gewicht] = *gefunden;
    e.marken[n] = marke(u, i, x, gewicht);
    e.gefunden[n] = Gefunden{x, *x.tick, gewicht};
    e.gefunden[n].x.tick = nullptr;
    return true;
}

}  // namespace mondsuche

using namespace marken;
using namespace mondsuche;

namespace {

// The first order: by longitude from the widest gap between the marks on, each beside the one
// placed before, so that a mark finds its place on its own side of its neighbour's line.
std::vector<int> nachLaenge(const Markenumfeld& u, const std::vector<Mondereignis>& ereignisse) {
    std::vector<int> folge(ereignisse.size());
    std::iota(folge.begin(), folge.end(), 0);
    const auto laenge = [&](int i) {
        return std::fmod(ereignisse[static_cast<size_t>(i)].laenge - u.referenz + 720, 360.0);
    };
    std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) { return laenge(x) < laenge(y); });
    size_t nachLuecke = 0;
    const auto bogenZumVorigen = [&](size_t k) {
        return std::fmod(laenge(folge[k]) - laenge(folge[(k + folge.size() - 1) % folge.size()]) + 360, 360.0);
    };
    for (size_t n = 0; n < folge.size(); ++n)
        if (bogenZumVorigen(n) > bogenZumVorigen(nachLuecke)) nachLuecke = n;
    std::rotate(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(nachLuecke), folge.end());
    return folge;
}

// Where a place does something wrong, the other way round may need none; and where a mark went far
// along the ring, a search that keeps each near its longitude may do better. The better of `e` and
// those.
void andereRichtungenSetzen(Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge,
                            Mondsatz::Ergebnis& e) {
    const std::vector<int> vorwaerts = folge;
    const std::vector<int> rueckwaerts(folge.rbegin(), folge.rend());
    for (const int gewicht : {0, kFernGewicht})
        for (const std::vector<int>* f : {&vorwaerts, &rueckwaerts}) {
            if (gewicht == 0 && f == &vorwaerts) continue;
            satz.fernGewicht = gewicht;
            Mondsatz::Ergebnis anders = satz.setzen(u, *f);
            if (anders.besserAls(e)) e = std::move(anders);
        }
}

// The marks of e that mislead where they stand, as far as another order may mend that: one far
// off its longitude, one whose line crosses another's tick or line, and one whose line would
// cross a text (its neighbour, set before, took the room beside it).
std::vector<int> verdraengte(const Mondsatz& satz, const Markenumfeld& u, const Mondsatz::Ergebnis& e) {
    std::vector<int> marken = e.ausgelassen;
    for (const auto& [i, k] : e.paare) marken.push_back(i);
    for (size_t n = 0; n < e.marken.size(); ++n) {
        const Mondmarke& m = e.marken[n];
        const bool fern =
            gradVon(u, m.symbol, satz.ereignisse[static_cast<size_t>(m.nummer)].laenge) > kMondWeiteGrad + 5;
        const bool ohneLinie = e.gefunden[n].x.linie && !m.linie;
        if ((fern || ohneLinie) && std::find(marken.begin(), marken.end(), m.nummer) == marken.end())
            marken.push_back(m.nummer);
    }
    return marken;
}

// A mark that misleads lost its place to the ones set before it: set first, it may take that
// place while they find others.
void zuerstSetzen(const Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge, Mondsatz::Ergebnis& e) {
    const std::vector<int> zuerst = verdraengte(satz, u, e);
    if (zuerst.empty()) return;
    std::vector<int> f = zuerst;
    for (const int i : folge)
        if (std::find(zuerst.begin(), zuerst.end(), i) == zuerst.end()) f.push_back(i);
    Mondsatz::Ergebnis anders = satz.setzen(u, f);
    if (anders.besserAls(e)) e = std::move(anders);
}

// Where the room by a crowded stretch of the ring is narrow (the picture's edge close beyond, the
// axes' labels), the marks there fit only in the order they stand in along it: a mark that lost
// its place in the first order `folge` to its neighbours set before it, set first, and they after
// it one by one the other way round the ring, each beside the one placed before, find room beyond
// it. (`verdraengt` holds those marks of the first order's result.)
void zurueckSetzen(const Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge,
                   const std::vector<int>& verdraengt, Mondsatz::Ergebnis& e) {
    std::vector<int> rueckwaerts(folge.rbegin(), folge.rend());
    for (const int i : verdraengt) {
        if (e.schwer == 0) return;
        std::rotate(rueckwaerts.begin(), std::find(rueckwaerts.begin(), rueckwaerts.end(), i), rueckwaerts.end());
        Mondsatz::Ergebnis anders = satz.setzen(u, rueckwaerts);
        if (anders.besserAls(e)) e = std::move(anders);
    }
}

// Two marks whose lines cross, or a line and a tick, no longer cross where the two marks trade
// places: each looks first where the other stood.
void platzTauschen(Mondsatz& satz, const Markenumfeld& u, Mondsatz::Ergebnis& e) {
    for (int runde = 0; runde < 3 && !e.paare.empty(); ++runde) {
        satz.vorgabe.clear();
        for (const auto& [i, k] : e.paare) {
            if (satz.vorgabe.count(i) || satz.vorgabe.count(k)) continue;
            const auto stand = [&](int n) {
                return std::find_if(e.marken.begin(), e.marken.end(), [&](const Mondmarke& m) { return m.nummer == n; })
                    ->symbol;
            };
            satz.vorgabe[i] = stand(k);
            satz.vorgabe[k] = stand(i);
        }
        Mondsatz::Ergebnis anders = satz.setzen(u, e.folge);
        if (!anders.besserAls(e)) break;
        e = std::move(anders);
    }
}

// Whether mark b stands beside mark a: its symbol, its date or one of its lines within `weite` of
// a's symbol, date or line.
bool beieinander(const Mondmarke& a, const Mondmarke& b, double weite) {
    const std::array<QRectF, 2> umA{weiter(a.scheibe, weite), weiter(a.datum, weite)};
    const std::array<QRectF, 2> umB{weiter(b.scheibe, weite), weiter(b.datum, weite)};
    for (const QRectF& r : umA) {
        if (r.intersects(b.scheibe) || r.intersects(b.datum)) return true;
        for (const QLineF& l : b.striche)
            if (schneidet(l, r)) return true;
    }
    if (a.linie)
        for (const QRectF& r : umB)
            if (schneidet(a.striche.back(), r)) return true;
    return false;
}

// A mark that still does wrong may have found its room taken by a neighbour that was set before
// it stood there (its line run up to where the mark's disc has to stand): each neighbour, then
// the mark itself, is set anew where all the others stand, and takes its new place only where
// that does less wrong than its old one among them.
void nachbessern(Mondsatz& satz, const Markenumfeld& basis, Mondsatz::Ergebnis& e) {
    // (Where another mark stood is no longer a place to look at first: that mark stands there.)
    satz.vorgabe.clear();
    bool anders = false;
    for (size_t n = 0; n < e.marken.size(); ++n) {
        if (e.gefunden[n].gewicht == 0) continue;
        for (size_t k = 0; k < e.marken.size(); ++k)
            if (k != n && beieinander(e.marken[n], e.marken[k], satz.R)) anders = satz.umsetzen(basis, e, k) || anders;
        anders = satz.umsetzen(basis, e, n) || anders;
    }
    if (!anders) return;
    Markenumfeld u = basis;
    Gesetztes g = satz.anfangen(u);
    for (const Mondmarke& m : e.marken) satz.einsetzen(u, g, m);
    e.u = std::move(u);
}

// A mark farther along the ring than a reader follows it to its longitude (kMondWeiteGrad + 5)
// took a far place that was free while the marks after it were not yet set, or that lay nearer
// the unmoved symbol than a free place closer to its longitude: set anew where all the others
// stand and looked for only within that reach, it takes the place found there where that does no
// more wrong than the far one, or only looks crowded (far off, it misleads a reader).
void naeherSetzen(const Mondsatz& satz, const Markenumfeld& basis, Mondsatz::Ergebnis& e) {
    const double weit = kMondWeiteGrad + 5;
    const auto laenge = [&](int i) { return satz.ereignisse[static_cast<size_t>(i)].laenge; };
    bool anders = false;
    for (size_t n = 0; n < e.marken.size(); ++n) {
        const int i = e.marken[n].nummer;
        if (gradVon(basis, e.marken[n].symbol, laenge(i)) <= weit) continue;
        Markenumfeld u = basis;
        u.mondGrenzeGrad = basis.mondGrenzeGrad > 0 ? std::min(basis.mondGrenzeGrad, weit) : weit;
        Gesetztes g = satz.anfangen(u);
        for (size_t k = 0; k < e.marken.size(); ++k)
            if (k != n) satz.einsetzen(u, g, e.marken[k]);
        Markensuche suche(satz, u, g, i);
        const int bisher = suche.gewicht(e.gefunden[n].platz());
        const auto gefunden = suche.suchen();
        if (!gefunden) continue;
        const auto& [x, gewicht] = *gefunden;
        if ((gewicht > bisher && gewicht >= kNahGewicht) || gradVon(u, x.p, laenge(i)) > weit) continue;
        e.marken[n] = satz.marke(u, i, x, gewicht);
        e.gefunden[n] = Gefunden{x, *x.tick, gewicht};
        e.gefunden[n].x.tick = nullptr;
        anders = true;
    }
    if (!anders) return;
    Markenumfeld u = basis;
    Gesetztes g = satz.anfangen(u);
    for (const Mondmarke& m : e.marken) satz.einsetzen(u, g, m);
    e.u = std::move(u);
}

}  // namespace

Mondereignis mondereignis(const clHoroskop& h, int i) {
    int tag = 0, monat = 0, jahr = 0;
    double stunde = 0;
    // The moment stays a double Julian date all the way: a Single would shift it by hours.
    MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
    const bool voll = h.EklipseVollmond(i) != 0, finster = h.EklipseFinsternis(i) != 0;
    const std::int16_t glyphe = voll ? (finster ? 103 : 100) : (finster ? 102 : 101);
    return {h.EklipseLen(i), glyphe, DateTime::FormatDatumstringTM(monat, tag)};
}

std::vector<Mondmarke> mondmarkenSetzen(const platform::Surface& s, Markenumfeld& u,
                                        const std::vector<Mondereignis>& ereignisse, double scheibe, QPointF versatz) {
    if (ereignisse.empty()) return {};
    const std::vector<int> folge = nachLaenge(u, ereignisse);
    // The sign boundaries across the zodiac ring: a date set just beyond one's outer end would
    // read it as a minus sign.
    for (int z = 0; z < 12; ++z)
        u.linien.emplace_back(u.at(u.winkel(30.0 * z), u.zodiakAussen), u.at(u.winkel(30.0 * z), u.zodiakInnen));
    const double th = s.TextHeight(QStringLiteral("1"));
    Mondsatz satz{s, ereignisse, scheibe, versatz, std::max(u.luft, 0.25 * th), 0.75 * th, 0, {}};
    satz.strichWinkelSetzen(u);
    Mondsatz::Ergebnis e = satz.setzen(u, folge);
    if (e.fehlersumme > 0 || e.schwer > 0) {
        const std::vector<int> verdraengt = verdraengte(satz, u, e);
        andereRichtungenSetzen(satz, u, folge, e);
        zuerstSetzen(satz, u, folge, e);
        zurueckSetzen(satz, u, folge, verdraengt, e);
        platzTauschen(satz, u, e);
        nachbessern(satz, u, e);
        naeherSetzen(satz, u, e);
    }
    u = std::move(e.u);
    std::sort(e.marken.begin(), e.marken.end(),
              [](const Mondmarke& x, const Mondmarke& y) { return x.nummer < y.nummer; });
    return e.marken;
}

}  // namespace morvalen::wheel
