#pragma once
// Pieces the entry dialogs share: the rule that makes the name of a temporary chart unique, the
// guard that keeps the checks run on leaving a field from running again while one of them shows a
// message, the copy of Horoskop_akt that every way out but OK puts back, the place lookup with the
// place chooser, the house-system choice, and the computation that OK runs.
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class clHoroskop;
struct Ort_Daten;

namespace morvalen::entry {

// The next candidate name: the number after the first "#" increased by 1 ("Meier #1" gives
// "Meier #2", "A#B" gives "A#1"), or " #1" appended when the name has no "#".
QString Naechster_Name(const QString& name);

// Steps the name with Naechster_Name while exists(name) says it is taken, and returns the first
// free one (the name itself when it is free).
QString Eindeutiger_Name(const QString& name, const std::function<bool(const QString&)>& exists);

// The name check of OK for a new chart of kind typ: true when the name in feld may be used. A name
// that a stored chart of the kind already has is refused (false; the caller shows its own message)
// when the chart is to be saved, and for a temporary chart stepped in feld to the first free one.
bool Name_frei_machen(QLineEdit* feld, long typ, bool speichern);

// While a check on leaving a field shows its message, the message box takes the focus, which
// would make the next field's leaving check run (and show its own message) underneath it. A check
// asks active() first and returns when another one is running; it holds a guard while it runs.
class FeldPruefung {
public:
    FeldPruefung() { ++laufend_; }
    ~FeldPruefung() { --laufend_; }
    FeldPruefung(const FeldPruefung&) = delete;
    FeldPruefung& operator=(const FeldPruefung&) = delete;
    static bool aktiv() { return laufend_ > 0; }

private:
    static inline int laufend_ = 0;
};

// The fields of a chart that an entry dialog and the windows it opens (the place chooser, the time
// zone) may write before OK, as they were when the dialog opened; zurueck puts them back.
class Horoskop_Sicherung {
public:
    explicit Horoskop_Sicherung(const clHoroskop& h);
    void zurueck(clHoroskop& h) const;

private:
    long id_;
    QString name_;
    int tag_, monat_, jahr_;
    QTime zeit_;
    float zeitzone_;
    QString zeitzone_Kurzname_;
    int sommerzeit_;
    long ort_ID_;
    QString ort_, land_;
    float laenge_, breite_;
    long haeusersystem_ID_, ordner_ID_, alt_Zeitzone_;
};

// Makes h the chart named name that is built from the stored charts radixe (its references, in
// that order). Such a chart has no place and no moment of its own: place and country blank, date
// and time (whole seconds) those of now.
void Aus_Radixen(clHoroskop& h, const QString& name, const std::vector<long>& radixe);

// Looks the text of feld up in the places database (any country). When it finds no place or
// several, and always with immerListe, the place chooser opens on the text (through
// Horoskop_akt.Ort, as the chooser expects), feld takes the name chosen there (or keeps its text
// when the chooser is cancelled), and that name is looked up again in the chooser's country.
// Returns the answer of the last lookup (0 none, 1 one, 2 several; od holds the first match).
qint16 Ort_nachschlagen(QWidget* parent, QLineEdit* feld, bool immerListe, Ort_Daten& od);

// The lines under a place field that show the place: its country, longitude, latitude and zone,
// each a caption and a value.
struct Ortsanzeige {
    std::array<QLabel*, 4> titel{};
    QLabel* land = nullptr;
    QLabel* laenge = nullptr;
    QLabel* breite = nullptr;
    QLabel* zeitzone = nullptr;

    // Makes the lines in rahmen, each caption (named by titelnamen) before its value (Lab_Land,
    // Lab_Laenge, Lab_Breite, Lab_Zeitzone).
    void anlegen(QWidget* rahmen, const std::array<QString, 4>& titelnamen);
    std::array<QLabel*, 4> werte() const { return {land, laenge, breite, zeitzone}; }
    // The captions in the windows' language.
    void Titel_setzen(bool englisch) const;

    // A place: its country, its coordinates as text, and the zone text given (the coordinates'
    // compass words and the zone's name in the dialog's language).
    void zeigen(const QString& landText, float l, float b, const QString& zone) const;
    // The zone text given (a zone of the places database, in the dialog's language).
    void zeigen(const QString& zone) const;
    // No place: the country landText, the coordinates 0° 0', and the zone text given.
    void unbekannt(const QString& landText, const QString& zone) const;
    void leeren() const;
};

// The house-system choice in parent: the box Chk_Haeuser, ticked, and the list Combo_Haeusersystem,
// which a click on the box shows or hides.
std::pair<QCheckBox*, QComboBox*> Haeuserwahl(QWidget* parent);

// Shows a stored chart's house system: the box ticked and the system selected when the catalogue
// has it; the box not ticked and the list hidden for 0. False for a system the catalogue lacks
// (the houses are then shown off; the caller reports it).
bool Haeuser_zeigen(QCheckBox* box, QComboBox* liste, long haeusersystem);
// The house system that OK writes: 0 with the box not ticked, else the selected system, else
// (when the list selects nothing) the kind's own system when the catalogue has it, else 0.
long Haeusersystem_der_Eingabe(const QCheckBox* box, const QComboBox* liste, long typ);

// True when the text is a number as a whole (blanks around it, a sign, a decimal point and an
// exponent allowed): "2024", " 2024", "-3.5"; not "2024abc" or "".
bool Ist_Zahl(const QString& text);

// Computes and stores Horoskop_akt at OK of every entry dialog (Horoskop_akt.Rechne_Horoskop with
// storing on unless a test replaces it).
std::function<void()>& Rechne_Horoskop_Hook();

}  // namespace morvalen::entry
