#include "dbcore/DBService2_Orte.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"
#include "platform/Auslassung.h"

using morvalen::db::DbError;

namespace DBService2 {

namespace {

// A pattern with more case forms than this narrows by its shorter prefix only.
constexpr int MaxPrefixForms = 8;

QSqlDatabase orte() {
    QSqlDatabase db = morvalen::db::handle(morvalen::db::DB_Orte);
    if (!db.isOpen()) throw DbError(QStringLiteral("Die Ortsdatenbank ist nicht geöffnet"));
    return db;
}

void run(QSqlQuery& q, const QString& sql, const QVariantList& binds) {
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError(morvalen::db::Meldung(q.lastError()));
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) throw DbError(morvalen::db::Meldung(q.lastError()));
}

bool isWildcard(QChar c) {
    return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[');
}

bool isS(QChar c) { return c == QLatin1Char('s') || c == QLatin1Char('S'); }

}  // namespace

// The literal start of a pattern in every spelling the index can tell apart. The column's
// NOCASE collation ignores the case of ASCII letters only, so each non-ASCII letter adds its
// case forms (Mü, MÜ). The prefix ends before a wildcard, before "ss" and before a character
// whose case folding is longer than itself (ß), because those fold into one another; what the
// prefix covers is then compared exactly by LIKE. (Compatibility letters that fold into ASCII,
// such as the Kelvin sign, are not looked for under the ASCII letter; no place name has them.)
QStringList namePrefixForms(const QString& userPattern) {
    QStringList forms{QString()};
    for (qsizetype i = 0; i < userPattern.size(); ++i) {
        const QChar c = userPattern[i];
        if (isWildcard(c) || c.isSurrogate()) break;
        if (c.unicode() < 0x80) {
            if (isS(c) && i + 1 < userPattern.size() && isS(userPattern[i + 1])) break;
            for (QString& f : forms) f += c;
            continue;
        }
        const QString folded = morvalen::db::foldCase(QString(c));
        if (folded.size() != 1) break;
        QStringList variants;
        for (QChar v : {c, c.toLower(), c.toUpper(), c.toTitleCase()})
            if (!variants.contains(QString(v)) && morvalen::db::foldCase(QString(v)) == folded) variants << QString(v);
        if (forms.size() * variants.size() > MaxPrefixForms) break;
        QStringList next;
        for (const QString& f : forms)
            for (const QString& v : variants) next << f + v;
        forms = next;
    }
    if (forms.size() == 1 && forms.front().isEmpty()) return {};
    return forms;
}

NameFilter nameFilter(const QString& column, const QString& userPattern) {
    NameFilter f;
    const QStringList forms = namePrefixForms(userPattern);
    // Above every text that begins with the prefix: the highest code point appended.
    const QString top = QString::fromUcs4(U"\U0010FFFF");
    QStringList ranges;
    for (const QString& p : forms) {
        ranges << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
        f.binds << p << p + top;
    }
    const morvalen::db::LikePattern like = morvalen::db::likeFromUserPattern(userPattern);
    f.sql = QStringLiteral("%1 LIKE ? ESCAPE ?").arg(column);
    f.binds << like.pattern << QString(like.escape);
    if (!ranges.isEmpty()) f.sql = QStringLiteral("(%1) AND %2").arg(ranges.join(QStringLiteral(" OR ")), f.sql);
    return f;
}

void Fill_ListOrte(morvalen::platform::ComboTarget& list, qint64 landId, const QString& pattern,
                   const QString& currentPlace) {
    list.clear();
    QStringList where;
    QVariantList binds;
    if (landId > 0) {
        where << QStringLiteral("\"Land.ID\" = ?");
        binds << landId;
    }
    if (!pattern.isEmpty()) {
        const NameFilter f = nameFilter(QStringLiteral("\"Ort.Name\""), pattern);
        where << f.sql;
        binds << f.binds;
    }
    if (where.isEmpty()) return;
    QSqlQuery q(orte());
    run(q,
        QStringLiteral("SELECT \"Ort.ID\", \"Ort.Name\", Region, \"Land.Name\" FROM V_Ort_Land WHERE %1 "
                       "ORDER BY \"Ort.Name\" COLLATE JETNOCASE, \"Land.Name\" COLLATE JETNOCASE, \"Ort.ID\"")
            .arg(where.join(QStringLiteral(" AND "))),
        binds);
    std::vector<QString> names;
    while (q.next()) {
        const QString name = q.value(1).toString();
        // A place without a region shows a blank there.
        QString region = q.value(2).isNull() ? QStringLiteral(" ") : q.value(2).toString();
        // A name or region longer than its column ends in "…" there.
        const QString line =
            morvalen::platform::Spaltentext(name, Namensspalte - 2).leftJustified(Namensspalte, QLatin1Char(' ')) +
            morvalen::platform::Spaltentext(region, Regionsspalte - 2).leftJustified(Regionsspalte, QLatin1Char(' ')) +
            q.value(3).toString();
        list.addItem(line, q.value(0).toLongLong());
        names.push_back(name);
    }
    if (names.empty()) return;
    int exact = -1, prefix = -1;
    const QString foldedCurrent = morvalen::db::foldCase(currentPlace);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (morvalen::db::compareNoCase(names[i], currentPlace) == 0) exact = i;
        if (prefix < 0 && morvalen::db::foldCase(names[i]).startsWith(foldedCurrent)) prefix = i;
    }
    list.setCurrentIndex(exact >= 0 ? exact : (prefix >= 0 ? prefix : 0));
}

