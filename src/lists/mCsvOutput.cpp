/*
 * Turns list statements into CSV files and keeps the setting files that choose their columns. A
 * setting file stores positions in a table's field list: ReadSetFile returns the positions,
 * FieldNames asks the database for the names, and ColumnNames joins the two into a column set of
 * the form WriteCsvData takes. WriteCsvData checks the fields, fixes one cell rule per column and
 * passes the header and the marked records through CsvFile, where Commit has to come last for the
 * file to appear. The table numbers 0, 1 and 2 link names, labels, extensions and field lists.
 */
#include "lists/mCsvOutput.h"

#include "brokers/mAgentQuery.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/mShellTvFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace mCsvOutput {
namespace {
// The index in this list is the table number that TableNumber returns and FieldListSql switches
// on. Reordering it would attach labels, hidden fields and field lists to the wrong table.
const QStringList kTables = {QStringLiteral("B_物件"), QStringLiteral("元付業者マスタ"),
                             QStringLiteral("客付業者マスタ")};

// The property field list in its stored order: the numbers of every setting file of the table point into it.
const char16_t kPropertyFields[] =
    u"B_物件.物件分類,B_物件.物件番号,B_物件.物件コード,B_物件.種別,B_物件.種目,B_物件.沿線番号,B_物件.沿線表示番号,"
    u"B_物件.沿線,B_物件.駅番号,B_物件.駅表示番号,B_物件.駅名,B_物件.バス,B_物件.徒歩,B_物件.車,B_物件.価格,"
    u"B_物件.消費税,B_物件.管理費,B_物件.修繕積立費,B_物件.坪単価,B_物件.現状・予想,B_物件.利回り,B_物件.年間収入,"
    u"B_物件.物件名,B_物件.物件名フリガナ,B_物件.号室,B_物件.間取番号,B_物件.部屋数,B_物件.間取,B_物件.間取詳細,"
    u"B_物件.地番,B_物件.郵便番号,B_物件.住所1,B_物件.住所2,B_物件.和暦築年月,B_物件.西暦築年月,B_物件.引渡時期,"
    u"B_物件.引渡年月,B_物件.現況,B_物件.地上階,B_物件.地下階,B_物件.階建,B_物件.駐車場,B_物件.駐車場月額,"
    u"B_物件.方向,B_物件.建築条件,B_物件.元付業者No,B_物件.客付業者No,B_物件.計測方法,B_物件.土地面積,"
    u"B_物件.建物面積,B_物件.私道面積,B_物件.バルコニ面積,B_物件.建ぺい率1,B_物件.容積率1,B_物件.用途地域1,"
    u"B_物件.建ぺい率2,B_物件.容積率2,B_物件.用途地域2,B_物件.地目,B_物件.建物構造,B_物件.都市計画,"
    u"B_物件.国土法届出,B_物件.土地権利,B_物件.借地期間年,B_物件.借地期間月,B_物件.借地料,B_物件.棟総戸数,"
    u"B_物件.管理組合,B_物件.管理形態,B_物件.管理会社,B_物件.HP公開,B_物件.広告可,B_物件.登録日,"
    u"B_物件.レインズ番号,B_物件.確認日,B_物件.特色,B_物件.特色コード,B_物件.特選コード,B_物件.小学校区,"
    u"B_物件.中学校区,B_物件.取引態様,B_物件.業者取引態様,B_物件.担当者,B_物件.手数料,B_物件.手数料単位,"
    u"B_物件.メモ,B_物件.バス停種別,B_物件.バス停名,B_物件.バス停手段,B_物件.バス停時間,B_物件.建築確認番号,"
    u"B_物件.沿線番号2,B_物件.沿線表示番号2,B_物件.沿線2,B_物件.駅番号2,B_物件.駅表示番号2,B_物件.駅名2,"
    u"B_物件.バス2,B_物件.徒歩2,B_物件.車2,B_物件.沿線番号3,B_物件.沿線表示番号3,B_物件.沿線3,B_物件.駅番号3,"
    u"B_物件.駅表示番号3,B_物件.駅名3,B_物件.バス3,B_物件.徒歩3,B_物件.車3,B_物件.特記事項,B_物件.備考,"
    u"B_物件.Webコメント,B_物件.物件情報更新,B_物件.公開オプション,B_物件.区分,B_物件.接道状況,"
    u"B_物件.携帯Webコメント,B_物件.借地期限年,B_物件.借地期限月,B_物件.管理人状況,B_物件.オーナーNo,B_物件.自社,"
    u"B_物件.編集日,B_物件.評価点,B_物件.物件担当者,"
    u"Q_諸費用1.諸費用名1,Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2,Q_諸費用2.諸費用額2,Q_諸費用3.諸費用名3,"
    u"Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4,Q_諸費用4.諸費用額4,"
    u"Q_元付業者.元付業者名,Q_元付業者.元付業者Tel,Q_元付業者.元付業者Fax,Q_元付業者.元付業者Email,"
    u"Q_元付業者.元付業者URL,Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,Q_客付業者.客付業者Tel,"
    u"Q_客付業者.客付業者Fax,Q_客付業者.客付業者Email,Q_客付業者.客付業者URL,Q_客付業者.客付業者携帯電話,"
    u"Q_オーナー.オーナー名,Q_オーナー.オーナーTel,Q_オーナー.オーナーFax,Q_オーナー.オーナーEmail,"
    u"Q_オーナー.オーナーURL,Q_オーナー.オーナー携帯電話,"
    u"Q_接道1.接道種別1,Q_接道1.位置指定1,Q_接道1.接道方向1,Q_接道1.幅員1,Q_接道1.接面1,"
    u"Q_接道2.接道種別2,Q_接道2.位置指定2,Q_接道2.接道方向2,Q_接道2.幅員2,Q_接道2.接面2,"
    u"Q_接道3.接道種別3,Q_接道3.位置指定3,Q_接道3.接道方向3,Q_接道3.幅員3,Q_接道3.接面3,"
    u"Q_接道4.接道種別4,Q_接道4.位置指定4,Q_接道4.接道方向4,Q_接道4.幅員4,Q_接道4.接面4,"
    u"B_物件.確認予定日,B_物件.地勢,B_物件.最寄施設距離,B_物件.小学校距離,B_物件.中学校距離,B_物件.間取予備,"
    u"B_物件.セットバック区分,B_物件.セットバック面積,B_物件.セットバック距離,B_物件.ポータル公開";

// Nests eight inner joins around B_物件, four for costs and four for roads, then adds the brokers
// and the owner by LEFT JOIN. A property therefore needs a row in all eight inner-joined sources
// to appear, while a missing broker or owner just leaves its fields null.
QString propertyFieldListSql()
{
    QStringList joins;
    QString from = QStringLiteral("B_物件");
    // Each pass wraps the text so far in one more pair of brackets. The first arg fills %1 with
    // that text and the second fills every %2 with n, so n = 2 joins Q_諸費用2 on 諸費用物件番号2. This
    // relies on the text itself holding no percent marker.
    for (int n = 1; n <= 4; ++n)
        from = QStringLiteral("(%1 INNER JOIN Q_諸費用%2 ON B_物件.物件番号 = Q_諸費用%2.諸費用物件番号%2)")
                   .arg(from)
                   .arg(n);
    for (int n = 1; n <= 4; ++n)
        from = QStringLiteral("(%1 INNER JOIN Q_接道%2 ON B_物件.物件番号 = Q_接道%2.接道物件番号%2)").arg(from).arg(n);
    from += QStringLiteral(" LEFT JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号"
                           " LEFT JOIN Q_客付業者 ON B_物件.客付業者No = Q_客付業者.客付業者番号"
                           " LEFT JOIN Q_オーナー ON B_物件.オーナーNo = Q_オーナー.オーナー番号");
    return QStringLiteral("SELECT ") + QString::fromUtf16(kPropertyFields) + QStringLiteral(" FROM ") + from;
}

cPrivateProfile sysDat(const QString &section, const QString &key, const QString &iniPath = {})
{
    cPrivateProfile ini;
    ini.SetFileName(iniPath.isEmpty() ? SysFile::SysDatFile() : iniPath);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    return ini;
}

cPrivateProfile setFile(const QString &path, const QString &section, const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(path);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    return ini;
}

// Being noreturn, it depends on Err::Raise leaving by an exception; callers have no code for the
// case that it comes back.
[[noreturn]] void writeFailed(const QString &path)
{
    Err::Raise(75, QStringLiteral("パス名が無効です。: ") + path, QStringLiteral("WriteCsvData"));
}

} // namespace

