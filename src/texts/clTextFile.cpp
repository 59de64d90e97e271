/*
 * Reads the interpretation text files and answers requests for a section by its key. GetSection
 * expands the key's bracketed alternatives and takes each from gefunden_ or has Load_Section parse
 * it out of the file's lines. It leaves current_ on the entry last tried. The calls for
 * subsections and case sections walk that entry under their own cursors, so they need a GetSection
 * first. Case sections are matched against the chart's hot spot keys once, when their section is
 * loaded. Entries refer to each other by index, because growing vectors move their elements.
 */
#include "texts/clTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/clVector.h"

namespace morvalen::texts {

namespace {

// Stored lines get this ending whatever the file uses; Get_NextWord looks for exactly this pair as
// a line break.
const QString kNeueZeile = QStringLiteral("\r\n");

// Windows-1252 at 0x80..0x9F; the five codes it leaves free keep their own value, as Windows
// itself converts them.
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The files whose missing message has been shown in this run.
QSet<QString>& gemeldet() {
    // One set for the whole process, so a second reader does not repeat the message of the first.
    static QSet<QString> pfade;
    return pfade;
}

// Splits at CR LF, a lone CR or a lone LF; a last line without its end counts when not empty.
QStringList zeilen(const QString& text) {
    // Blank lines stay as empty strings: "a", CR LF, CR LF, "b" gives "a", "" and "b", while "a"
    // with one line end gives just "a".
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        out.append(text.mid(start, i - start));
        // Steps over the LF of a pair, which would otherwise count as a further, empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) out.append(text.mid(start));
    return out;
}

clVector* panelListe() {
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    return panel ? &panel->Export_Hotspot_List() : nullptr;
}

}  // namespace

// An index without a file gives an empty name, which Datei_lesen treats as a missing file.
QString clTextFile::Dateiname(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("BasicIntr.TXT");
        case 1:
            return QStringLiteral("RadixIntr.TXT");
        case 2:
            return QStringLiteral("SolarIntr.TXT");
        default:
            return QString();
    }
}

// quelle_ holds the function and not its result, so a panel opened after the reader was made still
// counts.
clTextFile::clTextFile() : quelle_(panelListe) {
    sections_.reserve(100);
    subsections_.reserve(200);
    cases_.reserve(10);
    bausteine_.reserve(20);
}

// Files still missing are reported once more after this, by whichever reader meets them first.
void clTextFile::Meldungen_vergessen() { gemeldet().clear(); }

// Cuts the blank character only; tabs and other white space stay part of a key.
QString clTextFile::Trim_Blanks(const QString& text) {
    qsizetype a = 0, e = text.size();
    while (a < e && text.at(a) == QLatin1Char(' ')) ++a;
    while (e > a && text.at(e - 1) == QLatin1Char(' ')) --e;
    return (a == 0 && e == text.size()) ? text : text.mid(a, e - a);
}

// Expands one alternative per call; pos counts from 1 and moves on with each call. "A[x][y]B"
// gives "AxB" (pos 4), "AyB" (pos 7), then the bare "AB" (pos 9), and then an empty string as the
// end. A template without brackets gives itself once.
QString clTextFile::Next_KeyAlternative(const QString& tmpl, int& pos) {
    const int len = static_cast<int>(tmpl.size());
    if (pos > len) return QString();
    QString alternative;
    const int p = static_cast<int>(tmpl.indexOf(QLatin1Char('['), pos - 1));
    if (p >= 0) {
        // Without its "]" an alternative runs to the last character but one.
        const int q = static_cast<int>(tmpl.indexOf(QLatin1Char(']'), p));
        const int ende = q >= 0 ? q + 1 : len;  // counted from 1, like pos
        // For "[]" the length is 0, so the alternative stays empty and the bare form results.
        if (ende - p - 2 > 0) alternative = tmpl.mid(p + 1, ende - p - 2);
        // Always past this "[": a "[" without its "]" as the last character (a hand-edited or
        // restored catalogue name) would otherwise be found again and again without end.
        pos = std::max(ende, p + 2);
    } else {
        pos = len + 1;
    }
    // The frame is what stands before the first "[" and after the last "]"; text between two
    // bracket pairs appears in no alternative.
    const qsizetype erste = tmpl.indexOf(QLatin1Char('['));
    const qsizetype letzte = tmpl.lastIndexOf(QLatin1Char(']'));
    const QString prefix = erste >= 0 ? tmpl.left(erste) : tmpl;
    const QString suffix = letzte >= 0 ? tmpl.mid(letzte + 1) : QString();
    return prefix + alternative + suffix;
}

