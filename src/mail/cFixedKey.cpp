/*
 * Replaces keys written as [[ %name% ]] in a text with their values. Expand works in passes:
 * built-in values first, then the user's keys from 固定キーマスタ, then the keys still left from a
 * property record or a building row. A user key is a count, a formula or a text that may hold
 * further keys, so resolution can recurse through inner cFixedKey objects. These share the list of
 * keys in progress, which stops loops, and the text values already worked out. ScanKeys leaves its
 * result in m_keys, which the last pass reads, so it must run on the current text just before.
 */
#include "mail/cFixedKey.h"

#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "mail/mFixedKey.h"
#include "mail/mFixedKeySearch.h"
#include "mail/mPropertyRecord.h"
#include "search/mSrchQuery.h"

#include <QRegularExpression>
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

namespace {
const QString kTable = QStringLiteral("B_物件");
// Formulas are written in full-width characters: this blank separates the items, and just the two
// signs below count as operators. The ordinary blanks inside a key therefore do not split it.
const QChar kSpace3000(0x3000);
const QChar kPlus(0xFF0B);
const QChar kMinus(0xFF0D);
// Deeper nesting than this is taken for a loop the key list does not show.
constexpr int kDepthLimit = 16;

// The position is the key's number in BuiltInValue and in Expand's building list, and numbers 12
// to 18 also select the cached counts. Reordering the table would attach values to the wrong keys.
const char16_t *const kBuiltIn[19] = {
    u"[[ %会社名% ]]",     u"[[ %Email% ]]",    u"[[ %TEL% ]]",        u"[[ %FAX% ]]",          u"[[ %住所% ]]",
    u"[[ %URL% ]]",        u"[[ %顧客名% ]]",   u"[[ %担当者% ]]",     u"[[ %勤務先% ]]",       u"[[ %部署名% ]]",
    u"[[ %役職% ]]",       u"[[ %本日% ]]",     u"[[ %全物件数% ]]",   u"[[ %空き物件数% ]]",   u"[[ %成約物件数% ]]",
    u"[[ %商談中件数% ]]", u"[[ %HP公開数% ]]", u"[[ %HP未公開数% ]]", u"[[ %新着全物件数% ]]",
};

const QRegularExpression &KeyPattern()
{
    // The shortest match ends at the first closing bracket pair, so two keys on one line are found
    // separately. Exactly one blank is expected on each inner side.
    static const QRegularExpression re(QStringLiteral("\\[\\[ \\%.*?\\% \\]\\]"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return re;
}

// The colouring's looser form: any run of blanks and percent signs between the brackets.
const QRegularExpression &LooseKeyPattern()
{
    // Matches more than the replacement does: a key with two blanks after the opening brackets is
    // coloured, but KeyPattern does not find it and it stays in the text.
    static const QRegularExpression re(QStringLiteral("(\\[{2}\\s+%+.*?%+\\s+]{2})"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return re;
}

// The number written at the start of an item, with an optional sign; 0 when there is none.
long OperandOf(const QString &item)
{
    const double v = Vb::LeadingNumber(item, Vb::Sign).value_or(0);
    return std::fabs(v) < 9.2e18 ? long(v) : 0; // beyond the range: 0, as an overflow reads
}

QString SettingsFile()
{
    return SysFile::SysDatFile();
}

// A missing entry reads as 0, which for TodayStyle means the month and day form.
qint32 ReadSetting(const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(SettingsFile());
    ini.SetSectionName(QStringLiteral("CustomFixedProperty"));
    ini.SetKeyName(key);
    ini.SetDefault(0);
    return ini.GetIntValue();
}

class KeyHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat key;
        key.setForeground(QColor(0, 0, 255));
        key.setFontWeight(QFont::Bold);
        for (auto it = LooseKeyPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Group 1 spans the whole key, brackets included.
            setFormat(int(m.capturedStart(1)), int(m.capturedLength(1)), key);
        }
    }
};

} // namespace

// Holds a key on the list of keys under resolution for the length of its resolution.
struct cFixedKey::Guard
{
    // Shared with the inner objects, so a loop that runs through several text keys is still seen.
    std::shared_ptr<QStringList> list;
    bool entered = false;
    Guard(const std::shared_ptr<QStringList> &l, const QString &key) : list(l)
    {
        // Compared without case, as the key table is searched without case; otherwise a loop could
        // go on under another spelling. A refused guard leaves entered false, and the caller has
        // to check it.
        for (const QString &k : *list)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return;
        if (list->size() >= kDepthLimit)
            return;
        list->append(key);
        entered = true;
    }
    ~Guard()
    {
        // Guards nest by scope, so the last entry is this guard's own. A refused guard added
        // nothing and must not remove another's key.
        if (entered)
            list->removeLast();
    }
};

cFixedKey::cFixedKey()
    : m_resolving(std::make_shared<QStringList>()), m_textValues(std::make_shared<QHash<QString, QString>>())
{
    m_inHPUp = ReadSetting(QStringLiteral("InHPUp"));
    m_todayStyle = ReadSetting(QStringLiteral("TodayStyle"));
    m_newDays = gNewUpDate;
    mShellTv::OpenMainDatabase(m_db);
}

cFixedKey::~cFixedKey() = default;

// Reopens the main database if the connection is not open, so queries go through here and not
// straight to m_db.
cDatabase &cFixedKey::Db()
{
    if (!m_db.IsOpen())
        mShellTv::OpenMainDatabase(m_db);
    return m_db;
}

// May be called repeatedly on one document: a highlighter found there is run again, and a new one
// becomes the document's child, which frees it. The result tells whether the text holds a key in
// the looser form; a null document gives false.
bool cFixedKey::HighlightFixedKey(QTextDocument *box)
{
    if (!box)
        return false;
    if (auto *h = box->findChild<KeyHighlighter *>(QString(), Qt::FindDirectChildrenOnly))
        h->rehighlight();
    else
        new KeyHighlighter(box);
    return HoldsKey(box->toPlainText());
}

bool cFixedKey::HoldsKey(const QString &text)
{
    // Line by line, as the colouring goes: a key never spans a line break.
    for (const QString &line : text.split(u'\n'))
        if (LooseKeyPattern().match(line).hasMatch())
            return true;
    return false;
}

QString cFixedKey::BuiltInKey(int index)
{
    if (index < 0 || index > 18)
        return {};
    return QString::fromUtf16(kBuiltIn[index]);
}

// "[[ %TEL% ]]" loses its brackets and percent signs, leaving " TEL ", and is trimmed to "TEL".
QString cFixedKey::KeyName(const QString &key)
{
    QString name = key;
    name.remove(u'[').remove(u']').remove(u'%');
    return Vb::Trim(name);
}

// Overwrites m_keys with the keys of this text in order, repeats included. The fill methods depend
// on the latest scan being of the text they receive.
bool cFixedKey::ScanKeys(const QString &text)
{
    m_keys.clear();
    for (auto it = KeyPattern().globalMatch(text); it.hasNext();)
        m_keys << it.next().captured(0);
    return !m_keys.isEmpty();
}

QString cFixedKey::ReplaceKey(const QString &text, int, bool noTextKeys)
{
    return Expand(text, false, 0, noTextKeys);
}

QString cFixedKey::ReplaceKeyTou(const QString &text, long touNo, int, bool noTextKeys)
{
    return Expand(text, true, touNo, noTextKeys);
}

QString cFixedKey::Expand(const QString &text, bool building, long touNo, bool noTextKeys)
{
    if (text.isEmpty() || !ScanKeys(text))
        return text;
    // A new expansion reads the text keys' definitions afresh.
    if (m_resolving->isEmpty())
        m_textValues->clear();
    QString cur = text;
    static const QList<int> kAll = [] {
        QList<int> n;
        for (int i = 0; i <= 18; ++i)
            n << i;
        return n;
    }();
    // The customer keys 6 to 10 and the new-property count 18 are left out for a building. Such
    // keys go on to the user's keys and then to the building row, which blanks what it cannot
    // fill.
    static const QList<int> kBuilding = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17};
    for (int number : building ? kBuilding : kAll) {
        // Scanned again each round, since a value may bring in keys itself. One with a higher
        // number is still replaced in its turn.
        if (!ScanKeys(cur))
            break;
        // The match is exact in case although the scan is not, so "[[ %tel% ]]" passes by here and
        // is looked up as a user key.
        cur.replace(GetFixedKey(number), BuiltInValue(number));
    }
    if (ScanKeys(cur)) {
        // Each key is resolved once and every place it stands in this text is filled in one pass: a value that
        // holds keys itself (a text key naming itself, directly or through others) is put in as it came back and
        // never scanned again here, so the text cannot grow without end.
        QHash<QString, QString> values;
        QString out;
        qsizetype from = 0;
        for (auto it = KeyPattern().globalMatch(cur); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString entry = m.captured(0);
            auto v = values.constFind(entry);
            if (v == values.constEnd()) {
                QString value;
                try {
                    value = ResolveUserKey(entry, noTextKeys);
                } catch (const std::exception &) {
                    // A failing key counts as having no value and does not stop the rest of the
                    // text.
                    value.clear();
                }
                v = values.insert(entry, value);
            }
            out += QStringView(cur).mid(from, m.capturedStart(0) - from);
            // An empty value leaves the key standing, so the record or building pass can still
            // fill it.
            out += v->isEmpty() ? entry : *v;
            from = m.capturedEnd(0);
        }
        out += QStringView(cur).mid(from);
        cur = out;
    }
    // This scan also lists keys that came in with the user values, so they are filled from the
    // record or building too.
    if (ScanKeys(cur))
        cur = building ? FillBuildingKeys(cur, touNo) : FillRecordKeys(cur);
    return cur;
}

// Numbers 0 to 11 are answered directly; the rest index the cached counts from 12, so 12 uses slot
// 0 and 18 slot 6. The number must therefore not exceed 18.
QString cFixedKey::BuiltInValue(int number)
{
    switch (number) {
    case 0:
        return m_company;
    case 1:
        return m_email;
    case 2:
        return m_tel;
    case 3:
        return m_fax;
    case 4:
        return m_address;
    case 5:
        return m_url;
    case 6:
        return m_custName;
    case 7:
        return m_tanto;
    case 8:
        return m_custOffice;
    case 9:
        return m_custSection;
    case 10:
        return m_custPost;
    case 11:
        // Read again at each use, so a style saved through another object takes effect here.
        ReadDayStyle();
        return GetTodayStyle();
    default:
        break;
    }
    QString &cached = m_counts[size_t(number - 12)];
    // Empty means not counted yet. A count of zero is the text "0" and is kept like any other.
    if (cached.isEmpty()) {
        try {
            cached = CountProperties(number);
        } catch (const std::exception &) {
            cached.clear(); // removes the key now, computed again next time
        }
    }
    return cached;
}

// Looks the key up and works it out by its mode: 0 counts a property search, 1 computes a formula,
// 2 expands a text. An empty result tells Expand to leave the key in place.
QString cFixedKey::ResolveUserKey(const QString &key, bool noTextKeys)
{
    const Guard guard(m_resolving, key);
    // The key is already being resolved, or the nesting is too deep. If A names B and B names A,
    // the second A stops here and stays as a key inside B's value.
    if (!guard.entered)
        return {};
    // When several rows have the same key, the one with the lowest オートNo is used.
    cRecordset rs = Db().OpenRecordset(QStringLiteral("SELECT オートNo, モード, 固定キー定義 FROM 固定キーマスタ WHERE "
                                                      "固定キー=? COLLATE NOCASE ORDER BY オートNo"),
                                       {key});
    if (rs.Eof())
        return {};
    const int mode = int(Vb::Val(rs.Text(QStringLiteral("モード"))));
    const QString definition = rs.Text(QStringLiteral("固定キー定義"));
    const long autoNo = long(Vb::Val(rs.Text(QStringLiteral("オートNo"))));
    // Everything needed has been copied out, so the record set is closed before the resolution
    // opens further ones.
    rs.Close();
    switch (mode) {
    case 0: {
        for (const auto &pair : std::as_const(m_searchValues))
            if (pair.first == key)
                return pair.second;
        bool ok = true;
        const long count = SearchKeyCount(autoNo, definition, ok);
        // A failed count is not cached, so a later expansion tries it again.
        if (!ok)
            return {};
        const QString value = QString::number(count);
        m_searchValues.append({key, value});
        return value;
    }
    case 1:
        return QString::number(EvaluateFormula(definition));
    case 2: {
        if (Vb::Trim(definition).isEmpty() || noTextKeys)
            return {};
        // Within one expansion a text key is worked out once, however many keys name it.
        if (const auto done = m_textValues->constFind(key.toLower()); done != m_textValues->constEnd())
            return *done;
        // The inner object has its own m_keys and counts. Because the shared list already holds
        // the current key, its Expand does not clear the shared text values.
        cFixedKey inner;
        inner.SetTableName(kTable);
        mFixedKey::SetFixedKeyCompanyInfo(inner);
        inner.m_resolving = m_resolving;
        inner.m_textValues = m_textValues;
        const QString value = inner.ReplaceKey(definition, -1, false);
        m_textValues->insert(key.toLower(), value);
        return value;
    }
    default:
        return {};
    }
}

long cFixedKey::SearchKeyCount(long autoNo, const QString &definition, bool &ok)
{
    // Called for its effect of reopening a closed connection before the count runs.
    Db();
    long count = 0;
    ok = mFixedKeySearch::CountKey(autoNo, definition, count);
    return count;
}

// Returns the count as text for mode 0 and the bare definition for mode 1. Empty means no usable
// key of that mode; a count of zero comes back as "0", which lets EvaluateFormula tell the two
// apart.
QString cFixedKey::LookupUserKey(const QString &item, int mode)
{
    cRecordset rs =
        Db().OpenRecordset(QStringLiteral("SELECT オートNo, 固定キー定義 FROM 固定キーマスタ WHERE モード=? AND "
                                          "固定キー=? COLLATE NOCASE ORDER BY オートNo"),
                           {mode, item});
    if (rs.Eof())
        return {};
    const QString definition = rs.Text(QStringLiteral("固定キー定義"));
    const long autoNo = long(Vb::Val(rs.Text(QStringLiteral("オートNo"))));
    rs.Close();
    if (mode == 0) {
        bool ok = true;
        const long count = SearchKeyCount(autoNo, definition, ok);
        // A term that cannot be counted makes the whole formula fail rather than count as nothing.
        if (!ok)
            Err::Raise(5, QStringLiteral("検索条件がありません。"), QStringLiteral("cFixedKey.LookupUserKey"));
        return QString::number(count);
    }
    return mode == 1 ? definition : QString();
}

// Replaces the key items by numbers, then adds and subtracts from left to right. With A counting
// 5, the items A, ＋, 3, －, 1 give 5, then 8, then 7. Fewer than two items give 0, so a lone key is
// not evaluated.
long cFixedKey::EvaluateFormula(const QString &formula)
{
    QStringList items = formula.split(kSpace3000);
    if (items.size() < 2)
        return 0;
    for (QString &item : items) {
        if (!item.contains(QStringLiteral("[[ %")))
            continue;
        const QString key = item;
        // A search key is tried first and a formula key second. A key that is neither leaves its
        // item empty, and it is dropped below.
        item = LookupUserKey(key, 0);
        if (!item.isEmpty())
            continue;
        const QString inner = LookupUserKey(key, 1);
        if (inner.isEmpty())
            continue;
        const Guard guard(m_resolving, key);
        // Raised instead of returning nothing, so a loop fails the whole formula and does not pass
        // for a missing term.
        if (!guard.entered)
            Err::Raise(5, QStringLiteral("計算式が自身を参照しています。"),
                       QStringLiteral("cFixedKey.EvaluateFormula"));
        item = QString::number(EvaluateFormula(inner));
    }
    items.removeAll(QString());
    if (items.isEmpty())
        return 0;
    // The first item is the starting value; later numbers count only when they directly follow an
    // operator. The items 5, 3, ＋, 2 thus give 7.
    long result = OperandOf(items.first());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool plus = items[i] == QString(kPlus);
        const bool minus = items[i] == QString(kMinus);
        if (!plus && !minus)
            continue;
        if (i + 1 >= items.size())
            Err::Raise(5, QStringLiteral("計算式が演算子で終わっています。"),
                       QStringLiteral("cFixedKey.EvaluateFormula"));
        const long operand = OperandOf(items[i + 1]);
        result += plus ? operand : -operand;
    }
    return result;
}

