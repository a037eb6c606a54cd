#pragma once
#include <QString>
#include <memory>

// What every window asks of the running session: the data set it works on, the operator's rights and the caption
// suffix. Members keep the interface's order.
class ISession
{
public:
    virtual ~ISession() = default;

    virtual void SetCheckTableName(const QString &name) = 0;
    virtual qint32 DataSetCount() const = 0;
    virtual void SetDatabasePath(const QString &path) = 0;
    virtual void SetDatabasePassword(const QString &password) = 0;
    virtual QString SelectNumber() const = 0;
    virtual void SetSelectNumber(const QString &suffix) = 0;
    virtual bool CheckFormAccessAuthority() = 0;
    virtual bool CheckBukkenOnlyAuthority() = 0;
    virtual bool CheckAdminOnlyAuthority() = 0;
    virtual QString OperatorName(qint32 number) = 0;
    virtual void SetOperatorName(qint32 number, const QString &name) = 0;
    virtual qint32 OperatorAuthority(qint32 number) = 0;
    virtual void SetOperatorAuthority(qint32 number, qint32 level) = 0;
    virtual bool OperatorStartupDisp(qint32 number) = 0;
    virtual void SetOperatorStartupDisp(qint32 number, bool show) = 0;
    virtual bool TableExists(const QString &tableName) = 0;
    virtual void SetSysCfgFilePath(const QString &path) = 0;
    virtual QString SelectTableName(const QString &number) = 0;
    virtual void SetSelectTableName(const QString &number, const QString &name) = 0;
    virtual QString AddCaptionInfo(const QString &caption) = 0;
    virtual QString AddCaptionInfoShort(const QString &caption) = 0;
    virtual qint32 CurrentOperator() const = 0;
    virtual void SetCurrentOperator(qint32 number) = 0;
};

// The program-wide session, created by the entry routine and released by the main menu when it unloads.
extern std::unique_ptr<ISession> gSession;
