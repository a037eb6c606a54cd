/*
 * Turns property records into printable texts and lays them out on a FAX workbook made from a
 * template. For a sheet, ScanTemplateMarkers first rebuilds m_splitItem and m_markerRow from the
 * markers found. CreateXlsReport then asks GetDataBaseValue for the text of each of those items,
 * and writes it under its marker's column. GetDataBaseValue sends a name that is a column of the
 * record to columnFieldText, and other names to compositeFieldText, which builds texts from
 * several columns, constants or a second query. GetFaxParameters fills the same item list from a
 * stored layout instead, so whichever of the two ran last decides what an index means.
 */
#include "brokers/cFAX.h"

#include "brokers/IFaxSourceGrid.h"
#include "brokers/IXlsReport.h"
#include "brokers/mFaxPatterns.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"

#include <cmath>
#include <initializer_list>

namespace {
// Exact, case-sensitive comparison, so a name has to be spelled here as the column is, full-width
// characters included.
bool OneOf(const QString &name, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *n : names)
        if (name == QString::fromUtf16(n))
            return true;
    return false;
}

// Greater than 0: the text and the unit; 0: "-"; below 0: nothing.
QString ZeroRule(const QString &text, const QString &unit)
{
    // The whole text must be a number: "1,200" reads, "" and "abc" raise 13.
    const double v = Vb::CDbl(QVariant(text));
    if (v > 0)
        return text + unit;
    return v == 0 ? u"-"_qs : QString();
}

// Val reads a text that is no number as 0, so such a text gives nothing here, where CDbl in
// ZeroRule would raise 13.
QString RoundedUp(const QString &text, const QString &unit)
{
    if (Vb::Val(text) <= 0)
        return {};
    return Vb::CStr(mShellTv::RoundUpDecimals(QVariant(text), 2)) + unit;
}
} // namespace

QString cFAX::FormatDeFactoStandard(const QVariant &value, QString &format) const
{
    const QString text = Vb::CStr(value);
    const double n = Vb::Val(text);
    // For 12.5 the text is "12.5" and p is 2, so size minus p is 2 and "###,###" becomes
    // "###,###.##". A whole number leaves the pattern alone, which keeps a bare decimal point from
    // being printed after it.
    if (std::trunc(n) != n) {
        const qsizetype p = text.lastIndexOf(u'.');
        if (p >= 0)
            format += u'.' + QString(text.size() - p, u'#');
    }
    return Vb::Format(value, format);
}

QString cFAX::formatted(const QVariant &value, const char *pattern) const
{
    // A fresh copy for each call, because FormatDeFactoStandard lengthens the pattern it is given;
    // a shared one would carry the decimals of one value into the next.
    QString f = QString::fromLatin1(pattern);
    return FormatDeFactoStandard(value, f);
}

void cFAX::GetFaxParameters()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(u"SELECT * FROM 業者FAXリスト WHERE 既定<>0 AND 区分=?"_qs, {m_selectMode});
    if (rs.Eof()) {
        rs.Close();
        rs = db.OpenRecordset(u"SELECT * FROM 業者FAXマスタ WHERE 区分=?"_qs, {m_selectMode});
    }
    if (!rs.Eof()) {
        const mFaxPatterns::FaxPattern p = mFaxPatterns::ReadRow(rs);
        m_titleFont = p.titleFont;
        m_bukkenFont = p.bukkenFont;
        // Val comes before CInt so that an empty font size becomes 0 instead of raising 13.
        m_titleFontSize = Vb::CInt(Vb::Val(p.titleFontSize));
        m_bukkenFontSize = Vb::CInt(Vb::Val(p.bukkenFontSize));
        // "価格|間取" becomes "価格,間取". This is taken straight from the row, so it still names items
        // that the steps below remove from m_splitItem.
        m_selectFields = rs.Text(u"設定項目"_qs).replace(u'|', u',');
        m_splitItem = p.items;
        m_splitPos = p.positions;
        m_splitWidth = p.widths;
        m_splitName = p.names;
        // The four lists run in parallel: entry n of each describes the same item. They are handed
        // over together so that a dropped item leaves all of them and the indexes stay in step.
        if (m_bCodeMode == 0)
            mFaxPatterns::DropItems(m_splitItem, m_splitPos, m_splitWidth, m_splitName,
                                    [](const QString &f) { return f == u"物件コード"_qs; });
        if (m_walkMode == 1)
            mFaxPatterns::DropItems(m_splitItem, m_splitPos, m_splitWidth, m_splitName, [](const QString &f) {
                return OneOf(f,
                             {u"バス", u"バス2", u"バス3", u"徒歩", u"徒歩2", u"徒歩3", u"距離", u"距離2", u"距離3"});
            });
    }
    mShellTv::CloseObjects(db, rs);
}

