#pragma once
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cTransaction.h"

#include <QList>
#include <optional>

// The run's transaction an import's record writers write in. The run keeps one IMMEDIATE transaction open over
// its rows (begun by the first write when the run has not begun it); each row is a savepoint inside it, so a
// failing row leaves nothing of itself behind while the rows before it stay. Image files move only once the rows
// that asked for it are committed.
class cImportWriteContext
{
public:
    // One move of a property's images, made after the commit of its row.
    struct ImageMove
    {
        qint32 bukkenNo = 0;
        qint32 kind = 0; // the stored 種別, which the files are named by
        qint32 classBefore = 0, classAfter = 0;
        SlotFlags hpBefore, hpAfter;
        SlotCodes memberBefore, memberAfter;
        bool move = true;      // false when the files stay in their folders and only take the new kind's letter
        qint32 kindAfter = -1; // the 種別 the row stored when it changed the kind, else -1
    };

    virtual ~cImportWriteContext();
    cImportWriteContext(const cImportWriteContext &) = delete;
    cImportWriteContext &operator=(const cImportWriteContext &) = delete;

    const cDatabase &Db() const { return m_db; }

    // The image store the moves go through; the program's own unless a test sets another.
    cImageObject *Images = nullptr;
    cImageObject &ImageStore() const { return Images ? *Images : cImageObject::Program(); }

    // Begins the run's transaction when none is open.
    void BeginRun();
    bool RunActive() const { return m_run.has_value(); }
    // A number of its own for each transaction the run begins (unique in the program), while it is open.
    qint64 RunSerial() const { return m_serial; }
    // Commits what the run holds, then makes the image moves of the committed rows, each followed by the renaming
    // to the new kind's letter where the row changed the kind (a failed move is shown). A commit that fails rolls
    // the run back and raises.
    void CommitRun();
    // Rolls the run back; its image moves are dropped.
    void RollbackRun();
    // Called by a writer for a row it stored inside its savepoint.
    void AddImageMoves(const QList<ImageMove> &moves) { m_moves += moves; }
    // Moves waiting for the run's commit.
    const QList<ImageMove> &PendingImageMoves() const { return m_moves; }

    // The highest 業者No while the run's transaction holds the write lock, once read; forgotten when that
    // transaction ends or a row's savepoint is rolled back (ForgetRunState).
    std::optional<qint32> BrokerMax;
    void ForgetRunState() { BrokerMax.reset(); }

protected:
    explicit cImportWriteContext(const cDatabase &db);
    // Shows a failed image move.
    virtual void ShowMoveError(const TvError &e) const = 0;

private:
    cDatabase m_db;
    std::optional<cTransaction> m_run;
    qint64 m_serial = -1;
    QList<ImageMove> m_moves;
};
