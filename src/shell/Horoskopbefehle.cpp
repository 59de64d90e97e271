#include "shell/Horoskopbefehle.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSet>
#include <QSqlQuery>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/Dialogregister.h"
#include "database/windows/fHorosDB.h"
#include "database/windows/fHorosDBRad.h"
#include "dbcore/Db.h"
#include "entry/Dateneingabe.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"

namespace morvalen::shell {

namespace {

using dbfenster::Ausgang;
using dialoge::Dialog;
using wheel::Grafik;

// N new chart, S stored chart, D derived chart on a base chart.
enum class Muster { N, S, D };

struct Befehlsdaten {
    const char* name;  // menu entry (or toolbar button)
    Muster muster;
    const char* code;   // the command's own kind; for D the derived kind
    Basiswahl basis;    // D only
    bool zuerstSuchen;  // the kind is looked up before the chart window is closed
    Dialog dialog;      // the entry dialog; for S the dialog that edits the kind's charts
    const char* titel;  // title of the missing-kind message
};

constexpr Basiswahl kSelbes = Basiswahl::Selbes_Radix;
constexpr Basiswahl kRadix = Basiswahl::Bestehendes_Radix;
constexpr Basiswahl kCombin = Basiswahl::Bestehendes_Combin;

// In menu order. The titles follow the entries' names; the submenus "&Solar" and "&Transit für
// Zeitpunkt" put "Fehler in " in front, and two titles have always read differently.
const Befehlsdaten kBefehle[] = {
    {"Men_Radix_best", Muster::S, "RAD", kRadix, false, Dialog::Dateneingabe, "Morvalen_Main.Men_Radix_best"},
    {"Men_Radix_neu", Muster::N, "RAD", kRadix, true, Dialog::Dateneingabe, "Morvalen_Main.Men_Radix_neu"},
    {"Men_Solar_bestehend", Muster::S, "SOL", kRadix, false, Dialog::Datein_Solar,
     "Fehler in Morvalen_Main.Men_Solar_bestehend"},
    {"Men_Solar_neu_Radix_sel", Muster::D, "SOL", kSelbes, false, Dialog::Datein_Solar,
     "Fehler in Morvalen_Main.Men_Solar_neu_Radix_sel"},
    {"Men_Solar_neu_Radix_best", Muster::D, "SOL", kRadix, false, Dialog::Datein_Solar,
     "Fehler in Morvalen_Main.Men_Solar_neu_Radix_best"},
    {"Men_Solar_neu_Combin_best", Muster::D, "SOL", kCombin, false, Dialog::Datein_Solar,
     "Fehler in Morvalen_Main.Men_Solar_neu_Combin_best"},
    {"Men_Transit_best", Muster::S, "TRA", kRadix, false, Dialog::Dateneingabe,
     "Fehler in Morvalen_Main.Men_Transit_bestehend"},
    {"Men_Transit_neu_Radix_sel", Muster::D, "TRA", kSelbes, false, Dialog::Dateneingabe,
     "Fehler in Morvalen_Main.Men_Transit_neu_Radix_sel"},
    {"Men_Transit_neu_Radix_best", Muster::D, "TRA", kRadix, false, Dialog::Dateneingabe,
     "Fehler in Morvalen_Main.Men_Transit_neu_Radix_best"},
    {"Men_Transit_neu_Combin_best", Muster::D, "TRA", kCombin, false, Dialog::Dateneingabe,
     "Fehler in Morvalen_Main.Men_Transit_neu_Combin_best"},
    {"Men_Prog_best", Muster::S, "PRO", kRadix, false, Dialog::Datein_Progressiv, "Morvalen_Main.Men_Prog_best"},
    {"Men_Prog_neu_sel", Muster::D, "PRO", kSelbes, false, Dialog::Datein_Progressiv, "Morvalen_Main.Men_Prog_neu_sel"},
    {"Men_Prog_neu_best", Muster::D, "PRO", kRadix, false, Dialog::Datein_Progressiv,
     "Morvalen_Main.Men_Prog_neu_best"},
    {"Men_Prog_neu_Combin_best", Muster::D, "PRO", kCombin, false, Dialog::Datein_Progressiv,
     "Morvalen_Main.Men.Prog_neu_Combin_best"},
    {"Men_Dir_best", Muster::S, "DIR", kRadix, false, Dialog::Datein_Progressiv, "Morvalen_Main.Men_Dir_best"},
    {"Men_Dir_neu_sel", Muster::D, "DIR", kSelbes, false, Dialog::Datein_Progressiv, "Morvalen_Main.Men_Dir_neu_sel"},
    {"Men_Dir_neu_best", Muster::D, "DIR", kRadix, false, Dialog::Datein_Progressiv, "Morvalen_Main.Men_Dir_neu_best"},
    {"Men_Dir_neu_Combin_best", Muster::D, "DIR", kCombin, false, Dialog::Datein_Progressiv,
     "Morvalen_Main.Men_Dir_neu_Combin_best"},
    {"Men_Combin_best", Muster::S, "COM", kRadix, false, Dialog::Datein_Combin, "Morvalen_Main.Men_Combin_best"},
    {"Men_Combin_neu", Muster::N, "COM", kRadix, true, Dialog::Datein_Combin, "Morvalen_Main.Men_Combin_neu"},
    {"Men_Komposit_best", Muster::S, "KST", kRadix, false, Dialog::Datein_Combin, "Morvalen_Main.Men_Komposit_best"},
    {"Men_Komposit_neu", Muster::N, "KST", kRadix, true, Dialog::Datein_Combin, "Morvalen_Main.Men_Komposit_neu"},
    {"Men_Synastrie_best", Muster::S, "SYN", kRadix, true, Dialog::Datein_Synastrie,
     "Morvalen_Main.Men_Synastrie_best"},
    {"Men_Synastrie_neu", Muster::N, "SYN", kRadix, true, Dialog::Datein_Synastrie, "Morvalen_Main.Men_Synastrie_neu"},
};

// The submenus whose "&Selbes Radix" entry is prepared as they open: parent, same-radix entry.
const char* const kSelbesRadix[][2] = {
    {"Men_Solar_neu", "Men_Solar_neu_Radix_sel"},
    {"Men_Transit_neu", "Men_Transit_neu_Radix_sel"},
    {"Men_Prog_neu", "Men_Prog_neu_sel"},
    {"Men_Dir_neu", "Men_Dir_neu_sel"},
    {"Men_Tra1", "Men_Tra1_Radix_sel"},
    {"Men_Prog1", "Men_Prog1_sel"},
    {"Men_Dir1", "Men_Dir1_sel"},
    {"Men_Energie", "Men_Energie_sel"},
};

// The chart that was current before a command, to leave it as it was when a chooser is closed
// by its close box.
struct Vorher {
    long art = 0;
    long id = 0;
    bool fensterOffen = false;
};

Vorher merken() { return Vorher{Horoskop_akt.Typ_ID(), Horoskop_akt.id(), Grafik::instance() != nullptr}; }

void Fenster_oeffnen(Morvalen_Main& main) { Grafik::Show(main.mdiArea()); }

bool gespeichert(long id) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT count(*) FROM Person WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(id));
    return q.exec() && q.next() && q.value(0).toLongLong() > 0;
}

