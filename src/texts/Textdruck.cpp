/*
 * Prints the interpretation texts for the hot spots of Horoskop_akt, on a drawing surface or into
 * a text file. PrintTexte checks that texts exist, takes the hot-spot list, lets Init_Druck
 * prepare the output and then walks the keys in sorted order; Print_Section fetches the texts of a
 * key, and Print_Text sets them word by word and passes the tags to HandleTag. All of them share
 * the one Druckzustand of Zustand(), which holds device, margins, page number and file, so
 * Init_Druck must succeed before anything else prints. A text file only takes its final place when
 * Close_Textdatei is called after the run.
 */
#include "texts/Textdruck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "print/Print.h"
#include "texts/FormText.h"
#include "texts/Horoskop_Daten.h"
#include "texts/Hotspots.h"
#include "texts/TextdruckIntern.h"
#include "texts/clTextFile.h"
#include "wheel/clVector.h"

namespace morvalen::texts {

using platform::MsgBox;
using platform::Surface;

Textdruck_Einstellungen Textdruck_Einstellungen::laden() {
    Textdruck_Einstellungen e;
    // Until the settings have been saved once, the defaults apply as a whole; stored and default
    // values are not mixed. Zusatztext and its content are not assigned here and keep the initial
    // values of the struct.
    if (!gespeichert()) {
        e.Schrift = ParDefault::Text_Fontname;
        e.Groesse = ParDefault::Text_Fontsize;
        e.Groesse_Kopf = ParDefault::Text_Fontsize_Kopf;
        e.Stichworte = ParDefault::Text_Stichworte;
        e.Rand_links = ParDefault::Text_Rand_links;
        e.Rand_oben = ParDefault::Text_Rand_oben;
        e.Rand_rechts = ParDefault::Text_Rand_rechts;
        e.Rand_unten = ParDefault::Text_Rand_unten;
        e.Deckblatt = ParDefault::Text_Deckblatt;
        e.Visitenkarte = ParDefault::Text_Visitenkarte;
        e.Horoskopgrafik = ParDefault::Text_Horoskopgrafik;
        e.Seitenwechsel = ParDefault::Text_Seitenwechsel;
        return e;
    }
    clCParameter& p = Config_Parameter;
    e.Schrift = p.PString(Par_Text_Fontname);
    e.Groesse = p.PSingle(Par_Text_Fontsize);
    e.Groesse_Kopf = p.PSingle(Par_Text_Fontsize_Kopf);
    // Decides in Print_Section whether the subsections titled "Short" are printed.
    e.Stichworte = p.PSingle(Par_Text_Stichworte) > 0;
    e.Rand_links = p.PSingle(Par_Text_Rand_links);
    e.Rand_oben = p.PSingle(Par_Text_Rand_oben);
    e.Rand_rechts = p.PSingle(Par_Text_Rand_rechts);
    e.Rand_unten = p.PSingle(Par_Text_Rand_unten);
    e.Deckblatt = p.PSingle(Par_Text_Deckblatt) == 1.0f;
    e.Visitenkarte = p.PSingle(Par_Text_Visitenkarte) == 1.0f;
    e.Horoskopgrafik = p.PSingle(Par_Text_Horoskopgrafik) == 1.0f;
    e.Zusatztext = p.PSingle(Par_Text_Zusatztext) != 0.0f;
    e.Zusatztext_Inhalt = p.PString(Par_Text_Zusatztext_Inhalt);
    e.Seitenwechsel = p.PSingle(Par_Text_Seitenwechsel) == 1.0f;
    return e;
}

bool Textdruck_Einstellungen::gespeichert() { return Config_Parameter.PSingle(Par_Text_gespeichert) != 0.0f; }

// Yes/no values are stored as 1 and 0, which is what the comparisons in laden expect. The last
// line sets the mark that makes laden read these parameters in place of the defaults, so a new
// setting needs a line in both methods.
void Textdruck_Einstellungen::speichern() const {
    clCParameter& p = Config_Parameter;
    const auto ja = [](bool b) { return b ? 1.0f : 0.0f; };
    p.PSingle(Par_Text_Fontsize, static_cast<float>(Groesse));
    p.PSingle(Par_Text_Fontsize_Kopf, static_cast<float>(Groesse_Kopf));
    p.PString(Par_Text_Fontname, Schrift);
    p.PSingle(Par_Text_Stichworte, ja(Stichworte));
    p.PSingle(Par_Text_Rand_links, static_cast<float>(Rand_links));
    p.PSingle(Par_Text_Rand_rechts, static_cast<float>(Rand_rechts));
    p.PSingle(Par_Text_Rand_oben, static_cast<float>(Rand_oben));
    p.PSingle(Par_Text_Rand_unten, static_cast<float>(Rand_unten));
    p.PSingle(Par_Text_Deckblatt, ja(Deckblatt));
    p.PSingle(Par_Text_Visitenkarte, ja(Visitenkarte));
    p.PSingle(Par_Text_Horoskopgrafik, ja(Horoskopgrafik));
    p.PSingle(Par_Text_Zusatztext, ja(Zusatztext));
    p.PString(Par_Text_Zusatztext_Inhalt, Zusatztext_Inhalt);
    p.PSingle(Par_Text_Seitenwechsel, ja(Seitenwechsel));
    p.PSingle(Par_Text_gespeichert, 1.0f);
}

namespace FormText {

namespace {

// Also the word by which Get_NextWord reports a line break, so Print_Text compares with this
// constant.
const QString kNeueZeile = QStringLiteral("\r\n");
// The reader's answer for a key without a text. Print_Section compares it as a whole, which keeps
// it apart from a section that exists but is empty.
const QString kNichtGefunden = QStringLiteral("<TEXT NOT FOUND>");
// The designed size of the data panel's grid picture, less 50 twips: the hot spots' rectangles
// do not matter for the print, only their keys and order.
constexpr double kGitterBreite = 4035 - 50, kGitterHoehe = 5415 - 50;

// Stands beside the panel's own flag, so that a print can also be stopped when no panel is open.
bool s_abbruch = false;

// A failure inside a print step; Init_Druck and the walk turn it into their message.
struct Druckfehler : std::exception {};

}  // namespace

// One state for the whole program, which outlives a run: the file opened by Init_Druck is still
// there when Close_Textdatei is called. Two prints can therefore not run side by side.
Druckzustand& Zustand() {
    static Druckzustand z;
    return z;
}

namespace {

// Valid only after Init_Druck has set geraet.
Surface& S() { return *Zustand().geraet; }

double hoehe(const QString& t) { return S().TextHeight(t); }

// The height is measured on "Ag", with an ascender and a descender, in the current font. X goes to
// 0, the edge of the page and not the margin, so callers set it again afterwards.
void zeilenvorschub() {
    Surface& s = S();
    s.CurrentY(s.CurrentY() + s.TextHeight(QStringLiteral("Ag")));
    s.CurrentX(0);
}

void schreiben(const QString& zeile) {
    Druckzustand& z = Zustand();
    if (!z.datei) return;
    const QByteArray bytes = clTextFile::Kodieren(zeile + kNeueZeile);
    // A short write is only noted here and the run goes on; Close_Textdatei then refuses to commit
    // the file.
    if (z.datei->write(bytes) != bytes.size()) z.schreibfehler = true;
}

bool druckerGescheitert() {
    auto* p = dynamic_cast<platform::PrinterSurface*>(Zustand().geraet);
    return p && p->Failed();
}

void fehlermeldung() { MsgBox(QStringLiteral("Druckerfehler"), QStringLiteral("Abbruch")); }

// Replaces the include tags of one kind by their blocks. A block inserted is scanned again as far
// as the scan of the original length reaches, so a block may include further blocks.
QString einsetzen(clTextFile& leser, QString t, const QString& auf, const QString& zu, bool once) {
    const qsizetype la = auf.size(), lz = zu.size();
    // Signed arithmetic: for a text shorter than the tag ende is negative and the loop does not
    // run.
    const qsizetype ende = t.size() - la - 1;
    for (qsizetype p = 0; p <= ende; ++p) {
        if (QStringView(t).mid(p, la) != auf) continue;
        // Searches for the nearest closing tag. The bound keeps at least two characters behind it,
        // the room for the line break that an empty block takes away below.
        for (qsizetype j = p + la; j < t.size() - lz - 1; ++j) {
            if (QStringView(t).mid(j, lz) != zu) continue;
            // For "<INCLUDE>abc</INCLUDE>" at p = 0, la is 9 and j is 12, so the name is the 3
            // characters from position 9.
            const QString name = t.mid(p + la, j - p - la);
            const QString block = leser.GetBaustein(name, once);
            QString rest = t.mid(j + lz);
            // An include that gives nothing takes its line break with it.
            if (once && block.isEmpty()) rest = rest.mid(2);
            t = t.left(p) + block + rest;
            break;
        }
    }
    return t;
}

bool abgebrochen() {
    if (s_abbruch) return true;
    // The panel is looked up afresh on each call, because it may be closed or opened while the
    // print lets window events run.
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    return panel && panel->TextDruck_Abbruch;
}

}  // namespace

void CancelTextDruck() {
    s_abbruch = true;
    if (Horoskop_Daten* panel = Horoskop_Daten::instance()) panel->CancelTextDruck();
}

int Seitennummer() { return Zustand().seite; }

// Returns the next word from pos and moves pos behind it; an empty string means the end. "Sonne
// im\r\nHaus\r\n" gives "Sonne", "im", the line break, "Haus" and then the empty string, since the
// final break is skipped. Only blanks and CR separate words.
QString Get_NextWord(const QString& text, int& pos) {
    const int n = static_cast<int>(text.size());
    for (;;) {
        while (pos < n && text.at(pos) == QLatin1Char(' ')) ++pos;
        if (pos >= n) return QString();
        if (text.at(pos) == QLatin1Char('\r')) {
            const bool crlf = pos + 1 < n && text.at(pos + 1) == QLatin1Char('\n');
            if (crlf && pos + 2 < n) {
                pos += 2;
                return kNeueZeile;
            }
            // The line break that ends a text is left to the caller's line feeds; a lone CR is
            // no word.
            pos += crlf ? 2 : 1;
            continue;
        }
        const int start = pos;
        while (pos < n && text.at(pos) != QLatin1Char(' ') && text.at(pos) != QLatin1Char('\r')) ++pos;
        return text.mid(start, pos - start);
    }
}

// In a text file this writes an empty line. On a page it breaks when fewer than four line heights
// are left above the bottom margin, because the footer stands directly above that margin: with a
// height of 15000, a margin of 500 and lines of 250, a position beyond 13500 starts a new page.
void New_Line() {
    Druckzustand& z = Zustand();
    if (z.textdatei) {
        schreiben(QString());
        return;
    }
    Surface& s = S();
    if (s.CurrentY() + 4 * hoehe(QStringLiteral("Ag")) > z.hoehe - z.unten)
        New_Page(true);
    else
        zeilenvorschub();
    // Set after both branches, as New_Page leaves x at the left margin and the line feed leaves it
    // at 0; an open <EZ> indent thus goes on across lines and pages.
    s.CurrentX(z.einzug);
}

void Print_Centered(const QString& text) {
    Druckzustand& z = Zustand();
    if (z.textdatei) return;
    Surface& s = S();
    // Centres on the full width of the page, not between the margins.
    s.CurrentX((z.breite - s.TextWidth(text)) / 2);
    s.Print(text);
    z.seitenanfang = false;
}

void Regel(double x, double laenge) {
    Surface& s = S();
    s.Line(x, s.CurrentY(), x + laenge, s.CurrentY());
}

// Gives back the position only. Font, size and style stay changed, which is why New_Page saves
// them before the call and sets them afterwards.
void Print_Fusszeile() {
    Druckzustand& z = Zustand();
    if (z.textdatei) return;
    Surface& s = S();
    const double x = s.CurrentX(), y = s.CurrentY();
    s.ForeColor(platform::vbBlack);
    s.FontName(z.schrift);
    s.FontSize(z.groesse / 1.5);
    s.FontBold(false);
    s.FontItalic(false);
    s.FontUnderline(false);
    const double a = s.TextHeight(QStringLiteral("A"));
    s.CurrentY(z.hoehe - z.unten - a);
    Print_Centered(QStringLiteral("Erstellt mit Morvalen"));
    s.CurrentX(z.links);
    // The rule lies 0.2 of a letter height above the footer text, whose top is one letter height
    // above the bottom margin.
    s.CurrentY(z.hoehe - z.unten - 1.2 * a);
    s.DrawWidth(2);
    Regel(z.links, z.breite - z.links - z.rechts);
    s.CurrentX(x);
    s.CurrentY(y);
}

void New_Page(bool eject) {
    Druckzustand& z = Zustand();
    if (z.textdatei) return;
    Surface& s = S();
    // A page break inside emphasis or a heading goes on in it on the new page.
    const bool fett = s.FontBold(), kursiv = s.FontItalic(), unter = s.FontUnderline();
    const double groesse = s.FontSize();
    // Init_Druck passes false for the first page, since the device already stands on an empty one.
    // The footer is printed at the start of the page, so a page that ends early has it too.
    if (eject) s.NewPage();
    Print_Fusszeile();
    ++z.seite;
    s.ForeColor(platform::vbBlack);
    s.CurrentY(z.oben);
    s.CurrentX(z.links);
    s.FontSize(z.groesse);
    s.FontName(z.schrift);
    const QString art = Config_Horoskopart.Name() + QStringLiteral(": ");
    const QString seite = QStringLiteral("Seite ") + QString::fromStdString(basic::Str(z.seite));
    s.Print(art, false);
    // The chart's name takes the line up to the page number, with a gap; a longer one is set
    // smaller and cut.
    Print::Print_Titel(s, Horoskop_akt.Name(),
                       z.breite - z.rechts - s.TextWidth(seite) - s.TextWidth(QStringLiteral("    ")) - s.CurrentX(),
                       false);
    s.CurrentX(z.breite - z.rechts - s.TextWidth(seite));
    s.Print(seite);
    s.CurrentX(z.links);
    s.DrawWidth(2);
    Regel(z.links, z.breite - z.links - z.rechts);
    zeilenvorschub();
    zeilenvorschub();
    s.CurrentX(z.links);
    s.FontBold(fett);
    s.FontItalic(kursiv);
    s.FontUnderline(unter);
    // A size read as 0 or less cannot be restored, so the normal text size takes its place.
    s.FontSize(groesse > 0 ? groesse : z.groesse);
    // Must come last, because printing the footer through Print_Centered clears the mark.
    z.seitenanfang = true;
}

// Acts on the exact spelling of a tag, capitals included. In a text file tags have no effect and
// leave no trace; the description is put in by Print_Text there.
void HandleTag(const QString& tag) {
    Druckzustand& z = Zustand();
    if (z.textdatei) return;
    Surface& s = S();
    if (tag == QLatin1String("<HEAD>")) {
        s.FontSize(z.kopf);
        s.FontBold(true);
    } else if (tag == QLatin1String("</HEAD>")) {
        // The size goes back first, so that the line feed after a heading is measured in the
        // normal text size.
        s.FontSize(z.groesse);
        s.FontBold(false);
        zeilenvorschub();
        s.CurrentX(z.einzug);
    } else if (tag == QLatin1String("<EZ>")) {
        // Makes the current x the start of the following lines, so text after a label hangs beside
        // it until </EZ> returns to the margin.
        z.einzug = s.CurrentX();
    } else if (tag == QLatin1String("</EZ>")) {
        z.einzug = z.links;
    } else if (tag == QLatin1String("<BOLD>") || tag == QLatin1String("</BOLD>")) {
        // The second character tells opening from closing: 'B' in <BOLD> switches bold on, '/' in
        // </BOLD> switches it off.
        s.FontBold(tag.at(1) != QLatin1Char('/'));
    } else if (tag == QLatin1String("<ITALIC>") || tag == QLatin1String("</ITALIC>")) {
        s.FontItalic(tag.at(1) != QLatin1Char('/'));
    } else if (tag == QLatin1String("<UNDERLINE>") || tag == QLatin1String("</UNDERLINE>")) {
        s.FontUnderline(tag.at(1) != QLatin1Char('/'));
    } else if (tag == QLatin1String("<CNEWPAGE>")) {
        // A page that holds only its header is not ended, otherwise two such tags in a row would
        // leave an empty page between them.
        if (z.e.Seitenwechsel && !z.seitenanfang) New_Page(true);
    } else if (tag == QLatin1String("<DESCRIPTION>")) {
        s.Print(z.beschreibung, false);
        z.seitenanfang = false;
    } else {
        MsgBox(QStringLiteral("unknown tag: ") + tag, QStringLiteral("Error at HandleTag"));
    }
}

void Print_Text(clTextFile& leser, QString text, const QString&) {
    Druckzustand& z = Zustand();
    // The <INCLUDE> pass runs first, so an <INCLUDE_ONCE> inside a block it inserted is still
    // found by the second pass.
    text = einsetzen(leser, text, QStringLiteral("<INCLUDE>"), QStringLiteral("</INCLUDE>"), false);
    text = einsetzen(leser, text, QStringLiteral("<INCLUDE_ONCE>"), QStringLiteral("</INCLUDE_ONCE>"), true);
    QString puffer;
    int pos = 0;
    for (QString wort = Get_NextWord(text, pos); !wort.isEmpty(); wort = Get_NextWord(text, pos)) {
        if (wort == kNeueZeile) {
            // For a file the words of a line gather in puffer and are written at the line break.
            // If nothing has gathered, New_Line writes the empty line.
            if (z.textdatei && !puffer.isEmpty()) {
                schreiben(puffer);
                puffer.clear();
            } else {
                New_Line();
            }
            z.seitenanfang = false;
            continue;
        }
        // A tag must stand as a word of its own, between blanks or line breaks: "<BOLD>Sonne" is
        // printed as it is.
        if (wort.startsWith(QLatin1Char('<')) && wort.endsWith(QLatin1Char('>'))) {
            if (z.textdatei && wort == QLatin1String("<DESCRIPTION>")) puffer += z.beschreibung + QLatin1Char(' ');
            HandleTag(wort);
            continue;
        }
        if (!z.textdatei) {
            Surface& s = S();
            // The word is measured with its trailing blank and moves to the next line if it would
            // pass the right margin. There is no splitting: a word wider than the line is printed
            // in one piece after the break.
            if (s.CurrentX() + s.TextWidth(wort + QLatin1Char(' ')) > z.breite - z.rechts) New_Line();
            s.Print(wort + QLatin1Char(' '), false);
        }
        puffer += wort + QLatin1Char(' ');
        z.seitenanfang = false;
    }
    // The last line has no break behind it to write it out, since Get_NextWord swallows a final
    // one.
    if (z.textdatei && !puffer.isEmpty()) schreiben(puffer);
}

// Prints in a fixed order the section's own text, its subsections and its case sections. The
// description is set first because a <DESCRIPTION> tag in any of them reads it from the state.
void Print_Section(const QString& key, const QString& beschreibung) {
    Druckzustand& z = Zustand();
    z.beschreibung = beschreibung;
    if (clTextFile::Trim_Blanks(key).isEmpty()) return;
    clTextFile& leser = *z.leser;
    const QString text = leser.GetSection(key, static_cast<int>(Config_Horoskopart.id()));
    // A key without a text leaves nothing behind, not even blank lines. An empty section goes on,
    // as it may still have subsections.
    if (text == kNichtGefunden) return;
    New_Line();
    if (!z.textdatei) {
        New_Line();
        // A section starts on a new page unless six lines are left.
        if (S().CurrentY() + 6 * hoehe(QStringLiteral("Ag")) > z.hoehe - z.unten) New_Page(true);
    }
    if (!text.isEmpty()) Print_Text(leser, text, QString());
    QString titel;
    for (QString t = leser.GetSubSection_First(key, titel); !t.isEmpty(); t = leser.GetSubSection_Next(titel)) {
        // A "Short" part that is switched off loses its text, but the line feed after it remains.
        if (titel != QLatin1String("Short") || z.e.Stichworte) Print_Text(leser, t, titel);
        New_Line();
    }
    New_Line();
    for (QString t = leser.GetCaseSection_First(key, titel); !t.isEmpty(); t = leser.GetCaseSection_Next(titel)) {
        Print_Text(leser, t, titel);
        New_Line();
    }
}

// Returns true when no file is open, so it may also be called after a run on a printer. QSaveFile
// writes to a temporary file and replaces the target only in commit; after a write error commit is
// not reached, and the reset discards the temporary file and leaves an existing target as it was.
bool Close_Textdatei() {
    Druckzustand& z = Zustand();
    if (!z.datei) return true;
    const bool gut = !z.schreibfehler && z.datei->commit();
    z.datei.reset();
    if (!gut) fehlermeldung();
    return gut;
}

bool Init_Druck(Surface* drucker, const QString& zusatztext, const QString& pfad) {
    Druckzustand& z = Zustand();
    z.leser = std::make_unique<clTextFile>();
    // Drops a file that an earlier run left uncommitted; its target stays untouched.
    z.datei.reset();
    z.schreibfehler = false;
    z.e = Textdruck_Einstellungen::laden();
    z.textdatei = !pfad.isEmpty();
    try {
        if (z.textdatei) {
            z.geraet = &z.attrappe;
            z.datei = std::make_unique<QSaveFile>(pfad);
            // Unbuffered: a write the disk cuts short is seen at once, where a buffered save's last
            // write, failing, would be committed as if it were whole.
            if (!z.datei->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw Druckfehler();
        } else {
            if (!drucker) throw Druckfehler();
            z.geraet = drucker;
        }
        Surface& s = S();
        z.breite = s.ScaleWidth();
        z.hoehe = s.ScaleHeight();
        // Margins are thousandths of the page width, the top and bottom ones too: a setting of 80
        // on a width of 12000 gives 960.
        const double F = z.breite / 1000;
        z.oben = z.e.Rand_oben * F;
        z.unten = z.e.Rand_unten * F;
        z.links = z.e.Rand_links * F;
        z.rechts = z.e.Rand_rechts * F;
        z.schrift = z.e.Schrift;
        z.groesse = z.e.Groesse;
        z.kopf = z.e.Groesse_Kopf;
        z.seite = 0;
        z.einzug = z.links;
        // Sizes and margins that leave no room to print are settings the device refuses.
        if (!z.textdatei &&
            (z.groesse <= 0 || z.kopf <= 0 || z.breite - z.links - z.rechts <= 0 || z.hoehe - z.oben - z.unten <= 0))
            throw Druckfehler();
        if (!z.e.Deckblatt || z.textdatei) {
            // Does nothing for a text file, as New_Page returns at once there. With a cover sheet,
            // Deckblatt takes over this step, and if it returns false the run ends without a
            // message from here.
            New_Page(false);
        } else if (!Deckblatt(zusatztext)) {
            return false;
        }
        // Page header and cover sheet leave their own font settings behind, so the first section
        // needs a defined start.
        s.ForeColor(platform::vbBlack);
        s.FontSize(z.groesse);
        s.FontItalic(false);
        s.FontBold(false);
        s.FontUnderline(false);
        s.FontName(z.schrift);
        s.CurrentX(z.links);
        if (druckerGescheitert()) throw Druckfehler();
    } catch (const std::exception&) {
        z.datei.reset();
        fehlermeldung();
        return false;
    }
    return true;
}

// Also makes the kind of Horoskop_akt current in Config_Horoskopart. The page header, the
// introduction key and the section lookup read that entry later, so this has to run before the
// print.
bool Texte_vorhanden() {
    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden: ") + QString::number(Horoskop_akt.Typ_ID()),
               QStringLiteral("Abbruch"));
        return false;
    }
    // A kind without interpretation texts (all but the radix and the solar return), or one whose
    // text file is missing, would give pages of headers only, under a message per key.
    const int index = static_cast<int>(Config_Horoskopart.id());
    // Dateiname is called only for an index within its range; any other kind is handled like one
    // without a text file.
    const QString textdatei = index >= 0 && index < clTextFile::kDateien ? clTextFile::Dateiname(index) : QString();
    if (textdatei.isEmpty()) {
        MsgBox(QStringLiteral("Für Horoskope der Art „%1“ gibt es keine Interpretationstexte.")
                   .arg(Config_Horoskopart.Name()),
               QStringLiteral("Abbruch"));
        return false;
    }
    if (!QFileInfo(platform::Paths::textsFolder() + textdatei).isFile()) {
        MsgBox(QStringLiteral("Datei mit Texten nicht gefunden: ") + platform::Paths::textsFolder() + textdatei,
               QStringLiteral("Öffnen des Textfiles"));
        return false;
    }
    return true;
}

Druckergebnis PrintTexte(Surface* drucker, const QString& pHeaderText, const QString& pTextFile) {
    Druckzustand& z = Zustand();
    // Both flags are cleared at the start, or a cancel from an earlier run would stop this one
    // before its first hot spot.
    s_abbruch = false;
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    if (panel) panel->TextDruck_Abbruch = false;
    if (!Texte_vorhanden()) return Druckergebnis::Fehler;
    // A copy: the panel may be redrawn or closed while window events run.
    clVector liste;
    if (panel) {
        liste = panel->Export_Hotspot_List();
    } else if (!Hotspots_bauen(liste, kGitterBreite, kGitterHoehe, HotspotTexte::aktuell())) {
        return Druckergebnis::Fehler;
    }
    QString key = liste.GetKeySorted_First();
    if (!Init_Druck(drucker, pHeaderText, pTextFile)) return Druckergebnis::Fehler;
    // The function refers to the local list, so the reader may use it only while PrintTexte is
    // running.
    z.leser->Set_Hotspot_Quelle([&liste] { return &liste; });
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const QString prefix = englisch ? QStringLiteral("print: ") : QStringLiteral("Druck: ");
    Druckergebnis ergebnis = Druckergebnis::Fertig;
    try {
        // The introduction to the kind, such as "Intro_SOL", comes before the hot spots and has no
        // description.
        Print_Section(QStringLiteral("Intro_") + Config_Horoskopart.Name_kurz(), QString());
        while (!key.isEmpty()) {
            if (abgebrochen()) {
                ergebnis = Druckergebnis::Abgebrochen;
                break;
            }
            // Belongs to the current entry of the list, so it must be read before
            // GetKeySorted_Next moves on.
            const QString beschreibung = liste.getDescription();
            platform::Write_Infotext(prefix + beschreibung);
            // Lets clicks through during the print, a cancel among them; the flag is then seen
            // before the next hot spot, not in the middle of a section.
            QCoreApplication::processEvents();
            // "Sonne 5|Sonne H10" gives two sections, both with the description of the one hot
            // spot.
            const QStringList teile = key.split(QLatin1Char('|'));
            for (const QString& teil : teile) Print_Section(teil, beschreibung);
            const QString vorher = key;
            // Skips neighbours with the same key. When the left column and the top row show the
            // same chart, a point stands in the list twice with equal key and sort key, and its
            // text should be printed once.
            do {
                key = liste.GetKeySorted_Next();
            } while (!key.isEmpty() && key == vorher);
        }
        // A printer that failed during the run is noticed here, so the result is then Fehler, even
        // after a cancel.
        if (druckerGescheitert()) throw Druckfehler();
    } catch (const std::exception&) {
        fehlermeldung();
        ergebnis = Druckergebnis::Fehler;
    }
    platform::Write_Infotext(QString());
    return ergebnis;
}

}  // namespace FormText
}  // namespace morvalen::texts
