/*
 * Turns the text of a year box into one fixed value, by completing a bare year to a full date and
 * letting the calendar judge it. Check first strips a picked list entry with EntryValue, then adds
 * a month and day, converts the result to a western date and writes that back as a western or an
 * era year. Refusals are returned as a Result with text, title and icon for the caller to show; no
 * state is kept between calls.
 */
#include "data/EraYearInput.h"

#include "core/JapaneseEra.h"
#include "core/Prompt.h"
#include "data/SysLib.h"

#include <QDate>
#include <QRegularExpression>

namespace EraYearInput {

namespace {
const QString kNotDate = QStringLiteral("入力した文字が日付として認識できません");

Result Refuse(const QString &message, const QString &title, int style)
{
    Result r;
    r.ok = false;
    r.message = message;
    r.title = title;
    r.style = style;
    return r;
}

// The first day of an era, as a typed era year is completed to a date.
QString EraStart(QChar letter)
{
    switch (letter.unicode()) {
    case u'S':
        return QStringLiteral("/12/25");
    case u'H':
        return QStringLiteral("/01/08");
    default:
        return QStringLiteral("/05/01");
    }
}
} // namespace

// A picked "H17  | 2005" becomes "H17"; typed text without the bar comes back unchanged, blanks
// included.
QString EntryValue(const QString &text)
{
    if (!text.contains(QLatin1Char('|')))
        return text;
    return text.section(QLatin1Char(' '), 0, 0);
}

Result Check(const QString &typed, bool builtYear)
{
    const QString text = EntryValue(typed);
    Result ok;
    ok.value = text;
    if (text.isEmpty())
        return ok;
    QString completed;
    QChar era;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(text).hasMatch()) {
        // A year in which an era begins is completed to that era's first day, so it counts for the
        // new era. With 1 January, 1926 would fall before the limit of 25 December 1926 tested
        // below and be refused.
        completed = text + (text == u"1926"   ? QStringLiteral("/12/25")
                            : text == u"1989" ? QStringLiteral("/01/08")
                            : text == u"2019" ? QStringLiteral("/05/01")
                                              : QStringLiteral("/01/01"));
    } else {
        const QChar first = text.at(0).toUpper();
        if (first != u'S' && first != u'H' && first != u'R')
            return Refuse(kNotDate + QStringLiteral("\r\nH17 のように、元号を先頭に付けてください。"),
                          QStringLiteral("入力エラー"), Mb::Critical);
        // "h17" becomes "H17/01/08". Keeping the letter in era lets the converted date be compared
        // with the era it was typed for; for plain digits era stays null and that comparison is
        // skipped.
        completed = QString(first) + text.mid(1) + EraStart(first);
        era = first;
    }
    const QString western = SysLib::ReiwaToGregorian(completed, QStringLiteral("yyyy/mm/dd"));
    const QDate date = QDate::fromString(western, QStringLiteral("yyyy/MM/dd"));
    // An era year 0 or one past the era's end (H32) names no day of that era.
    const JapaneseEra::Era *inEra = date.isValid() ? JapaneseEra::EraOf(date) : nullptr;
    if (!date.isValid() || (!era.isNull() && (!inEra || inEra->letter != era)))
        return Refuse(kNotDate +
                          QStringLiteral("\r\n西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"),
                      QStringLiteral("入力エラー"), Mb::Critical);
    if (!builtYear) {
        ok.value = QString::number(date.year());
        return ok;
    }
    if (date < QDate(1926, 12, 25))
        return Refuse(QStringLiteral("和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してくださ"
                                     "い。\r\n和暦で入力した場合は有効な元号を入力してください。"),
                      QStringLiteral("和暦変換エラー"), Mb::Exclamation);
    // The year has four digits after the yyyy parse, so narrowing it to qint16 loses nothing.
    ok.value = SysLib::FormatEraYear(qint16(date.year()), qint16(date.month()), QStringLiteral("gee"));
    return ok;
}

} // namespace EraYearInput
