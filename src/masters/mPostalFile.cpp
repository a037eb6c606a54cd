#include "masters/mPostalFile.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/WidthConv.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <sqlite3.h>

namespace mPostalFile {

QString StripQuotes(const QString &field)
{
    if (!field.contains(QLatin1Char('"')))
        return field;
    return field.mid(1, qMax(0, int(field.size()) - 2));
}

QString JoinAddress(const QString &prefecture, const QString &address1, bool withPrefecture)
{
    return withPrefecture ? prefecture + address1 : address1;
}

bool MatchKeywords(const QString &line, const QString &keywords, bool all)
{
    const QStringList words = WidthConv::ToNarrow(keywords).split(QLatin1Char(' '));
    for (const QString &w : words) {
        const bool found = line.contains(w);
        if (all && !found)
            return false;
        if (!all && found)
            return true;
    }
    return all;
}

void Read(const QString &path, const Options &options, const std::function<void(const Row &)> &onRow,
          const std::function<void(qint64 done, qint64 total)> &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Err::Raise(53, Err::StandardDescription(53), QStringLiteral("dGetPostData"));
    const qint64 total = file.size();
    qint64 done = 0;
    const bool filter = !options.keywords.isEmpty();
    const QString noTown = QString::fromUtf8(kNoTownArea);
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.isEmpty() && file.atEnd())
            break;
        const QString line = Cp932::Decode(bytes);
        const QStringList f = line.split(QLatin1Char(','));
        done = qMin(total, done + bytes.size() + 2);
        if (progress)
            progress(done, total);
        if (f.size() < 9)
            Err::Raise(9, Err::StandardDescription(9), QStringLiteral("dGetPostData"));
        Row row;
        row.code = StripQuotes(f[2]);
        row.prefecture = StripQuotes(f[6]);
        const QString town = StripQuotes(f[8]);
        row.address1 = StripQuotes(f[7]) + (town == noTown ? QString() : town);
        row.address = JoinAddress(row.prefecture, row.address1, options.withPrefecture);
        if (filter && !MatchKeywords(line, options.keywords, options.all))
            continue;
        onRow(row);
    }
}

namespace {
QString insertSql(const QString &table)
{
    return QStringLiteral("INSERT INTO ") + MainDb::QuoteName(table) +
           QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)");
}
} // namespace

void FillNewDatabase(QSqlDatabase &db, const QString &listPath)
{
    if (!QFileInfo::exists(listPath))
        return;
    const QVariant h = db.driver()->handle();
    sqlite3 *handle = h.isValid() ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
    const QString sql = insertSql(QString::fromUtf8(mPostalData::kTable));
    // The national list is some 125,000 rows on the first start: the statement is the engine's own, bound with the
    // texts as they are, and its index is built once after the rows rather than kept up with every row.
    const Schema::TableDef *table = Schema::FindTable(QString::fromUtf8(mPostalData::kTable));
    const QStringList indexes = table ? Schema::CreateIndexSql(*table) : QStringList();
    auto fail = [&](const QString &text) {
        throw TvError(DbErr::kGeneral, QString::fromUtf8(sqlite3_errmsg(handle)) + u'\n' + text, u"FillNewDatabase"_qs);
    };
    auto exec = [&](const QString &text) {
        if (sqlite3_exec(handle, text.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(text);
    };
    if (!handle)
        throw TvError(DbErr::kGeneral, u"no connection"_qs, u"FillNewDatabase"_qs);
    for (const QString &create : indexes)
        exec(u"DROP INDEX "_qs + create.section(u"INDEX "_qs, 1).section(u' ', 0, 0));
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &insert, nullptr) != SQLITE_OK)
        fail(sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> done(insert, sqlite3_finalize);
    Read(listPath, Options{}, [&](const Row &row) {
        sqlite3_bind_text16(insert, 1, row.code.utf16(), int(row.code.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(insert, 2, row.address.utf16(), int(row.address.size() * 2), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            fail(sql);
        sqlite3_reset(insert);
    });
    for (const QString &create : indexes)
        exec(create);
}

void RegisterFirstFill()
{
    Schema::RegisterSeeder(QString::fromUtf8(mPostalData::kTable),
                           [](QSqlDatabase &db) { FillNewDatabase(db, gAppPath + QString::fromUtf8(kShippedList)); });
}

void Import(const QString &table, const QList<mPostalData::Pair> &pairs, const std::function<void(int done)> &progress)
{
    mPostalData::CheckTable(table);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // One import is one change: a failure leaves the table as it was, with no log row.
    cTransaction tx(db);
    cStatement insert(*db.Connection(), insertSql(table), {}, cStatement::Access::Write);
    int k = 0;
    for (const mPostalData::Pair &p : pairs) {
        if (progress)
            progress(++k);
        insert.Bind({p.code, p.address});
        insert.Exec();
    }
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("取込"), QStringLiteral("郵便番号"),
                       QString::number(pairs.size()) + QStringLiteral("件"));
    tx.Commit();
}
} // namespace mPostalFile