void zuruecksetzen(const Vorher& v, Morvalen_Main& main) {
    Horoskop_akt.Typ_ID(v.art);
    Config_Horoskopart.Find_ID(v.art);
    // A chart deleted in the browser meanwhile is never made current, shown or listed again.
    if (v.id > 0 && !gespeichert(v.id)) {
        Horoskop_akt.id(0);
        return;
    }
    Horoskop_akt.id(v.id);
    if (v.fensterOffen && v.id > 0) Fenster_oeffnen(main);
}

// Looks the kind up and makes it current: its id, or 0 after the missing-kind message.
long Art_suchen(const char* code, const QString& titel) {
    const QString kurz = QString::fromLatin1(code);
    const long art = Config_Horoskopart.Find_Short(kurz);
    if (art == 0) Horoskopart_fehlt(kurz, titel);
    return art;
}

void Neues_Horoskop(const Befehlsdaten& b, Morvalen_Main& main) {
    const QString titel = QString::fromLatin1(b.titel);
    const long art = Art_suchen(b.code, titel);
    if (art == 0) return;
    Horoskop_akt.Typ_ID(art);
    Grafik::Unload();
    Horoskop_akt.New_Horoskop();
    dialoge::Zeige(b.dialog, &main);
    if (Horoskop_akt.id() > 0) Fenster_oeffnen(main);
}

