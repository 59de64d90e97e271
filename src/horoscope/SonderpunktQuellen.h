#pragma once
// The Qt readers behind MVMOD2::Calc_Chiron and MVMOD2::Calc_Luzifer (astro/Sonderpunkte.h):
// table `Chiron` of the ephemeris database (connection morvalen::db::DB_Ephe) and the text file
// "LUZ.DAT" in the data folder.
//
// Start-up: after the databases are opened (and before any chart is computed) call
// Install_Sonderpunkt_Quellen() once; the readers then serve every later call, also after the
// databases were closed and reopened (repair, restore), since they look the connection and the
// data folder up at each read.
#include <QPointer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <fstream>
#include <functional>
#include <memory>

#include "astro/Sonderpunkte.h"

namespace morvalen::astro {

class ChironTabelle : public MVMOD2::Chiron_Quelle {
public:
    explicit ChironTabelle(QString connection);
    Ergebnis Nachbarn(double key, MVMOD2::Chiron_Satz& frueher, MVMOD2::Chiron_Satz& spaeter) override;
    // "Die Chiron-Ephemeride ... kann nicht gelesen werden" in the current language.
    void Melde_Fehler() override;

private:
    bool Vorbereiten();
    QString connection_;
    // The prepared lookup is kept between calls (it is asked twice per chart and at every step of
    // a time graphic) and prepared anew when the connection was reopened.
    QSqlQuery query_;
    QPointer<QSqlDriver> driver_;
    bool prepared_ = false;
    // The last pair of neighbouring records: a chart asks for JD and JD + 1 and a time graphic
    // steps through the same 10-day interval many times, so most lookups need no query. The table
    // is read-only while the connection lives; a reopened connection (new driver) drops the pair.
    bool paar_gueltig_ = false;
    MVMOD2::Chiron_Satz paar_frueher_{}, paar_spaeter_{};
};

class LuzDatei : public MVMOD2::Luzifer_Quelle {
public:
    // The file "LUZ.DAT" of the data folder in use at each opening.
    LuzDatei() = default;
    // A fixed path instead (tests).
    explicit LuzDatei(QString path) : path_(std::move(path)) {}
    bool Oeffnen(Fehlerart& grund) override;
    Lesen Lese_Eintrag(double& mjd, float& laenge) override;
    void Schliessen() override;
    // The message that Luzifer cannot be computed, in the current language. A missing file is
    // the normal state (the program ships none): then only a trace line and a status-bar notice.
    void Melde_Fehler(Fehlerart art) override;
    QString Pfad() const;

private:
    QString path_;
    std::ifstream in_;
    std::unique_ptr<MVMOD2::Luz_Text_Leser> leser_;
};

// Installs readers on morvalen::db::DB_Ephe and the data folder's "LUZ.DAT" (idempotent).
void Install_Sonderpunkt_Quellen();

// Where notices that are no errors go (the main window's status bar; the shell installs it).
void Set_Statushinweis(std::function<void(const QString&)> hinweis);

// The message texts (German, English) and title of the two readers.
QString Meldung_Chiron(bool englisch);
QString Meldung_Luzifer(MVMOD2::Luzifer_Quelle::Fehlerart art, const QString& pfad, bool englisch);

}  // namespace morvalen::astro
