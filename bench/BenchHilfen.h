#pragma once
// What several benchmark files share: private writable copies of the shipped databases, and
// forgetting the catalogues read from such a copy before it goes. BenchHilfen.cpp also makes the
// GUI application the drawing benchmarks need (fonts), before any benchmark runs.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace morvalen::bench {

// Copies the shipped database file of the build tree into ordner, makes the copy writable and
// opens it under connection. False when the file is missing or cannot be copied or opened.
bool Kopie_oeffnen(const QString& ordner, const QString& connection, const QString& file);

// The data folder and the readers of the special points as the program's start-up sets them:
// Chiron from the ephemeris connection, Luzifer from "LUZ.DAT" in `ordner`. No such file is
// shipped: a chart whose kind shows Luzifer finds it missing, as in the program.
void Programm_Datenordner(const QString& ordner);
// Takes the readers and the data folder away again, before `ordner` goes.
void Programm_Datenordner_verlassen();

// Drops the file from the operating system's cache (its pages written, then given up), so that the
// next read comes from the disk, as after a restart of the machine.
void Aus_dem_Cache(const QString& datei);

// Writes what a stored radix holds besides its person row: the points 1..16 but Luzifer with
// their houses, the cusps and 30 aspect rows, the values drawn from `zufall` (which answers a
// number below its argument), in the order the program writes them.
class Kartenschreiber {
public:
    explicit Kartenschreiber(const QSqlDatabase& h);
    void Schreibe(int id, const std::function<unsigned(unsigned)>& zufall);

private:
    QSqlQuery planet_, haus_, aspekt_;
};

// Unloads the catalogues a chart computation reads: points, house systems, aspects, chart kinds,
// weights and parameters.
void Kataloge_entladen();

// Horoskop_akt as a radix (kind 1) with houses, all fourteen points and their aspects, its kind
// current in Config_Horoskopart. False when the catalogue has no kind 1.
bool Voller_Radix();

// Copies of the shipped horoscope and ephemeris databases with the full radix of the benchmarks as
// the current chart; everything is closed again when it goes, also after a skip.
class Radixumgebung {
public:
    explicit Radixumgebung(benchmark::State& state);
    ~Radixumgebung();
    Radixumgebung(const Radixumgebung&) = delete;
    Radixumgebung& operator=(const Radixumgebung&) = delete;
    bool bereit() const { return bereit_; }

private:
    QTemporaryDir dir_;
    bool bereit_ = false;
};

}  // namespace morvalen::bench
