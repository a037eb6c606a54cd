/*
 * Decides for each incoming row whether it is skipped, added, or written over a stored property.
 * CheckReinsDuplicate looks for the row's number first; only a row without such a match, and not
 * marked as sold, goes on to similarCheck. There the rule's items become conditions, the
 * conditions become one query, and the candidates found lead to an outcome, with a question to the
 * user if the settings ask for one. Answers for the rest of the run stay in ReinsDupChoice and
 * SimilarDupChoice, so rows have to pass through the same object in turn.
 */
#include "import/cReinsDuplicate.h"

#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/Schema.h"
#include "data/SqlFunctions.h"
#include "data/cStatement.h"
#include "data/mDupRules.h"
#include "import/IncomingRecord.h"
#include "import/cReinsList.h"
#include "import/mPropertyListColumns.h"

namespace {

constexpr long kUnknownColumn = 3265;

// Whether a target column of the property list compares as text; a column the list does not have raises.
bool IsTextTarget(const QString &column)
{
    const Schema::ColumnDef *c = PropertyListColumns::Find(column);
    if (!c)
        Err::Raise(kUnknownColumn, QStringLiteral("項目 '%1' はこのコレクションにありません。").arg(column),
                   QStringLiteral("CheckReinsDuplicate"));
    return c->type == QLatin1String(Schema::kText) || c->type == QLatin1String(Schema::kMemo);
}

// A column name as an SQL identifier: inner quotes are doubled, so a"b becomes "a""b". Names can't
// be bound as values, hence the quoting.
QString Quoted(const QString &column)
{
    return u'"' + QString(column).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Puts a backslash before %, _ and the backslash itself, so that "5%_" becomes "5\%\_" and matches
// literally. It depends on the ESCAPE clause that SimilarSql writes.
QString LikeEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

// The list is kept by reference and must outlive this object.
cReinsDuplicate::cReinsDuplicate(const cDatabase &db, const cReinsList &list)
    : m_db(db), m_list(list), m_candidates(db, QStringLiteral("B_物件"))
{}

QString cReinsDuplicate::label() const
{
    return gReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ");
}

QString cReinsDuplicate::ReplaceLongVowelMarks(const QString &text)
{
    return QString(text).replace(u'ー', u'-');
}

QString cReinsDuplicate::RemoveZenkakuSpaces(const QString &text)
{
    return cReinsList::RemoveZenkakuSpaces(text);
}

QString cReinsDuplicate::ReadReinsDuplicateItems(int kind) const
{
    return mDupRules::ReadItems(m_db, kind, mDupRules::ReinsRule);
}

// Passing the same scope again keeps the rules already read. Any change of scope, to -1 as well,
// empties them.
void cReinsDuplicate::SetRuleScope(qint64 scope)
{
    if (scope != m_ruleScope)
        m_rules.clear();
    m_ruleScope = scope;
}

QString cReinsDuplicate::ruleItems(int kind)
{
    if (m_ruleScope < 0)
        return ReadReinsDuplicateItems(kind);
    const auto it = m_rules.constFind(kind);
    // Presence is tested, not the text, so a kind whose rule is empty is also read just once per
    // scope.
    if (it != m_rules.cend())
        return *it;
    const QString items = ReadReinsDuplicateItems(kind);
    m_rules.insert(kind, items);
    return items;
}

// The code is the position in the list: "売土地" gives 2. An unknown word gives 0 just like "売一戸建";
// CheckReinsDuplicate does its own search because it has to tell the two apart.
short cReinsDuplicate::GetRowKindCode(int row) const
{
    static const char *const kKinds[] = {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部"};
    const QString kind = m_list.GetReinsCell(row, QStringLiteral("種別"));
    for (short i = 0; i < 5; ++i)
        if (kind == QString::fromUtf8(kKinds[i]))
            return i;
    return 0;
}

// Translates the row's codes into the masters' own numbers in two steps: the line code gives the
// line, and the station code is then looked up within that line, since the query needs both. For
// 沿線番号 it stops after the first step. The empty text means no match.
QString cReinsDuplicate::FindRailByReinsCode(int row, const QString &item) const
{
    const QString lineCode = m_list.GetReinsCell(row, QStringLiteral("沿線番号"));
    const QVariant line =
        m_db.Scalar(QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE レインズ沿線番号=? LIMIT 1"), {lineCode});
    if (item == u"沿線番号")
        return line.isNull() ? QString() : line.toString();
    const QString stationCode = m_list.GetReinsCell(row, QStringLiteral("駅番号"));
    const QVariant station =
        m_db.Scalar(QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 沿線番号=? AND レインズ駅番号=? LIMIT 1"),
                    {line, stationCode});
    return station.isNull() ? QString() : station.toString();
}

// The same two steps by name, each accepting either the name or the display name. Only the item
// "沿線" asks for the line; any other item gives the station. In areas 0 and 1 the names are looked
// for in the cells headed by the number columns.
QString cReinsDuplicate::FindRailByName(int row, const QString &item) const
{
    const bool codes = gReinsArea <= 1;
    const QString lineText = m_list.GetReinsCell(row, codes ? QStringLiteral("沿線番号") : cReinsList::kLineKey);
    const QVariant line = m_db.Scalar(
        QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=? LIMIT 1"), {lineText, lineText});
    if (item == u"沿線")
        return line.isNull() ? QString() : line.toString();
    const QString stationText = m_list.GetReinsCell(row, codes ? QStringLiteral("駅番号") : cReinsList::kStationKey);
    const QVariant station =
        m_db.Scalar(QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 沿線番号=? AND (駅名=? OR 表示名=?) LIMIT 1"),
                    {line, stationText, stationText});
    return station.isNull() ? QString() : station.toString();
}

// Turns each item of the comma-separated rule into a target column, a comparison and a value. An
// item that gives no usable value is left out instead of failing, which widens the search: a row
// with an empty address is compared on the remaining items alone.
QList<cReinsDuplicate::Condition> cReinsDuplicate::BuildSimilarCondition(int row, const QString &items) const
{
    const bool codes = gReinsArea <= 1;
    QList<Condition> out;
    for (const QString &stored : items.split(u',')) {
        // Rules store the railway pair under the fixed names the list keys it by (the numbers' columns where the
        // area reads codes), whatever the captions: each is its own target.
        const QString item = mDupRules::ShownName(stored, mDupRules::ReinsRule, gReinsArea, cReinsList::kLineKey,
                                                  cReinsList::kStationKey);
        // An item the list has no column for is passed over, and so is one that lands on column 0.
        const int col = m_list.ColIndex(item);
        if (col <= 0)
            continue;
        // The list's headings differ from the property list's columns. Take care with the floors:
        // for kinds other than 0, 地上階 is compared with 階建, while 所在階 is compared with 地上階, so a
        // rule with both items yields two separate conditions.
        QString target;
        if (item == u"業者名")
            target = QStringLiteral("元付業者名");
        else if (item == u"電話番号")
            target = QStringLiteral("元付業者Tel");
        else if (item == u"業者Email")
            target = QStringLiteral("元付業者Email");
        else if (item == u"構造")
            target = QStringLiteral("建物構造");
        else if (item == u"地上階")
            target = GetRowKindCode(row) == 0 ? QStringLiteral("地上階") : QStringLiteral("階建");
        else if (item == u"所在階")
            target = QStringLiteral("地上階");
        else if (item == u"取引態様")
            target = QStringLiteral("業者取引態様");
        else if (item == u"駐車場在否")
            target = QStringLiteral("駐車場");
        else if (item == u"計算方法")
            target = QStringLiteral("計測方法");
        else if (item == u"報酬形態")
            target = QStringLiteral("手数料単位");
        else if (item == u"総戸数")
            target = QStringLiteral("棟総戸数");
        else
            target = item;
        // In area 2 the 私道面積 cell of these two kinds is compared with the balcony area instead.
        if (gReinsArea == 2 && item == u"私道面積") {
            const QString kind = m_list.GetReinsCell(row, QStringLiteral("種別"));
            if (kind == u"建物一部" || kind == u"売マンション")
                target = QStringLiteral("バルコニ面積");
        }

        // Railway targets skip the column check because they end up as one of two fixed names,
        // 沿線番号 or 駅番号. For the others IsTextTarget is called here just to raise on an unknown
        // column; its answer is used further down.
        const bool rail = target == u"沿線番号" || target == u"駅番号" || target == u"駅名" || target == u"沿線";
        // Every other target is checked against the property list before it reaches a query.
        if (!rail)
            IsTextTarget(target);
        const QString cell = m_list.GetReinsCell(row, item);
        Condition c;
        if (rail) {
            // The railway pair compares on the master's numbers.
            QString number;
            // Code lookup needs both an area that reads codes and a target that is a number
            // column. Everything else goes by name, and the target is then renamed to the number
            // column because the value is a number.
            if (codes && (target == u"沿線番号" || target == u"駅番号")) {
                number = FindRailByReinsCode(row, target);
            } else {
                number = FindRailByName(row, target == u"沿線" || target == u"沿線番号" ? QStringLiteral("沿線")
                                                                                        : QStringLiteral("駅名"));
                target =
                    target == u"沿線" || target == u"沿線番号" ? QStringLiteral("沿線番号") : QStringLiteral("駅番号");
            }
            // A line or station the masters don't know adds no condition.
            if (number.isEmpty())
                continue;
            c.kind = Condition::Number;
            c.value = Vb::Val(number);
        } else if (target == u"元付業者Tel" || target == u"元付業者名" || target == u"元付業者Email") {
            c.kind = Condition::TextNoCase;
            c.value = cell;
        } else if (target.contains(u"位置指定") || target.contains(u"接道")) {
            c.kind = Condition::Text;
            c.value = cell;
        } else if (target.contains(u"接面") || target.contains(u"幅員")) {
            c.kind = Condition::Number;
            c.value = Vb::Val(cell);
        } else if (IsTextTarget(target)) {
            // Only 住所1 in area 2 is matched as part of the stored text; its pattern is built
            // below.
            c.kind = gReinsArea == 2 && target == u"住所1" ? Condition::Like : Condition::Text;
            c.value = cell;
        } else {
            QString narrow = WidthConv::ToNarrow(cell);
            // Basement floors become negative: "Ｂ１階" is narrowed to "B1階", changed to "-1階" and
            // read as -1. Without the swap, Val would stop at the letter and give 0, and the
            // condition would be dropped.
            if (target.endsWith(u'階')) {
                const qsizetype b = narrow.indexOf(u'B');
                if (b >= 0)
                    narrow[b] = u'-';
            }
            c.kind = Condition::Number;
            c.value = Vb::Val(narrow);
        }
        c.column = target;
        if (c.value.toString().isEmpty())
            continue;
        // Zero counts as not filled in, since Val gives 0 for an empty or unreadable cell too.
        // Railway numbers are exempt because they come from the masters, not from the cell.
        if (!rail && (c.kind == Condition::Number ? c.value.toDouble() == 0 : c.value.toString() == u"0"))
            continue;
        if (c.kind == Condition::Like) {
            QString v = c.value.toString();
            // The prefecture is cut off so that stored addresses without it match as well:
            // "兵庫県神戸市" becomes "%神戸市%". An address with a full-width space keeps its prefecture
            // and loses only the spaces.
            if (!v.contains(u'　')) {
                const qsizetype ken = v.indexOf(u'県');
                if (ken >= 0)
                    v = v.mid(ken + 1);
                else if (const qsizetype fu = v.indexOf(QStringLiteral("大阪府")); fu >= 0)
                    v = v.mid(fu + 3);
            }
            v = RemoveZenkakuSpaces(v);
            // Escaping comes before the outer % signs are added; the other way round they would be
            // escaped too and stop working as wildcards.
            c.value = u'%' + LikeEscaped(v) + u'%';
        } else if (target == u"住所2") {
            c.value = ReplaceLongVowelMarks(c.value.toString());
        } else if (target == u"価格" && gReinsArea == 5) {
            // Scales the cell to the unit it is compared in: 25000000 is looked for as 2500.
            c.value = c.value.toDouble() / 10000;
        }
        out << c;
    }
    return out;
}

// Appends the values to params in the order of the placeholders. The caller must already have put
// the kind in, because 種別=? comes first in the text.
QString cReinsDuplicate::SimilarSql(const QList<Condition> &conditions, QVariantList &params) const
{
    // Every row of a rule asks the same query: its text is made again only when the conditions' columns or kinds
    // change.
    QString shape;
    // Values are added on every call, even when the stored text is reused. The shape holds just
    // kinds and columns, so two rows with different prices but the same items share one text.
    for (const Condition &c : conditions) {
        shape += QString::number(int(c.kind)) + u':' + c.column + u'\n';
        params << c.value;
    }
    // Lst0 is compared too, as it is a public field that can change between rows and is part of
    // the text.
    if (shape == m_sqlShape && Lst0 == m_sqlLst0 && !m_sql.isEmpty())
        return m_sql;
    QString sql = QStringLiteral("SELECT 物件番号, 物件分類 FROM (") + Lst0 + QStringLiteral(") WHERE 種別=?");
    for (const Condition &c : conditions) {
        const QString col = Quoted(c.column);
        switch (c.kind) {
        case Condition::Text:
            sql += QStringLiteral(" AND ") + col + QStringLiteral("=?");
            break;
        case Condition::TextNoCase:
            sql += QStringLiteral(" AND ") + col + QStringLiteral("=? COLLATE NOCASE");
            break;
        case Condition::Number:
            sql += QStringLiteral(" AND ") + col + QStringLiteral("=?");
            break;
        case Condition::Like:
            sql += QStringLiteral(" AND ") + col + QStringLiteral(" LIKE ? ESCAPE '\\'");
            break;
        }
    }
    m_sql = sql;
    m_sqlShape = shape;
    m_sqlLst0 = Lst0;
    return sql;
}

// Shows the choice box for one row and returns its answer. The incoming row is handed over first,
// so it is in place when the box opens, and this object goes along so that a different candidate
// can be handed back. With no box set the answer is 0, which both callers turn into skipping the
// row.
int cReinsDuplicate::ask(int row, const QString &prompt, const QString &title, const QString &candidates, bool similar)
{
    SetIncomingFromReins(m_list, row, MatchedLine, MatchedStation);
    if (BeforeBox)
        BeforeBox();
    const int answer = Box ? Box->ShowWith(prompt, 5, 5, title, 0, candidates, 1, similar, this) : 0;
    if (AfterBox)
        AfterBox();
    return answer;
}

// The order of the checks decides the result: a match on the number, then the sold mark, then a
// missing rule, then similar properties. OverwriteTarget is reset first, so a target from the row
// before can't leak into this one.
short cReinsDuplicate::CheckReinsDuplicate(int row, const QString &reinsNo)
{
    OverwriteTarget = -1;
    static const char *const kKinds[] = {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部"};
    const QString kindText = m_list.GetReinsCell(row, QStringLiteral("種別"));
    // -1 marks a word outside the list. Such a row has no rule and can match by number only.
    int kind = -1;
    for (int i = 0; i < 5; ++i)
        if (kindText == QString::fromUtf8(kKinds[i]))
            kind = i;
    const QString items = kind >= 0 ? ruleItems(kind) : QString();

    const int typeCol = m_list.ColIndex(QStringLiteral("データ種類"));
    const bool sold = m_list.TextMatrix(row, typeCol < 0 ? 0 : typeCol) == u"売止め";

    // The new layout's 12-digit number is also looked for without its first four digits. The stored row found
    // first is the one of the number that sorts first, as one query with both numbers gives it; asked one number
    // at a time, so the engine builds no list of the numbers for each row.
    const QString sql =
        QStringLiteral("SELECT 物件番号, 物件分類 FROM (") + Std0 + QStringLiteral(") WHERE レインズ番号=?");
    QStringList numbers{reinsNo};
    if (gReinsArea == 5 && reinsNo.size() == 12) {
        const QString shortNo = reinsNo.mid(4);
        if (SqlFunctions::JapaneseCompare(shortNo, reinsNo) < 0)
            numbers.prepend(shortNo);
        else
            numbers << shortNo;
    }
    qint32 first = -1;
    qint32 firstClass = 0;
    for (const QString &number : std::as_const(numbers)) {
        cStatement rs(*m_db.Connection(), sql, {number});
        if (rs.Next()) {
            first = rs.Value(0).toInt();
            firstClass = rs.Value(1).toInt();
            break;
        }
    }

    if (first >= 0) {
        // A sold row overwrites a stored property of class 0 without a question, whatever the
        // settings. With another class it is handled like any row with the same number.
        if (sold && firstClass == 0) {
            OverwriteTarget = first;
            return SoldOverwrite;
        }
        short outcome;
        // Answers 0 to 2 hold for one row, so the question comes again on the next match. Once 3
        // or 4 has been given the test fails and the last branch repeats that answer without a
        // box.
        if (ReinsSetting == 2 && ReinsDupChoice <= 2) {
            const QString prompt = label() + QStringLiteral("番号の重複物件(物件番号：") + QString::number(first) +
                                   QStringLiteral("）が存在します。\r\n処理を選択してください。");
            ReinsDupChoice =
                short(ask(row, prompt, label() + QStringLiteral("番号重複"), QString::number(first), false));
            outcome = ReinsDupChoice;
        } else if (ReinsSetting == 0) {
            ReinsDupChoice = SameSkipAll;
            outcome = SameSkipAll;
        } else if (ReinsSetting == 1) {
            ReinsDupChoice = SameOverwriteAll;
            outcome = SameOverwriteAll;
        } else {
            outcome = ReinsDupChoice;
        }
        if (outcome == SameOverwrite || outcome == SameOverwriteAll)
            OverwriteTarget = first;
        return outcome;
    }
    if (sold)
        return SoldWithoutStored;
    // Nothing to compare by, so the row counts as new. SimilarDupChoice is left alone, which means
    // later rows of other kinds are still checked.
    if (items.isEmpty())
        return SimilarNewAll;
    return similarCheck(row, kind, items);
}

// Looks for stored properties alike under the rule and settles the outcome by setting, remembered
// answer or question, in that order. "All new" leaves before any query is built.
short cReinsDuplicate::similarCheck(int row, int kind, const QString &items)
{
    if (SimilarSetting == 1 || SimilarDupChoice == SimilarNewAll)
        return SimilarNewAll;
    const QList<Condition> conditions = BuildSimilarCondition(row, items);
    // The kind goes in ahead of the conditions' values to match the first placeholder of
    // SimilarSql.
    QVariantList params{kind};
    const QString sql = SimilarSql(conditions, params);
    // The equalities on B_物件's own columns key the lookup; LIKE and the joined columns are left to the query.
    QList<cDupCandidates::Item> keys{{QStringLiteral("種別"), kind, true}};
    for (const Condition &c : conditions)
        keys << cDupCandidates::Item{c.column, c.value,
                                     c.kind != Condition::Like &&
                                         Schema::FindColumn(QStringLiteral("B_物件"), c.column) != nullptr};
    // Skip all needs only to know that a record is found; the question lists them all.
    const bool firstOnly = SimilarSetting == 0 || SimilarDupChoice == SimilarSkipAll;
    QList<qint32> numbers;
    qint32 firstClass = 0;
    // Returning false ends the run after the first hit. The class is taken from that first record
    // so that it belongs to numbers.first().
    m_candidates.Run(sql, params, QStringLiteral("物件番号"), keys, [&](const cStatement &rs) {
        if (numbers.isEmpty())
            firstClass = rs.Value(1).toInt();
        numbers << rs.Value(0).toInt();
        return !firstOnly;
    });
    if (numbers.isEmpty())
        return SimilarNew;
    // Under skip all, a rule whose items add no condition finds every stored property of the kind: 13 as well.
    if (SimilarSetting == 0 || SimilarDupChoice == SimilarSkipAll)
        return SimilarSkipAll;

    // Preset to the first candidate before the box opens, because the box can replace both through
    // the hand-back methods. That is why the overwrite below reads ReinsBukkenNo and not
    // numbers.first().
    ReinsBukkenNo = numbers.first();
    BukkenBunrui = firstClass;
    QStringList list;
    for (qint32 n : numbers)
        list << QString::number(n);
    const QString part = numbers.size() == 1
                             ? QStringLiteral("（物件番号：") + list.first() + QStringLiteral("）が")
                             : QStringLiteral("が") + QString::number(numbers.size()) + QStringLiteral("件");
    const QString prompt =
        QStringLiteral("類似の重複物件") + part + QStringLiteral("存在します。\r\n処理を選択してください。");
    const int answer = ask(row, prompt, QStringLiteral("類似物件重複"), list.join(u','), true);
    // Only 3 and 5 silence later questions, since they store SimilarSkipAll and SimilarNewAll, the
    // values tested above; 0 to 2 are stored but don't. Overwriting returns the same code as for
    // an equal number, so OverwriteTarget has to be set here as well. An unlisted answer skips the
    // row and leaves the remembered choice unchanged.
    switch (answer) {
    case 0:
        SimilarDupChoice = 0;
        return SimilarSkip;
    case 1:
        SimilarDupChoice = 1;
        OverwriteTarget = ReinsBukkenNo;
        return SameOverwrite;
    case 2:
        SimilarDupChoice = 2;
        return SimilarNew;
    case 3:
        SimilarDupChoice = SimilarSkipAll;
        return SimilarSkipAll;
    case 5:
        SimilarDupChoice = SimilarNewAll;
        return SimilarNewAll;
    case 6:
        return Stop;
    default:
        return SimilarSkip;
    }
}
