/*
 * Deletes and edits properties (B_物件) and brokers (業者マスタ) record by record, or a set of properties
 * at once, and builds the checks and questions shown before such a run. ValidateBukkenEdit fills
 * the broker Tags that BukkenEditSummary and EditBukken read, so it has to run before them.
 * EditBukken gathers its changes in a Pending map over the open record, where later steps see and
 * override earlier ones, and writes them in one Update. Row changes happen at once on the caller's
 * connection, while work on files and folders is queued with AfterCommit from values captured
 * before the rows changed.
 */
#include "maintenance/mDBDelBulk.h"

#include "brokers/cAgentSave.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/EditStamp.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "property/EstDetailRules.h"
#include "property/EstEditStamp.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace mDBDelBulk {

namespace {
// A name or reading stores no control character (the Delete key's U+007F among them), whatever a box held.
QString withoutControls(QString text)
{
    // Tabs and line breaks belong to this category too. Nothing takes a removed character's place,
    // so "A", tab, "B" becomes "AB".
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

// Length of 特選コード and 特色コード: position i is '1' when entry i is checked. MergeCheckCode cuts or
// pads stored text to this length.
constexpr int kCodeSize = 200;
const QString kEdit = QStringLiteral("物件情報一括編集");
const QString kTable = QStringLiteral("B_物件");

// True only for OK; any other answer counts as a refusal, and the callers then stop.
bool warn(const QString &text)
{
    return Prompt::MsgBox(text, Mb::OKCancel | Mb::Exclamation, kEdit) == Mb::OK;
}

void error(const QString &text, int icon = Mb::Critical)
{
    Prompt::MsgBox(text, Mb::OKOnly | icon, kEdit);
}

// The record being edited: what the run has set so far over what is stored.
struct Pending
{
    // Held by reference, so the recordset must stay open on its record for as long as values are
    // read through this struct.
    const cRecordset &rs;
    // One entry per column, so a later put replaces an earlier one and the order of the steps in
    // EditBukken decides the result.
    QVariantMap set;
    // Tests for the key and not for a non-null value, so a column the run has set to Null reads as
    // Null and does not fall back to the stored value.
    QVariant value(const QString &c) const { return set.contains(c) ? set.value(c) : rs.Field(c); }
    QString text(const QString &c) const
    {
        const QVariant v = value(c);
        return v.isNull() ? QString() : v.toString();
    }
    void put(const QString &c, const QVariant &v) { set.insert(c, v); }
    // Called by the individual steps, not for every change: new names, brokers, 確認日 and 確認予定日
    // leave the flag as it is.
    void updated() { put(QStringLiteral("物件情報更新"), 1); }
};

// Kinds 0 to 2 form one group and every other value the second. 1 to 3 crosses, while 0 to 2 and 3
// to 4 do not. EditBukken clears 特選コード only on a crossing.
bool crossesGroups(qint32 from, qint32 to)
{
    const bool fromHome = from >= 0 && from <= 2;
    const bool toHome = to >= 0 && to <= 2;
    return fromHome ? !toHome : toHome;
}

// Whether the panel's 特選 checks differ from a stored code over the grid's entries.
bool tokusenModified(const BukkenEdit &s, const QString &stored)
{
    // A position past the end of either string counts as unchecked, so a short or Null stored code
    // equals one filled up with zeros.
    for (int i = 0; i < s.tokusenItems; ++i)
        if ((i < s.tokusenCode.size() && s.tokusenCode[i] == u'1') != (i < stored.size() && stored[i] == u'1'))
            return true;
    return false;
}

// Applies the panel's checks by option: 0 adds them, 1 replaces the stored code, 2 takes them
// away. Any other option leaves both columns alone but still marks the record as updated. The base
// is read through Pending, so a code already reset by a kind change in the same run is what gets
// merged.
void applyCode(Pending &p, const QString &codeCol, const QString &namesCol, int opt, const QString &code,
               const QString &names)
{
    const QString stored = p.text(codeCol);
    if (opt == 0)
        p.put(codeCol, MergeCheckCode(stored, code, true));
    else if (opt == 1)
        p.put(codeCol, code);
    else if (opt == 2)
        p.put(codeCol, MergeCheckCode(stored, code, false));
    // 特選 has no column of names here and passes an empty one; 特色 keeps its names in step with its
    // code.
    if (!namesCol.isEmpty()) {
        const QString storedNames = p.text(namesCol);
        if (opt == 0)
            p.put(namesCol, AddTokusyokuNames(storedNames, names));
        else if (opt == 1)
            p.put(namesCol, names);
        else if (opt == 2)
            p.put(namesCol, RemoveTokusyokuNames(storedNames, names));
    }
    p.updated();
}
} // namespace

QString EmptyCode()
{
    return QString(kCodeSize, u'0');
}

// Combines two check codes position by position. With stored "101" and checks "011", adding gives
// "111" and removing gives "100", each followed by zeros up to 200 characters.
QString MergeCheckCode(const QString &stored, const QString &checks, bool add)
{
    // The cut comes first so that the padding count on the next line cannot be negative. An empty
    // stored code becomes 200 zeros.
    QString a = stored.left(kCodeSize);
    a += QString(kCodeSize - a.size(), u'0');
    for (int i = 0; i < kCodeSize; ++i) {
        const QChar b = i < checks.size() ? checks[i] : QChar(u'0');
        // Adding rewrites every position as '0' or '1'; removing touches just the positions that
        // are checked.
        if (add)
            a[i] = (a[i] == u'1' || b == u'1') ? u'1' : u'0';
        else if (b == u'1')
            a[i] = u'0';
    }
    return a;
}

// Appends names to a "、" separated text: "A、B" with "B、C" gives "A、B、C". The test runs against the
// growing result, so a name given twice is added once.
QString AddTokusyokuNames(const QString &stored, const QString &names)
{
    QString out = stored;
    for (const QString &part : names.split(QStringLiteral("、"))) {
        if (part.isEmpty() || out.contains(part))
            continue;
        if (!out.isEmpty())
            out += QStringLiteral("、");
        out += part;
    }
    return out;
}

// Compares whole entries without regard to case, and each name takes out at most one entry:
// "A、B、A" less "A" gives "B、A".
QString RemoveTokusyokuNames(const QString &stored, const QString &names)
{
    QStringList entries = stored.split(QStringLiteral("、"));
    for (const QString &part : names.split(QStringLiteral("、")))
        for (QString &e : entries)
            if (!e.isEmpty() && e.compare(part, Qt::CaseInsensitive) == 0) {
                // Emptied and not removed, because the loop is still walking the list. The
                // removeAll below drops these along with blanks that were already in the stored
                // text.
                e.clear();
                break;
            }
    entries.removeAll(QString());
    return entries.join(QStringLiteral("、"));
}

// 業者種別 is a sum of bits, 1 for 元付, 2 for 客付 and 4 for owner, so each list holds the kinds
// containing the role's bit. When several brokers share the name, the lowest number wins.
qint32 FindGyosyaNo(const QString &name, const QString &role)
{
    const QString kinds = role == QStringLiteral("元付") ? QStringLiteral("(1,3,5,7)") : QStringLiteral("(2,3,6,7)");
    try {
        cDatabase db(MainDb::Acquire());
        return db
            .Scalar(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE 業者種別 IN ") + kinds +
                        QStringLiteral(" AND 業者名 = ? ORDER BY 業者No"),
                    {name})
            .toInt();
    } catch (const TvError &) {
        // A failed lookup looks like an unknown name, so validation goes on to ask whether to
        // store the broker as blank.
        return 0;
    }
}

// Kinds run from 0 to 7, so 4 or more means the owner bit is set. A broker that has gone reads as
// -1 and does not count.
bool AnyOwner(const QList<qint32> &brokers)
{
    cDatabase db(MainDb::Acquire());
    for (qint32 n : brokers)
        if (StoredGyosyaKind(db, n) >= 4)
            return true;
    return false;
}

// A Null kind reads as 0, which keeps it apart from the -1 of a missing broker.
qint32 StoredGyosyaKind(const cDatabase &db, qint32 no)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {no});
    return rs.Eof() ? -1 : rs.Field(QStringLiteral("業者種別")).toInt();
}

