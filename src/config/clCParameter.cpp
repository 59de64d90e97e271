#include "config/clCParameter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "dbcore/DBService2.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

clCParameter Config_Parameter;

namespace {

constexpr long InitialBound = 40;

const QString SelectAll = QStringLiteral(
    "SELECT Parameter_ID, Parameter_Value_N, Parameter_Value_S FROM C_Common_Parameter "
    "ORDER BY Parameter_ID");

void invalidId(long id, const char* title) {
    morvalen::platform::MsgBox(QStringLiteral("Invalid Parameter ID: ") + QString::number(id),
                               QString::fromLatin1(title));
}

// The settings live in the horoscope file. Found damaged, it takes no writes until it is repaired:
// the user learns that, not the engine's refusal of a write, which reads as a matter of file
// permissions.
QString schaden_grund() {
    const QString datei = morvalen::db::handle(morvalen::db::DB_Horoskop).databaseName();
    return (Config_Parameter.PSingle(Par_Sprache) == 2.0f
                ? QStringLiteral("the horoscope database %1 is damaged; until it is repaired (\"File > Repair "
                                 "database\"), Morvalen writes nothing to it.")
                : QStringLiteral("die Horoskop-Datenbank %1 ist beschädigt; bis sie repariert ist („Datei > "
                                 "Datenbank reparieren“), schreibt Morvalen nichts in sie."))
        .arg(datei);
}

}  // namespace

clCParameter::clCParameter() : values_(InitialBound + 1) {}

void clCParameter::Unload() {
    values_.assign(InitialBound + 1, Value());
    loaded_ = false;
}

void clCParameter::growTo(long id) {
    if (id > UpperBound()) values_.resize(static_cast<size_t>(id) + 1);
}

void clCParameter::ensureLoaded() {
    if (!loaded_) Load_Common_Parameter();
}

void clCParameter::Load_Common_Parameter() {
    using namespace morvalen::db;
    QSqlDatabase db = handle(DB_Horoskop);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(SelectAll)) {
        // The table is missing (an older database, or the migration is switched off): create it
        // and read it again. What fails even then is reported once; the parameters then read as
        // 0 and empty for the rest of the run (or until Unload after the databases reopened).
        QString reason;
        try {
            DBService2::Create_Common_Parameter();
        } catch (const DbError& e) {
            reason = e.text();
        }
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.exec(SelectAll)) {
            if (reason.isEmpty()) reason = morvalen::db::Meldung(q.lastError());
            morvalen::platform::MsgBox(
                QStringLiteral("Die allgemeinen Parameter (Tabelle C_Common_Parameter) können nicht gelesen "
                               "werden:\n") +
                    reason,
                morvalen::platform::vbOKOnly | morvalen::platform::vbExclamation, QStringLiteral("Morvalen"));
            loaded_ = true;
            return;
        }
    }

    bool any = false;
    while (q.next()) {
        any = true;
        const long id = q.value(0).toLongLong();
        // Rows below 1 are never written by the program; a stray one is left alone.
        if (id < 1) continue;
        growTo(id);
        Value& v = values_[static_cast<size_t>(id)];
        v.n = q.value(1).isNull() ? 0.0f : q.value(1).toFloat();
        v.s = q.value(2).isNull() ? QString() : q.value(2).toString();
    }
    if (!any) {
        // An empty table gets the row 1 (0, empty), as the old program left it.
        QSqlQuery ins(db);
        if (!ins.exec(QStringLiteral("INSERT INTO C_Common_Parameter (Parameter_ID, Parameter_Value_N, "
                                     "Parameter_Value_S) VALUES (1, 0, NULL)")))
            throw DbError(morvalen::db::Meldung(ins.lastError()));
    }
    loaded_ = true;
}

