#include "horoscope/DerivedMath.h"

#include <QLocale>
#include <cmath>

#include "astro/Bodies.h"
#include "astro/GEOCENM.h"
#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "astro/Sonderpunkte.h"

namespace COMMON {

double Halbsumme(double A, double B) {
    double M = (A + B) / 2.0;
    if (std::fabs(A - M) > 90.0) {
        M += 180.0;
        if (M >= 360.0) M -= 360.0;
    }
    return M;
}

void Rechne_Progressiv_JD(double JD_Radix, double JD, const QString& Richtung, double& JD_prog) {
    const double d = (JD - JD_Radix) / morvalen::horoscope::kTage_pro_Progressionsjahr;
    // Only the exact word selects the forward rule; the entry dialogs write it so.
    JD_prog = Richtung == QStringLiteral("progressiv") ? JD_Radix + d : JD_Radix - d;
}

}  // namespace COMMON

namespace morvalen::horoscope {

namespace {

constexpr double kMJD_Offset = 2400000.5;

// Bisection of the solar return: stop when the Sun is this close to the radix Sun.
constexpr double kSolar_Toleranz = 0.0001;
// Half the search window around the birthday. Between 1900 and 2100 no leap day is left out, so
// the calendar runs ahead of the seasons by 0.78 days a century on top of the four-year swing:
// the Sun of a 1915 birthday returns 2.1 days before that date in 2088. Four days hold every
// Gregorian year of these centuries; a birth date of the Julian calendar (ten days and more
// away) still finds no return.
constexpr double kSolar_Halbfenster = 4.0;
// A chart's moment belongs to the solar year of the birthday this close to it: a return lies
// within the window of its year, and a return moved by whole calendar years (the time
// correction) stays within a day or two more of that year's birthday. Far less than half a year,
// so that a date far from every birthday keeps its own year.
constexpr double kSolar_Naehe = 10.0;

// New and full moons: tolerance on the Sun-Moon angle (about six minutes of time) of the walk
// that finds each one; the moment is then narrowed to well under a second.
constexpr double kLunation_Toleranz = 0.05;
constexpr double kLunation_Sekunde = 1.0 / 86400.0;
// A converging search needs about 20-40 steps; far more means it cannot converge (it is circling
// a jump of the phase angle or the series give no sense so far from the present).
constexpr int kMax_Suchschritte = 400;

constexpr double kPhasen_Toleranz = 0.001;

// Walks from t by step, reversing and halving the step whenever the phase changes sign (0 counts
// as positive), until the phase is within the tolerance. p is the phase before the first step.
template <typename Phase>
std::optional<double> Suche_Nulldurchgang(const Phase& phase, double t, double step, double p) {
    for (int n = 0; std::fabs(p) > kLunation_Toleranz; ++n) {
        if (n >= kMax_Suchschritte) return std::nullopt;
        t += step;
        const double d = phase(t);
        if ((d >= 0) != (p >= 0)) step = -step / 2.0;
        p = d;
    }
    return t;
}

// The walk's moment t (phase within the tolerance) narrowed to the zero of the phase nearby: the
// bracket grows from a few minutes until the phase changes sign, then is halved down to a tenth
// of a second. The Moon gains 0.05 degree on the Sun in about six minutes, so the zero lies
// within a quarter of an hour of t.
template <typename Phase>
double Lunation_schaerfen(const Phase& phase, double t) {
    const double p = phase(t);
    if (p == 0) return t;
    double a = t, fa = p, b = t;
    bool klammer = false;
    for (double h = 0.002; h < 0.1 && !klammer; h *= 2) {
        for (const double u : {t - h, t + h}) {
            const double fu = phase(u);
            // A sign change with a small phase: the zero, not the jump at the opposite phase.
            if ((fu >= 0) != (p >= 0) && std::fabs(fu) < 90) {
                if (u < t) {
                    a = u;
                    fa = fu;
                    b = t;
                } else {
                    b = u;
                }
                klammer = true;
                break;
            }
        }
    }
    if (!klammer) return t;
    while (b - a > 0.1 * kLunation_Sekunde) {
        const double m = 0.5 * (a + b);
        const double fm = phase(m);
        if ((fm >= 0) == (fa >= 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// Sun's apparent longitude; the Moon at the same T.
double Neumond_Phase(double t) {
    const Mondstand m = Mondstand_bei(t);
    return Winkel_180(m.Sonne - m.Mond);
}
double Vollmond_Phase(double t) {
    const Mondstand m = Mondstand_bei(t);
    return Winkel_180(m.Sonne + 180.0 - m.Mond);
}

template <typename Phase>
void Fuelle_Lunationen(Lunationstabelle& tab, int erster, int Jahr, bool vollmond, const Phase& phase) {
    // Coarse start five days before 1 January: it ends at a new (full) moon within about fifteen
    // days of 1 January, possibly in late December of the year before.
    const double start = MVMOD1::MJD(1, 1, Jahr, 0.0) + kMJD_Offset - 5.0;
    std::optional<double> t = Suche_Nulldurchgang(phase, start, 5.0, 20.0);
    for (int i = 0; i < 14 && t; ++i) {
        // A lunation follows the one before by 29.3 to 29.8 days: 27 days on, the phase is still
        // positive and the walk in half days reaches the next one.
        const double von = i == 0 ? *t : *t + 27.0;
        t = Suche_Nulldurchgang(phase, von, 0.5, 1.0);
        if (!t) break;
        // Printed and shown to the minute: the walk's six minutes are narrowed to the moment.
        t = Lunation_schaerfen(phase, *t);
        const Kalenderzeit k = Kalenderzeit_aus_JD(*t);
        if (k.Jahr != Jahr) continue;
        const Mondstand m = Mondstand_bei(*t);
        Lunation& e = tab[erster + i];
        e.Laenge = m.Mond;
        e.Vollmond = vollmond;
        e.Finsternis = Nahe_Mondknoten(m.Mond, m.Knoten);
        e.JD = *t;
    }
}

}  // namespace

double Winkel_180(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

double Uhrzeit_Stunden(const QTime& zeit) {
    if (!zeit.isValid()) return 0.0;
    return zeit.hour() + zeit.minute() / 60.0 + zeit.second() / 3600.0;
}

double UT_JD(int Tag, int Monat, int Jahr, double Uhrzeit, double Zeitzone, int Sommerzeit) {
    const double u = Uhrzeit - Zeitzone - Sommerzeit;
    if (u < 0) return MVMOD1::MJD(Tag, Monat, Jahr, u + 24.0) + kMJD_Offset - 1.0;
    return MVMOD1::MJD(Tag, Monat, Jahr, u) + kMJD_Offset;
}

double Sonnenbogen(double L, double L0) {
    if (L < L0) L += 360.0;
    double Bogen = L - L0;
    if (Bogen >= 180.0) Bogen -= 360.0;
    return Bogen;
}

double Dirigiere(double Laenge, double Bogen) {
    double v = Laenge + Bogen;
    if (v >= 360.0) v -= 360.0;
    if (v < 0.0) v += 360.0;
    return v;
}

Kalenderzeit Kalenderzeit_aus_JD(double JD) {
    Kalenderzeit k;
    double h = 0;
    MVMOD1::CALDAT(JD - kMJD_Offset, k.Tag, k.Monat, k.Jahr, h);
    k.Stunde = static_cast<int>(h);
    const double minuten = (h - k.Stunde) * 60.0;
    // Cut, never rounded: 23:59:59.9 stays on its day. The guards only catch a product that
    // rounding in the last bit lifted to exactly 60.
    k.Minute = std::min(59, static_cast<int>(minuten));
    k.Sekunde = std::min(59, static_cast<int>((minuten - k.Minute) * 60.0));
    return k;
}

QString Zeittext(const Kalenderzeit& k) {
    return QStringLiteral("%1:%2:%3")
        .arg(k.Stunde, 2, 10, QLatin1Char('0'))
        .arg(k.Minute, 2, 10, QLatin1Char('0'))
        .arg(k.Sekunde, 2, 10, QLatin1Char('0'));
}

double Solar_Fenstermitte(int Tag, int Monat, int Jahr) {
    const double mjd = MVMOD1::MJD(Tag, Monat, Jahr, 12.0);
    if (Tag == 29 && Monat == 2) {
        int d, m, y;
        double h;
        MVMOD1::CALDAT(mjd, d, m, y, h);
        // No 29 February in this year (in either calendar): the date counted on into 1 March.
        if (m != 2) return MVMOD1::MJD(1, 3, Jahr, 0.0) + kMJD_Offset;
    }
    return mjd + kMJD_Offset;
}

std::optional<double> Suche_Solardatum(double L0, double JD_Mitte) {
    double lo = JD_Mitte - kSolar_Halbfenster;
    double hi = JD_Mitte + kSolar_Halbfenster;
    for (;;) {
        const double mid = lo + (hi - lo) / 2.0;
        // The window cannot be halved any further: the Sun does not pass L0 inside it.
        if (mid == lo || mid == hi) return std::nullopt;
        const double D = Winkel_180(astro::sunAt(mid).apparent.lon - L0);
        if (std::fabs(D) < kSolar_Toleranz) return mid;
        if (D > 0)
            hi = mid;
        else
            lo = mid;
    }
}

int Solarjahr(int Tag, int Monat, int Jahr, double JD) {
    int naechstes = Jahr;
    double abstand = kSolar_Naehe;
    for (int j = Jahr - 1; j <= Jahr + 1; ++j) {
        const double a = std::fabs(JD - Solar_Fenstermitte(Tag, Monat, j));
        if (a <= abstand) {
            abstand = a;
            naechstes = j;
        }
    }
    return naechstes;
}

Mondstand Mondstand_bei(double JD) {
    Mondstand m;
    const astro::SunState sonne = astro::sunAt(JD);
    m.Sonne = sonne.apparent.lon;
    m.Mond = astro::planetAt(astro::Body::MOON, sonne).lon;
    double R, B, Speed;
    MVMOD2::Calc_Mondknoten(JD, m.Knoten, R, B, Speed);
    return m;
}

bool Nahe_Mondknoten(double Mond, double Knoten) {
    double s = std::fmod(std::fabs(Mond - Knoten), 360.0);
    if (s > 180.0) s = 360.0 - s;
    return s < kFinsternisgrenze || 180.0 - s < kFinsternisgrenze;
}

Lunationstabelle Rechne_Lunationen(int Jahr) {
    Lunationstabelle tab{};
    Fuelle_Lunationen(tab, 0, Jahr, false, Neumond_Phase);
    Fuelle_Lunationen(tab, 14, Jahr, true, Vollmond_Phase);
    return tab;
}

bool Lunationsjahr_lesen(const QString& text, int& Jahr) {
    const QString t = text.trimmed();
    bool ok = false;
    double wert = QLocale::c().toDouble(t, &ok);
    if (!ok) wert = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert)) return false;
    const double gerundet = std::nearbyint(wert);  // halves to even, as the dialog always did
    if (gerundet < kLunationsjahr_min || gerundet > kLunationsjahr_max) return false;
    Jahr = static_cast<int>(gerundet);
    return true;
}

double Phasenwinkel(double Sonne, double Mond) {
    double A = Sonne - Mond;
    if (Mond > Sonne) A += 360.0;
    return A;
}

double Suche_Mondphasen_Wiederkehr(double A0, double t0, bool vorwaerts) {
    double t = vorwaerts ? t0 + 28.0 : t0 - 31.0;
    double step = 0.5;
    for (int n = 0; n < kMax_Suchschritte; ++n) {
        const astro::SunState sonne = astro::sunAt(t);
        const double A = Phasenwinkel(sonne.apparent.lon, astro::planetAt(astro::Body::MOON, sonne).lon);
        const double D = Winkel_180(A - A0);
        if (std::fabs(D) <= kPhasen_Toleranz) break;
        if ((D > 0 && step < 0) || (D <= 0 && step > 0)) step = -step / 2.0;
        t += step;
    }
    return t;
}

void Horizont(int Jahr, double Laenge, double Breite, double JD, double R, double B, double L, double& Hoehe,
              double& Azimut) {
    double x, y, z;
    MVMOD1::CART(R, B, L, x, y, z);
    MVMOD1::ECLEQU((Jahr - 2000) / 100.0, x, y, z);
    double r, delta, alpha;
    MVMOD1::POLAR(x, y, z, r, delta, alpha);
    const double theta = MVMOD1::LMST(JD - kMJD_Offset, Laenge);
    const double tau = (theta - alpha / 15.0) * 15.0;
    MVMOD1::EQUHOR(delta, tau, Breite, Hoehe, Azimut);
}

Combin_Glied Combin_Mittel(const std::vector<Combin_Glied>& glieder) {
    Combin_Glied m;
    if (glieder.empty()) return m;
    double mjd = 0;
    float laenge = 0, breite = 0;
    for (const Combin_Glied& g : glieder) {
        mjd += g.MJD_UT;
        laenge += g.Laenge;
        breite += g.Breite;
    }
    const auto n = static_cast<float>(glieder.size());
    m.MJD_UT = mjd / n;
    m.Laenge = laenge / n;
    m.Breite = breite / n;
    return m;
}

namespace {
// The medium coeli of a RAMC as a rising function over 0..360: the house routine gives 0 for a
// RAMC of 360, which would send the search round the circle again.
double MC_steigend(double RAMC) {
    double m = PLACIDUSM::Calc_MC(RAMC);
    if (RAMC > 270.0 && m < 90.0) m += 360.0;
    return m;
}
}  // namespace

double Komposit_Sternzeit(double MC) {
    double s = 0, step = 1.0, m = 0;
    for (int n = 0; std::fabs(m - MC) > 0.1 && n < kMax_Suchschritte; ++n) {
        s += step;
        m = MC_steigend(s / 24.0 * 360.0);
        if ((step > 0 && m > MC) || (step < 0 && m < MC)) step = -step / 2.0;
    }
    return s;
}

std::array<double, 12> Komposit_Haeuser(bool gleich, double Sternzeit, double Breite) {
    std::array<double, 13> c{};  // index = house
    const double RAMC = Sternzeit / 24.0 * 360.0;
    if (!gleich && !PLACIDUSM::Haeuser_berechenbar("PLA", 0.0, RAMC, Breite)) {
        // As the radix computation marks a chart whose houses do not exist at its latitude.
        for (int n : {1, 2, 3, 10, 11, 12}) c[n] = -1.0;
    } else if (gleich) {
        c[1] = PLACIDUSM::Calc_Aszendent(RAMC, Breite);
        for (int n : {10, 11, 12, 2, 3}) c[n] = GEOCENM::Haus_Equal(c[1], n);
    } else {
        c[1] = PLACIDUSM::Calc_Aszendent(RAMC, Breite);
        c[10] = PLACIDUSM::Calc_MC(RAMC);
        c[11] = PLACIDUSM::Haus_Placidus_11(RAMC, Breite);
        c[12] = PLACIDUSM::Haus_Placidus_12(RAMC, Breite);
        c[2] = PLACIDUSM::Haus_Placidus_2(RAMC, Breite);
        c[3] = PLACIDUSM::Haus_Placidus_3(RAMC, Breite);
    }
    const int gegenueber[][2] = {{4, 10}, {5, 11}, {6, 12}, {7, 1}, {8, 2}, {9, 3}};
    for (const auto& g : gegenueber) {
        c[g[0]] = c[g[1]] + 180.0;
        if (c[g[0]] > 360.0) c[g[0]] -= 360.0;
    }
    std::array<double, 12> out{};
    for (int i = 0; i < 12; ++i) out[i] = c[i + 1];
    return out;
}

}  // namespace morvalen::horoscope
