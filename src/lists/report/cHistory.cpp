/*
 * Lists the report titles stored in 履歴マスタ and keeps their use counts. DataBaseOpen has to succeed
 * first: until then Entries returns an empty list and UseCountUp returns without writing.
 * SetHistory is Entries reduced to the titles, while UseCountUp does its lookup and its write
 * within one transaction.
 */
#include "lists/report/cHistory.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cTransaction.h"

#include <QFileInfo>

cHistory::cHistory() : m_password(MainDb::Password()) {}

std::function<void()> &cHistory::WriteHook()
{
    static std::function<void()> hook;
    return hook;
}

bool cHistory::DataBaseOpen()
{
    const QString path = m_path.value_or(MainDb::MainDbPath());
    if (path.isEmpty())
        return false;
    try {
        // Both paths are made absolute, so a relative spelling of the main database still takes
        // MainDb's connection instead of opening another on the same file.
        if (QFileInfo(path).absoluteFilePath() == QFileInfo(MainDb::MainDbPath()).absoluteFilePath()) {
            m_db = cDatabase(MainDb::Acquire());
        } else {
            // The connection would make an empty database of a missing file.
            if (!QFileInfo(path).isFile())
                throw TvError(DbErr::kCannotOpen, path);
            m_db = cDatabase(std::make_shared<cConnection>(path, false));
        }
        return true;
    } catch (const TvError &) {
        // Drops the handle of an earlier successful open, so that a failed reopen does not leave
        // IsOpen reporting the old database.
        m_db = cDatabase();
        Prompt::MsgBox(QStringLiteral("データベースにアクセスできませんでした。"), Mb::Critical,
                       QStringLiteral("データベースOpenエラー"));
        return false;
    }
}

QList<cHistory::Entry> cHistory::Entries(int kind) const
{
    QList<Entry> entries;
    if (!m_db.IsOpen())
        return entries;
    cRecordset rs = m_db.OpenRecordset(
        QStringLiteral("SELECT ID, 履歴 FROM 履歴マスタ WHERE 切替フラグ=? ORDER BY 使用頻度 DESC, ID"), {kind});
    for (; !rs.Eof(); rs.MoveNext())
        entries << Entry{Vb::Trim(rs.Text(QStringLiteral("履歴"))),
                         qint32(rs.Field(QStringLiteral("ID")).toLongLong())};
    return entries;
}

QStringList cHistory::SetHistory(int kind)
{
    QStringList titles;
    for (const Entry &e : Entries(kind))
        titles << e.title;
    return titles;
}

void cHistory::UseCountUp(const QString &title, int kind, int mode)
{
    if (!m_db.IsOpen())
        return;
    cTransaction tx(m_db);
    // The lowest ID is taken when a title is stored twice, so one call changes a single row. An
    // unknown title with a mode other than 1 leaves without a write.
    const QVariant id = m_db.Scalar(
        QStringLiteral("SELECT ID FROM 履歴マスタ WHERE 切替フラグ=? AND 履歴=? ORDER BY ID LIMIT 1"), {kind, title});
    if (id.isNull()) {
        if (mode != 1)
            return;
        m_db.Execute(QStringLiteral("INSERT INTO 履歴マスタ (切替フラグ, 履歴, 使用頻度) VALUES (?, ?, 1)"),
                     {kind, title});
    } else if (mode == 1) {
        m_db.Execute(QStringLiteral("UPDATE 履歴マスタ SET 使用頻度=使用頻度+1 WHERE ID=?"), {id});
    } else {
        m_db.Execute(QStringLiteral("DELETE FROM 履歴マスタ WHERE ID=?"), {id});
    }
    // An exception from the hook skips Commit, so the write above is not kept.
    if (WriteHook())
        WriteHook()();
    tx.Commit();
}