// The browser on the kind set before; afterwards the chart window when a chart was taken.
void Browser_zeigen(const Vorher& vorher, Morvalen_Main& main) {
    const fHorosDB::Ergebnis e = fHorosDB::Show(&main);
    if (e.ausgang == Ausgang::Schliessfeld) {
        // Edit or New in the browser may have made another chart current: that one stays (unless
        // it was deleted afterwards), but is not shown as the command's choice.
        if (!e.Horoskop_veraendert)
            zuruecksetzen(vorher, main);
        else if (Horoskop_akt.id() > 0 && !gespeichert(Horoskop_akt.id()))
            Horoskop_akt.id(0);
        return;
    }
    if (Horoskop_akt.id() > 0) Fenster_oeffnen(main);
}

void Bestehendes_Horoskop(const Befehlsdaten& b, Morvalen_Main& main) {
    const Vorher vorher = merken();
    const QString titel = QString::fromLatin1(b.titel);
    if (!b.zuerstSuchen) Grafik::Unload();
    const long art = Art_suchen(b.code, titel);
    if (art == 0) return;
    Horoskop_akt.Typ_ID(art);
    if (b.zuerstSuchen) Grafik::Unload();
    Browser_zeigen(vorher, main);
}

void Abgeleitetes_Horoskop(const Befehlsdaten& b, Morvalen_Main& main) {
    const Vorher vorher = merken();
    const QString titel = QString::fromLatin1(b.titel);
    Grafik::Unload();
    const Basis basis = Basis_waehlen(b.basis, titel, &main);
    if (basis.schliessfeld) {
        zuruecksetzen(vorher, main);
        return;
    }
    if (basis.id <= 0) return;
    const long art = Art_suchen(b.code, titel);
    if (art == 0) return;
    Horoskop_akt.Typ_ID(art);
    Horoskop_akt.Add_Referenz(basis.id, true);
    Horoskop_akt.id(0);
    // Loading the reference moved the kind cursor to the base's kind.
    Config_Horoskopart.Find_ID(art);
    // A base that can no longer be loaded (the loader has said so) gives no chart against an
    // empty reference.
    const clHoroskop* referenz = Horoskop_akt.Referenz_ohne_Meldung(1);
    if (!referenz || referenz->id() != basis.id) return;
    dialoge::Zeige(b.dialog, &main);
    if (Horoskop_akt.id() > 0) Fenster_oeffnen(main);
}

void Ausfuehren(const Befehlsdaten& b, Morvalen_Main& main) {
    switch (b.muster) {
        case Muster::N:
            Neues_Horoskop(b, main);
            break;
        case Muster::S:
            Bestehendes_Horoskop(b, main);
            break;
        case Muster::D:
            Abgeleitetes_Horoskop(b, main);
            break;
    }
}

// The stored-chart button of the toolbar: the browser opens on the kind of the chart that is
// current, or on the radix kind when none is.
void TB_Com_Radix_best_Click(Morvalen_Main& main) {
    const Vorher vorher = merken();
    Grafik::Unload();
    if (Horoskop_akt.id() <= 0) {
        const long art = Art_suchen("RAD", QStringLiteral("Morvalen_Main.TB_Com_Radix_best"));
        if (art == 0) return;
        Horoskop_akt.Typ_ID(art);
    }
    Browser_zeigen(vorher, main);
}

}  // namespace

