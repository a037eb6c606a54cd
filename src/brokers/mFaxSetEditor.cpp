/*
 * Works out which fields a FAX layout may print and checks the widths and font sizes typed for it.
 * The database form of PrintFields fetches the column names of the property list query and passes
 * them to the other form, which filters them and adds the sheet's own fields. The remaining
 * functions depend on their arguments alone. The office's modes and captions are read from globals
 * at each call, so a field list built earlier does not follow a later change.
 */
#include "brokers/mFaxSetEditor.h"
#include "brokers/mFaxPatterns.h"

#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"

#include <QSet>

namespace mFaxSetEditor {
namespace {
// Keys, codes, links and dates no FAX sheet prints, and the brokers' and owner's own fields (the sheet names
// its recipient itself).
const char16_t *const kNeverOffered[] = {
    u"間取番号",    u"物件情報更新",  u"沿線番号",        u"駅番号",           u"沿線番号2",
    u"駅番号2",     u"沿線番号3",     u"駅番号3",         u"元付業者No",       u"元付業者名",
    u"元付業者Tel", u"元付業者Fax",   u"元付業者Email",   u"元付業者携帯電話", u"客付業者No",
    u"客付業者名",  u"客付業者Tel",   u"客付業者Fax",     u"客付業者Email",    u"客付業者携帯電話",
    u"特選コード",  u"特色コード",    u"西暦築年月",      u"HP公開",           u"登録日",
    u"メモ",        u"引渡年月",      u"手数料単位",      u"沿線表示番号",     u"駅表示番号",
    u"沿線表示名",  u"駅表示名",      u"沿線表示番号2",   u"駅表示番号2",      u"沿線表示名2",
    u"駅表示名2",   u"沿線表示番号3", u"駅表示番号3",     u"沿線表示名3",      u"駅表示名3",
    u"バス停種別",  u"バス停名",      u"バス停手段",      u"バス停時間",       u"自社",
    u"オーナー名",  u"オーナーTel",   u"オーナーFax",     u"オーナーEmail",    u"オーナー携帯電話",
    u"オーナーURL", u"確認予定日",    u"携帯Webコメント", u"評価点",           u"公開オプション",
    u"ポータル公開"};
// The travel fields of all three railway lines, which gWalkMode shows or hides together.
const char16_t *const kWalking[] = {u"車", u"徒歩", u"バス", u"車2", u"徒歩2", u"バス2", u"車3", u"徒歩3", u"バス3"};

// 元付業者No and 客付業者No are also in kNeverOffered: they are taken out of the query's fields and come
// back through this list, at the end.
const char16_t *const kSheetFields0[] = {u"物件状況",
                                         u"広告チラシ掲載",
                                         u"ホームページ掲載",
                                         u"自社ホームページ掲載",
                                         u"ポータルサイト掲載",
                                         u"物件状況(+)",
                                         u"土地面積(坪)",
                                         u"建物面積(坪)",
                                         u"私道面積(坪)",
                                         u"バルコニ面積(坪)",
                                         u"セットバック面積(坪)",
                                         u"諸費用(全て)",
                                         u"接道(全て)",
                                         u"セットバック",
                                         u"価格変更",
                                         u"借地期間",
                                         u"借地期限",
                                         u"元付業者No",
                                         u"客付業者No"};
const char16_t *const kSheetFields1[] = {u"諸費用(全て)", u"接道(全て)", u"セットバック", u"元付業者No",
                                         u"客付業者No",   u"借地期間",   u"借地期限"};

// Builds the set of a name list at its first use and files it under the address of the array's
// first entry, so each array has a set of its own.
const QSet<QString> &Names(const char16_t *const *begin, const char16_t *const *end)
{
    static QHash<const void *, QSet<QString>> sets;
    auto it = sets.find(begin);
    if (it == sets.end()) {
        QSet<QString> s;
        for (auto p = begin; p != end; ++p)
            s.insert(QString::fromUtf16(*p));
        it = sets.insert(begin, s);
    }
    return *it;
}
} // namespace

QStringList PrintFields(const QStringList &queryFields, qint16 kind)
{
    const QSet<QString> &never = Names(std::begin(kNeverOffered), std::end(kNeverOffered));
    const QSet<QString> &walking = Names(std::begin(kWalking), std::end(kWalking));
    QStringList out;
    for (const QString &f : queryFields) {
        // Tested first, so a name in kNeverOffered is dropped whatever the modes say.
        if (never.contains(f))
            continue;
        // These two are compared by their stored names and leave under the caption;
        // mFaxPatterns::StoredFieldName turns them back on saving.
        if (f == u"沿線"_qs || f == u"駅名"_qs)
            out << mFaxPatterns::ShownFieldName(f);
        else if (f == u"物件コード"_qs) {
            if (gBCodeMode == 1)
                out << f;
        } else if (walking.contains(f)) {
            if (gWalkMode == 0)
                out << f;
        } else
            out << f;
    }
    // Offered for every kind and placed between the query's fields and those of the kind. The
    // appended names are not checked against the ones already in the list.
    out << u"施設・バス停名"_qs;
    auto append = [&out](const auto &list) {
        for (const char16_t *f : list)
            out << QString::fromUtf16(f);
    };
    // A kind other than 0, 1 and 3 gets no further fields.
    if (kind == 0)
        append(kSheetFields0);
    else if (kind == 1)
        append(kSheetFields1);
    else if (kind == 3)
        out << u"セットバック"_qs;
    return out;
}

QStringList PrintFields(const cDatabase &db, qint16 kind)
{
    // The condition below matches no row, yet the result still carries its columns. It is added as
    // plain text, so the source query must end where a WHERE can follow.
    cSQLStringX sql;
    sql.SetSourceIndex(0);
    sql.SetDefaultItem(u"物件番号"_qs);
    // Only the field names are wanted.
    cRecordset rs = db.OpenRecordset(sql.SourceQuery(u"lst0"_qs) + u" WHERE 0=1"_qs);
    QStringList names;
    for (int f = 0; f < rs.FieldCount(); ++f)
        names << rs.FieldName(f);
    rs.Close();
    return PrintFields(names, kind);
}

QString DefaultHeading(const QString &field)
{
    const QString setback = u"セットバック"_qs;
    // セットバック面積(坪) becomes SB面積(坪), while the field セットバック itself keeps its full name.
    if (field != setback && field.contains(setback))
        return QString(field).replace(setback, u"SB"_qs);
    return field;
}

int RemainingWidth(const QStringList &widths, bool *over)
{
    double sum = 0;
    // Rounding at each step differs from rounding the total: 10.5 and 10.5 give 10, then 20.5 and
    // so 20, which leaves 140; the total of 21 would leave 139.
    for (const QString &w : widths)
        sum = Vb::Round(sum + Vb::Val(w));
    if (over)
        *over = sum > kWidthBudget;
    // Negative once the widths exceed the budget: a sum of 170 gives -10.
    return int(kWidthBudget - sum);
}

QString FontSizeError(const QString &text)
{
    // Comes first because Val makes a number of any text, and unreadable text would get the
    // message about zero.
    if (!Vb::IsNumeric(text))
        return u"数字を入力してください。"_qs;
    if (Vb::Val(text) == 0)
        return u"0以上の数字を入力してください。"_qs;
    return {};
}

bool FontSizeTakesDigit(const QString &text)
{
    // Narrowed first, so that a full-width point is found as well.
    const QString narrow = WidthConv::ToNarrow(text);
    const qsizetype point = narrow.indexOf(u'.');
    // The part measured includes the point: "10." leaves "." with size 1 and takes a digit, "10.5"
    // leaves ".5" with size 2 and does not. Without a point there is no limit here.
    return point < 0 || narrow.mid(point).trimmed().size() <= 1;
}
} // namespace mFaxSetEditor
