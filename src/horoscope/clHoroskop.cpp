/*
 * Keeps the data of one chart and answers reads through checks of id and activity. Setting a
 * longitude also sets the point's active flag, on which the other position readers depend. The
 * point table takes its size from Config_Planeten at first use, and the aspect table takes its
 * size from the point table. Orb limits come from the kind Config_Horoskopart currently stands on,
 * so the right kind must be selected before activity is asked for. Horoskop_akt is the global
 * chart on show; its points and references decide that activity even when another chart's aspects
 * are read.
 */
#include "horoscope/clHoroskop.h"

#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

clHoroskop Horoskop_akt;

// The assignment also destroys the old reference charts, so pointers fetched earlier from
// ReferenzHoroskop or Referenz_ohne_Meldung must not be used afterwards.
void Reset_Horoskop_akt() { Horoskop_akt = clHoroskop(); }

namespace {

void melde(const QString& text, const QString& title) { MsgBox(text, title); }

// The mirror points are defined by the axes through 0 Aries and 0 Cancer; the AC and the MC stand
// on the chart's own axes, so a mirror finding with one of them says nothing.
bool istAchse(int pID) { return pID == Punkt::AC || pID == Punkt::MC; }

}  // namespace

clHoroskop::clHoroskop() = default;

// The sign is written into the text and the amount made positive: a value of 1 appends " SZ +1", a
// value of -1 appends " SZ -1", and 0 leaves the plain short name.
QString clHoroskop::Zeitzone_Kurzname_SZ() const {
    if (sommerzeit_ > 0) return zeitzone_Kurzname_ + QStringLiteral(" SZ +") + QString::number(sommerzeit_);
    if (sommerzeit_ < 0) return zeitzone_Kurzname_ + QStringLiteral(" SZ -") + QString::number(-sommerzeit_);
    return zeitzone_Kurzname_;
}

// ---- Weights ---------------------------------------------------------------------------------

void clHoroskop::GewichtungZeichen(int GID, bool /*GewHaus*/, float Gew) {
    // Ids 1 to 9 are the groups of elements, qualities and polarity, and 10 to 13 the four
    // quadrants. They are stored from index 0.
    if (GID < 1 || GID > 13) {
        melde(QStringLiteral("Ungültige ID: ") + QString::number(GID),
              QStringLiteral("Fehler in clHoroskop.PropertyLet GewichtungZeichen"));
        return;
    }
    gewZeichen_[GID - 1] = Gew;
}

float clHoroskop::GewichtungZeichen(int GID, bool GewHaus) const {
    if (GID < 1 || GID > 13) {
        melde(QStringLiteral("Ungültige ID: ") + QString::number(GID),
              QStringLiteral("Fehler in clHoroskop.PropertyGet GewichtungZeichen"));
        return 0;
    }
    float w = gewZeichen_[GID - 1];
    // Adds the house share of the same group: 6 by sign and 4 by house give 10. The quadrants have
    // no house counterpart, and the limit of 9 also keeps the index inside gewHaus_. Without a
    // house system the sign weight stands alone.
    if (GewHaus && haeusersystem_ID_ != 0 && GID <= 9) w += gewHaus_[GID - 1];
    return w;
}

void clHoroskop::GewichtungHaus(int GID, float Gew) {
    if (GID < 1 || GID > 9) {
        melde(QStringLiteral("Ungültige ID: ") + QString::number(GID),
              QStringLiteral("Fehler in clHoroskop.PropertyLet GewichtungHaus"));
        return;
    }
    gewHaus_[GID - 1] = Gew;
}

float clHoroskop::GewichtungHaus(int GID) const {
    if (GID < 1 || GID > 9) {
        melde(QStringLiteral("Ungültige ID: ") + QString::number(GID),
              QStringLiteral("Fehler in clHoroskop.PropertyGet GewichtungHaus"));
        return 0;
    }
    return gewHaus_[GID - 1];
}

