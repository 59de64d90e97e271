#pragma once
// One horoscope (chart) of any kind: the birth data with place and time zone, the sixteen chart
// points (longitude, daily motion, altitude, azimuth), the twelve house cusps, four aspect layers,
// the distribution weights by sign and by house, the reference charts a derived chart is built
// from, and the table of the new and full moons of one year.
//
// The kind of a chart is the number Typ_ID of an entry of Config_Horoskopart. The global
// Horoskop_akt is the current chart that every command, window, print and analysis works on.
//
// Points: ids 1..16 as in Config_Planeten (1 SON ... 14 CHI, 15 AC, 16 MC). A point counts as
// active only while its longitude is greater than 0: a point without data (longitude -1) and a
// point at exactly 0.0 read as inactive, and the reads of an inactive point give 0. Writing a
// longitude makes the chart's own kind current in Config_Horoskopart and takes the point's active
// flag from that kind's point list (a planetary-clock chart, PUZ, keeps the flag it had).
//
// Aspect layers (cells indexed by first point, second point, layer 0..3):
//   0 aspects within the chart          1 aspects from the chart to its reference chart
//   2 mirror points within the chart    3 mirror points to the reference chart
// For a synastry (SYN) layers 1 and 3 hold the aspects from partner 1 (reference 1) to partner 2
// (reference 2), and layers 0 and 2 stay empty. The layers keep every finding within the aspect
// catalogue's widest orb; Aspekt_Aktiv decides when a view reads them whether a finding is shown.
//
// Reference list: slots numbered from 1, each holding a chart or empty; the chart owns them. A
// chart whose id is -1 in slot 1 is the placeholder of a chart without references.
//
// The arrays are made on first use (the global Horoskop_akt is built before any catalogue, so its
// constructor must not ask one). Everything runs on the user-interface thread.
//
// Failures are reported through the message service with the texts and titles the users and the
// other windows know, and the access is then skipped (a read gives 0, False or the empty value).
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "astro/Haeuser.h"

struct Ort_Daten;

class clHoroskop : public MVMOD2::HausQuelle {
public:
    clHoroskop();
    clHoroskop(clHoroskop&&) = default;
    clHoroskop& operator=(clHoroskop&&) = default;
    clHoroskop(const clHoroskop&) = delete;
    clHoroskop& operator=(const clHoroskop&) = delete;

    // ---- Birth data and chart settings (read and write accessors of one name) ----------------
    long Typ_ID() const { return typ_ID_; }
    void Typ_ID(long v) { typ_ID_ = v; }
    // 0 = not stored; -1 = the placeholder in the first reference slot of a chart without
    // references; above 0 the key of the chart in table Person.
    long id() const { return id_; }
    void id(long v) { id_ = v; }
    QString Name() const { return name_; }
    void Name(const QString& v) { name_ = v; }
    // Local civil date; for a solar return the date in UT.
    int Tag() const { return tag_; }
    void Tag(int v) { tag_ = v; }
    int Monat() const { return monat_; }
    void Monat(int v) { monat_ = v; }
    int Jahr() const { return jahr_; }
    void Jahr(int v) { jahr_ = v; }
    // Local clock time; only the time of day counts.
    QTime zeit() const { return zeit_; }
    void zeit(const QTime& v) { zeit_ = v; }
    // Hours east of Greenwich.
    float Zeitzone() const { return zeitzone_; }
    void Zeitzone(float v) { zeitzone_ = v; }
    QString Zeitzone_Kurzname() const { return zeitzone_Kurzname_; }
    void Zeitzone_Kurzname(const QString& v) { zeitzone_Kurzname_ = v; }
    // Whole hours, 0 = none.
    int Sommerzeit() const { return sommerzeit_; }
    void Sommerzeit(int v) { sommerzeit_ = v; }
    long Ort_ID() const { return ort_ID_; }
    void Ort_ID(long v) { ort_ID_ = v; }
    QString Ort() const { return ort_; }
    void Ort(const QString& v) { ort_ = v; }
    QString Land() const { return land_; }
    void Land(const QString& v) { land_ = v; }
    // Geographic longitude, degrees west positive; latitude, degrees north positive.
    float Laenge() const { return laenge_; }
    void Laenge(float v) { laenge_ = v; }
    float Breite() const { return breite_; }
    void Breite(float v) { breite_ = v; }
    // 0 = the chart has no houses.
    long Haeusersystem_ID() const override { return haeusersystem_ID_; }
    void Haeusersystem_ID(long v) { haeusersystem_ID_ = v; }
    // 1 saved, 9999 temporary.
    long Ordner_ID() const { return ordner_ID_; }
    void Ordner_ID(long v) { ordner_ID_ = v; }
    // Set while the ring of new and full moons is shown on the wheel.
    bool Eklipsen() const { return eklipsen_; }
    void Eklipsen(bool v) { eklipsen_ = v; }
    // Free time offset: 0 none, else 100000 + the offset east of Greenwich in seconds.
    long Alt_Zeitzone() const { return alt_Zeitzone_; }
    void Alt_Zeitzone(long v) { alt_Zeitzone_ = v; }

