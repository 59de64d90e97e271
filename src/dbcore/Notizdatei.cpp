#include "dbcore/Notizdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "dbcore/DBService2_Horoskop.h"

namespace morvalen::notiz {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kBom16LE("\xFF\xFE");
const QByteArray kBom16BE("\xFE\xFF");

// Windows-1252 at 0x80-0x9F; the five bytes the code page leaves free read as the control
// characters of the same number, as Windows itself reads them, so that every byte has a
// character and comes back as itself.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString aus_1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* z = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *z++ = QChar(b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b));
    }
    return text;
}

// False when the text holds a character the code page lacks.
bool in_1252(const QString& text, QByteArray& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        const auto* stelle = std::find(std::begin(k1252), std::end(k1252), u);
        if (stelle == std::end(k1252)) return false;
        bytes += static_cast<char>(0x80 + (stelle - std::begin(k1252)));
    }
    return true;
}

// The text of bytes that are UTF-8, false for any other bytes. Only bytes that UTF-8 gives back
// exactly as they are count: a note read so is written as it was.
bool aus_utf8(QByteArrayView bytes, QString& text) {
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    text = utf8.decode(bytes);
    return !utf8.hasError() && text.toUtf8() == bytes;
}

QByteArray in_utf16(const QString& text, Kodierung kodierung) {
    const bool le = kodierung == Kodierung::Utf16LE;
    QByteArray bytes = le ? kBom16LE : kBom16BE;
    bytes.reserve(bytes.size() + 2 * text.size());
    for (const QChar c : text) {
        const auto hoch = static_cast<char>(c.unicode() >> 8), tief = static_cast<char>(c.unicode() & 0xFF);
        bytes += le ? tief : hoch;
        bytes += le ? hoch : tief;
    }
    return bytes;
}

// The text of bytes that are UTF-16 behind their byte-order mark, false for any other bytes. A
// half character or half a surrogate pair is not UTF-16: such a file is read byte by byte.
bool aus_utf16(const QByteArray& bytes, QString& text, Kodierung& kodierung) {
    if (bytes.size() % 2 != 0) return false;
    if (bytes.startsWith(kBom16LE))
        kodierung = Kodierung::Utf16LE;
    else if (bytes.startsWith(kBom16BE))
        kodierung = Kodierung::Utf16BE;
    else
        return false;
    const bool le = kodierung == Kodierung::Utf16LE;
    text.resize((bytes.size() - 2) / 2);
    for (qsizetype i = 2; i < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        text[(i - 2) / 2] = QChar(static_cast<char16_t>(le ? a | b << 8 : a << 8 | b));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

}  // namespace

Notiz Lies_Bytes(const QByteArray& bytes) {
    Notiz n;
    const bool bom = bytes.startsWith(kBom);
    if (aus_utf8(QByteArrayView(bytes).sliced(bom ? kBom.size() : 0), n.text)) {
        n.form.bom = bom;
    } else if (aus_utf16(bytes, n.text, n.form.kodierung)) {
        n.form.bom = true;
    } else {
        n.text = aus_1252(bytes);
        n.form.kodierung = Kodierung::Windows1252;
    }
    const qsizetype crlf = n.text.count(QLatin1String("\r\n"));
    n.form.crlf = crlf > 0 && 2 * crlf >= n.text.count(QLatin1Char('\n'));
    n.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (n.text.endsWith(QLatin1Char('\n'))) n.text.chop(1);
    return n;
}

QByteArray Bytes(const QString& text, const Form& form) {
    QString t = text + QLatin1Char('\n');
    if (form.crlf) t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (form.kodierung == Kodierung::Utf16LE || form.kodierung == Kodierung::Utf16BE)
        return in_utf16(t, form.kodierung);
    if (form.kodierung == Kodierung::Windows1252) {
        QByteArray bytes;
        if (in_1252(t, bytes)) return bytes;
        return t.toUtf8();
    }
    return form.bom ? kBom + t.toUtf8() : t.toUtf8();
}

bool Lies(const QString& path, Notiz& notiz, QString* grund) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (grund) *grund = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (grund) *grund = f.errorString();
        return false;
    }
    notiz = Lies_Bytes(bytes);
    return true;
}

