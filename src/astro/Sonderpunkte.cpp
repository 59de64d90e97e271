#include "astro/Sonderpunkte.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"

namespace MVMOD2 {
namespace {

// ---- Chiron -----------------------------------------------------------------------------------

// Storage transformation of table Chiron: JD is stored as (JD - offset) / factor, L, R and B as
// value * factor of their own. The shipped EP1.db stores every value as it is, so this is the
// identity (offset 0, all factors 1); the reader still applies it where the table's values are
// turned into results, so that a table written in other units needs only these five numbers.
constexpr double kChiron_JD_Offset = 0.0;
constexpr double kChiron_JD_Faktor = 1.0;
constexpr double kChiron_L_Faktor = 1.0;
constexpr double kChiron_R_Faktor = 1.0;
constexpr double kChiron_B_Faktor = 1.0;
constexpr double kChiron_nicht_verfuegbar = 999.0;

Chiron_Quelle* g_chiron = nullptr;
bool g_chiron_gemeldet = false;

// ---- Lunar elements ---------------------------------------------------------------------------

// One element: value at the epoch and its change per T, T^2, T^3 (arc seconds for the angles).
struct Polynom {
    double x0 = 0, c1 = 0, c2 = 0, c3 = 0;
};
struct Bahnelemente {
    Polynom Perigaeum, Knoten, Exzentrizitaet, Neigung;
    double Halbachse = 0;
};

constexpr double kEpoche = 2415020.0;  // 1900 January 0.5
constexpr double kGrad_pro_Rad = 57.29577951308232;
constexpr double kSpeed_Lilith = 0.111404;
constexpr double kSpeed_Knoten = -0.053;

bool g_bahn_gesetzt = false;
Bahnelemente g_bahn;
Mond_Elemente g_akt;
std::optional<double> g_bahnelemente_tag;  // empty until the first computation
long g_berechnungen = 0;

void Rechne_Bahnelemente(double JD) {
    if (!g_bahn_gesetzt) Init_Bahnelemente();
    if (g_bahnelemente_tag && *g_bahnelemente_tag == JD) return;
    const double T = (JD - kEpoche) / 36525.0;
    auto winkel = [T](const Polynom& p) { return p.x0 + (p.c1 * T + p.c2 * T * T + p.c3 * T * T * T) / 3600.0; };
    g_akt.Perigaeum = Norm_360_Int(winkel(g_bahn.Perigaeum));
    g_akt.Knoten = Norm_360_Int(winkel(g_bahn.Knoten));
    g_akt.Exzentrizitaet = g_bahn.Exzentrizitaet.x0 + g_bahn.Exzentrizitaet.c1 * T + g_bahn.Exzentrizitaet.c2 * T * T;
    g_akt.Neigung = winkel(g_bahn.Neigung);
    g_bahnelemente_tag = JD;
    ++g_berechnungen;
}

// ---- Luzifer ----------------------------------------------------------------------------------

constexpr double kLuzifer_Abstand = 59.9;

struct Luz_Paar {
    bool belegt = false;
    double MJD_von = 0;
    float Laenge_von = 0;
    double MJD_bis = 0;
    float Laenge_bis = 0;
};

Luzifer_Quelle* g_luzifer = nullptr;
Luz_Paar g_luz;
bool g_luzifer_gemeldet = false;

void Melde_Luzifer(Luzifer_Quelle& q, Luzifer_Quelle::Fehlerart art) {
    if (g_luzifer_gemeldet) return;
    g_luzifer_gemeldet = true;
    q.Melde_Fehler(art);
}

// Scans the file from its beginning for the first two consecutive entries whose later date is at
// or after MJD (or the last two). A failure leaves no pair cached, so the next call looks again
// (the file may have been placed meanwhile); the user hears of it only once.
bool Lese_Luz_Paar(double MJD) {
    g_luz.belegt = false;
    if (!g_luzifer) return false;
    Luzifer_Quelle& q = *g_luzifer;
    Luzifer_Quelle::Fehlerart grund = Luzifer_Quelle::Fehlerart::Fehlt;
    if (!q.Oeffnen(grund)) {
        Melde_Luzifer(q, grund);
        return false;
    }
    using Lesen = Luzifer_Quelle::Lesen;
    auto fehler = [&q](Lesen r) {
        q.Schliessen();
        Melde_Luzifer(q, r == Lesen::Ende ? Luzifer_Quelle::Fehlerart::Zu_kurz : Luzifer_Quelle::Fehlerart::Unlesbar);
        return false;
    };
    Luz_Paar p;
    Lesen r = q.Lese_Eintrag(p.MJD_von, p.Laenge_von);
    if (r != Lesen::Eintrag) return fehler(r);
    r = q.Lese_Eintrag(p.MJD_bis, p.Laenge_bis);
    if (r != Lesen::Eintrag) return fehler(r);
    while (p.MJD_bis < MJD) {
        double mjd = 0;
        float laenge = 0;
        r = q.Lese_Eintrag(mjd, laenge);
        if (r == Lesen::Ende) break;
        if (r == Lesen::Fehler) return fehler(r);
        p.MJD_von = p.MJD_bis;
        p.Laenge_von = p.Laenge_bis;
        p.MJD_bis = mjd;
        p.Laenge_bis = laenge;
    }
    q.Schliessen();
    p.belegt = true;
    g_luz = p;
    return true;
}

bool Im_Paar(double MJD) { return g_luz.belegt && g_luz.MJD_von <= MJD && MJD <= g_luz.MJD_bis; }

}  // namespace

// ---- Chiron -----------------------------------------------------------------------------------

void Set_Chiron_Quelle(Chiron_Quelle* quelle) { g_chiron = quelle; }

// The lookup itself: two records around the date from the table's index, interpolated linearly in
// stored units. Nothing is kept between calls.
static void Chiron_from_DB(double JD, double& L, double& R, double& B) {
    L = R = B = kChiron_nicht_verfuegbar;
    if (!g_chiron) return;
    const double key = (JD - kChiron_JD_Offset) / kChiron_JD_Faktor;
    Chiron_Satz s0, s1;
    switch (g_chiron->Nachbarn(key, s0, s1)) {
        case Chiron_Quelle::Ergebnis::Gefunden:
            break;
        case Chiron_Quelle::Ergebnis::Ausserhalb:
            return;
        case Chiron_Quelle::Ergebnis::Fehler:
            if (!g_chiron_gemeldet) {
                g_chiron_gemeldet = true;
                g_chiron->Melde_Fehler();
            }
            return;
    }
    // Longitude grows from record to record except across 0 degrees: continue past 360 there.
    double L1 = s1.L;
    if (s0.L > L1) L1 += 360.0 * kChiron_L_Faktor;
    const double f = (key - s0.JD) / (s1.JD - s0.JD);
    L = (s0.L + (L1 - s0.L) * f) / kChiron_L_Faktor;
    R = (s0.R + (s1.R - s0.R) * f) / kChiron_R_Faktor;
    B = (s0.B + (s1.B - s0.B) * f) / kChiron_B_Faktor;
}

void Calc_Chiron(double JD, double& L, double& R, double& B) { Chiron_from_DB(JD, L, R, B); }

bool Chiron_Geo(double JD, double L_Sonne, double R_Sonne, double& L, double& R) {
    double l, r, b;
    Calc_Chiron(JD, l, r, b);
    // The table answers 999 in all three values for a date it does not cover.
    if (l == 999.0) return false;
    // The table is referred to the mean equinox of date like the planets, so its place turned
    // geocentric is used as it is.
    Helio_to_Geo(L_Sonne, R_Sonne, l, r, b, L, R);
    return true;
}

bool Luzifer_Geo(double JD, double L_Sonne, double R_Sonne, double& L, double& R) {
    double l, r;
    Calc_Luzifer(JD, l, r);
    if (l == -1 && r == -1) return false;
    Helio_to_Geo(L_Sonne, R_Sonne, l, r, 0, L, R);
    return true;
}

// ---- Lunar elements, Lilith, mean node --------------------------------------------------------

void Init_Bahnelemente() {
    g_bahn.Perigaeum = {334.329556, 14648522.52, -37.17, -0.045};
    g_bahn.Knoten = {259.183275, -6962911.23, 7.48, 0.008};
    g_bahn.Exzentrizitaet = {0.054900489, 0, 0, 0};
    g_bahn.Neigung = {5.145388889, 0, 0, 0};
    g_bahn.Halbachse = 0.0025955307;
    g_bahn_gesetzt = true;
}

const Mond_Elemente& Mond_Elemente_akt() { return g_akt; }
long Bahnelemente_Berechnungen() { return g_berechnungen; }

void Calc_Lilith(double JD, double& L, double& R, double& B, double& Speed) {
    Rechne_Bahnelemente(JD);
    // Argument of the mean apogee, counted along the orbit from the ascending node.
    const double u = Norm_360_Int(g_akt.Perigaeum - g_akt.Knoten + 180.0);
    double v = u;
    if (g_akt.Neigung != 0 && std::fabs(u - 90.0) >= 1e-10 && std::fabs(u - 270.0) >= 1e-10) {
        v = std::atan(Tan_Grad(u) * Cos_Grad(g_akt.Neigung)) / MVMOD1::Rad_pro_Grad;
        if (u > 90.0 && u < 270.0) v += 180.0;
    }
    L = Norm_360_Int(v + g_akt.Knoten);
    R = 2.0 * g_bahn.Halbachse * g_akt.Exzentrizitaet;
    B = MVMOD1::ASN_Rad(Sin_Grad(u) * Sin_Grad(g_akt.Neigung)) * kGrad_pro_Rad;
    Speed = kSpeed_Lilith;
}

void Calc_Mondknoten(double JD, double& L, double& R, double& B, double& Speed) {
    Rechne_Bahnelemente(JD);
    L = g_akt.Knoten;
    R = g_bahn.Halbachse;
    B = 0;
    Speed = kSpeed_Knoten;
}

// ---- Luzifer ----------------------------------------------------------------------------------

void Set_Luzifer_Quelle(Luzifer_Quelle* quelle) { g_luzifer = quelle; }

void Calc_Luzifer(double JD, double& L, double& R) {
    const double MJD = JD - 2400000.5;
    if (!Im_Paar(MJD)) Lese_Luz_Paar(MJD);
    if (!Im_Paar(MJD)) {
        L = R = -1;
        return;
    }
    // Interpolated on the two longitudes as they stand: the table is expected to bring both to the
    // same side of 0 degrees; only a negative result is raised by a full circle.
    const double von = g_luz.Laenge_von;
    const double bis = g_luz.Laenge_bis;
    if (g_luz.MJD_bis == g_luz.MJD_von)
        L = von;
    else
        L = von + (bis - von) * (MJD - g_luz.MJD_von) / (g_luz.MJD_bis - g_luz.MJD_von);
    if (L < 0) L += 360.0;
    R = kLuzifer_Abstand;
}

// ---- Reading LUZ.DAT --------------------------------------------------------------------------

namespace {
bool Trenner(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <typename Zahl>
bool Als_Zahl(const std::string& text, Zahl& wert) {
    const char* p = text.data();
    const char* last = p + text.size();
    bool negativ = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negativ = *p == '-';
        ++p;
    }
    if (p == last || *p == '+' || *p == '-') return false;
    const auto [ende, ec] = std::from_chars(p, last, wert, std::chars_format::general);
    if (ec != std::errc() || ende != last || !std::isfinite(static_cast<double>(wert))) return false;
    if (negativ) wert = -wert;
    return true;
}
}  // namespace

bool Luz_Text_Leser::Naechste_Zahl(std::string& text) {
    text.clear();
    char c;
    while (in_.get(c) && Trenner(c)) {
    }
    if (!in_) return false;
    text.push_back(c);
    while (in_.get(c) && !Trenner(c)) text.push_back(c);
    return true;
}

Luzifer_Quelle::Lesen Luz_Text_Leser::Lese_Eintrag(double& mjd, float& laenge) {
    using Lesen = Luzifer_Quelle::Lesen;
    std::string text;
    if (!Naechste_Zahl(text)) return in_.bad() ? Lesen::Fehler : Lesen::Ende;
    if (!Als_Zahl(text, mjd)) return Lesen::Fehler;
    // A date without its longitude is a damaged file, not its end.
    if (!Naechste_Zahl(text) || !Als_Zahl(text, laenge)) return Lesen::Fehler;
    return Lesen::Eintrag;
}

// ---- Restart ----------------------------------------------------------------------------------

void Sonderpunkte_Neustart() {
    g_akt = Mond_Elemente();
    g_bahnelemente_tag.reset();
    g_berechnungen = 0;
    g_luz = Luz_Paar();
    if (g_luzifer) g_luzifer->Neustart();
    g_chiron_gemeldet = false;
    g_luzifer_gemeldet = false;
}

}  // namespace MVMOD2