QString cFAX::GetBunruiName(qint16 code)
{
    return code >= Code::kBunruiTsujo && code <= Code::kBunruiUridome ? Code::BunruiName(code) : QString::number(code);
}

QString cFAX::GetSyubetuName(qint16 kind)
{
    if (gKindTable.isEmpty())
        Err::Raise(9);
    // Checked before the table is indexed, so an unknown kind code prints as nothing.
    if (kind < 0 || kind >= gKindTable.size())
        return {};
    return gKindTable[kind].種別;
}

QString cFAX::GetBukkenColumn(qint32 number, const QString &column)
{
    // The column goes into the statement, so only the two names the field texts ask for are taken.
    if (column != u"元付業者No"_qs && column != u"客付業者No"_qs)
        Err::Raise(5);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(u"SELECT "_qs + column + u" FROM B_物件 WHERE 物件番号=?"_qs, {number});
    // A missing row and a Null both end as empty text, so a caller cannot tell the two apart.
    const QString text = rs.Eof() ? QString() : rs.Text(column);
    mShellTv::CloseDaoObjects(&db, &rs);
    return text;
}

QString cFAX::JoinLines(const QString &text1, const QString &text2, const QString &text3, const QString &text4) const
{
    // The separator goes in only once there is something before it: "", "A", "", "B" gives A, one
    // LineFeedCode, B, with no blank line at the start or in the middle.
    QString result = text1;
    for (const QString *t : {&text2, &text3, &text4}) {
        if (t->isEmpty())
            continue;
        result = result.isEmpty() ? *t : result + m_lineFeedCode + *t;
    }
    return result;
}

QString cFAX::FormatRoadText(const QString &direction, const QString &width, const QString &kind,
                             const QString &designated, const QString &frontage) const
{
    QStringList parts;
    if (!direction.isEmpty())
        parts << direction;
    // The pattern serves only as a test: "###,###" gives no text for zero, so a zero width is left
    // out. What is printed is the width as it was passed in, without thousands separators.
    if (!formatted(width, "###,###").isEmpty())
        parts << width + u"m(幅員)"_qs;
    if (!kind.isEmpty())
        parts << kind;
    if (!designated.isEmpty())
        parts << u"位置指定"_qs + designated;
    if (!formatted(frontage, "###,###").isEmpty())
        parts << frontage + u"m(接面)"_qs;
    return parts.join(u' ');
}

QString cFAX::FormatExpenseText(const QString &name, qint32 amount) const
{
    if (name.isEmpty())
        return {};
    // Only a negative amount hides the figure. Zero goes on to the "###,##0" pattern and prints as
    // "0円".
    if (amount < 0)
        return name;
    return name + u' ' + formatted(amount, "###,##0") + u"円"_qs;
}

QString cFAX::GetDataBaseValue(const cRecordset &rswk, qint32 lngCol) const
{
    if (lngCol < 0 || lngCol >= m_splitItem.size())
        Err::Raise(9);
    // A copy, so that swapping an office caption for its column name leaves m_splitItem as it is;
    // CreateXlsReport looks for the marker under the name kept there. The captions are tested for
    // being empty so that an unset one cannot match an empty item name.
    QString name = m_splitItem[lngCol];
    // The railway fields may be shown under the office's own captions.
    if (!gTrainName.isEmpty() && name == gTrainName)
        name = u"沿線"_qs;
    else if (!gStationName.isEmpty() && name == gStationName)
        name = u"駅名"_qs;

    // The two broker numbers skip the column search even when the record has such columns, and so
    // come from B_物件 through GetBukkenColumn. For other names a real column wins over a composite
    // text of the same name.
    if (name != u"元付業者No"_qs && name != u"客付業者No"_qs) {
        for (int i = 0; i < rswk.FieldCount(); ++i)
            if (rswk.FieldName(i) == name)
                return columnFieldText(rswk, name);
    }
    return compositeFieldText(rswk, name);
}

