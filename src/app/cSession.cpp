/*
 * Reads and writes the operator records in the main database and the data-set names in numbered
 * INI files, and builds window captions from both. The operator getters start from a default and
 * let ReadOperatorField overwrite it when a value exists, so they still answer when the database
 * fails. CountDataSetTables needs the database path and table name set first, and its count
 * decides the access check, the captions and how many operators a new table gets. Each database
 * step opens its own connection from m_databasePath.
 */
#include "app/cSession.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cShlwVB.h"
#include "data/MainDb.h"
#include "data/SchemaTables.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"

#include <QSet>

std::unique_ptr<ISession> gSession;

namespace {
const QString kName = QStringLiteral("使用者名");
const QString kLevel = QStringLiteral("権限レベル");
const QString kStartupDisp = QStringLiteral("起動時表示");
const QString kNumber = QStringLiteral("使用者番号");

QString defaultOperatorName(qint32 n)
{
    return n == 0 ? QStringLiteral("メインユーザー") : QStringLiteral("サブユーザー") + QString::number(n);
}

QString defaultDataSetName(const QString &number)
{
    return QStringLiteral("顧客データ") + number;
}

Schema::TableDef operatorTableDef()
{
    using namespace Schema::Build;
    return Table(cSession::kOperatorTable,
                 {AutoNumber(QStringLiteral("管理ID")), WithDefault(Long(kNumber), -1),
                  WithDefault(Text(kName, 50), QStringLiteral("")), WithDefault(Long(kLevel), -1),
                  WithDefault(YesNo(kStartupDisp), 0)},
                 {QStringLiteral("管理ID")});
}
} // namespace

QString cSession::SelectNumber() const
{
    return AppContext::SelectNumber();
}

void cSession::SetSelectNumber(const QString &suffix)
{
    AppContext::SetSelectNumber(suffix);
}

bool cSession::CheckFormAccessAuthority()
{
    // Without data sets there is no operator check and access is granted; otherwise only level 0
    // passes, and any other number, 65535 included, is refused.
    if (m_dataSetCount <= 0)
        return true;
    return OperatorAuthority(m_currentOperator) == 0;
}

cDatabase cSession::OpenDatabase() const
{
    return mDbFile::OpenFile(m_databasePath);
}

bool cSession::TableExists(const QString &tableName)
{
    try {
        cDatabase db = OpenDatabase();
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
        bool found = false;
        for (; !rs.Eof() && !found; rs.MoveNext())
            found = rs.Text(QStringLiteral("name")) == tableName;
        return found;
    } catch (const TvError &) {
        return false;
    }
}

void cSession::CountDataSetTables()
{
    QSet<QString> names;
    {
        cDatabase db = OpenDatabase();
        cRecordset rs = db.OpenRecordset(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        for (; !rs.Eof(); rs.MoveNext())
            names.insert(rs.Text(QStringLiteral("name")));
    }
    qint32 j = 0;
    // Stops at the first gap: with tables 1, 2 and 4 present the count is 2 and table 4 is not
    // seen.
    while (j < kMaxDataSets && names.contains(m_checkTableName + QString::number(j + 1)))
        ++j;
    m_dataSetCount = j;
}

qint32 cSession::ReadOperatorField(qint32 number, const QString &field, QVariant &value)
{
    try {
        if (!TableExists(kOperatorTable) && CreateOperatorTable() != 0)
            return -1;
        cDatabase db = OpenDatabase();
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                                             .arg(MainDb::QuoteName(kOperatorTable), MainDb::QuoteName(kNumber)),
                                         {number});
        // A missing row and a null field both return before value is touched, which the getters
        // rely on to keep their default.
        if (rs.Eof() || rs.IsNull(field))
            return -1;
        value = rs.Field(field);
        return 0;
    } catch (const TvError &) {
        return -1;
    }
}

qint32 cSession::WriteOperatorField(qint32 number, const QString &field, const QVariant &value)
{
    try {
        cDatabase db = OpenDatabase();
        cTransaction tx(db);
        if (!TableExists(kOperatorTable) && CreateOperatorTable() != 0)
            return -1; // the guard rolls back
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                                             .arg(MainDb::QuoteName(kOperatorTable), MainDb::QuoteName(kNumber)),
                                         {number});
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(kNumber, number);
        } else {
            rs.Edit();
        }
        rs.SetField(field, value);
        rs.Update();
        rs.Close();
        tx.Commit();
        return 0;
    } catch (const TvError &) {
        return -1;
    }
}

