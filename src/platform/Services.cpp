/*
 * Keeps a trace file that opens itself on the first write, and picks single fields out of a
 * separated text. Write_Trace and Close_Trace share one static state: it starts closed, the first
 * active write turns it open or failed, and Close_Trace puts it back.
 */
#include "platform/Services.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <cstdio>
#include <memory>

#include "platform/Paths.h"

bool Trace_aktiv = false;

namespace {

struct TraceState {
    bool open = false;
    bool failed = false;  // the file could not be created in this run: trace nothing more
    std::unique_ptr<QFile> file;
    QString fileName;
};

TraceState& traceState() {
    static TraceState state;
    return state;
}

void writeRecord(QFile& file, const QStringList& fields) {
    QString line;
    for (const QString& f : fields) {
        // The test sees the quotes already written, so an empty first field still gets its comma:
        // "" and "a" give "","a".
        if (!line.isEmpty()) line += QLatin1Char(',');
        line += QLatin1Char('"') + f + QLatin1Char('"');
    }
    line += QStringLiteral("\r\n");
    file.write(line.toUtf8());
    file.flush();
}

}  // namespace

namespace COMMON {

void Write_Trace(const QString& text) {
    if (!Trace_aktiv) return;
    TraceState& t = traceState();
    if (t.failed) return;
    if (!t.open) {
        t.fileName = morvalen::platform::Paths::dataFolder() + QStringLiteral("Error.trc");
        t.file = std::make_unique<QFile>(t.fileName);
        if (!t.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "Trace file %s cannot be written: %s\n", qPrintable(t.fileName),
                         qPrintable(t.file->errorString()));
            t.file.reset();
            // Later calls return early on this flag, so the open is not retried and the message
            // appears once.
            t.failed = true;
            return;
        }
        t.open = true;
        QLocale locale;
        writeRecord(*t.file, {locale.toString(QDate::currentDate(), QLocale::ShortFormat),
                              locale.toString(QTime::currentTime(), QLocale::LongFormat)});
    }
    writeRecord(*t.file, {text});
}

void Close_Trace() {
    TraceState& t = traceState();
    // Destroying the QFile closes it. As failed is cleared too, the next write tries to create the
    // file again.
    t.file.reset();
    t.open = false;
    t.failed = false;
    t.fileName.clear();
}

}  // namespace COMMON

namespace Service {

QString Get_Token(const QString& text, int n, const QString& separator) {
    qsizetype pos = 0;
    // Skips n - 1 separators, so n of 1 or less gives the first field. For "a;b;c" and n = 2, pos
    // becomes 2 and end 3, which gives "b".
    for (; n > 1; --n) {
        qsizetype found = text.indexOf(separator, pos, Qt::CaseSensitive);
        if (found < 0) return separator;
        pos = found + separator.size();
    }
    qsizetype end = text.indexOf(separator, pos, Qt::CaseSensitive);
    return end < 0 ? text.mid(pos) : text.mid(pos, end - pos);
}

}  // namespace Service