void Fill_Combo_Land(morvalen::platform::ComboTarget& combo, QString& land) {
    if (land.isEmpty()) {
        QString fallback = QStringLiteral("Österreich");
        QSqlQuery h(morvalen::db::handle(morvalen::db::DB_Horoskop));
        run(h, QStringLiteral("SELECT Ort_ID FROM C_Aktuelles_Horoskop LIMIT 1"), {});
        if (h.next() && !h.value(0).isNull()) {
            Ort_Daten od;
            od.Ort_ID = h.value(0).toLongLong();
            if (Load_Ort(od) == 1) fallback = od.Land;
        }
        land = fallback;
    }
    combo.clear();
    QSqlQuery q(orte());
    run(q, QStringLiteral("SELECT ID, Name FROM Land ORDER BY Name COLLATE JETNOCASE, ID"), {});
    int selected = -1;
    while (q.next()) {
        const QString name = q.value(1).toString();
        combo.addItem(name, q.value(0).toLongLong());
        if (morvalen::db::compareNoCase(name, land) == 0) selected = combo.count() - 1;
    }
    if (combo.count() == 0) return;
    combo.setCurrentIndex(selected >= 0 ? selected : 0);
}

NameFilter ortsfilter(const QString& ort, const QString& land) {
    NameFilter f = nameFilter(QStringLiteral("\"Ort.Name\""), ort);
    if (!land.isEmpty()) {
        const morvalen::db::LikePattern like = morvalen::db::likeFromUserPattern(land);
        f.sql += QStringLiteral(" AND \"Land.Name\" LIKE ? ESCAPE ?");
        f.binds << like.pattern << QString(like.escape);
    }
    return f;
}

QString alsMuster(const QString& name) {
    QString out;
    for (QChar c : name) {
        if (isWildcard(c)) {
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

qint16 Find_Ort(Ort_Daten& od) {
    const NameFilter f = ortsfilter(od.Ort, od.Land);
    // A fixed order, so that the first of several matches is the same on every run.
    QSqlQuery q(orte());
    run(q,
        QStringLiteral("SELECT \"Ort.ID\" FROM V_Ort_Land WHERE %1 "
                       "ORDER BY \"Ort.Name\" COLLATE JETNOCASE, \"Land.Name\" COLLATE JETNOCASE, \"Ort.ID\"")
            .arg(f.sql),
        f.binds);
    if (!q.next()) return 0;
    const qint64 first = q.value(0).toLongLong();
    const bool several = q.next();
    q.finish();
    od.Ort_ID = first;
    const qint16 loaded = Load_Ort(od);
    if (loaded != 1) return 0;
    return several ? 2 : 1;
}

qint16 Load_Ort(Ort_Daten& od) {
    QSqlQuery q(orte());
    run(q,
        QStringLiteral("SELECT \"Ort.Name\", \"Land.Name\", Länge, Breite, Name_kurz, Verschiebung "
                       "FROM V_Ort_all WHERE \"Ort.ID\" = ?"),
        {od.Ort_ID});
    if (!q.next()) return 0;
    od.Ort = q.value(0).toString();
    od.Land = q.value(1).toString();
    od.Laenge = q.value(2).toFloat();
    od.Breite = q.value(3).toFloat();
    od.Zeitzone_Kurzname = q.value(4).toString();
    od.Zeitzone = q.value(5).toFloat();
    return 1;
}

}  // namespace DBService2