CsvFile::CsvFile(const QString &path) : m_path(path), m_file(path)
{
    // The folder is not made here: an empty path, a missing folder and a failed open all raise 75.
    // WriteSideFiles therefore creates its folder before it builds a CsvFile.
    if (path.isEmpty() || !QFileInfo(path).dir().exists() || !m_file.open(QIODevice::WriteOnly))
        writeFailed(path);
}

void CsvFile::Put(const QString &line)
{
    // The file is opened without text mode, so Qt does not translate line ends and the CR LF added
    // here reaches the file unchanged.
    const QByteArray bytes = Cp932::Encode(line) + "\r\n";
    // A short write counts as a failure too, not just the -1 of an error.
    if (m_file.write(bytes) != bytes.size())
        Err::Raise(57, QStringLiteral("デバイス I/O エラーです。: ") + m_path, QStringLiteral("WriteCsvData"));
}

// Until this runs, the lines exist only in QSaveFile's temporary file. If an exception destroys
// the CsvFile first, that file is discarded and the target keeps its earlier content.
void CsvFile::Commit()
{
    if (!m_file.commit())
        writeFailed(m_path);
}

QString TableName(int number)
{
    // A number outside 0 to 2 gives an empty string.
    return kTables.value(number);
}

int TableNumber(const QString &table)
{
    return int(kTables.indexOf(table));
}

