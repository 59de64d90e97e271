#include "entry/Koordinaten.h"

#include <algorithm>
#include <cmath>

#include "platform/plain/BasicText.h"

namespace morvalen::entry {
namespace {

const QChar Gradzeichen(0x00B0);

double leseZahl(const QString& text) { return basic::Val(text.toStdString()); }

bool istLeer(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// Whether the text starts with a number as leseZahl reads it (blanks, a sign, then a digit or a
// decimal point before a digit). Val reads "abc" as 0, which must not pass for 0 degrees.
bool beginntMitZahl(const QString& text) {
    qsizetype i = 0;
    const auto ueberspringeLeere = [&] {
        while (i < text.size() && istLeer(text.at(i))) ++i;
    };
    ueberspringeLeere();
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    ueberspringeLeere();
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        ueberspringeLeere();
    }
    return i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128;
}

bool nurLeere(const QString& text) { return std::all_of(text.begin(), text.end(), istLeer); }

// Rounds half to even; false when the result does not fit a 16-bit whole number.
bool rundeInt16(double v, int& out) {
    const double r = std::nearbyint(v);
    if (std::isnan(r) || r > 32767 || r < -32768) return false;
    out = static_cast<int>(r);
    return true;
}

QString minutenTeil(const QString& rest) {
    const qsizetype apo = rest.indexOf(QLatin1Char('\''));
    return apo >= 0 ? rest.left(apo) : rest;
}

// The first blank after the leading blanks: a text typed as " 48 12" still separates at the blank
// between the numbers.
qsizetype ersterBlank(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
    return t.indexOf(QLatin1Char(' '), i);
}

// " 48" as Basic's Str writes a non-negative whole number.
QString mitBlank(int n) { return QLatin1Char(' ') + QString::number(n); }

}  // namespace

QString Grad_Anzeige(float v) {
    // A damaged places database can hold infinities or absurd values; they have no degrees to
    // show, and an empty field makes OK ask for the coordinate instead of storing a guess.
    if (!std::isfinite(v) || std::fabs(v) > 32767.0f) return QString();
    int grad = static_cast<int>(std::floor(v));
    int minuten = static_cast<int>(std::floor(60.0 * (static_cast<double>(v) - grad) + 0.5));
    if (minuten >= 60) {
        ++grad;
        minuten -= 60;
    }
    return QString::number(grad) + QStringLiteral(" ") + Gradzeichen + QStringLiteral(" ") + QStringLiteral(" ") +
           QString::number(minuten) + QLatin1Char('\'');
}

bool Normalisiere_Koordinate(QString& t, int grenzeGrad) {
    qsizetype p = t.indexOf(Gradzeichen);
    if (p < 0) p = ersterBlank(t);
    if (p < 0) p = t.indexOf(QLatin1Char('.'));

    int grad = 0;
    int minuten = 0;
    if (p >= 0 && p < t.size() - 1) {
        const QString gradText = t.left(p);
        const QString minText = minutenTeil(t.mid(p + 1));
        if (!beginntMitZahl(gradText) || !(nurLeere(minText) || beginntMitZahl(minText))) return false;
        if (!rundeInt16(std::fabs(leseZahl(gradText)), grad)) return false;
        if (!rundeInt16(std::fabs(leseZahl(minText)), minuten)) return false;
        if (grad > grenzeGrad) grad = 0;
        if (minuten >= 60) minuten = 0;
    } else if (!nurLeere(t)) {
        if (!beginntMitZahl(t) || !rundeInt16(std::fabs(leseZahl(t)), grad)) return false;
        if (grad > grenzeGrad) grad = 0;
    }
    t = mitBlank(grad) + Gradzeichen + QLatin1Char(' ') + mitBlank(minuten) + QLatin1Char('\'');
    return true;
}

float Convert_String_to_Grad(const QString& t) {
    qsizetype p = t.indexOf(Gradzeichen);
    if (p < 0) p = ersterBlank(t);
    const QString gradText = p >= 0 ? t.left(p) : t;
    const QString minText = p >= 0 ? minutenTeil(t.mid(p + 1)) : QString();
    const double grad = basic::CInt(leseZahl(gradText));
    const double minuten = basic::CInt(std::fabs(leseZahl(minText)));
    return static_cast<float>(grad + minuten / 60.0);
}

}  // namespace morvalen::entry