void Horoskopart_fehlt(const QString& code, const QString& titel) {
    platform::MsgBox(QStringLiteral("Horoskopart ") + code + QStringLiteral(" nicht gefunden"), platform::vbOKOnly,
                     titel);
}

Basis Basis_waehlen(Basiswahl wahl, const QString& titel, QWidget* parent) {
    if (wahl == Basiswahl::Selbes_Radix) return Basis{Letztes_Radix_ID, false};
    const long art = Art_suchen(wahl == Basiswahl::Bestehendes_Radix ? "RAD" : "COM", titel);
    if (art == 0) return Basis{};
    Horoskop_akt.Typ_ID(art);
    if (fHorosDBRad::Show(parent) == Ausgang::Schliessfeld) return Basis{0, true};
    return Basis{Horoskop_akt.id() > 0 ? Horoskop_akt.id() : 0, false};
}

void Selbes_Radix_vorbereiten(QAction* eintrag, bool befehlVorhanden) {
    if (!eintrag) return;
    if (Letztes_Radix_ID != 0) {
        // A chart deleted since it was shown can no longer be the base of anything.
        eintrag->setEnabled(befehlVorhanden && gespeichert(Letztes_Radix_ID));
        // An ampersand of the name is shown, not taken as the entry's access key.
        QString text = Letztes_Radix_Text;
        eintrag->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    } else {
        eintrag->setEnabled(false);
        eintrag->setText(Config_Parameter.PSingle(Par_Sprache) == 2.0f ? QStringLiteral("&Same Radix")
                                                                       : QStringLiteral("&Selbes Radix"));
    }
}

void Installiere_Horoskopbefehle(Morvalen_Main& main) {
    // The entry dialogs that exist.
    if (!dialoge::Vorhanden(Dialog::Dateneingabe))
        dialoge::Setze(Dialog::Dateneingabe, [](QWidget* parent) { Dateneingabe::Show(parent); });

    QSet<QString> installiert;
    for (const Befehlsdaten& b : kBefehle) {
        if (!dialoge::Vorhanden(b.dialog)) continue;
        main.Befehl(QString::fromLatin1(b.name), [&main, &b] { Ausfuehren(b, main); });
        installiert.insert(QString::fromLatin1(b.name));
    }
    if (dialoge::Vorhanden(Dialog::Dateneingabe)) {
        main.Befehl(QStringLiteral("TB_Com_Radix_neu"), [&main] { Ausfuehren(kBefehle[1], main); });
        main.Befehl(QStringLiteral("TB_Com_Radix_best"), [&main] { TB_Com_Radix_best_Click(main); });
    }

    for (const auto& s : kSelbesRadix) {
        const QString eintrag = QString::fromLatin1(s[1]);
        const bool vorhanden = installiert.contains(eintrag);
        Selbes_Radix_vorbereiten(main.action(eintrag), vorhanden);
        if (auto* menu = main.findChild<QMenu*>(QString::fromLatin1(s[0])))
            QObject::connect(menu, &QMenu::aboutToShow, &main, [&main, eintrag, vorhanden] {
                Selbes_Radix_vorbereiten(main.action(eintrag), vorhanden);
            });
    }

    // A chart deleted in the browser leaves the main window's lists. The hook outlives a main
    // window: it reaches the one that exists when it is called.
    fHorosDB::Geloescht_Hook() = [](long id) {
        Morvalen_Main* m = Morvalen_Main::instance();
        if (!m) return;
        m->Remove_History(id);
        if (auto* verwandte = m->findChild<QComboBox*>(QStringLiteral("TB_Combo_RefHor")))
            for (int i = verwandte->count() - 1; i >= 0; --i)
                if (verwandte->itemData(i).toLongLong() == id) verwandte->removeItem(i);
    };
}

}  // namespace morvalen::shell