QString TableLabel(const QString &table)
{
    switch (TableNumber(table)) {
    case 0:
        return QStringLiteral("物件データ");
    case 1:
        return QStringLiteral("元付業者データ");
    case 2:
        return QStringLiteral("客付業者データ");
    default:
        return table;
    }
}

QString SetFileExtension(int number)
{
    // Table 1 gives 1 + 2 = 3, so "set3", and table 2 gives "set4". Number 0 and the -1 of an
    // unknown table both give plain "set"; "set2" never comes out.
    return number <= 0 ? QStringLiteral("set") : QStringLiteral("set") + QString::number(number + 2);
}

int TableOfKind(int kind)
{
    if (kind >= 0 && kind <= 2)
        return 0;
    if (kind == 6)
        return 1;
    if (kind == 7)
        return 2;
    // Kinds 3, 4 and 5 end here as well; for these WriteCsvData writes a header and no records.
    return -1;
}

// FieldNames appends LIMIT 0 to the result, so each statement has to stay without a closing
// semicolon or a LIMIT of its own. The column order is what the stored positions count by.
QString FieldListSql(int number)
{
    switch (number) {
    case 0:
        return propertyFieldListSql() + QStringLiteral(" WHERE B_物件.物件番号=0");
    case 1:
        return mAgentQuery::CountQueryHead(QStringLiteral("元付業者No")) +
               QStringLiteral(" WHERE (業者種別 = 1 Or 業者種別 = 3)");
    case 2:
        return QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=2");
    default:
        Err::Raise(3078, QStringLiteral("入力テーブルまたはクエリが見つかりません。"), QStringLiteral("FieldListSql"));
    }
}

QStringList FieldNames(int number)
{
    // The temporary cDatabase lives until the whole return expression is done, so the connection
    // stays in place while the names are read.
    return FieldNames(cDatabase(MainDb::Acquire()), number);
}

QStringList FieldNames(const cDatabase &db, int number)
{
    // Only the names are read: no row is fetched.
    cRecordset rs = db.OpenRecordset(FieldListSql(number) + QStringLiteral(" LIMIT 0"));
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i)
        names << rs.FieldName(i);
    rs.Close();
    return names;
}

QStringList HiddenFields(const QString &table)
{
    switch (TableNumber(table)) {
    case 0:
        return {QStringLiteral("オーナーNo"),       QStringLiteral("オーナー名"),    QStringLiteral("オーナーTel"),
                QStringLiteral("オーナーFax"),      QStringLiteral("オーナーEmail"), QStringLiteral("オーナーURL"),
                QStringLiteral("オーナー携帯電話"), QStringLiteral("評価点"),        QStringLiteral("携帯Webコメント"),
                QStringLiteral("公開オプション")};
    // Both broker tables share one list, since both field lists come from 業者マスタ.
    case 1:
    case 2:
        return {QStringLiteral("自宅郵便番号"), QStringLiteral("自宅住所"), QStringLiteral("自宅Tel"),
                QStringLiteral("自宅携帯電話"), QStringLiteral("自宅Fax"),  QStringLiteral("自宅Email"),
                QStringLiteral("家族構成"),     QStringLiteral("備考")};
    default:
        return {};
    }
}

