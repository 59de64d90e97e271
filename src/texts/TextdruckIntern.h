#pragma once
// The state of the text print that its engine and its cover page share.
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

#include "platform/widgets/ImageSurface.h"
#include "texts/Textdruck.h"
#include "texts/clTextFile.h"

namespace morvalen::texts::FormText {

// One per process; every print run sets it anew. Sizes and positions in twips of the device.
struct Druckzustand {
    int seite = 0;  // the last page begun
    double links = 0, rechts = 0, oben = 0, unten = 0;
    double breite = 0, hoehe = 0;  // the page's drawing area
    morvalen::platform::Surface* geraet = nullptr;
    // The device of the text-file mode: it answers the layout's questions, nothing is drawn on it.
    morvalen::platform::ImageSurface attrappe{QSize(15, 15)};
    QString schrift;
    double groesse = 0, kopf = 0;
    double einzug = 0;  // where a new line begins
    QString beschreibung;
    bool seitenanfang = false;  // a page was begun and nothing printed on it yet
    bool textdatei = false;
    // The text file, written beside its target and taking its name whole when closed: a print
    // that fails (a full disk) leaves a file of that name as it was.
    std::unique_ptr<QSaveFile> datei;
    bool schreibfehler = false;
    std::unique_ptr<clTextFile> leser;
    Textdruck_Einstellungen e;
};

Druckzustand& Zustand();

// A rule at the current line from x, `laenge` long, in the current line width.
void Regel(double x, double laenge);

// The cover page; false after its message when the print cannot go on.
bool Deckblatt(const QString& zusatztext);

}  // namespace morvalen::texts::FormText
