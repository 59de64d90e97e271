#include "horoscope/SonderpunktQuellen.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QVariant>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Services.h"

namespace morvalen::astro {
namespace {

bool Englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2; }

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

bool ChironTabelle::Vorbereiten() {
    QSqlDatabase db = db::handle(connection_);
    if (!db.isValid() || !db.isOpen()) return false;
    if (prepared_ && driver_ && driver_ == db.driver()) return true;
    query_ = QSqlQuery(db);
    query_.setForwardOnly(true);
    // The first record after the key and the one before it, both found on the index "JD"; the
    // record before the later one is the last one at or before the key.
    const bool ok = query_.prepare(QStringLiteral(
        "SELECT JD, L, R, B FROM (SELECT JD, L, R, B FROM Chiron WHERE JD > ? ORDER BY JD LIMIT 1) "
        "UNION ALL "
        "SELECT JD, L, R, B FROM (SELECT JD, L, R, B FROM Chiron WHERE JD <= ? ORDER BY JD DESC LIMIT 1)"));
    prepared_ = ok;
    driver_ = db.driver();
    return ok;
}

MVMOD2::Chiron_Quelle::Ergebnis ChironTabelle::Nachbarn(double key, MVMOD2::Chiron_Satz& frueher,
                                                        MVMOD2::Chiron_Satz& spaeter) {
    if (paar_gueltig_ && key >= paar_frueher_.JD && key < paar_spaeter_.JD) {
        const QSqlDatabase db = db::handle(connection_);
        if (db.isValid() && db.isOpen() && driver_ && driver_ == db.driver()) {
            frueher = paar_frueher_;
            spaeter = paar_spaeter_;
            return Ergebnis::Gefunden;
        }
    }
    paar_gueltig_ = false;
    bool ausgefuehrt = false;
    // A kept statement dies with its connection: prepare once more and retry once.
    for (int versuch = 0; versuch < 2 && !ausgefuehrt; ++versuch) {
        if (versuch == 1) prepared_ = false;
        if (!Vorbereiten()) return Ergebnis::Fehler;
        query_.bindValue(0, key);
        query_.bindValue(1, key);
        ausgefuehrt = query_.exec();
    }
    if (!ausgefuehrt) {
        prepared_ = false;
        return Ergebnis::Fehler;
    }
    bool hat_spaeter = false, hat_frueher = false, lesbar = true;
    while (query_.next()) {
        MVMOD2::Chiron_Satz s;
        lesbar = lesbar && Als_Zahl(query_.value(0), s.JD) && Als_Zahl(query_.value(1), s.L) &&
                 Als_Zahl(query_.value(2), s.R) && Als_Zahl(query_.value(3), s.B);
        if (!lesbar) break;
        if (s.JD > key) {
            spaeter = s;
            hat_spaeter = true;
        } else {
            frueher = s;
            hat_frueher = true;
        }
    }
    // Release the statement's read lock at once: maintenance may need the file right after.
    query_.finish();
    if (!lesbar) return Ergebnis::Fehler;
    if (!(hat_spaeter && hat_frueher)) return Ergebnis::Ausserhalb;
    paar_frueher_ = frueher;
    paar_spaeter_ = spaeter;
    paar_gueltig_ = true;
    return Ergebnis::Gefunden;
}

void ChironTabelle::Melde_Fehler() {
    platform::MsgBox(Meldung_Chiron(Englisch()), platform::vbExclamation, QStringLiteral("MVMOD2.Calc_Chiron"));
}

QString Meldung_Chiron(bool englisch) {
    return englisch ? QStringLiteral(
                          "The Chiron ephemeris (table Chiron in EP1.db) cannot be read. Chiron cannot be computed.")
                    : QStringLiteral(
                          "Die Chiron-Ephemeride (Tabelle Chiron in EP1.db) kann nicht gelesen werden. Chiron kann "
                          "nicht berechnet werden.");
}

// ---- Luzifer ----------------------------------------------------------------------------------

QString LuzDatei::Pfad() const {
    return path_.isEmpty() ? platform::Paths::dataFolder() + QStringLiteral("LUZ.DAT") : path_;
}

bool LuzDatei::Oeffnen(Fehlerart& grund) {
    Schliessen();
    const QString pfad = Pfad();
    const QFileInfo fi(pfad);
    if (!fi.exists()) {
        grund = Fehlerart::Fehlt;
        return false;
    }
    grund = Fehlerart::Unlesbar;
    if (!fi.isFile()) return false;
    in_.open(QFile::encodeName(pfad).toStdString(), std::ios::in | std::ios::binary);
    if (!in_.is_open()) return false;
    leser_ = std::make_unique<MVMOD2::Luz_Text_Leser>(in_);
    return true;
}

MVMOD2::Luzifer_Quelle::Lesen LuzDatei::Lese_Eintrag(double& mjd, float& laenge) {
    if (!leser_) return Lesen::Fehler;
    return leser_->Lese_Eintrag(mjd, laenge);
}

void LuzDatei::Schliessen() {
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
    platform::MsgBox(Meldung_Luzifer(art, Pfad(), Englisch()), platform::vbExclamation,
                     QStringLiteral("MVMOD2.Calc_Luzifer"));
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

// ---- Installation -----------------------------------------------------------------------------

void Set_Statushinweis(std::function<void(const QString&)> hinweis) { statushinweis() = std::move(hinweis); }

void Install_Sonderpunkt_Quellen() {
    // Never destroyed: a kept SQL statement must not outlive the database driver at exit.
    static auto* chiron = new ChironTabelle(db::DB_Ephe);
    static auto* luzifer = new LuzDatei();
    MVMOD2::Set_Chiron_Quelle(chiron);
    MVMOD2::Set_Luzifer_Quelle(luzifer);
}

}  // namespace morvalen::astro
