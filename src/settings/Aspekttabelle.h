#pragma once
// The rows of table C_Aspekte as the aspect editor shows and writes them, with its rules: a
// standard aspect keeps its name, code, angle and glyph (the values stored when the row was read
// are put back when it is written), texts are cut to their field lengths, a new aspect takes the
// next free id and gets an inactive row in every chart kind's aspect settings (live and factory)
// and a black colour in every colour scheme, and deleting an aspect removes those rows with it.
// Each write is one transaction: it happens whole or not at all, and a failure is said.
#include <QString>
#include <QVariant>
#include <vector>

namespace morvalen::settings {

struct Aspektzeile {
    long id = 0;   // 0: a new row, not yet stored
    QString Name;  // Name, or Name_en in English
    QString Name_kurz;
    QVariant Winkel;  // number or Null
    bool Vielfache = false;
    QVariant Max_Orbis;  // number or Null
    QVariant Zeichen;    // text or Null (Char)
    bool System = false;
};

// True for the texts "Ja" and "Yes", letter case ignored.
bool Ja_Text(const QString& text);

class Aspekttabelle {
public:
    // Reads the rows in id order; the name column is Name_en when `englisch`.
    bool Laden(bool englisch);
    const std::vector<Aspektzeile>& Zeilen() const { return zeilen_; }
    // The highest id of the table (query vCAspekt_MaxNr); keeps the last value after the message
    // when the query gives no row.
    long UpdateGL();
    long Hoechste_ID() const { return hoechste_; }

    // Writes row `z`: the stored row of the same id when there is one, else a new aspect (with
    // the next free id, which `z.id` then holds, and its per-kind and colour rows). A standard row
    // gets its stored name, code, angle and glyph back; texts are cut. `z` holds afterwards what
    // was written. False after a message when nothing was written.
    bool Schreiben(Aspektzeile& z);
    // Deletes aspect id with its per-kind, colour and screen-layout rows. A standard aspect is
    // refused with the protection message. False when nothing was deleted.
    bool Loeschen(long id);

private:
    const Aspektzeile* gespeichert(long id) const;

    std::vector<Aspektzeile> zeilen_;  // as stored
    bool englisch_ = false;
    long hoechste_ = 0;
};

}  // namespace morvalen::settings
