#pragma once
// A radix chosen for a chart built from several (combin, composite, synastry). The base-chart
// chooser works on Horoskop_akt, so the dialog lends it a fresh chart of the radix kind while it is
// open and gets its own chart back afterwards, on every path, with the kinds catalogue on its kind
// again.
#include <QString>

class QWidget;

namespace morvalen::entry {

struct Gewaehltes_Radix {
    long id = 0;  // 0 = none chosen
    QString Name;
};

// Opens the chooser on the stored radix charts with the chart vorwahl preselected (0 = none).
// Without the kind "RAD" in the catalogue it shows "Horoskopart RAD nicht gefunden" (or
// fehlerText) under titel and chooses nothing.
Gewaehltes_Radix Radix_waehlen(QWidget* parent, long vorwahl, const QString& titel, const QString& fehlerText);

}  // namespace morvalen::entry
