#pragma once
// The Qt readers behind MVMOD2::Calc_Chiron and MVMOD2::Calc_Luzifer (astro/Sonderpunkte.h):
// table `Chiron` of the ephemeris database (connection morvalen::db::DB_Ephe) and the text file
// "LUZ.DAT" in the data folder.
//
// Start-up: after the databases are opened (and before any chart is computed) call
// Install_Sonderpunkt_Quellen() once; the readers then serve every later call, also after the
// databases were closed and reopened (repair, restore), since they look the connection and the
// data folder up at each read.
#include <QString>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "astro/Sonderpunkte.h"

class QFileSystemWatcher;
class clHoroskop;

namespace morvalen::astro {

class ChironTabelle : public MVMOD2::Chiron_Quelle {
public:
    explicit ChironTabelle(QString connection);
    Ergebnis Nachbarn(double key, MVMOD2::Chiron_Satz& frueher, MVMOD2::Chiron_Satz& spaeter) override;
    // "Die Chiron-Ephemeride ... kann nicht gelesen werden" in the current language.
    void Melde_Fehler() override;

private:
    bool Einlesen();
    QString connection_;
    // The whole table (about 22,000 records, under 1 MB), read at the first lookup through the
    // connection and bisected from then on: a chart asks twice and a time graphic at every step,
    // and a query each time costs far more than the interpolation. The table is read-only; the
    // records are read again when the connection was closed or opened since (repair, restore).
    bool geladen_ = false;
    std::uint64_t generation_ = 0;
    std::vector<MVMOD2::Chiron_Satz> saetze_;
};

class LuzDatei : public MVMOD2::Luzifer_Quelle {
public:
    // The file "LUZ.DAT" of the data folder in use at each opening.
    LuzDatei();
    // A fixed path instead (tests).
    explicit LuzDatei(QString path);
    ~LuzDatei() override;
    bool Oeffnen(Fehlerart& grund) override;
    Lesen Lese_Eintrag(double& mjd, float& laenge) override;
    void Schliessen() override;
    // The message that Luzifer cannot be computed, in the current language. A missing file is
    // the normal state (the program ships none): then only a trace line and a status-bar notice.
    void Melde_Fehler(Fehlerart art) override;
    void Neustart() override;
    QString Pfad() const;
    // How often the file was looked for on disk (tests).
    long Nachgesehen() const { return nachgesehen_; }

private:
    // Watches the folder (and no other) for changes; false when no change can be reported.
    bool Beobachte(const QString& ordner);
    QString path_;
    std::ifstream in_;
    std::unique_ptr<MVMOD2::Luz_Text_Leser> leser_;
    // A missing file is asked for by every chart, every step of a time graphic and every date of
    // the aspect search. It is looked for again only when its folder reported a change since it
    // was found missing, or when another folder is in use; without reports (no application, a
    // folder that cannot be watched) it is looked for every time.
    QString fehlt_;  // the path found missing while its folder is watched; empty: look
    std::unique_ptr<QFileSystemWatcher> waechter_;
    long nachgesehen_ = 0;
};

// Installs readers on morvalen::db::DB_Ephe and the data folder's "LUZ.DAT" (idempotent).
void Install_Sonderpunkt_Quellen();

// Where notices that are no errors go (the main window's status bar; the shell installs it).
void Set_Statushinweis(std::function<void(const QString&)> hinweis);

// The message texts (German, English) and title of the two readers.
QString Meldung_Chiron(bool englisch);
QString Meldung_Luzifer(MVMOD2::Luzifer_Quelle::Fehlerart art, const QString& pfad, bool englisch);

// The status-bar notice for chart h when it is shown: that Luzifer cannot be computed, when the
// chart's kind shows Luzifer, the chart has none and LUZ.DAT is missing from the data folder; empty
// otherwise. The file is not shipped, so every such chart says it, not only the first of a run.
// Leaves Config_Horoskopart on the chart's kind.
QString Luzifer_Hinweis(const clHoroskop& h);

}  // namespace morvalen::astro