long cFixedKey::GetBukkenSearchData(const cSrchQuery &search, const QString &)
{
    Db();
    return mFixedKeySearch::Count(search);
}

QString cFixedKey::FuncMentananceSQL(const QString &statement)
{
    // Cuts at the first upper-case ORDER BY; a statement with it in lower case is returned whole.
    const qsizetype p = statement.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseSensitive);
    if (p < 0)
        return statement;
    return Vb::Trim(statement.left(p));
}

QString cFixedKey::KindLetter(long kind)
{
    return SysLib::GetSyubetuCode(qint32(kind));
}

// Fills the keys listed in m_keys from the selected property. With no number, a number that is not
// numeric, no such record or a failed query, the text comes back unchanged with its keys in place.
QString cFixedKey::FillRecordKeys(const QString &text)
{
    if (m_selectBukkenNo.isEmpty())
        return text;
    bool isNumber = false;
    const qlonglong number = m_selectBukkenNo.toLongLong(&isNumber);
    if (!isNumber)
        return text;
    const QStringList keys = m_keys;
    QSet<QString> names;
    for (const QString &k : keys)
        names.insert(KeyName(k));
    // Only the sides that supply a name used in the text go into the statement.
    QList<const mPropertyRecord::Side *> sides;
    for (const mPropertyRecord::Side &g : mPropertyRecord::Sides()) {
        bool wanted = false;
        for (const QString &n : g.names)
            wanted = wanted || names.contains(n);
        if (wanted)
            sides << &g;
    }
    const QString sql = mPropertyRecord::Statement(sides);
    cRecordset rs;
    try {
        rs = Db().OpenRecordset(sql, {number});
        if (rs.Eof())
            return text;
    } catch (const std::exception &) {
        return text;
    }
    const auto col = [&rs](const char16_t *name) { return rs.Text(QString::fromUtf16(name)); };
    QString cur = text;
    for (const QString &entry : keys) {
        const QString name = KeyName(entry);
        QString value;
        if (name == u"Symbol") {
            value = KindLetter(long(Vb::Val(col(u"種別"))));
        } else if (name.endsWith(QStringLiteral("面積(坪)"))) {
            // Drops the three characters "(坪)" to get the column in square metres, so "土地面積(坪)"
            // reads 土地面積. Other names with this ending are read as a column of the full name, or
            // become blank.
            const QString column = name.left(name.size() - 3);
            if (column == u"土地面積" || column == u"建物面積" || column == u"私道面積" || column == u"バルコニ面積")
                value = SysLib::SquareMetersToTsubo(rs.Text(column)) + QStringLiteral("坪");
            else
                value = rs.HasField(name) ? rs.Text(name) : QString();
        } else if (name == u"築年数") {
            value = SysLib::FormatBuildingAge(col(u"西暦築年月"));
        } else if (name == u"和暦築年月(築年数)" || name == u"西暦築年月(築年数)") {
            // The first five characters are the column name, 和暦築年月 or 西暦築年月. The age itself is
            // worked out from the western date in both cases, and an empty stored date gives an
            // empty value.
            const QString stored = rs.Text(name.left(5));
            if (!stored.isEmpty())
                value = stored + QStringLiteral(" ( ") + SysLib::FormatBuildingAge(col(u"西暦築年月")) +
                        QStringLiteral(" )");
        } else if (name == u"種別名称") {
            const long kind = long(Vb::Val(col(u"種別")));
            if (kind < 0 || kind >= gKindTable.size())
                continue; // no such kind: the key stays
            value = gKindTable[kind].種別;
        } else if (name == u"Number") {
            value = Vb::CStr(Vb::Val(col(u"物件番号")));
        } else if (name == u"Price") {
            value = mShellTv::FormatAmount(Vb::Val(col(u"価格")), 4) + QStringLiteral("万円");
        } else if (rs.HasField(name)) {
            value = rs.Text(name);
            if (name == u"物件番号")
                value = mShellTv::AddBukkenText(value);
            else if (name == u"部屋数" && value.compare(QStringLiteral("0"), Qt::CaseInsensitive) == 0)
                value.clear();
        }
        // A name that no branch knows and no column carries has an empty value here, so its key is
        // removed.
        cur.replace(entry, value);
    }
    return cur;
}