// ---- Points ----------------------------------------------------------------------------------

void clHoroskop::ensurePlaneten() const {
    // Sized at first use and not in the constructor, since Horoskop_akt is a global and the order
    // of initialisation against globals of other files is not fixed. If the catalogue is still
    // empty the table stays empty, and the next access tries again.
    if (planeten_.empty()) planeten_.assign(static_cast<size_t>(Config_Planeten.Anzahl()), Punkt{});
}

// Single gate to the point table: ids run from 1 to its size, anything else is reported and gives
// null, which the callers have to test.
const clHoroskop::Punkt* clHoroskop::checkPlanet(int pID, const char* tag) const {
    ensurePlaneten();
    if (pID < 1 || pID > static_cast<int>(planeten_.size())) {
        melde(QStringLiteral("Ungültige Planeten-ID: ") + QString::number(pID),
              QStringLiteral("Fehler in clHoroskop.") + QString::fromUtf8(tag));
        return nullptr;
    }
    return &planeten_[pID - 1];
}

// The cast only returns the write access that this non-const object already grants, so the range
// check exists once.
clHoroskop::Punkt* clHoroskop::checkPlanet(int pID, const char* tag) {
    return const_cast<Punkt*>(static_cast<const clHoroskop*>(this)->checkPlanet(pID, tag));
}

void clHoroskop::Planet_Laenge(int pID, double l) {
    Punkt* p = checkPlanet(pID, "Let Planet_Länge");
    if (!p) return;
    p->Laenge = l;
    // The active flag follows the chart's own kind, which also becomes the catalogue's current
    // kind for the readers that come after a computation.
    Config_Horoskopart.Find_ID(typ_ID_);
    // For the kind PUZ the flag keeps its earlier value. The setters for speed, altitude and
    // azimuth never touch it, so what they store reads as 0 until the flag is set.
    if (Config_Horoskopart.Name_kurz() != QLatin1String("PUZ")) p->aktiv = Config_Horoskopart.Planet_aktiv(pID);
}

bool clHoroskop::Planet_aktiv(int pID) const {
    const Punkt* p = checkPlanet(pID, "Get Planet_Aktiv");
    return p && p->Laenge > 0 && p->aktiv;
}

bool clHoroskop::Hat_Punkt(int pID) const {
    // The leading :: is needed because inside the class Punkt means the nested record, not the
    // catalogue's ids.
    if ((pID == ::Punkt::AC || pID == ::Punkt::MC) && !Hat_Haeuser()) return false;
    return Planet_aktiv(pID);
}

// An inactive point reads as 0 although its longitude is still stored, so a 0 here is no proof of
// a position at 0 Aries.
double clHoroskop::Planet_Laenge(int pID) const {
    const Punkt* p = checkPlanet(pID, "Get Planet_Länge");
    return p && p->aktiv ? p->Laenge : 0;
}

double clHoroskop::Planet_Speed(int pID) const {
    const Punkt* p = checkPlanet(pID, "Get Planet_Speed");
    return p && p->aktiv ? p->Speed : 0;
}

double clHoroskop::Planet_Hoehe(int pID) const {
    const Punkt* p = checkPlanet(pID, "Get Planet_Höhe");
    return p && p->aktiv ? p->Hoehe : 0;
}

double clHoroskop::Planet_Azimut(int pID) const {
    const Punkt* p = checkPlanet(pID, "Get Planet_Azimut");
    return p && p->aktiv ? p->Azimut : 0;
}

void clHoroskop::Planet_Speed(int pID, double S) {
    if (Punkt* p = checkPlanet(pID, "Let Planet_Speed")) p->Speed = S;
}

void clHoroskop::Planet_Hoehe(int pID, double H) {
    if (Punkt* p = checkPlanet(pID, "Let Planet_Höhe")) p->Hoehe = H;
}