// Only a leading byte order mark makes a file UTF-8; without it each byte becomes one character of
// Windows-1252.
QString clTextFile::Dekodieren(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* z = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        // Outside 0x80 to 0x9F the byte value is already the Unicode value. Byte 0x80 takes entry
        // 0 of the table, 0x20AC, the euro sign.
        z[i] = (c >= 0x80 && c < 0xA0) ? QChar(kCp1252[c - 0x80]) : QChar(c);
    }
    return out;
}

// The way back from Dekodieren to Windows-1252, without a byte order mark; a character the code
// page lacks becomes "?".
QByteArray clTextFile::Kodieren(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        // The position in the table gives the byte: 0x0178 is entry 31 and becomes 0x9F.
        const auto* p = std::find(std::begin(kCp1252), std::end(kCp1252), c);
        out.append(p != std::end(kCp1252) ? static_cast<char>(0x80 + (p - std::begin(kCp1252))) : '?');
    }
    return out;
}

// Returns the first alternative that has a section. When none has one, the not-found text of the
// last alternative comes back; an empty key gives an empty string and leaves current_ as it was.
QString clTextFile::GetSection(const QString& pKey, int FileType) {
    if (FileType < 0 || FileType >= kDateien) return Nicht_gefunden();
    QString ergebnis;
    int pos = 1;
    for (;;) {
        const QString alternative = Next_KeyAlternative(pKey, pos);
        if (alternative.isEmpty()) return ergebnis;
        // Keys without a section are in this table too, so asking for them again costs no second
        // search.
        const auto it = gefunden_[FileType].constFind(Trim_Blanks(alternative));
        if (it != gefunden_[FileType].cend())
            current_ = it.value();
        else
            Load_Section(alternative, FileType);
        // A section taken from the table may have been walked before; its subsections and cases
        // must start from the first again.
        subCursor_ = caseCursor_ = 0;
        ergebnis = sections_[static_cast<size_t>(current_)].Text;
        if (ergebnis != Nicht_gefunden()) return ergebnis;
    }
}

// Sets pfad even on failure, because Load_Section names it in its message and remembers it as
// reported.
bool clTextFile::Datei_lesen(int index, QString& pfad) {
    const QString name = Dateiname(index);
    pfad = platform::Paths::textsFolder() + name;
    Datei& d = dateien_[static_cast<size_t>(index)];
    // Read once per reader; a file that could not be read is tried again with the next new key.
    if (d.gelesen) return true;
    if (name.isEmpty() || !QFileInfo(pfad).isFile()) return false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    ++lesungen_;
    d = Datei{};
    d.gelesen = true;
    d.zeilen = zeilen(Dekodieren(bytes));
    // Every "<SECTION>" line of the file counts, wherever it stands; the first one listing a key
    // answers it.
    const QLatin1StringView marke("<SECTION>");
    for (int i = 0; i < d.zeilen.size(); ++i) {
        const QString& z = d.zeilen.at(i);
        if (!z.startsWith(marke)) continue;
        for (const QString& feld : z.mid(marke.size()).split(QLatin1Char(';'))) {
            const QString k = Trim_Blanks(feld);
            if (!k.isEmpty() && !d.abschnitte.contains(k)) d.abschnitte.insert(k, i);
        }
    }
    return true;
}

// The name is the rest of the opening line, untrimmed, and GetBaustein compares it exactly. An
// opening tag inside an open block is plain text of that block.
void clTextFile::Bausteine_lesen(const Datei& d) {
    const QLatin1StringView auf("<TEXTMODUL>"), zu("</TEXTMODUL>");
    const qsizetype n = d.zeilen.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!d.zeilen.at(i).startsWith(auf)) continue;
        Baustein b;
        b.Name = d.zeilen.at(i).mid(auf.size());
        qsizetype j = i + 1;
        QStringList text;
        while (j < n && !d.zeilen.at(j).startsWith(zu)) text.append(d.zeilen.at(j++));
        // A block that is never closed is dropped.
        if (j >= n) return;
        // Joined without a line end after the last line, unlike section texts, so the block itself
        // forces no break behind it.
        b.Text = text.join(kNeueZeile);
        bausteine_.push_back(std::move(b));
        // Goes on from the closing line, which the loop's own step then passes.
        i = j;
    }
}

// Makes the new entry the current one and enters it in the lookup before it has text; Load_Section
// fills it afterwards. The push_back may move the entries, so no reference into sections_ may be
// held across this call.
void clTextFile::Add_Section(int index, const QString& key) {
    Eintrag e;
    e.File_Index = static_cast<std::int16_t>(index);
    e.Key = key;
    sections_.push_back(std::move(e));
    current_ = static_cast<int>(sections_.size()) - 1;
    gefunden_[static_cast<size_t>(index)].insert(Trim_Blanks(key), current_);
    subCursor_ = 0;
}

