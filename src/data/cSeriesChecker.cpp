#include "data/cSeriesChecker.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/mDbFile.h"
#include "data/mSiblingDb.h"

namespace {
const QString kTable = QStringLiteral("バージョンマスタ");
}

const QString cSeriesChecker::kVantarSeries = QStringLiteral("TVRVANTAR2SERIESDB01");
const QString cSeriesChecker::kKobaltSeries = QStringLiteral("TVRKOBALT1SERIESDB01");

bool cSeriesChecker::TableExists(const cDatabase &db, const QString &tableName) const
{
    return mDbFile::TableExists(db, tableName);
}

void cSeriesChecker::SetDatabase(const cDatabase &db)
{
    m_db = db;
    m_given = db.IsOpen();
}

void cSeriesChecker::SetDatabasePath(const QString &path)
{
    m_path = path;
    m_given = false;
}

void cSeriesChecker::SetPassword(const QString &password)
{
    m_password = password;
    m_given = false;
}

cDatabase cSeriesChecker::OpenDatabase() const
{
    if (m_path.isEmpty() || mDbFile::IsSqliteFile(m_path))
        return mDbFile::OpenFile(m_path);
    // Another product's Access file: only the series table is needed.
    cDatabase db;
    mShellTv::OpenAccessDatabase(m_path, db, {kTable}, false);
    return db;
}

cRecordset cSeriesChecker::OpenTable(const cDatabase &db, const QString &tableName) const
{
    if (!TableExists(db, tableName))
        return {};
    return db.OpenRecordset(QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(tableName));
}

long cSeriesChecker::SeriesCode()
{
    cDatabase db = m_given ? m_db : OpenDatabase();
    long code = 0;
    cRecordset rs = OpenTable(db, kTable);
    if (rs.IsOpen() && !rs.Eof()) {
        const QString series = rs.Text(QStringLiteral("Series"));
        code = series == kVantarSeries ? 2 : series == kKobaltSeries ? 1 : 0;
    }
    rs.Close();
    if (!m_given)
        db.Close();
    return code;
}

QString cSeriesChecker::VersionText()
{
    cDatabase db = m_given ? m_db : OpenDatabase();
    QString text = QStringLiteral("0.0");
    cRecordset rs = OpenTable(db, kTable);
    if (rs.IsOpen() && !rs.Eof()) {
        QString major = rs.Text(QStringLiteral("Major"));
        QString minor = rs.Text(QStringLiteral("Miner"));
        text = (major.isEmpty() ? QStringLiteral("0") : major) + u'.' + (minor.isEmpty() ? QStringLiteral("0") : minor);
    }
    rs.Close();
    if (!m_given)
        db.Close();
    return text;
}

bool cSeriesChecker::IsVantarSeries()
{
    return SeriesCode() == 2;
}

QString cSeriesChecker::SeriesName()
{
    switch (SeriesCode()) {
    case 2:
        return QStringLiteral("Tavro-Vantar");
    case 1:
        return QStringLiteral("TavroKobalt");
    default:
        return QStringLiteral("＜不明＞");
    }
}