void clHoroskop::Planet_Azimut(int pID, double a) {
    if (Punkt* p = checkPlanet(pID, "Let Planet_Azimut")) p->Azimut = a;
}

// This is the highest valid id, not the number of active points; loops over 1..Max_Planet still
// have to ask for activity.
int clHoroskop::Max_Planet() const {
    ensurePlaneten();
    return static_cast<int>(planeten_.size());
}

// ---- House cusps -----------------------------------------------------------------------------

void clHoroskop::Haus_Laenge(int Haus, double l) {
    if (Haus < 1 || Haus > 12) {
        melde(QStringLiteral("Haus nur im Bereich 1 bis 12 erlaubt"), QStringLiteral("Fehler in clHoroskop.Haus"));
        return;
    }
    haeuser_[Haus - 1] = l;
}

double clHoroskop::hausLesen(int& Haus) const {
    // Cusp 13 is cusp 1 again, so a loop over houses can read the end of house 12 as Haus + 1.
    // Another number outside the range is reported and then also read as cusp 1.
    if (Haus == 13) {
        Haus = 1;
    } else if (Haus < 1 || Haus > 12) {
        melde(QStringLiteral("Haus nur im Bereich 1 bis 12 erlaubt"), QStringLiteral("Fehler in clHoroskop.Haus"));
        Haus = 1;
    }
    return haeuser_[Haus - 1];
}

// Works on a copy, so constants and literals can be passed and the wrap from 13 to 1 stays hidden
// from the caller.
double clHoroskop::Haus_Laenge(const int& Haus) const {
    int h = Haus;
    return hausLesen(h);
}

// A caller's variable is corrected in place: after a read with 13 it holds 1.
double clHoroskop::Haus_Laenge(int& Haus) const { return hausLesen(Haus); }

// ---- Aspect layers ---------------------------------------------------------------------------

void clHoroskop::ensureAspekte() const {
    if (!aspekte_.empty()) return;
    ensurePlaneten();
    aspekteN_ = static_cast<int>(planeten_.size());
    // Four layers of N by N cells. The size is fixed at this first allocation, and zelle checks
    // ids against aspekteN_, not against the catalogue.
    aspekte_.assign(static_cast<size_t>(4 * aspekteN_ * aspekteN_), Zelle{});
}

const clHoroskop::Zelle* clHoroskop::zelle(int Pla1, int Pla2, int RefNo, const char* title) const {
    ensureAspekte();
    if (Pla1 < 1 || Pla1 > aspekteN_) {
        melde(QStringLiteral("Planet 1 ungültig: ") + QString::number(Pla1), QString::fromUtf8(title));
        return nullptr;
    }
    if (Pla2 < 1 || Pla2 > aspekteN_) {
        melde(QStringLiteral("Planet 2 ungültig: ") + QString::number(Pla2), QString::fromUtf8(title));
        return nullptr;
    }
    // No caller passes another layer; one that did would find nothing and store nothing.
    if (RefNo < 0 || RefNo > 3) return nullptr;
    // Layer, first point and second point form one running index. With 20 points, layer 1 and the
    // pair 3, 5 give (1 * 20 + 2) * 20 + 4 = 444 out of 1600. The pair 5, 3 is a different cell.
    return &aspekte_[static_cast<size_t>((RefNo * aspekteN_ + Pla1 - 1) * aspekteN_ + Pla2 - 1)];
}

void clHoroskop::Asp_Clear() {
    ensureAspekte();
    // Orb and applying flag stay: no reader looks at them in an empty cell.
    for (Zelle& z : aspekte_) {
        z.aktiv = false;
        z.Aspekt_ID = 0;
    }
}

long clHoroskop::Aspekt_ID(int Pla1, int Pla2, int RefNo) const {
    const Zelle* z = zelle(Pla1, Pla2, RefNo, "Fehler in clHoroskop.Aspekt_xxx");
    return z && z->aktiv ? z->Aspekt_ID : 0;
}

