#include "brokers/cAgentSending.h"

#include "brokers/cAgentSave.h"
#include "brokers/mAgentSend.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"

#include <algorithm>

namespace cAgentSending {

QList<cTickedRow> TickedFromKeys(const QStringList &keys, const QList<long> &rows)
{
    QList<cTickedRow> out;
    for (qsizetype i = 0; i < keys.size() && i < rows.size(); ++i)
        if (rows[i] >= 0)
            out << cTickedRow{int(rows[i]) + 1, keys[i]};
    std::stable_sort(out.begin(), out.end(), [](const cTickedRow &x, const cTickedRow &y) { return x.row < y.row; });
    return out;
}

QList<qint32> TickedNumbers(const IAgentSendingList &list)
{
    QList<qint32> out;
    for (const cTickedRow &t : list.TickedRows()) {
        const QString key = QStringLiteral("物件番号");
        out << (list.HasColumn(key) ? list.Cell(t.row, key) : t.key).toInt();
    }
    return out;
}

QList<qint32> StampNumbers(int tab, int openMode, const QList<cListedBroker> &brokers, const QString &shownNo)
{
    QList<qint32> numbers;
    if (tab == 1 && openMode == 0) {
        for (const cListedBroker &b : brokers)
            if (b.marked)
                numbers << b.no.toInt();
        return numbers;
    }
    // The owner tab stores its date at once too, as the listing-broker tab does.
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(shownNo, &ok);
    if (ok)
        numbers << n;
    return numbers;
}

QString StampSendDate(int mode, const QList<qint32> &numbers)
{
    const QString date = Clock::Today().toString(QStringLiteral("yyyy/MM/dd"));
    if (!numbers.isEmpty())
        cAgentSave::StampSendDates(numbers, mode, date);
    return date;
}

bool UntickDeletedRows(IAgentSendingList &list, const QString &baseQuery, const QString &keyCaption, int bCodeMode,
                       const QString &title, const std::function<void(const TvError &)> &onError)
{
    bool deleted = false;
    for (const cTickedRow &t : list.TickedRows()) {
        const QString noKey = QStringLiteral("物件番号"), codeKey = QStringLiteral("物件コード");
        const QString number = list.HasColumn(noKey) ? list.Cell(t.row, noKey) : t.key;
        bool gone = true;
        Err::Catch(
            [&] {
                mAgentSend::BukkenCheck c;
                gone = mAgentSend::CheckBukkenData(baseQuery, number.toInt(), c);
            },
            onError);
        if (!gone)
            continue;
        const QString key = bCodeMode == 0 || !list.HasColumn(codeKey) ? number : list.Cell(t.row, codeKey);
        Prompt::MsgBox(keyCaption + QStringLiteral("：") + key + QStringLiteral("は「削除」されています！！"),
                       Mb::OKOnly | Mb::Critical, title);
        list.Untick(t.row);
        deleted = true;
    }
    return deleted;
}

} // namespace cAgentSending
