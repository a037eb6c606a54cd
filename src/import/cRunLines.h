#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

class IReinsRunView;
class cImportWriteContext;

// The result lines of the rows an import run wrote since its last commit, each with the text it turns to when
// that commit fails and the rows are lost, and the run's transaction they are written in: begun with the run,
// committed at least once a second between rows (so other computers are not kept waiting), and at the end. Both
// import runs keep their rows this way.
class cRunLines
{
public:
    explicit cRunLines(IReinsRunView &view) : m_view(view) {}

    // A row written at result line `line`; failText is its line should the next commit fail.
    void Written(int line, const QString &failText) { m_pending << Pending{line, failText}; }
    // Adds a row's result line "No.nnnn ： <status>　[ <key> ] <message>", tagged with the key. A written row's
    // line turns to failStatus and failMessage should the next commit fail.
    void AddRowLine(int line, int number, const QString &status, const QString &key, const QString &message,
                    bool written, const QString &failStatus, const QString &failMessage);
    // Rows that are committed, or were already shown as failed.
    void Clear() { m_pending.clear(); }
    // Turns every pending line to its failure text.
    void Lose();
    // Runs the commit when the run holds a transaction (active); a failure loses the pending lines and raises.
    // The test hook makes such a commit fail after rolling back.
    void Commit(bool active, const std::function<void()> &rollback, const std::function<void()> &commit);

    // Begins the run's transaction and its interval.
    void BeginRun(cImportWriteContext &ctx);
    // Commits what the run holds (Commit with the run's own rollback and commit).
    void CommitRun(cImportWriteContext &ctx);
    // After each row: once the interval has passed, commits and begins the next transaction.
    void RowDone(cImportWriteContext &ctx);

    static constexpr qint64 kCommitIntervalMs = 1000;
    static void SetCommitFailsForTest(bool fails);

private:
    struct Pending
    {
        int line = 0;
        QString text;
    };
    IReinsRunView &m_view;
    QList<Pending> m_pending;
    QElapsedTimer m_sinceCommit;
};
