/*
 * Manages the list of saved search conditions: a database row for each one plus a profile file
 * named after its number. Fill loads the rows into Rows, and the other methods act on that list,
 * mostly through the index Current, while updating the table and the files. BukkenMode splits one
 * table into two independent lists, and ForceFilter narrows the loaded list to one property kind.
 * Counting, StopRequest and Closing coordinate the long count in CountRows with calls that arrive
 * while it runs. Moves and sorts stay in memory until SaveListOrder writes them.
 */
#include "search/cFindList.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/SchemaTables.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTvFormat.h"
#include "search/mSrchQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

namespace {
const QString kForbidden = QStringLiteral("/\\*<>$,:?|'[]!#()\"");

// QFile::copy refuses to overwrite, so the old target has to go first. When the source does not
// exist, the target is still removed.
void replaceFile(const QString &from, const QString &to)
{
    if (QFile::exists(to))
        QFile::remove(to);
    if (QFile::exists(from))
        QFile::copy(from, to);
}

// A copy of the caller's condition profile under a temporary name beside the saved one, put in place by Commit in
// one rename, so a saved condition's file is never another computer's half-written one. Without a source profile
// the saved one is removed instead; a copy not committed is removed.
class ProfileCopy
{
public:
    // The temporary file is created in the target's own folder because a rename cannot cross file
    // systems. Whether a source exists is decided once here, and Commit follows that decision.
    ProfileCopy(const QString &from, const QString &folder)
        : m_temp(folder + QStringLiteral("/.find-XXXXXX.tmp")), m_have(QFile::exists(from))
    {
        if (!m_have)
            return;
        QDir().mkpath(folder);
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly) || !m_temp.open())
            raise(folder);
        // Readable by the office's other computers, as every file of the program folder (a temporary file is 0600).
        m_temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        const QByteArray bytes = source.readAll();
        // Flushing here brings a full disk or a short write to light while the saved profile is
        // still untouched.
        if (m_temp.write(bytes) != bytes.size() || !m_temp.flush())
            raise(folder);
        m_temp.close();
    }
    void Commit(const QString &to)
    {
        if (!m_have) {
            QFile::remove(to);
            return;
        }
        // rename(2) replaces the old file in one step, which QFile::rename does not.
        if (std::rename(QFile::encodeName(m_temp.fileName()).constData(), QFile::encodeName(to).constData()) != 0)
            raise(to);
        // After the rename the temporary name no longer belongs to this object, so its destructor
        // must not delete by that name.
        m_temp.setAutoRemove(false);
    }

private:
    [[noreturn]] static void raise(const QString &path)
    {
        Err::Raise(75, QStringLiteral("検索条件ファイルを書き込めません。(") + path + u')',
                   QStringLiteral("cFindList.Save"));
    }
    QTemporaryFile m_temp;
    bool m_have;
};
void showError(const TvError &e, const QString &numberLabel, const QString &title)
{
    Prompt::MsgBox(QStringLiteral("%1：%2\r\nErrDescription：%3").arg(numberLabel).arg(e.Number()).arg(e.Description()),
                   Mb::Critical, title);
}

// The number in front of a count cell's unit; an empty cell sorts first.
long countOf(const QString &cell)
{
    QString digits;
    for (QChar c : cell)
        if (c.isDigit())
            digits += c;
        else
            break;
    // "12件" gives 12 and "0件" gives 0, while an empty cell gives -1 and so stays distinct from a
    // real count of zero.
    return digits.isEmpty() ? -1 : digits.toLong();
}
} // namespace

// The suffix picks both the table and the profile folder, so a row and its file stay together. It
// is empty only when BukkenMode and ForceFilter are both set.
QString cFindList::Suffix() const
{
    return BukkenMode && ForceFilter ? QString() : AppContext::SelectNumber();
}

QString cFindList::Table() const
{
    return MainDb::QuoteName(QStringLiteral("検索条件マスタ") + Suffix());
}

// The two modes number their rows separately, so number 12 can exist in both; the "b" keeps their
// files apart, as b12.ini and 12.ini. SysPath is joined without a separator and has to bring its
// own.
QString cFindList::ProfileFile(long number) const
{
    return SysPath + QStringLiteral("find") + Suffix() + u'/' + (BukkenMode ? QStringLiteral("b") : QString()) +
           QString::number(number) + QStringLiteral(".ini");
}

