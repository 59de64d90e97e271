// The detail levels: what the current chart shows, thinned out or enriched, without computing or
// storing anything. The sliders of the detail view call them on Horoskop_akt.
#include <cmath>

#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"

namespace {

constexpr int kAC = 15;
constexpr int kNormal = 5;
constexpr int kAspektIds = 20;

void neu_zeichnen() {
    if (Detail_Neu_Zeichnen()) Detail_Neu_Zeichnen()();
}

}  // namespace

std::function<void()>& Detail_Neu_Zeichnen() {
    static std::function<void()> hook;
    return hook;
}

void clHoroskop::Detail_Allgemein(int Index) {
    ensurePlaneten();
    if (Index == -1) {
        detailStufe_ = kNormal;
        detailHaeusersystem_ID_ = haeusersystem_ID_;
        // Read past the active test: an ascendant hidden by an earlier level still has its -1.
        detailAC_Laenge_ = planeten_.size() >= kAC ? planeten_[kAC - 1].Laenge : 0;
        return;
    }
    if (Config_Horoskopart.Name_kurz() == QLatin1String("RAD")) {
        if (detailStufe_ == kNormal) {
            detailHaeusersystem_ID_ = haeusersystem_ID_;
            detailAC_Laenge_ = planeten_.size() >= kAC ? planeten_[kAC - 1].Laenge : 0;
        }
        if (Index >= kNormal) {
            haeusersystem_ID_ = detailHaeusersystem_ID_;
            Planet_Laenge(kAC, detailAC_Laenge_);
            Haus_Laenge(1, detailAC_Laenge_);
            detailVerborgen_ = false;
        } else {
            haeusersystem_ID_ = 0;
            Planet_Laenge(kAC, -1);
            Haus_Laenge(1, -1);
            detailVerborgen_ = true;
        }
    }
    detailStufe_ = Index;
    neu_zeichnen();
}

void clHoroskop::Detail_Aspekte(int Index) {
    if (Index == -1 || Index == kNormal) {
        Config_Horoskopart.Reset_Aspekte();
    } else {
        // The switches change the list as it stands; a list that a reset left stale is read
        // first, or its next reading would drop them.
        Config_Horoskopart.Aspekt_Aktiv(1);
        for (int id = 1; id <= kAspektIds; ++id) Config_Horoskopart.Modify_Aspekt(id, id <= 2 * Index);
    }
    neu_zeichnen();
}

void clHoroskop::Detail_Orbis(int Index) {
    if (Index == -1) {
        orbisfaktor_ = 1.0f;
        return;
    }
    orbisfaktor_ = static_cast<float>(std::pow(10.0, Index / 5.0 - 1.0));
    neu_zeichnen();
}

void clHoroskop::Detail_Normalzustand() {
    if (detailVerborgen_) {
        haeusersystem_ID_ = detailHaeusersystem_ID_;
        ensurePlaneten();
        if (planeten_.size() >= kAC) planeten_[kAC - 1].Laenge = detailAC_Laenge_;
        haeuser_[0] = detailAC_Laenge_;
        detailVerborgen_ = false;
    }
    // The chart that follows is in its normal state: the next level below 5 remembers it, not
    // the house system and ascendant of the chart shown before.
    if (detailStufe_ != 0) detailStufe_ = kNormal;
}
