#pragma once
// The menu walk's table: every menu entry and toolbar button of the main window with what it
// opens while a radix is on show, and the helpers that list the entries and tell whether the user
// can reach one. The menu walk and the display check both walk it.
#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <map>

namespace morvalen::testing {

// What an entry does with a radix on show: the object name of the window (modal dialog, child
// window or help window) it opens, "" for a command that opens no window of its own, verborgen for
// an entry hidden until the status bar is double-clicked, ueberlauf for the toolbar's overflow
// button, which stands (and takes a click) only where the toolbar is too narrow for its controls
// and offers those in its menu: they are walked by their own names.
inline const char* const verborgen = "(hidden)";
inline const char* const ueberlauf = "(overflow)";

inline const std::map<QString, QString>& Tabelle() {
    static const std::map<QString, QString> t = {
        // Datei
        {"Dat_Druckerein", "CommonDialog1"},
        {"Men_Datei_DB_kompress", "fFortschritt"},
        {"Men_Dat_Repair", "fFortschritt"},
        {"Men_Datei_Backup", "fDBSave"},
        {"Men_Datei_Restore", "fDBRestore"},
        {"Men_Datei_Export", "fExport"},
        {"Men_Beenden", ""},  // walked last
        // Horoskopgrafik
        {"Men_Radix_best", "fHorosDB"},
        {"Men_Radix_neu", "Dateneingabe"},
        {"Men_Solar_bestehend", "fHorosDB"},
        {"Men_Solar_neu_Radix_sel", "Datein_Solar"},
        {"Men_Solar_neu_Radix_best", "fHorosDBRad"},
        {"Men_Solar_neu_Combin_best", "fHorosDBRad"},
        {"Men_Transit_best", "fHorosDB"},
        {"Men_Transit_neu_Radix_sel", "Dateneingabe"},
        {"Men_Transit_neu_Radix_best", "fHorosDBRad"},
        {"Men_Transit_neu_Combin_best", "fHorosDBRad"},
        {"Men_Tra1_Radix_sel", "Datein_Transite"},
        {"Men_Tra1_Radix_best", "fHorosDBRad"},
        {"Men_Tra1_Combin_best", "fHorosDBRad"},
        {"Men_Prog_best", "fHorosDB"},
        {"Men_Prog_neu_sel", "Datein_Progressiv"},
        {"Men_Prog_neu_best", "fHorosDBRad"},
        {"Men_Prog_neu_Combin_best", "fHorosDBRad"},
        {"Men_Prog1_sel", "Datein_Transite"},
        {"Men_Prog1_best", "fHorosDBRad"},
        {"Men_Prog1_Combin_best", "fHorosDBRad"},
        {"Men_Dir_best", "fHorosDB"},
        {"Men_Dir_neu_sel", "Datein_Progressiv"},
        {"Men_Dir_neu_best", "fHorosDBRad"},
        {"Men_Dir_neu_Combin_best", "fHorosDBRad"},
        {"Men_Dir1_sel", "Datein_Transite"},
        {"Men_Dir1_best", "fHorosDBRad"},
        {"Men_Dir1_Combin_best", "fHorosDBRad"},
        {"Men_Combin_best", "fHorosDB"},
        {"Men_Combin_neu", "Datein_Combin"},
        {"Men_Komposit_best", "fHorosDB"},
        {"Men_Komposit_neu", "Datein_Combin"},
        {"Men_Synastrie_best", "fHorosDB"},
        {"Men_Synastrie_neu", "Datein_Synastrie"},
        {"Men_Energie_sel", "Energie_Grafik"},
        {"Men_Energie_best", "fHorosDBRad"},
        {"Men_Energie_Combin_best", "fHorosDBRad"},
        {"Men_aktuell_ein", "Grafik"},
        {"Men_aktuell_ani", "Grafik"},
        {"Men_aktuell_zeitraum", "Datein_Transite"},
        // Einstellungen
        {"Men_Conf_Horoskoparten", "fConf_Horoskoparten"},
        {"Men_Orb", "fConf_PlaOrb"},
        {"Men_Gewichtung", "Conf_Gewichtung"},
        {"Men_Conf_Aspekte", "fConf_Aspekte"},
        {"Men_Ein_Aktuell", "Conf_akt"},
        {"Men_Farben", "Conf_Farben"},
        {"Men_Darstellungen", "Conf_Darstellungen"},
        {"Men_Grafikparameter", "Conf_Grafik"},
        {"Men_Visitenkarte", "Conf_Visitenkarte"},
        {"Men_Toolbar", ""},
        {"Men_Common", "fConf_Common"},
        // Drucken
        {"Men_Druck_Grafik", "Druck_Layout"},
        {"Men_Druck_Rh7", "fRh7_druck|fRh7"},
        {"Men_Druck_Texte_Interpr", "fTextDruck"},
        {"Men_Seriendruck", "Seriendruck"},
        // Extras
        {"Men_Extra_Rechnen", ""},
        {"Men_Notiz", ""},
        {"Men_Extra_OrteDB", "fOrteList"},
        {"Men_Extra_Zeitzonen", "Hilfe"},
        {"Men_Extra_Korrektur", "Korrektur"},
        {"Men_Extra_Aspektfinder", "fAspektFinder"},
        {"Men_Extra_Detail", verborgen},
        {"Men_Extra_Fullscreen", verborgen},
        {"Men_Extra_Halbsummen", "fHalbsummen"},
        {"Men_Extra_Rhythmus", "fRh7"},
        {"Men_Extra_Mond", "FormJahr"},
        {"Men_Extra_Diagram", "fDiagram"},
        {"Men_Extra_Frucht", "fFruchtb"},
        {"Men_Extra_Geo", "FormGeo"},
        {"Men_Extra_Horizont", ""},
        // Texte
        {"Men_Texte_allgemein", "fText_allgemein"},
        {"Men_Texte_Interpr", "fAssistent|fText_Interpr"},
        {"Men_Texte_Interpr_Druck", "fTextDruck"},
        // Hilfe
        {"Men_Help_Contents", "Hilfe"},
        {"Men_Hilfe_Info", "Info"},
        // Toolbar
        {"TB_Com_Radix_neu", "Dateneingabe"},
        {"TB_Com_Radix_best", "fHorosDB"},
        {"TB_Com_aktuell_ani", "Grafik"},
        {"TB_Com_Print", "Druck_Layout"},
        {"TB_Com_Printserie", "Seriendruck"},
        {"TB_Com_Geo", "FormGeo"},
        {"TB_Com_Mond", "FormJahr"},
        {"TB_Com_Diagram", "fDiagram"},
        {"TB_Com_RH7", "fRh7"},
        {"TB_Com_Halbsumme", "fHalbsummen"},
        {"TB_Com_Rechnen", ""},
        {"TB_Com_Notes", ""},
        {"TB_Com_IntrText", "fAssistent|fText_Interpr"},
        {"TB_Ueberlauf", ueberlauf},
    };
    return t;
}

// Every entry of the menus (submenus included, separators and submenu entries left out).
inline void Eintraege(QMenu* menu, QList<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        if (a->menu())
            Eintraege(a->menu(), out);
        else
            out << a;
    }
}

// Whether the entry can be reached: every menu above it enabled.
inline bool Erreichbar(QAction* a) {
    for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            if (!menu->menuAction()->isEnabled()) return false;
            return menu->menuAction()->associatedObjects().isEmpty() || Erreichbar(menu->menuAction());
        }
    return true;
}

}  // namespace morvalen::testing