    // The zone text of data headers and prints: the zone name, then " SZ +1" or " SZ -1" while a
    // summer-time offset is set.
    QString Zeitzone_Kurzname_SZ() const;

    // ---- Distribution weights ----------------------------------------------------------------
    // Sign side: groups 1..13 (1 Feuer, 2 Erde, 3 Luft, 4 Wasser, 5 Kardinal, 6 Fix,
    // 7 Veränderlich, 8 Yang, 9 Yin, 10..13 quadrants 1..4). House side: groups 1..9.
    // Reading a sign weight with GewHaus set adds the house weight of the same group for groups
    // 1..9 of a chart with houses. GewHaus plays no part in the write.
    void GewichtungZeichen(int GID, bool GewHaus, float Gew);
    float GewichtungZeichen(int GID, bool GewHaus) const;
    void GewichtungHaus(int GID, float Gew);
    float GewichtungHaus(int GID) const;

    // ---- Points ------------------------------------------------------------------------------
    void Planet_Laenge(int pID, double l);
    bool Planet_aktiv(int pID) const;
    // Whether the chart has point pID at all: it is active with a position, and the AC and MC
    // only in a chart with houses (a house system, and cusp 1 not -1; without one the axes keep
    // whatever an earlier computation left). What the readers of a chart's points ask before they
    // measure, direct, weigh or show one: the aspect search, the distribution, the derived charts,
    // the scans of the time graphics, the aspect finder, the midpoint list, the outer ring of the
    // wheel and the stored positions. (The views that show a chart's aspects leave the axes of a
    // chart without houses out by its points' count.)
    bool Hat_Punkt(int pID) const;
    double Planet_Laenge(int pID) const;
    double Planet_Speed(int pID) const;
    double Planet_Hoehe(int pID) const;
    double Planet_Azimut(int pID) const;
    void Planet_Speed(int pID, double S);
    void Planet_Hoehe(int pID, double H);
    void Planet_Azimut(int pID, double a);
    // The number of points (16).
    int Max_Planet() const;

    // ---- House cusps -------------------------------------------------------------------------
    // Write cusp 1..12; any other house is refused with a message.
    void Haus_Laenge(int Haus, double l);
    // Read cusp 1..12; 13 reads as house 1 (the cusp after house 12); any other house is reported
    // and reads as house 1. The house lookup's form (a non-const int) also sets Haus to the house
    // actually read.
    double Haus_Laenge(const int& Haus) const;
    double Haus_Laenge(int& Haus) const override;

    // ---- Aspect layers -----------------------------------------------------------------------
    // Empties all four layers.
    void Asp_Clear();
    // The aspect id of a cell, 0 when it is empty.
    long Aspekt_ID(int Pla1, int Pla2, int RefNo) const;
    // The applying flag; no value for an empty cell.
    std::optional<bool> Aspekt_Applikativ(int Pla1, int Pla2, int RefNo) const;
    // The stored orb in degrees, 0 for an empty cell.
    float Aspekt_Orbis(int Pla1, int Pla2, int RefNo) const;
    // Display test of the planetary clock on layer 0: the orb within the current kind's limit,
    // without activity test and without orb factor.
    bool Aspekt_Aktiv_sp(int Pla1, int Pla2) const;
    // Display test: the cell holds a finding, both points are active in Horoskop_akt (layers 1
    // and 3: the second point in its reference 1; a synastry: reference 1 and reference 2), and
    // the orb lies within the current kind's limit times this chart's orb factor.
    bool Aspekt_Aktiv(int Pla1, int Pla2, int RefNo) const;
    // Store a finding in layer 0, 1, 2 or 3 (replacing what the cell held). The two mirror-point
    // layers silently drop findings that involve the AC or the MC.
    void Add_Aspekt(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ);
    void Add_Aspekt_zus(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ);
    void Add_Aspekt_SP(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ);
    void Add_Aspekt_SP_zus(int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ);

