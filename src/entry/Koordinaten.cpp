#include "entry/Koordinaten.h"

#include <cmath>

#include "platform/plain/BasicText.h"

namespace morvalen::entry {
namespace {

const QChar Gradzeichen(0x00B0);

double leseZahl(const QString& text) { return basic::Val(text.toStdString()); }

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
        if (!rundeInt16(std::fabs(leseZahl(t.left(p))), grad)) return false;
        if (!rundeInt16(std::fabs(leseZahl(minutenTeil(t.mid(p + 1)))), minuten)) return false;
        if (grad > grenzeGrad) grad = 0;
        if (minuten >= 60) minuten = 0;
    } else {
        if (!rundeInt16(std::fabs(leseZahl(t)), grad)) return false;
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