qint32 cSession::CreateOperatorTable()
{
    try {
        cDatabase db = OpenDatabase();
        cTransaction tx(db);
        const Schema::TableDef def = operatorTableDef();
        db.Execute(Schema::CreateTableSql(def));
        // The loop includes the count itself, since number 0 is the main operator: three data sets
        // give rows 0 to 3, with level 0 for row 0 and 65535 for the others.
        for (qint32 i = 0; i <= m_dataSetCount; ++i) {
            db.Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, 0)")
                           .arg(MainDb::QuoteName(kOperatorTable), MainDb::QuoteName(kNumber), MainDb::QuoteName(kName),
                                MainDb::QuoteName(kLevel), MainDb::QuoteName(kStartupDisp)),
                       {i, defaultOperatorName(i), i == 0 ? 0 : 65535});
        }
        // Table and rows are committed together, so a failed insert leaves no half-filled table
        // that TableExists would accept later.
        tx.Commit();
        return 0;
    } catch (const TvError &e) {
        Prompt::MsgBox(QString::number(e.Number()) + u'\n' + e.Description(), Mb::Critical,
                       QStringLiteral("使用者管理"));
        return -1;
    }
}

QString cSession::OperatorName(qint32 number)
{
    // With no record, number 0 yields メインユーザー and 3 yields サブユーザー3; the result code can be ignored
    // because v then still holds that default.
    QVariant v = defaultOperatorName(number);
    ReadOperatorField(number, kName, v);
    return v.toString();
}

void cSession::SetOperatorName(qint32 number, const QString &name)
{
    WriteOperatorField(number, kName, name.isEmpty() ? defaultOperatorName(number) : name);
}

qint32 cSession::OperatorAuthority(qint32 number)
{
    // When nothing can be read, operator 0 gets level 0 and the others 65535, so the fallback
    // admits the main operator alone.
    QVariant v = number == 0 ? 0 : 65535;
    ReadOperatorField(number, kLevel, v);
    return v.toInt();
}

void cSession::SetOperatorAuthority(qint32 number, qint32 level)
{
    // Operator 0 is written with level 0 whatever is passed, so this call cannot shut the main
    // operator out of CheckFormAccessAuthority.
    WriteOperatorField(number, kLevel, number == 0 ? 0 : level);
}

bool cSession::OperatorStartupDisp(qint32 number)
{
    QVariant v = false;
    ReadOperatorField(number, kStartupDisp, v);
    // The value is taken as it is when it arrives as a bool; as a number, anything but zero counts
    // as true, so 1 and -1 mean the same.
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0;
}

void cSession::SetOperatorStartupDisp(qint32 number, bool show)
{
    WriteOperatorField(number, kStartupDisp, show);
}

QString cSession::DataSetFile(const QString &number) const
{
    // The number goes between the file's stem and the new extension: with a path ending in
    // Sys.cfg, number 2 gives a name ending in Sys2.ini.
    return cShlwVB::VBRemoveExtension(m_sysCfgFilePath) + number + QStringLiteral(".ini");
}

QString cSession::ReadDataSetName(const QString &number) const
{
    cPrivateProfile ini;
    ini.SetFileName(DataSetFile(number));
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("TableName"));
    ini.SetDefault(defaultDataSetName(number));
    QString name = ini.GetString();
    // A name is cut at its first zero character if it has one, and otherwise limited to 254
    // characters.
    const int nul = name.indexOf(QChar(0));
    return nul < 0 ? name.left(254) : name.left(nul);
}

void cSession::WriteDataSetName(const QString &number, const QString &name) const
{
    cPrivateProfile ini;
    ini.SetFileName(DataSetFile(number));
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("TableName"));
    ini.SetString(name.isEmpty() ? defaultDataSetName(number) : name);
}

QString cSession::SelectTableName(const QString &number)
{
    try {
        return ReadDataSetName(number);
    } catch (const TvError &) {
        return defaultDataSetName(number);
    }
}

void cSession::SetSelectTableName(const QString &number, const QString &name)
{
    Err::Catch([&] { WriteDataSetName(number, name); }, [](const TvError &) {});
}

QString cSession::captionInfo(const QString &caption, bool shortForm)
{
    if (m_dataSetCount <= 0)
        return caption;
    QString setPart;
    const QString sel = SelectNumber();
    if (!sel.isEmpty()) {
        setPart = (shortForm ? QStringLiteral(" ＜[") : QStringLiteral(" ＜選択顧客データ [")) + sel +
                  QStringLiteral("：") + SelectTableName(sel) + QStringLiteral("] ／ ");
    }
    // The opening ＜ belongs to whichever part comes first. With set 2 named A and operator 0 named
    // B, the long form adds " ＜選択顧客データ [2：A] ／ 使用者 [0：B]＞" and the short one " ＜[2：A] ／ [0：B]＞";
    // with no set selected the long form adds " ＜使用者 [0：B]＞".
    QString opPart = setPart.isEmpty() ? QStringLiteral(" ＜") : QString();
    opPart += (shortForm ? QStringLiteral("[") : QStringLiteral("使用者 [")) + QString::number(m_currentOperator) +
              QStringLiteral("：") + OperatorName(m_currentOperator) + QStringLiteral("]＞");
    return caption + setPart + opPart;
}

QString cSession::AddCaptionInfo(const QString &caption)
{
    return captionInfo(caption, false);
}

QString cSession::AddCaptionInfoShort(const QString &caption)
{
    return captionInfo(caption, true);
}
