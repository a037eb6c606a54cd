#pragma once
// The operation log as the tests read it back.
#include "core/Clock.h"
#include "data/mLogData.h"

#include <QFile>
#include <QStringList>

namespace TestSupport {

// "action|detail1|…" of this month's log rows with the given number of details, oldest first.
inline QStringList LogRows(int details = 2)
{
    QStringList out;
    const QDate today = Clock::Today();
    const QString path = mLogData::LogFilePath(today.year(), today.month());
    if (!QFile::exists(path))
        return out;
    mLogData::cLogReader reader(path);
    reader.Rows(
        QString(), QString(), [](long long) {},
        [&out, details](const QStringList &v) { out.prepend(v.mid(2, details + 1).join(u'|')); });
    return out;
}

} // namespace TestSupport
