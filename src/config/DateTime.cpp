/*
 * Converts calendar dates, clock times and time offsets between text and numbers, with the order
 * and separator of dates taken from the default locale. The detected format is kept in two
 * globals, which the date operations that depend on it refresh before reading, so no set-up call
 * is needed beforehand. Typed dates are split and checked, rewritten with a four-digit year and
 * then tested by the same reader that serves the day.month.year texts, which are first rearranged
 * to suit it. Clock times pass through one checker that normalises them to hh:mm:ss, and both the
 * date-with-time reader and the offset reader build on that form.
 */
#include "config/DateTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>

#include "config/Sprachindex.h"
#include "config/clCParameter.h"
#include "platform/Messages.h"
#include "platform/Services.h"
#include "platform/plain/BasicText.h"

namespace DateTime {

int PC_Datumsformat = 0;
QString PC_Datumstrenner;

namespace {

QString fmt(double value, const char* mask) { return QString::fromStdString(morvalen::basic::Format(value, mask)); }

double val(const QString& text) { return morvalen::basic::Val(text.toStdString()); }

// Order of the parts of a date for a format code.
enum class Order { DayFirst, MonthFirst, YearFirst };

// Codes 4 and 6 take the default branch, and so does the initial 0 that stands before the first
// detection.
Order orderOf(int code) {
    switch (code) {
        case 1:
        case 2:
        case 5:
            return Order::DayFirst;
        case 3:
            return Order::MonthFirst;
        default:
            return Order::YearFirst;
    }
}

// A whole number of digits only (blanks around it allowed).
bool wholeNumber(const QString& part, int& value) {
    const QString t = part.trimmed();
    // At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // Signs and non-ASCII digits fail the loop below, and value is then left untouched.
    if (t.isEmpty() || t.size() > 9) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = t.toInt();
    return true;
}

}  // namespace

void Get_PC_Datumsformat() {
    struct Pattern {
        const char* kurz;
        const char* lang;
        int code;
        const char* trenner;
    };
    // The sample date makes the order unambiguous: 23 can only be a day, 10 is the month and 03
    // the year, so no two rows share a text. Each row accepts the two-digit and the four-digit
    // year, and the match must be exact: a locale that adds a blank or another mark falls through
    // to the ISO order.
    static const Pattern patterns[] = {
        {"23.10.03", "23.10.2003", 1, "."}, {"23/10/03", "23/10/2003", 2, "/"}, {"10/23/03", "10/23/2003", 3, "/"},
        {"03/10/23", "2003/10/23", 4, "/"}, {"23-10-03", "23-10-2003", 5, "-"}, {"03-10-23", "2003-10-23", 6, "-"},
    };
    const QString pc = QLocale().toString(QDate(2003, 10, 23), QLocale::ShortFormat);
    for (const Pattern& p : patterns) {
        if (pc == QLatin1String(p.kurz) || pc == QLatin1String(p.lang)) {
            PC_Datumsformat = p.code;
            PC_Datumstrenner = QLatin1String(p.trenner);
            return;
        }
    }
    // A short date of another shape (month names, other separators): the ISO order serves every
    // user and needs no message at each date.
    PC_Datumsformat = 6;
    PC_Datumstrenner = QStringLiteral("-");
}

QString Get_Datumsmaske() {
    Get_PC_Datumsformat();
    const bool english = Config_Parameter.PSingle(Par_Sprache) == 2;
    const QString tt = english ? QStringLiteral("DD") : QStringLiteral("TT");
    const QString mm = QStringLiteral("MM");
    const QString jjjj = english ? QStringLiteral("YYYY") : QStringLiteral("JJJJ");
    const QString& s = PC_Datumstrenner;
    // The locale decides the order and the separator, the language only the letters, so a German
    // PC with English windows shows DD.MM.YYYY.
    switch (orderOf(PC_Datumsformat)) {
        case Order::DayFirst:
            return tt + s + mm + s + jjjj;
        case Order::MonthFirst:
            return mm + s + tt + s + jjjj;
        default:
            return jjjj + s + mm + s + tt;
    }
}

QString FormatDatumstring(int Jahr, int Monat, int Tag) {
    Get_PC_Datumsformat();
    const QString& s = PC_Datumstrenner;
    switch (PC_Datumsformat) {
        // Two-digit day and month, as the date mask (TT.MM.JJJJ) asks the user to type them.
        case 1:
        case 2:
        case 5:
            return fmt(Tag, "00") + s + fmt(Monat, "00") + s + fmt(Jahr, "0000");
        case 3:
            return fmt(Monat, "00") + s + fmt(Tag, "00") + s + fmt(Jahr, "0000");
        case 4:
        case 6:
            return fmt(Jahr, "0000") + s + fmt(Monat, "00") + s + fmt(Tag, "00");
        default:
            morvalen::platform::MsgBox(QStringLiteral("Error in FormatDatumstring ") +
                                       QString::fromStdString(morvalen::basic::Str(PC_Datumsformat)));
            return QString();
    }
}

QString FormatZeitstring(const QTime& zeit) {
    // The letter t is the zone placeholder in a Qt time format. Removing it can leave a blank at
    // the end, which trimmed() takes off before the time is formatted.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(zeit, format.trimmed());
}

QString Monatsname(int Monat, int Format) {
    if (Monat < 1 || Monat > 12 || Format < 1 || Format > 3) return QString();
    if (Format == 3) return QString::number(Monat);
    // The stand-alone form is the name as a list or a heading shows it ("März", not the genitive
    // some languages use inside a date).
    const QLocale sprache(Sprachindex() == 2 ? QLocale::English : QLocale::German);
    // Only the language comes from the program; the three-letter form is cut from the full name,
    // so "März" gives "Mär" and not a locale's own abbreviation.
    const QString name = sprache.standaloneMonthName(Monat, QLocale::LongFormat);
    return Format == 2 ? name.left(3) : name;
}

QString FormatDatumstringTM(int Monat, int Tag) {
    Get_PC_Datumsformat();
    const QString& s = PC_Datumstrenner;
    switch (PC_Datumsformat) {
        case 1:
        case 2:
        case 5:
            return fmt(Tag, "0") + s + fmt(Monat, "0");
        case 3:
        // Without a year, the year-first codes reduce to month before day: 3 July is 7/3 with code
        // 4 and 7-3 with code 6.
        case 4:
        case 6:
            return fmt(Monat, "0") + s + fmt(Tag, "0");
        default:
            morvalen::platform::MsgBox(QStringLiteral("Error in FormatDatumstringTM ") +
                                       QString::fromStdString(morvalen::basic::Str(PC_Datumsformat)));
            return QString();
    }
}

QDate Read_PC_Date(const QString& text) {
    Get_PC_Datumsformat();
    // Any of the three separators is accepted, even mixed, whatever the PC's own one is; only the
    // order of the parts follows the PC. EuroDate_to_PC relies on this when it joins its parts
    // with "/".
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[./-]")));
    if (parts.size() != 3) return QDate();
    int n[3];
    for (int i = 0; i < 3; ++i)
        if (!wholeNumber(parts[i], n[i])) return QDate();
    int y, m, d, yearPart;
    switch (orderOf(PC_Datumsformat)) {
        case Order::DayFirst:
            d = n[0], m = n[1], y = n[2], yearPart = 2;
            break;
        case Order::MonthFirst:
            m = n[0], d = n[1], y = n[2], yearPart = 2;
            break;
        default:
            y = n[0], m = n[1], d = n[2], yearPart = 0;
            break;
    }
    // The century is added according to the number of characters typed, not the value: "29"
    // becomes 2029 and "30" becomes 1930, while "0029" stays 29 and is refused by the range check
    // below. Check_Datumstring depends on this difference.
    if (parts[yearPart].trimmed().size() <= 2) y += y < 30 ? 2000 : 1900;
    if (y < kErstesJahr || y > kLetztesJahr) return QDate();
    return QDate(y, m, d);  // invalid for days that do not exist
}

bool Check_Datumstring(QString& text, int& Jahr, int& Monat, int& Tag) {
    Get_PC_Datumsformat();
    const QString t = text.trimmed();
    const qsizetype first = t.indexOf(PC_Datumstrenner);
    if (first < 0) return false;
    const qsizetype second = t.indexOf(PC_Datumstrenner, first + PC_Datumstrenner.size());
    if (second < 0) return false;
    // The offsets of 1 assume a separator of one character, which holds for every separator
    // Get_PC_Datumsformat sets. A third separator stays inside the last part and makes wholeNumber
    // refuse it.
    const QString parts[3] = {t.left(first), t.mid(first + 1, second - first - 1), t.mid(second + 1)};
    // The pointers send each part straight to the caller's variable in the PC's order, which is
    // why parts read before a faulty one remain set.
    int* targets[3];
    switch (orderOf(PC_Datumsformat)) {
        case Order::DayFirst:
            targets[0] = &Tag, targets[1] = &Monat, targets[2] = &Jahr;
            break;
        case Order::MonthFirst:
            targets[0] = &Monat, targets[1] = &Tag, targets[2] = &Jahr;
            break;
        default:
            targets[0] = &Jahr, targets[1] = &Monat, targets[2] = &Tag;
            break;
    }
    for (int i = 0; i < 3; ++i)
        if (!wholeNumber(parts[i], *targets[i])) return false;
    // Rewriting comes before the test on purpose: the year is padded to four digits, so "03"
    // reaches Read_PC_Date as "0003", gets no century and is refused as year 3. The text stays
    // rewritten even when the date turns out not to exist.
    text = FormatDatumstring(Jahr, Monat, Tag);
    return Monat >= 1 && Monat <= 12 && Tag >= 1 && Tag <= 31 && Read_PC_Date(text).isValid();
}

int Check_Zeitstring(QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        text.clear();
        return 0;
    }
    bool pm = false, am = false;
    // A suffix counts only if at least one character stands before it. A blank left between the
    // time and the suffix is skipped in the loop below.
    if (t.size() >= 3) {
        const QString suffix = t.right(2).toUpper();
        if (suffix == QLatin1String("AM")) am = true;
        if (suffix == QLatin1String("PM")) pm = true;
        if (am || pm) t.chop(2);
    }
    QString clean;
    for (QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            clean += c;
        else if (c == QLatin1Char('.') || c == QLatin1Char(':'))
            clean += QLatin1Char(':');
        else if (c == QLatin1Char(' '))
            continue;
        else {
            text.clear();
            return 0;
        }
    }
    const qsizetype c1 = clean.indexOf(QLatin1Char(':'));
    // Missing parts count as zero, so "9 AM" has only an hour and gives 09:00:00.
    const qsizetype c2 = c1 < 0 ? -1 : clean.indexOf(QLatin1Char(':'), c1 + 1);
    double h = val(c1 < 0 ? clean : clean.left(c1));
    double m = c1 < 0 ? 0 : val(c2 < 0 ? clean.mid(c1 + 1) : clean.mid(c1 + 1, c2 - c1 - 1));
    double s = c2 < 0 ? 0 : val(clean.mid(c2 + 1));
    // Noon is already 12 and must not move: "12:15 PM" stays 12:15, while "7:30 pm" becomes 19:30.
    if (pm && h < 12) h += 12;
    if (am && h == 12) h = 0;  // 12:30 AM is half an hour after midnight
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
        text.clear();
        return 0;
    }
    text = fmt(h, "00") + QLatin1Char(':') + fmt(m, "00") + QLatin1Char(':') + fmt(s, "00");
    return 1;
}

