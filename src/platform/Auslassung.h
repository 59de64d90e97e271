#pragma once
// Texts cut to the room they have: a cut text ends in "…", so that a reader never takes what is
// left of a name for the whole name. One rule for every place that cuts a user's text: printed
// heads and business cards, the data panel's person box, the time graphic's head, and the columns
// of the place and horoscope lists.
#include <QString>
#include <functional>

namespace morvalen::platform {

// The mark that ends a cut text.
inline const QString kAuslassung = QStringLiteral("…");

// Where a text may be cut.
enum class Schnitt {
    // After its last whole word that fits (a word ends at a blank or after a hyphen); a first
    // word longer than the room (an e-mail address, a name written as one word) inside.
    Woerter,
    // After its last letter that fits (a column of a list, where every letter read counts).
    Zeichen,
};

// `text` when `breite(text)` is at most `raum`; otherwise its beginning cut as `schnitt` says,
// followed by the mark, as long as still fits. A blank or a ",;:.-" before the mark would read as
// part of the text and is dropped with the cut. Where nothing of the text fits with the mark, the
// mark alone, and where not even that fits, an empty text.
QString Gekuerzt(const QString& text, double raum, const std::function<double(const QString&)>& breite,
                 Schnitt schnitt = Schnitt::Woerter);

// A column of a list whose lines are padded into columns: `text` when it has at most `zeichen`
// characters, else its first letters and the mark, `zeichen` characters in all.
QString Spaltentext(const QString& text, int zeichen);

}  // namespace morvalen::platform
