/*
 * Binds database handles and lists to the main database and offers small helpers for SQL text,
 * sort keys, waiting and opening PDFs. OpenMainDatabase and ConnectDataControl both get their
 * connection from MainDb::Acquire. The database path is built on gAppPath, so InitAppPath has to
 * run before either of them. The text helpers keep no state.
 */
#include "data/mShellTv.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace mShellTv {

void InitAppPath()
{
    gAppPath = AppContext::ResolveAppPath();
}

void OpenMainDatabase(cDatabase &db)
{
    db = cDatabase(MainDb::Acquire());
}

void ConnectDataControl(cPagedQuery &list)
{
    list.SetConnection(MainDb::Acquire());
}

void CloseDaoObjects(cDatabase *db1, cRecordset *rs1, cDatabase *db2, cRecordset *rs2, cDatabase *db3, cRecordset *rs3,
                     cDatabase *db4, cRecordset *rs4)
{
    for (cRecordset *rs : {rs1, rs2, rs3, rs4}) {
        if (rs)
            rs->Close();
    }
    for (cDatabase *db : {db1, db2, db3, db4}) {
        if (db)
            db->Close();
    }
}

long CountOccurrences(const QString &text, const QString &search)
{
    if (text.isEmpty() || search.isEmpty())
        return 0;
    long count = 0;
    // Moves on by one character, not by the length of search, so "aa" is found twice in "aaa".
    for (qsizetype p = text.indexOf(search, 0, Qt::CaseSensitive); p >= 0;
         p = text.indexOf(search, p + 1, Qt::CaseSensitive))
        ++count;
    return count;
}

short CountTopLevelAnd(const QString &sql)
{
    const QString kAnd = QStringLiteral("AND");
    // For "A AND ((B AND C)) AND D" the total is 3, the group holds 1 and the result is 2. When
    // the group is not closed, the full total stands.
    long all = CountOccurrences(sql, kAnd);
    const qsizetype p = sql.indexOf(QStringLiteral("(("));
    if (p >= 0) {
        const qsizetype q = sql.indexOf(QStringLiteral("))"), p);
        if (q >= 0)
            all -= CountOccurrences(sql.mid(p + 1, q - p), kAnd);
    }
    return short(all);
}

QString GetCommaItem(const QString &list, int n)
{
    if (list.isEmpty() || n < 0)
        return {};
    const QStringList items = list.split(QLatin1Char(','));
    // Empty items keep their place: item 2 of "a,,b" is "b". An empty item and a position past the
    // end both give "".
    return n < items.size() ? items[n] : QString();
}

QStringList MergeSortKeys(const QString &sortKeys, const QString &defaultKeys)
{
    if (sortKeys.isEmpty())
        return defaultKeys.split(QLatin1Char(','));
    QString merged = sortKeys;
    for (const QString &k : defaultKeys.split(QLatin1Char(','))) {
        // An empty default adds nothing, since every text contains the empty one.
        if (!sortKeys.contains(k, Qt::CaseSensitive))
            merged += QLatin1Char(',') + k;
    }
    return merged.split(QLatin1Char(','));
}

QStringList BuildSortKeyList(const QString &sortKeys, const QString &defaultKeys, int listMode)
{
    if (listMode == 2 && Code::BunruiNames().contains(sortKeys))
        return defaultKeys.split(QLatin1Char(','));
    return MergeSortKeys(sortKeys, defaultKeys);
}

void WaitSeconds(float seconds, bool userInput)
{
    const QDateTime start = Clock::Now();
    const qint64 wantMs = qint64(double(seconds) * 1000.0);
    // A clock set forward ends the wait early; the real elapsed time ends it when the clock is frozen or was set
    // back meanwhile, so a wait never outlasts its length.
    QElapsedTimer real;
    real.start();
    while (true) {
        // Runs before the time test, so even a wait of zero seconds handles pending events once.
        QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (Clock::PausesPass())
            break;
        const qint64 byClock = start.msecsTo(Clock::Now());
        if (byClock >= wantMs || real.elapsed() >= wantMs)
            break;
        // Sleeps at most 5 ms a round so that events are still handled promptly: with 200 ms left
        // it sleeps 5, with 3 left it sleeps 3.
        QThread::msleep(ulong(std::clamp<qint64>(wantMs - byClock, 1, 5)));
    }
}

QString GetPdfOpenCommand()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

bool OpenPdf(const QString &path)
{
    const QString program = GetPdfOpenCommand();
    if (program.isEmpty())
        return false;
    // The path goes as one argument, so blanks in it need no quoting. True means that the program
    // was started, not that the document was shown.
    return QProcess::startDetached(program, {path});
}

} // namespace mShellTv