QString cFindList::CountHeader() const
{
    return BukkenMode ? QStringLiteral("該当物件数") : QStringLiteral("該当顧客数");
}

QString cFindList::Unit() const
{
    return BukkenMode ? QStringLiteral("件") : QStringLiteral("人");
}

// Replaces the whole list and leaves no current row. The count cells stay empty until CountRows
// fills them.
bool cFindList::Fill()
{
    // A refill can arrive from the pending callback of CountRows; the request ends that loop
    // before it goes on with rows that have been replaced.
    if (Counting)
        StopRequest = true;
    Rows.clear();
    Current = -1;
    try {
        cDatabase db(MainDb::Acquire());
        QString sqlText =
            QStringLiteral("SELECT * FROM %1 WHERE 物件モード%2").arg(Table(), BukkenMode ? u"<>0" : u"=0");
        QVariantList params;
        if (ForceFilter) {
            sqlText += QStringLiteral(" AND 物件種別=?");
            params << qint32(Syubetu);
        }
        sqlText += QStringLiteral(" ORDER BY 並び順");
        for (cRecordset rs = db.OpenRecordset(sqlText, params); !rs.Eof(); rs.MoveNext()) {
            Row r;
            r.title = rs.Text(QStringLiteral("タイトル"));
            r.number = rs.Field(QStringLiteral("番号")).toLongLong();
            r.order = rs.Field(QStringLiteral("並び順")).toLongLong();
            r.sql = rs.Text(QStringLiteral("検索SQL"));
            r.fileName = rs.Text(QStringLiteral("ファイル名"));
            r.publish = rs.Field(QStringLiteral("ページ公開")).toBool();
            Rows << r;
        }
    } catch (const TvError &e) {
        // The window still opens, with its header only: nothing half read stays listed.
        Rows.clear();
        showError(e, QStringLiteral("ErrNumber"), QStringLiteral("検索条件リスト作成エラー"));
        return false;
    }
    return true;
}

// Read inside the save's write transaction, so no other computer takes the same number before the row is in.
long cFindList::nextNumber() const
{
    cDatabase db(MainDb::Acquire());
    const QVariant top = db.Scalar(
        QStringLiteral("SELECT MAX(番号) FROM %1 WHERE 物件モード%2").arg(Table(), BukkenMode ? u"<>0" : u"=0"));
    // MAX over no rows is null, so the first condition of a mode gets number 1. Deleting the
    // highest number makes it available again.
    return top.isNull() ? 1 : top.toLongLong() + 1;
}

