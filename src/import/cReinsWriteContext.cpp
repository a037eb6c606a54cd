#include "import/cReinsWriteContext.h"

#include "core/Prompt.h"
#include "core/TvError.h"

#include <optional>

namespace {

void ShowWriterError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrorNo：") + QString::number(e.Number()) +
                       QStringLiteral("\r\nErrorDescription：") + e.Description(),
                   Mb::Critical, QStringLiteral("エラー情報"));
}

} // namespace

cReinsWriteContext::cReinsWriteContext(const cDatabase &db, const cReinsList &list) : m_db(db), m_list(list) {}

cReinsWriteContext::~cReinsWriteContext() = default;

void cReinsWriteContext::BeginRun()
{
    static qint64 serials = 0;
    if (!m_run) {
        m_run.emplace(m_db);
        m_serial = ++serials;
    }
}

void cReinsWriteContext::CommitRun()
{
    if (!m_run)
        return;
    const QList<ImageMove> moves = std::exchange(m_moves, {});
    std::optional<cTransaction> run = std::exchange(m_run, std::nullopt);
    run->Commit(); // a failure leaves it to the guard, which rolls back as it goes
    makeMoves(moves);
}

void cReinsWriteContext::RollbackRun()
{
    m_moves.clear();
    m_run.reset();
}

void cReinsWriteContext::FailRow(const TvError &e)
{
    std::optional<TvError> commitError;
    Err::Catch([&] { CommitRun(); }, [&](const TvError &c) { commitError = c; });
    ShowWriterError(e);
    if (commitError && !ReportCommitErrors)
        CommitError = commitError;
    else if (commitError)
        ShowWriterError(*commitError);
}

void cReinsWriteContext::makeMoves(const QList<ImageMove> &moves)
{
    cImageObject &images = ImageStore();
    const qint32 symbol = images.SymbolIndex();
    for (const ImageMove &m : moves) {
        const SlotFlags none(m.hp.size(), false);
        images.SetSymbolIndex(m.kind);
        Err::Catch([&] { images.Move(m.bukkenNo, -1, 0, -1, m.hp, none, m.member, m.member); }, ShowWriterError);
    }
    images.SetSymbolIndex(symbol);
}