    // Factor on every orb limit of Aspekt_Aktiv (1.0 unless a detail level lowered it).
    float Orbisfaktor() const { return orbisfaktor_; }
    void Orbisfaktor(float f) { orbisfaktor_ = f; }

    // ---- Detail levels -----------------------------------------------------------------------
    // Thin out or enrich what the chart shows, 0..10 with 5 the normal state; -1 sets the normal
    // state without drawing (the detail view opening). They change this object and the aspect
    // switches of Config_Horoskopart in memory only: nothing is computed or stored. A real level
    // (and the aspect level also for -1) ends with Detail_Neu_Zeichnen().
    // General: below 5 a radix (the current kind RAD) shows no houses and no ascendant; 5 or
    // more brings back the house system and ascendant it had when it left its normal state.
    void Detail_Allgemein(int Index);
    // Aspects: level n switches aspect ids 1..2n on and the rest up to 20 off; 5 and -1 give the
    // kind's stored switches back.
    void Detail_Aspekte(int Index);
    // Orbs: the orb factor becomes 10^(level / 5 - 1), from a tenth to ten times; -1 gives 1.
    void Detail_Orbis(int Index);
    // The general level last set (0 before the detail view first opened).
    int Detail_Stufe() const { return detailStufe_; }

    // ---- Reference charts --------------------------------------------------------------------
    // Marks the chart as new: id 0 and one slot holding the placeholder (id -1); every other
    // field keeps its value. Returns 0.
    int New_Horoskop();
    // An independent copy of the whole chart, its reference charts included (the chart on show,
    // kept while a command makes another chart current).
    std::unique_ptr<clHoroskop> Kopie() const;
    // The chart in slot RfNr. An empty slot gives none without a message; a chart without a list
    // or a slot outside it gives none after the message "Referenz-Horoskop nicht gefunden; RfNr = ".
    clHoroskop* ReferenzHoroskop(int RfNr);
    const clHoroskop* ReferenzHoroskop(int RfNr) const;
    // The same without any message (callers that report a missing chart themselves).
    const clHoroskop* Referenz_ohne_Meldung(int RfNr) const;
    // Empties every slot; the list keeps its length.
    void Clear_Referenz();
    // Loads the stored chart id as a reference: into a new one-slot list when First is set, else
    // into the first slot that is empty or holds no stored chart (id 0 or less), else into a new
    // slot at the end. A chart that cannot be loaded stays in its slot as the load left it.
    void Add_Referenz(long id, bool First);
    // The number of references: 0 unless slot 1 holds a stored chart (id above 0); otherwise the
    // last slot that holds a chart (empty slots at the end do not count).
    int Max_Referenzhoroskop() const;

    // ---- Loading -----------------------------------------------------------------------------
    // Fills the chart from its stored rows; 1 when loaded, 0 on a failure (reported). Callers
    // test id() afterwards: newID after a load, 0 when no chart was found.
    int Load_Horoskop(long newID);

    // ---- Computing and storing ---------------------------------------------------------------
    // Computes the chart as the kind of Horoskop_akt asks (place, UT and Julian date, positions,
    // houses, aspects, distribution) and stores it when writeDB is set. Always 0.
    int Rechne_Horoskop(bool writeDB);
    // Stores the chart with all its rows in one transaction, replacing what was stored for it;
    // afterwards id() is its Person id (a new one for a new chart). Always 0. beimRechnen: the
    // store that ends a computation, whose refusal means the chart cannot be shown.
    int Write_Horoskop(bool beimRechnen = false);
    // Says that a chart is refused because the horoscope file is damaged and must be repaired
    // first: that it cannot be computed where it was not to be saved (Morvalen keeps every chart
    // it shows in that file), else that it was not saved. Every refusal of a chart for the damage
    // says so, the first one that meets the damage as much as those after it.
    static void Meldung_Datei_beschaedigt(bool nurGerechnet);
    // Replaces the stored rows of aspect layer RefNo (0..3) by the findings of that layer.
    void Write_Aspekte(int RefNo);
    // Progression and direction: on entry the chart's moment (0 h UT of its date), on return the
    // progressed moment, one day after the radix for each 365.25636042 days of life (backwards
    // unless this chart's Ort is "progressiv"). The radix is reference 1 of Horoskop_akt.
    // Defined in DerivedMembers.cpp.
    void Rechne_Progressivdatum(double& JDprog);