bool Schreibe(const QString& path, const Notiz& notiz, QString* grund) {
    // The notes command makes a deleted notes folder again; saving a note does the same.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // Unbuffered, and written until every byte is taken: a write the disk cuts short (it is full)
    // only returns fewer bytes, which a buffered save would commit as the whole note. The next
    // write then fails with the system's reason, and the old file stays.
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray bytes = Bytes(notiz.text, notiz.form);
    for (qint64 geschrieben = 0; ok && geschrieben < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        ok = n > 0;
        geschrieben += n;
    }
    ok = ok && f.commit();
    if (!ok && grund) *grund = f.errorString();
    return ok;
}

Anlage Anlegen(const QString& folder, qint64 id, const QString& name) {
    Anlage a;
    // Every chart that is not stored would otherwise share the notes of number 0, headed with
    // the name of whichever came first.
    if (id <= 0) {
        a.ergebnis = Anlage::Ungespeichert;
        return a;
    }
    a.path = folder + DBService2::Notizdateiname(id);
    const QFileInfo fi(a.path);
    if ((fi.exists() && !fi.isDir()) || Schreibe(a.path, Notiz{name, Form{}}, &a.grund)) a.ergebnis = Anlage::Da;
    return a;
}

QString Beiseite_Pfad(const QString& folder, qint64 id, const QString& name) {
    // Neither the separators nor the characters Windows refuses in a name: the folder may be
    // shared with the older installation.
    QString wer;
    for (const QChar c : name.simplified()) {
        const bool verboten = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        wer += verboten ? QLatin1Char('_') : c;
    }
    // A long name is cut, never inside a character of two code units.
    if (wer.size() > 60) wer.truncate(wer.at(59).isHighSurrogate() ? 59 : 60);
    wer = wer.trimmed();
    const QString stamm = DBService2::Notizdateiname(id).chopped(4) + QStringLiteral(" gelöscht") +
                          (wer.isEmpty() ? QString() : QStringLiteral(" (") + wer + QLatin1Char(')'));
    QString path = folder + stamm + QStringLiteral(".TXT");
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder + stamm + QStringLiteral(" %1.TXT").arg(n);
    return path;
}

bool Beiseitelegen(const QString& folder, qint64 id, const QString& name, QString* grund) {
    if (id <= 0 || folder.isEmpty()) return true;
    QFile f(folder + DBService2::Notizdateiname(id));
    // Only a file that is not there has nothing to set aside: one the folder hides (no right to
    // look into it) is there all the same and stays.
    std::error_code fehler;
    const auto art = std::filesystem::status(QFile::encodeName(f.fileName()).toStdString(), fehler).type();
    if (art == std::filesystem::file_type::not_found) return true;
    if (fehler) {
        if (grund) *grund = QString::fromStdString(fehler.message());
        return false;
    }
    // The rename never replaces a note set aside before (Beiseite_Pfad chose a free name).
    if (f.rename(Beiseite_Pfad(folder, id, name))) return true;
    if (grund) *grund = f.errorString();
    return false;
}

bool Fremde_beiseitelegen(const QString& folder, qint64 id, QString* grund) {
    if (id <= 0 || folder.isEmpty()) return true;
    Notiz n;
    Lies(folder + DBService2::Notizdateiname(id), n);
    return Beiseitelegen(folder, id, n.text.section(QLatin1Char('\n'), 0, 0), grund);
}

bool Vom_Programm(const QString& dateiname) {
    static const QRegularExpression muster(QStringLiteral("^N\\d{7,}( gelöscht( \\(.*\\))?( \\d+)?)?\\.TXT$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(dateiname).hasMatch();
}

QString Ungespeichert_Text(bool englisch) {
    return englisch ? QStringLiteral("Notes are kept for saved charts only. Please save the chart first.")
                    : QStringLiteral(
                          "Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das "
                          "Horoskop zuerst.");
}

}  // namespace morvalen::notiz
