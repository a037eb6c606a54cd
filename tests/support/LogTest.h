#pragma once
// The operation log as the tests read it back.
#include "core/Clock.h"
#include "data/mLogData.h"

#include <QFile>
#include <QStringList>

namespace TestSupport {

// "action|detail1|detail2" of this month's log rows, oldest first.
inline QStringList LogRows()
{
    QStringList out;
    const QDate today = Clock::Today();
    const QString path = mLogData::LogFilePath(today.year(), today.month());
    if (!QFile::exists(path))
        return out;
    mLogData::cLogReader reader(path);
    reader.Rows(
        QString(), QString(), [](long long) {},
        [&out](const QStringList &v) { out.prepend(v.value(2) + u'|' + v.value(3) + u'|' + v.value(4)); });
    return out;
}

} // namespace TestSupport