namespace {
// The column as text: Yes/No as "True" or "False", Null as "".
QString ColumnText(const cRecordset &rs, const QString &name)
{
    // Null is settled first, so a Yes/No column without a value gives empty text and not "False".
    if (rs.IsNull(name))
        return {};
    if (Schema::IsYesNo(u"B_物件"_qs, name))
        return rs.Field(name).toLongLong() != 0 ? u"True"_qs : u"False"_qs;
    return rs.Text(name);
}

// A stored "yy/mm/dd" (or any date text) as "yyyy/mm/dd"; a text that is no date stays as it is.
QString DateText(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (!Vb::IsDate(text))
        return text;
    return Vb::CDateOnly(text).toString(u"yyyy/MM/dd"_qs);
}
} // namespace

// Works in two passes: the first chain turns the stored value into a bare text, the second adds
// the unit or applies the zero rule. A column that needs both has to be listed in both; one listed
// in neither prints as stored.
QString cFAX::columnFieldText(const cRecordset &rs, const QString &name) const
{
    const QString text = ColumnText(rs, name);
    QString v;
    if (name == u"物件番号"_qs)
        v = mShellTv::AddBukkenText(text);
    else if (name == u"種別"_qs)
        v = GetSyubetuName(Vb::CInt(Vb::Val(text)));
    else if (name == u"物件分類"_qs)
        v = GetBunruiName(Vb::CInt(Vb::Val(text)));
    else if (OneOf(name, {u"徒歩", u"徒歩2", u"徒歩3"}))
        v = Vb::Val(text) > 0 ? formatted(rs.Value(name), "###,##0") : QString();
    else if (OneOf(name, {u"バス", u"バス2", u"バス3", u"車", u"車2", u"車3"}))
        v = Vb::Val(text) > 0 ? formatted(rs.Value(name), "###,###") : QString();
    else if (OneOf(name, {u"距離", u"距離2", u"距離3"})) {
        // Zero is already empty through the pattern, and -1 or less is cleared here. Val stops at
        // the thousands separator, so "-1,200" reads as -1 and is still cleared.
        v = formatted(rs.Value(name), "###,###");
        if (Vb::Val(v) <= -1)
            v.clear();
    } else if (OneOf(name, {u"土地面積",   u"建物面積",   u"バルコニ面積", u"地上階",  u"地下階",
                            u"階建",       u"建ぺい率1",  u"建ぺい率2",    u"容積率1", u"容積率2",
                            u"借地期間年", u"借地期間月", u"棟総戸数",     u"幅員1",   u"幅員2",
                            u"幅員3",      u"幅員4",      u"接面1",        u"接面2",   u"接面3",
                            u"接面4",      u"価格",       u"坪単価",       u"利回り",  u"年間収入"}))
        v = formatted(rs.Value(name), "###,###");
    else if (OneOf(name, {u"手数料", u"修繕積立費", u"駐車場月額", u"借地料", u"私道面積"}))
        v = formatted(rs.Value(name), "###,##0");
    else if (OneOf(name, {u"住所2", u"レインズ番号"}))
        v = u'\'' + text; // the spreadsheet's mark for a text cell
    else if (OneOf(name, {u"諸費用額1", u"諸費用額2", u"諸費用額3", u"諸費用額4"}))
        v = formatted(Vb::Val(Vb::CStr(rs.Value(name))), "###,##0");
    else if (name == u"引渡時期"_qs)
        v = SysLib::FormatDeliveryTime(text, ColumnText(rs, u"引渡年月"_qs));
    else if (name == u"間取"_qs) {
        // A count of 3 with 間取 "LDK" gives "3LDK", and "3LDK＋S" when 間取予備 is "S". Val and CStr
        // together bring the count to its plain number form.
        const QString rooms = Vb::CStr(Vb::Val(Vb::CStr(rs.Value(u"部屋数"_qs))));
        const QString layout = ColumnText(rs, u"間取"_qs);
        const QString extra = ColumnText(rs, u"間取予備"_qs);
        // Both parts are required: a layout without a room count above 0 prints nothing, and 間取予備
        // alone is not printed either.
        if (!layout.isEmpty() && Vb::Val(rooms) > 0)
            v = rooms + layout + (extra.isEmpty() ? QString() : u"＋"_qs + extra);
    } else if (OneOf(name, {u"確認日", u"成約日"}))
        v = DateText(text);
    else if (OneOf(name, {u"和暦築年月", u"西暦築年月"}))
        v = text.isEmpty() && gTikunenNoInputMode == 1 ? gTikunenNoInputText : text;
    else
        v = text;

    // Must stay ahead of the units. Without it an empty value would print as a lone "分" or "万円",
    // and ZeroRule would raise 13 on the empty text.
    if (v.isEmpty())
        return v;
    if (OneOf(name, {u"徒歩", u"徒歩2", u"徒歩3", u"バス", u"バス2", u"バス3", u"車", u"車2", u"車3"}))
        return v + u"分"_qs;
    if (OneOf(name, {u"距離", u"距離2", u"距離3"}))
        return v + u"ｍ"_qs;
    // No branch above formats this column, so v is still the stored text when it is rounded up.
    if (name == u"セットバック距離"_qs)
        return RoundedUp(v, u"ｍ"_qs);
    if (name == u"総戸数"_qs)
        return v + u"戸"_qs;
    if (OneOf(name, {u"価格", u"坪単価", u"年間収入"}))
        return v + u"万円"_qs;
    if (OneOf(name, {u"土地面積", u"建物面積", u"バルコニ面積"}))
        return v + u"㎡"_qs;
    if (name == u"セットバック面積"_qs)
        return RoundedUp(v, u"㎡"_qs);
    if (OneOf(name, {u"建ぺい率1", u"建ぺい率2", u"容積率1", u"容積率2", u"利回り"}))
        return v + u"％"_qs;
    // The widths and frontages come from "###,###", so their zero is already gone as empty text.
    // The facility distances arrive as stored, so a "0" there reaches ZeroRule and prints "-".
    if (OneOf(name, {u"幅員1", u"幅員2", u"幅員3", u"幅員4", u"接面1", u"接面2", u"接面3", u"接面4", u"小学校距離",
                     u"中学校距離", u"最寄施設距離"}))
        return ZeroRule(v, u"ｍ"_qs);
    if (OneOf(name, {u"位置指定1", u"位置指定2", u"位置指定3", u"位置指定4"}))
        return u"位置指定"_qs + v;
    if (name == u"借地期間年"_qs)
        return v + u"年"_qs;
    if (name == u"借地期間月"_qs)
        return v + u"ヶ月"_qs;
    // The unit is part of the record: whatever 手数料単位 holds follows the amount, and nothing follows
    // when it is Null.
    if (name == u"手数料"_qs)
        return v + ColumnText(rs, u"手数料単位"_qs);
    // These were formatted with "###,##0", which keeps a zero visible: 0 becomes "0" above and "-"
    // here, while 12000 becomes "12,000円".
    if (OneOf(name, {u"借地料", u"駐車場月額", u"修繕積立費"}))
        return ZeroRule(v, u"円"_qs);
    if (name == u"私道面積"_qs)
        return ZeroRule(v, u"㎡"_qs);
    return v;
}

