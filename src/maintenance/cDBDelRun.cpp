#include "maintenance/cDBDelRun.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/WidthConv.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"

#include <QElapsedTimer>
#include <optional>

namespace {
int gGroupMs = 1000;
// Keys per set of a batched run: large enough that the statements per table cost little per unit, small enough
// that a set is far within a group's second.
constexpr qsizetype kSetSize = 64;
} // namespace

struct cDBDelRun::Group
{
    cDatabase db;
    std::optional<cTransaction> tx;
    qint32 pending = 0;
    QElapsedTimer clock;
    Outcome out;
    bool broken = false; // a commit failed: the run ends

    void fail(const TvError &e, qint32 units)
    {
        if (out.failed == 0 && out.errorNumber == 0) {
            out.errorNumber = e.Number();
            out.errorDescription = e.Description();
        }
        out.failed += units;
    }
    void begin()
    {
        if (!tx) {
            tx.emplace(db);
            clock.start();
        }
    }
    bool commit()
    {
        if (!tx)
            return true;
        try {
            tx->Commit();
            tx.reset();
            out.done += pending;
            pending = 0;
            return true;
        } catch (const TvError &e) {
            tx.reset(); // rolls the group back
            fail(e, pending);
            pending = 0;
            broken = true;
            return false;
        }
    }
};

cDBDelRun::cDBDelRun(IDBDelProgress &progress, QString title, QString message, QString subject, QString verb)
    : m_progress(progress), m_title(std::move(title)), m_message(std::move(message)), m_subject(std::move(subject)),
      m_verb(std::move(verb))
{}

qint32 cDBDelRun::Divisor(qint64 total)
{
    qint32 d = 1;
    while (total / d > 32767)
        ++d;
    return d;
}

QString cDBDelRun::FailureText(qint32 count, const QString &subject, const QString &verb)
{
    return QStringLiteral("【 ") + WidthConv::ToWide(QString::number(count)) + QStringLiteral(" 】") + subject + verb +
           QStringLiteral("することが出来ませんでした。");
}

void cDBDelRun::SetGroupMilliseconds(int ms)
{
    gGroupMs = ms;
}

bool cDBDelRun::CommitNow()
{
    return m_group ? m_group->commit() : true;
}

bool cDBDelRun::runSet(Group &g, const QList<qint32> &set, qsizetype first, qint32 divisor, const Batch &batch,
                       const std::function<void(qint32)> &one)
{
    try {
        g.begin();
        cTransaction setTx(g.db);
        batch(g.db, set);
        // Each unit shown and the stop read after it, as one by one.
        qsizetype stopAt = -1;
        for (qsizetype j = 0; j < set.size(); ++j) {
            m_progress.ShowWindow(qint32((first + j + 1) / divisor));
            if (m_progress.Abort()) {
                stopAt = j;
                break;
            }
        }
        if (stopAt >= 0 && stopAt + 1 < set.size()) {
            // Stopped within the set: only the units up to the stop stay.
            setTx.Rollback();
            for (qsizetype j = 0; j <= stopAt; ++j)
                one(set[j]);
        } else {
            setTx.Commit();
            g.pending += qint32(set.size());
        }
        g.out.stopped = stopAt >= 0;
        return true;
    } catch (const TvError &) {
        return false; // the set's savepoint is gone with setTx; its units run one by one
    }
}

cDBDelRun::Outcome cDBDelRun::Run(const QList<qint32> &keys, const Unit &unit, const Ask &ask, const Batch &batch)
{
    Group g;
    m_group = &g;
    const qint32 d = Divisor(keys.size());
    m_progress.OpenWindow(m_message, qint32(keys.size() / d), m_title);
    try {
        g.db = cDatabase(MainDb::Acquire());
    } catch (const TvError &e) {
        g.fail(e, qint32(keys.size()));
        g.broken = true;
    }
    const auto one = [&](qint32 key) {
        try {
            g.begin();
            cTransaction unitTx(g.db);
            unit(g.db, key);
            unitTx.Commit();
            ++g.pending;
        } catch (const TvError &e) {
            // A failed begin leaves no group open; the unit's own savepoint is gone with unitTx.
            g.fail(e, 1);
        }
    };
    // Sets only where a group holds more than one unit (tests commit after every unit).
    const bool sets = batch && !ask && gGroupMs > 0;
    qsizetype setEnd = 0; // keys before it that a failed set left to run one by one
    for (qsizetype i = 0; i < keys.size() && !g.broken;) {
        if (sets && i >= setEnd) {
            const QList<qint32> set = keys.mid(i, kSetSize);
            if (set.size() > 1 && runSet(g, set, i, d, batch, one)) {
                i += set.size();
                if (g.broken || g.out.stopped)
                    break;
                if (g.tx && g.clock.elapsed() >= gGroupMs)
                    g.commit();
                continue;
            }
            setEnd = i + set.size();
        }
        const qint32 key = keys[i];
        if (!ask || ask(*this, key))
            one(key);
        ++i;
        if (g.broken)
            break;
        m_progress.ShowWindow(qint32(i / d));
        if (m_progress.Abort()) {
            g.out.stopped = true;
            break;
        }
        if (g.tx && g.clock.elapsed() >= gGroupMs)
            g.commit();
    }
    g.commit();
    m_group = nullptr;
    m_progress.CloseWindow();
    Outcome out = g.out;
    if (out.failed > 0)
        Prompt::MsgBox(FailureText(out.failed, m_subject, m_verb) + QStringLiteral("\r\n\r\nエラー番号：") +
                           QString::number(out.errorNumber) + QStringLiteral("\r\nエラー詳細：") + out.errorDescription,
                       Mb::OKOnly | Mb::Exclamation, m_title);
    if (out.stopped)
        Prompt::MsgBox(m_title + QStringLiteral("を中止しました。"), Mb::OKOnly | Mb::Information, m_title);
    return out;
}
