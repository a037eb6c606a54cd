#pragma once
#include <QList>
#include <QString>
#include <functional>

class cDatabase;

// The progress window of a bulk run as the run drives it: a bar, a message and the "中止" button.
class IDBDelProgress
{
public:
    virtual ~IDBDelProgress() = default;
    virtual void OpenWindow(const QString &message, qint32 maximum, const QString &title) = 0;
    // Sets the bar and lets pending window events run.
    virtual void ShowWindow(qint32 position) = 0;
    // Whether "中止" has been pressed since the window opened.
    virtual bool Abort() const = 0;
    virtual void CloseWindow() = 0;
};

// A bulk run over marked records, one unit per record. A unit is written whole or not at all: it runs in a
// savepoint of its own inside an IMMEDIATE transaction, which is committed after at most a second of work, at the
// end, at a stop and before any question to the user, so other computers are never kept waiting long. Files of a
// unit go after the commit holding it (the unit registers them with cConnection::AfterCommit). A failing unit rolls
// back and the run goes on; a failed commit counts its group as not done and ends the run.
class cDBDelRun
{
public:
    struct Outcome
    {
        qint32 done = 0;      // units committed (a record that had gone counts as done)
        qint32 failed = 0;    // units rolled back, a failed commit's group included
        bool stopped = false; // "中止" was pressed
        long errorNumber = 0; // the first failure
        QString errorDescription;
    };

    // title: the progress window's caption and the title of the closing messages ("物件一括削除"); subject: how
    // the closing report counts, "件の物件は、" or "社の業者は、"; verb: "削除" or "設定".
    cDBDelRun(IDBDelProgress &progress, QString title, QString message, QString subject, QString verb);

    // Raises on a failure, which rolls its unit back; a record that has gone writes nothing.
    using Unit = std::function<void(const cDatabase &db, qint32 key)>;
    // Runs before a unit's savepoint, outside the unit (a question to the user); false passes the record over.
    using Ask = std::function<bool(cDBDelRun &run, qint32 key)>;

    // The units of several keys at once, with the same effect as the units one by one; raises when any of them
    // would fail (or when it does not take the set), and the run then runs those units one by one.
    using Batch = std::function<void(const cDatabase &db, const QList<qint32> &keys)>;

    // Runs every key, then shows the closing report and the stop message. With a batch (and no ask), the keys go
    // in sets inside a savepoint of their own; each unit is still shown and the stop read after it, and a stop
    // within a set rolls the set back and runs its units up to the stop one by one.
    Outcome Run(const QList<qint32> &keys, const Unit &unit, const Ask &ask = {}, const Batch &batch = {});
    // Commits the units written so far; an Ask calls it before its question. False when the commit failed.
    bool CommitNow();

    // The progress divisor: the smallest whole number from 1 for which total / D is at most 32767.
    static qint32 Divisor(qint64 total);
    // "【 n 】" with n in full-width digits, followed by the subject and verb + "することが出来ませんでした。".
    static QString FailureText(qint32 count, const QString &subject, const QString &verb);
    // How long a group of units may run before it is committed; tests set 0 to commit after every unit.
    static void SetGroupMilliseconds(int ms);

private:
    struct Group;
    // Runs one set through the batch; false when the batch failed (nothing of it stays).
    bool runSet(Group &g, const QList<qint32> &set, qsizetype first, qint32 divisor, const Batch &batch,
                const std::function<void(qint32)> &one);
    IDBDelProgress &m_progress;
    QString m_title, m_message, m_subject, m_verb;
    Group *m_group = nullptr;
};