    // ---- New and full moons of one year ------------------------------------------------------
    // 28 entries: new moons 1..14, full moons 15..28. An empty entry has the longitude -1.
    static constexpr int kEklipsen = 28;
    double EklipseJD(int II) const;
    float EklipseLen(int II) const;
    float EklipseFinsternis(int II) const;
    float EklipseVollmond(int II) const;
    // Sets entry II (1..28) as the lunation computation finds it (the flags as it keeps them).
    void Set_Eklipse(int II, double Laenge, int Vollmond, int Finsternis, double JD);
    // Sun, Moon and mean lunar node (degrees) at the Julian date JD (UT).
    void CalcMond(double JD, double& dL_Sonne, double& dL_Mond, double& dL_Mk) const;
    // Fills the table with the new and full moons of the year (rounded to a whole year) and sets
    // Eklipsen of Horoskop_akt; 32767, the cancelled year dialog, empties it and answers false.
    // Both defined in DerivedMembers.cpp.
    bool Rechne_Eklipsen(float Jahr);

private:
    struct Punkt {
        bool aktiv = false;
        double Laenge = 0;
        double Speed = 0;
        double Hoehe = 0;
        double Azimut = 0;
    };
    struct Zelle {
        bool aktiv = false;
        long Aspekt_ID = 0;
        float Orbis = 0;
        bool Applikativ = false;
    };
    struct Eklipse {
        double Laenge = -1;
        int Vollmond = 0;
        int Finsternis = 0;
        double JD = 0;
    };

    // The point array, created on first use with Config_Planeten.Anzahl entries.
    void ensurePlaneten() const;
    // Creates the arrays when needed and checks pID; reports an invalid id with the tag.
    const Punkt* checkPlanet(int pID, const char* tag) const;
    Punkt* checkPlanet(int pID, const char* tag);
    void ensureAspekte() const;
    // The cell, or nullptr after the index message with the title (or silently for a layer
    // outside 0..3).
    const Zelle* zelle(int Pla1, int Pla2, int RefNo, const char* title) const;
    void addAspekt(int RefNo, int Pla1, int Pla2, long Aspekt_ID, float Orbis, bool Applikativ, const char* title);
    double hausLesen(int& Haus) const;
    // Zeitzone and Zeitzone_Kurzname from the free shift Alt_Zeitzone when one is set, else from
    // the zone of the place od. Defined in HoroskopLaden.cpp.
    void Zeitzone_uebernehmen(const Ort_Daten& od);

    long typ_ID_ = 0;
    long id_ = 0;
    QString name_;
    int tag_ = 0;
    int monat_ = 0;
    int jahr_ = 0;
    QTime zeit_{0, 0};
    float zeitzone_ = 0;
    QString zeitzone_Kurzname_;
    int sommerzeit_ = 0;
    long ort_ID_ = 0;
    QString ort_;
    QString land_;
    float laenge_ = 0;
    float breite_ = 0;
    long haeusersystem_ID_ = 0;
    long ordner_ID_ = 0;
    bool eklipsen_ = false;
    long alt_Zeitzone_ = 0;

    mutable std::vector<Punkt> planeten_;  // index = point id - 1
    std::array<double, 12> haeuser_{};
    std::array<float, 13> gewZeichen_{};
    std::array<float, 9> gewHaus_{};
    mutable std::vector<Zelle> aspekte_;  // [layer][Pla1 - 1][Pla2 - 1], N x N cells per layer
    mutable int aspekteN_ = 0;
    float orbisfaktor_ = 1.0f;
    // Remembered state of the general detail level: the house system and ascendant to bring
    // back, and whether a level below 5 has taken them away from this chart right now.
    int detailStufe_ = 0;
    long detailHaeusersystem_ID_ = 0;
    double detailAC_Laenge_ = 0;
    bool detailVerborgen_ = false;
    // Before a computation, a store or a load: a chart whose houses a detail level hides gets
    // them back, so that no hidden state is computed from or written, and the general level
    // counts as normal for the chart that follows. Defined in Detailstufen.cpp.
    void Detail_Normalzustand();
    std::array<Eklipse, kEklipsen> eklipsen_Tabelle_{};

    // The reference list; no list at all until New_Horoskop, Add_Referenz or a load makes one.
    bool hatReferenzListe_ = false;
    std::vector<std::unique_ptr<clHoroskop>> referenz_;
};

// Refreshes the data panel and redraws the wheel after a detail level changed; the shell fills
// it in (only open windows are redrawn). Empty: nothing is drawn.
std::function<void()>& Detail_Neu_Zeichnen();

// The current horoscope. Created at program start without reading anything; lives for the run.
extern clHoroskop Horoskop_akt;
// Replaces Horoskop_akt by a new, empty chart (tests, and the shell when it starts over).
void Reset_Horoskop_akt();
