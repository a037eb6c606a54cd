/*
 * Keeps the result lines of an import run true to the database: a line added as written stays
 * pending until the transaction holding its row is committed. BeginRun opens that transaction and
 * restarts the clock, RowDone renews both between rows, and a failed Commit rewrites the pending
 * lines before the error goes on to the caller.
 */
#include "import/cRunLines.h"

#include "core/TvError.h"
#include "import/cImportWriteContext.h"
#include "import/cReinsRun.h"

namespace {
bool gCommitFails = false;
}

void cRunLines::SetCommitFailsForTest(bool fails)
{
    gCommitFails = fails;
}

void cRunLines::AddRowLine(int line, int number, const QString &status, const QString &key, const QString &message,
                           bool written, const QString &failStatus, const QString &failMessage)
{
    const QString head =
        QStringLiteral("No.") + QString::number(number).rightJustified(4, u'0') + QStringLiteral(" ： ");
    const QString tail = QStringLiteral("　[ ") + key + QStringLiteral(" ] ");
    m_view.AddRunResult(head + status + tail + message, key);
    if (written)
        Written(line, head + failStatus + tail + failMessage);
}

void cRunLines::Lose()
{
    for (const Pending &p : std::as_const(m_pending))
        m_view.SetRunResult(p.line, p.text);
    m_pending.clear();
}

void cRunLines::Commit(bool active, const std::function<void()> &rollback, const std::function<void()> &commit)
{
    try {
        if (gCommitFails && active) {
            rollback();
            Err::Raise(3022, QStringLiteral("変更をコミットできませんでした。"), QStringLiteral("pbDataGet"));
        }
        commit();
    } catch (const TvError &) {
        // A failed commit rolls the run back: the rows since the last commit are gone.
        Lose();
        throw;
    }
    // Reached only after a successful commit, so that a later failure cannot rewrite lines whose
    // rows are already stored.
    m_pending.clear();
}

void cRunLines::CommitRun(cImportWriteContext &ctx)
{
    Commit(
        ctx.RunActive(), [&] { ctx.RollbackRun(); }, [&] { ctx.CommitRun(); });
}

void cRunLines::BeginRun(cImportWriteContext &ctx)
{
    m_sinceCommit.start();
    ctx.BeginRun();
}

void cRunLines::RowDone(cImportWriteContext &ctx)
{
    if (m_sinceCommit.elapsed() < kCommitIntervalMs)
        return;
    // CommitRun may throw; BeginRun is then skipped and no new transaction is opened.
    CommitRun(ctx);
    BeginRun(ctx);
}
