/*
 * Turns one field of a recordset row into the text a printed list shows in its cell.
 * FormatCellText reads the raw text, chooses a label, number format or unit by the item's name,
 * and passes most results to stepFive, which uses the column's schema type to decide whether the
 * value appears and whether its unit follows. Image marks take a path of their own: the record's
 * images are read once into m_marks and reused while m_marksLoaded is true, so that flag has to be
 * false again before another record's marks are asked for. Report type 4 follows a shorter set of
 * rules.
 */
#include "lists/report/cListReportCells.h"

#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"

#include <QHash>

namespace {
using Sl = QStringList;

bool in(const QString &item, const Sl &names)
{
    return names.contains(item);
}

// A code value's label, or the value itself when the table has none.
QString label(const QString &text, const QHash<QString, QString> &labels)
{
    return labels.value(text, text);
}

int imageSlot(const QString &item)
{
    static const QHash<QString, int> slotOfItem = [] {
        QHash<QString, int> h{{QStringLiteral("原紙有無"), 0},   {QStringLiteral("間取1有無"), 1},
                              {QStringLiteral("間取2有無"), 2},  {QStringLiteral("間取3有無"), 11},
                              {QStringLiteral("間取4有無"), 12}, {QStringLiteral("図面有無"), 3},
                              {QStringLiteral("地図有無"), 9},   {QStringLiteral("動画有無"), 10}};
        // Photos 1 to 5 take slots 4 to 8 and photos 6 to 20 take slots 13 to 27, because 9 to 12
        // belong to the map, the video and floor plans 3 and 4.
        for (int i = 1; i <= 20; ++i)
            h.insert(QStringLiteral("写真%1有無").arg(i), i <= 5 ? 3 + i : 7 + i);
        return h;
    }();
    // The fallback 0 is also the slot of 原紙有無, so the result cannot tell an unknown item from that
    // one. ImageMark therefore asks isMarkName first.
    return slotOfItem.value(item, 0);
}

bool isMarkName(const QString &item)
{
    // The ending is required as well as the beginning, which keeps the plain 間取 column from being
    // taken for an image mark.
    if (!item.endsWith(QStringLiteral("有無")))
        return false;
    return item.startsWith(QStringLiteral("間取")) || item.startsWith(QStringLiteral("写真")) ||
           in(item, {QStringLiteral("原紙有無"), QStringLiteral("図面有無"), QStringLiteral("地図有無"),
                     QStringLiteral("動画有無")});
}

enum class ColumnKind { Number, Date, Other };

ColumnKind kindOf(const Schema::ColumnDef *c)
{
    // A field without a schema column counts as plain text, so stepFive applies no number or date
    // rule to it.
    if (!c)
        return ColumnKind::Other;
    const QString &t = c->type;
    if (t == QLatin1String(Schema::kInteger) || t == QLatin1String(Schema::kLong) ||
        t == QLatin1String(Schema::kSingle) || t == QLatin1String(Schema::kDouble) ||
        t == QLatin1String(Schema::kByte) || t == QLatin1String(Schema::kAutoNumber))
        return ColumnKind::Number;
    if (t == QLatin1String(Schema::kDateTime))
        return ColumnKind::Date;
    // Yes/No columns end here too, so a label such as 公開 made from one is not put to stepFive's
    // number tests.
    return ColumnKind::Other;
}

// A field's text as the report reads it: a Yes/No column as "True" or "False", Null as "".
QString rawText(const cRecordset &rs, const QString &name)
{
    const Schema::ColumnDef *c = rs.FieldColumn(name);
    if (c && c->type == QLatin1String(Schema::kYesNo)) {
        const QVariant v = rs.Field(name);
        if (v.isNull())
            return {};
        // Any value other than 0 counts as set, so 1 and -1 both read as "True".
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return rs.Text(name);
}

QString optionalText(const cRecordset &rs, const QString &name)
{
    // Lets a statement leave out a unit column: the missing field reads as blank instead of being
    // asked for.
    return rs.HasField(name) ? rawText(rs, name) : QString();
}
} // namespace

cListReportCells::cListReportCells(const cDatabase &db, int reportType, const QString &softMode)
    : m_db(db), m_type(reportType), m_soft(softMode)
{}

cListReportCells::cListReportCells(int reportType, const QString &softMode)
    : cListReportCells(cDatabase(MainDb::Acquire()), reportType, softMode)
{}

// Tells FormatCellText which items must not be read as a field of the same name, since their text
// is worked out from other data. 住所 is listed although some report types do have such a field;
// those branches read it themselves.
bool cListReportCells::IsDerived(const QString &item)
{
    static const Sl derived = {
        QStringLiteral("土地面積(坪)"),     QStringLiteral("建物面積(坪)"),         QStringLiteral("私道面積(坪)"),
        QStringLiteral("バルコニ面積(坪)"), QStringLiteral("セットバック面積(坪)"), QStringLiteral("住所"),
        QStringLiteral("借地期限(年/月)"),  QStringLiteral("借地期間(年/月)"),      QStringLiteral("通し番号")};
    return isMarkName(item) || derived.contains(item);
}

bool cListReportCells::ImageMark(const QString &item, int &kind, int &order)
{
    // On false, kind and order keep whatever the caller had in them.
    if (!isMarkName(item))
        return false;
    const int slot = imageSlot(item);
    kind = cImageObject::Photo_GroupGet(slot);
    order = cImageObject::Photo_OrderNumber(slot);
    return true;
}

QString cListReportCells::GetKindLetter(int kind)
{
    return Code::SyubetuFileLetter(kind);
}

QString cListReportCells::imagePresence(const QString &item, const cRecordset &rs)
{
    int kind = 0, order = 0;
    ImageMark(item, kind, order);
    if (!m_marksLoaded) {
        // One read of the record's images serves every mark cell of its row.
        m_marks.clear();
        cRecordset images = m_db.OpenRecordset(QStringLiteral("SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=?"),
                                               {rs.Field(QStringLiteral("物件番号"))});
        // Kind and order are packed into one integer, so kind 2 with order 3 is stored as 2003.
        // The pairs stay distinct as long as an order lies between 0 and 999; the lookup below
        // must use the same formula.
        for (; !images.Eof(); images.MoveNext())
            m_marks.insert(images.Field(QStringLiteral("種類")).toInt() * 1000 +
                           images.Field(QStringLiteral("表示順")).toInt());
        m_marksLoaded = true;
    }
    return m_marks.contains(kind * 1000 + order) ? QStringLiteral("有") : QString();
}

QString cListReportCells::FormatCellText(const QString &item, const cRecordset &rs, long &serial)
{
    QString text = IsDerived(item) ? QString() : rawText(rs, item);
    QString unit;
    // Names the field whose schema type stepFive will judge. Branches that build their text from
    // another field point this at that field.
    QString column = item;

    // The counter is raised before it is shown, so a caller starting at 0 prints 1 first. It moves
    // only when this item is asked for, once per call.
    if (item == QStringLiteral("通し番号"))
        return QString::number(++serial);

    if (m_type == 4) {
        if (in(item, {QStringLiteral("物件番号"), QStringLiteral("物件コード"), QStringLiteral("物件No")})) {
            // Outside mode "B" the three number items show the same field, chosen by gBCodeMode
            // alone, whichever of them was requested.
            if (m_soft != QStringLiteral("B")) {
                text = rs.Text(gBCodeMode ? QStringLiteral("物件コード") : QStringLiteral("物件番号"));
                return stepFive(item, column, text, unit, rs);
            }
            // This report takes the kind from 物件種別, whereas the other reports take it from 種別. The
            // composed number returns at once, since stepFive's number tests are meant for plain
            // values.
            if (gBCodeMode == 0)
                return QStringLiteral("B") + GetKindLetter(int(Vb::Val(rs.Text(QStringLiteral("物件種別"))))) + text;
            return stepFive(item, column, rs.Text(QStringLiteral("物件コード")), unit, rs);
        }
        // The comparison with "True" relies on rawText having turned a Yes/No column into that
        // word; Null and "False" both give a blank cell.
        if (in(item, {QStringLiteral("案内"), QStringLiteral("再送")}))
            return text == QStringLiteral("True") ? QStringLiteral("済") : QString();
        if (item == QStringLiteral("価格変更フラグ"))
            return text == QStringLiteral("True") ? QStringLiteral("有") : QString();
        // 住所 is a derived item, so text is still empty here and the field has to be read now.
        if (item == QStringLiteral("住所"))
            return stepFive(item, column, rs.Text(QStringLiteral("住所")), unit, rs);
        return text;
    }

    // Marks leave before the unit lists, as they have no field of their own for stepFive to judge.
    if (isMarkName(item))
        return imagePresence(item, rs);

    static const Sl depositItems = {QStringLiteral("礼金"),   QStringLiteral("敷金"),  QStringLiteral("保証金"),
                                    QStringLiteral("敷引"),   QStringLiteral("償却"),  QStringLiteral("仲介手数料"),
                                    QStringLiteral("更新料"), QStringLiteral("手数料")};
    static const Sl yenItems = {QStringLiteral("家賃"),       QStringLiteral("坪賃料"),  QStringLiteral("共益費"),
                                QStringLiteral("坪管理費"),   QStringLiteral("管理費"),  QStringLiteral("駐車場料金"),
                                QStringLiteral("火災保険料"), QStringLiteral("入居費用")};
    static const Sl manItems = {QStringLiteral("賃料"),     QStringLiteral("価格"), QStringLiteral("坪単価"),
                                QStringLiteral("年間収入"), QStringLiteral("年収"), QStringLiteral("頭金")};
    static const Sl sqmItems = {QStringLiteral("面積㎡"), QStringLiteral("土地面積"), QStringLiteral("建物面積"),
                                QStringLiteral("バルコニ面積"), QStringLiteral("私道面積")};
    static const Sl metreItems = [] {
        Sl l{QStringLiteral("小学校距離"), QStringLiteral("中学校距離"), QStringLiteral("最寄施設距離")};
        for (int i = 1; i <= 4; ++i)
            l << QStringLiteral("幅員%1").arg(i) << QStringLiteral("接面%1").arg(i);
        return l;
    }();
    static const Sl tsuboItems = {QStringLiteral("土地面積(坪)"), QStringLiteral("建物面積(坪)"),
                                  QStringLiteral("私道面積(坪)"), QStringLiteral("バルコニ面積(坪)")};
    static const Sl percentItems = {QStringLiteral("建ぺい率1"), QStringLiteral("容積率1"), QStringLiteral("建ぺい率2"),
                                    QStringLiteral("容積率2"), QStringLiteral("利回り")};
    static const Sl minuteItems = {QStringLiteral("バス"),      QStringLiteral("バス2"), QStringLiteral("バス3"),
                                   QStringLiteral("徒歩"),      QStringLiteral("徒歩2"), QStringLiteral("徒歩3"),
                                   QStringLiteral("車"),        QStringLiteral("車2"),   QStringLiteral("車3"),
                                   QStringLiteral("バス停時間")};

    if (item == QStringLiteral("物件分類")) {
        text = label(text, {{QStringLiteral("0"), QStringLiteral("通常")},
                            {QStringLiteral("1"), QStringLiteral("商談")},
                            {QStringLiteral("2"), QStringLiteral("成約")},
                            {QStringLiteral("3"), QStringLiteral("売約")}});
    } else if (item == QStringLiteral("住所")) {
        // These report types carry a ready 住所 field; the others carry the address in two parts.
        if (m_type == 3 || m_type == 6 || m_type == 7) {
            text = rs.Text(QStringLiteral("住所"));
        } else {
            const QString a1 = rs.Text(QStringLiteral("住所1"));
            const QString a2 = rs.Text(QStringLiteral("住所2"));
            text = a1;
            // The hyphen goes in only when the first part passes the last-digit check and the
            // second is not blank. It keeps 中央3 and 5 from running together as 中央35.
            if (SysLib::IsLastCharNumeric(a1) && !Vb::Trim(a2).isEmpty())
                text += u'-';
            text += a2;
            // The joined text is judged by the type of 住所1.
            column = QStringLiteral("住所1");
        }
    } else if (item == QStringLiteral("画像公開")) {
        text =
            label(text, {{QStringLiteral("0"), QStringLiteral("通常")}, {QStringLiteral("1"), QStringLiteral("会員")}});
    } else if (item == QStringLiteral("公開オプション")) {
        text = label(text, {{QStringLiteral("0"), QStringLiteral("通常")},
                            {QStringLiteral("1"), QStringLiteral("メール")},
                            {QStringLiteral("2"), QStringLiteral("会員")},
                            {QStringLiteral("3"), QStringLiteral("ラフ公開")}});
    } else if (item == QStringLiteral("広告可")) {
        // Both spellings are needed: rawText gives "True" or "False" for a Yes/No column and the
        // stored value for other types.
        text = label(text, {{QStringLiteral("0"), QStringLiteral("不可")},
                            {QStringLiteral("False"), QStringLiteral("不可")},
                            {QStringLiteral("1"), QStringLiteral("可")},
                            {QStringLiteral("True"), QStringLiteral("可")}});
    } else if (in(item, {QStringLiteral("HP公開"), QStringLiteral("ポータル公開")})) {
        text = label(text, {{QStringLiteral("0"), QStringLiteral("未公開")},
                            {QStringLiteral("False"), QStringLiteral("未公開")},
                            {QStringLiteral("1"), QStringLiteral("公開")},
                            {QStringLiteral("True"), QStringLiteral("公開")}});
    } else if (item == QStringLiteral("物件コード")) {
        // Only mode "B" with gBCodeMode 0 composes a number here; in every other case the stored
        // code read at the top is shown.
        if (gBCodeMode == 0 && m_soft == QStringLiteral("B"))
            text = QStringLiteral("B") + GetKindLetter(int(Vb::Val(rs.Text(QStringLiteral("種別"))))) +
                   rs.Text(QStringLiteral("物件番号"));
    } else if (item == QStringLiteral("物件番号")) {
        text = mShellTv::AddBukkenText(m_soft + GetKindLetter(int(Vb::Val(rs.Text(QStringLiteral("種別"))))) + text);
    } else if (item == QStringLiteral("間取")) {
        // An empty 間取 stays empty even when a room count exists. With 部屋数 3, 間取 LDK and 間取予備 S,
        // the cell reads 3LDK＋S.
        if (m_soft == QStringLiteral("B") && !text.isEmpty()) {
            text = rs.Text(QStringLiteral("部屋数")) + text;
            const QString extra = rs.Text(QStringLiteral("間取予備"));
            if (!extra.isEmpty())
                text += QStringLiteral("＋") + extra;
        }
    } else if (item == QStringLiteral("年齢")) {
        unit = QStringLiteral("歳");
    } else if (item == QStringLiteral("人員")) {
        unit = QStringLiteral("人");
    } else if (in(item, {QStringLiteral("地上階"), QStringLiteral("地下階"), QStringLiteral("階建")})) {
        unit = QStringLiteral("階");
    } else if (item == QStringLiteral("種別")) {
        // Null reads as "" and is refused here with error 13, as is any text that is not a number.
        // The range check that follows raises 9, so gKindTable is never indexed outside its
        // bounds.
        if (!Vb::IsNumeric(text) || text.isEmpty())
            throw TvError(13, QStringLiteral("型が一致しません。"), QStringLiteral("FormatCellText"));
        const int k = int(Vb::CLng(text));
        if (k < 0 || k >= gKindTable.size())
            throw TvError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("FormatCellText"));
        text = gKindTable[k].種別;
    } else if (depositItems.contains(item)) {
        // The unit sits in a companion column: 礼金 takes its unit from 単位礼金. A blank unit matters
        // later, because stepFive hides most of these amounts without one.
        unit = optionalText(rs, QStringLiteral("単位") + item);
    } else if (yenItems.contains(item)) {
        text = mShellTv::FormatAmount(text, 4);
        unit = QStringLiteral("円");
    } else if (manItems.contains(item)) {
        text = mShellTv::FormatAmount(text, 4);
        unit = QStringLiteral("万");
    } else if (sqmItems.contains(item)) {
        unit = QStringLiteral("㎡");
    } else if (item == QStringLiteral("セットバック面積")) {
        text = Vb::CStr(mShellTv::RoundUpDecimals(text, 2));
        unit = QStringLiteral("㎡");
    } else if (metreItems.contains(item)) {
        unit = QStringLiteral("m");
    } else if (item == QStringLiteral("セットバック距離")) {
        text = Vb::CStr(mShellTv::RoundUpDecimals(text, 2));
        unit = QStringLiteral("m");
    } else if (tsuboItems.contains(item) || item == QStringLiteral("セットバック面積(坪)")) {
        // Cuts the three characters "(坪)", so 土地面積(坪) reads 土地面積. The converted text is then
        // judged by the type of that source column.
        column = item.left(item.size() - 3);
        const QString sqm = rs.Text(column);
        // The setback area goes through its own conversion function; the other four share the
        // common one.
        text = tsuboItems.contains(item) ? SysLib::SquareMetersToTsubo(sqm) : SysLib::SquareMetersToTsuboUp(sqm);
        unit = QStringLiteral("坪");
    } else if (percentItems.contains(item)) {
        unit = QStringLiteral("％");
    } else if (minuteItems.contains(item)) {
        unit = QStringLiteral("分");
    } else if (item == QStringLiteral("借地期限(年/月)") || item == QStringLiteral("借地期間(年/月)")) {
        const bool limit = item.startsWith(QStringLiteral("借地期限"));
        const QString base = limit ? QStringLiteral("借地期限") : QStringLiteral("借地期間");
        column = base + u'年';
        const long years = long(Vb::Val(rs.Text(column)));
        const long months = long(Vb::Val(rs.Text(base + u'月')));
        text.clear();
        // Both parts must be above 0, otherwise the cell is blank. 2030 and 4 give 2030年04月 for
        // the limit, while 20 and 6 give 20年6ヶ月 for the period. The year leads the text, so
        // stepFive still reads a number above 0 from it.
        if (years > 0 && months > 0)
            text = limit ? QStringLiteral("%1年%2月").arg(years).arg(months, 2, 10, QChar(u'0'))
                         : QStringLiteral("%1年%2ヶ月").arg(years).arg(months);
    } else if (item == QStringLiteral("引渡年月")) {
        // Works by position: characters 0 to 3 are the year, 5 and 6 the month, and the last two
        // the day, with the separators skipped. The text 2024/05/10 becomes 2024/05/ followed by
        // what DayToJun returns for 10.
        if (!text.isEmpty())
            text = text.left(4) + u'/' + text.mid(5, 2) + u'/' + mShellTv::DayToJun(text.right(2));
    } else if (item == QStringLiteral("自社")) {
        text = text == QStringLiteral("True") ? QStringLiteral("自社物件") : QString();
    }
    return stepFive(item, column, text, unit, rs);
}