QString FieldCaption(const QString &field)
{
    static const QStringList frees = {QStringLiteral("フリー1"), QStringLiteral("フリー2"), QStringLiteral("フリー3")};
    static const QStringList defaults = {QStringLiteral("案内"), QStringLiteral("購入"), QStringLiteral("資産")};
    // The index serves both the fallback list and the key number: フリー2 is at 1, reads Free2Name,
    // and becomes 購入 when that is empty.
    const int i = int(frees.indexOf(field));
    if (i < 0)
        return field;
    const QString name = sysDat(QStringLiteral("RankName"), QStringLiteral("Free%1Name").arg(i + 1)).GetString();
    return name.isEmpty() ? defaults[i] : name;
}

// With no file and a defaultCount of 3 the result is 0, 1, 2, or 0, 0, 0 when positionDefaults is
// false. A Count of zero or less gives an empty list. Positions are returned unchecked;
// ColumnNames does the range test.
QList<int> ReadSetFile(const QString &path, int defaultCount, bool positionDefaults)
{
    cPrivateProfile count = setFile(path, QStringLiteral("SetCount"), QStringLiteral("Count"));
    count.SetDefault(defaultCount);
    const int n = count.GetInteger();
    QList<int> fields;
    cPrivateProfile field = setFile(path, QStringLiteral("Fields"), QStringLiteral("Field1"));
    for (int i = 1; i <= n; ++i) {
        field.SetKeyName(QStringLiteral("Field%1").arg(i));
        // The default has to be set again for each key, because it depends on i.
        field.SetDefault(positionDefaults ? i - 1 : 0);
        fields << field.GetInteger();
    }
    return fields;
}

// Stops at the first failed write. Keys written before that stay in the file, so false can mean a
// new Count with only part of the fields, and OutPutMode not written.
bool WriteSetFile(const QString &path, const QList<int> &fields, int tableNumber)
{
    bool ok =
        setFile(path, QStringLiteral("SetCount"), QStringLiteral("Count")).SetString(QString::number(fields.size()));
    cPrivateProfile field = setFile(path, QStringLiteral("Fields"), QStringLiteral("Field1"));
    for (int i = 0; ok && i < fields.size(); ++i) {
        field.SetKeyName(QStringLiteral("Field%1").arg(i + 1));
        ok = field.SetString(QString::number(fields[i]));
    }
    return ok &&
           setFile(path, QStringLiteral("Type"), QStringLiteral("OutPutMode")).SetString(QString::number(tableNumber));
}

int SetFileTable(const QString &path)
{
    cPrivateProfile mode = setFile(path, QStringLiteral("Type"), QStringLiteral("OutPutMode"));
    mode.SetDefault(0);
    // A file without the key thus counts as one for B_物件.
    return mode.GetInteger();
}

QString RegulationsFile(const QString &table, const QString &iniPath)
{
    return sysDat(QStringLiteral("OutPutCSV"), QStringLiteral("RegulationsFile_") + table, iniPath).GetString();
}

bool SetRegulationsFile(const QString &table, const QString &path, const QString &iniPath)
{
    return sysDat(QStringLiteral("OutPutCSV"), QStringLiteral("RegulationsFile_") + table, iniPath).SetString(path);
}

QStringList ColumnNames(const QList<int> &positions, const QStringList &fieldNames)
{
    QStringList names;
    for (int p : positions) {
        // Only -1 means blank; -2 raises like a position past the end. Positions 2, -1, 0 over the
        // names A, B, C give C, blank, A.
        if (p == -1)
            names << QString();
        else if (p < 0 || p >= fieldNames.size())
            Err::Raise(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("WriteCsvData"));
        else
            names << fieldNames[p];
    }
    return names;
}

QString JoinHistoryLines(const QString &text)
{
    QString out = text;
    // The pairs must be replaced before lone characters are removed, or the lines would run
    // together with no mark between them. "A", CR LF, "B", CR LF becomes "A -- B -- ", trimming
    // leaves "A -- B --", and the last three characters are then cut to give "A -- B".
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" -- "));
    out.remove(u'\r');
    out.remove(u'\n');
    out = out.trimmed();
    if (out.endsWith(QStringLiteral(" --")))
        out.chop(3);
    return out;
}

