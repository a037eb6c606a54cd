#pragma once
#include "app/ISession.h"
#include "data/cDatabase.h"

#include <QVariant>

// The session over the main database and the numbered configuration files. The data-set suffix is the
// program-wide one (AppContext::SelectNumber), which the settings loaders append to their file names.
class cSession : public ISession
{
public:
    void SetCheckTableName(const QString &name) override { m_checkTableName = name; }
    qint32 DataSetCount() const override { return m_dataSetCount; }
    void SetDatabasePath(const QString &path) override { m_databasePath = path; }
    void SetDatabasePassword(const QString &password) override { m_databasePassword = password; }
    QString SelectNumber() const override;
    void SetSelectNumber(const QString &suffix) override;
    bool CheckFormAccessAuthority() override;
    bool CheckBukkenOnlyAuthority() override { return false; }
    bool CheckAdminOnlyAuthority() override { return true; }
    QString OperatorName(qint32 number) override;
    void SetOperatorName(qint32 number, const QString &name) override;
    qint32 OperatorAuthority(qint32 number) override;
    void SetOperatorAuthority(qint32 number, qint32 level) override;
    bool OperatorStartupDisp(qint32 number) override;
    void SetOperatorStartupDisp(qint32 number, bool show) override;
    bool TableExists(const QString &tableName) override;
    void SetSysCfgFilePath(const QString &path) override { m_sysCfgFilePath = path; }
    QString SelectTableName(const QString &number) override;
    void SetSelectTableName(const QString &number, const QString &name) override;
    QString AddCaptionInfo(const QString &caption) override;
    QString AddCaptionInfoShort(const QString &caption) override;
    qint32 CurrentOperator() const override { return m_currentOperator; }
    void SetCurrentOperator(qint32 number) override { m_currentOperator = number; }

    // Counts the consecutively numbered tables CheckTableName + 1, + 2, ... (at most 17) into DataSetCount.
    void CountDataSetTables();

    static constexpr qint32 kMaxDataSets = 17;
    static inline const QString kOperatorTable = QStringLiteral("管理者マスタ");

private:
    cDatabase OpenDatabase() const;
    // 0 when a value was found (then in value), -1 otherwise; never reports.
    qint32 ReadOperatorField(qint32 number, const QString &field, QVariant &value);
    // 0 on success, -1 on failure; never reports.
    qint32 WriteOperatorField(qint32 number, const QString &field, const QVariant &value);
    // 0 on success; -1 after showing the error.
    qint32 CreateOperatorTable();
    QString ReadDataSetName(const QString &number) const;
    void WriteDataSetName(const QString &number, const QString &name) const;
    QString DataSetFile(const QString &number) const;
    QString captionInfo(const QString &caption, bool shortForm);

    qint32 m_dataSetCount = 0;
    QString m_checkTableName;
    qint32 m_currentOperator = 0;
    QString m_databasePath;
    QString m_databasePassword;
    QString m_sysCfgFilePath;
};