// An empty optional means that there is no aspect, which a plain false could not be told apart
// from a separating one.
std::optional<bool> clHoroskop::Aspekt_Applikativ(int Pla1, int Pla2, int RefNo) const {
    const Zelle* z = zelle(Pla1, Pla2, RefNo, "clHoroskop.Aspekt_Applikativ");
    if (!z || !z->aktiv) return std::nullopt;
    return z->Applikativ;
}

float clHoroskop::Aspekt_Orbis(int Pla1, int Pla2, int RefNo) const {
    const Zelle* z = zelle(Pla1, Pla2, RefNo, "Fehler in clHoroskop.Aspekt_xxx");
    return z && z->aktiv ? z->Orbis : 0;
}

namespace {

// The orb limit of an aspect between two points for the current kind: the aspect's percentage
// of the mean of the two point orbs, each step in single precision as the settings dialogs show
// it. A switched-off aspect has the percentage -1 and so a negative limit.
float orbGrenze(int Pla1, int Pla2, long Aspekt_ID) {
    // Point orbs of 8 and 6 have the mean 7; an aspect percentage of 50 then gives a limit of 3.5.
    const float o1 = Config_Horoskopart.Planet_Orbis(Pla1);
    const float o2 = Config_Horoskopart.Planet_Orbis(Pla2);
    const float m = (o2 + o1) / 2.0f;
    const float p = Config_Horoskopart.Aspekt_Orbis(Aspekt_ID);
    const float pm = p * m;
    return pm / 100.0f;
}

}  // namespace

// Tests only the orb in layer 0. Unlike Aspekt_Aktiv it asks neither for the activity of the
// points nor for orbisfaktor_.
bool clHoroskop::Aspekt_Aktiv_sp(int Pla1, int Pla2) const {
    const Zelle* z = zelle(Pla1, Pla2, 0, "Fehler in clHoroskop.Aspekt_Aktiv_sp");
    if (!z || !z->aktiv) return false;
    return z->Orbis <= orbGrenze(Pla1, Pla2, z->Aspekt_ID);
}

bool clHoroskop::Aspekt_Aktiv(int Pla1, int Pla2, int RefNo) const {
    const Zelle* z = zelle(Pla1, Pla2, RefNo, "Fehler in clHoroskop.Aspekt_xxx");
    if (!z || !z->aktiv) return false;

    // The activity of the points is that of the chart on show and its references, whichever
    // chart's layers are read (the data panel compares a solar return with its radix this way).
    const clHoroskop* erster = &Horoskop_akt;
    const clHoroskop* zweiter = &Horoskop_akt;
    // In the kind SYN both points belong to references, the first to chart 1 and the second to
    // chart 2. Otherwise only layers 1 and 3 take their second point from reference 1; layers 0
    // and 2 stay within the chart on show.
    if (Config_Horoskopart.Name_kurz() == QLatin1String("SYN")) {
        erster = Horoskop_akt.Referenz_ohne_Meldung(1);
        zweiter = Horoskop_akt.Referenz_ohne_Meldung(2);
    } else if (RefNo == 1 || RefNo == 3) {
        zweiter = Horoskop_akt.Referenz_ohne_Meldung(1);
    }
    // A reference that is missing has no active points.
    if (!erster || !zweiter || !erster->Planet_aktiv(Pla1) || !zweiter->Planet_aktiv(Pla2)) return false;

    // The factor is that of the chart whose aspects are read, not that of Horoskop_akt.
    const float grenze = orbGrenze(Pla1, Pla2, z->Aspekt_ID) * orbisfaktor_;
    return z->Orbis <= grenze;
}

// Writes the one directed cell Pla1, Pla2 and replaces what it held. A reader that asks for the
// swapped pair finds nothing unless that was added as well.
void clHoroskop::addAspekt(int RefNo, int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ,
                           const char* title) {
    const Zelle* z = zelle(Pla1, Pla2, RefNo, title);
    if (!z) return;
    *const_cast<Zelle*>(z) = Zelle{true, Aspekt_ID, Orbis, Applikativ};
}

