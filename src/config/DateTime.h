#pragma once
// Dates in the order and with the separator of the PC's short-date format (whatever the language
// of the windows), clock times and custom time offsets as text and back.
//
// The PC's format is the short date of the default QLocale (the program's locale; tests set their
// own), recognised by the text it gives for 23 October 2003:
//   code 1  23.10.03 / 23.10.2003  day.month.year     code 4  03/10/23 / 2003/10/23  year/month/day
//   code 2  23/10/03 / 23/10/2003  day/month/year     code 5  23-10-03 / 23-10-2003  day-month-year
//   code 3  10/23/03 / 10/23/2003  month/day/year     code 6  03-10-23 / 2003-10-23  year-month-day
// A locale whose short date is none of these (the C locale writes "23 Oct 2003") is treated as
// code 6, the ISO order, without a message.
//
// A custom time offset is a Long of the form 100000 + signed seconds (100000 = no shift); 0 is
// left free to mean "no custom offset" in the horoscope that stores it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace DateTime {

// The detected code 1..6 (0 before the first detection) and separator ("." "/" "-").
extern int PC_Datumsformat;
extern QString PC_Datumstrenner;

// Detects the PC's format into PC_Datumsformat and PC_Datumstrenner. The operations below that
// depend on it detect it anew at every call, so a change of the locale takes effect at once.
void Get_PC_Datumsformat();

// The input mask of a date for the current language (common parameter 36; 2 is English):
// "TT.MM.JJJJ" / "DD.MM.YYYY" on a German PC, "MM/DD/YYYY" with code 3 in English.
QString Get_Datumsmaske();

// The date in the PC's order, with two-digit day and month and a four-digit year, the form the
// date mask asks for: 03.07.2003, 07/03/2003, 2003/07/03.
QString FormatDatumstring(int Jahr, int Monat, int Tag);
// Day and month in the PC's order: 3.7 or 7/3.
QString FormatDatumstringTM(int Monat, int Tag);
// The name of month 1..12 in the program's language (common parameter 36; 2 is English), whatever
// the PC's locale, as the period dialog and the time graphics show it: format 1 the full name
// ("März", "March"), 2 its first three letters, 3 the number. Empty for another month or format.
QString Monatsname(int Monat, int Format = 1);
// A clock time in the PC's long time format, without a zone name (a printed line names the zone
// itself): 14:05:09 or 2:05:09 PM.
QString FormatZeitstring(const QTime& zeit);

// Reads a date typed in the PC's order and separator. False when the text lacks two separators or
// a part is not a whole number (text unchanged; numbers read before the faulty part are set);
// otherwise the text is rewritten by FormatDatumstring and the result tells whether the date
// exists (month 1..12, day 1..31, no 31 February, year 100..9999 as written: "03" is the year 3).
bool Check_Datumstring(QString& text, int& Jahr, int& Monat, int& Tag);

// Reads a clock time: "7.30", "7:30 pm", "12:15 PM", "9 AM", "23:59:59". Blanks are ignored, "."
// stands for ":", "12:xx AM" is just after midnight. A valid time is rewritten as hh:mm:ss and
// gives 1; anything else empties the text and gives 0.
int Check_Zeitstring(QString& text);

// The local mean time of a longitude (west positive) relative to Greenwich as [-]hh:mm:ss, each
// part cut (not rounded) in single precision: longitude 15 gives -01:00:00.
QString Convert_Laenge_to_Zeitdifferenz(float Laenge);
// Hours (a time zone, east positive) as [-]hh:mm:ss, each part cut: -3.5 gives -03:30:00.
QString Convert_Stunden_to_Zeitstring(float Stunden);
// [-]hh:mm:ss to a custom time offset. A leading "-" is taken off the caller's text, which is
// also normalised as Check_Zeitstring does ("1:30" becomes "01:30:00") when it reads as a clock
// time; a text that does not is read by position as written.
int32_t Convert_Zeitstring_to_Zeitdifferenz(QString& text);
// A custom time offset as [-]hh:mm:ss: 105400 gives 01:30:00, 99999 gives -00:00:01.
QString Convert_Zeitdifferenz_to_String(int32_t Zeitdifferenz);

// A date the program built as day.month.year, rearranged into the PC's order with "/" between
// the parts (23.10.2003 gives 23/10/2003, 10/23/2003 or 2003/10/23). A text without three parts
// or with a year part of more than four characters comes back unchanged.
QString EuroDate_to_PC(const QString& text);
// A date day.month.year, optionally followed by "*" and a clock time, as a date and time; the
// caller's text keeps only the part before "*". The value carries no time zone (UTC spec, so no
// local summer-time gap can make a clock time invalid); a text that reads as no date gives an
// invalid QDateTime, which the caller must test.
QDateTime EuroDate_to_Date(QString& text);
// Whether a day.month.year text is a real date.
bool Is_EuroDate(const QString& text);

// The years of the dates the program takes, typed or computed (a solar return's year).
inline constexpr int kErstesJahr = 100;
inline constexpr int kLetztesJahr = 9999;

// The system's reading of a date text: three whole numbers divided by ".", "/" or "-" in the
// PC's order; a year of one or two digits means 1930..2029. An invalid QDate when the text is no
// date (31.2.2003, a year outside kErstesJahr..kLetztesJahr, two parts).
QDate Read_PC_Date(const QString& text);

}  // namespace DateTime
