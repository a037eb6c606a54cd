#pragma once
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The Japanese eras from 明治 on, with the letter used in stored era dates ("H17/04") and the first day of each.
namespace JapaneseEra {

struct Era
{
    QChar letter; // 'M', 'T', 'S', 'H', 'R'
    QString name; // "明治" ...
    QDate start;  // first day of the era
};

// All eras, oldest first.
const QList<Era> &Eras();
// The era a date falls in; nullptr before 明治 or for an invalid date.
const Era *EraOf(const QDate &date);
// The era of a letter (case-insensitive) or a name; nullptr when none.
const Era *Find(const QString &letterOrName);
// The year within the era (1 for the first year); 0 when the date has no era.
int EraYear(const QDate &date);
// The era letter of a date ("S"), or "" when none.
QString Letter(const QDate &date);
// The era name of a date ("昭和"), or "" when none.
QString Name(const QDate &date);
// The western year of an era year (平成 1 -> 1989); 0 for an unknown era.
int WesternYear(const QString &letterOrName, int eraYear);
// The western date of an era date; invalid for an unknown era or a day that does not exist.
QDate ToWestern(const QString &letterOrName, int eraYear, int month, int day);

// What a stored year-month letter outside the ones a reader knows stands for.
enum class OtherLetter { Reiwa, Heisei, None };
// How the era year of a stored year-month is read: a whole number (a text that is none raises 13), or the number
// at its start (0 without one).
enum class EraYearText { Number, Leading };

// The year before era year 1 of a stored year-month letter, compared exactly: 'T' 1911, 'S' 1925, 'H' 1988 and
// 'R' 2018 when the letter is among `letters`; any other letter reads as `other` (nullopt for None).
std::optional<int> StoredYearBase(QChar letter, QStringView letters, OtherLetter other);
// Stored year-months ("H17/04", "R05/00") of the masters know three eras by letter: 'S' 昭和, 'H' 平成 and any
// other letter 令和. The western year of such a letter and era year ('H', 17 -> 2005).
int StoredWesternYear(QChar letter, int eraYear);
// "H17/04" -> "2005/04": the letter's base year plus characters 2-3 as the era year, then up to three characters
// from the fourth on. nullopt for an empty text or a letter the rule rejects.
std::optional<QString> StoredToWesternYearMonth(const QString &text, QStringView letters, OtherLetter other,
                                                EraYearText year = EraYearText::Number);
// The era a western year and month (0 when not known) is written in: 令和 from 2019/05, 平成 after 1988, 昭和
// before (a year before 昭和 gives an era year below 1).
const Era &StoredEraOf(int year, int month);
// The year within that era (2005 -> 17 of 平成).
int StoredEraYear(int year, int month);

} // namespace JapaneseEra
