/*
 * Turns what the user typed or what is stored for the detail pages into room texts, SQL with bound
 * values, folder paths and web addresses. The functions keep no state between calls: the text
 * functions return a new text and leave their input alone, and the query functions only build a
 * statement, which the caller has to run. Typed text reaches SQL as a parameter, and a column name
 * is either compared with a fixed name or looked up in a fixed list first. The folder functions do
 * touch the disk; they report success as a bool and put a message for the user into error when
 * they fail.
 */
#include "property/EstDetailRules.h"

#include "data/cPagedQuery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace EstDetailRules {

namespace {
const QString kSep = QStringLiteral("、");

// The percent signs go on after escaping, so they act as wildcards while a "%" the user typed is
// matched as a character. The statement using the pattern needs the ESCAPE '\' clause as well.
QString Contains(const QString &typed)
{
    return QLatin1Char('%') + cPagedQuery::EscapeLike(typed) + QLatin1Char('%');
}

QString StartsWith(const QString &typed)
{
    return cPagedQuery::EscapeLike(typed) + QLatin1Char('%');
}
} // namespace

QString RoomEntry(const QString &floor, const QString &unit, const QString &type, const QString &size)
{
    QString entry;
    // Floor and unit count only as a pair. With floor "2" and no unit, the floor is left out and
    // type "洋" with size "6" gives just "洋6".
    if (!floor.isEmpty() && !unit.isEmpty())
        entry = QLatin1Char('(') + floor + unit + QLatin1Char(')');
    return entry + type + size;
}

Caret AddRoomEntry(const QString &text, int caret, bool markerSet, const QString &entry)
{
    if (text.isEmpty())
        return {entry, int(entry.size())};
    if (caret <= 0) {
        if (!markerSet) {
            const QString out = text + kSep + entry;
            return {out, int(out.size())};
        }
        // The caret goes right behind the new entry, in front of the separator. Adding "洋6" to
        // "和6" gives "洋6、和6" with caret 2; adding "K" with that caret finds the separator at 2 and
        // gives "洋6、K、和6", so entries added in a row keep their order.
        return {entry + kSep + text, int(entry.size())};
    }
    // The search begins at the caret itself, so a caret just in front of a separator still belongs
    // to the entry on its left. For "洋6、和6" with caret 1 the separator is found at 2, "、K" goes in
    // there, and the new caret is 2 + 1 + 1 = 4, behind the "K". A caret in the last entry or past
    // the end finds no separator, and the entry is appended.
    const qsizetype p = text.indexOf(kSep, qMin<qsizetype>(caret, text.size()));
    if (p < 0) {
        const QString out = text + kSep + entry;
        return {out, int(out.size())};
    }
    QString out = text;
    out.insert(p, kSep + entry);
    return {out, int(p + 1 + entry.size())};
}

QString RemoveLastRoomEntry(const QString &text)
{
    // A separator that does not occur counts as -1, so the larger value is the last one present,
    // and -1 for both means a single entry. "洋6,和6、K" becomes "洋6,和6".
    const qsizetype cut = qMax(text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(kSep));
    if (cut >= 0)
        return text.left(cut);
    return QString();
}

EstFieldRules::ListQuery KenpeiQuery(const QString &column, const QString &value)
{
    EstFieldRules::ListQuery q;
    const bool kenpei = column == u"建ぺい率";
    // UNION without ALL drops duplicates, so a pair of ratios shared by many properties, or by
    // both rows of one property, is listed once.
    q.sql = QStringLiteral("SELECT 建ぺい率,容積率 FROM (SELECT 建ぺい率1 AS 建ぺい率,容積率1 AS 容積率 FROM B_物件 "
                           "UNION SELECT 建ぺい率2 AS 建ぺい率,容積率2 AS 容積率 FROM B_物件)");
    if (!value.isEmpty()) {
        bool number = false;
        const double v = value.toDouble(&number);
        if (!number)
            return {}; // a lone point or several points: nothing to compare with
        q.sql += kenpei ? QStringLiteral(" WHERE 建ぺい率=?") : QStringLiteral(" WHERE 容積率=?");
        // Bound as a number, so "60" and "60.0" ask for the same value.
        q.params << v;
    }
    q.sql += kenpei ? QStringLiteral(" ORDER BY 建ぺい率,容積率") : QStringLiteral(" ORDER BY 容積率,建ぺい率");
    return q;
}

EstFieldRules::ListQuery KanriQuery(const QString &typed)
{
    EstFieldRules::ListQuery q;
    q.sql = QStringLiteral("SELECT DISTINCT 管理会社 FROM B_物件");
    if (!typed.isEmpty()) {
        q.sql += QStringLiteral(" WHERE 管理会社 LIKE ? ESCAPE '\\'");
        q.params << Contains(typed);
    }
    q.sql += QStringLiteral(" ORDER BY 管理会社");
    return q;
}

