#include "platform/Textform.h"

#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace morvalen::textform {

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

// Lines end with CR LF when most of them do; the text keeps '\n' alone.
void zeilenenden(Text& n) {
    const qsizetype crlf = n.text.count(QLatin1String("\r\n"));
    n.form.crlf = crlf > 0 && 2 * crlf >= n.text.count(QLatin1Char('\n'));
    n.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (n.text.endsWith(QLatin1Char('\n'))) n.text.chop(1);
}

}  // namespace

Text Lies_Bytes(const QByteArray& bytes) {
    Text n;
    const bool bom = bytes.startsWith(kBom);
    if (aus_utf8(QByteArrayView(bytes).sliced(bom ? kBom.size() : 0), n.text)) {
        n.form.bom = bom;
    } else if (aus_utf16(bytes, n.text, n.form.kodierung)) {
        n.form.bom = true;
    } else {
        n.text = aus_1252(bytes);
        n.form.kodierung = Kodierung::Windows1252;
    }
    zeilenenden(n);
    return n;
}

Text Lies_Zeilenweise(const QByteArray& bytes, qsizetype* gemischt) {
    if (gemischt) *gemischt = -1;
    Text n = Lies_Bytes(bytes);
    if (n.form.kodierung != Kodierung::Windows1252 || bytes.startsWith(kBom16LE) || bytes.startsWith(kBom16BE))
        return n;
    const bool bom = bytes.startsWith(kBom);
    const QByteArrayView rest = QByteArrayView(bytes).sliced(bom ? kBom.size() : 0);
    // The mark of UTF-8 counts as a line in UTF-8: an editor put it there for the text behind it.
    bool utf8 = bom;
    qsizetype erste_1252 = -1;
    QString text;
    text.reserve(rest.size());
    qsizetype anfang = 0;
    for (qsizetype nummer = 0; anfang <= rest.size(); ++nummer) {
        qsizetype ende = rest.indexOf('\n', anfang);
        if (ende < 0) ende = rest.size();
        const QByteArrayView zeile = rest.sliced(anfang, ende - anfang);
        QString z;
        if (aus_utf8(zeile, z)) {
            utf8 = utf8 || std::any_of(zeile.begin(), zeile.end(), [](char c) { return c & 0x80; });
        } else {
            z = aus_1252(zeile);
            if (erste_1252 < 0) erste_1252 = nummer;
        }
        text += z;
        if (ende < rest.size()) text += QLatin1Char('\n');
        anfang = ende + 1;
    }
    // The code page throughout: read as a whole, as before.
    if (!utf8) return n;
    n.text = text;
    n.form.bom = bom;
    zeilenenden(n);
    if (gemischt) *gemischt = erste_1252;
    return n;
}

Form Schreibform(const QString& text, const Form& form) {
    QByteArray bytes;
    if (form.kodierung != Kodierung::Windows1252 || in_1252(text, bytes)) return form;
    return Form{Kodierung::Utf8, true, form.crlf};
}

QByteArray Bytes(const QString& text, const Form& form) {
    QString t = text + QLatin1Char('\n');
    if (form.crlf) t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const Form f = Schreibform(t, form);
    if (f.kodierung == Kodierung::Utf16LE || f.kodierung == Kodierung::Utf16BE) return in_utf16(t, f.kodierung);
    if (f.kodierung == Kodierung::Windows1252) {
        QByteArray bytes;
        in_1252(t, bytes);
        return bytes;
    }
    return f.bom ? kBom + t.toUtf8() : t.toUtf8();
}

}  // namespace morvalen::textform