// Stops at the first check that fails or is refused, so the user sees the messages in this order.
// An error ends the run at once; a warning lets it go on with OK.
bool ValidateBukkenEdit(BukkenEdit &s, const QString &trainName, const QString &stationName)
{
    static const QString kGoOn = QStringLiteral("\r\nこの設定で登録しますが、よろしいですか？");
    if (s.box[2] && !Vb::IsDate(s.date)) {
        error(s.dayText + QStringLiteral("が正しくありません。"));
        return false;
    }
    // An all-zero code means something only for a copy (option 1), where it clears every check, so
    // that case asks. Adding or removing nothing would have no effect and is refused, as is having
    // no option chosen.
    const auto codeCheck = [&](bool on, const QString &code, int opt, const QString &what) {
        if (!on || code.compare(EmptyCode(), Qt::CaseInsensitive) != 0)
            return true;
        if (opt != 1) {
            error(QStringLiteral("編集したい") + what + QStringLiteral("にチェックしてください｡"));
            return false;
        }
        return warn(what + QStringLiteral("が選択されていません。\r\nこの設定で登録しますか。"));
    };
    if (!codeCheck(s.box[3], s.tokusenCode, s.tokusenOpt, QStringLiteral("特選")) ||
        !codeCheck(s.box[4], s.tokusyokuCode, s.tokusyokuOpt, QStringLiteral("特色")))
        return false;
    if (s.box[5] && (s.stationText.isEmpty() || s.trainText.isEmpty()) &&
        !warn(trainName + QStringLiteral("か") + stationName +
              QStringLiteral("が選択されていません。\r\nこの設定で登録しますか。")))
        return false;
    if (s.box[8] && (s.furi.isEmpty() || s.bukken.isEmpty()) &&
        !warn(QStringLiteral("物件名もしくは、フリガナが空欄になっています。") + kGoOn))
        return false;
    // Asked whenever the kind box is on, since no record has been read yet. Whether a property's
    // kind really differs is decided in EditBukken.
    if (s.box[13] &&
        !warn(QStringLiteral("前回の種別と変更種別が違う場合、特選、特色のチェックがリセットされます。") + kGoOn))
        return false;
    // Boxes 9 and 10 are the two broker roles, with i as the index into both gyosya and gyosyaTag.
    for (int i = 0; i < 2; ++i) {
        if (!s.box[std::size_t(9 + i)])
            continue;
        const QString role = i == 0 ? QStringLiteral("元付") : QStringLiteral("客付");
        const QString tail =
            QStringLiteral("\r\n") + role + QStringLiteral("業者を空欄で登録しますが、よろしいですか？");
        // A reference into the caller's settings: the number found here is what EditBukken stores.
        // "0" covers both a blank and an unknown name and ends up as no broker.
        QString &tag = s.gyosyaTag[std::size_t(i)];
        bool ok = true;
        if (!s.gyosya[std::size_t(i)].isEmpty()) {
            tag = QString::number(FindGyosyaNo(s.gyosya[std::size_t(i)], role));
            if (tag == QLatin1String("0"))
                ok = warn(QStringLiteral("存在しない") + role + QStringLiteral("業者が設定されています。") + tail);
        } else {
            tag = QStringLiteral("0");
            ok = warn(role + QStringLiteral("業者が設定されていません。") + tail);
        }
        if (!ok) {
            // A refusal leaves no number behind from the lookup.
            tag.clear();
            return false;
        }
    }
    if (s.box[11] && s.syougaku.isEmpty() && !warn(QStringLiteral("小学校区が空欄になっています。") + kGoOn))
        return false;
    if (s.box[12] && s.chuugaku.isEmpty() && !warn(QStringLiteral("中学校区が空欄になっています。") + kGoOn))
        return false;
    // Not a question like the others: blank days would be read by Val as 0, and the next check
    // would be planned with no interval.
    if (s.box[15] && s.kakunin.isEmpty()) {
        error(QStringLiteral("確認予定日が空欄になっています。"), Mb::Exclamation);
        return false;
    }
    if (s.box[16] && s.tantousha.isEmpty() && !warn(QStringLiteral("物件担当者が空欄になっています。") + kGoOn))
        return false;
    return true;
}