// Returns the lowest free name of the form search1, search2 and so on. With search1 and Search2
// taken it gives search3, because the comparison ignores case.
QString cFindList::freeWebFileName() const
{
    QStringList taken = WebFileNames;
    for (const Row &r : Rows)
        taken << r.fileName.trimmed();
    cDatabase db(MainDb::Acquire());
    for (cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT ファイル名 FROM 特選マスタ")); !rs.Eof();
         rs.MoveNext())
        taken << rs.Text(QStringLiteral("ファイル名"));
    // Rows another computer saved since this list was filled.
    for (cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT ファイル名 FROM %1").arg(Table())); !rs.Eof();
         rs.MoveNext())
        taken << rs.Text(QStringLiteral("ファイル名")).trimmed();
    // Ends for certain, since the list of taken names is finite.
    for (long k = 1;; ++k) {
        const QString candidate = QStringLiteral("search") + QString::number(k);
        if (!taken.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}

// True tells the caller that the window may close, false that it should stay open for another try.
// A database or file error therefore returns true after its message, while a rejected title or a
// declined overwrite returns false.
bool cFindList::Save(const QString &typedTitle)
{
    const QString title = typedTitle.trimmed();
    if (title.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("タイトルを入力してください。"), Mb::Critical, QStringLiteral("タイトル未入力"));
        return false;
    }
    QString found;
    for (QChar c : kForbidden)
        if (typedTitle.contains(c))
            found += c;
    // The tab is tested apart from kForbidden because that string is also shown in the message,
    // where a tab could not be seen.
    if (!found.isEmpty() || typedTitle.contains(u'\t')) {
        Prompt::MsgBox(QStringLiteral("使用できない記号が含まれています。\r\n") + kForbidden, Mb::Critical,
                       QStringLiteral("使用不可"));
        return false;
    }
    try {
        return saveRow(typedTitle, title);
    } catch (const TvError &e) {
        // The window closes; sql and Title keep what the caller handed over.
        Prompt::MsgBox(QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Critical, QStringLiteral("検索条件作成エラー"));
        return true;
    }
}

bool cFindList::saveRow(const QString &typedTitle, const QString &title)
{
    cDatabase db(MainDb::Acquire());
    const QString mode = BukkenMode ? QStringLiteral("<>0") : QStringLiteral("=0");
    // 番号 is fetched just to learn whether a row with this title exists; a null result means there
    // is none and a new row is inserted.
    const bool exists =
        !db.Scalar(QStringLiteral("SELECT 番号 FROM %1 WHERE 物件モード%2 AND タイトル=?").arg(Table(), mode), {title})
             .isNull();
    if (exists) {
        if (Prompt::MsgBox(QStringLiteral("既に同じ名前の検索条件が作成されています。\r\n上書きしますか？"),
                           Mb::YesNo | Mb::Question, QStringLiteral("上書き")) != Mb::Yes)
            return false;
        const auto failed = [] {
            Prompt::MsgBox(QStringLiteral("上書き対象が検出できませんでした。\r\n上書きを中止しました。"),
                           Mb::Exclamation, QStringLiteral("上書き失敗"));
            return false;
        };
        int at = -1;
        for (int i = 0; i < Rows.size() && at < 0; ++i)
            if (Rows[i].title == typedTitle)
                at = i;
        if (at < 0)
            return failed();
        Row &r = Rows[at];
        // The copy is prepared before the transaction opens, so a profile that cannot be read or
        // written raises an error before the table is touched.
        ProfileCopy profile(FileName, QFileInfo(ProfileFile(r.number)).absolutePath());
        cTransaction trx(db);
        // Zero changed rows means the condition has gone from the table since the list was filled.
        // Returning here skips both commits, and the prepared copy is deleted.
        if (db.Execute(QStringLiteral("UPDATE %1 SET 検索SQL=?, ページ公開=?, HP表示=0 WHERE 物件モード%2 AND 番号=?")
                           .arg(Table(), mode),
                       {sql, BukkenMode && PagePublish, qint32(r.number)}) == 0)
            return failed();
        profile.Commit(ProfileFile(r.number));
        trx.Commit();
        // The count is set from the caller's FindCount, so CountRows finds the cell filled and
        // does not run the query again.
        r.count = QString::number(FindCount) + Unit();
        r.sql = sql;
        Prompt::MsgBox(QStringLiteral("検索条件：『 %1 』を上書きしました。").arg(r.title), Mb::Information,
                       QStringLiteral("検索条件更新"));
        Title = r.title;
        return true;
    }
    Row r;
    r.title = typedTitle;
    r.sql = sql;
    // Number 0 serves just to find the folder, which is the same for all numbers; the real number
    // is not known until the transaction has begun.
    r.count = QString::number(FindCount) + Unit();
    // The number and the row in one IMMEDIATE transaction, and the profile put in place once the row is in: two
    // computers saving at once never share a number or each other's profile. A commit that fails after the
    // rename leaves at most a file of a number no row holds, which the next save of that number replaces.
    ProfileCopy profile(FileName, QFileInfo(ProfileFile(0)).absolutePath());
    cTransaction trx(db);
    r.number = nextNumber();
    // The next place in the list, inside the transaction: two computers saving at once never share one.
    const QVariant last = db.Scalar(
        QStringLiteral("SELECT MAX(並び順) FROM %1 WHERE 物件モード%2").arg(Table(), BukkenMode ? u"<>0" : u"=0"));
    r.order = last.isNull() ? 1 : last.toLongLong() + 1;
    r.fileName = BukkenMode ? freeWebFileName() : QString();
    // 物件モード is written as -1 or 0, which the tests <>0 and =0 elsewhere tell apart. Customer
    // conditions get -1 as 物件種別 and empty web names, and the display name is cut to 50 characters.
    db.Execute(
        QStringLiteral("INSERT INTO %1 (物件モード, 番号, タイトル, 並び順, 検索SQL, 分類, 物件種別, ページ公開, "
                       "表示名, ファイル名, HP表示) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
            .arg(Table()),
        {BukkenMode ? -1 : 0, qint32(r.number), r.title, qint32(r.order), r.sql, Class,
         BukkenMode ? qint32(Syubetu) : -1, BukkenMode && PagePublish, BukkenMode ? r.title.left(50) : QString(),
         r.fileName});
    profile.Commit(ProfileFile(r.number));
    trx.Commit();
    Rows << r;
    Prompt::MsgBox(QStringLiteral("検索条件：『 %1 』を追加しました。").arg(r.title), Mb::Information,
                   QStringLiteral("検索条件追加"));
    Title = r.title;
    return true;
}

// Hands the current condition to the caller by copying its profile over FileName and setting sql
// and Title. If the profile file does not exist, FileName is left as it is and both strings are
// cleared, so the caller can tell that nothing was chosen.
void cFindList::Select()
{
    if (Current < 0 || Current >= Rows.size())
        return;
    const Row &r = Rows[Current];
    if (QFile::exists(ProfileFile(r.number))) {
        replaceFile(ProfileFile(r.number), FileName);
        sql = r.sql;
        Title = r.title;
    } else {
        sql.clear();
        Title.clear();
    }
}

// Returns row indexes in ascending order, which Delete relies on. With no row marked, the current
// row stands in.
QList<int> cFindList::chosenRows() const
{
    QList<int> rows;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].selected)
            rows << i;
    if (rows.isEmpty() && Current >= 0 && Current < Rows.size())
        rows << Current;
    return rows;
}

