#pragma once
#include <QList>
#include <QString>
#include <functional>

class IReinsRunView;

// The result lines of the rows an import run wrote since its last commit, each with the text it turns to when
// that commit fails and the rows are lost. Both import runs keep their rows in one transaction this way.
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

    static void SetCommitFailsForTest(bool fails);

private:
    struct Pending
    {
        int line = 0;
        QString text;
    };
    IReinsRunView &m_view;
    QList<Pending> m_pending;
};
