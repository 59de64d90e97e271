#pragma once
// Finding a name in a chart list while the user types it: the lists of the horoscope browser and
// of the base-chart chooser select the first line that begins with the typed text, compared
// without regard to case (umlauts and ß too) by the rule the lists sort their lines by.
#include <QString>
#include <QStringList>
#include <functional>

class QListView;

namespace morvalen::dbfenster {

// The line to select for text among `anzahl` lines sorted without regard to case (JETNOCASE, as
// the lists sort), line i given by zeile(i) (asked only for the lines the search probes): the
// first line that begins with the text under that same comparison (Mül begins Müller, not
// Muller). The search bisects for the place where the text would stand in the list's order and
// from there looks among the lines whose letters begin with the text's. Without a match it gives
// the first line that sorts after the text, or the last line when the text sorts after every
// line. -1 for an empty list; an empty text also gives -1 (nothing to do).
int Namen_suchen(int anzahl, const std::function<QString(int)>& zeile, const QString& text);
int Namen_suchen(const QStringList& zeilen, const QString& text);

// Selects that line in the list (its model gives the lines). The list is disabled (and with
// verbergen also hidden) while the search runs, so that the probes neither repaint nor scroll
// it; afterwards the selected line is scrolled into view. An empty text or an empty list changes
// nothing.
void Namen_suchen(QListView* liste, const QString& text, bool verbergen);

// How a chooser ended: "OK" with a chart taken, "Abbruch" (or Esc), or its window's close box,
// after which the chooser has set nothing.
enum class Ausgang { OK, Abbruch, Schliessfeld };

}  // namespace morvalen::dbfenster
