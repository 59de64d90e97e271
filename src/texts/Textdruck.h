#pragma once
// The print of the interpretation texts of the current chart: page by page with a header, a
// footer and word wrap on the printer, or as plain text into a file.
//
// PrintTexte walks the chart's hot spots in sort-key order ("Intro_RAD" or "Intro_SOL" first) and
// prints the section of every key of the chart's text file (the kind's id picks the file). A
// section prints its main text, its subsections ("Short" only with "Stichworte drucken" on) and
// its active case sections. The inline tags of a text act on the printer:
//   <HEAD> ... </HEAD>            heading size and bold; the closing tag ends the line
//   <EZ> ... </EZ>                following lines begin where <EZ> stood
//   <BOLD> <ITALIC> <UNDERLINE>   emphasis on, the closing tags off
//   <CNEWPAGE>                    a new page (with "Seitenwechsel bei neuem Planeten" on), unless
//                                 the page holds nothing yet
//   <DESCRIPTION>                 the description of the hot spot being printed
//   <INCLUDE>name</INCLUDE>, <INCLUDE_ONCE>name</INCLUDE_ONCE>   a block of the file
// A tag is a word of its own (between blanks or line breaks). In a text file only the includes and
// <DESCRIPTION> do anything; the file gets no header, footer or cover page.
//
// The settings are common parameters 10-17 and 24-35; margins are thousandths of the page width,
// sizes points. Page 1 is the cover page when one is printed.
#include <QString>

class clVector;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::texts {

class clTextFile;

// The text print's settings as the dialog shows them and the print reads them.
struct Textdruck_Einstellungen {
    QString Schrift;
    double Groesse = 0, Groesse_Kopf = 0;
    bool Stichworte = false;
    double Rand_links = 0, Rand_oben = 0, Rand_rechts = 0, Rand_unten = 0;
    bool Deckblatt = false, Visitenkarte = false, Horoskopgrafik = false, Zusatztext = false;
    QString Zusatztext_Inhalt;
    bool Seitenwechsel = false;

    // The stored settings; the defaults (Arial 12 and 14, margins 80/80/90/90, all options but the
    // additional text on) while they were never stored.
    static Textdruck_Einstellungen laden();
    // True once the settings have been stored (common parameter 30).
    static bool gespeichert();
    // Stores every setting, each write going to the table at once, and marks them stored.
    void speichern() const;
};

namespace FormText {

enum class Druckergebnis {
    Fertig,       // everything printed
    Abgebrochen,  // cancelled: the keys before the cancel were printed
    Fehler,       // a failure, reported by its message; the output is not usable
};

// Whether Horoskop_akt has texts to print: its kind is known, has interpretation texts (the radix
// and the solar return) and its text file is there. Otherwise says why and returns false, so that
// a print that would give pages of headers only is refused before a file is chosen or started.
bool Texte_vorhanden();
// Prints the texts of Horoskop_akt onto `drucker` (pTextFile empty), or into the file pTextFile.
// pHeaderText is the cover page's additional text. The hot spots are the open data panel's, or
// built from the chart when no panel is open. The caller ends the printer's document (EndDoc, or
// KillDoc after a failure), or closes the file with Close_Textdatei. Pending window events run once
// per hot spot, so that CancelTextDruck can be called while the print runs.
Druckergebnis PrintTexte(morvalen::platform::Surface* drucker, const QString& pHeaderText, const QString& pTextFile);
// Stops a running print before its next hot spot.
void CancelTextDruck();

// The steps of a print, public for the tests.
bool Init_Druck(morvalen::platform::Surface* drucker, const QString& zusatztext, const QString& pfad);
void Print_Section(const QString& key, const QString& beschreibung);
void Print_Text(clTextFile& leser, QString text, const QString& titel);
// The next word of a text from pos (0-based): blanks skipped; CR LF as a word of its own when
// text follows it; empty at the end.
QString Get_NextWord(const QString& text, int& pos);
void HandleTag(const QString& tag);
void New_Line();
void New_Page(bool eject);
void Print_Centered(const QString& text);
void Print_Fusszeile();
// Closes the text file; false when it could not be written completely (after the message).
bool Close_Textdatei();
// The number of the last page begun.
int Seitennummer();

// The print layout "TextanalyseDeckblatt" of the cover page's chart, created when missing, loaded
// into Config_Druckbilder: 1, or 0 after a message.
int DruckbildTextDeckblatt();

}  // namespace FormText
}  // namespace morvalen::texts
