#include "import/cCsvDuplicate.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/Schema.h"
#include "data/cStatement.h"
#include "data/mDupRules.h"
#include "data/mShellTv.h"
#include "data/mShellTvText.h"
#include "import/IncomingRecord.h"
#include "import/cReinsList.h"
#include "import/mPropertyListColumns.h"

QStringList gCsvDupRules = QStringList(5);
QString gCsvGyosyaDupRule;

namespace {

constexpr quint32 kRed = 0x0000FF;

using Utf8Text::S;

QString Quoted(const QString &column)
{
    return u'"' + QString(column).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

bool IsNumericType(const QString &type)
{
    return type == QLatin1String(Schema::kInteger) || type == QLatin1String(Schema::kLong) ||
           type == QLatin1String(Schema::kSingle) || type == QLatin1String(Schema::kDouble);
}

} // namespace

cCsvDuplicate::cCsvDuplicate(const cDatabase &db, cReinsList &list) : m_db(db), m_list(list) {}

QList<cCsvDuplicate::Condition> cCsvDuplicate::BuildCsvCondition(int row, const QString &items, int &offending,
                                                                 int typeSource) const
{
    const QStringList names = mDupRules::SplitItems(items, mDupRules::CsvRule);
    QList<const Schema::ColumnDef *> defs;
    for (const QString &name : names) {
        const Schema::ColumnDef *def =
            typeSource == 3 ? Schema::FindColumn(S("業者マスタ"), name) : PropertyListColumns::Find(name);
        if (!def)
            Err::Raise(3265, S("項目 '%1' はこのコレクションにありません。").arg(name), S("CheckCsvDuplicate"));
        defs << def;
    }
    QList<Condition> out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int col = m_list.ColIndex(names.at(i));
        if (col <= 0)
            continue;
        const QString value = mShellTv::StripForbiddenChars(Vb::Trim(m_list.TextMatrix(row, col)), 0);
        const QString &type = defs.at(i)->type;
        if ((type == QLatin1String(Schema::kYesNo) && value != u"True" && value != u"False") ||
            (IsNumericType(type) && !(Vb::IsNumeric(value) && !value.isEmpty())))
            offending = col;
        if (value.isEmpty() || value == u"0")
            continue;
        Condition c;
        c.column = names.at(i);
        const QString lower = value.toLower();
        if (type == QLatin1String(Schema::kText) || type == QLatin1String(Schema::kMemo)) {
            c.kind = Condition::Text;
            c.value = value;
        } else if (lower == u"true" || lower == u"false") {
            c.kind = Condition::YesNo;
            c.value = lower == u"true" ? -1 : 0;
        } else {
            c.kind = Condition::Number;
            c.value = Vb::Val(value);
        }
        out << c;
    }
    return out;
}

QString cCsvDuplicate::CandidateSql(const QList<Condition> &conditions, int kind, QVariantList &params) const
{
    if (CsvDataKind != 4)
        params << kind;
    QStringList columns;
    for (const Condition &c : conditions) {
        columns << c.column;
        params << c.value;
    }
    if (CsvDataKind == m_sqlKind && columns == m_sqlColumns && (CsvDataKind == 4 || Lst0 == m_sqlLst0))
        return m_sql;
    QString sql = CsvDataKind == 4 ? S("SELECT 業者No FROM 業者マスタ WHERE 1=1")
                                   : S("SELECT 物件番号 FROM (") + Lst0 + S(") WHERE 種別=?");
    for (const QString &column : std::as_const(columns))
        sql += S(" AND ") + Quoted(column) + S("=?");
    m_sql = sql;
    m_sqlLst0 = Lst0;
    m_sqlColumns = columns;
    m_sqlKind = CsvDataKind;
    return sql;
}

short cCsvDuplicate::CheckCsvDuplicate(int row)
{
    Target = -1;
    int offending = 0;
    try {
        return check(row, offending);
    } catch (const TvError &) {
        if (row > 0 && offending > 0)
            m_list.SetCellBackColor(row, offending, kRed);
        return Failed;
    }
}

