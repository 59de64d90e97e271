#include "shell/Befehle_Datenbank.h"

#include <QApplication>

#include "config/clCParameter.h"
#include "database/Wartung.h"
#include "database/windows/fDBSicherung.h"
#include "database/windows/fExport.h"
#include "platform/Messages.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"
#include "shell/Startup.h"

namespace morvalen::shell {

namespace {

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

// Runs one file operation with the hourglass and its progress in the status bar; a failure is
// shown (the status texts are German in both languages, the messages follow the language).
void mit_Sanduhr(Morvalen_Main& main, const QString& titel,
                 wartung::Ergebnis (*arbeit)(const QString&, const wartung::Statusanzeige&)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const wartung::Ergebnis r =
        arbeit(Datenbank_Verzeichnis, [&main](const QString& text) { main.Write_Infotext(text); });
    QApplication::restoreOverrideCursor();
    if (!r.ok)
        platform::MsgBox(r.text(englisch()), platform::vbOKOnly + platform::vbCritical, titel);
    else if (!r.text(englisch()).isEmpty())
        platform::MsgBox(r.text(englisch()), platform::vbOKOnly + platform::vbExclamation, titel);
}

void Men_Datei_Restore_Click(Morvalen_Main& main) {
    fDBSicherung::fDBRestore::Form f(&main);
    f.exec();
    if (!f.Wiederhergestellt()) return;
    // A restored database may be of an older version, and its catalogue tables are others. One
    // whose migration failed is not worked on: the message has said that Morvalen ends.
    if (!Migriere_Datenbanken()) {
        main.Beenden_ohne_Datenbanken();
        return;
    }
    Entlade_Kataloge();
    main.Init_Language();
}

}  // namespace

void RepairDatabase(Morvalen_Main& main) {
    mit_Sanduhr(main, QStringLiteral("Morvalen_Main.RepairDatabase"), wartung::Repariere);
}

void Komprimiere_Datenbanken(Morvalen_Main& main) {
    mit_Sanduhr(main, QStringLiteral("Morvalen_Main.Men_Datei_DB_kompress"), wartung::Komprimiere);
}

void Installiere_Datenbankbefehle(Morvalen_Main& main) {
    Morvalen_Main* m = &main;
    main.Befehl(QStringLiteral("Men_Datei_DB_kompress"), [m] { Komprimiere_Datenbanken(*m); });
    main.Befehl(QStringLiteral("Men_Dat_Repair"), [m] { RepairDatabase(*m); });
    main.Befehl(QStringLiteral("Men_Datei_Backup"), [m] {
        fDBSicherung::fDBSave::Form f(m);
        f.exec();
    });
    main.Befehl(QStringLiteral("Men_Datei_Restore"), [m] { Men_Datei_Restore_Click(*m); });
    main.Befehl(QStringLiteral("Men_Datei_Export"), [m] { fExport::Show(m); });
}

}  // namespace morvalen::shell
