#pragma once
// The fifteen chart kinds (table C_Horoskop_Arten_Def) with their per-kind settings: seven
// numbered parameters, the active points with their orbs in degrees and the active aspects with
// their orb factors in percent. One current kind (cursor) that every getter and setter works on.
//
// The per-kind settings are cached for the kind that was current when they were loaded; a move of
// the cursor to another kind drops the cache, so unsaved changes of setters are lost unless
// Write_Data stored them. The current-sky kinds AKT and AKA share the per-kind rows of kind 1
// (RAD): they read them, and Write_Data and the factory restore write them, too.
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/ComboFill.h"

// Per-kind parameter numbers.
constexpr int Art_Par_Aspektbereich = 1;
constexpr int Art_Par_Aspekte_AC = 2;
constexpr int Art_Par_Aspekte_MC = 3;
constexpr int Art_Par_von_Planet = 4;
constexpr int Art_Par_bis_Planet = 5;
constexpr int Art_Par_Speichern = 6;
constexpr int Art_Par_Grade_drucken = 7;

class clCHoroskopart {
public:
    clCHoroskopart();

    // Scratch value kept for callers (the horizon chart keeps the name of the kind it came from).
    QVariant Store;

    // Forgets the definition list, the cursor and the point and aspect settings; the parameters stay.
    void Reset();
    // The next aspect operation reads the kind's aspect rows again.
    void Reset_Aspekte();
    // Position (0-based) of parameter ParId in the parameter list; appended with 0 when missing.
    int FindPar(int ParId);

    // Definition of the current kind; getters give 0 / setters do nothing without a current kind.
    long Darstellung();
    void Darstellung(long Dar);
    long Druckbild();
    void Druckbild(long Dru);
    long Haeusersystem();
    void Haeusersystem(long value);
    // True for the stored byte 1, and when no kind is current. Writing stores 1 or 2, never over 0.
    bool Radix_innen();
    void Radix_innen(bool value);
    bool Radix_innen_allowed();
    // True for the stored byte 1 or 3. Writing stores 1 or 2, never over 0 or 3.
    bool Aspekt_zu_Radix();
    void Aspekt_zu_Radix(bool value);
    bool Aspekt_zu_Radix_allowed();

    // Numeric value of per-kind parameter ParId; a parameter never stored reads 0. Writing changes
    // the cache only (Write_Data stores it).
    float ParameterN(int ParId);
    void ParameterN(int ParId, float ValN);

    // Active flag and orb (degrees) of point pID for the current kind; false / 0 for a point
    // without an entry. Setters change the cache only; a point 1..16 without an entry gets one.
    bool Planet_aktiv(int pID);
    void Planet_aktiv(int pID, bool Aktiv);
    float Planet_Orbis(int pID);
    void Planet_Orbis(int pID, float Orbis);

    // Active flag of an aspect; false above the highest aspect id among the kind's rows.
    bool Aspekt_Aktiv(long Aspekt_ID);
    // Sets the flag in the cache. An id without an entry gets one when it is an aspect of the
    // aspect catalogue (1..Config_Aspekte.Anzahl); returns false, storing nothing, otherwise.
    bool Aspekt_Aktiv(long Aspekt_ID, bool Aktiv);
    // Orb factor in percent; -1 above the highest aspect id among the kind's rows, and -1 for an
    // inactive aspect unless Ignore_inact is set.
    float Aspekt_Orbis(long Aspekt_ID, bool Ignore_inact = false);
    // Sets the orb factor in the cache; same rule for a missing entry as Aspekt_Aktiv.
    bool Aspekt_Orbis_set(long Aspekt_ID, int Orbis);
    // Switches an aspect in the aspect list as it stands, without loading; ignores an id outside it.
    void Modify_Aspekt(int Aspekt_ID, bool Aktiv);

    // Makes the kind with this id current: 1, or 0 (the cursor stays; after a load the first kind).
    int Find_ID(long id);
    // Makes the kind with exactly this code current and returns its id; 0 when none.
    long Find_Short(const QString& Name_kurz);
    long id();
    // Built-in display name of the current kind in the current language; empty without one.
    QString Name();
    QString Name_kurz();

    // Read the definition list and the three per-kind caches of the current kind.
    void Load_Conf_Horoskopart();
    void Load_Parameter();
    void Load_Planeten();
    void Load_Darstellung_Aspekte();

    // Stores the current kind (definition row, aspect, point and parameter rows) in one
    // transaction. Any failed row rolls the whole write back and is reported; returns success.
    bool Write_Data();
    // Lists the kinds of the table in table order (item data = id); the period kinds only with
    // ZeitraumArten, the current-sky kinds with AktArten or ZeitraumArten. Selects kind Akt_ID.
    void Fill_Combo(morvalen::platform::ComboTarget& combo, long Akt_ID, bool ZeitraumArten, bool AktArten);
    // Replace the live point or aspect rows of kind id by its factory rows, in one transaction,
    // then reload the current kind's entries. Without factory rows nothing is changed and the user
    // is told; returns success.
    bool Default_Planeten(long id);
    bool Default_Aspekte(long id);

    // Forgets everything, parameters and Store included (tests, database reopen).
    void Unload();

private:
    struct Def {
        long id = 0;
        QString Name;
        QString Name_kurz;
        long Haeusersystem = 0;
        long Darstellung = 0;
        long Druckbild = 0;
        int Radix_innen = 0;
        int Aspekt_zu_Radix = 0;
    };
    struct Par {
        int id = 0;
        float n = 0;
        QString s;
    };
    struct Flag {
        bool aktiv = false;
        float orbis = 0;
    };
    // A cache is valid for the kind and the cursor epoch it was loaded in.
    struct CacheTag {
        bool loaded = false;
        long kind = 0;
        unsigned epoch = 0;
    };

    Def* cur();
    bool ensureDefs();
    void loadDefs();
    void noteCursor();
    long rowKind();
    long rowKindOf(long kindId) const;
    bool valid(const CacheTag& tag) const;
    void markLoaded(CacheTag& tag);
    bool ensureParams();
    bool ensurePlanets();
    bool ensureAspects();
    // The entry of a point or an aspect for writing; the table grows for an id of the catalogue
    // that came after the kind's rows were read. nullptr when the rows cannot be read or the id is
    // not in the catalogue.
    Flag* planetZumSetzen(int pID);
    Flag* aspektZumSetzen(long Aspekt_ID);
    bool copyFactoryRows(long kindId, bool planets);

    QString names_[3][21];  // [language 1..2][kind id 1..20]
    std::vector<Def> defs_;
    bool defsLoaded_ = false;
    int current_ = -1;  // index into defs_
    long lastKindId_ = 0;
    unsigned epoch_ = 0;

    std::vector<Par> params_;
    std::vector<Flag> planets_;  // index = point id, 0 unused
    std::vector<Flag> aspects_;  // index = aspect id, 0 unused
    CacheTag parTag_, plaTag_, aspTag_;
};

extern clCHoroskopart Config_Horoskopart;