// Builds one line for each ticked box, from captions and texts already read from the panel; it
// reads no record.
QString BukkenEditSummary(const BukkenEdit &s, qint32 count, const QString &trainName, const QString &stationName)
{
    static const QString c = QStringLiteral("：　");
    static const QString nl = QStringLiteral("\r\n");
    QString t = QString::number(count) + QStringLiteral("件の物件情報を") + nl + nl;
    const auto line = [&](bool on, const QString &text) {
        if (on)
            t += text + nl;
    };
    const auto opt = [](const QString &caption) {
        return caption.isEmpty() ? QString() : QStringLiteral("　【") + caption + QStringLiteral("】");
    };
    line(s.box[17], QStringLiteral("ポータル公開設定\t") + c + s.portalCaption);
    line(s.box[0], QStringLiteral("物件分類\t") + c + s.hideText);
    line(s.box[1], QStringLiteral("ＨＰ設定\t") + c + s.hpCaption);
    line(s.box[2], s.dayText + u'\t' + c + s.date);
    line(s.box[3], QStringLiteral("特選\t") + c + s.tokusenNames + opt(s.tokusenOptCaption));
    line(s.box[4], QStringLiteral("特色\t") + c + s.tokusyokuNames + opt(s.tokusyokuOptCaption));
    line(s.box[5], trainName + s.trainClassText + u'\t' + c + s.trainText);
    line(s.box[5], stationName + s.trainClassText + u'\t' + c + s.stationText);
    line(s.box[8], QStringLiteral("物件名\t") + c + s.bukken);
    line(s.box[8], QStringLiteral("物件名フリガナ") + c + s.furi);
    // A Tag of "0" prints no name, even if one was typed, because that is what will be stored.
    // This relies on ValidateBukkenEdit having set the Tags.
    line(s.box[9], QStringLiteral("元付業者名") + c + (s.gyosyaTag[0] == QLatin1String("0") ? QString() : s.gyosya[0]));
    line(s.box[10],
         QStringLiteral("客付業者名") + c + (s.gyosyaTag[1] == QLatin1String("0") ? QString() : s.gyosya[1]));
    line(s.box[11], QStringLiteral("小学校区") + c + s.syougaku);
    line(s.box[12], QStringLiteral("中学校区") + c + s.chuugaku);
    line(s.box[13], QStringLiteral("種別\t") + c + s.kindText);
    line(s.box[14], QStringLiteral("自社") + c + s.jisyaCaption);
    line(s.box[16], QStringLiteral("物件担当者") + c + s.tantousha);
    return t + nl + QStringLiteral("で設定します。") + nl + QStringLiteral("よろしいですか？");
}