QString cListReportCells::stepFive(const QString &item, const QString &column, QString text, const QString &unit,
                                   const cRecordset &rs) const
{
    // HasField comes first because a derived item's column need not be in the statement; the cell
    // then follows the plain text rules.
    const ColumnKind kind = rs.HasField(column) ? kindOf(rs.FieldColumn(column)) : ColumnKind::Other;
    // Parsed from the text as FormatCellText left it, not from the field. A label such as 通常
    // therefore gives 0, and an item that puts a label over a number column must return before the
    // final above-0 test.
    const double number = Vb::Val(text);
    if (kind == ColumnKind::Number) {
        // Floors below ground are stored as negatives: -1 shows as B1, 2 as 2, and 0 as blank. No
        // unit is added.
        if (item == QStringLiteral("階")) {
            if (number > 0)
                return text;
            if (number < 0)
                return u'B' + QString::number(-number);
            return {};
        }
        static const Sl walks = {QStringLiteral("徒歩"), QStringLiteral("徒歩2"), QStringLiteral("徒歩3")};
        if (const qsizetype w = walks.indexOf(item); w >= 0) {
            // A walking time needs its station: index 0 looks at 駅名, index 1 at 駅名2, index 2 at
            // 駅名3. Without the name, or with a time of 0, the cell is blank.
            const QString station = rs.Text(w == 0 ? QStringLiteral("駅名") : QStringLiteral("駅名%1").arg(w + 1));
            if (station.isEmpty() || text.isEmpty())
                return {};
            return number > 0 ? text + unit : QString();
        }
        if (in(item, {QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("保証金"), QStringLiteral("敷引"),
                      QStringLiteral("償却"), QStringLiteral("仲介手数料"), QStringLiteral("更新料")})) {
            // For 敷引 this unit replaces the amount, so it has to be tested before the amount and
            // unit are joined.
            if (item == QStringLiteral("敷引") && unit == QStringLiteral("実費"))
                return QStringLiteral("実費");
            // Unlike the general rule below, 0 is shown here as long as it has a unit; a negative
            // amount is blank.
            return number >= 0 && !Vb::Trim(unit).isEmpty() ? text + unit : QString();
        }
        // These hold labels, composed numbers or codes by now, so they pass unchanged and without
        // the sign test.
        if (in(item, {QStringLiteral("物件分類"), QStringLiteral("物件番号"), QStringLiteral("種別"),
                      QStringLiteral("顧客種別"), QStringLiteral("公開オプション"), QStringLiteral("画像公開")}))
            return text;
        // 0 is a value to show for these columns; only negatives are blanked.
        if (in(item, {QStringLiteral("沿線番号2"), QStringLiteral("駅番号2"), QStringLiteral("沿線番号3"),
                      QStringLiteral("駅番号3")}))
            return number < 0 ? QString() : text + unit;
        if (in(item, {QStringLiteral("駐車場月額"), QStringLiteral("借地料"), QStringLiteral("修繕積立費")}))
            return SysLib::FormatPriceText(number, item, false);
        // The length and last-character tests admit 諸費用額1 to 諸費用額4 and nothing longer. A stored 0
        // prints "-", -1 prints nothing, and 12000 prints 12,000円.
        if (item.startsWith(QStringLiteral("諸費用額")) && item.size() == 5 && item[4] >= u'1' && item[4] <= u'4') {
            if (text == QStringLiteral("0"))
                return QStringLiteral("-");
            if (number == -1)
                return {};
            return Vb::Format(number, QStringLiteral("###,##0")) + QStringLiteral("円");
        }
        // The rule for every remaining number column: 0, negatives and Null all leave the cell
        // blank, so a unit does not appear alone.
        return number > 0 ? text + unit : QString();
    }
    if (kind == ColumnKind::Date) {
        if (text.isEmpty())
            return {};
        // Formats the field's value, since text already has a layout of its own. Only 編集日 shows
        // the time; nn stands for minutes because mm is the month.
        return Vb::Format(rs.Field(column), item == QStringLiteral("編集日") ? QStringLiteral("yyyy/mm/dd hh:nn:ss")
                                                                             : QStringLiteral("yyyy/mm/dd"));
    }
    // A unit without an amount is still printed for this item, where the last line of the method
    // would drop it.
    if (item == QStringLiteral("手数料"))
        return !Vb::Trim(unit).isEmpty() || !Vb::Trim(text).isEmpty() ? text + unit : text;
    if (in(item, {QStringLiteral("和暦築年月"), QStringLiteral("西暦築年月")})) {
        QString r = text.isEmpty() ? QString() : text + unit;
        // The substitute text appears only for an empty building date with the mode set to 1; a
        // date that is present is left alone.
        if (gTikunenNoInputMode == 1 && r.isEmpty())
            r = gTikunenNoInputText;
        return r;
    }
    // An empty value also drops its unit, so a missing area does not print a lone ㎡.
    return text.isEmpty() ? QString() : text + unit;
}
