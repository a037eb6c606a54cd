/*
 * Brings the rows of 画像マスタ and the picture files on disk into agreement, property by property.
 * GazoCheck reads all properties, gets the slots from SlotList and hands each property to
 * CheckProperty, which compares a row and a file per slot. Rows without a file are deleted, files
 * without a row get one, and files are moved to the path their row calls for. The one cImageObject
 * is shared by the whole run and is set to the current property's kind before its names are used.
 */
#include "maintenance/mDBDelPicture.h"

#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "maintenance/cDBDelRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <limits>

namespace mDBDelPicture {

namespace {
const QString kSource = QStringLiteral("fDBDel");

// A move is only planned while the slots are compared. The folder flag is false for movies, whose
// missing folder raises an error.
struct Move
{
    QString from, to;
    bool makeFolder;
};

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The first file of a folder named "<prefix>.*" (any letter case); empty when none or no folder.
QString firstMovie(const QString &folder, const QString &prefix)
{
    const QString dir = FileCase::Find(folder);
    if (dir.isEmpty())
        return {};
    // Sorting by name makes the choice repeatable when several extensions exist. Hidden and system
    // files are included so that they count as present.
    const QStringList names =
        QDir(dir).entryList({prefix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return names.isEmpty() ? QString() : joinPath(dir, names.first());
}

enum class Where { Nowhere, Published, Working };
} // namespace

bool IsDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QList<qint32> SlotList(const QString &app)
{
    QList<qint32> slotNumbers;
    // Slots 0 to 27 are checked whether or not they have a folder; the folders can only add
    // numbers above 27.
    for (qint32 s = 0; s <= 27; ++s)
        slotNumbers << s;
    for (const char *root : {"B_Html", "B_Html/kaiin", "B_Jpeg"}) {
        const QString dir = FileCase::Find(app + QString::fromUtf8(root));
        // All three roots must exist. Stopping here matters because a missing root would look like
        // missing pictures and lead to deleted rows.
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            throw TvError(76, Err::StandardDescription(76) + u'\n' + app + QString::fromUtf8(root), kSource);
        for (const QString &name : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!IsDigitsOnly(name))
                continue;
            bool ok = false;
            const qint64 v = name.toLongLong(&ok);
            // A folder name too large for a slot number raises the overflow error and is not
            // skipped.
            if (!ok || v > std::numeric_limits<qint32>::max())
                throw TvError(6, Err::StandardDescription(6), kSource);
            // The comparison is by value, so folders "30" and "030", or the same number under two
            // roots, give one slot.
            if (v > 27 && !slotNumbers.contains(qint32(v)))
                slotNumbers << qint32(v);
        }
    }
    return slotNumbers;
}

// Works in a fixed order: read the rows, decide every slot in memory, write the rows in one
// transaction, then move the files. The result tells whether rows were added or deleted; a
// property where only files were moved returns false.
bool CheckProperty(cImageObject &img, const QList<qint32> &slotNumbers, qint32 no, qint32 cls, qint32 kind,
                   qint32 publishOption)
{
    cDatabase db(MainDb::Acquire());
    QList<Entry> rows;
    {
        // The inner block ends the recordset before the transaction starts on the same connection.
        // Sorting by ID makes the first match below the oldest row by that number.
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT 種類, 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? ORDER BY ID"), {no});
        for (; !rs.Eof(); rs.MoveNext()) {
            Entry e;
            e.kind = qint16(rs.Field(QStringLiteral("種類")).toInt());
            e.order = rs.Field(QStringLiteral("表示順")).toInt();
            e.hp = rs.Field(QStringLiteral("公開")).toInt() != 0;
            e.member = qint16(rs.Field(QStringLiteral("画像公開")).toInt());
            rows << e;
        }
    }
    // Has to come before SymbolString, which supplies the start of every file name below; a kind
    // outside 0 to 4 is set as -1.
    img.SetSymbolIndex(kind >= 0 && kind <= 4 ? kind : -1);
    const QString app = img.APLSourcePath();
    const QString letter = img.SymbolString() + QString::number(no);
    QList<Move> moves;
    bool changed = false;

    for (qint32 slot : slotNumbers) {
        const qint32 k = cImageObject::Photo_GroupGet(slot);
        const qint32 order = cImageObject::Photo_OrderNumber(slot);
        const QString slotDir = QString::number(slot) + u'/';
        // With the symbol string S, property 12 and slot 5, the name is S12p5.jpg.
        const QString image = letter + u'p' + QString::number(slot) + QStringLiteral(".jpg");
        QString found;
        Where where = Where::Nowhere;
        const auto look = [&](const QString &path, Where w) {
            // The first hit wins, so a file in the published folder hides one of the same name in
            // the working folder.
            if (!found.isEmpty())
                return;
            const QString f = FileCase::Find(path);
            if (!f.isEmpty() && QFileInfo(f).isFile()) {
                found = f;
                where = w;
            }
        };
        // Slots 0 and 9 are sought only under B_Jpeg, slot 3 is a drawing text under B_Draw, and
        // slot 10 is a movie found by prefix because its extension varies.
        if (slot == 0 || slot == 9) {
            look(app + QStringLiteral("B_Jpeg/") + slotDir + image, Where::Working);
        } else if (slot == 3) {
            look(app + QStringLiteral("B_Draw/") + letter + QStringLiteral("p3.txt"), Where::Working);
        } else if (slot == 10) {
            found = firstMovie(app + QStringLiteral("B_Html/a"), letter + QStringLiteral("pa"));
            where = found.isEmpty() ? Where::Nowhere : Where::Published;
            if (found.isEmpty()) {
                found = firstMovie(app + QStringLiteral("B_Jpeg/a"), letter + QStringLiteral("pa"));
                where = found.isEmpty() ? Where::Nowhere : Where::Working;
            }
        } else {
            look(app + QStringLiteral("B_Html/") + slotDir + image, Where::Published);
            look(app + QStringLiteral("B_Jpeg/") + slotDir + image, Where::Working);
        }

        qsizetype at = -1;
        // Rows added in this run are passed over, so a file is matched only against what was
        // stored before. With duplicates the first row is taken.
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].kind == k && rows[i].order == order && rows[i].action != Action::Add) {
                at = i;
                break;
            }
        if (at < 0 && found.isEmpty())
            continue;
        if (at >= 0 && found.isEmpty()) {
            // A file only in the members' folder keeps its row.
            bool member = false;
            if (!cImageObject::IsFixedSlot(slot)) {
                if (slot == 10)
                    member =
                        !firstMovie(app + QStringLiteral("B_Html/kaiin/a"), letter + QStringLiteral("pa")).isEmpty();
                else
                    member = !FileCase::Find(app + QStringLiteral("B_Html/kaiin/") + slotDir + image).isEmpty();
            }
            if (!member) {
                // The row is only marked; it stays in the list so that indexes remain valid, and
                // the statement is built after all slots are done.
                rows[at].action = Action::Delete;
                changed = true;
            }
            continue;
        }
        if (at < 0) {
            Entry e;
            e.kind = qint16(k);
            e.order = order;
            e.action = Action::Add;
            // Fixed slots keep the defaults of Entry. For the others the folder decides hp first,
            // then the property's option adjusts it: 2 sets the member flag, 3 clears both, so a
            // published file of such a property gets a row with both flags off.
            if (!cImageObject::IsFixedSlot(slot)) {
                e.hp = where == Where::Published;
                if (publishOption == 2)
                    e.member = 1;
                else if (publishOption == 3) {
                    e.hp = false;
                    e.member = 0;
                }
            }
            rows << e;
            at = rows.size() - 1;
            changed = true;
        }
        if (cImageObject::IsFixedSlot(slot))
            continue;
        // The reference is taken after the append above, which could have moved the elements.
        const Entry &e = rows[at];
        const QString proper = slot == 10 ? img.MakeMoviePath(found, no, cls, e.hp, e.member)
                                          : img.ImagePath(no, slot, cls, e.hp, e.member);
        // A file already at the proper path stays as it is; the found one is then not moved over
        // it.
        if (!cImageObject::Existing(proper).isEmpty())
            continue;
        moves.append({found, proper, slot != 10});
    }