QString GyosyaEditSummary(bool kindBox, const QStringList &kinds, qint32 count)
{
    QString t = QString::number(count) + QStringLiteral("社の業者情報を\r\n\r\n");
    if (kindBox) {
        // Turns "3社の業者情報を" into "3社の情報を". It must come before the next line, or the 業者 of 業者種別
        // would be removed as well.
        t.remove(QStringLiteral("業者"));
        t += QStringLiteral("業者種別\t：　") + kinds.join(QString()) + QStringLiteral("\r\n");
    }
    return t + QStringLiteral("\r\nで設定します。\r\nよろしいですか？");
}

// The result is appended to column names such as 沿線番号, so a full-width "２" has to become "2" to
// match 沿線番号2.
QString RailSuffix(int index, const QString &text)
{
    return index == 0 ? QString() : WidthConv::ToNarrow(text);
}

// With today 2024/05/10 and 30 days, a check on 24/05/01 gives 2024/05/31. A check on 24/03/01
// would give 03/31, which has passed, so the result is today + 30, 2024/06/09.
QString PlannedCheckDate(const QString &checked, int days)
{
    const QDate today = Clock::Today();
    // Handled apart from IsDate so that the first number is taken as the year. Text of this shape
    // that is no real date, such as "24/13/40", goes straight to today + days.
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = ymd.match(checked);
    if (m.hasMatch()) {
        const QDate base(Vb::ExpandTwoDigitYear(m.captured(1).toInt()), m.captured(2).toInt(), m.captured(3).toInt());
        if (base.isValid() && base.addDays(days) > today)
            return base.addDays(days).toString(QStringLiteral("yyyy/MM/dd"));
    } else if (!checked.trimmed().isEmpty() && Vb::IsDate(checked)) {
        const QDate base = Vb::CDateOnly(checked);
        if (base.addDays(days) > today)
            return base.addDays(days).toString(QStringLiteral("yyyy/MM/dd"));
    }
    return today.addDays(days).toString(QStringLiteral("yyyy/MM/dd"));
}

// The list index is the new kind. Kind 4 resets no columns, and a number outside 0 to 4 gets an
// empty list too. The names are split at spaces and must match the columns of B_物件, since
// EditBukken looks up each default by name.
QStringList KindResetColumns(int kind)
{
    static const QStringList lists[5] = {
        QString::fromUtf8(
            "号室 坪単価 年間収入 現状・予想 利回り 管理費 修繕積立費 駐車場月額 バルコニ面積 方向 建築条件 "
            "階建 棟総戸数 管理組合 管理形態 管理人状況 管理会社 備考")
            .split(u' '),
        QString::fromUtf8(
            "坪単価 年間収入 現状・予想 利回り 土地面積 私道面積 都市計画 地目 建ぺい率1 容積率1 建ぺい率2 "
            "容積率2 借地期間年 借地期間月 借地期限年 借地期限月 借地料 建築条件 地下階 接道状況 備考")
            .split(u' '),
        QString::fromUtf8(
            "号室 消費税 年間収入 現状・予想 利回り 駐車場 管理費 修繕積立費 駐車場月額 建物面積 バルコニ面積 "
            "方向 建物構造 和暦築年月 西暦築年月 間取番号 部屋数 間取 間取詳細 地上階 地下階 階建 棟総戸数 "
            "管理組合 管理形態 管理人状況 管理会社 備考")
            .split(u' '),
        QString::fromUtf8(
            "号室 坪単価 管理費 修繕積立費 駐車場月額 バルコニ面積 方向 建築条件 間取番号 部屋数 間取 間取詳細 "
            "管理組合 管理形態 管理人状況 管理会社")
            .split(u' '),
        {}};
    return kind >= 0 && kind <= 4 ? lists[kind] : QStringList();
}

