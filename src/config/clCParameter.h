#pragma once
// The common parameters: the numbered settings that belong to no chart kind (language, text
// print, business card, rhythm and midpoint options). They live in table C_Common_Parameter of
// the horoscope database and are read and written only through the one global instance
// Config_Parameter. The table is read once, at the first read or write; every read afterwards is
// served from memory and every write goes through to the table at once.
#include <QString>
#include <functional>
#include <vector>

// Parameter numbers.
constexpr long Par_Immer_neu_berechnen = 1;
constexpr long Par_Text_Rand_links = 10;
constexpr long Par_Text_Rand_oben = 11;
constexpr long Par_Text_Rand_rechts = 12;
constexpr long Par_Text_Rand_unten = 13;
constexpr long Par_Text_Fontname = 14;
constexpr long Par_Text_Fontsize = 15;
constexpr long Par_Text_Fontsize_Kopf = 16;
constexpr long Par_Text_Stichworte = 17;
constexpr long Par_Bildschirm_Fontname = 18;
constexpr long Par_Bildschirm_Fontsize = 19;
constexpr long Par_Assistent_aus = 20;
constexpr long Par_RH7_sekundaer = 21;
constexpr long Par_Druck_RH7 = 22;
constexpr long Par_Text_Deckblatt = 24;
constexpr long Par_Text_Visitenkarte = 25;
constexpr long Par_Text_Horoskopgrafik = 26;
constexpr long Par_Text_Zusatztext = 27;
constexpr long Par_Text_Zusatztext_Inhalt = 28;
constexpr long Par_Text_Seitenwechsel = 29;
constexpr long Par_Text_gespeichert = 30;
constexpr long Par_Visitenkarte_Name = 31;
constexpr long Par_Visitenkarte_Adr1 = 32;
constexpr long Par_Visitenkarte_Adr2 = 33;
constexpr long Par_Visitenkarte_Adr3 = 34;
constexpr long Par_Visitenkarte_Font = 35;
constexpr long Par_Sprache = 36;
constexpr long Par_RH7_retrograd = 37;
constexpr long Par_Halbsummen_Aspekte = 38;
constexpr long Par_Halbsummen_Orbis = 39;

// The values the readers assume while a parameter is stored as 0 or an empty text. This class
// itself returns 0 and an empty text for them; each reader applies its default. Parameters
// without an entry here (1, 20-22, 27, 30-35, 37) are off, 0 or empty while unset; 18 and 19
// have no default (the window keeps its own font); 36 unset means German.
namespace ParDefault {
constexpr float Text_Rand_links = 80;
constexpr float Text_Rand_oben = 80;
constexpr float Text_Rand_rechts = 90;
constexpr float Text_Rand_unten = 90;
inline const QString Text_Fontname = QStringLiteral("Arial");
constexpr float Text_Fontsize = 12;
constexpr float Text_Fontsize_Kopf = 14;
constexpr bool Text_Stichworte = true;
constexpr bool Text_Deckblatt = true;
constexpr bool Text_Visitenkarte = true;
constexpr bool Text_Horoskopgrafik = true;
constexpr bool Text_Seitenwechsel = true;
constexpr float Sprache = 1;  // German
// Used whenever the stored text is shorter than the number of aspects.
inline const QString Halbsummen_Aspekte = QStringLiteral("1100000000000000000000000");
// Used whenever the stored value is not above 0; the slider runs from 1 to 20.
constexpr float Halbsummen_Orbis = 10;
}  // namespace ParDefault

class clCParameter {
public:
    // Sizes the value array to 1..40; reads nothing.
    clCParameter();

    float PSingle(long id);
    QString PString(long id);
    bool PBoolean(long id);
    void PSingle(long id, float value);
    void PString(long id, const QString& value);
    void PBoolean(long id, bool value);

    // Reads give 0, an empty text or False for a parameter without a row and, after the message
    // "Invalid Parameter ID: <id>", for an id below 1 or above the upper bound. Writes keep
    // memory and table equal; an empty text is stored as NULL; an id below 1 is refused with the
    // same message; a failed write throws morvalen::db::DbError.

    // Forgets the loaded table so that the next access reads it again: for tests and after the
    // databases were reopened (restore, repair). The array goes back to 1..40.
    void Unload();

    // The array's current upper bound (for tests and diagnostics).
    long UpperBound() const { return static_cast<long>(values_.size()) - 1; }

private:
    struct Value {
        float n = 0;
        QString s;
    };
    void Load_Common_Parameter();
    void Write_Common_Parameter(long id, const Value& v);
    void schreiben(long id, const Value& neu);
    void ensureLoaded();
    bool checkRead(long id, const char* title);
    bool prepareWrite(long id, const char* title);
    void growTo(long id);

    std::vector<Value> values_;  // index 0 unused
    bool loaded_ = false;
};

extern clCParameter Config_Parameter;

// For the windows: runs `schreiben`, writes of common parameters, and catches a write the
// database refuses, so that a window never ends the program over a setting. The refusal is
// reported in the current language under `titel`, or passed over in silence when `titel` is
// empty; the result is false then. Writes made before the refusal stay; the refused one leaves
// memory and table as they were.
bool Parameter_schreiben(const std::function<void()>& schreiben, const QString& titel);
// The report of a setting the database did not take, with its reason, in the current language.
void Parameter_Fehler_melden(const QString& grund, const QString& titel);
// For the windows that keep settings in the horoscope file, before they write: while that file is
// held read-only as damaged (its repair was declined), reports under `titel` that the setting
// cannot be saved because the file is damaged, and how to repair it, as a common parameter's
// refusal reads; true then, and the caller writes nothing. False while the file takes writes.
bool Schaden_melden(const QString& titel);
