#pragma once
// The words of a printed PDF with their boxes (pdftotext -bbox), and the two checks every printed
// page must pass: no word prints over another, and no word lies outside the printable area.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace morvalen::testing {

// A word of a PDF page and its box in points from the page's top-left corner; pages count from 1.
struct Wort {
    QString text;
    double x0, y0, x1, y1;
    int seite = 1;
};

// The words of a PDF in the order the pages draw them.
inline std::vector<Wort> woerter(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Wort> w;
    int seite = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++seite;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        w.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), std::max(1, seite)});
    }
    return w;
}

inline std::string beschreibe(const Wort& w) {
    return "\"" + w.text.toStdString() + "\" (page " + std::to_string(w.seite) + ", " + std::to_string(int(w.x0)) +
           "," + std::to_string(int(w.y0)) + " - " + std::to_string(int(w.x1)) + "," + std::to_string(int(w.y1)) + ")";
}

// Pairs of words on one page whose ink would cross. pdftotext's boxes run from the font's ascent
// to its descent, so lines set at their text height touch; the boxes are therefore shrunk by a
// fifth of their height at top and bottom before they are compared, and must share more than
// `spiel` points across as well.
inline std::vector<std::string> ueberdeckungen(const std::vector<Wort>& w, double spiel = 0.3) {
    std::vector<std::string> r;
    const auto innen = [](const Wort& a) {
        const double h = (a.y1 - a.y0) / 5;
        return QRectF(QPointF(a.x0, a.y0 + h), QPointF(a.x1, a.y1 - h));
    };
    for (size_t i = 0; i < w.size(); ++i) {
        const QRectF a = innen(w[i]);
        for (size_t j = i + 1; j < w.size(); ++j) {
            if (w[j].seite != w[i].seite) continue;
            const QRectF s = a.intersected(innen(w[j]));
            if (s.width() > spiel && s.height() > spiel) r.push_back(beschreibe(w[i]) + " over " + beschreibe(w[j]));
        }
    }
    return r;
}

// Words not wholly inside `bereich` (points, the printable area of the page).
inline std::vector<std::string> ausserhalb(const std::vector<Wort>& w, const QRectF& bereich, double spiel = 0.5) {
    std::vector<std::string> r;
    const QRectF b = bereich.adjusted(-spiel, -spiel, spiel, spiel);
    for (const Wort& x : w)
        if (!b.contains(QRectF(QPointF(x.x0, x.y0), QPointF(x.x1, x.y1)))) r.push_back(beschreibe(x));
    return r;
}

// All findings as one message, one a line.
inline std::string liste(const std::vector<std::string>& l) {
    std::string s;
    for (const auto& x : l) s += "\n  " + x;
    return s;
}

// The printable area of the printer's page in points, in its present orientation.
inline QRectF druckbereich(const QPrinter& p) { return p.pageLayout().paintRect(QPageLayout::Point); }

// Both checks on every page of `pdf`; `was` names the print in the failure message. The PDF is
// kept among the test artifacts, to look at when a check fails.
inline void pruefeSeiten(const QString& pdf, const QRectF& bereich, const std::string& was) {
    const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/seiten");
    QDir().mkpath(ablage);
    const QString kopie = ablage + QLatin1Char('/') + QFileInfo(pdf).fileName();
    QFile::remove(kopie);
    QFile::copy(pdf, kopie);
    const std::vector<Wort> w = woerter(pdf);
    EXPECT_FALSE(w.empty()) << was << ": no words in " << pdf.toStdString();
    EXPECT_TRUE(ueberdeckungen(w).empty()) << was << ": words print over each other:" << liste(ueberdeckungen(w));
    EXPECT_TRUE(ausserhalb(w, bereich).empty())
        << was << ": words outside the printable area:" << liste(ausserhalb(w, bereich));
}

}  // namespace morvalen::testing
