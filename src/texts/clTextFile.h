#pragma once
// Reader and cache of the interpretation text files in the program's "texte/" folder. A caller
// asks for the section of a key (or key template) in one file, then walks the section's
// subsections and its active case sections; blocks of the file come through GetBaustein.
//
// The files (index 0 "BasicIntr.TXT", 1 "RadixIntr.TXT", 2 "SolarIntr.TXT"; the other indices up
// to 21 have no file) are read as Windows-1252, or as UTF-8 when they start with its byte-order
// mark; lines end with CR LF, CR or LF. A line is a marker when it starts exactly with one:
//
//   <TEXTMODUL>name ... </TEXTMODUL>   a named block, collected from the whole file first
//   <SECTION>key1; key2;key3           a section; keys trimmed of blanks, the first section wins
//   </SECTION>                         its end (or the end of the file)
//   -- comment                         skipped inside a section's body
//   <SUBSECTION>title ... </SUBSECTION>  a subsection; "Short" holds the keywords; equal titles
//                                        opened one after the other form one subsection
//   <CASE> ... </CASE>                 a group: a sub-block opened inside it is a case section
//   <CASESECTION>keys ... </CASESECTION> a case section, shown when one of its keys is a key of
//                                        the chart's hot spots
//
// A key template marks alternatives in brackets: "P[A][B]S" tries "PAS", "PBS", then "PS".
//
// The reader keeps everything it has read while it lives. Each file is read once per reader and
// indexed by its section keys, so a new key costs only the parse of its own section. A case section is marked against
// the hot-spot keys of the moment its section is loaded, and only in that section.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class clVector;

namespace morvalen::texts {

class clTextFile {
public:
    static constexpr int kDateien = 22;
    // The text of a key that no section answers (and of every key of a file that cannot be read).
    static QString Nicht_gefunden() { return QStringLiteral("<TEXT NOT FOUND>"); }
    // The file names, indices 0 to 21 (only 0, 1 and 2 have one).
    static QString Dateiname(int index);

    clTextFile();

    // The text of the first alternative of pKey that file FileType answers; that section becomes
    // the current one. "<TEXT NOT FOUND>" when none answers (the current section is then the
    // last alternative's); empty for an empty template (the current section stays).
    QString GetSection(const QString& pKey, int FileType);
    // The walks over the current section's subsections and its active case sections, in file
    // order: each returns the text and the title (the key list for a case section), and empty
    // texts at the end. Key is not used.
    QString GetSubSection_First(const QString& Key, QString& SubSection);
    QString GetSubSection_Next(QString& SubSection);
    QString GetCaseSection_First(const QString& Key, QString& CaseSection);
    QString GetCaseSection_Next(QString& CaseSection);
    // The first block of this name of the file last read for a new key; with once, the first one
    // not handed out yet. Empty when there is none.
    QString GetBaustein(const QString& BausteinKey, bool once);

    // Where the hot-spot keys for the case sections come from: by default the open data panel's
    // list (none while the panel is closed). The list's cursor is restored after each use.
    using Hotspot_Quelle = std::function<clVector*()>;
    void Set_Hotspot_Quelle(Hotspot_Quelle quelle) { quelle_ = std::move(quelle); }

    // How often a file was read from disk (for tests: a cached key reads nothing).
    int Dateilesungen() const { return lesungen_; }

    // Helpers of the format, public for the text print and for tests.
    static QString Trim_Blanks(const QString& text);
    // The next alternative of a template; pos starts at 1. Empty after the last one.
    static QString Next_KeyAlternative(const QString& tmpl, int& pos);
    // The file's bytes as text: UTF-8 after its byte-order mark, otherwise Windows-1252.
    static QString Dekodieren(const QByteArray& bytes);
    // Text as Windows-1252 bytes, the code page of the files; a character it lacks becomes "?".
    static QByteArray Kodieren(const QString& text);

    // The message of a missing file is shown once per run and file; tests start over with this.
    static void Meldungen_vergessen();

private:
    struct Eintrag {
        std::int16_t File_Index = 0;
        int Section_Index = 0;  // subsection or case section: its section's position
        QString Key;
        bool Active = false;
        QString Text;
        std::vector<int> Unter;   // section: its subsections, in file order
        std::vector<int> Faelle;  // section: its case sections, in file order
    };
    struct Baustein {
        QString Name;
        QString Text;
        bool Used = false;
    };
    struct Datei {
        bool gelesen = false;
        QStringList zeilen;
        QHash<QString, int> abschnitte;  // key -> line of the first "<SECTION>" that lists it
    };

    bool Datei_lesen(int index, QString& pfad);
    void Load_Section(const QString& key, int index);
    void Add_Section(int index, const QString& key);
    void Add_TextLine(bool outside, bool inGroup, const QString& title, const QString& line);
    void Bausteine_lesen(const Datei& d);
    void Activate_CaseSections(int section);
    void Chart_lesen(clVector& liste);

    std::vector<Eintrag> sections_, subsections_, cases_;
    std::array<QHash<QString, int>, kDateien> gefunden_;  // per file: key -> section position
    std::array<Datei, kDateien> dateien_;
    std::vector<Baustein> bausteine_;
    bool bausteineGelesen_ = false;
    int bausteinDatei_ = -1;
    int current_ = -1;
    size_t subCursor_ = 0, caseCursor_ = 0;
    int lastSubSection_ = -1, lastCaseSection_ = -1;  // entries text lines went to last
    Hotspot_Quelle quelle_;
    // The chart's hot-spot keys as last read, and their tokens with their alternatives (trimmed),
    // in the order the case sections are marked by.
    struct Chart {
        bool geladen = false;
        QStringList keys;
        std::vector<std::vector<QString>> tokens;
    } chart_;
    int lesungen_ = 0;
};

}  // namespace morvalen::texts