QString Convert_Laenge_to_Zeitdifferenz(float Laenge) {
    // Single precision throughout, each part cut.
    const float stunden = std::fabs(Laenge) / 180.0f * 12.0f;
    const float h = std::trunc(stunden);
    const float minuten = (stunden - h) * 60.0f;
    const float m = std::trunc(minuten);
    const float s = std::trunc((minuten - m) * 60.0f);
    // West is positive and lies behind Greenwich, hence the minus for a positive longitude: 7.5 is
    // half an hour and gives -00:30:00. Longitude 0 carries no sign.
    return (Laenge > 0 ? QStringLiteral("-") : QString()) + fmt(h, "00") + QLatin1Char(':') + fmt(m, "00") +
           QLatin1Char(':') + fmt(s, "00");
}

QString Convert_Stunden_to_Zeitstring(float Stunden) {
    // The sign is split off first, so that cutting works on a positive number and the minus
    // appears once, in front of the hours.
    if (Stunden < 0) return QStringLiteral("-") + Convert_Stunden_to_Zeitstring(-Stunden);
    const float h = std::trunc(Stunden);
    const float minuten = (Stunden - h) * 60.0f;
    const float m = std::trunc(minuten);
    const float s = std::trunc((minuten - m) * 60.0f);
    return fmt(h, "00") + QLatin1Char(':') + fmt(m, "00") + QLatin1Char(':') + fmt(s, "00");
}

