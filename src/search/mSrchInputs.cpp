/*
 * Checks and normalises what is typed into the search window, keeping nothing between calls. A
 * refusal goes through refuse, which shows the message and returns false, so the caller has only
 * to stop. The functions that take their text by reference also write the accepted form back into
 * it.
 */
#include "search/mSrchInputs.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/EraYearInput.h"
#include "search/cSrchFormState.h"

namespace {

const QString kSearchTitle = QStringLiteral("物件情報検索");
const QString kInputError = QStringLiteral("入力エラー");

bool refuse(const QString &text, int icon, const QString &title)
{
    Prompt::MsgBox(text, Mb::OKOnly | icon, title);
    return false;
}

// Checks one year, month and day group, where i picks the box of the pair. An empty group passes,
// and so does a year alone or a year with a month.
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
    // Runs whatever tab is active. The month check is off here, so a year and day without a month
    // pass for 変更.
    for (int i = 0; i < 2; ++i)
        if (!triple(form, "Money", i, "変更", false))
            return false;
    return true;
}

bool CheckYear(QString &text, bool builtYear)
{
    // The caller's text is replaced before the check, so it holds this converted value even when
    // the year is refused.
    text = EraYearInput::EntryValue(text);
    const EraYearInput::Result r = EraYearInput::Check(text, builtYear);
    if (!r.ok)
        return refuse(r.message, r.style, r.title);
    text = r.value;
    return true;
}

bool CheckMonthDay(QString &text, int max)
{
    // Digits beyond the 32-bit range read 0.
    const double typed = Vb::LeadingNumber(text, Vb::Digits).value_or(0);
    // Compared as a double first, because casting a value outside the range of int is undefined in
    // C++.
    const int value = typed > 2147483647. ? 0 : int(typed);
    // A refusal leaves the text as typed: with max 12, "13" stays "13".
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
    // Outside the number mode the code is free text, so letters and leading zeros survive.
    if (bCodeMode != 0)
        return t;
    // Digits beyond the 32-bit range read as no code.
    const double code = Vb::LeadingNumber(t.trimmed(), Vb::Digits).value_or(0);
    const int value = code > 2147483647. ? 0 : int(code);
    // The trip through int drops leading zeros, so "007" becomes "7".
    return value == 0 ? QString() : QString::number(value);
}

bool AddQuick(QStringList &list, const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const QString title = QStringLiteral("追加不可");
    // Tested before the search for duplicates, so a full list reports the limit even for an entry
    // it already holds.
    if (list.size() >= 30)
        return refuse(QStringLiteral("追加できるのは30個までです。"), Mb::Critical, title);
    for (const QString &entry : list)
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("既に追加されています。"), Mb::Critical, title);
    list << text;
    return true;
}

} // namespace mSrchInputs
