/*
 * Supplies the Chiron and Luzifer calculations with their stored records and turns a failed read
 * into a message in the current language. ChironTabelle loads its table in one go and answers
 * lookups from memory by bisection, while LuzDatei streams a text file through a reader that lives
 * from Oeffnen to Schliessen. Both keep state that can go stale: the table is checked against the
 * connection generation, and the path noted as missing is cleared by a folder watch.
 * Install_Sonderpunkt_Quellen hands one instance of each to MVMOD2; Set_Statushinweis sets the
 * sink for the milder notice about a missing file.
 */
#include "horoscope/SonderpunktQuellen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Services.h"

namespace morvalen::astro {
namespace {

bool Englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2; }

// A static inside the function is built at the first call, so the sink can be set from anywhere in
// start-up. It is empty until Set_Statushinweis fills it, so it has to be tested before a call.
std::function<void(const QString&)>& statushinweis() {
    static std::function<void(const QString&)> h;
    return h;
}

bool Als_Zahl(const QVariant& v, double& wert) {
    if (v.isNull()) return false;
    bool ok = false;
    wert = v.toDouble(&ok);
    return ok;
}

}  // namespace

// ---- Chiron -----------------------------------------------------------------------------------

ChironTabelle::ChironTabelle(QString connection) : connection_(std::move(connection)) {}

// Everything is reset before the first possible failure, so a failed read leaves geladen_ false
// and the next lookup tries again.
bool ChironTabelle::Einlesen() {
    geladen_ = false;
    saetze_.clear();
    generation_ = db::connectionGeneration();
    QSqlDatabase db = db::handle(connection_);
    if (!db.isValid() || !db.isOpen()) return false;
    // Filled aside and moved in only at the end, so a read that breaks off halfway never leaves a
    // partial table behind.
    std::vector<MVMOD2::Chiron_Satz> saetze;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT JD, L, R, B FROM Chiron ORDER BY JD"))) return false;
        while (q.next()) {
            MVMOD2::Chiron_Satz s;
            // JD is the key of the bisection, so one record without a usable JD rejects the whole
            // table.
            if (!Als_Zahl(q.value(0), s.JD)) return false;
            // A field that holds no number makes only the lookups that need its record fail.
            if (!Als_Zahl(q.value(1), s.L) || !Als_Zahl(q.value(2), s.R) || !Als_Zahl(q.value(3), s.B))
                s.L = s.R = s.B = std::numeric_limits<double>::quiet_NaN();
            saetze.push_back(s);
        }
        // next() returns false at the end of the rows and on an error alike; only lastError tells
        // a complete table from a truncated one.
        if (q.lastError().isValid()) return false;
    }
    saetze_ = std::move(saetze);
    geladen_ = true;
    return true;
}

MVMOD2::Chiron_Quelle::Ergebnis ChironTabelle::Nachbarn(double key, MVMOD2::Chiron_Satz& frueher,
                                                        MVMOD2::Chiron_Satz& spaeter) {
    if (!geladen_ || generation_ != db::connectionGeneration()) {
        if (!Einlesen()) return Ergebnis::Fehler;
    }
    // The first record after the key and the one before it.
    const auto nach = std::upper_bound(saetze_.begin(), saetze_.end(), key,
                                       [](double k, const MVMOD2::Chiron_Satz& s) { return k < s.JD; });
    // With records at 10, 20 and 30, key 20 gives the pair 20 and 30, since a record equal to the
    // key counts as the earlier one. Keys 5 and 30 lack a neighbour on one side and are outside,
    // as is any key when the table is empty.
    if (nach == saetze_.begin() || nach == saetze_.end()) return Ergebnis::Ausserhalb;
    const auto vor = std::prev(nach);
    // Testing L is enough, because Einlesen sets L, R and B to NaN together.
    if (std::isnan(vor->L) || std::isnan(nach->L)) return Ergebnis::Fehler;
    frueher = *vor;
    spaeter = *nach;
    return Ergebnis::Gefunden;
}

void ChironTabelle::Melde_Fehler() {
    platform::MsgBox(Meldung_Chiron(Englisch()), platform::vbExclamation, QStringLiteral("Morvalen"));
}

QString Meldung_Chiron(bool englisch) {
    return englisch ? QStringLiteral(
                          "The Chiron ephemeris (table Chiron in EP1.db) cannot be read. Chiron cannot be computed.")
                    : QStringLiteral(
                          "Die Chiron-Ephemeride (Tabelle Chiron in EP1.db) kann nicht gelesen werden. Chiron kann "
                          "nicht berechnet werden.");
}

// ---- Luzifer ----------------------------------------------------------------------------------

namespace {
// The name is appended without a separator, so dataFolder() has to end with one.
QString Luz_im_Datenordner() { return platform::Paths::dataFolder() + QStringLiteral("LUZ.DAT"); }
}  // namespace

QString LuzDatei::Pfad() const { return path_.isEmpty() ? Luz_im_Datenordner() : path_; }

// Constructors and destructor are defined here because the header only declares
// QFileSystemWatcher, and destroying its unique_ptr needs the complete type.
LuzDatei::LuzDatei() = default;
LuzDatei::LuzDatei(QString path) : path_(std::move(path)) {}
LuzDatei::~LuzDatei() = default;

void LuzDatei::Neustart() { fehlt_.clear(); }

