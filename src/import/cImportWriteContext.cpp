/*
 * Holds a run's transaction and the image moves that wait on it. BeginRun opens the transaction,
 * CommitRun commits it and then carries out the moves, and RollbackRun drops both. A BeginRun
 * inside an open run changes nothing.
 */
#include "import/cImportWriteContext.h"

#include <utility>

cImportWriteContext::cImportWriteContext(const cDatabase &db) : m_db(db) {}

cImportWriteContext::~cImportWriteContext() = default;

void cImportWriteContext::BeginRun()
{
    static qint64 serials = 0;
    if (!m_run) {
        ForgetRunState();
        m_run.emplace(m_db);
        m_serial = ++serials;
    }
}

void cImportWriteContext::CommitRun()
{
    if (!m_run)
        return;
    ForgetRunState();
    // Moves and transaction leave the context before the commit, so one that raises leaves no run
    // open and no image touched.
    const QList<ImageMove> moves = std::exchange(m_moves, {});
    std::optional<cTransaction> run = std::exchange(m_run, std::nullopt);
    run->Commit(); // a failure leaves it to the guard, which rolls back as it goes
    cImageObject &images = ImageStore();
    const qint32 symbol = images.SymbolIndex();
    for (const ImageMove &m : moves) {
        images.SetSymbolIndex(m.kind);
        // A move that raises is shown and skips its own rename; the next one still runs.
        Err::Catch(
            [&] {
                if (m.move)
                    images.Move(m.bukkenNo, -1, m.classBefore, m.classAfter, m.hpBefore, m.hpAfter, m.memberBefore,
                                m.memberAfter);
                if (m.kindAfter >= 0 && m.kindAfter != m.kind)
                    images.Rename(m.bukkenNo, m.classAfter, m.hpAfter, m.memberAfter, m.kind, m.kindAfter);
            },
            [this](const TvError &e) { ShowMoveError(e); });
    }
    images.SetSymbolIndex(symbol);
}

void cImportWriteContext::RollbackRun()
{
    ForgetRunState();
    m_moves.clear();
    m_run.reset();
}