// Guards operations that would shift rows under the running loop of CountRows, which addresses
// them by index. It shows the message itself, so callers just return.
bool cFindList::RefusedWhileCounting()
{
    if (!Counting)
        return false;
    Prompt::MsgBox(QStringLiteral("現在 %1 を取得中のため操作できません。").arg(CountHeader()), Mb::Exclamation,
                   QStringLiteral("処理中"));
    return true;
}

void cFindList::Delete()
{
    if (RefusedWhileCounting() || Current < 0 || Current >= Rows.size())
        return;
    const QList<int> rows = chosenRows();
    const QString question =
        rows.size() < 2 ? QStringLiteral("『 %1 』の検索条件を削除してもよろしいですか？").arg(Rows[Current].title)
                        : QStringLiteral("%1 件の検索条件を削除してもよろしいですか？").arg(rows.size());
    if (Prompt::MsgBox(question, Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2,
                       QStringLiteral("検索条件削除確認")) != Mb::OK)
        return;
    try {
        cDatabase db(MainDb::Acquire());
        // Goes from the last index to the first, so removing a row does not shift those still to
        // come: for rows 1 and 3, row 3 goes first and 1 still points to the right one.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            const long number = Rows[*it].number;
            // When the table had no such row, the list entry and its profile are both left alone.
            // Otherwise the file goes last, after the database delete has succeeded.
            if (db.Execute(QStringLiteral("DELETE FROM %1 WHERE 物件モード%2 AND 番号=?")
                               .arg(Table(), BukkenMode ? u"<>0" : u"=0"),
                           {qint32(number)}) == 0)
                continue;
            Rows.removeAt(*it);
            QFile::remove(ProfileFile(number));
        }
    } catch (const TvError &e) {
        showError(e, QStringLiteral("ErrNo"), QStringLiteral("検索条件削除エラー"));
    }
    // Keeps the index inside the shorter list: with the last of 4 rows deleted, Current goes from
    // 3 to 2. This also runs after an error, when some rows may already be gone.
    Current = Rows.isEmpty() ? -1 : std::min(Current, int(Rows.size()) - 1);
}

// True means that table and list both hold the new title. An unchanged title, a row gone from the
// table, a title that is too long and a database error all return false, the first two without a
// message.
bool cFindList::Rename(const QString &newTitle)
{
    if (Current < 0 || Current >= Rows.size() || newTitle == Rows[Current].title)
        return false;
    try {
        cDatabase db(MainDb::Acquire());
        const QString where =
            QStringLiteral(" FROM %1 WHERE 物件モード%2 AND 番号=?").arg(Table(), BukkenMode ? u"<>0" : u"=0");
        const QVariantList key{qint32(Rows[Current].number)};
        if (db.Scalar(QStringLiteral("SELECT COUNT(*)") + where, key).toLongLong() == 0)
            return false;
        // The length is measured in ANSI bytes, not characters, so a title in full-width
        // characters reaches the limit sooner than one in Latin letters.
        if (mShellTv::AnsiByteLength(newTitle) > Schema::Build::kTextSize) {
            Prompt::MsgBox(
                QStringLiteral("タイトルの変更に失敗しました。\r\nタイトルが長過ぎます。125文字以内にしてください。"),
                Mb::Critical, QStringLiteral("タイトル文字数オーバー"));
            return false;
        }
        db.Execute(QStringLiteral("UPDATE %1 SET タイトル=? WHERE 物件モード%2 AND 番号=?")
                       .arg(Table(), BukkenMode ? u"<>0" : u"=0"),
                   {newTitle, key[0]});
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Critical, QStringLiteral("検索条件編集エラー"));
        return false;
    }
    Rows[Current].title = newTitle;
    return true;
}