// Each number adds its own fixed condition, and the new-property dates go in as parameters.
// Another table name or number gives an empty result, which takes the key out of the text.
QString cFixedKey::CountProperties(int number)
{
    // Only the property table is counted; the table name never becomes SQL text.
    if (m_tableName != kTable)
        return {};
    QString where;
    QVariantList params;
    switch (number) {
    case 12:
        break;
    case 13:
        where = QStringLiteral(" WHERE 物件分類=0");
        break;
    case 14:
        where = QStringLiteral(" WHERE 物件分類=2");
        break;
    case 15:
        where = QStringLiteral(" WHERE 物件分類=1");
        break;
    case 16:
        where = QStringLiteral(" WHERE HP公開<>0 AND 物件分類<>3");
        break;
    case 17:
        where = QStringLiteral(" WHERE HP公開=0 AND 物件分類<>3");
        break;
    case 18: {
        const QDate today = Clock::Today();
        where = QStringLiteral(" WHERE 登録日>=? AND 登録日<=? AND 物件分類=0");
        // The span includes today: with 7 days it starts six days back, and with 1 it is today
        // alone. Both bounds are yy/MM/dd text, so 登録日 has to be stored in that form for the
        // comparison to hold.
        params << today.addDays(-(m_newDays - 1)).toString(QStringLiteral("yy/MM/dd"))
               << today.toString(QStringLiteral("yy/MM/dd"));
        break;
    }
    default:
        return {};
    }
    return QString::number(Db().Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件") + where, params).toLongLong());
}

// A style outside 0 to 6 gives an empty string, so the date key disappears from the text.
QString cFixedKey::GetTodayStyle() const
{
    const QDate today = Clock::Today();
    switch (m_todayStyle) {
    case 0:
        return today.toString(QStringLiteral("MM/dd"));
    case 1:
        return today.toString(QStringLiteral("yy/MM/dd"));
    case 2:
        return today.toString(QStringLiteral("yyyy/MM/dd"));
    case 3:
        return today.toString(QStringLiteral("MM月dd日"));
    case 4:
        return today.toString(QStringLiteral("yy年MM月dd日"));
    case 5:
        return today.toString(QStringLiteral("yyyy年MM月dd日"));
    case 6:
        // The era part supplies just the year; 年 and the month and day are added here.
        return SysLib::FormatEraYear(qint16(today.year()), qint16(today.month()), QStringLiteral("ge")) +
               QStringLiteral("年") + today.toString(QStringLiteral("MM月dd日"));
    default:
        return {};
    }
}

void cFixedKey::SetDayStyle(qint32 style)
{
    cPrivateProfile ini;
    ini.SetFileName(SettingsFile());
    ini.SetSectionName(QStringLiteral("CustomFixedProperty"));
    ini.SetKeyName(QStringLiteral("TodayStyle"));
    // The file has to be written as well as the member, because the next expansion reads the style
    // from the file again.
    ini.SetStrValue(QString::number(style));
    m_todayStyle = style;
}

void cFixedKey::ReadDayStyle()
{
    m_todayStyle = ReadSetting(QStringLiteral("TodayStyle"));
}

// Unlike FillRecordKeys, this leaves no listed key behind: a missing building, a failed query or
// an unknown name all give an empty value.
QString cFixedKey::FillBuildingKeys(const QString &text, long touNo)
{
    cRecordset rs;
    bool found = false;
    try {
        rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {qint64(touNo)});
        found = !rs.Eof();
    } catch (const std::exception &) {
        found = false;
    }
    QString cur = text;
    for (const QString &entry : std::as_const(m_keys)) {
        const QString name = KeyName(entry);
        // Key names are checked against the row's fields and do not enter the SQL, so any column
        // of 棟マスタ can be used as a key.
        cur.replace(entry, found && rs.HasField(name) ? rs.Text(name) : QString());
    }
    return cur;
}