// Walks the folders once and takes the number out of each file name: "A123p1.jpg" gives 123, and
// the leading letter may be absent. The deletes use the result to skip properties without files.
QSet<qint32> PropertiesWithFiles(const cImageObject &images)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]?(\\d+)p"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<qint32> out;
    QSet<QString> seen;
    for (const QString &root : {images.JPEGSourcePath(), images.HTMLSourcePath(), images.MEMBERSourcePath(),
                                images.DRAWSourcePath(), images.PLANSourcePath()}) {
        // canonicalPath is empty for a folder that does not exist and resolves links, so two
        // settings that lead to the same folder are walked once.
        const QString dir = QDir(images.APLSourcePath() + root).canonicalPath();
        if (dir.isEmpty() || seen.contains(dir))
            continue;
        seen.insert(dir);
        // Hidden and system files count too; a property left out of the set would have its files
        // skipped by the delete.
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QRegularExpressionMatch m = name.match(it.fileName());
            if (m.hasMatch())
                out.insert(m.captured(1).toInt());
        }
    }
    return out;
}

namespace {
// After the commit holding a deleted property: its image files (when it had image rows and may have files) and
// its documents folder.
void DeleteFilesAfterCommit(const cDatabase &db, qint32 no, qint32 kind, qint32 cls, bool hasImages,
                            const SlotFlags &hp, const SlotCodes &member, cImageObject &images,
                            const QSet<qint32> *withFiles)
{
    // The callback copies the plain values but keeps pointers to images and withFiles, so both
    // objects must live until the commit has run it.
    cImageObject *img = &images;
    db.Connection()->AfterCommit([=] {
        // Without a set, every property with image rows is looked up. The image object is shared
        // by all the queued callbacks, so the symbol index is set again for each property just
        // before its Delete.
        if (hasImages && (!withFiles || withFiles->contains(no))) {
            img->SetSymbolIndex(kind);
            img->Delete(no, -1, cls, hp, member);
        }
        QString why;
        EstDetailRules::DeleteDocumentFolder(gAppPath, QString::number(no), why);
    });
}
} // namespace

// Everything needed later is read first, then the dependent rows go, and the property's own row
// goes last. The file work is queued at the end from the values read at the start.
void DeleteBukken(const cDatabase &db, qint32 no, cImageObject &images, const QSet<qint32> *withFiles)
{
    // The columns the history rows take, and the two the files need.
    cRecordset rs = db.OpenRecordset(
        QStringLiteral(
            "SELECT 物件番号, 物件分類, 種別, 沿線番号, 沿線番号2, 沿線番号3, 駅番号, 駅番号2, 駅番号3, 駅名, "
            "駅名2, 駅名3, 特選コード FROM B_物件 WHERE 物件番号=?"),
        {no});
    if (rs.Eof())
        return;
    const qint32 cls = rs.Field(QStringLiteral("物件分類")).toInt();
    const qint32 kind = rs.Field(QStringLiteral("種別")).toInt();
    SlotFlags hp;
    SlotCodes member;
    // Has to happen before the rows of 画像マスタ are deleted, as the slots tell the later file delete
    // what to look for.
    const bool hasImages = images.Photo_ReadSlots(no, hp, member);
    mDbUtilities::DeleteBukkenSideRows(db, rs);
    rs.Close();
    if (hasImages)
        db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=?"), {no});
    mDbUtilities::UnlinkFromEveryTou(db, mDbUtilities::KeyList({no}), 1);
    db.Execute(QStringLiteral("DELETE FROM B_物件 WHERE 物件番号=?"), {no});
    DeleteFilesAfterCommit(db, no, kind, cls, hasImages, hp, member, images, withFiles);
}