QString cFAX::expenseLine(const cRecordset &rs, int k) const
{
    // k picks a numbered pair of columns: 2 reads 諸費用名2 and 諸費用額2.
    const QString name = ColumnText(rs, u"諸費用名%1"_qs.arg(k));
    const QString amount = Vb::Trim(ColumnText(rs, u"諸費用額%1"_qs.arg(k)));
    // An expense without an amount prints its name alone rather than failing the whole sheet.
    if (amount.isEmpty())
        return name;
    return FormatExpenseText(name, Vb::CLng(QVariant(amount)));
}

// Each branch answers for one name or a small group of names, and reads its source columns through
// ColumnText, so a Null part counts as empty text. The record therefore has to contain the columns
// a branch reads, even when they are not items of the sheet themselves.
QString cFAX::compositeFieldText(const cRecordset &rs, const QString &name) const
{
    const auto text = [&rs](const char16_t *column) { return ColumnText(rs, QString::fromUtf16(column)); };
    if (name == u"施設・バス停名"_qs) {
        const QString bus = mShellTv::FormatBusText(text(u"バス停名"), text(u"バス停手段"), text(u"バス停時間"));
        return bus.isEmpty() || text(u"バス停手段").isEmpty() ? QString() : bus;
    }
    // This text and the next three are constants: they offer choices and take nothing from the
    // record.
    if (name == u"物件状況"_qs)
        return u"有・終了"_qs;
    if (name == u"物件状況(+)"_qs)
        return u"有・終了・商談中"_qs;
    if (OneOf(name, {u"広告チラシ掲載", u"ホームページ掲載", u"自社ホームページ掲載", u"ポータルサイト掲載"}))
        return u"ＯＫ・ＮＧ"_qs;
    if (OneOf(name, {u"賃料変更", u"価格変更"}))
        return u"無・有（　　　　）"_qs;
    if (name == u"諸費用(全て)"_qs)
        return JoinLines(expenseLine(rs, 1), expenseLine(rs, 2), expenseLine(rs, 3), expenseLine(rs, 4));
    if (name == u"接道(全て)"_qs) {
        // All four roads are appended, even those that came out empty, so the indexes 0 to 3 below
        // exist; JoinLines then leaves the empty ones out.
        QStringList roads;
        for (int k = 1; k <= 4; ++k) {
            const auto col = [&rs, k](const char16_t *stem) {
                return ColumnText(rs, QString::fromUtf16(stem) + QString::number(k));
            };
            roads << FormatRoadText(col(u"接道方向"), col(u"幅員"), col(u"接道種別"), col(u"位置指定"), col(u"接面"));
        }
        return JoinLines(roads[0], roads[1], roads[2], roads[3]);
    }
    if (name == u"借地期間"_qs) {
        // Years and months stand independently: 20 and 6 give "20年6ヶ月", 0 and 6 give "6ヶ月". 借地期限
        // below differs, as it needs both its year and its month.
        QString v;
        if (Vb::Val(text(u"借地期間年")) != 0)
            v = text(u"借地期間年") + u"年"_qs;
        if (Vb::Val(text(u"借地期間月")) != 0)
            v += text(u"借地期間月") + u"ヶ月"_qs;
        return v;
    }
    if (name == u"借地期限"_qs) {
        if (Vb::Val(text(u"借地期限年")) != 0 && Vb::Val(text(u"借地期限月")) != 0)
            return text(u"借地期限年") + u"年"_qs + text(u"借地期限月") + u"月"_qs;
        return {};
    }
    // The property is found again by the record's own 物件番号, so the query has to supply that column
    // with a number in it.
    if (name == u"元付業者No"_qs || name == u"客付業者No"_qs)
        return GetBukkenColumn(Vb::CLng(QVariant(text(u"物件番号"))), name);
    const struct
    {
        const char16_t *field;
        const char16_t *column;
    } tsubo[] = {{u"土地面積(坪)", u"土地面積"},
                 {u"建物面積(坪)", u"建物面積"},
                 {u"私道面積(坪)", u"私道面積"},
                 {u"バルコニ面積(坪)", u"バルコニ面積"},
                 {u"セットバック面積(坪)", u"セットバック面積"}};
    for (const auto &t : tsubo) {
        if (name != QString::fromUtf16(t.field))
            continue;
        // The stored square metres are converted; the setback area goes through a conversion of
        // its own, SquareMetersToTsuboUp. A result that is not above 0 prints nothing, without the
        // unit.
        const QString area = text(t.column);
        const QString v = name == u"セットバック面積(坪)"_qs ? SysLib::SquareMetersToTsuboUp(area)
                                                             : SysLib::SquareMetersToTsubo(area);
        return Vb::Val(v) > 0 ? v + u"坪"_qs : QString();
    }
    if (name == u"セットバック"_qs)
        return SysLib::FormatSetback(text(u"セットバック区分"), float(Vb::Val(text(u"セットバック面積"))),
                                     float(Vb::Val(text(u"セットバック距離"))), true);
    // A name that no branch knows prints as nothing and raises no error.
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The FAX sheet

void cFAX::ScanTemplateMarkers()
{
    QStringList names;
    {
        // Opened for its field names alone; no row is read. SetSourceDatabase and SetSQLString
        // must have been called before this point.
        cRecordset rs = m_db.OpenRecordset(m_sqlString);
        for (int f = 0; f < rs.FieldCount(); ++f)
            names << rs.FieldName(f);
        rs.Close();
    }
    // These are not taken from the query but are texts compositeFieldText can build. A new
    // composite text must be added here as well, or its marker in a template is not looked for.
    names << u"施設・バス停名"_qs << u"物件状況"_qs << u"広告チラシ掲載"_qs << u"ホームページ掲載"_qs
          << u"自社ホームページ掲載"_qs << u"ポータルサイト掲載"_qs << u"物件状況(+)"_qs;
    if (m_editionSymbol.compare(u"B"_qs, Qt::CaseInsensitive) == 0)
        names << u"価格変更"_qs << u"諸費用(全て)"_qs << u"接道(全て)"_qs;
    else
        names << u"賃料変更"_qs;
    // Only the item list is replaced. m_splitPos, m_splitWidth and m_splitName keep their entries,
    // so after a scan they can no longer be read by the same index as m_splitItem.
    m_splitItem.clear();
    m_markerRow = 0;
    for (const QString &name : names) {
        // Set anew for each name, because -1 is what marks a name as not found.
        int column = -1, row = -1;
        m_report->FindMarker(u"**"_qs + name, column, row, 0);
        if (column != -1 && row != -1) {
            m_splitItem << name;
            m_markerRow = row;
        }
    }
}

void cFAX::CreateXlsReport()
{
    if (!m_report || !m_grid)
        Err::Raise(91);
    IXlsReport &x = *m_report;
    cSQLStringX sql;
    sql.SetSourceIndex(0);
    sql.SetDefaultItem(u"物件番号"_qs);
    // writeProperty appends its WHERE clause directly to this text, so the source query has to end
    // where such a clause can follow.
    const QString base = sql.SourceQuery(u"lst0"_qs);
    x.SetTemplateFile(m_fileName);
    x.ReportStart();
    x.SetOutputSetting(0);
    double baseHeight = -1; // not known until the first property cell
    // The offset of the next property row below the marker row. The lambdas share it: writeTicked
    // advances it, writeProperty reads it, and it returns to 0 when a sheet ends for another
    // broker.
    qint32 i = 0;
    bool newSheet = true;

    auto startSheet = [&] {
        x.SheetStart(m_walkMode != 0 ? m_sheetName + u"（バス徒歩非表示）"_qs : m_sheetName, u"1-99999"_qs);
        // The scan has to follow SheetStart, since it searches the sheet that is current and
        // writeProperty relies on the items and marker row it leaves.
        ScanTemplateMarkers();
    };
    auto writeHeader = [&](const QString &to, const QString &toFax, const QString &toTel) {
        const std::pair<const char16_t *, QString> values[] = {
            {u"**住所", m_fromAddress},
            {u"**From電話番号", m_fromTel},
            {u"**FromFAX番号", m_fromFax},
            {u"**会社名", m_fromName},
            {u"**送付先", to},
            {u"**発信元", m_fromName},
            {u"**ToFAX番号", toFax},
            {u"**To電話番号", toTel},
            {u"**要件", m_requirement},
            {u"**日付", Clock::Today().toString(u"yyyy/M/d"_qs)},
            {u"**H物件番号", m_bCodeMode != 0 ? u"物件コード"_qs : u"物件番号"_qs},
            {u"**H駅名", gStationName},
        };
        // A missing marker skips only its own value.
        for (const auto &[marker, value] : values) {
            try {
                int column = -1, row = -1;
                x.CellOfMarker(QString::fromUtf16(marker), column, row);
                x.SetCellValue(column, row, value);
            } catch (const TvError &) {
            }
        }
    };
    auto writeProperty = [&](int gridRow) {
        // Bound, so a cell's text never becomes part of the statement.
        bool ok = false;
        const qint32 number = m_grid->CellText(gridRow, u"物件番号"_qs).trimmed().toInt(&ok);
        if (!ok)
            return;
        cRecordset rs = m_db.OpenRecordset(base + u" WHERE 物件番号=?"_qs, {number});
        if (rs.Eof())
            return;
        // The first property uses the marker row itself; later ones need a copy of that row before
        // their cells are filled. With the marker row at 10 and i at 2, row 10 is copied to row
        // 12.
        if (i > 0)
            x.RowCopy(m_markerRow, m_markerRow + i);
        for (qint32 k = 0; k < m_splitItem.size(); ++k) {
            int column = -1, row = -1;
            x.FindMarker(u"**"_qs + m_splitItem[k], column, row, 0);
            if (column == -1)
                continue;
            const QString text = GetDataBaseValue(rs, k);
            const int target = m_markerRow + i;
            // Measured once and kept for all later rows and sheets, so that a row enlarged for
            // several lines does not become the measure for the next one.
            if (baseHeight < 0)
                baseHeight = x.RowHeight(target);
            x.SetRowHeight(target, baseHeight);
            x.SetCellValue(column, target, text);
            // Two line breaks mean three lines and three times the base height. Only CR LF is
            // counted, so a LineFeedCode of another form does not enlarge the row.
            if (const int n = SysLib::CountSubstring(text, u"\r\n"_qs); n >= 1)
                x.SetRowHeight(target, baseHeight * (n + 1));
        }
        rs.Close();
    };
    auto writeTicked = [&] {
        // Starts at 1, so grid row 0 is not considered, and a row counts as ticked only when its
        // 選択 cell reads exactly "True".
        for (int r = 1; r < m_grid->RowCount(); ++r)
            if (m_grid->CellText(r, u"選択"_qs) == u"True") {
                writeProperty(r);
                ++i;
            }
    };

    if (m_operationMode == 0 || m_operationMode == 3) {
        startSheet();
        writeHeader(m_toAddress, m_toFax, m_toTel);
        writeTicked();
    } else if (m_operationMode == 1) {
        // An empty list is replaced by one blank recipient, so one sheet is still produced, with
        // its recipient fields empty.
        const QList<FaxDestination> list =
            m_destinations.isEmpty() ? QList<FaxDestination>{FaxDestination{}} : m_destinations;
        for (qsizetype d = 0; d < list.size(); ++d) {
            if (newSheet) {
                startSheet();
                writeHeader(list[d].Name, list[d].Fax, list[d].Tel);
            }
            writeTicked();
            if (d + 1 < list.size()) {
                // Only neighbours are compared: names A, A, B share two sheets, but A, B, A need
                // three. The list has to arrive grouped by name for a broker's entries to stay
                // together.
                if (list[d + 1].Name != list[d].Name) {
                    x.SheetEnd();
                    newSheet = true;
                    i = 0;
                } else {
                    // The next broker's rows follow on this sheet after one untouched row.
                    newSheet = false;
                    // After three properties i is 3 and becomes 4 here, so the row at offset 3
                    // stays free and the next rows begin at offset 4.
                    ++i;
                }
            }
        }
    }
    // Closes the sheet still open; the loop above ends a sheet only when another one follows it.
    x.SheetEnd();
    x.SetViewCaption(m_viewCaption + u"ＦＡＸ"_qs);
    x.ShowView(m_viewLeft, m_viewTop, m_viewWidth, m_viewHeight);
}
