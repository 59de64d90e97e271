/*
 * Holds the texts of the main window's menu and toolbar as tables keyed by object name. Small
 * helpers turn the UTF-8 literals into rows; each table is built at its first request and then
 * shared by reference for the rest of the run. The main window looks up its entries and buttons by
 * the names in the rows, so a name changed on one side alone leaves a control without its text and
 * reports nothing. The message texts at the end are the exception: they are made anew for the
 * language passed in.
 */
#include "shell/MenueTexte.h"

namespace morvalen::shell {
namespace {

// Makes one row. Without a fourth argument the first-run caption is the German one, so a row names
// it only where the two differ. The literals are read as UTF-8, which the umlauts in them need.
MenueText T(const char* name, const char* de, const char* en, const char* erst = nullptr) {
    return {QString::fromUtf8(name), QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(erst ? erst : de)};
}

// Builds the caption table: first the rows written out one by one, then the base-chart entries
// that share a caption. The main window applies the rows in this order, and the order carries no
// other meaning, because each row is matched by its name.
std::vector<MenueText> baue() {
    // In a caption "&" marks the letter that Qt underlines as the keyboard access key, so moving
    // it changes the key. A row with four texts differs on the first run: Men_Datei_DB_kompress
    // then reads "Datenbank &komprimieren" and later, in German, "Datenbank &Komprimieren".
    // Men_Datei has three texts and shows "&Datei" in both cases.
    std::vector<MenueText> t = {
        T("Men_Datei", "&Datei", "&File"),
        T("Dat_Druckerein", "Drucker &einrichten", "Printer &setup"),
        T("Men_Datei_DB_kompress", "Datenbank &Komprimieren", "&shrink database", "Datenbank &komprimieren"),
        T("Men_Dat_Repair", "Datenbank &reparieren", "&Repair database", "Darenbank &reparieren"),
        T("Men_Datei_Export", "Horoskopdaten in Textdatei schreiben", "Export horoscope data in textfile"),
        T("Men_Datei_Backup", "Datenbank Backup", "Backup databases", "Datenbank B&ackup"),
        T("Men_Datei_Restore", "Datenbank Wiederherstellen", "Restore databases", "Datenbank Re&store"),
        T("Men_Beenden", "&Beenden", "E&xit"),
        T("Men_Horoskope", "H&oroskopgrafik", "&Charts"),
        T("Men_Radix_best", "&Bestehendes Radix", "&Existing Radix"),
        T("Men_Radix_neu", "&Neues Radix", "&New Radix"),
        T("Men_Solar_bestehend", "&Bestehendes Solar", "&Existing Solar"),
        T("Men_Solar_neu", "&Neues Solar", "&New Solar"),
        T("Men_Transit", "&Transite für Zeitpunkt", "&Transits for a moment", "&Transit für Zeitpunkt"),
        T("Men_Transit_best", "&Bestehende Transit", "&Existing Transits", "&Bestehendes Transithoroskop"),
        T("Men_Transit_neu", "&Neue Transite", "&New Transits", "&Neues Transithoroskop"),
        T("Men_Transit_neu_Combin_best", "Bestehendes &Combine", "Existing &Combine", "Bestehendes &Combin"),
        T("Men_Tra1", "Transit für &Zeitraum", "&Transits for a period", "Transite für &Zeitraum"),
        T("Men_Prog", "&Progression für Zeitpunkt", "&Progression for a moment"),
        T("Men_Prog_best", "&Bestehende Progression", "&Existing Progression"),
        T("Men_Prog_neu", "&Neue Progression", "&New Progression"),
        T("Men_Prog1", "Progression für &Zeitraum", "&Progression for a period", "Progression für Z&eitraum"),
        T("Men_Dir", "Sonnenbogen&direktion für Zeitpunkt", "&Heliac arc direction for a moment"),
        T("Men_Dir_best", "&Bestehende Direktion", "&Existing direction"),
        T("Men_Dir_neu", "&Neue Direktion", "&New direction"),
        T("Men_Dir1", "Sonnenbogendirektion für &Zeitraum", "&Heliac arc direction for a &period",
          "Sonnenbogendirektion für Ze&itraum"),
        T("Men_Combin", "&Combin", "&Combine"),
        T("Men_Combin_best", "&Bestehendes Combin", "&Existing Combine"),
        T("Men_Combin_neu", "&Neues Combin", "&New Combine"),
        T("Men_Komposit", "&Komposit", "&Composite"),
        T("Men_Komposit_best", "&Bestehendes Komposit", "&Existing Composite"),
        T("Men_Komposit_neu", "&Neues Komposit", "&New Composite"),
        T("Men_Synastrie", "&Synastrie", "&Synastry", "S&ynastrie"),
        T("Men_Synastrie_best", "&Bestehende Synastrie", "&Existing Synastry"),
        T("Men_Synastrie_neu", "&Neue Synastrie", "&New Synastry"),
        T("Men_Energie", "Energie &Beziehungen", "Energy &relations", "Energie-&Beziehungen"),
        T("Men_aktuell", "&Aktuelles Horoskop", "C&urrent Horoskope"),
        T("Men_aktuell_ein", "&Einmalig", "&Now"),
        T("Men_aktuell_ani", "&Animiert", "&Animated"),
        T("Men_aktuell_zeitraum", "&Planetenuhr Zeitraumgrafik", "&Planets clock chart"),
        T("Men_Config", "&Einstellungen", "&Options"),
        T("Men_Conf_Horoskoparten", "&Horoskoparten", "&Horoskop types"),
        T("Men_Orb", "&Planeten und Orben", "&Planets and orbs"),
        T("Men_Gewichtung", "&Gewichtung", "&Weighting"),
        T("Men_Conf_Aspekte", "&Aspekte", "&Aspects"),
        T("Men_Ein_Aktuell", "A&ktuelles Horoskop", "&Current horoscope"),
        T("Men_Farben", "&Farben", "C&olors"),
        T("Men_Darstellungen", "&Bildschirmdarstellung", "Chart &layout"),
        T("Men_Grafikparameter", "G&rafikparameter für Druck", "&Print layout"),
        T("Men_Visitenkarte", "&Visitenkarte", "&Address"),
        T("Men_Toolbar", "&Toolbar", "&Toolbar"),
        T("Men_Common", "Allgemeine &Einstellungen", "Common setting&s"),
        T("Men_Druck", "D&rucken", "&Print"),
        T("Men_Druck_Grafik", "&Grafik", "&Chart", "&Grafik ..."),
        T("Men_Druck_Rh7", "&7er Rhythmus", "7years cycle"),
        T("Men_Druck_Texte", "&Texte", "&Text"),
        T("Men_Druck_Texte_Interpr", "&Interpretationstexte", "&Interpretations"),
        T("Men_Seriendruck", "&Seriendruck", "&Multi page print"),
        T("Men_Extra", "Extras", "Extras", "E&xtras"),
        T("Men_Extra_Rechnen", "Neu &Rechnen", "&Calculate"),
        T("Men_Notiz", "&Notizblock", "&Notes"),
        T("Men_Extra_OrteDB", "&Orte Datenbank", "&Location Database"),
        T("Men_Extra_Zeitzonen", "&Zeitzonen Information", "&Timezone information"),
        T("Men_Extra_Korrektur", "&Korrektur", "Time &Adjustment"),
        T("Men_Extra_Aspektfinder", "&Aspekte suchen", "Aspect &Finder"),
        T("Men_Extra_Detail", "&Detailgrad", "Level of &details", "&Detail Grad"),
        T("Men_Extra_Rhythmus", "7er Rhythmus", "7year cycle", "&7er Rhythmus"),
        T("Men_Extra_Mond", "&Voll-/Neumond", "Ecl&ipses", "&Voll-/Neumonde"),
        T("Men_Extra_Diagram", "Energie Verteilungs&diagramm", "&Energy distribution", "Verteilungs&diagramm"),
        T("Men_Extra_Frucht", "&Fruchtbarkeitszyklus", "Fertility &Cycle"),
        T("Men_Extra_Geo", "&Geo", "&Geo"),
        T("Men_Extra_Horizont", "&Horizontsystem", "&Horizon system"),
        T("Men_Extra_Halbsummen", "Halb&summen", "Half &Sums", "&Halbsummen"),
        T("Men_Texte", "&Texte", "&Texts"),
        T("Men_Texte_allgemein", "&Horoskopelemente", "Common &horoscope elements"),
        T("Men_Texte_Interpr", "&Interpretationshilfe", "&Interpretation texts"),
        T("Men_Texte_Interpr_Druck", "Interpretationstexte &Drucken", "&Print interpretation texts"),
        T("Men_Hilfe", "&Hilfe", "&Help"),
        T("Men_Help_Contents", "&Inhalt", "&Contents"),
        T("Men_Hilfe_Info", "&Info zu Morvalen", "&Info to Morvalen", "Inf&o"),
    };
    // The base-chart entries of the derived-chart submenus follow one rule each.
    for (const char* n : {"Men_Solar_neu_Radix_sel", "Men_Transit_neu_Radix_sel", "Men_Tra1_Radix_sel",
                          "Men_Prog_neu_sel", "Men_Prog1_sel", "Men_Dir_neu_sel", "Men_Dir1_sel", "Men_Energie_sel"})
        t.push_back(T(n, "&Selbes Radix", "&Same Radix"));
    // The names here must match those given in baueMenue. The radix entries of the solar, transit,
    // progression, direction and energy submenus share this one caption, so a new submenu of that
    // kind needs its name in these lists and no row of its own.
    for (const char* n :
         {"Men_Solar_neu_Radix_best", "Men_Transit_neu_Radix_best", "Men_Tra1_Radix_best", "Men_Prog_neu_best",
          "Men_Prog1_best", "Men_Dir_neu_best", "Men_Dir1_best", "Men_Energie_best"})
        t.push_back(T(n, "&Bestehendes Radix", "&Existing Radix"));
    // Men_Transit_neu_Combin_best is left out on purpose: it has its own row above, because its
    // German caption differs from its first-run caption. Adding it here as well would give it two
    // rows, and the later one would win.
    for (const char* n :
         {"Men_Solar_neu_Combin_best", "Men_Tra1_Combin_best", "Men_Prog_neu_Combin_best", "Men_Prog1_Combin_best",
          "Men_Dir_neu_Combin_best", "Men_Dir1_Combin_best", "Men_Energie_Combin_best"})
        t.push_back(T(n, "Bestehendes &Combin", "Existing &Combine"));
    // The result initialises the static table in Menuetexte, so this work is done once per run.
    return t;
}

// A tool tip has no first-run text: the main window picks between the two languages only, and an
// unset language counts as German.
Tooltip Tip(const char* name, const char* de, const char* en) {
    return {QString::fromUtf8(name), QString::fromUtf8(de), QString::fromUtf8(en)};
}

}  // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. It is constant; a change of language picks another column and leaves the rows alone.
const std::vector<MenueText>& Menuetexte() {
    static const std::vector<MenueText> t = baue();
    return t;
}

// The rows cover buttons and the two drop-down lists alike. Init_Language looks for a button of
// the name first and then tests for TB_Combo_History and TB_Combo_RefHor by name; a row with some
// other name would be passed over silently.
const std::vector<Tooltip>& Tooltips() {
    static const std::vector<Tooltip> t = {
        Tip("TB_Combo_History", "Aufrufen der letzten Horoskope", "Recall last horoscopes"),
        Tip("TB_Com_Radix_neu", "Neues Radix eingeben", "New radix"),
        Tip("TB_Com_Radix_best", "Bestehendes Horoskop aus Datenbank", "Load existing horoscope from database"),
        Tip("TB_Com_aktuell_ani", "Aktuelles Horoskop animiert", "Current animated horoscope"),
        Tip("TB_Com_Print", "Grafik drucken", "Print chart"),
        Tip("TB_Com_Printserie", "Seriendruck", "Multipage print"),
        Tip("TB_Com_Geo", "Geo für ein Horoskop", "Geo for a horoscope"),
        Tip("TB_Com_Mond", "Voll- und Neumonde einzeichnen", "Full-/Newmoon in chart"),
        Tip("TB_Com_Diagram", "Energieverteilung als Diagramm", "Energy distribution as diagram"),
        Tip("TB_Com_RH7", "7 Jahres Rhythmus", "7year cycle"),
        Tip("TB_Com_Notes", "Notizblock starten", "Notes to a horoscope"),
        Tip("TB_Com_Rechnen", "Horoskop neu berechnen", "Re-calculate horoscope"),
        Tip("TB_Com_IntrText", "Interpretationshilfe einblenden", "show interpretation texts"),
        Tip("TB_Combo_RefHor", "Verwandte Horoskope", "Show related horoscopes"),
        Tip("TB_Com_Halbsumme", "Halbsummen berechnen", "Calculate Halfsums"),
    };
    return t;
}

// These captions are set once, in baueMenue, and Init_Language does not touch them. An entry
// belongs either here or in Menuetexte: with a row in both, the language change would overwrite
// the text given here.
const std::vector<FesterText>& Feste_Menuetexte() {
    static const std::vector<FesterText> t = {
        {QStringLiteral("Men_Radix"), QStringLiteral("&Radix")},
        {QStringLiteral("Men_Solar"), QStringLiteral("&Solar")},
        {QStringLiteral("Men_Extra_Fullscreen"), QStringLiteral("&Ansicht Fullscreen")},
    };
    return t;
}

// Returned by value; the main window keeps copies in rh7Meldung_ and rh7Titel_ and fetches them
// again at each change of language.
Rh7Texte Rh7_Texte(bool englisch) {
    if (englisch)
        return {QStringLiteral("Seven Year Cycle is only possible if houses are activated in the horoscope"),
                QStringLiteral("Error in calculation of Seven Year Cycle")};
    // The braces fill the members in the order of their declaration, message first and title
    // second. Both are plain strings, so swapping them would still compile.
    return {QStringLiteral("7er Rhythmus kann nur berechnet werden, wenn im Horoskop die Häuser aktiviert sind."),
            QStringLiteral("Fehler beim Berechnen des 7er Rhythmus")};
}

}  // namespace morvalen::shell