void clHoroskop::Add_Aspekt(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ) {
    addAspekt(0, Pla1, Pla2, Aspekt_ID, Orbis, Applikativ, "Fehler in clHoroskop.Add_Aspekt");
}

void clHoroskop::Add_Aspekt_zus(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ) {
    addAspekt(1, Pla1, Pla2, Aspekt_ID, Orbis, Applikativ, "Fehler in clHoroskop.Add_Aspekt");
}

void clHoroskop::Add_Aspekt_SP(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ) {
    if (istAchse(Pla1) || istAchse(Pla2)) return;
    addAspekt(2, Pla1, Pla2, Aspekt_ID, Orbis, Applikativ, "Fehler in clHoroskop.Add_Aspekt_SP");
}

void clHoroskop::Add_Aspekt_SP_zus(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ) {
    if (istAchse(Pla1) || istAchse(Pla2)) return;
    addAspekt(3, Pla1, Pla2, Aspekt_ID, Orbis, Applikativ, "Fehler in clHoroskop.Add_Aspekt_SP");
}

// ---- Reference charts ------------------------------------------------------------------------

int clHoroskop::New_Horoskop() {
    id_ = 0;
    referenz_.clear();
    referenz_.push_back(std::make_unique<clHoroskop>());
    referenz_.front()->id(-1);
    hatReferenzListe_ = true;
    return 0;
}

std::unique_ptr<clHoroskop> clHoroskop::Kopie() const {
    // Every member by name: a member added to the class belongs here as well.
    auto k = std::make_unique<clHoroskop>();
    k->typ_ID_ = typ_ID_;
    k->id_ = id_;
    k->name_ = name_;
    k->tag_ = tag_;
    k->monat_ = monat_;
    k->jahr_ = jahr_;
    k->zeit_ = zeit_;
    k->zeitzone_ = zeitzone_;
    k->zeitzone_Kurzname_ = zeitzone_Kurzname_;
    k->sommerzeit_ = sommerzeit_;
    k->ort_ID_ = ort_ID_;
    k->ort_ = ort_;
    k->land_ = land_;
    k->laenge_ = laenge_;
    k->breite_ = breite_;
    k->haeusersystem_ID_ = haeusersystem_ID_;
    k->ordner_ID_ = ordner_ID_;
    k->eklipsen_ = eklipsen_;
    k->alt_Zeitzone_ = alt_Zeitzone_;
    k->planeten_ = planeten_;
    k->haeuser_ = haeuser_;
    k->gewZeichen_ = gewZeichen_;
    k->gewHaus_ = gewHaus_;
    k->aspekte_ = aspekte_;
    k->aspekteN_ = aspekteN_;
    k->orbisfaktor_ = orbisfaktor_;
    k->detailStufe_ = detailStufe_;
    k->detailHaeusersystem_ID_ = detailHaeusersystem_ID_;
    k->detailAC_Laenge_ = detailAC_Laenge_;
    k->detailVerborgen_ = detailVerborgen_;
    k->eklipsen_Tabelle_ = eklipsen_Tabelle_;
    k->hatReferenzListe_ = hatReferenzListe_;
    // References are copied in depth, so the copy shares no chart with the original. Empty slots
    // are copied as empty to keep the reference numbers unchanged.
    for (const auto& r : referenz_) k->referenz_.push_back(r ? r->Kopie() : nullptr);
    return k;
}

// For callers to whom a missing reference is a normal case. The result is null for a number
// outside the list and for an emptied slot.
const clHoroskop* clHoroskop::Referenz_ohne_Meldung(int RfNr) const {
    if (!hatReferenzListe_ || RfNr < 1 || RfNr > static_cast<int>(referenz_.size())) return nullptr;
    return referenz_[static_cast<size_t>(RfNr - 1)].get();
}