QString ValueText(const QVariant &value, bool yesNo)
{
    if (value.isNull())
        return {};
    // Any nonzero number is True, so -1 counts the same as 1.
    if (yesNo)
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return Vb::CStr(value);
}

namespace {
// How a column's cells are written, decided once per column of an export.
struct CellRule
{
    enum Kind { Plain, Prefixed, Address2, History, EditDate, CheckDate } kind = Plain;
    QString prefix;
};

CellRule ruleOf(const QString &column)
{
    // Column name to the text put before its value. Most prefixes are shorter than the column
    // name, as 画像 for 画像コード.
    static const QHash<QString, QString> prefixed = {{QStringLiteral("レインズ番号"), QStringLiteral("レインズ番号")},
                                                     {QStringLiteral("画像コード"), QStringLiteral("画像")},
                                                     {QStringLiteral("西暦築年月"), QStringLiteral("西暦")},
                                                     {QStringLiteral("特選コード"), QStringLiteral("特選")},
                                                     {QStringLiteral("特色コード"), QStringLiteral("特色")}};
    if (const auto it = prefixed.constFind(column); it != prefixed.cend())
        return {CellRule::Prefixed, *it};
    // Kept apart from the prefixed columns because its value also has its line breaks encoded.
    if (column == QStringLiteral("住所2"))
        return {CellRule::Address2, QStringLiteral("住所2")};
    if (column == QStringLiteral("接客履歴"))
        return {CellRule::History, {}};
    if (column == QStringLiteral("編集日"))
        return {CellRule::EditDate, {}};
    if (column == QStringLiteral("確認予定日"))
        return {CellRule::CheckDate, {}};
    return {};
}

QString cellBy(const CellRule &rule, const QVariant &value, bool yesNo)
{
    switch (rule.kind) {
    case CellRule::Prefixed:
        // The prefix is written even for a null value, so an empty 西暦築年月 comes out as 西暦 alone.
        return rule.prefix + ValueText(value, yesNo);
    case CellRule::Address2:
        return rule.prefix + mShellTv::EncodeLineBreaks(ValueText(value, yesNo));
    case CellRule::History:
        return JoinHistoryLines(ValueText(value, yesNo));
    case CellRule::EditDate:
        // Dates skip ValueText, so a null value reaches Vb::Format as it is.
        return Vb::Format(value, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
    case CellRule::CheckDate:
        return Vb::Format(value, QStringLiteral("yyyy/mm/dd"));
    default:
        return mShellTv::EncodeLineBreaks(ValueText(value, yesNo));
    }
}
} // namespace

// Looks the rule up on each call, for single cells; WriteCsvData keeps the rules per column and
// calls cellBy directly.
QString Cell(const QString &column, const QVariant &value, bool yesNo)
{
    if (column.isEmpty())
        return {};
    return cellBy(ruleOf(column), value, yesNo);
}

QString Line(const QStringList &cells)
{
    // The outer quotes are added once around the joined text, so an empty list still gives a line
    // with one empty quoted cell.
    return u'"' + cells.join(QStringLiteral("\",\"")) + u'"';
}

QString KeyColumn(int kind)
{
    return kind == 6 || kind == 7 ? QStringLiteral("業者No") : QStringLiteral("物件番号");
}

// Works in a fixed order: tidy the statement, check the fields, open the record set, and only then
// open the file. A bad statement or an unknown field therefore raises before any file is touched.
long WriteCsvData(const cDatabase &db, const Export &run)
{
    const QString key = KeyColumn(run.kind);
    // Used only to ask Schema which columns are Yes/No; the statement names its own source.
    const QString table = run.kind == 6 || run.kind == 7 ? QStringLiteral("業者マスタ") : QStringLiteral("B_物件");
    const auto lacks = [](const QString &c) {
        Err::Raise(3265, QStringLiteral("このコレクションには項目がありません。: ") + c,
                   QStringLiteral("WriteCsvData"));
    };
    QString sql = run.sql.trimmed();
    // The statement is placed inside brackets below, where a semicolon would end it early. The
    // loop also removes several of them with spaces between.
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    // With a cell callback the statement runs as it stands, since the callback may read fields
    // that are not among the columns.
    if (!run.cell) {
        // The general export reads only the fields it writes (and the key its marks are told by): the statement's
        // other fields, often a whole joined row, are neither fetched nor carried through its sort.
        cRecordset fields =
            db.OpenRecordset(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") LIMIT 0"), run.params);
        for (const QString &c : run.columns)
            if (!c.isEmpty() && !fields.HasField(c))
                lacks(c);
        QStringList read;
        // The key is read for the marks even when it is not an output column; the header and cells
        // follow run.columns, so it does not show up in the file.
        if (run.marked && fields.HasField(key))
            read << key;
        for (const QString &c : run.columns)
            if (!c.isEmpty() && !read.contains(c))
                read << c;
        fields.Close();
        QStringList quoted;
        for (const QString &c : std::as_const(read))
            quoted << MainDb::QuoteName(c);
        if (!quoted.isEmpty())
            sql = QStringLiteral("SELECT ") + quoted.join(u',') + QStringLiteral(" FROM (") + sql + u')';
    }
    cRecordset rs = db.OpenRecordset(sql, run.params);
    // A field the record set lacks fails here, before a line is written.
    if (run.cell)
        for (const QString &c : run.recordFields)
            if (!c.isEmpty() && !rs.HasField(c))
                lacks(c);
    // Both lists get one entry per column, blank ones included, so index i below means the same
    // column in all three.
    QList<bool> yesNo;
    QList<CellRule> rules;
    for (const QString &c : run.columns) {
        yesNo << (!c.isEmpty() && Schema::IsYesNo(table, c));
        rules << ruleOf(c);
    }
    CsvFile file(run.path);
    // Written before any record is looked at, so an export with no marked rows still leaves a file
    // with its header.
    file.Put(Line(run.columns));
    long written = 0;
    const bool knownKind = TableOfKind(run.kind) >= 0;
    for (; knownKind && !rs.Eof(); rs.MoveNext()) {
        // Skipped records are not counted, so progress and the result cover written records only.
        if (run.marked && !run.marked(rs.Text(key)))
            continue;
        QStringList cells;
        cells.reserve(run.columns.size());
        for (qsizetype i = 0; i < run.columns.size(); ++i)
            cells << (run.columns[i].isEmpty() ? QString()
                      : run.cell               ? run.cell(run.columns[i], rs)
                                               : cellBy(rules[i], rs.Field(run.columns[i]), yesNo[i]));
        file.Put(Line(cells));
        ++written;
        if (run.progress)
            run.progress(written);
    }
    rs.Close();
    file.Commit();
    return written;
}

