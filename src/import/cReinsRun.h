#pragma once
#include "import/cRunLines.h"

#include <QList>
#include <QString>

class cDatabase;
class cMsgBocEx;
class cReinsList;
class cReinsRailway;
class cReinsWriteContext;

// The window's controls as the import run drives them; the REINS import window implements it.
class IReinsRunView
{
public:
    virtual ~IReinsRunView() = default;
    // On: hourglass, list disabled. Off: the list enabled again, the normal pointer.
    virtual void SetRunning(bool on) = 0;
    virtual void ClearRunResults() = 0;
    // One result line with its tag (the row's REINS number, or empty), scrolled into view.
    virtual void AddRunResult(const QString &text, const QString &tag) = 0;
    // Replaces the text of an earlier result line.
    virtual void SetRunResult(int index, const QString &text) = 0;
    // The progress window over the import window, application-modal, with its cancel button.
    virtual void OpenProgress(const QString &message, int maximum, const QString &caption) = 0;
    // Moves the bar and lets pending events run once.
    virtual void ShowProgress(int value) = 0;
    virtual bool ProgressAborted() const = 0;
    virtual void CloseProgress() = 0;
};

// The import run of the REINS window: every checked row of the list, in order, through the railway matching,
// the duplicate check and the writer of the area, with one result line each and four summary lines. The rows
// are written inside one transaction, committed at least once a second, before every box and at the end.
class cReinsRun
{
public:
    cReinsRun(const cDatabase &db, const cReinsList &list, cReinsRailway &rail, IReinsRunView &view);

    // What the run reads of the window.
    QString FileName;
    QString Std0 = QStringLiteral("SELECT * FROM B_物件");
    QString Lst0;
    int ReinsSetting = 0;   // CobReinsJyufuku
    int SimilarSetting = 0; // CobRuijiJyufuku
    int ShumokuOverwrite = 0;
    cMsgBocEx *Box = nullptr;

    // The number of rows whose check cell is "  ■".
    static short CountCheckedRows(const cReinsList &list);
    // The click of 取込開始.
    void pbDataGet_Click();

    // The outcome counters of the last run.
    qint32 Processed = 0, Overwritten = 0, SoldOverwritten = 0, Added = 0, Skipped = 0;

    // Shown once while the program runs.
    static bool NoticeShown;
    // Tests make every commit of the run fail.
    static void SetCommitFailsForTest(bool fails);

private:
    void rows(cReinsWriteContext &ctx);
    void commit(cReinsWriteContext &ctx);
    QString label() const;

    const cDatabase &m_db;
    const cReinsList &m_list;
    cReinsRailway &m_rail;
    IReinsRunView &m_view;
    int m_lines = 0;
    // The lines of rows written since the last commit, with the failure text each turns to if it fails.
    cRunLines m_pending;
};
