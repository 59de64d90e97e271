#include "dbcore/DBService2_Horoskop.h"

#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "platform/Paths.h"

namespace DBService2 {

QString Notizdateiname(qint64 id) {
    if (id < 0) id = 0;
    return QStringLiteral("N%1.TXT").arg(id, 7, 10, QLatin1Char('0'));
}

QString Notizdatei(qint64 id) { return morvalen::platform::Paths::notesFolder() + Notizdateiname(id); }

qint64 Notiz_ID(const QString& dateiname) {
    if (!dateiname.startsWith(QLatin1Char('N')) || !dateiname.endsWith(QLatin1String(".TXT"))) return 0;
    bool zahl = false;
    const qint64 id = QStringView(dateiname).mid(1, dateiname.size() - 5).toLongLong(&zahl);
    return zahl && id > 0 && Notizdateiname(id) == dateiname ? id : 0;
}

void Delete_Horoskop(qint64 id) {
    using namespace morvalen::db;
    const QSqlDatabase db = handle(DB_Horoskop);
    {
        Savepoint sp(db, QStringLiteral("Delete_Horoskop"));
        // The chart's own row goes last; History rows go too, so that a history entry can never
        // open a chart that no longer exists (ids are never given out again).
        static const char* const statements[] = {
            "DELETE FROM \"Person_Ref\" WHERE \"Person_from\" = ?",
            "DELETE FROM \"Planet\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Häuser\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Energie_Beziehung\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Verteilung\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Suchwörter\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Aspekt\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"History\" WHERE \"Person_ID\" = ?",
            "DELETE FROM \"Person\" WHERE \"id\" = ?",
        };
        for (const char* sql : statements) execBound(db, QString::fromUtf8(sql), {QVariant::fromValue<qlonglong>(id)});
        sp.release();
    }
    // The notes file is left as it is, under its own name: it is the user's text, and a backup
    // restored later brings the chart back with its id, which finds its notes there again.
}

}  // namespace DBService2
