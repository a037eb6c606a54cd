#pragma once
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cTransaction.h"
#include "import/cReinsRailway.h"

#include <QList>
#include <QString>
#include <optional>

class cReinsList;

// What the REINS record writers read of the import window, and the run's transaction they write in. The run
// keeps one IMMEDIATE transaction open over its rows (begun by the first write when the run has not begun it);
// each row is a savepoint inside it, so a failing row leaves nothing of itself behind while the rows before it
// stay. Image files move only once the rows that asked for it are committed.
class cReinsWriteContext
{
public:
    // One move of every published image of a property back into the working folder.
    struct ImageMove
    {
        qint32 bukkenNo = 0;
        qint32 kind = 0; // the stored 種別, which the files are named by
        SlotFlags hp;
        SlotCodes member;
    };

    cReinsWriteContext(const cDatabase &db, const cReinsList &list);
    ~cReinsWriteContext();
    cReinsWriteContext(const cReinsWriteContext &) = delete;
    cReinsWriteContext &operator=(const cReinsWriteContext &) = delete;

    const cDatabase &Db() const { return m_db; }
    const cReinsList &List() const { return m_list; }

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
    // The image store the moves go through; the program's own unless a test sets another.
    cImageObject *Images = nullptr;
    cImageObject &ImageStore() const { return Images ? *Images : cImageObject::Program(); }

    // Begins the run's transaction when none is open.
    void BeginRun();
    bool RunActive() const { return m_run.has_value(); }
    // A number of its own for each transaction the run begins (unique in the program), while it is open.
    qint64 RunSerial() const { return m_serial; }
    // Commits what the run holds, then makes the image moves of the committed rows (a failed move shows its
    // error). A commit that fails rolls the run back and raises.
    void CommitRun();
    // Rolls the run back; its image moves are dropped.
    void RollbackRun();
    // Moves waiting for the run's commit.
    const QList<ImageMove> &PendingImageMoves() const { return m_moves; }

    // Called by a writer for a row it stored inside its savepoint.
    void AddImageMoves(const QList<ImageMove> &moves) { m_moves += moves; }
    // The end of a failed row: commits what the run holds (so a number taken stays used), then shows the box
    // "エラー情報", with no lock held while it is shown. A commit that fails there is shown too, unless the run
    // takes it over (ReportCommitErrors off): it is then kept in CommitError.
    void FailRow(const TvError &e);
    bool ReportCommitErrors = true;
    std::optional<TvError> CommitError;

private:
    void makeMoves(const QList<ImageMove> &moves);

    cDatabase m_db;
    const cReinsList &m_list;
    std::optional<cTransaction> m_run;
    qint64 m_serial = -1;
    QList<ImageMove> m_moves;
};