bool LuzDatei::Oeffnen(Fehlerart& grund) {
    Schliessen();
    const QString pfad = Pfad();
    // The path is compared too, so a change of data folder leads to a new look at the disk.
    if (!fehlt_.isEmpty() && fehlt_ == pfad) {
        grund = Fehlerart::Fehlt;
        return false;
    }
    fehlt_.clear();
    // The folder is watched before the file is looked for, so that a file placed in between is
    // reported as well.
    const QFileInfo fi(pfad);
    const bool beobachtet = Beobachte(fi.absolutePath());
    ++nachgesehen_;
    if (!fi.exists()) {
        grund = Fehlerart::Fehlt;
        if (beobachtet) fehlt_ = pfad;
        return false;
    }
    // Preset for both failures below. It also stays set on success, so grund means something only
    // when false is returned.
    grund = Fehlerart::Unlesbar;
    if (!fi.isFile()) return false;
    in_.open(QFile::encodeName(pfad).toStdString(), std::ios::in | std::ios::binary);
    if (!in_.is_open()) return false;
    leser_ = std::make_unique<MVMOD2::Luz_Text_Leser>(in_);
    return true;
}

bool LuzDatei::Beobachte(const QString& ordner) {
    // Changes are reported through the event loop of the application.
    if (!QCoreApplication::instance()) return false;
    if (!waechter_) {
        waechter_ = std::make_unique<QFileSystemWatcher>();
        // Capturing this is sound because the object owns the watcher, which therefore cannot
        // outlive it.
        QObject::connect(waechter_.get(), &QFileSystemWatcher::directoryChanged, [this] { fehlt_.clear(); });
    }
    const QStringList bisher = waechter_->directories();
    // The watch is already in place, so the steady case neither removes nor adds a path.
    if (bisher == QStringList{ordner}) return true;
    if (!bisher.isEmpty()) waechter_->removePaths(bisher);
    return QFileInfo(ordner).isDir() && waechter_->addPath(ordner);
}

MVMOD2::Luzifer_Quelle::Lesen LuzDatei::Lese_Eintrag(double& mjd, float& laenge) {
    if (!leser_) return Lesen::Fehler;
    return leser_->Lese_Eintrag(mjd, laenge);
}

void LuzDatei::Schliessen() {
    // The reader works on in_, so it goes before the stream is closed. Clearing the flags drops an
    // end-of-file state left by the last pass.
    leser_.reset();
    if (in_.is_open()) in_.close();
    in_.clear();
}

void LuzDatei::Melde_Fehler(Fehlerart art) {
    if (art == Fehlerart::Fehlt) {
        const QString text = Meldung_Luzifer(art, Pfad(), Englisch());
        COMMON::Write_Trace(text);
        if (statushinweis()) statushinweis()(text);
        return;
    }
    platform::MsgBox(Meldung_Luzifer(art, Pfad(), Englisch()), platform::vbExclamation, QStringLiteral("Morvalen"));
}

QString Meldung_Luzifer(MVMOD2::Luzifer_Quelle::Fehlerart art, const QString& pfad, bool englisch) {
    using F = MVMOD2::Luzifer_Quelle::Fehlerart;
    QString grund;
    switch (art) {
        case F::Fehlt:
            grund = englisch ? QStringLiteral("The file %1 is missing.") : QStringLiteral("Die Datei %1 fehlt.");
            break;
        case F::Unlesbar:
            grund = englisch ? QStringLiteral("The file %1 cannot be read.")
                             : QStringLiteral("Die Datei %1 ist nicht lesbar.");
            break;
        case F::Zu_kurz:
            grund = englisch ? QStringLiteral("The file %1 holds fewer than two entries.")
                             : QStringLiteral("Die Datei %1 enthält weniger als zwei Einträge.");
            break;
    }
    return grund.arg(pfad) + (englisch ? QStringLiteral(" Lucifer cannot be computed.")
                                       : QStringLiteral(" Luzifer kann nicht berechnet werden."));
}

QString Luzifer_Hinweis(const clHoroskop& h) {
    // Find_ID comes first because it selects the kind that Planet_aktiv then answers for. The disk
    // is asked last, only for a chart that should show the point and lacks it.
    if (Config_Horoskopart.Find_ID(h.Typ_ID()) == 0 || !Config_Horoskopart.Planet_aktiv(Punkt::LUZ) ||
        h.Hat_Punkt(Punkt::LUZ))
        return QString();
    const QString pfad = Luz_im_Datenordner();
    if (QFileInfo::exists(pfad)) return QString();
    return Meldung_Luzifer(MVMOD2::Luzifer_Quelle::Fehlerart::Fehlt, pfad, Englisch());
}

// ---- Installation -----------------------------------------------------------------------------

void Set_Statushinweis(std::function<void(const QString&)> hinweis) { statushinweis() = std::move(hinweis); }

void Install_Sonderpunkt_Quellen() {
    // Never destroyed: nothing to release at exit.
    static auto* chiron = new ChironTabelle(db::DB_Ephe);
    // The pointers are initialised once, so a repeated call installs the same two objects and
    // keeps what they have already loaded or noted.
    static auto* luzifer = new LuzDatei();
    MVMOD2::Set_Chiron_Quelle(chiron);
    MVMOD2::Set_Luzifer_Quelle(luzifer);
}

}  // namespace morvalen::astro