// Swaps the current row with the one delta places away and lets Current follow it. The table keeps
// the old order until SaveListOrder runs.
void cFindList::Move(int delta)
{
    if (RefusedWhileCounting() || Current < 0 || Current >= Rows.size())
        return;
    OrderChanged = true;
    const int to = Current + delta;
    if (to < 0 || to >= Rows.size()) {
        Prompt::MsgBox(delta < 0 ? QStringLiteral("最上位です。") : QStringLiteral("最下位です。"), Mb::Exclamation,
                       QStringLiteral("表示順位変更"));
        return;
    }
    Rows.swapItemsAt(Current, to);
    Current = to;
}

// Writes list positions as 並び順, counted from 1, so gaps left by deleted rows close up: orders 1,
// 4, 7 become 1, 2, 3.
bool cFindList::SaveListOrder()
{
    try {
        cDatabase db(MainDb::Acquire());
        for (int i = 0; i < Rows.size(); ++i) {
            db.Execute(QStringLiteral("UPDATE %1 SET 並び順=? WHERE 物件モード%2 AND 番号=?")
                           .arg(Table(), BukkenMode ? u"<>0" : u"=0"),
                       {i + 1, qint32(Rows[i].number)});
            Rows[i].order = i + 1;
        }
    } catch (const TvError &e) {
        showError(e, QStringLiteral("ErrNumber"), QStringLiteral("検索条件リスト作成エラー"));
        return false;
    }
    return true;
}

// Column 1 sorts by the number in the count cell, any other column by title in the order of the
// user's locale. Sorting is refused without a message during a count, since CountRows works by
// index.
bool cFindList::Sort(int column, bool descending)
{
    if (Counting)
        return false;
    // The current row is remembered by number because its index changes in the sort; -1 matches no
    // saved row, as numbers start at 1.
    const long current = Current >= 0 && Current < Rows.size() ? Rows[Current].number : -1;
    std::stable_sort(Rows.begin(), Rows.end(), [&](const Row &a, const Row &b) {
        const int c = column == 1 ? (countOf(a.count) < countOf(b.count) ? -1 : countOf(a.count) > countOf(b.count))
                                  : a.title.localeAwareCompare(b.title);
        // Equal rows give false in both directions, which std::stable_sort needs and which leaves
        // them in their previous order. Negating the ascending result instead would break that.
        return descending ? c > 0 : c < 0;
    });
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].number == current)
            Current = i;
    OrderChanged = true;
    return true;
}

// Fills the empty count cells from top to bottom, so a later run skips those already counted. The
// pending callback runs before each row and gives the caller the chance to handle input, which may
// stop the count or change the list.
void cFindList::CountRows(const std::function<void()> &pending, const std::function<void(int)> &progress)
{
    Counting = true;
    try {
        for (int i = 0; i < Rows.size(); ++i) {
            if (pending)
                pending();
            // The size is tested again because the callback may have shortened Rows since the loop
            // condition was checked.
            if (StopRequest || Closing || i >= Rows.size())
                break;
            // The count runs the query rebuilt from the row's condition profile; the stored SQL text is never run.
            if (Rows[i].count.isEmpty())
                Rows[i].count = QString::number(mSavedSearch::CountMatches(Rows[i].number)) + Unit();
            // Whole percent, rounded down: three rows report 33, 66 and 100.
            if (progress)
                progress(int((i + 1) * 100 / Rows.size()));
        }
    } catch (const TvError &e) {
        showError(e, QStringLiteral("ErrNumber"), QStringLiteral("検索条件リスト作成エラー"));
    }
    // Reached after a caught database error as well; otherwise Delete, Move and Sort would stay
    // refused.
    Counting = false;
}
