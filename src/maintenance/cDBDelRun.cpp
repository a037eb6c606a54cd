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
}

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

cDBDelRun::Outcome cDBDelRun::Run(const QList<qint32> &keys, const Unit &unit, const Ask &ask)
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
    for (qsizetype i = 0; i < keys.size() && !g.broken; ++i) {
        const qint32 key = keys[i];
        if (!ask || ask(*this, key)) {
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
        }
        if (g.broken)
            break;
        m_progress.ShowWindow(qint32((i + 1) / d));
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