void clTextFile::Load_Section(const QString& key, int index) {
    if (index != bausteinDatei_) {
        // Blocks are kept for one file at a time. Dropping them also drops their Used marks, so a
        // block included once can be given again after a change of file.
        bausteinDatei_ = index;
        bausteineGelesen_ = false;
        bausteine_.clear();
    }
    QString pfad;
    if (!Datei_lesen(index, pfad)) {
        // One message per run and file; every new key still tries the file again.
        if (!gemeldet().contains(pfad)) {
            gemeldet().insert(pfad);
            platform::MsgBox(QStringLiteral("Datei mit Texten nicht gefunden: ") + pfad, platform::vbOKOnly,
                             QStringLiteral("Öffnen des Textfiles"));
        }
        // The key is entered with the not-found text, so this reader does not try the file for the
        // same key again.
        Add_Section(index, key);
        sections_.back().Text = Nicht_gefunden();
        return;
    }
    const Datei& d = dateien_[static_cast<size_t>(index)];
    if (!bausteineGelesen_) {
        Bausteine_lesen(d);
        bausteineGelesen_ = true;
    }

    const QString k = Trim_Blanks(key);
    Add_Section(index, k);
    const auto it = d.abschnitte.constFind(k);
    if (it == d.abschnitte.cend()) {
        sections_.back().Text = Nicht_gefunden();
        return;
    }
    // outside sends a line to the section's main text; otherwise inGroup, and not the kind of tag,
    // decides between cases_ and subsections_.
    bool outside = true, inGroup = false;
    QString title;
    for (qsizetype i = it.value() + 1; i < d.zeilen.size(); ++i) {
        const QString& z = d.zeilen.at(i);
        // Lines beginning with "--" are left out of main text, subsections and cases alike.
        if (z.startsWith(QLatin1String("--"))) continue;
        if (z.startsWith(QLatin1String("</SECTION>"))) break;
        if (z.startsWith(QLatin1String("<SUBSECTION>"))) {
            outside = false;
            // 12 is the length of the tag; the rest of the line is the title.
            title = z.mid(12);
        } else if (z.startsWith(QLatin1String("</SUBSECTION>"))) {
            outside = true;
            title.clear();
        } else if (z.startsWith(QLatin1String("<CASE>"))) {
            // The ">" in the compared tag keeps a "<CASESECTION>" line from matching here.
            inGroup = true;
        } else if (z.startsWith(QLatin1String("</CASE>"))) {
            inGroup = false;
        } else if (z.startsWith(QLatin1String("<CASESECTION>"))) {
            outside = false;
            title = z.mid(13);
        } else if (z.startsWith(QLatin1String("</CASESECTION>"))) {
            outside = true;
            title.clear();
        } else {
            Add_TextLine(outside, inGroup, title, z);
        }
    }
    // Must follow the loop, since only now are all cases of the section known. The marks stay with
    // the entry when it is later taken from the table.
    Activate_CaseSections(current_);
}

// An entry is created by its first line, so a subsection or case without lines leaves none, and no
// entry's text is ever empty.
void clTextFile::Add_TextLine(bool outside, bool inGroup, const QString& title, const QString& line) {
    Eintrag& section = sections_[static_cast<size_t>(current_)];
    if (outside) {
        section.Text += line + kNeueZeile;
        return;
    }
    std::vector<Eintrag>& cache = inGroup ? cases_ : subsections_;
    int& letzte = inGroup ? lastCaseSection_ : lastSubSection_;
    // The same title opened again right away in the same section continues its entry.
    if (letzte < 0 || cache[static_cast<size_t>(letzte)].Key != title ||
        cache[static_cast<size_t>(letzte)].Section_Index != current_) {
        // Comparing the section as well keeps a title that ended the previous section from drawing
        // this section's lines into its entry.
        Eintrag e;
        e.File_Index = section.File_Index;
        e.Section_Index = current_;
        e.Key = title;
        cache.push_back(std::move(e));
        letzte = static_cast<int>(cache.size()) - 1;
        (inGroup ? section.Faelle : section.Unter).push_back(letzte);
    }
    cache[static_cast<size_t>(letzte)].Text += line + kNeueZeile;
}

