/*
 * Converts between western dates and Japanese era dates, all from one table of era start days.
 * Full dates are looked up through EraOf or Find and compared by whole days, while the stored
 * year-month functions work on years and months alone. Both take the year before era year 1 from
 * the table's start years. A new era belongs at the end of the table, and the stored functions
 * name their letters themselves, so they need the change too.
 */
#include "core/JapaneseEra.h"

#include "core/TvError.h"
#include "core/VbCompat.h"

namespace JapaneseEra {

const QList<Era> &Eras()
{
    // 明治 from the first day of its first year in the western calendar.
    static const QList<Era> eras = {
        {QChar(u'M'), QStringLiteral("明治"), QDate(1868, 1, 25)},
        {QChar(u'T'), QStringLiteral("大正"), QDate(1912, 7, 30)},
        {QChar(u'S'), QStringLiteral("昭和"), QDate(1926, 12, 25)},
        {QChar(u'H'), QStringLiteral("平成"), QDate(1989, 1, 8)},
        {QChar(u'R'), QStringLiteral("令和"), QDate(2019, 5, 1)},
    };
    return eras;
}

// Walks from the newest era back, so the first start not after the date decides; this relies on
// the table's oldest-first order. 1989-01-07 stops at 昭和, the next day at 平成.
const Era *EraOf(const QDate &date)
{
    if (!date.isValid())
        return nullptr;
    const auto &eras = Eras();
    for (auto it = eras.crbegin(); it != eras.crend(); ++it) {
        if (date >= it->start)
            return &*it;
    }
    return nullptr;
}

// The pointer leads into the static table, so it stays valid and must not be deleted.
const Era *Find(const QString &letterOrName)
{
    for (const auto &e : Eras()) {
        if (letterOrName.size() == 1 && letterOrName.at(0).toUpper() == e.letter)
            return &e;
        if (letterOrName == e.name)
            return &e;
    }
    return nullptr;
}

// Counts calendar years, so year 1 ends with December however late the era began: 1926-12-25 gives
// 1, 1927-01-01 gives 2.
int EraYear(const QDate &date)
{
    const Era *e = EraOf(date);
    return e ? date.year() - e->start.year() + 1 : 0;
}

QString Letter(const QDate &date)
{
    const Era *e = EraOf(date);
    return e ? QString(e->letter) : QString();
}

QString Name(const QDate &date)
{
    const Era *e = EraOf(date);
    return e ? e->name : QString();
}

int WesternYear(const QString &letterOrName, int eraYear)
{
    const Era *e = Find(letterOrName);
    return e ? e->start.year() + eraYear - 1 : 0;
}

QDate ToWestern(const QString &letterOrName, int eraYear, int month, int day)
{
    const Era *e = Find(letterOrName);
    if (!e || eraYear < 1)
        return {};
    const QDate d(e->start.year() + eraYear - 1, month, day);
    // A day before the era began is not a date of that era (S1/1/1, H1/1/7).
    if (!d.isValid() || d < e->start)
        return {};
    return d;
}

namespace {
// Takes only a letter of the table, since Find's answer is dereferenced unchecked.
const Era &ByLetter(char16_t letter)
{
    return *Find(QString(QChar(letter)));
}
} // namespace

std::optional<int> StoredYearBase(QChar letter, QStringView letters, OtherLetter other)
{
    char16_t c = letter.unicode();
    // Both tests must pass: 'M' falls to other even when the caller lists it.
    if (!letters.contains(letter) || !QStringView(u"TSHR").contains(letter)) {
        if (other == OtherLetter::None)
            return std::nullopt;
        c = other == OtherLetter::Reiwa ? u'R' : u'H';
    }
    return ByLetter(c).start.year() - 1;
}

int StoredWesternYear(QChar letter, int eraYear)
{
    // With Reiwa as the fallback the optional always holds a value, so it can be dereferenced.
    return *StoredYearBase(letter, u"SH", OtherLetter::Reiwa) + eraYear;
}

std::optional<QString> StoredToWesternYearMonth(const QString &text, QStringView letters, OtherLetter other,
                                                EraYearText year)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<int> base = StoredYearBase(text.at(0), letters, other);
    if (!base)
        return std::nullopt;
    const QString yy = text.mid(1, 2);
    int eraYear = 0;
    if (year == EraYearText::Leading) {
        eraYear = int(Vb::NumberOf(QVariant(yy)));
    } else {
        if (yy.trimmed().isEmpty() || !Vb::IsNumeric(yy))
            Err::Raise(13, Err::StandardDescription(13), QStringLiteral("EraToWesternYearMonth"));
        eraYear = Vb::CInt(yy);
    }
    // "H17/04" gives 1988 + 17 = 2005, and "/04" follows unchanged.
    return QString::number(*base + eraYear) + text.mid(3, 3);
}

const Era &StoredEraOf(int year, int month)
{
    const Era &reiwa = ByLetter(u'R');
    // Month 0 fails the month test, so 2019 without a month stays 平成.
    if (year > reiwa.start.year() || (year == reiwa.start.year() && month >= reiwa.start.month()))
        return reiwa;
    const Era &heisei = ByLetter(u'H');
    return year >= heisei.start.year() ? heisei : ByLetter(u'S');
}

// 2019/04 gives 2019 - 1988 = 31, 2019/05 gives 2019 - 2018 = 1.
int StoredEraYear(int year, int month)
{
    return year - (StoredEraOf(year, month).start.year() - 1);
}

} // namespace JapaneseEra
