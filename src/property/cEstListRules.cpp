/*
 * Answers small questions for the property list: which columns refuse sorting, which kind a query
 * names, which class filter a source button stands for. Apart from the unsaved-changes prompt, the
 * functions work on their arguments alone; gMastListSource is only defined here, and callers pass
 * its value in.
 */
#include "property/cEstListRules.h"

#include "property/EstUnsaved.h"

#include "core/Prompt.h"

#include <QStringList>

int gMastListSource = 0;

namespace cEstListRules {
bool RefusesHeaderSort(const QString &field)
{
    static const QStringList kLongText = {QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                                          QStringLiteral("携帯Webコメント"), QStringLiteral("備考")};
    return kLongText.contains(field);
}

qint32 GetQuerySyubetu(const QString &query)
{
    // In "WHERE 種別=3 AND 価格>100" the scan starts at " 種別" and stops at 3. A single digit is taken,
    // so kinds must stay below 10.
    const qsizetype at = query.indexOf(QStringLiteral(" 種別"));
    if (at < 0)
        return 0;
    for (qsizetype i = at; i < query.size(); ++i) {
        const QChar c = query.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return c.unicode() - u'0';
    }
    return 0;
}

QString ScrollTip(long row, const QString &key, const QString &name)
{
    // key and name go in with one arg call, so a "%3" inside key stays plain text.
    return QStringLiteral("%1行目 : %2 [ %3 ]").arg(row).arg(key, name);
}

qint32 SourceIndexOf(int button)
{
    return button == 1 ? 4 : button == 2 ? 5 : 0;
}

bool IgnoresSourcePress(int button, qint32 sourceIndex)
{
    switch (button) {
    case 0:
        return sourceIndex == 0;
    case 1:
        // Every source from 1 to 4 counts as 通常以外, although SourceIndexOf gives only 4 for this
        // button.
        return sourceIndex >= 1 && sourceIndex <= 4;
    case 2:
        return sourceIndex == 5;
    default:
        return true;
    }
}
bool AskDiscardChanges()
{
    return ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。"));
}
} // namespace cEstListRules
