#include "search/mSrchInputs.h"

#include "core/Prompt.h"
#include "search/cSrchFormState.h"

#include <QDate>

namespace {

const QString kSearchTitle = QStringLiteral("物件情報検索");
const QString kInputError = QStringLiteral("入力エラー");

bool refuse(const QString &text, int icon, const QString &title)
{
    Prompt::MsgBox(text, Mb::OKOnly | icon, title);
    return false;
}

bool inputError(const QString &hint)
{
    return refuse(QStringLiteral("入力した文字が日付として認識できません\r\n") + hint, Mb::Critical, kInputError);
}

struct Era
{
    QChar letter;
    QDate from, to; // to invalid: still running
};

const Era kEras[] = {{u'R', QDate(2019, 5, 1), QDate()},
                     {u'H', QDate(1989, 1, 8), QDate(2019, 4, 30)},
                     {u'S', QDate(1926, 12, 25), QDate(1989, 1, 7)}};

const Era *eraOf(QChar letter)
{
    for (const Era &e : kEras)
        if (e.letter == letter)
            return &e;
    return nullptr;
}

bool allDigits(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return true;
}

// The leading digits as a number, 0 without any.
int leadingNumber(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80)
        ++i;
    return i == 0 ? 0 : t.left(i).toInt();
}

// The date an era year stands for, with the day each era's first year starts on; invalid when the year is not
// one of that era (year 0, or after the era ended).
QDate eraDate(const Era &era, int year)
{
    if (year < 1)
        return {};
    const QDate d(era.from.year() + year - 1, era.from.month(), era.from.day());
    if (!d.isValid() || (era.to.isValid() && d > era.to))
        return {};
    return d;
}

QDate westernDate(int year)
{
    switch (year) {
    case 1926:
        return QDate(1926, 12, 25);
    case 1989:
        return QDate(1989, 1, 8);
    case 2019:
        return QDate(2019, 5, 1);
    default:
        return QDate(year, 1, 1);
    }
}

bool triple(const cSrchFormState &form, const char *box, int i, const char *what, bool monthCheck)
{
    auto t = [&](const char *part) {
        return form.Text(QStringLiteral("txt%1%2(%3)").arg(QLatin1String(box), QLatin1String(part)).arg(i));
    };
    const QString y = t("YY"), m = t("MM"), d = t("DD");
    if (y.isEmpty() && (!m.isEmpty() || !d.isEmpty()))
        return refuse(QString::fromUtf8(what) + QStringLiteral("年を入力してください。"), Mb::Critical, kSearchTitle);
    if (monthCheck && !y.isEmpty() && m.isEmpty() && !d.isEmpty())
        return refuse(QString::fromUtf8(what) + QStringLiteral("月を入力してください。"), Mb::Critical, kSearchTitle);
    return true;
}

} // namespace

namespace mSrchInputs {

bool CheckDateTriples(const cSrchFormState &form)
{
    if (form.ActiveTab == 1 || form.ActiveTab == 2) {
        for (const auto &[box, what] : {std::pair{"Kaku", "確認"}, {"Tou", "登録"}, {"Hen", "編集"}})
            for (int i = 0; i < 2; ++i)
                if (!triple(form, box, i, what, true))
                    return false;
    }
    for (int i = 0; i < 2; ++i)
        if (!triple(form, "Money", i, "変更", false))
            return false;
    return true;
}

bool CheckYear(QString &text, bool builtYear)
{
    if (text.contains(u'|'))
        text = text.left(text.indexOf(u' '));
    if (text.isEmpty())
        return true;
    QDate date;
    if (allDigits(text)) {
        date = westernDate(text.toInt());
    } else {
        const Era *era = eraOf(text[0].toUpper());
        if (!era)
            return inputError(QStringLiteral("H17 のように、元号を先頭に付けてください。"));
        const QString rest = text.mid(1);
        if (allDigits(rest))
            date = eraDate(*era, rest.toInt());
    }
    if (!date.isValid())
        return inputError(QStringLiteral("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"));
    if (!builtYear) {
        text = QString::number(date.year());
        return true;
    }
    for (const Era &e : kEras) {
        if (date >= e.from) {
            text = e.letter + QStringLiteral("%1").arg(date.year() - e.from.year() + 1, 2, 10, QChar(u'0'));
            return true;
        }
    }
    return refuse(
        QStringLiteral("和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してください。\r\n"
                       "和暦で入力した場合は有効な元号を入力してください。"),
        Mb::Exclamation, QStringLiteral("和暦変換エラー"));
}

bool CheckMonthDay(QString &text, int max)
{
    const int value = leadingNumber(text);
    if (value > max)
        return refuse(QStringLiteral("%1 以下の数字を入力してください。").arg(max), Mb::Critical, kInputError);
    if (!text.isEmpty())
        text = QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
    return true;
}

QString FilterQuickCode(const QString &text, int bCodeMode)
{
    QString t = text;
    t.remove(u'|').remove(u'\'').remove(u'[');
    if (bCodeMode != 0)
        return t;
    const int value = leadingNumber(t.trimmed());
    return value == 0 ? QString() : QString::number(value);
}

bool AddQuick(QStringList &list, const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const QString title = QStringLiteral("追加不可");
    if (list.size() >= 30)
        return refuse(QStringLiteral("追加できるのは30個までです。"), Mb::Critical, title);
    for (const QString &entry : list)
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("既に追加されています。"), Mb::Critical, title);
    list << text;
    return true;
}

} // namespace mSrchInputs
