#pragma once
// What the chart window needs of the windows around it: the main window's status text, print
// enabling and history, the data panel beside the wheel, and the windows that show data of the
// chart and close with it. The main window fills these hooks in when it starts; the chart window
// calls them and knows nothing else of the main window. A hook left empty does nothing, so the
// chart window also works alone (tests, a program without the shell parts).
#include <QString>
#include <functional>

namespace morvalen::wheel {

// Width in twips the chart window leaves for a data panel when no panel is installed (a chart
// window alone): the panel's person box (4035) and frame (150).
constexpr double kDatenPanelBreite = 4185;

struct GrafikHost {
    // Morvalen_Main.Write_Infotext: the status bar text ("" clears it).
    std::function<void(const QString&)> Write_Infotext;
    // Morvalen_Main.Druck_enabled: the chart-dependent commands on or off.
    std::function<void(bool)> Druck_enabled;
    // Morvalen_Main.Add_History(text, horoscope id).
    std::function<void(const QString&, long)> Add_History;
    // Width of the data panel Horoskop_Daten in twips (loads it when needed); empty: the panel's
    // designed width kDatenPanelBreite.
    std::function<double()> Daten_Breite;
    // Shows the data panel and refills it from the current horoscope (Horoskop_Daten_Update).
    std::function<void()> Daten_Anzeigen;
    // Moves the data panel (with the tool panel under it) right to x, in pixels of the main
    // window's area, where it stands further left: the chart window, kept at its least size in a
    // small main window, reaches over the panel's place and would hide it.
    std::function<void(int)> Daten_Rechts_von;
    // Closes the windows that show data of the chart: data panel (with its tool panel), time
    // correction, energy view, astro-map, diagrams, text panel, seven-year rhythm, midpoints.
    std::function<void()> Begleiter_Schliessen;
    // Recomputes the current horoscope for the current moment without storing it (the animated
    // current sky); empty: Horoskop_akt.Rechne_Horoskop(false).
    std::function<void()> Rechne_Aktuell;
};

// The one set of hooks of the program.
GrafikHost& grafikHost();

}  // namespace morvalen::wheel