short cCsvDuplicate::check(int row, int &offending)
{
    const bool broker = CsvDataKind == 4;
    if (CsvDataKind != 0 && !broker)
        return Failed;
    int kind = 0;
    QString rule;
    if (!broker) {
        const int kindCol = m_list.ColIndex(S("種別"));
        if (kindCol < 0) {
            Prompt::MsgBox(S("取込データに『 種別 』が含まれていません。"), Mb::Critical, S("必須項目欠如"));
            return Stop;
        }
        offending = kindCol;
        kind = Vb::CInt(m_list.TextMatrix(row, kindCol));
        offending = 0;
        if (kind >= 0 && kind <= 4)
            rule = gCsvDupRules.value(kind);
        if (rule.isEmpty())
            Setting = 2;
    } else {
        rule = gCsvGyosyaDupRule;
    }
    const QList<Condition> conditions =
        rule.isEmpty() ? QList<Condition>() : BuildCsvCondition(row, rule, offending, broker ? 3 : 1);
    if (conditions.isEmpty())
        return New;
    QVariantList params;
    const QString sql = CandidateSql(conditions, kind, params);
    // The equalities on the table's own columns key the lookup; a joined column is checked by the query alone.
    const QString table = broker ? S("業者マスタ") : S("B_物件");
    QList<cDupCandidates::Item> items;
    if (!broker)
        items << cDupCandidates::Item{S("種別"), kind, true};
    for (const Condition &c : conditions)
        items << cDupCandidates::Item{c.column, c.value, Schema::FindColumn(table, c.column) != nullptr};
    if (!m_candidates || m_candidates->Table() != table)
        m_candidates = std::make_unique<cDupCandidates>(m_db, table);
    // Skip, overwrite and register all as new take the first record found; only the question lists them all.
    const bool firstOnly = Setting == 0 || Setting == 1 || Setting == 2;
    QList<qint32> candidates;
    m_candidates->Run(sql, params, broker ? S("業者No") : S("物件番号"), items, [&](const cStatement &q) {
        candidates << Vb::CLng(q.Value(0));
        return !firstOnly;
    });
    if (candidates.isEmpty())
        return New;
    return decide(row, candidates, broker);
}

short cCsvDuplicate::decide(int row, const QList<qint32> &candidates, bool broker)
{
    const qint32 first = candidates.first();
    switch (Setting) {
    case 0:
        return Skip;
    case 1:
        Target = first;
        return Overwrite;
    case 2:
        return New;
    default:
        break;
    }
    SetIncomingFromCsv(m_list, row, CsvDataKind, MatchedLine, MatchedStation);
    mShellTv::WaitSeconds(0.1f);
    QString part;
    QStringList numbers;
    for (qint32 n : candidates)
        numbers << QString::number(n);
    if (candidates.size() == 1)
        part = (broker ? S("（業者番号：") : S("（物件番号：")) + numbers.first() + S("）が");
    else
        part = S("が") + QString::number(candidates.size()) + (broker ? S("社") : S("件"));
    if (!broker)
        BukkenNo = first;
    const QString prompt =
        (broker ? S("類似の業者") : S("類似の重複物件")) + part + S("存在します。\r\n処理を選択してください。");
    if (BeforeBox)
        BeforeBox();
    const int answer = Box ? Box->ShowWith(prompt, 6, 5, broker ? S("類似業者重複") : S("類似物件重複"), 0,
                                           numbers.join(u','), broker ? 3 : 1, false, BoxOwner ? BoxOwner : this)
                           : 0;
    if (AfterBox)
        AfterBox();
    const auto overwrite = [&] {
        Target = !broker && BunruiSwitch == 1 && BukkenNo != -1 ? BukkenNo : first;
        return Overwrite;
    };
    switch (answer) {
    case 1:
        return overwrite();
    case 2:
        return New;
    case 3:
        Setting = 0;
        return Skip;
    case 4:
        Setting = 1;
        return overwrite();
    case 5:
        Setting = 2;
        return New;
    case 7:
        return Stop;
    default:
        return Skip;
    }
}