int32_t Convert_Zeitstring_to_Zeitdifferenz(QString& text) {
    text = text.trimmed();
    int sign = 1;
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
        sign = -1;
    }
    // Check_Zeitstring empties its argument when it fails, so it gets a copy and the caller's text
    // survives to be read by position.
    QString normal = text;
    if (Check_Zeitstring(normal) == 1) text = normal;
    // The positions fit hh:mm:ss, with the seconds taken from the end. "-01:30:00" gives 5400
    // seconds with sign -1, so the result is 94600.
    const int32_t h = morvalen::basic::CLng(val(text.mid(0, 2)));
    const int32_t m = morvalen::basic::CLng(val(text.mid(3, 2)));
    const int32_t s = morvalen::basic::CLng(val(text.right(2)));
    return 100000 + sign * (h * 3600 + m * 60 + s);
}

QString Convert_Zeitdifferenz_to_String(int32_t Zeitdifferenz) {
    QString sign;
    // 64 bits keep the subtraction from overflowing even for the smallest int32_t.
    int64_t a;
    if (Zeitdifferenz > 99999) {
        a = int64_t{Zeitdifferenz} - 100000;
    } else {
        sign = QStringLiteral("-");
        a = 100000 - int64_t{Zeitdifferenz};
    }
    const int64_t h = a / 3600;
    const int64_t m = (a - h * 3600) / 60;
    const int64_t s = a % 60;
    return sign + fmt(static_cast<double>(h), "00") + QLatin1Char(':') + fmt(static_cast<double>(m), "00") +
           QLatin1Char(':') + fmt(static_cast<double>(s), "00");
}