void clCParameter::Write_Common_Parameter(long id, const Value& v) {
    using namespace morvalen::db;
    if (Beschaedigt(DB_Horoskop)) throw DbError(schaden_grund());
    const QVariant text = v.s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.s);
    QSqlDatabase db = handle(DB_Horoskop);
    QSqlQuery q(db);
    // Both slots are always written, whichever the caller changed.
    q.prepare(QStringLiteral(
        "UPDATE C_Common_Parameter SET Parameter_Value_N = ?, Parameter_Value_S = ? WHERE Parameter_ID = ?"));
    q.addBindValue(static_cast<double>(v.n));
    q.addBindValue(text);
    q.addBindValue(static_cast<qlonglong>(id));
    if (!q.exec()) throw DbError(morvalen::db::Meldung(q.lastError()));
    if (q.numRowsAffected() > 0) return;
    q.prepare(QStringLiteral(
        "INSERT INTO C_Common_Parameter (Parameter_ID, Parameter_Value_N, Parameter_Value_S) VALUES (?, ?, ?)"));
    q.addBindValue(static_cast<qlonglong>(id));
    q.addBindValue(static_cast<double>(v.n));
    q.addBindValue(text);
    if (!q.exec()) throw DbError(morvalen::db::Meldung(q.lastError()));
}

bool clCParameter::checkRead(long id, const char* title) {
    ensureLoaded();
    if (id < 1 || id > UpperBound()) {
        invalidId(id, title);
        return false;
    }
    return true;
}

float clCParameter::PSingle(long id) {
    if (!checkRead(id, "clCParameter.GetSingle")) return 0;
    return values_[static_cast<size_t>(id)].n;
}

QString clCParameter::PString(long id) {
    if (!checkRead(id, "clCParameter.GetString")) return QString();
    return values_[static_cast<size_t>(id)].s;
}

bool clCParameter::PBoolean(long id) {
    if (!checkRead(id, "clCParameter.GetBoolean")) return false;
    return values_[static_cast<size_t>(id)].n != 0;
}

bool clCParameter::prepareWrite(long id, const char* title) {
    ensureLoaded();
    if (id < 1) {
        invalidId(id, title);
        return false;
    }
    growTo(id);
    return true;
}

void clCParameter::schreiben(long id, const Value& neu) {
    // Memory takes the value only once the table has it: a failed write leaves both as they were.
    Write_Common_Parameter(id, neu);
    values_[static_cast<size_t>(id)] = neu;
}

void clCParameter::PSingle(long id, float value) {
    if (!prepareWrite(id, "clCParameter.WriteSingle")) return;
    Value neu = values_[static_cast<size_t>(id)];
    neu.n = value;
    schreiben(id, neu);
}

void clCParameter::PString(long id, const QString& value) {
    if (!prepareWrite(id, "clCParameter.WriteString")) return;
    Value neu = values_[static_cast<size_t>(id)];
    neu.s = value;
    schreiben(id, neu);
}

void clCParameter::PBoolean(long id, bool value) {
    if (!prepareWrite(id, "clCParameter.WriteBoolean")) return;
    Value neu = values_[static_cast<size_t>(id)];
    neu.n = value ? 1.0f : 0.0f;
    schreiben(id, neu);
}

bool Schaden_melden(const QString& titel) {
    if (!morvalen::db::Beschaedigt(morvalen::db::DB_Horoskop)) return false;
    Parameter_Fehler_melden(schaden_grund(), titel);
    return true;
}

void Parameter_Fehler_melden(const QString& grund, const QString& titel) {
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    morvalen::platform::MsgBox((englisch ? QStringLiteral("The setting could not be saved: ")
                                         : QStringLiteral("Die Einstellung konnte nicht gespeichert werden: ")) +
                                   grund,
                               morvalen::platform::vbOKOnly, titel);
}

bool Parameter_schreiben(const std::function<void()>& schreiben, const QString& titel) {
    try {
        schreiben();
        return true;
    } catch (const morvalen::db::DbError& e) {
        if (!titel.isEmpty()) Parameter_Fehler_melden(e.text(), titel);
        return false;
    }
}