void DeleteBukkenSet(const cDatabase &db, const QList<qint32> &keys, cImageObject &images,
                     const QSet<qint32> *withFiles)
{
    // What the statements over the whole set would not write exactly as the steps one by one do is left to them.
    const auto oneByOne = [] {
        // Every call to this comes in the reading part, before the first write below, so the
        // caller can start over one by one with nothing of this set changed.
        throw TvError(DbErr::kGeneral, QStringLiteral("一件ずつ削除します。"), QStringLiteral("DeleteBukkenSet"));
    };
    if (QSet<qint32>(keys.cbegin(), keys.cend()).size() != keys.size())
        oneByOne();
    // The whole key list is bound as a single JSON text that json_each unfolds, so the statement
    // stays the same for any number of properties.
    const QString inKeys = QStringLiteral(" WHERE 物件番号 IN (SELECT value FROM json_each(?))");
    struct Stored
    {
        qint32 cls = 0;
        qint32 kind = 0;
        bool hasImages = false;
        SlotFlags hp;
        SlotCodes member;
    };
    // Keeps what the file work needs once the rows themselves are gone.
    QHash<qint32, Stored> stored;
    cConnection &conn = *db.Connection();
    {
        cStatement q(conn,
                     QStringLiteral("SELECT 物件番号, 物件分類, 種別, 公開オプション IS NULL OR HP公開 IS NULL FROM "
                                    "B_物件") +
                         inKeys,
                     {mDbUtilities::KeyList(keys)});
        while (q.Next()) {
            // The image slots read both as the property's defaults and raise on a Null one.
            if (q.Value(3).toInt() != 0)
                oneByOne();
            Stored &s = stored[q.Value(0).toInt()];
            s.cls = q.Value(1).toInt();
            s.kind = q.Value(2).toInt();
        }
    }
    // Drops numbers whose property has gone and keeps the caller's order, which the hash does not
    // preserve.
    QList<qint32> present;
    for (qint32 no : keys)
        if (stored.contains(no))
            present << no;
    if (present.isEmpty())
        return;
    const QString presentKeys = mDbUtilities::KeyList(present);
    {
        // The image slots of a property raise on a row they cannot place; such a property goes one by one.
        cStatement q(conn, QStringLiteral("SELECT 物件番号, 種類, 表示順, 公開 FROM 画像マスタ") + inKeys,
                     {presentKeys});
        while (q.Next()) {
            // The query is limited to present keys, so this finds an existing entry and does not
            // insert a new one.
            Stored &s = stored[q.Value(0).toInt()];
            if (q.Value(1).isNull() || q.Value(2).isNull() || q.Value(3).isNull() ||
                cImageObject::PictureFolder(q.Value(1).toInt(), q.Value(2).toInt()).isEmpty())
                oneByOne();
            s.hasImages = true;
        }
    }
    for (qint32 no : std::as_const(present)) {
        Stored &s = stored[no];
        // The same condition guards the file delete in DeleteFilesAfterCommit, so slots left at
        // their defaults here are not used there.
        if (s.hasImages && (!withFiles || withFiles->contains(no)))
            images.Photo_ReadSlots(no, s.hp, s.member);
    }
    // Receives just the keys, so it must run while B_物件 still holds the rows the histories are
    // taken from.
    mDbUtilities::AddDeleteHistories(db, presentKeys);
    mDbUtilities::DeleteSideRows(db, presentKeys);
    db.Execute(QStringLiteral("DELETE FROM 画像マスタ") + inKeys, {presentKeys});
    mDbUtilities::UnlinkFromEveryTou(db, presentKeys, 1);
    db.Execute(QStringLiteral("DELETE FROM B_物件") + inKeys, {presentKeys});
    for (qint32 no : std::as_const(present)) {
        const Stored &s = stored[no];
        DeleteFilesAfterCommit(db, no, s.kind, s.cls, s.hasImages, s.hp, s.member, images, withFiles);
    }
}

// The accounts are deleted from the open row, then the number is cleared from the properties, then
// the row goes, so no property is left pointing at a missing broker.
void DeleteGyosya(const cDatabase &db, qint32 no)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"), {no});
    if (rs.Eof())
        return;
    mDbUtilities::DeleteAccountNumbers(db, rs);
    rs.Close();
    // Mode 0 clears the number from all three roles; the -1 is not used in that mode.
    UpdateGyosyaLinks(db, no, 0, -1);
    db.Execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=?"), {no});
    db.Connection()->AfterCommit([no] { cAgentSave::DeleteGyosyaFolder(QString::number(no)); });
}

// Slot i of a property matches bit i of the kind: 元付 1, 客付 2, owner 4. With broker 5, newKind 3
// and slots 5, 8, 5, the result is 5, 5, 0 and メモ gains a note about broker 8. Properties that do
// not refer to the broker in any role are not read.
void UpdateGyosyaLinks(const cDatabase &db, qint32 no, int mode, qint32 newKind)
{
    QList<cAgentSave::LinkRow> rows =
        cAgentSave::ReadLinkRows(db, QStringLiteral("元付業者No=? OR 客付業者No=? OR オーナーNo=?"), {no, no, no});
    const QDate today = Clock::Today();
    for (cAgentSave::LinkRow &r : rows) {
        for (int i = 0; i < 3; ++i) {
            const qint32 cur = r.ids[i];
            // The range test is needed because -1 has all bits set and would otherwise grant every
            // role.
            const bool has = mode != 0 && (newKind & (1 << i)) && newKind >= 0 && newKind <= 7;
            if (has) {
                // A slot that is empty or already holds this broker replaces nobody, so no note is
                // written.
                if (cur != no && cur != 0) {
                    const QString note = cAgentSave::ChangeNote(i, r.names[i], cur, today);
                    // Appended after the existing memo, so a property where two brokers are
                    // replaced gets both notes.
                    r.memo = r.memo.isEmpty() ? note : r.memo + u' ' + note;
                }
                r.ids[i] = no;
            } else if (cur == no) {
                r.ids[i] = 0;
            }
        }
        db.Execute(
            QStringLiteral("UPDATE B_物件 SET 元付業者No=?, 客付業者No=?, オーナーNo=?, メモ=? WHERE 物件番号=?"),
            {r.ids[0], r.ids[1], r.ids[2], r.memo, r.bukken});
    }
}