QString EuroDate_to_PC(const QString& text) {
    const QString sep = QStringLiteral(".");
    const QString d = Service::Get_Token(text, 1, sep);
    const QString m = Service::Get_Token(text, 2, sep);
    const QString y = Service::Get_Token(text, 3, sep);
    // A part equal to the separator itself is treated as missing.
    if (d == sep || m == sep || y == sep) return text;
    if (y.trimmed().size() > 4) return text;
    // The order is found by reading a sample whose three parts differ: 2 January 2003 means month
    // first, 1 February 2003 day first and 3 February 2001 year first.
    const QDate probe = Read_PC_Date(QStringLiteral("01/02/03"));
    const QString slash = QStringLiteral("/");
    if (probe == QDate(2003, 1, 2)) return m + slash + d + slash + y;
    if (probe == QDate(2003, 2, 1)) return d + slash + m + slash + y;
    if (probe == QDate(2001, 2, 3)) return y + slash + m + slash + d;
    morvalen::platform::MsgBox(QStringLiteral("Fehler in EuroDate_to_PC: ") + text, QStringLiteral("Fehler"));
    return text;
}

QDateTime EuroDate_to_Date(QString& text) {
    QString zeit;
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        zeit = text.mid(star + 1);
        // The caller's text is shortened before anything is checked, so it loses the time part
        // even when the result is invalid.
        text = text.left(star);
    }
    const QDate date = Read_PC_Date(EuroDate_to_PC(text));
    if (!date.isValid()) return QDateTime();
    QTime time(0, 0);
    if (star >= 0) {
        // A "*" with nothing after it is refused too, since an empty time gives 0. On success the
        // text has become hh:mm:ss, the exact form fromString expects: "14:30" arrives there as
        // "14:30:00".
        if (Check_Zeitstring(zeit) != 1) return QDateTime();
        time = QTime::fromString(zeit, QStringLiteral("HH:mm:ss"));
    }
    return QDateTime(date, time, Qt::UTC);
}

// Unlike EuroDate_to_Date, this does not cut off a "*" and time, so a text that carries one is not
// accepted as a date.
bool Is_EuroDate(const QString& text) { return Read_PC_Date(EuroDate_to_PC(text)).isValid(); }

}  // namespace DateTime
