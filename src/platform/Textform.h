#pragma once
// How a text file the user keeps holds its text: the notes files and the settings file may come
// from elsewhere. Notes of an older installation are in the Windows code page or, saved by Notepad
// as "Unicode", in UTF-16; an editor may have put a byte-order mark in front or ended the lines
// with CR LF. Reading tells the text and how the file holds it; writing puts the text back the
// same way, so that a file read and written again keeps every byte it had.
#include <QByteArray>
#include <QString>

namespace morvalen::textform {

enum class Kodierung { Utf8, Windows1252, Utf16LE, Utf16BE };

// How a file holds its text.
struct Form {
    Kodierung kodierung = Kodierung::Utf8;
    bool bom = false;   // the byte-order mark in front (UTF-16 always has it)
    bool crlf = false;  // lines end with CR LF
    bool operator==(const Form&) const = default;
};

// A file's text: lines divided by '\n', without the line end after the last one (writing adds
// it again).
struct Text {
    QString text;
    Form form;
};

// What the bytes of a file say: valid UTF-8 (with or without the byte-order mark) is read
// as UTF-8, UTF-16 behind its byte-order mark as UTF-16, anything else as Windows-1252, which
// gives every byte a character of its own. Lines end with CR LF when most of them do.
Text Lies_Bytes(const QByteArray& bytes);

// Lies_Bytes, but bytes that are neither UTF-8 nor UTF-16 as a whole are read line by line: a
// line that is UTF-8 as UTF-8, any other line in the Windows code page. A UTF-8 file in which an
// editor in the code page saved one line reads so as the user wrote each line; the byte-order mark
// of UTF-8 in front is not part of the text. Bytes behind a UTF-16 mark that are not UTF-16 are
// read byte by byte as in Lies_Bytes. `gemischt` (where given) receives the number of the first
// line read in the code page, counted from 0, where the file also holds UTF-8 beyond ASCII or the
// UTF-8 mark, else -1: no one encoding holds such a file as it is, so the form read is not one a
// write could keep.
Text Lies_Zeilenweise(const QByteArray& bytes, qsizetype* gemischt = nullptr);

// The form `text` is written in: `form`, where its encoding holds the text. A text with a
// character that Windows-1252 lacks moves to UTF-8 with the byte-order mark rather than lose that
// character: the mark names the encoding to every editor that opens the file (the Windows editor
// of the older installation reads a file without it in the code page, and would show every umlaut
// as two characters), and the file stays in UTF-8 from then on.
Form Schreibform(const QString& text, const Form& form);

// The bytes of `text` followed by one line end, in Schreibform(text, form).
QByteArray Bytes(const QString& text, const Form& form);

}  // namespace morvalen::textform
