/*
 * Finds the list's columns for the writers through a small cache and ends a failed row by
 * committing the run before it shows a box. The cache lives as long as the list's layout serial
 * stays the same.
 */
#include "import/cReinsWriteContext.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "import/cReinsList.h"

#include <optional>

namespace {

void ShowWriterError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrorNo：") + QString::number(e.Number()) +
                       QStringLiteral("\r\nErrorDescription：") + e.Description(),
                   Mb::Critical, QStringLiteral("エラー情報"));
}

} // namespace

cReinsWriteContext::cReinsWriteContext(const cDatabase &db, const cReinsList &list)
    : cImportWriteContext(db), m_list(list)
{}

int cReinsWriteContext::ListColumn(const char *key) const
{
    if (m_list.LayoutSerial() != m_literalLayout) {
        m_literalColumns.clear();
        m_literalLayout = m_list.LayoutSerial();
    }
    // Keys are compared by address, so pass literals. A -1 for a missing column is cached as well.
    const auto it = m_literalColumns.constFind(key);
    if (it != m_literalColumns.cend())
        return *it;
    const int col = m_list.ColIndex(QString::fromUtf8(key));
    m_literalColumns.insert(key, col);
    return col;
}

void cReinsWriteContext::FailRow(const TvError &e)
{
    // The commit's error is caught here, so it cannot keep the row's own error from being shown
    // first.
    std::optional<TvError> commitError;
    Err::Catch([&] { CommitRun(); }, [&](const TvError &c) { commitError = c; });
    ShowWriterError(e);
    if (commitError && !ReportCommitErrors)
        CommitError = commitError;
    else if (commitError)
        ShowWriterError(*commitError);
}

void cReinsWriteContext::ShowMoveError(const TvError &e) const
{
    ShowWriterError(e);
}
