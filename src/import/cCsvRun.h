#pragma once
#include "import/cReinsRailway.h"
#include "import/cReinsRun.h"
#include "import/cRunLines.h"

#include <QList>
#include <QString>
#include <QStringList>

class cDatabase;
class cMsgBocEx;
class cReinsList;
class cCsvDuplicate;
class cCsvWriteContext;
class IDupHandBack;
class cImageObject;

// The window's controls as the CSV import run drives them: the REINS run's, and the progress window hidden
// while a choice box is up.
class ICsvRunView : public IReinsRunView
{
public:
    virtual void HideProgress() = 0;
};

// The import run of the CSV window: every checked row of the list through the railway matching (property files),
// the duplicate check and the record writer, one result line each, three count lines, an operation-log row and a
// summary box. The rows are written in one transaction, committed at least once a second, before every box and
// at the end; a row is a savepoint of its own.
class cCsvRun
{
public:
    cCsvRun(const cDatabase &db, cReinsList &list, ICsvRunView &view);

    // What the run reads of the window.
    QString FileName;
    short CsvDataKind = 0;
    QString Lst0;
    // ComJyufuku; put back at the end of the run.
    int Setting = 0;
    cMsgBocEx *Box = nullptr;
    // The window the choice box hands its answers to; it passes them on to Duplicate().
    IDupHandBack *BoxOwner = nullptr;
    cImageObject *Images = nullptr;
    // The duplicate check of the run in progress; nullptr outside a run.
    cCsvDuplicate *Duplicate() const { return m_dup; }

    // The error list's rows of the last run: エラー行数, エラー内容, エラー詳細.
    QList<QStringList> ErrorRows;
    qint32 Overwritten = 0, Added = 0, Skipped = 0;

    static qint32 CountCheckedRows(const cReinsList &list);
    // The line and station of one railway access, by number when both are given, else by name.
    static void MatchCsvRailway(const cDatabase &db, qint32 line, qint32 station, const QString &lineText,
                                const QString &stationText, RailMatch &lineMatch, RailMatch &stationMatch);
    void pbDataGet_Click();

    // The missing-rule warning is shown once per file kind while the program runs.
    static bool PropertyWarned, BrokerWarned;
    // Tests make every commit of the run fail.
    static void SetCommitFailsForTest(bool fails);

private:
    void rows(cCsvWriteContext &ctx);
    void commit(cCsvWriteContext &ctx);

    const cDatabase &m_db;
    cReinsList &m_list;
    ICsvRunView &m_view;
    int m_lines = 0;
    cCsvDuplicate *m_dup = nullptr;
    cRunLines m_pending;
};