// Writes nothing when the broker has gone, the box is off or the kind is the same, so the edit
// stamp moves only on a real change. A new kind of 0 takes the broker out of every role.
void EditGyosya(const cDatabase &db, qint32 no, bool kindBox, qint32 newKind)
{
    const qint32 old = StoredGyosyaKind(db, no);
    if (old < 0 || !kindBox || old == newKind)
        return;
    EditStamp::Write(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"), no,
                     {{QStringLiteral("業者種別"), newKind}}, Clock::Now());
    UpdateGyosyaLinks(db, no, 1, newKind);
}

// The stored kind and class are captured first, because the history, the image rows and the file
// moves all compare against the state before this run. The steps then fill Pending, and their
// order matters wherever two of them set the same column.
void EditBukken(const cDatabase &db, qint32 no, const BukkenEdit &s, cImageObject &images)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=?"), {no});
    if (rs.Eof())
        return;
    Pending p{rs, {}};
    const qint32 storedKind = rs.Field(QStringLiteral("種別")).toInt();
    // Kept as a variant because a Null class would turn into 0 and look like a real class 0.
    const QVariant storedClassValue = rs.Field(QStringLiteral("物件分類"));
    const qint32 storedClass = storedClassValue.toInt();
    const auto &box = s.box;

    // The deletion history keeps the kind, railway and 特選 as they were before anything of this run.
    if ((box[13] || box[3]) && (s.kindIndex != storedKind || tokusenModified(s, rs.Text(QStringLiteral("特選コード")))))
        mDbUtilities::AddDeleteHistory(db, rs);

    // True when the property passes between class 0 and the classes from 1 up. 0 to 2 moves its
    // files; 1 to 3 writes a history row but moves none. A Null class moves nothing.
    bool classMoves = false;
    if (box[0]) {
        const int i = s.hideIndex;
        if (!storedClassValue.isNull())
            classMoves = (i == 0 && storedClass >= 1) || (i >= 1 && storedClass == 0);
        // Compared with the stored class, so a list row shown before another computer's change decides nothing.
        if (storedClassValue.isNull() || storedClass != i)
            mDbUtilities::WriteClassChangeHistory(db, no, i);
    }
    if (box[8]) {
        // Trimmed after the control characters are gone, since removing them can leave spaces at
        // either end.
        p.put(QStringLiteral("物件名"), withoutControls(s.bukken).trimmed());
        p.put(QStringLiteral("物件名フリガナ"), withoutControls(s.furi).trimmed());
    }
    // Takes the Tag set by ValidateBukkenEdit; "0" or a blank Tag stores 0.
    if (box[9])
        p.put(QStringLiteral("元付業者No"), qint32(Vb::Val(s.gyosyaTag[0])));
    if (box[10])
        p.put(QStringLiteral("客付業者No"), qint32(Vb::Val(s.gyosyaTag[1])));
    if (box[11]) {
        p.put(QStringLiteral("小学校区"), s.syougaku);
        p.updated();
    }
    if (box[12]) {
        p.put(QStringLiteral("中学校区"), s.chuugaku);
        p.updated();
    }
    bool kindChanged = false;
    const qint32 newKind = s.kindIndex;
    // Comes before the 特選 and 特色 steps so that their checks land on the reset codes. Going from 0
    // to 3 while adding 特選 leaves just the panel's checks; going from 0 to 2 adds them to the
    // stored ones.
    if (box[13] && newKind != storedKind) {
        kindChanged = true;
        p.put(QStringLiteral("種別"), newKind);
        if (crossesGroups(storedKind, newKind))
            p.put(QStringLiteral("特選コード"), EmptyCode());
        for (const QString &c : KindResetColumns(newKind)) {
            // A column the schema does not know gets a Null in place of a default.
            const Schema::ColumnDef *def = Schema::FindColumn(kTable, c);
            p.put(c, def ? def->defaultValue : QVariant());
        }
        p.put(QStringLiteral("特色コード"), EmptyCode());
        p.put(QStringLiteral("特色"), QString());
        p.updated();
    }

    // Images: their rows in the unit, their files after the commit.
    bool hasImages = false;
    qint32 targetClass = storedClass;
    SlotFlags up, newUp;
    SlotCodes member;
    // The slots are read only if files may have to be moved, published or renamed; otherwise
    // hasImages stays false and no file work is queued.
    if (classMoves || box[1] || kindChanged) {
        hasImages = images.Photo_ReadSlots(no, up, member);
        if (hasImages) {
            // Every class from 1 up is passed on as 1 here, whichever of them was chosen.
            if (classMoves)
                targetClass = s.hideIndex == 0 ? 0 : 1;
            newUp = up;
            // With the publishing box on, every slot takes the same setting; without it each slot
            // keeps its own.
            if (box[1])
                newUp.fill(s.hpUp);
            images.Photo_WriteAll(no, newUp, member);
        }
    }

    if (box[0]) {
        // A property going from class 3 back to 0 counts as registered today. A 登録日 chosen in the
        // date step below replaces this, as it is put later.
        if (s.hideIndex == 0 && storedClass == 3 && !storedClassValue.isNull())
            p.put(QStringLiteral("登録日"), Clock::Today().toString(QStringLiteral("yy/MM/dd")));
        p.put(QStringLiteral("物件分類"), s.hideIndex);
        p.updated();
    }
    if (box[1]) {
        p.put(QStringLiteral("HP公開"), s.hpUp ? -1 : 0);
        p.updated();
    }
    if (box[2]) {
        const bool registered = s.dayText.compare(QStringLiteral("登録日"), Qt::CaseInsensitive) == 0;
        p.put(registered ? QStringLiteral("登録日") : QStringLiteral("確認日"), s.date);
        if (registered)
            p.updated();
    }
    // Must follow the date step: p.text returns the 確認日 set in this run if there is one, and the
    // stored one otherwise.
    if (box[15])
        p.put(QStringLiteral("確認予定日"),
              PlannedCheckDate(p.text(QStringLiteral("確認日")), int(Vb::Val(s.kakunin))));
    if (box[3])
        applyCode(p, QStringLiteral("特選コード"), QString(), s.tokusenOpt, s.tokusenCode, QString());
    if (box[4])
        applyCode(p, QStringLiteral("特色コード"), QStringLiteral("特色"), s.tokusyokuOpt, s.tokusyokuCode,
                  s.tokusyokuNames);
    if (box[5]) {
        // One suffix serves all six columns, so line and station go into the same railway slot.
        const QString sfx = RailSuffix(s.trainClassIndex, s.trainClassText);
        const int line = s.trainPosition;
        const int station = s.stationPosition;
        p.put(QStringLiteral("沿線") + sfx, s.trainText.trimmed());
        p.put(QStringLiteral("沿線表示番号") + sfx, line);
        p.put(QStringLiteral("沿線番号") + sfx, qint32(mShellTv::RailLineNumber(line)));
        p.put(QStringLiteral("駅名") + sfx, s.stationText.trimmed());
        p.put(QStringLiteral("駅表示番号") + sfx, station);
        p.put(QStringLiteral("駅番号") + sfx, qint32(mShellTv::RailStationNumber(line, station)));
        p.updated();
    }
    if (box[14]) {
        p.put(QStringLiteral("自社"), s.jisya ? -1 : 0);
        p.updated();
    }
    if (box[16]) {
        p.put(QStringLiteral("物件担当者"), s.tantousha);
        p.updated();
    }
    if (box[17]) {
        p.put(QStringLiteral("ポータル公開"), s.portalUp ? -1 : 0);
        p.updated();
    }
    // Put after all the settings, so the stamp's values win if a column appears in both.
    for (const auto &[column, value] : EstEditStamp::Stamp(Clock::Now()))
        p.put(column, value);

    // A property that belongs to a building passes the edit on to the building's stamp.
    qint32 tou = 0;
    if (mDbUtilities::FindTouOfBukken(db, no, tou) > 0)
        mDbUtilities::WriteTouStamp(db, tou, 1);

    // All gathered columns go into the row in one Update. The map yields them in name order, so
    // nothing may depend on the order in which they were put.
    rs.Edit();
    for (auto it = p.set.cbegin(); it != p.set.cend(); ++it)
        rs.SetField(it.key(), it.value());
    rs.Update();
    rs.Close();

    if (!hasImages)
        return;
    // The callback keeps a pointer to images, which must outlive the commit; the flags, codes and
    // classes are copied.
    cImageObject *img = &images;
    db.Connection()->AfterCommit([=] {
        // The files still belong to the old kind at this point, so Move runs with the stored
        // kind's symbol. Rename follows, looking for the files under the class and flags that Move
        // gave them.
        img->SetSymbolIndex(storedKind);
        img->Move(no, -1, storedClass, targetClass, up, newUp, member, member);
        if (kindChanged)
            img->Rename(no, targetClass, newUp, member, storedKind, newKind);
    });
}

} // namespace mDBDelBulk
