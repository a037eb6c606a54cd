#pragma once
#include "core/TvError.h"
#include "import/cImportWriteContext.h"
#include "import/cReinsRailway.h"

#include <QHash>
#include <QString>
#include <optional>

class cReinsList;

// What the REINS record writers read of the import window, and the run's transaction they write in.
class cReinsWriteContext : public cImportWriteContext
{
public:
    cReinsWriteContext(const cDatabase &db, const cReinsList &list);

    const cReinsList &List() const { return m_list; }
    // The list's column of a key the writers spell as a literal, looked up once per literal while the list's
    // columns stay as they are; -1 when the list has none.
    int ListColumn(const char *key) const;

    // The base query of the property table, from the window's copy of the query builder ("std0").
    QString Std0 = QStringLiteral("SELECT * FROM B_物件");
    // [Area] ShumokuOverwrite: 1 keeps a stored 種目 on an overwrite.
    int ShumokuOverwrite = 0;
    // The railway match of the row in hand.
    RailMatch MatchedLine;
    RailMatch MatchedStation;
    // The stored property the duplicate check chose for an overwrite.
    qint32 OverwriteBukkenNo = -1;
    // The property the last successful write stored.
    qint32 WrittenBukkenNo = -1;

    // The end of a failed row: commits what the run holds (so a number taken stays used), then shows the box
    // "エラー情報", with no lock held while it is shown. A commit that fails there is shown too, unless the run
    // takes it over (ReportCommitErrors off): it is then kept in CommitError.
    void FailRow(const TvError &e);
    bool ReportCommitErrors = true;
    std::optional<TvError> CommitError;

protected:
    void ShowMoveError(const TvError &e) const override;

private:
    const cReinsList &m_list;
    mutable QHash<const char *, int> m_literalColumns;
    mutable quint64 m_literalLayout = 0;
};