// Only a number outside the list is reported. An emptied slot gives null without a message, so the
// result needs a test in either case.
const clHoroskop* clHoroskop::ReferenzHoroskop(int RfNr) const {
    if (!hatReferenzListe_ || RfNr < 1 || RfNr > static_cast<int>(referenz_.size())) {
        melde(QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = ") + QString::number(RfNr),
              QStringLiteral("Fehler in clcHoroskop.ReferenzHoroskop"));
        return nullptr;
    }
    return referenz_[static_cast<size_t>(RfNr - 1)].get();
}

clHoroskop* clHoroskop::ReferenzHoroskop(int RfNr) {
    return const_cast<clHoroskop*>(static_cast<const clHoroskop*>(this)->ReferenzHoroskop(RfNr));
}

// The slots remain and only their charts go, so the list keeps its length and Add_Referenz refills
// it from the front.
void clHoroskop::Clear_Referenz() {
    for (auto& slot : referenz_) slot.reset();
}

void clHoroskop::Add_Referenz(long id, bool First) {
    size_t ziel = 0;
    if (First) {
        referenz_.clear();
        referenz_.resize(1);
    } else {
        // A chart that was never made new or loaded has no list yet; the reference then starts one.
        ziel = referenz_.size();
        for (size_t i = 0; i < referenz_.size(); ++i) {
            // Takes the first slot that is empty or holds a chart without a positive id. After
            // New_Horoskop that is the placeholder, so the first reference lands in slot 1 and not
            // in slot 2.
            if (!referenz_[i] || referenz_[i]->id() <= 0) {
                ziel = i;
                break;
            }
        }
        if (ziel == referenz_.size()) referenz_.emplace_back();
    }
    hatReferenzListe_ = true;
    referenz_[ziel] = std::make_unique<clHoroskop>();
    referenz_[ziel]->Load_Horoskop(id);
}

int clHoroskop::Max_Referenzhoroskop() const {
    // The first slot decides: if it is empty or a placeholder the count is 0, whatever follows it.
    if (!hatReferenzListe_ || referenz_.empty() || !referenz_.front() || referenz_.front()->id() <= 0) return 0;
    // Slots emptied by Clear_Referenz and not refilled stay at the end of the list; the readers
    // walk 1..Max_Referenzhoroskop and expect a chart in every slot, so those do not count.
    int n = static_cast<int>(referenz_.size());
    while (n > 1 && !referenz_[static_cast<size_t>(n - 1)]) --n;
    return n;
}

// ---- New and full moons ----------------------------------------------------------------------

double clHoroskop::EklipseJD(int II) const { return II >= 1 && II <= kEklipsen ? eklipsen_Tabelle_[II - 1].JD : 0; }

// Outside the table the result is -1 and not 0, because 0 is itself a possible longitude.
float clHoroskop::EklipseLen(int II) const {
    return II >= 1 && II <= kEklipsen ? static_cast<float>(eklipsen_Tabelle_[II - 1].Laenge) : -1.0f;
}

float clHoroskop::EklipseFinsternis(int II) const {
    return II >= 1 && II <= kEklipsen ? static_cast<float>(eklipsen_Tabelle_[II - 1].Finsternis) : 0;
}

float clHoroskop::EklipseVollmond(int II) const {
    return II >= 1 && II <= kEklipsen ? static_cast<float>(eklipsen_Tabelle_[II - 1].Vollmond) : 0;
}

// An index outside 1..kEklipsen is dropped without a message, in contrast to the setters for
// weights and cusps.
void clHoroskop::Set_Eklipse(int II, double Laenge, int Vollmond, int Finsternis, double JD) {
    if (II < 1 || II > kEklipsen) return;
    eklipsen_Tabelle_[II - 1] = Eklipse{Laenge, Vollmond, Finsternis, JD};
}
