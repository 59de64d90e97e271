/*
 * Holds the steps the entry dialogs share, working on the widgets a dialog passes in and, for the
 * place lookup and the final computation, directly on the global Horoskop_akt. Since the lookup
 * writes into that chart before OK, a dialog first takes a Horoskop_Sicherung and copies it back
 * when it is left without OK. On OK the name is checked against the stored charts, the house
 * system is read from its box and list, and the hook at the end computes the chart. The catalogues
 * keep a current entry, so Find_ID has to succeed before a property of that entry is read.
 */
#include "entry/Eingabehilfen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "astro/CoordText.h"
#include "config/Ortstexte.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/ServiceDb.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "entry/fOrteList.h"
#include "horoscope/clHoroskop.h"
#include "platform/plain/BasicText.h"

namespace morvalen::entry {

// Whatever follows the number is dropped: in "A #2 b" Val reads 2 from "2 b", and the result is "A
// #3".
QString Naechster_Name(const QString& name) {
    const qsizetype p = name.indexOf(QLatin1Char('#'));
    if (p < 0) return name + QStringLiteral(" #1");
    const double n = basic::Val(name.mid(p + 1).toStdString());
    return name.left(p + 1) + QString::fromStdString(basic::Format(n + 1, "0"));
}

QString Eindeutiger_Name(const QString& name, const std::function<bool(const QString&)>& exists) {
    QString kandidat = name;
    // A number too large to count on in double precision would give the same name for ever.
    for (int i = 0; i < 100000 && exists(kandidat); ++i) {
        const QString naechster = Naechster_Name(kandidat);
        if (naechster == kandidat) break;
        kandidat = naechster;
    }
    // The name can still be taken here if the loop ended at its limit or at a number that no
    // longer grows.
    return kandidat;
}

bool Name_frei_machen(QLineEdit* feld, long typ, bool speichern) {
    const int art = static_cast<int>(typ);
    // Names are compared within one kind only, so the same name under another kind does not count
    // as taken.
    if (!Service::Horoskop_Exists(feld->text(), art)) return true;
    if (speichern) return false;
    // The field itself is rewritten, so code that reads it afterwards gets the free name: with
    // "Meier" and "Meier #1" taken it then holds "Meier #2".
    feld->setText(Eindeutiger_Name(feld->text(),
                                   [art](const QString& kandidat) { return Service::Horoskop_Exists(kandidat, art); }));
    return true;
}

Horoskop_Sicherung::Horoskop_Sicherung(const clHoroskop& h)
    : id_(h.id()),
      name_(h.Name()),
      tag_(h.Tag()),
      monat_(h.Monat()),
      jahr_(h.Jahr()),
      zeit_(h.zeit()),
      zeitzone_(h.Zeitzone()),
      zeitzone_Kurzname_(h.Zeitzone_Kurzname()),
      sommerzeit_(h.Sommerzeit()),
      ort_ID_(h.Ort_ID()),
      ort_(h.Ort()),
      land_(h.Land()),
      laenge_(h.Laenge()),
      breite_(h.Breite()),
      haeusersystem_ID_(h.Haeusersystem_ID()),
      ordner_ID_(h.Ordner_ID()),
      alt_Zeitzone_(h.Alt_Zeitzone()) {}

// Mirrors the constructor's list: a field added to one must be added to the other, or it keeps the
// dialog's value after Cancel. The id is written back too, which is why abbrechen sets its cancel
// id after this call.
void Horoskop_Sicherung::zurueck(clHoroskop& h) const {
    h.id(id_);
    h.Name(name_);
    h.Tag(tag_);
    h.Monat(monat_);
    h.Jahr(jahr_);
    h.zeit(zeit_);
    h.Zeitzone(zeitzone_);
    h.Zeitzone_Kurzname(zeitzone_Kurzname_);
    h.Sommerzeit(sommerzeit_);
    h.Ort_ID(ort_ID_);
    h.Ort(ort_);
    h.Land(land_);
    h.Laenge(laenge_);
    h.Breite(breite_);
    h.Haeusersystem_ID(haeusersystem_ID_);
    h.Ordner_ID(ordner_ID_);
    h.Alt_Zeitzone(alt_Zeitzone_);
}

void Aus_Radixen(clHoroskop& h, const QString& name, const std::vector<long>& radixe) {
    h.Name(name);
    h.Ort(QStringLiteral(" "));
    h.Land(QStringLiteral(" "));
    const QDate heute = QDate::currentDate();
    const QTime jetzt = QTime::currentTime();
    h.Jahr(heute.year());
    h.Monat(heute.month());
    h.Tag(heute.day());
    h.zeit(QTime(jetzt.hour(), jetzt.minute(), jetzt.second()));
    // Earlier references go first, so that the chart ends up with those of radixe alone.
    h.Clear_Referenz();
    for (long id : radixe) h.Add_Referenz(id, false);
}

qint16 Ort_nachschlagen(QWidget* parent, QLineEdit* feld, bool immerListe, Ort_Daten& od) {
    od = Ort_Daten();
    od.Ort = feld->text();
    // With immerListe the first lookup is skipped and r is only a placeholder, so the search text
    // below tests immerListe as well. A single match skips the chooser and leaves Horoskop_akt
    // untouched.
    qint16 r = immerListe ? 0 : DBService2::Find_Ort(od);
    if (immerListe || r == 0 || r == 2) {
        Horoskop_akt.Ort(feld->text());
        // A name that was not found stands in the chooser's search field, to be corrected there.
        fOrteList::Show(parent, !immerListe && r == 0 ? feld->text() : QString());
        feld->setText(Horoskop_akt.Ort());
        // Starts from an empty record, so nothing of the first lookup's match remains; the country
        // then narrows a name that several places share.
        od = Ort_Daten();
        od.Ort = feld->text();
        od.Land = Horoskop_akt.Land();
        r = DBService2::Find_Ort(od);
    }
    // Can still be 0 or 2 after the chooser, so the caller has to test it before using od.
    return r;
}

void Ortsanzeige::anlegen(QWidget* rahmen, const std::array<QString, 4>& titelnamen) {
    const QString wertnamen[] = {QStringLiteral("Lab_Land"), QStringLiteral("Lab_Laenge"), QStringLiteral("Lab_Breite"),
                                 QStringLiteral("Lab_Zeitzone")};
    // Must keep the order of wertnamen and of the captions in Titel_setzen: index 1, for example,
    // pairs titel[1] with laenge and "Lab_Laenge".
    QLabel** wert[] = {&land, &laenge, &breite, &zeitzone};
    for (int i = 0; i < 4; ++i) {
        titel[i] = Benannt<QLabel>(titelnamen[i], rahmen);
        *wert[i] = Benannt<QLabel>(wertnamen[i], rahmen);
    }
}

// Needs anlegen to have run, as the label pointers are null until then.
void Ortsanzeige::Titel_setzen(bool englisch) const {
    const bool e = englisch;
    titel[0]->setText(e ? QStringLiteral("Country") : QStringLiteral("Land"));
    titel[1]->setText(e ? QStringLiteral("Longitude") : QStringLiteral("Länge"));
    titel[2]->setText(e ? QStringLiteral("Latitude") : QStringLiteral("Breite"));
    titel[3]->setText(e ? QStringLiteral("Timezone") : QStringLiteral("Zeitzone"));
}

void Ortsanzeige::zeigen(const QString& landText, float l, float b, const QString& zone) const {
    // The compass words and the zones of Europe in the dialog's language, as the data panel has them.
    const config::Ortstexte t = config::Ortstexte::forLanguage(Englisch());
    land->setText(landText);
    laenge->setText(t.Koordinate(COMMON::Convert_Laenge_to_String(l)));
    breite->setText(t.Koordinate(MVMOD2::Convert_Breite_to_String(b)));
    zeigen(zone);
}

void Ortsanzeige::zeigen(const QString& zone) const {
    zeitzone->setText(config::Ortstexte::forLanguage(Englisch()).Zone(zone));
}

// Unlike zeigen, this puts the zone text in the label unchanged, so the caller passes it in the
// wording to be shown.
void Ortsanzeige::unbekannt(const QString& landText, const QString& zone) const {
    const QString null = QStringLiteral("0\u00B0 0'");
    land->setText(landText);
    laenge->setText(null);
    breite->setText(null);
    zeitzone->setText(zone);
}

void Ortsanzeige::leeren() const {
    for (QLabel* l : werte()) l->clear();
}

std::pair<QCheckBox*, QComboBox*> Haeuserwahl(QWidget* parent) {
    auto* box = Benannt<QCheckBox>(QStringLiteral("Chk_Haeuser"), parent);
    box->setChecked(true);
    auto* liste = Benannt<QComboBox>(QStringLiteral("Combo_Haeusersystem"), parent);
    // clicked comes from the user and not from setChecked, so code that sets the box must also set
    // the list's visibility, as Haeuser_zeigen does.
    QObject::connect(box, &QCheckBox::clicked, liste, &QWidget::setVisible);
    return {box, liste};
}

bool Haeuser_zeigen(QCheckBox* box, QComboBox* liste, long haeusersystem) {
    bool an = false;
    bool gefunden = true;
    if (haeusersystem != 0) {
        if (Config_Hausersystem.Find_ID(haeusersystem) == 1) {
            an = true;
            // A system the list does not contain gives index -1, which clears the selection;
            // Haeusersystem_der_Eingabe then falls back to the kind's own system.
            liste->setCurrentIndex(liste->findData(QVariant::fromValue<qint64>(haeusersystem)));
        } else {
            // The box ends up unticked, so an OK without further changes writes 0 as the house
            // system.
            gefunden = false;
        }
    }
    box->setChecked(an);
    liste->setVisible(an);
    return gefunden;
}

long Haeusersystem_der_Eingabe(const QCheckBox* box, const QComboBox* liste, long typ) {
    if (!box->isChecked()) return 0;
    if (liste->currentIndex() >= 0) return liste->currentData().toLongLong();
    // No system selectable: the kind's own system when the catalogue has it.
    if (Config_Horoskopart.Find_ID(typ) == 1 && Config_Hausersystem.Find_ID(Config_Horoskopart.Haeusersystem()) == 1)
        return Config_Horoskopart.Haeusersystem();
    return 0;
}

// Accepts "5.", ".5" and "1e3", but not "." (a digit is required) or "1,5" (the comma is no
// decimal point here).
bool Ist_Zahl(const QString& text) {
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return zahl.match(text).hasMatch();
}

// Returns a reference to the one shared function, so assigning to it changes the computation for
// every later OK. It must not be left empty, because Rechnen_und_schliessen calls it without a
// test.
std::function<void()>& Rechne_Horoskop_Hook() {
    static std::function<void()> hook = [] { Horoskop_akt.Rechne_Horoskop(true); };
    return hook;
}

}  // namespace morvalen::entry