// Handles the two tables one after the other, each with its own commit: if the second fails, the
// first file is already in place.
void WriteSideFiles(const cDatabase &db, const QString &folder, const QString &yymmdd)
{
    // The header text and the column list are spelled separately and must keep the same order. The
    // narrow strings are read as UTF-8, so the literals have to be compiled in that encoding.
    struct Side
    {
        const char *name;
        const char *header;
        const char *query;
        QStringList columns;
    };
    const Side sides[] = {{"-特選マスタ.csv",
                           "切替フラグ,表示順番,特選No,特選名称",
                           "SELECT * FROM 特選マスタ ORDER BY 切替フラグ,表示順番",
                           {QStringLiteral("切替フラグ"), QStringLiteral("表示順番"), QStringLiteral("特選No"),
                            QStringLiteral("特選名称")}},
                          {"-特色マスタ.csv",
                           "種別番号,表示順番,特色No,特色名称",
                           "SELECT * FROM 特色マスタ ORDER BY 種別番号,表示順番",
                           {QStringLiteral("種別番号"), QStringLiteral("表示順番"), QStringLiteral("特色No"),
                            QStringLiteral("特色名称")}}};
    for (const Side &s : sides) {
        cRecordset rs = db.OpenRecordset(QString::fromUtf8(s.query));
        // An empty table is skipped before the folder is made, and a file of that name from before
        // stays.
        if (rs.Eof())
            continue;
        if (!QDir().mkpath(folder))
            writeFailed(folder);
        // The parts are joined without a separator, so folder must already end with one.
        CsvFile file(folder + yymmdd + QString::fromUtf8(s.name));
        // This header goes out unquoted, unlike the one of WriteCsvData, while the data cells
        // below are quoted.
        file.Put(QString::fromUtf8(s.header));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (const QString &c : s.columns)
                cells << rs.Text(c);
            file.Put(Line(cells));
        }
        rs.Close();
        file.Commit();
    }
}
} // namespace mCsvOutput