void clTextFile::Chart_lesen(clVector& liste) {
    // The keys in list order, read under the list's own cursor, which gets its place back.
    const QVariant cursor = liste.GetActIndex();
    QStringList keys;
    std::vector<std::pair<int, int>> ordnung;  // sort key, list position
    for (long i = 1; i <= liste.Count(); ++i) {
        liste.SetActIndex(QVariant(static_cast<int>(i)));
        keys << liste.getKey();
        // The list counts from 1, keys from 0.
        ordnung.emplace_back(liste.GetActSortKey().toInt(), static_cast<int>(i - 1));
    }
    // Stands before the early return, so that the list gets its place back on that path too.
    liste.SetActIndex(cursor);
    if (chart_.geladen && keys == chart_.keys) return;

    chart_ = Chart{};
    chart_.geladen = true;
    chart_.keys = keys;
    // Sort-key order, equal sort keys in list order; the walk ends at an empty key, and a key
    // equal to the one before it counts once.
    std::stable_sort(ordnung.begin(), ordnung.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString vorige;
    // A first key of blanks trims to an empty string, equal to the initial vorige; this flag keeps
    // it from passing for a repeat.
    bool erste = true;
    for (const auto& [sortKey, i] : ordnung) {
        const QString& roh = keys.at(i);
        if (roh.isEmpty()) break;
        const QString key = Trim_Blanks(roh);
        if (!erste && key == vorige) continue;
        erste = false;
        vorige = key;
        // Each part between "|" is a token with its own alternatives: "A[x]|B" gives one token
        // with "Ax" and "A" and another with "B".
        for (const QString& teil : key.split(QLatin1Char('|'))) {
            const QString token = Trim_Blanks(teil);
            std::vector<QString> alternativen;
            int pos = 1;
            for (QString alt = Next_KeyAlternative(token, pos); !alt.isEmpty(); alt = Next_KeyAlternative(token, pos)) {
                alt = Trim_Blanks(alt);
                if (!alt.isEmpty()) alternativen.push_back(alt);
            }
            chart_.tokens.push_back(std::move(alternativen));
        }
    }
}

// Without a source or a list no case is marked, and GetCaseSection_Next then finds none.
void clTextFile::Activate_CaseSections(int section) {
    const Eintrag& s = sections_[static_cast<size_t>(section)];
    if (s.Faelle.empty() || !quelle_) return;
    clVector* liste = quelle_();
    if (!liste) return;
    Chart_lesen(*liste);

    std::vector<QStringList> felder;
    felder.reserve(s.Faelle.size());
    for (int f : s.Faelle) {
        QStringList keys;
        for (const QString& k : cases_[static_cast<size_t>(f)].Key.split(QLatin1Char(';'))) keys << Trim_Blanks(k);
        felder.push_back(std::move(keys));
    }
    // Each token marks at most one case section: the first that lists its first alternative
    // listed anywhere.
    for (const std::vector<QString>& token : chart_.tokens) {
        bool erledigt = false;
        // The order of the alternatives outranks that of the cases. With cases "A" and "Ax", a
        // token of "Ax" and "A" marks the second case, because "Ax" is sought in all cases first.
        for (const QString& alt : token) {
            for (size_t i = 0; i < felder.size() && !erledigt; ++i) {
                if (!felder[i].contains(alt)) continue;
                cases_[static_cast<size_t>(s.Faelle[i])].Active = true;
                erledigt = true;
            }
            if (erledigt) break;
        }
    }
}

// The key is ignored; the walk covers the section of the last GetSection.
QString clTextFile::GetSubSection_First(const QString&, QString& SubSection) {
    subCursor_ = 0;
    return GetSubSection_Next(SubSection);
}

// An empty result means the end, since stored texts hold at least a line end.
QString clTextFile::GetSubSection_Next(QString& SubSection) {
    SubSection.clear();
    if (current_ < 0) return QString();
    const std::vector<int>& unter = sections_[static_cast<size_t>(current_)].Unter;
    if (subCursor_ >= unter.size()) return QString();
    const Eintrag& e = subsections_[static_cast<size_t>(unter[subCursor_++])];
    SubSection = e.Key;
    return e.Text;
}

QString clTextFile::GetCaseSection_First(const QString&, QString& CaseSection) {
    caseCursor_ = 0;
    return GetCaseSection_Next(CaseSection);
}

// Passes over inactive cases, so the caller sees just those the chart calls for; an empty result
// is the end here too.
QString clTextFile::GetCaseSection_Next(QString& CaseSection) {
    CaseSection.clear();
    if (current_ < 0) return QString();
    const std::vector<int>& faelle = sections_[static_cast<size_t>(current_)].Faelle;
    while (caseCursor_ < faelle.size()) {
        const Eintrag& e = cases_[static_cast<size_t>(faelle[caseCursor_++])];
        if (!e.Active) continue;
        CaseSection = e.Key;
        return e.Text;
    }
    return QString();
}

// A plain include sets the mark as well, so a later request with once passes over that block. Of
// two blocks with the same name, once gives the first and then the second; without it the first
// answers each time.
QString clTextFile::GetBaustein(const QString& BausteinKey, bool once) {
    for (Baustein& b : bausteine_) {
        if (b.Name != BausteinKey || (once && b.Used)) continue;
        b.Used = true;
        return b.Text;
    }
    return QString();
}

}  // namespace morvalen::texts
