#include "database/windows/fHorosDB.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <cmath>

#include "config/DateTime.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/Dialogregister.h"
#include "database/windows/fHorosDBRad.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"
#include "platform/Auslassung.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/ShellHooks.h"

namespace fHorosDB {

using morvalen::dbfenster::Ausgang;
using morvalen::platform::MsgBox;
namespace plat = morvalen::platform;
namespace db = morvalen::db;
namespace dlg = morvalen::dialoge;
namespace dbfenster = morvalen::dbfenster;

namespace {

constexpr int kBreiteTwips = 8790;
constexpr int kHoeheTwips = 6165;

// The hourglass for the length of a scope.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

QPushButton* knopf(const char* name, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QSqlQuery abfrage(const QString& sql, const QVariantList& werte) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::DbError(QStringLiteral("vPerson_short: ") + db::Meldung(q.lastError()));
    for (const QVariant& v : werte) q.addBindValue(v);
    if (!q.exec()) throw db::DbError(QStringLiteral("vPerson_short: ") + db::Meldung(q.lastError()));
    return q;
}

bool Suchergebnis_hat_Ids() { return Suchergebnis && Suchergebnis->ItemCount() > 0; }

}  // namespace

std::function<void(long)>& Geloescht_Hook() {
    static std::function<void(long)> hook;
    return hook;
}

namespace {

// Columns 1-35: the name in 33 characters, or in 29 and " -Tmp " for a temporary horoscope; a
// longer name ends in "…" there, so that charts whose names begin alike do not read as one name.
QString Namensspalte(const QString& name, long ordner) {
    if (ordner == 9999)
        return plat::Spaltentext(name, 29).leftJustified(29, QLatin1Char(' ')) + QStringLiteral(" -Tmp ");
    return plat::Spaltentext(name, 33).leftJustified(35, QLatin1Char(' '));
}

// From column 36: the birth date, then from column 49 the kind's name.
QString Restspalten(const dbfenster::Horoskopeintrag& e) {
    return DateTime::FormatDatumstring(e.jahr, e.monat, e.tag).leftJustified(13, QLatin1Char(' ')) + e.art;
}

}  // namespace

QString Gen_ListName(const dbfenster::Horoskopeintrag& e) { return Namensspalte(e.name, e.ordner) + Restspalten(e); }

const dbfenster::Horoskopliste::Sortierung& Sortierung() {
    static const dbfenster::Horoskopliste::Sortierung sortierung{
        [](const dbfenster::Horoskopeintrag& e) { return db::noCaseKey(Namensspalte(e.name, e.ordner)); },
        [](const dbfenster::Horoskopeintrag& e, const db::NoCaseKey& name) {
            // The key of a text is the keys of its pieces one after the other: the name column
            // ends in a blank, so no letter of it joins with the date that follows.
            db::NoCaseKey k = name;
            const db::NoCaseKey rest = db::noCaseKey(Restspalten(e));
            k.primary += rest.primary;
            k.secondary += rest.secondary;
            return k;
        }};
    return sortierung;
}

QString Gen_ListName(const QSqlRecord& rset1) {
    dbfenster::Horoskopeintrag e;
    e.name = rset1.value(QStringLiteral("Person.Name")).toString();
    e.ordner = static_cast<long>(rset1.value(QStringLiteral("Ordner_ID")).toLongLong());
    e.jahr = rset1.value(QStringLiteral("Jahr")).toInt();
    e.monat = rset1.value(QStringLiteral("Monat")).toInt();
    e.tag = rset1.value(QStringLiteral("Tag")).toInt();
    e.art = rset1.value(QStringLiteral("C_Horoskop_Arten_Def.Name")).toString();
    return Gen_ListName(e);
}

Form::Form(QWidget* parent) : Waehler(parent) {
    setObjectName(QStringLiteral("fHorosDB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    inpName_ = new QLineEdit(this);
    inpName_->setObjectName(QStringLiteral("inpName"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    comboTyp_ = new QComboBox(this);
    comboTyp_->setObjectName(QStringLiteral("Combo_Typ"));
    modell_ = new dbfenster::Horoskopliste([](const dbfenster::Horoskopeintrag& e) { return Gen_ListName(e); }, this);
    listHoroskope_ = Neue_Liste(modell_);
    comNeu_ = knopf("comNeu", this);
    comEdit_ = knopf("comEdit", this);
    comDelete_ = knopf("comDelete", this);
    comKeywords_ = knopf("comKeywords", this);
    comSearch_ = knopf("comSearch", this);
    comOK_ = knopf("comOK", this);
    comCancel_ = knopf("comCancel", this);
    comOK_->setDefault(true);

    auto* kopf = new QGridLayout;
    kopf->addWidget(label1_, 0, 0);
    kopf->addWidget(label2_, 0, 1);
    kopf->addWidget(inpName_, 1, 0);
    kopf->addWidget(comboTyp_, 1, 1);
    kopf->setColumnStretch(0, 3);
    kopf->setColumnStretch(1, 2);
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* b : {comNeu_, comEdit_, comDelete_, comKeywords_, comSearch_}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(listHoroskope_, 1);
    mitte->addLayout(knoepfe);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addLayout(mitte, 1);

    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    setFixedSize(static_cast<int>(std::lround(kBreiteTwips / tpp)), static_cast<int>(std::lround(kHoeheTwips / tpp)));

    connect(inpName_, &QLineEdit::textChanged, this, [this] { inpName_Change(); });
    connect(comboTyp_, &QComboBox::currentIndexChanged, this, [this] { Combo_Typ_Click(); });
    connect(comSearch_, &QPushButton::clicked, this, [this] { comSearch_Click(); });
    connect(comEdit_, &QPushButton::clicked, this, [this] { comEdit_Click(); });
    connect(comNeu_, &QPushButton::clicked, this, [this] { comNeu_Click(); });
    connect(comDelete_, &QPushButton::clicked, this, [this] { comDelete_Click(); });
    connect(comKeywords_, &QPushButton::clicked, this, [this] { comKeywords_Click(); });
    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { comCancel_Click(); });

    // Loading: the kind box on the current horoscope's kind, then the list.
    Loading = false;
    plat::Set_HelpContextID(this, 21001);
    Init_Language();
    {
        plat::ComboBoxTarget ziel(comboTyp_);
        Config_Horoskopart.Fill_Combo(ziel, Horoskop_akt.Typ_ID(), false, false);
    }
    // The box takes its first entry by itself: "all kinds" unless the current kind is listed.
    const bool artGelistet = comboTyp_->currentIndex() >= 0 && Horoskop_akt.Typ_ID() > 0 &&
                             comboTyp_->currentData().toLongLong() == Horoskop_akt.Typ_ID();
    comboTyp_->addItem(alleArten_, QVariant::fromValue<qlonglong>(0));
    if (!artGelistet) comboTyp_->setCurrentIndex(comboTyp_->count() - 1);
    Loading = true;
    Knoepfe_freigeben();
    Fill_ListHoroskop(Suchergebnis_hat_Ids());
}

Form::~Form() { Suchergebnis.reset(); }

void Form::Knoepfe_freigeben() {
    // Keywords and the extended search work once their windows are there.
    comKeywords_->setEnabled(dlg::Vorhanden(dlg::Dialog::fKeywords));
    comSearch_->setEnabled(dlg::Vorhanden(dlg::Dialog::fSearchDB));
}

void Form::Init_Language() {
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const bool en = englisch_;
    auto t = [en](const char* de, const char* eng) { return QString::fromUtf8(en ? eng : de); };
    setWindowTitle(t("Horoskop Datenbank", "Horoscope Database"));
    label1_->setText(t("Horoskop Name", "Horoscope name"));
    label2_->setText(t("Horoskop Typ", "Horoscope type"));
    comSearch_->setText(t("Erweiterte Suche", "Extended search"));
    comNeu_->setText(t("Neu", "New"));
    comEdit_->setText(t("Bearbeiten", "Edit"));
    comDelete_->setText(t("Löschen", "Delete"));
    comKeywords_->setText(t("Suchwörter", "Keywords"));
    comCancel_->setText(t("Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    alleArten_ = t("alle Horoskoparten", "all horoscope types");
    const int letzte = comboTyp_->count() - 1;
    if (letzte >= 0 && comboTyp_->itemData(letzte).toLongLong() == 0) comboTyp_->setItemText(letzte, alleArten_);

    msgNichtGefunden_ = t("ID in vPerson_short nicht gefunden: ", "ID in vPerson_short not found: ");
    msgArtFehlt_ = t("Horoskopart nicht gefunden: ", "Horoscope type not found: ");
    msgArtWaehlen_ = t("Bitte vorher eine Horoskopart auswählen.", "Please select the horoscoe type first.");
    msgHoroskopWaehlen_ = t("Bitte vorher Horoskop auswählen", "Please select horoscope");
    titelLoeschen_ = t("Horoskop löschen", "Delete horoscope");
    msgLoeschen1_ = t("Soll das Horoskop \n", "Do you realy want to delete the horoscope \n");
    msgLoeschen2_ = t("\n wirklich gelöscht werden ?", "\n ?");
    msgBasis_ = t("Soll als Basishoroskop ein Radix verwendet werden ? \n\nJa für Radix, Nein für Combin",
                  "Should a Radix horoscope be used as basis horoscope? \n\nYes for Radix, no for Combin");
    titelBasis_ = t("Basishoroskop", "Basis horoscope");

    // The tool tips are German in both languages.
    comNeu_->setToolTip(QStringLiteral("Neues Horoskop eingeben"));
    comEdit_->setToolTip(QStringLiteral("Ausgewähltes Horoskop bearbeiten"));
    comDelete_->setToolTip(QStringLiteral("Ausgewähltes Horoskop löschen"));
    comKeywords_->setToolTip(QStringLiteral("Suchwörter für ausgewähltes Horoskop eingeben"));
    comSearch_->setToolTip(QStringLiteral("Suche in DB nach verschiedenen Kriteruen"));
    comOK_->setToolTip(QStringLiteral("Horoskopgrafik anzeigen"));
    comCancel_->setToolTip(QStringLiteral("Kein Horoskop auswählen"));
    inpName_->setToolTip(QStringLiteral("Horoskop mit Namen suchen"));
    comboTyp_->setToolTip(QStringLiteral("Horoskopart auswählen"));
}

long Form::gewaehlteArt() const {
    const int i = comboTyp_->currentIndex();
    return i < 0 ? 0 : static_cast<long>(comboTyp_->itemData(i).toLongLong());
}

long Form::gewaehlt() const { return Gewaehlte_Id(listHoroskope_); }

namespace {

// The fields of the list from a row of SELECT kSpalten FROM vPerson_short; the kinds' names
// (the view's "C_Horoskop_Arten_Def.Name") are read once per kind.
const QString kSpalten = QStringLiteral("id, \"Person.Name\", Ordner_ID, Tag, Monat, Jahr, Typ_ID");

QHash<long, QString> Artnamen() {
    QHash<long, QString> namen;
    QSqlQuery q = abfrage(QStringLiteral("SELECT id, Name FROM C_Horoskop_Arten_Def ORDER BY id"), {});
    while (q.next()) namen.insert(static_cast<long>(q.value(0).toLongLong()), q.value(1).toString());
    return namen;
}

dbfenster::Horoskopeintrag eintrag(const db::Anweisung& q, const QHash<long, QString>& artNamen) {
    dbfenster::Horoskopeintrag e;
    e.id = static_cast<long>(q.ganz(0));
    e.name = q.textWert(1);
    e.ordner = static_cast<long>(q.ganz(2));
    e.tag = static_cast<int>(q.ganz(3));
    e.monat = static_cast<int>(q.ganz(4));
    e.jahr = static_cast<int>(q.ganz(5));
    // One text per kind, shared by its rows.
    e.art = artNamen.value(static_cast<long>(q.ganz(6)));
    return e;
}

// The list's statements on the engine's own handle: a Qt result makes a QVariant of every value
// of every row, a good part of the time before a list of tens of thousands of charts shows.
db::Anweisung listenabfrage(const QString& sql, const std::vector<long long>& werte) {
    sqlite3* h = db::sqliteHandle(db::handle(db::DB_Horoskop));
    if (!h) throw db::DbError(QStringLiteral("vPerson_short: die Horoskopdatenbank ist nicht geöffnet"));
    return db::Anweisung(h, sql, werte, QStringLiteral("vPerson_short"));
}

}  // namespace

void Form::Fill_ListHoroskop(bool fromSet) {
    Sanduhr sanduhr;
    modell_->Leeren();
    const long art = gewaehlteArt();
    std::vector<dbfenster::Horoskopeintrag> eintraege;
    const QHash<long, QString> artNamen = Artnamen();
    if (fromSet && Suchergebnis) {
        // The ids of a search are looked up one by one, all in one read of the file; the ids
        // without a row are reported afterwards, with no lock held while a message waits.
        std::vector<long> fehlend;
        {
            const db::Lesetransaktion lesen(db::sqliteHandle(db::handle(db::DB_Horoskop)));
            db::Anweisung q =
                listenabfrage(QStringLiteral("SELECT %1 FROM vPerson_short WHERE id = ?").arg(kSpalten), {});
            eintraege.reserve(static_cast<size_t>(std::max<long>(0, Suchergebnis->ItemCount())));
            for (Suchergebnis->MoveFirst(); !Suchergebnis->EOF_(); Suchergebnis->MoveNext()) {
                const long id = Suchergebnis->Item();
                q.neu({id});
                if (q.next())
                    eintraege.push_back(eintrag(q, artNamen));
                else
                    fehlend.push_back(id);
            }
        }
        for (long id : fehlend) {
            QApplication::restoreOverrideCursor();
            MsgBox(msgNichtGefunden_ + QString::number(id), plat::vbOKOnly,
                   QStringLiteral("fHorosDB.Fill_ListHoroskop"));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else {
        // The list sorts the lines itself, so the query takes them in the order of the ids. A kind
        // is read by one pass through the horoscopes in that order, as all kinds are (the "+"
        // keeps the kind's index out): through the index, every row of a kind that holds most
        // charts was a read at another place of the file, and all of them were sorted by id
        // again, slower than the whole list.
        db::Anweisung q =
            art > 0
                ? listenabfrage(
                      QStringLiteral("SELECT %1 FROM vPerson_short WHERE +Typ_ID = ? ORDER BY id").arg(kSpalten), {art})
                : listenabfrage(QStringLiteral("SELECT %1 FROM vPerson_short ORDER BY id").arg(kSpalten), {});
        while (q.next()) eintraege.push_back(eintrag(q, artNamen));
    }
    modell_->Setze(std::move(eintraege), &Sortierung());
    // The current horoscope's line is selected.
    const long akt = Horoskop_akt.id();
    if (akt > 0) Zeile_waehlen(listHoroskope_, modell_->Zeile_von(akt));
}

void Form::Neu_fuellen() { Fill_ListHoroskop(Suchergebnis_hat_Ids()); }

void Form::inpName_Change() { morvalen::dbfenster::Namen_suchen(listHoroskope_, inpName_->text(), true); }

void Form::Combo_Typ_Click() {
    if (!Loading) return;
    Fill_ListHoroskop(false);
    Suchergebnis.reset();
}

void Form::comSearch_Click() {
    Suchergebnis = std::make_unique<clVektorID>();
    dlg::Zeige(dlg::Dialog::fSearchDB, this);
    if (Suchergebnis_hat_Ids()) Fill_ListHoroskop(true);
}

void Form::comEdit_Click() {
    const long id = gewaehlt();
    if (id <= 0) return;
    veraendert_ = true;
    Horoskop_akt.Load_Horoskop(id);
    // A horoscope that cannot be loaded (reported by the loader) is not edited in place of
    // whatever chart was current.
    if (Horoskop_akt.id() != id) {
        Neu_fuellen();
        return;
    }
    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 0) {
        MsgBox(msgArtFehlt_ + QString::number(Horoskop_akt.Typ_ID()), plat::vbOKOnly,
               QStringLiteral("fHorosDB.comEdit"));
        return;
    }
    // Kinds without an entry dialog of their own (planetary clock, horizon, current sky,
    // periods) are loaded as the current horoscope only.
    if (const auto dialog = dlg::Bearbeiten_Dialog(Config_Horoskopart.Name_kurz())) dlg::Zeige(*dialog, this);
    Neu_fuellen();
}

void Form::comNeu_Click() {
    const long art = gewaehlteArt();
    // A kind whose entry dialog is not there yet offers nothing to enter.
    if (art > 0 && Config_Horoskopart.Find_ID(art) == 1 &&
        !dlg::Vorhanden(dlg::Neu_Dialog(Config_Horoskopart.Name_kurz())))
        return;

    veraendert_ = true;
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Typ_ID(art);
    if (Config_Horoskopart.Find_ID(art) == 0) {
        MsgBox(msgArtWaehlen_, plat::vbOKOnly, QStringLiteral("fHoroskopDB.comNeu"));
        comboTyp_->setFocus();
        return;
    }
    const QString code = Config_Horoskopart.Name_kurz();

    if (code == QLatin1String("TRA") || code == QLatin1String("SOL") || code == QLatin1String("DIR") ||
        code == QLatin1String("PRO")) {
        const int antwort = MsgBox(msgBasis_, plat::vbYesNoCancel + plat::vbQuestion, titelBasis_);
        if (antwort == plat::vbCancel) return;
        const QString basis = antwort == plat::vbYes ? QStringLiteral("RAD") : QStringLiteral("COM");
        Config_Horoskopart.Find_Short(basis);
        Horoskop_akt.Typ_ID(Config_Horoskopart.id());
        fHorosDBRad::Show(this);
        Horoskop_akt.Typ_ID(art);
        if (Horoskop_akt.id() <= 0) return;
        Horoskop_akt.Add_Referenz(Horoskop_akt.id(), true);
        Horoskop_akt.id(0);
        Config_Horoskopart.Find_ID(art);
    }

    dlg::Zeige(dlg::Neu_Dialog(code), this);
    Fill_ListHoroskop(false);
}

void Form::comDelete_Click() {
    const long id = gewaehlt();
    if (id <= 0) {
        MsgBox(msgHoroskopWaehlen_, plat::vbOKOnly, titelLoeschen_);
        return;
    }
    const QString zeile = listHoroskope_->currentIndex().data().toString();
    if (!plat::Frage_vor_Verlust(msgLoeschen1_ + zeile + msgLoeschen2_, titelLoeschen_)) return;
    DBService2::Delete_Horoskop(id);
    // The search result forgets the deleted horoscope, and so do the lists outside the browser.
    if (Suchergebnis) {
        Suchergebnis->MoveFirst();
        while (!Suchergebnis->EOF_()) {
            if (Suchergebnis->Item() == id)
                Suchergebnis->Delete();
            else
                Suchergebnis->MoveNext();
        }
    }
    if (Geloescht_Hook()) Geloescht_Hook()(id);
    Fill_ListHoroskop(false);
}

void Form::comKeywords_Click() {
    const long id = gewaehlt();
    if (id <= 0) return;
    veraendert_ = true;
    Horoskop_akt.Load_Horoskop(id);
    if (Horoskop_akt.id() != id) return;
    dlg::Zeige(dlg::Dialog::fKeywords, this);
}

void Form::comOK_Click() {
    const long id = gewaehlt();
    if (id <= 0) return;
    Uebernehmen(id);
}

void Form::comCancel_Click() {
    Suchergebnis.reset();
    Waehler::comCancel_Click();
}

Ergebnis Show(QWidget* parent) {
    Form form(parent);
    form.exec();
    return Ergebnis{form.ausgang(), form.Horoskop_veraendert()};
}

}  // namespace fHorosDB
