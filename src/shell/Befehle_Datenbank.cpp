#include "shell/Befehle_Datenbank.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

#include "config/clCParameter.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "database/windows/Fortschritt.h"
#include "database/windows/fDBSicherung.h"
#include "database/windows/fExport.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/widgets/Eingabesperre.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"
#include "shell/Startup.h"

namespace morvalen::shell {

namespace {

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }
// The languages of a message: the one chosen, both where none has been chosen yet.
wartung::Sprachen sprachen() {
    const float sprache = Config_Parameter.PSingle(Par_Sprache);
    return sprache == 2.0f   ? wartung::Sprachen::Englisch
           : sprache == 0.0f ? wartung::Sprachen::Beide
                             : wartung::Sprachen::Deutsch;
}

// The main window whose File menu holds the repair.
QPointer<Morvalen_Main> g_main;
bool g_frageOffen = false;
bool g_frageWartet = false;

// The question about a damaged file, asked once no long work runs (the repair closes the files
// under it) and one at a time.
void biete_Reparatur_an(const QString& verbindung, const QString& grund) {
    if (g_frageOffen || !db::isOpen(verbindung)) return;
    g_frageOffen = true;
    const QString pfad = db::handle(verbindung).databaseName();
    const wartung::Sprachen s = sprachen();
    const QString de = QStringLiteral(
                           "Die Datenbank %1 ist beschädigt.\nSoll Morvalen die Datenbanken reparieren? Die "
                           "beschädigte Datei bleibt als %2 erhalten. Bis zur Reparatur schreibt Morvalen nichts mehr "
                           "in diese Datei.")
                           .arg(pfad, wartung::Rettungskopie(pfad)),
                  en = QStringLiteral(
                           "The database %1 is damaged.\nShall Morvalen repair the databases? The damaged file is "
                           "kept as %2. Until it is repaired, Morvalen writes nothing more to this file.")
                           .arg(pfad, wartung::Rettungskopie(pfad));
    // The engine's reason alone: the statement it refused says nothing to the user.
    const bool ja = platform::Frage_vor_Verlust(
        (s == wartung::Sprachen::Englisch  ? en
         : s == wartung::Sprachen::Deutsch ? de
                                           : de + QStringLiteral("\n\n") + en) +
            wartung::Unuebersetzt(db::Schadensgrund(grund), s, wartung::Herkunft::Datenbank),
        QStringLiteral("Morvalen"));
    g_frageOffen = false;
    if (ja && g_main) RepairDatabase(*g_main);
}

// Runs one file operation with its progress window, captioned as its menu entry, and in the
// status bar; then says that it has finished, what it could not save (a repair that lost rows), or
// why it failed (the status texts are German in both languages, the messages follow the
// language).
void mit_Fortschritt(Morvalen_Main& main, const QString& eintrag,
                     wartung::Ergebnis (*arbeit)(const QString&, const wartung::Statusanzeige&), const char* fertig_de,
                     const char* fertig_en, bool abbrechbar = false) {
    const QAction* menue = main.action(eintrag);
    const QString fenster = menue ? QString(menue->text()).remove(QLatin1Char('&')) : QStringLiteral("Morvalen");
    const QString titel = QStringLiteral("Morvalen");
    const wartung::Ergebnis r = fortschritt::Mit_Fortschritt(
        &main, fenster, Datenbank_Verzeichnis,
        [arbeit](const wartung::Statusanzeige& status) { return arbeit(Datenbank_Verzeichnis, status); },
        [&main](const QString& text) { main.Write_Infotext(text); }, abbrechbar);
    // A damaged file refused: the repair is offered, "Nein" keeps the file as it is.
    if (!r.ok && !r.beschaedigt.isEmpty()) {
        if (platform::Frage_vor_Verlust(wartung::Reparaturfrage(r, englisch()), titel)) RepairDatabase(main);
    } else if (!r.ok)
        platform::MsgBox(r.text(englisch()), platform::vbOKOnly + platform::vbCritical, titel);
    else if (!r.text(englisch()).isEmpty())
        platform::MsgBox(r.text(englisch()), platform::vbOKOnly + platform::vbExclamation, titel);
    else
        platform::MsgBox(QString::fromUtf8(englisch() ? fertig_en : fertig_de), platform::vbOKOnly, titel);
}

void Men_Datei_Restore_Click(Morvalen_Main& main) {
    fDBSicherung::fDBRestore::Form f(&main);
    bool gescheitert = false;
    // The restored pair takes writes; a pair from before that comes back is damaged as it was.
    QStringList beschaedigt;
    for (const QString& c : {db::DB_Orte, db::DB_Horoskop})
        if (db::Beschaedigt(c)) beschaedigt << c;
    // A restored database may be of an older version, and its catalogue tables are others. The
    // replaced pair is kept until the restored one has migrated, and the dialog says that the
    // restore is done only after that. One whose migration fails is dropped at once: the pair from
    // before is put back and Morvalen goes on with it. Only when that cannot be done does Morvalen
    // end (the next start puts the kept pair back).
    f.Setze_Bestaetigung([&gescheitert, &main, &beschaedigt] {
        const bool en = englisch();
        QString grund_de, grund_en;
        if (Migriere_Datenbanken(&grund_de, &grund_en)) {
            wartung::Bestaetige_Wiederherstellung(Datenbank_Verzeichnis);
            // No window and no history entry goes on showing a chart the restored pair lacks.
            main.Nach_Wiederherstellung();
            Entlade_Kataloge();
            return true;
        }
        const wartung::Ergebnis zurueck = wartung::Verwirf_Wiederherstellung(Datenbank_Verzeichnis);
        if (zurueck.ok)
            for (const QString& c : beschaedigt) db::Schreibschutz_wegen_Schaden(c);
        Entlade_Kataloge();
        const QString titel = QStringLiteral("Morvalen");
        if (zurueck.ok) {
            platform::MsgBox(en ? grund_en + QStringLiteral("\n\nThe backup was not restored: the databases from "
                                                            "before the restore are back in use.")
                                : grund_de + QStringLiteral("\n\nDie Sicherung wurde nicht wiederhergestellt: die "
                                                            "Datenbanken von vor der Wiederherstellung sind wieder "
                                                            "in Gebrauch."),
                             platform::vbOKOnly + platform::vbCritical, titel);
        } else {
            gescheitert = true;
            platform::MsgBox(
                (en ? grund_en + QStringLiteral("\n\n") + zurueck.englisch + QStringLiteral("\nMorvalen ends.")
                    : grund_de + QStringLiteral("\n\n") + zurueck.deutsch +
                          QStringLiteral("\nMorvalen wird beendet.")) +
                    wartung::Unuebersetzt(zurueck.meldung,
                                          en ? wartung::Sprachen::Englisch : wartung::Sprachen::Deutsch),
                platform::vbOKOnly + platform::vbCritical, titel);
        }
        return false;
    });
    f.exec();
    if (gescheitert) {
        main.Beenden_ohne_Datenbanken();
        return;
    }
    if (f.Wiederhergestellt()) main.Init_Language();
}

}  // namespace