EstFieldRules::ListQuery AgentQuery(const QString &column, const QString &typed, bool owners)
{
    // The column name is spliced into the SQL text, where no parameter can stand, so it has to be
    // one of these names. Another name gives back a default query without a statement.
    static const QStringList columns = {QStringLiteral("業者名"), QStringLiteral("業者Tel"), QStringLiteral("業者Fax"),
                                        QStringLiteral("業者Email"), QStringLiteral("携帯電話")};
    EstFieldRules::ListQuery q;
    if (!columns.contains(column))
        return q;
    // The typed column leads and the others follow in their fixed order: 業者Tel gives
    // 業者Tel,業者名,業者Fax,業者Email,携帯電話.
    QStringList order{column};
    for (const QString &c : columns)
        if (c != column)
            order << c;
    QStringList where;
    if (!typed.isEmpty()) {
        where << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        q.params << (column == u"業者名" ? Contains(typed) : StartsWith(typed));
    }
    // COALESCE keeps brokers without a kind: NULL & 4 is NULL, which does not equal 0, so the row
    // would drop out. Kind 3 stays (3 & 4 = 0), kind 6 is left out (6 & 4 = 4).
    if (!owners)
        where << QStringLiteral("(COALESCE(業者種別,0) & 4)=0");
    q.sql = QStringLiteral("SELECT DISTINCT 業者名,業者Tel,業者Fax,業者Email,携帯電話,URL FROM 業者マスタ");
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    return q;
}

// The path is joined without a separator, so appPath has to end with "/".
QString DocumentFolder(const QString &appPath, qint64 number)
{
    return appPath + QStringLiteral("B_FileManager/") + QString::number(number);
}

QString DocumentFolderOf(const QString &appPath, const QString &number)
{
    // At most ten digits, which fit into a qint64. A sign, dot or slash is refused, so the text
    // cannot lead out of B_FileManager. Leading zeros vanish in the conversion: " 007 " names
    // folder 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString n = number.trimmed();
    if (!digits.match(n).hasMatch() || n.toLongLong() < 1)
        return QString();
    return DocumentFolder(appPath, n.toLongLong());
}

// Works depth first and stops at the first failure; what was copied until then stays in target.
bool CopyFolder(const QString &source, const QString &target, QString &error)
{
    const QFileInfo from(source);
    if (!from.isDir())
        return true;
    if (!QDir().mkpath(target)) {
        error = QStringLiteral("フォルダを作成できません: ") + target;
        return false;
    }
    const QDir dir(source);
    for (const QFileInfo &e :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString to = target + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            if (e.isSymLink())
                continue; // a link to a folder could lead back into the source
            if (!CopyFolder(e.filePath(), to, error))
                return false;
            continue;
        }
        // QFile::copy does not overwrite, so a file of the same name has to go first.
        if (QFileInfo::exists(to) && !QFile::remove(to)) {
            error = QStringLiteral("ファイルを上書きできません: ") + to;
            return false;
        }
        if (!QFile::copy(e.filePath(), to)) {
            error = QStringLiteral("ファイルをコピーできません: ") + e.filePath();
            return false;
        }
    }
    return true;
}

bool DeleteDocumentFolder(const QString &appPath, const QString &number, QString &error)
{
    const QString path = DocumentFolderOf(appPath, number);
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    // The parent of the path must be B_FileManager itself before anything is deleted. On a
    // mismatch nothing happens, and the call still reports success.
    if (QFileInfo(info.absolutePath()).absoluteFilePath() !=
        QFileInfo(appPath + QStringLiteral("B_FileManager")).absoluteFilePath())
        return true;
    // Tested before exists(), which follows links: a link whose target is gone would count as
    // missing and stay behind.
    if (info.isSymLink()) {
        if (!QFile::remove(path)) {
            error = QStringLiteral("リンクを削除できません: ") + path;
            return false;
        }
        return true;
    }
    if (!info.exists())
        return true;
    if (!info.isDir()) {
        error = QStringLiteral("フォルダではありません: ") + path;
        return false;
    }
    // removeRecursively carries on after an entry it cannot delete, so part of the contents may be
    // gone although the call fails.
    if (!QDir(path).removeRecursively()) {
        error = QStringLiteral("フォルダを削除できません: ") + path;
        return false;
    }
    return true;
}

QString WebAddress(const QString &stored)
{
    const QString url = stored.trimmed();
    if (url.isEmpty())
        return QString();
    // Lower case serves the comparison alone; the address is returned in its stored spelling.
    const QString lower = url.toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://"))
        return url;
    // A scheme is letters, digits, "+", "-" and "." before the first colon, never a host name with dots.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+\\-]*:"));
    if (scheme.match(url).hasMatch() && !url.section(QLatin1Char(':'), 0, 0).contains(QLatin1Char('.')))
        return QString();
    // Catches what the pattern lets through, such as a prefix with a dot in front of "://".
    if (url.contains(QStringLiteral("://")))
        return QString();
    return QStringLiteral("http://") + url;
}

} // namespace EstDetailRules
