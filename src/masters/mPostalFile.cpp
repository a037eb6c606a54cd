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
#include <QStringDecoder>
#include <memory>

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

namespace {
// A list saved as UTF-8 reads as CP932 without a wrong byte more often than not: its head is looked at as well.
bool LooksUtf8(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = f.read(64 * 1024);
    if (head.startsWith("\xEF\xBB\xBF"))
        return true;
    // A character cut by the end of the head is no fault of the file.
    for (int i = 0; i < 3 && !head.isEmpty() && (uchar(head.back()) & 0xC0) == 0x80; ++i)
        head.chop(1);
    if (!head.isEmpty() && uchar(head.back()) >= 0xC0)
        head.chop(1);
    bool wide = false;
    for (const char c : std::as_const(head))
        wide = wide || uchar(c) >= 0x80;
    if (!wide)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(head);
    return !utf8.hasError() && !text.isEmpty();
}

[[noreturn]] void notShiftJis(qint64 line)
{
    Err::Raise(57, QStringLiteral("%1 行目に Shift_JIS の文字として読めないバイトがあります。").arg(line),
               QStringLiteral("dGetPostData"));
}
} // namespace

void Read(const QString &path, const Options &options, const std::function<void(const Row &)> &onRow,
          const std::function<void(qint64 done, qint64 total)> &progress)
{
    // A device or a pipe is no list, and one that never ends would be read for ever.
    Cp932::LineReader in(path);
    if (!QFileInfo(path).isFile() || !in.Open())
        Err::Raise(53, Err::StandardDescription(53), QStringLiteral("dGetPostData"));
    if (LooksUtf8(path))
        notShiftJis(1);
    const qint64 total = QFileInfo(path).size();
    const bool filter = !options.keywords.isEmpty();
    const QString noTown = QString::fromUtf8(kNoTownArea);
    QString line;
    while (in.Next(line)) {
        // A line saved as UTF-8 past the list's head, its kana or kanji taken as other characters.
        in.CheckCodePage(QStringLiteral("dGetPostData"));
        if (in.HadBadBytes())
            notShiftJis(in.LineNumber());
        const QStringList f = line.split(QLatin1Char(','));
        if (progress)
            progress(qMin(total, in.BytesRead()), total);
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
    // A failed read, or a line longer than any of the list's: told as the import readers tell it.
    if (in.ReadFailed())
        Err::Raise(57, in.FailureDescription(), QStringLiteral("dGetPostData"));
}

namespace {
QString insertSql(const QString &table)
{
    return QStringLiteral("INSERT INTO ") + MainDb::QuoteName(table) +
           QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)");
}
} // namespace

void FillNewDatabase(cConnection &conn, const QString &listPath)
{
    if (!QFileInfo::exists(listPath))
        return;
    // The national list is some 125,000 rows on the first start: its index is built once after the rows rather
    // than kept up with every row.
    const Schema::TableDef *table = Schema::FindTable(QString::fromUtf8(mPostalData::kTable));
    const QStringList indexes = table ? Schema::CreateIndexSql(*table) : QStringList();
    for (const QString &create : indexes)
        conn.ExecRaw(u"DROP INDEX "_qs + create.section(u"INDEX "_qs, 1).section(u' ', 0, 0),
                     cConnection::Access::Write);
    {
        cStatement insert(conn, insertSql(QString::fromUtf8(mPostalData::kTable)), {}, cStatement::Access::Write);
        Read(listPath, Options{}, [&](const Row &row) {
            insert.Bind({row.code, row.address});
            insert.Exec();
        });
    }
    for (const QString &create : indexes)
        conn.ExecRaw(create, cConnection::Access::Write);
}

void RegisterFirstFill()
{
    Schema::RegisterSeeder(QString::fromUtf8(mPostalData::kTable), [](cConnection &conn) {
        FillNewDatabase(conn, gAppPath + QString::fromUtf8(kShippedList));
    });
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