void RepairDatabase(Morvalen_Main& main) {
    // A repair of a large damaged file can take long: the user may cancel it.
    mit_Fortschritt(main, QStringLiteral("Men_Dat_Repair"), wartung::Repariere, "Die Datenbanken wurden repariert.",
                    "The databases have been repaired.", true);
    // A chart the repair could not save is offered by no list any more. The horoscope file is
    // asked only where it is whole (repaired, or found whole; a repair that stopped at a later
    // file has kept it).
    if (db::isOpen(db::DB_Horoskop) && !db::Beschaedigt(db::DB_Horoskop)) main.Nur_gehaltene_Horoskope();
}

void Komprimiere_Datenbanken(Morvalen_Main& main) {
    mit_Fortschritt(main, QStringLiteral("Men_Datei_DB_kompress"), wartung::Komprimiere,
                    "Die Datenbanken wurden komprimiert.", "The databases have been compacted.");
}

bool Schaden_im_Betrieb(const QString& grund) {
    QString verbindung;
    if (db::Meldet_Schaden(grund)) verbindung = db::Beschaedigte_Verbindung();
    // A write refused since (the engine's text for it): the file found damaged before.
    if (grund.contains(QStringLiteral("attempt to write a readonly database")))
        for (const QString& c : {db::DB_Horoskop, db::DB_Orte, db::DB_Ephe})
            if (verbindung.isEmpty() && db::Beschaedigt(c)) verbindung = c;
    if (verbindung.isEmpty()) return false;
    db::Schreibschutz_wegen_Schaden(verbindung);
    if (g_frageWartet || g_frageOffen) return true;
    g_frageWartet = true;
    platform::Eingabesperre::Nach_Ende([verbindung, grund] {
        QTimer::singleShot(0, [verbindung, grund] {
            g_frageWartet = false;
            biete_Reparatur_an(verbindung, grund);
        });
    });
    return true;
}

void Installiere_Datenbankbefehle(Morvalen_Main& main) {
    Morvalen_Main* m = &main;
    g_main = m;
    main.Befehl(QStringLiteral("Men_Datei_DB_kompress"), [m] { Komprimiere_Datenbanken(*m); });
    main.Befehl(QStringLiteral("Men_Dat_Repair"), [m] { RepairDatabase(*m); });
    main.Befehl(QStringLiteral("Men_Datei_Backup"), [m] {
        fDBSicherung::fDBSave::Form f(m);
        f.exec();
        if (f.Reparatur_gewuenscht()) RepairDatabase(*m);
    });
    main.Befehl(QStringLiteral("Men_Datei_Restore"), [m] { Men_Datei_Restore_Click(*m); });
    main.Befehl(QStringLiteral("Men_Datei_Export"), [m] { fExport::Show(m); });
}

}  // namespace morvalen::shell
