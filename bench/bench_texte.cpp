// Reading the interpretation texts: a text print asks a fresh reader for every key of a chart,
// and the text panel asks for a key on every click, so loading a large text file and answering a
// print's worth of keys must stay far below what a user notices.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Paths.h"
#include "texts/clTextFile.h"
#include "wheel/clVector.h"

using namespace morvalen;

namespace {

const char* const kPunkte[] = {"Sonne", "Mond", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};

// About 1 MB: 950 sections with two keys each, keywords, a second subsection and a group of
// two case sections keyed by chart elements, and 50 blocks at the end.
QByteArray textdatei() {
    QByteArray out;
    const QByteArray absatz =
        "Ein Absatz mit deutschem Text \xFC"
        "ber die Bedeutung dieses Elements im Horoskop, der so lang ist wie eine Zeile eines Autors.\r\n";
    for (int i = 0; i < 950; ++i) {
        out += "<SECTION>Sektion " + QByteArray::number(i) + "; Alias " + QByteArray::number(i) + "\r\n";
        out +=
            "-- Anmerkung des Autors\r\n<HEAD>\xDC"
            "berschrift</HEAD>\r\n";
        for (int z = 0; z < 3; ++z) out += absatz;
        out += "<SUBSECTION>Short\r\nStichwort eins, Stichwort zwei\r\n</SUBSECTION>\r\n";
        out += "<SUBSECTION>Rat\r\n" + absatz + "</SUBSECTION>\r\n<CASE>\r\n";
        for (int f = 0; f < 2; ++f)
            out += "<CASESECTION>" + QByteArray(kPunkte[(i + f) % 8]) + " " + QByteArray::number((i + 3 * f) % 12 + 1) +
                   "\r\n" + absatz + "</CASESECTION>\r\n";
        out += "</CASE>\r\n</SECTION>\r\n";
    }
    for (int b = 0; b < 50; ++b)
        out += "<TEXTMODUL>Baustein " + QByteArray::number(b) + "\r\n" + absatz + "</TEXTMODUL>\r\n";
    return out;
}

}  // namespace

// A fresh reader loads a 1 MB file and answers 500 keys, each with its subsections and active
// case sections walked as the text panel walks them: 400 plain keys spread over the file and 100
// aspect templates whose bare form answers after three missing alternatives. The chart has 60
// hot-spot keys.
static void BM_TextFile500Keys(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("texte"));
    platform::Paths::setProgramFolder(dir.path());
    QFile f(platform::Paths::textsFolder() + texts::clTextFile::Dateiname(1));
    if (!f.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the text file");
        return;
    }
    const QByteArray inhalt = textdatei();
    f.write(inhalt);
    f.close();

    clVector chart;
    for (int i = 0; i < 60; ++i) {
        const QString p = QString::fromLatin1(kPunkte[i % 8]);
        chart.AddItem(
            0, 0, 1, 1, QStringLiteral("i"),
            i < 30 ? QStringLiteral("%1 %2|%1 H%3").arg(p).arg(i % 12 + 1).arg((i + 5) % 12 + 1)
                   : QStringLiteral("[KON ][HARM ][ASP ][]%1 %2").arg(p, QString::fromLatin1(kPunkte[(i + 3) % 8])),
            static_cast<std::int16_t>(i * 10), QString());
    }
    QStringList keys;
    for (int i = 0; i < 500; ++i)
        keys << (i % 5 == 0 ? QStringLiteral("[KON ][HARM ][ASP ][]Sektion %1").arg(i * 17 % 950)
                            : QStringLiteral("%1 %2").arg(i % 2 ? "Alias" : "Sektion").arg(i * 17 % 950));

    long gefunden = 0;
    for (auto _ : state) {
        texts::clTextFile leser;
        leser.Set_Hotspot_Quelle([&chart] { return &chart; });
        gefunden = 0;
        for (const QString& key : keys) {
            const QString text = leser.GetSection(key, 1);
            if (text != texts::clTextFile::Nicht_gefunden()) ++gefunden;
            QString titel;
            for (QString t = leser.GetSubSection_First(key, titel); !t.isEmpty(); t = leser.GetSubSection_Next(titel))
                benchmark::DoNotOptimize(t);
            for (QString t = leser.GetCaseSection_First(key, titel); !t.isEmpty(); t = leser.GetCaseSection_Next(titel))
                benchmark::DoNotOptimize(t);
        }
    }
    state.counters["bytes"] = static_cast<double>(inhalt.size());
    state.counters["found"] = static_cast<double>(gefunden);
    platform::Paths::setProgramFolder(QString());
}
BENCHMARK(BM_TextFile500Keys)->Unit(benchmark::kMillisecond);