    if (changed) {
        cTransaction tx(db);
        QStringList terms;
        // The property number comes first because its placeholder precedes the pairs; after it,
        // kind and order must follow in the order of the terms.
        QVariantList params{no};
        for (const Entry &e : std::as_const(rows))
            if (e.action == Action::Delete) {
                terms << QStringLiteral("(種類=? AND 表示順=?)");
                params << e.kind << e.order;
            }
        if (!terms.isEmpty())
            db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=? AND (") +
                           terms.join(QStringLiteral(" OR ")) + u')',
                       params);
        // Inserts follow the deletes, so a delete by kind and order cannot remove a row just
        // added.
        for (const Entry &e : std::as_const(rows))
            if (e.action == Action::Add)
                db.Execute(
                    QStringLiteral(
                        "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                        "VALUES (?, ?, ?, ?, ?, '', '')"),
                    {no, e.kind, e.order, e.hp ? 1 : 0, e.member});
        tx.Commit();
    }
    // Files move only after the commit, so a failing statement leaves all of them where they were.
    for (const Move &m : std::as_const(moves)) {
        const QString folder = QFileInfo(m.to).path();
        if (!QFileInfo(folder).isDir()) {
            // One level only, as the folders of the slotNumbers stand in their roots; a movie's folder is not made.
            if (!m.makeFolder || !QFileInfo(QFileInfo(folder).path()).isDir())
                throw TvError(76, Err::StandardDescription(76) + u'\n' + folder, kSource);
            cImageObject::MakeFolder(folder);
        }
        cImageObject::PlaceMove(m.from, m.to);
    }
    return changed;
}

// Runs the check over all properties and reports progress. A TvError ends the run with a message
// and goes no further up; properties finished before it keep their changes.
void GazoCheck(IDBDelProgress &progress, cImageObject &images)
{
    bool open = false;
    try {
        struct Property
        {
            qint32 no, cls, kind, option;
        };
        // The list is read completely in its own block, so this recordset is not held open while
        // CheckProperty writes. A Null 種別 becomes -1, since 0 is a real kind.
        QList<Property> list;
        {
            cDatabase db(MainDb::Acquire());
            cRecordset rs = db.OpenRecordset(
                QStringLiteral("SELECT 物件番号, 物件分類, 種別, 公開オプション FROM B_物件 ORDER BY 物件番号"));
            for (; !rs.Eof(); rs.MoveNext())
                list.append({rs.Field(QStringLiteral("物件番号")).toInt(), rs.Field(QStringLiteral("物件分類")).toInt(),
                             rs.IsNull(QStringLiteral("種別")) ? -1 : rs.Field(QStringLiteral("種別")).toInt(),
                             rs.Field(QStringLiteral("公開オプション")).toInt()});
        }
        // Without properties neither the folders are checked nor the window opened.
        if (list.isEmpty())
            return;
        const QList<qint32> slotNumbers = SlotList(images.APLSourcePath());
        const qint32 d = cDBDelRun::Divisor(list.size());
        // Total and position are divided by the same d so that they end together: 95 properties
        // with a divisor of 10 give a total of 9, reached at the 90th.
        progress.OpenWindow(QStringLiteral("画像の有無をチェックしています・・・"), qint32(list.size() / d),
                            QStringLiteral("画像有無チェック"));
        open = true;
        for (qsizetype i = 0; i < list.size(); ++i) {
            CheckProperty(images, slotNumbers, list[i].no, list[i].cls, list[i].kind, list[i].option);
            // Asked after each property, so a stop does not leave one half done.
            if (progress.Abort()) {
                Prompt::MsgBox(QStringLiteral("画像の有無チェックを中止しました"), Mb::OKOnly | Mb::Information,
                               QStringLiteral("画像有無チェック"));
                break;
            }
            progress.ShowWindow(qint32((i + 1) / d));
        }
    } catch (const TvError &e) {
        // The window closes before the message appears, and clearing the flag keeps the common
        // exit below from closing it again. An error before OpenWindow closes nothing.
        if (open)
            progress.CloseWindow();
        open = false;
        Prompt::MsgBox(QStringLiteral("画像有無で実行中にエラーが発生しました。\r\nエラー番号：") +
                           QString::number(e.Number()) + QStringLiteral("\r\nエラー内容：") + e.Description(),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("画像有無"));
    }
    if (open)
        progress.CloseWindow();
}

} // namespace mDBDelPicture
