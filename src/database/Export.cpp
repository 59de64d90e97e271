#include "database/Export.h"

#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>

#include "dbcore/Db.h"

namespace morvalen::exportdaten {

namespace {

// The stored clock time in the locale's long time format, without a zone (a clock time of a
// chart has none); a text that is no time is written as it stands.
QString Zeittext(const QVariant& zeit) {
    const QString stored = zeit.toString();
    QTime t = QTime::fromString(stored, QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(stored, QStringLiteral("H:mm:ss"));
    if (!t.isValid()) return stored;
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t')).remove(QStringLiteral("(")).remove(QStringLiteral(")"));
    return QLocale().toString(t, format.trimmed());
}

QString Zahl(const QVariant& v) { return QString::number(v.toLongLong()); }

}  // namespace

QString Textfeld(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

Ergebnis Exportiere(long typId, const QString& path) {
    Ergebnis r;
    QSqlQuery q(db::handle(db::DB_Horoskop));
    QString sql = QStringLiteral(
        "SELECT \"Person.Name\", \"Tag\", \"Monat\", \"Jahr\", \"zeit\", "
        "\"C_Horoskop_Arten_Def.Name\" FROM \"vPerson_short\"");
    if (typId != 0) sql += QStringLiteral(" WHERE \"Typ_ID\" = ?");
    sql += QStringLiteral(" ORDER BY \"id\"");
    if (!q.prepare(sql)) throw db::DbError(db::Meldung(q.lastError()));
    if (typId != 0) q.addBindValue(static_cast<qlonglong>(typId));
    if (!q.exec()) throw db::DbError(db::Meldung(q.lastError()));
    if (!q.next()) {
        r.status = Status::Keine_Daten;
        return r;
    }
    QSaveFile out(path);
    // Unbuffered: the save commits a buffer whose last write to the disk failed as if it were
    // written (a file cut short at a full disk).
    if (path.trimmed().isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.fehler = path.trimmed().isEmpty() ? QStringLiteral("-") : out.errorString();
        return r;
    }
    do {
        const QString line = Textfeld(q.value(0).toString()) + QLatin1Char(',') + Zahl(q.value(1)) + QLatin1Char(',') +
                             Zahl(q.value(2)) + QLatin1Char(',') + Zahl(q.value(3)) + QLatin1Char(',') +
                             Textfeld(Zeittext(q.value(4))) + QLatin1Char(',') + Textfeld(q.value(5).toString()) +
                             QStringLiteral("\r\n");
        // Written until every byte is taken: a write the disk cuts short (it is full) only returns
        // fewer bytes. The next write then fails with the system's reason, and the file that was
        // there stays.
        const QByteArray bytes = line.toUtf8();
        for (qint64 geschrieben = 0; geschrieben < bytes.size();) {
            const qint64 n = out.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
            if (n <= 0) {
                r.fehler = out.errorString();
                r.zeilen = 0;
                out.cancelWriting();
                return r;
            }
            geschrieben += n;
        }
        ++r.zeilen;
    } while (q.next());
    if (!out.commit()) {
        r.fehler = out.errorString();
        r.zeilen = 0;
        return r;
    }
    r.status = Status::Geschrieben;
    return r;
}

}  // namespace morvalen::exportdaten
