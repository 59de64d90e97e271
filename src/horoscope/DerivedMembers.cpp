// The members of clHoroskop that derive from other moments: the progressed date of a progression
// or direction, and the table of the year's new and full moons.
#include <algorithm>
#include <cmath>

#include "astro/Vektorzustand.h"
#include "horoscope/DerivedMath.h"
#include "horoscope/clHoroskop.h"

namespace hc = morvalen::horoscope;

void clHoroskop::Rechne_Progressivdatum(double& JDprog) {
    // The radix is reference 1 of the chart on show, whichever chart this is called on.
    const clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    if (radix == nullptr) return;
    const double JD_Radix = hc::UT_JD(radix->Tag(), radix->Monat(), radix->Jahr(), hc::Uhrzeit_Stunden(radix->zeit()),
                                      radix->Zeitzone(), radix->Sommerzeit());
    COMMON::Rechne_Progressiv_JD(JD_Radix, JDprog, Ort(), JDprog);
}

void clHoroskop::CalcMond(double JD, double& dL_Sonne, double& dL_Mond, double& dL_Mk) const {
    const hc::Mondstand m = hc::Mondstand_bei(JD);
    dL_Sonne = m.Sonne;
    dL_Mond = m.Mond;
    dL_Mk = m.Knoten;
}

bool clHoroskop::Rechne_Eklipsen(float Jahr) {
    // Every entry is emptied first; only its longitude says so, the other fields stay.
    for (int i = 1; i <= kEklipsen; ++i)
        Set_Eklipse(i, -1.0, static_cast<int>(EklipseVollmond(i)), static_cast<int>(EklipseFinsternis(i)),
                    EklipseJD(i));
    if (Jahr == 32767.0f) return false;  // the year dialog was cancelled

    astro::Vektorzustand_bereinigen();
    const double gerundet = std::nearbyint(std::clamp(Jahr, -32768.0f, 32767.0f));
    const hc::Lunationstabelle tab = hc::Rechne_Lunationen(static_cast<int>(gerundet));
    for (int i = 0; i < kEklipsen; ++i) {
        const hc::Lunation& e = tab[i];
        if (e.Laenge != -1) Set_Eklipse(i + 1, e.Laenge, e.Vollmond ? -1 : 0, e.Finsternis ? -1 : 0, e.JD);
    }
    Horoskop_akt.Eklipsen(true);
    return true;
}
