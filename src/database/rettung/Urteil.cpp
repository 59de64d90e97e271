#include "database/rettung/Urteil.h"

namespace morvalen::wartung::rettung {

Urteil urteile(const std::vector<Anwaerter>& anwaerter) {
    std::vector<int> fehlt, verbuergt;
    bool kopie = false;
    for (const Anwaerter& a : anwaerter) {
        if (a.baum == Anwaerter::Baum::anders || (a.kann_nennen && !a.genannt)) continue;
        if (a.baum == Anwaerter::Baum::gleich) {
            kopie = true;
            continue;
        }
        fehlt.push_back(a.tabelle);
        if (a.kann_nennen && !a.andere_Lesart) verbuergt.push_back(a.tabelle);
    }
    if (verbuergt.size() == 1) return {Urteil::Art::eingesetzt, verbuergt.front()};
    if (fehlt.empty() && kopie) return {Urteil::Art::Kopie};
    Urteil u;
    u.passt = fehlt;
    if (u.passt.empty())
        for (const Anwaerter& a : anwaerter) u.passt.push_back(a.tabelle);
    return u;
}

}  // namespace morvalen::wartung::rettung
