#pragma once
// Heliocentric places of the planets from the series of Montenbruck and Pfleger (MER200 ... PLU200).
// Each routine takes T in Julian centuries from J2000 and writes L (degrees, 0 <= L < 360),
// B (degrees, north positive) and R (AU), referred to the ecliptic and mean equinox of date.
// A chart turns them geocentric with GEOCENM::GEOCEN (mode 2) and MVMOD1::POLAR; callers that
// want the geocentric place should use astro::computeBodies (astro/Bodies.h) instead.

namespace MER200M {
void MER200(double T, double& L, double& B, double& R);
}
namespace VEN200M {
void VEN200(double T, double& L, double& B, double& R);
}
namespace MAR200M {
void MAR200(double T, double& L, double& B, double& R);
}
namespace JUP200M {
void JUP200(double T, double& L, double& B, double& R);
}
namespace SAT200M {
void SAT200(double T, double& L, double& B, double& R);
}
namespace URA200M {
void URA200(double T, double& L, double& B, double& R);
}
namespace NEP200M {
void NEP200(double T, double& L, double& B, double& R);
}
namespace PLU200M {
void PLU200(double T, double& L, double& B, double& R);
// Turns L and B (degrees) from the ecliptic and mean equinox of 1950.0 to those of date T.
void PREC(double T, double& L, double& B);
}  // namespace PLU200M
