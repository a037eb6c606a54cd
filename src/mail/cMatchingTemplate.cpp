/*
 * Builds property mails from template files in B_Temp/TempMail whose keys "[[ %name% ]]" are
 * replaced by values. ReadTemplate loads a frame and runs numbered steps over it, FrameKey giving
 * a step's key and FrameValue its text; step 2 calls PropertyBlock, which fills the parts file per
 * selected property through FillPropertyKeys, PropertyKeyText and ColumnText. FillWishKeys treats
 * a text handed in the same way with the values in m_wish, so LoadCustomerWish has to run before
 * it. m_tempStyle and m_textmode choose files and values. m_keyList is shared working state:
 * CollectKeys overwrites it, FillPropertyKeys reads it, RemoveLeftoverKeys leaves the removed keys
 * in it.
 */
#include "mail/cMatchingTemplate.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "mail/cFixedKey.h"
#include "mail/mPropertyRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral("cMatchingTemplate");

// The shortest run between "[[ %" and "% ]]" on one line: a key never spans CR or LF.
const QRegularExpression &KeyPattern()
{
    // The match starts at the leftmost "[[ %", so an unclosed opening swallows the next key on its
    // line: "[[ %A [[ %B% ]]" is one key. An empty name matches too, as "[[ %% ]]"; "[[ % ]]" does
    // not, since both percent signs are needed.
    static const QRegularExpression re(QStringLiteral("\\[\\[ %[^\\r\\n]*?% \\]\\]"));
    return re;
}

// Base name of the frame file, to which TemplatePath adds folder and extension. Styles 4 to 6 have
// one; any other style gives "", so ReadTemplate needs one of these three set.
QString FrameBase(int style)
{
    switch (style) {
    case 4:
        return QStringLiteral("agent_m");
    case 5:
        return QStringLiteral("agent_k");
    case 6:
        return QStringLiteral("agent_o");
    default:
        return {};
    }
}

// The parts file that goes with the frame of the same style; the two switches have to cover the
// same styles, since PropertyBlock loads this one while ReadTemplate fills the other.
QString PartsBase(int style)
{
    switch (style) {
    case 4:
        return QStringLiteral("agent_parts_m");
    case 5:
        return QStringLiteral("agent_parts_k");
    case 6:
        return QStringLiteral("agent_parts_o");
    default:
        return {};
    }
}

// Raises error 53 with the path on a second line. Being noreturn, it lets ReadLines go on after
// the call knowing that the file is open and read.
[[noreturn]] void RaiseNotFound(const QString &path)
{
    Err::Raise(53, Err::StandardDescription(53) + u'\n' + path, kSource);
}

// The frame keys in the order they are filled; a step without a key does nothing.
const char16_t *FrameKey(int step)
{
    // The step numbers are shared: FrameValue gives the text for the same number, and FillWishKeys
    // borrows steps 11 and 15 to 17. Renumbering a key here means changing it in those places as
    // well.
    switch (step) {
    case 0:
        return u"[[ %物件情報タイトル% ]]";
    case 2:
        return u"[[ %物件情報% ]]";
    case 3:
        return u"[[ %物件情報ヘッダ背景色% ]]";
    case 7:
        return u"[[ %物件情報ヘッダ文字色% ]]";
    case 11:
        return u"[[ %自メールアドレス% ]]";
    case 13:
        return u"[[ %送信ボタン% ]]";
    case 14:
        return u"[[ %送信フォーム% ]]";
    case 15:
        return u"[[ %沿線名ヘッダ% ]]";
    case 16:
        return u"[[ %駅名ヘッダ% ]]";
    case 17:
        return u"[[ %物件番号ヘッダ% ]]";
    case 19:
        return u"[[ %詳細リンクヘッダ% ]]";
    case 21:
        return u"[[ %動的リンクヘッダ% ]]";
    case 23:
        return u"[[ %スマートフォンリンクヘッダ% ]]";
    default:
        return nullptr;
    }
}

QString HeaderCell(const QString &caption)
{
    // Both values go into one arg call, which fills %1 and %2 in a single pass, so a "%2" inside
    // the colour text would not be replaced by the caption.
    return QStringLiteral("<TH align=\"middle\"><FONT color=\"%1\" size=\"2\">%2</FONT></TH>")
        .arg(gHomepageColors.EkiTitleFont, caption);
}

// The wish texts, each filling the key of its name.
enum Wish {
    // The values index both m_wish and kWishKeys, and kWishCount sizes them. A new wish goes
    // before kWishCount and needs its key at the same position in kWishKeys and a step in
    // WishOfStep.
    kKind,
    kItem,
    kPrice,
    kLayout,
    kLand,
    kBuilding,
    kLine,
    kStation,
    kBuilt,
    kBus,
    kWalk,
    kAddress,
    kPrimary,
    kJunior,
    kState,
    kYield,
    kWishCount
};

// The wish keys by step; -1 for a step that fills no wish text.
int WishOfStep(int step)
{
    // The step order is not the enum order: step 29 is kLand, while kLayout, which comes before it
    // in the enum, waits until step 38.
    switch (step) {
    case 26:
        return kKind;
    case 27:
        return kItem;
    case 28:
        return kPrice;
    case 29:
        return kLand;
    case 30:
        return kBuilding;
    case 31:
        return kLine;
    case 32:
        return kStation;
    case 33:
        return kBus;
    case 34:
        return kWalk;
    case 36:
        return kAddress;
    case 37:
        return kBuilt;
    case 38:
        return kLayout;
    case 39:
        return kPrimary;
    case 40:
        return kJunior;
    case 41:
        return kState;
    case 42:
        return kYield;
    default:
        return -1;
    }
}

// Indexed by Wish, so the rows here follow the enum exactly; two swapped entries would put one
// wish's text under another wish's key.
const char16_t *const kWishKeys[kWishCount] = {
    u"[[ %希望種別% ]]",     u"[[ %希望種目% ]]",     u"[[ %希望価格% ]]",       u"[[ %希望間取% ]]",
    u"[[ %希望土地面積% ]]", u"[[ %希望建物面積% ]]", u"[[ %希望沿線名% ]]",     u"[[ %希望駅名% ]]",
    u"[[ %希望築年月% ]]",   u"[[ %希望バス% ]]",     u"[[ %希望徒歩% ]]",       u"[[ %希望住所% ]]",
    u"[[ %希望小学校区% ]]", u"[[ %希望中学校区% ]]", u"[[ %希望現状・予想% ]]", u"[[ %希望利回り% ]]",
};

// A nullptr also serves as the test "not a colour step" in WishValue and FillWishKeys, so a colour
// added here needs its value in the switch of WishValue.
const char16_t *ColourKey(int step)
{
    switch (step) {
    case 5:
        return u"[[ %希望条件ヘッダ背景色% ]]";
    case 6:
        return u"[[ %希望条件背景色% ]]";
    case 9:
        return u"[[ %希望条件ヘッダ文字色% ]]";
    case 10:
        return u"[[ %希望条件文字色% ]]";
    default:
        return nullptr;
    }
}

// Stands in the mail for a value that is not entered. GetRoadText, ColumnText and the wish texts
// share it, and one branch of PropertyKeyText compares against it.
const QString kMissing = QStringLiteral("---");
// What Range builds from two open bounds, a single space on either side of the wave dash. It has
// to stay in step with the " " that Bound returns.
const QString kOpenRange = QStringLiteral(" ～ ");

// The column's value as text and as its leading number.
struct WishRow
{
    // Held by reference: a WishRow is valid only while its recordset lives, and it reads whatever
    // row that stands on.
    const cRecordset &rs;
    QString text(const char16_t *name) const
    {
        const QVariant v = rs.Field(QString::fromUtf16(name));
        return v.isNull() ? QString() : Vb::CStr(v);
    }
    // A Null column becomes "" and so 0, which Bound then treats as an open end.
    double number(const char16_t *name) const { return Vb::Val(text(name)); }
    QString orMissing(const char16_t *name) const
    {
        const QString t = text(name);
        return t.isEmpty() ? kMissing : t;
    }
};

QString NumberText(double value)
{
    return Vb::CStr(QVariant(value));
}

// A bound of 0 or less is open and gives one space, not "", because Range recognises an open range
// by those spaces. With 万円, 500 gives "500万円" and 0 gives " ".
QString Bound(double value, const QString &unit)
{
    return value > 0 ? NumberText(value) + unit : QStringLiteral(" ");
}

// Joins two bounds, one of which may be open: "500万円" and " " give "500万円～ ". Only when both are
// exactly one space does the result equal kOpenRange and whenOpen take its place.
QString Range(const QString &low, const QString &high, const QString &whenOpen)
{
    const QString r = low + QStringLiteral("～") + high;
    return r == kOpenRange ? whenOpen : r;
}
} // namespace

// m_wish gets its full count of empty texts at once, so WishValue can index it before any wish is
// loaded; the wish keys then become "". The database opened here serves the later queries of the
// object, except the price history, which opens its own.
cMatchingTemplate::cMatchingTemplate() : m_wish(kWishCount)
{
    mShellTv::OpenMainDatabase(m_mainDatabase);
}

cMatchingTemplate::~cMatchingTemplate() = default;

QString cMatchingTemplate::TemplatePath(const QString &baseName) const
{
    const QString path = gAppPath + QStringLiteral("B_Temp/TempMail/") + baseName +
                         (m_textmode ? QStringLiteral(".txt") : QStringLiteral(".html"));
    // Find's answer is used when it has one; otherwise the path as built goes on, so the error
    // raised by ReadLines names the file that was expected.
    const QString found = FileCase::Find(path);
    return found.isEmpty() ? path : found;
}

// Splits a file at CR or CR LF; a lone LF stays inside its line. A CR at the very end adds no
// empty line, and an empty file gives an empty list. A file that cannot be opened, read completely
// or held within the limit raises, so a caller never gets a cut template.
QStringList cMatchingTemplate::ReadLines(const QString &path)
{
    // Bounded as the import readers bound one line: a template is one mail, and a device or a huge file must not
    // take all memory.
    constexpr qint64 kMaxBytes = Cp932::LineReader::kMaxLineBytes;
    QFile file(path);
    // isFile comes before open so that a folder or a device is turned away without being opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        RaiseNotFound(path);
    // One byte more than allowed is asked for: getting it proves that the file is too large, while
    // a file of exactly the limit still passes.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    // A read that breaks off returns the bytes it has so far; without this check half a template
    // would be sent on as a whole one.
    if (file.error() != QFileDevice::NoError)
        RaiseNotFound(path);
    if (bytes.size() > kMaxBytes)
        Err::Raise(57,
                   QStringLiteral("ファイルが %1 MB を超えているため読み込めません。").arg(kMaxBytes / (1024 * 1024)) +
                       u'\n' + path,
                   kSource);
    file.close();
    // Code-page 932 trail bytes are never CR or LF, so the decoded text splits as the bytes would.
    const QString text = Cp932::Decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // For "a\r\nb" the first pass finds the CR at 1, adds "a" and steps over the LF to 3; the
    // second finds no CR, takes end as 4, adds "b" and sets start to 5, which ends the loop.
    while (start < n) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = n;
        lines << text.mid(start, end - start);
        start = end + 1;
        if (end < n && start < n && text.at(start) == u'\n')
            ++start;
        // Lets waiting events run between lines, so handlers can be called in the middle of a
        // fill. The loop itself works on locals only. Without an application object there is no
        // event queue to serve.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return lines;
}

// Puts the lines together again with CR LF after each one, the last included: "a\rb" comes back as
// "a\r\nb\r\n". The closing line end is what starts the next property's block on a new line in
// PropertyBlock.
QString cMatchingTemplate::LoadTextFile(const QString &path)
{
    QString out;
    for (const QString &line : ReadLines(path))
        out += line + QStringLiteral("\r\n");
    return out;
}

// Replaces m_keyList with the keys of the text in the order they stand, duplicates included, and
// tells whether there are any. Whatever an earlier call collected is lost.
bool cMatchingTemplate::CollectKeys(const QString &text)
{
    m_keyList.clear();
    for (auto it = KeyPattern().globalMatch(text); it.hasNext();)
        m_keyList << it.next().captured(0);
    return !m_keyList.isEmpty();
}

// Asks the same question as CollectKeys but leaves m_keyList alone, so the fill loops can call it
// before every step.
bool cMatchingTemplate::HasKeys(const QString &text)
{
    return KeyPattern().match(text).hasMatch();
}

// Works on the filled text, so a piece of an inserted value that has the form of a key is removed
// as well.
QString cMatchingTemplate::RemoveLeftoverKeys(const QString &text)
{
    QString out = text;
    // A removed key joins the text on its two sides, which can make a new key ("[[ [[ %% ]]%% ]]"): the removal
    // goes on until none is left. Each pass shortens the text, so it ends.
    QStringList removed;
    while (CollectKeys(out)) {
        removed << m_keyList;
        // One replace takes out all occurrences, so a key listed twice simply finds nothing the
        // second time.
        for (const QString &key : std::as_const(m_keyList))
            out.replace(key, QString(), Qt::CaseSensitive);
    }
    // The CollectKeys call that ended the loop emptied the list. Afterwards it holds the removed
    // keys of all passes.
    m_keyList = removed;
    return out;
}

namespace {
// Holds a full-width space and takes the place of a link cell, so a row without a link keeps the
// same number of cells as its neighbours.
const QString kBlankCell = QStringLiteral("<TD align=\"middle\">　</TD>");

// A record's column as text and as its leading number; a Null or missing column reads "" and 0.
struct Column
{
    const cRecordset &rs;
    QString text(const QString &name) const
    {
        // A missing column and an empty one both come out as "", so this cannot tell them apart;
        // FillPropertyKeys checks the field names itself where the difference counts.
        const QVariant v = rs.HasField(name) ? rs.Field(name) : QVariant();
        return v.isNull() || !v.isValid() ? QString() : Vb::CStr(v);
    }
    QString text(const char16_t *name) const { return text(QString::fromUtf16(name)); }
    double number(const QString &name) const { return Vb::Val(text(name)); }
    double number(const char16_t *name) const { return number(QString::fromUtf16(name)); }
    bool yes(const char16_t *name) const { return number(name) != 0; }
};

QString OrMissing(const QString &text)
{
    return text.isEmpty() ? kMissing : text;
}

// "yyyy/mm" or a full date in the pattern "yyyy年mm月"; any other text unchanged.
QString YearMonthText(const QString &text)
{
    static const QRegularExpression ym(QStringLiteral("^(\\d{4})/(\\d{1,2})$"));
    if (const QRegularExpressionMatch m = ym.match(text); m.hasMatch()) {
        // "2025/3" becomes "2025年03月", the month padded to two digits. "2025/13" has the right
        // form but no such month and is returned as it is, without going on to the date test
        // below.
        const int month = m.captured(2).toInt();
        if (month < 1 || month > 12)
            return text;
        return m.captured(1) + u'年' + QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')) + u'月';
    }
    return Vb::IsDate(text) ? Vb::Format(Vb::CDateOnly(text), QStringLiteral("yyyy年mm月")) : text;
}

// A stored year-month-day as "2025年03月下旬".
QString MonthAndJun(const QString &stored)
{
    // Cut by position: four characters of year, two from position 5 as month, the last two as day.
    // "2025/03/25" gives 2025, 03 and 25. Month and day need two digits; from "2025/3/5" the month
    // would be read as "3/".
    const QString t = Vb::Trim(stored);
    return t.left(4) + u'年' + t.mid(5, 2) + u'月' + mShellTv::DayToJun(t.right(2));
}

// True for "True", a nonzero number; False for "False", 0 and anything else.
bool TruthSetting(const QString &value)
{
    const QString v = Vb::Trim(value);
    if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (Vb::IsNumeric(v) && !v.isEmpty())
        return Vb::CDbl(v) != 0;
    return false;
}

QString DynSetting(const QString &section, const QString &key, const QString &def)
{
    return IniFile::ReadString(gAppPath + QStringLiteral("dyn_srv.ini"), section, key, def, 255);
}

// The names that give no text whatever their value: "*" a run of any characters, "?" exactly one.
bool SilentColumn(const QString &name)
{
    static const QStringList prefixes = {QStringLiteral("写真"),     QStringLiteral("接道種別"),
                                         QStringLiteral("位置指定"), QStringLiteral("接道方向"),
                                         QStringLiteral("幅員"),     QStringLiteral("接面"),
                                         QStringLiteral("沿線番号"), QStringLiteral("沿線表示番号"),
                                         QStringLiteral("駅番号"),   QStringLiteral("駅表示番号")};
    static const QStringList names = {
        QStringLiteral("物件情報更新"), QStringLiteral("レインズ番号"), QStringLiteral("メモ"),
        QStringLiteral("手数料単位"),   QStringLiteral("動画"),         QStringLiteral("特色コード"),
        QStringLiteral("特選コード"),   QStringLiteral("画像コード"),   QStringLiteral("元付業者No"),
        QStringLiteral("客付業者No"),   QStringLiteral("間取番号"),     QStringLiteral("借地期限年"),
        QStringLiteral("借地期限月"),   QStringLiteral("借地期間年"),   QStringLiteral("借地期間月")};
    for (const QString &p : prefixes)
        if (name.startsWith(p))
            return true;
    // The "?" rule: "間取1" has three characters and is silent, while "間取" and "間取予備" are not caught
    // here.
    if (name.size() == 3 && name.startsWith(QStringLiteral("間取")))
        return true;
    return names.contains(name);
}

bool OneOf(const QString &name, std::initializer_list<const char16_t *> list)
{
    for (const char16_t *n : list)
        if (name == QString::fromUtf16(n))
            return true;
    return false;
}

// Tsubo of an area column, cut (or raised) to two decimals; "---" for the value that means not entered.
QString TsuboText(const Column &c, const char16_t *column, double notEntered, bool up)
{
    // The caller says which number stands for "not entered". 私道面積 passes -1, so an area of 0 is
    // converted there; the other columns pass 0 and show "---" for it.
    const QString area = c.text(column);
    if (Vb::Val(area) == notEntered)
        return kMissing;
    return (up ? SysLib::SquareMetersToTsuboUp(area) : SysLib::SquareMetersToTsubo(area)) + QStringLiteral("坪");
}
} // namespace

// The result of PropertyKeyText for one key. It is filled by reference and not returned, so that
// column and name are still known to FillPropertyKeys when working out the text throws.
struct cMatchingTemplate::KeyText
{
    QString text;
    // Set for a column key: it is replaced only when the record has a column of that exact name.
    bool column = false;
    QString name;
};

// Fills the parts text for one property. An empty number returns the parts untouched, keys and
// all; a number that does not parse, a property without a record or a failed query returns "", so
// that property drops out of the mail and the others still appear.
QString cMatchingTemplate::FillPropertyKeys(const QString &parts, const QString &bukkenNo, int ordinal, bool detail)
{
    if (bukkenNo.isEmpty())
        return parts;
    bool isNumber = false;
    const qlonglong number = bukkenNo.toLongLong(&isNumber);
    if (!isNumber)
        return {};
    // The keys come from the last CollectKeys call and not from parts, so the caller has to run
    // CollectKeys on the same parts first.
    const QStringList keys = m_keyList;
    // Only the cost keys and the four road keys ask for their side rows.
    QList<const mPropertyRecord::Side *> sides;
    const QList<mPropertyRecord::Side> &all = mPropertyRecord::Sides();
    // Indexes 0 to 3 are the cost entries 1 to 4 and indexes 4 to 7 the roads 1 to 4, which has to
    // match the order of Sides(). For i = 5, n is 5 % 4 + 1 = 2, so "[[ %接道2% ]]" asks for
    // all.at(5). The break adds a side once even if both its name key and its amount key are
    // present.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i % 4 + 1);
        const QStringList asking = i < 4 ? QStringList{QStringLiteral("[[ %諸費用名") + n + QStringLiteral("% ]]"),
                                                       QStringLiteral("[[ %諸費用額") + n + QStringLiteral("% ]]")}
                                         : QStringList{QStringLiteral("[[ %接道") + n + QStringLiteral("% ]]")};
        for (const QString &k : keys)
            if (asking.contains(k)) {
                sides << &all.at(i);
                break;
            }
    }
    cRecordset rs;
    try {
        rs = m_mainDatabase.OpenRecordset(mPropertyRecord::Statement(sides), {number});
        if (rs.Eof())
            return {};
    } catch (const std::exception &) {
        return {};
    }
    QStringList fields;
    for (int i = 0; i < rs.FieldCount(); ++i)
        fields << rs.FieldName(i);
    QString out = parts;
    for (const QString &key : keys) {
        KeyText k;
        // The try is inside the loop, so a failure costs one key its text and the remaining keys
        // are still filled.
        try {
            PropertyKeyText(key, rs, ordinal, detail, k);
        } catch (const std::exception &) {
            // The key keeps what was worked out before the failure: nothing.
            k.text.clear();
        }
        // Skipped here, a name that is no column is removed by RemoveLeftoverKeys below. Without
        // the test ColumnText would see an empty value for a misspelt key and the mail would show
        // "---".
        if (k.column && !fields.contains(k.name, Qt::CaseSensitive))
            continue;
        out.replace(key, k.text, Qt::CaseSensitive);
    }
    rs.Close();
    return RemoveLeftoverKeys(out);
}

// Joins the filled parts of road n in a fixed order. Direction 南, width 4.5, kind 公道 and frontage
// 10 give "南 4.5m(幅員) 公道 10m(接面)"; with nothing to show the result is "---".
QString cMatchingTemplate::GetRoadText(const cRecordset &record, int n)
{
    const Column c{record};
    const QString k = QString::number(n);
    // The size is rounded to a whole number only for this test: 0.4 becomes 0 and is left out,
    // while 0.6 counts and is shown as stored.
    const auto size = [](const QString &v) { return Vb::Round(Vb::Val(v)) > 0; };
    QString out;
    const QString direction = c.text(QStringLiteral("接道方向") + k);
    if (!direction.isEmpty())
        out += direction + u' ';
    const QString width = c.text(QStringLiteral("幅員") + k);
    if (size(width))
        out += width + QStringLiteral("m(幅員) ");
    const QString kind = c.text(QStringLiteral("接道種別") + k);
    if (!kind.isEmpty())
        out += kind + u' ';
    const QString designation = c.text(QStringLiteral("位置指定") + k);
    // A designation is shown only next to a road kind; on its own it is dropped.
    if (!kind.isEmpty() && !designation.isEmpty())
        out += QStringLiteral("位置指定") + designation + u' ';
    const QString frontage = c.text(QStringLiteral("接面") + k);
    if (size(frontage))
        out += frontage + QStringLiteral("m(接面)");
    return OrMissing(out);
}

// The price before the latest change: the history is sorted by ID downwards and only the first row
// is read. It opens a connection of its own and does not touch m_mainDatabase. A number that does
// not parse, no history or a failure gives "---".
QString cMatchingTemplate::GetLastPriceText(const QString &bukkenNo)
{
    try {
        bool ok = false;
        const qlonglong no = bukkenNo.toLongLong(&ok);
        if (!ok)
            return kMissing;
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? ORDER BY ID DESC"), {no});
        if (rs.Eof())
            return kMissing;
        const Column c{rs};
        return c.text(u"金額変更前") + c.text(u"単位");
    } catch (const std::exception &) {
        return kMissing;
    }
}

// Gives the text for the PC and smartphone link keys and for their caption keys, told apart by how
// the key starts and ends. Styles 4 and 6 have no links, so the settings are not read for them.
QString cMatchingTemplate::LinkText(const QString &key, const cRecordset &record, bool detail) const
{
    if (m_tempStyle == 4 || m_tempStyle == 6)
        return {};
    const bool phone = key.startsWith(QStringLiteral("[[ %スマートフォンリンク"));
    const bool label = key.endsWith(QStringLiteral("ヘッダ% ]]"));
    const QString prefix =
        DynSetting(phone ? QStringLiteral("smf") : QStringLiteral("pc"), QStringLiteral("detail"), {});
    const bool account =
        TruthSetting(DynSetting(QStringLiteral("account"), QStringLiteral("account"), QStringLiteral("True")));
    const Column c{record};
    const double option = c.number(u"公開オプション");
    // A link needs the property to be public, detail to be set and a fitting option: 0 is enough
    // by itself, 2 needs the account setting too, and options 1 and 3 never give a link.
    const bool linked = c.yes(u"HP公開") && detail && (option == 0 || (option == 2 && account));
    if (label) {
        // Captions belong to text mode only and vanish together with their link, so no "詳細 : " is
        // left with nothing after it.
        if (!m_textmode || !linked)
            return {};
        return phone ? QStringLiteral("スマートフォン : ") : QStringLiteral("詳細 : ");
    }
    // The number is appended directly, so the configured prefix has to end where the number
    // begins.
    const QString url = prefix + c.text(u"物件番号");
    if (m_textmode) {
        // In text mode style 3 shows the smartphone link but not the PC link; styles 1, 2 and 5
        // show both.
        const bool styled = m_tempStyle == 1 || m_tempStyle == 2 || m_tempStyle == 5 || (phone && m_tempStyle == 3);
        return linked && styled ? url : QString();
    }
    // The smartphone and the PC link use the same cell and caption here and differ only in their
    // address.
    return linked ? QStringLiteral(
                        "<TD align=\"middle\"><FONT size=\"2\"><A href=\"%1\" target=\"_blank\">詳細</A></FONT></TD>")
                        .arg(url)
                  : kBlankCell;
}

// Works out the text of one key; the first branch that fits wins. Keys composed from several
// columns, settings or colours are handled here, and a key no branch knows is taken as a column
// name and passed to ColumnText. A branch that sets nothing leaves the text "", and the key
// disappears.
void cMatchingTemplate::PropertyKeyText(const QString &key, const cRecordset &record, int ordinal, bool detail,
                                        KeyText &k)
{
    const Column c{record};
    const bool html = !m_textmode;
    // PropertyBlock counts from 1, so the first property takes the odd-line colours and the second
    // the even-line ones.
    const bool odd = ordinal % 2 != 0;
    const auto is = [&key](const char16_t *name) { return key == QString::fromUtf16(name); };
    QString &t = k.text;
    if (is(u"[[ %詳細リンク% ]]") || is(u"[[ %詳細リンクヘッダ% ]]")) {
    } else if (is(u"[[ %動的リンク% ]]") || is(u"[[ %動的リンクヘッダ% ]]") || is(u"[[ %スマートフォンリンク% ]]") ||
               is(u"[[ %スマートフォンリンクヘッダ% ]]")) {
        t = LinkText(key, record, detail);
    } else if (is(u"[[ %物件番号チェック% ]]")) {
        if (html && (m_tempStyle == 4 || m_tempStyle == 6))
            t = gBCodeMode == 0 ? QStringLiteral("物件番号:") + c.text(u"物件番号")
                                : QStringLiteral("物件コード") + c.text(u"物件コード");
    } else if (is(u"[[ %沿線名ヘッダ% ]]")) {
        t = gTrainName;
    } else if (is(u"[[ %駅名ヘッダ% ]]")) {
        t = gStationName;
    } else if (is(u"[[ %物件番号ヘッダ% ]]")) {
        t = gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    } else if (is(u"[[ %最寄施設ヘッダ% ]]")) {
        if (!html) {
            const QString kind = c.text(u"バス停種別");
            t = kind.isEmpty() ? QStringLiteral("最寄") : kind;
        }
    } else if (is(u"[[ %最寄施設% ]]")) {
        const QString stop = c.text(u"バス停名");
        const QString means = c.text(u"バス停手段");
        const double minutes = c.number(u"バス停時間");
        // Stop, means and a positive time are needed together, otherwise the whole text is "---".
        // Stop 中央公園, means 徒歩, 5 minutes and 300 give "中央公園より徒歩5分 300m"; a distance of 0 only
        // drops the last part.
        if (!stop.isEmpty() && !means.isEmpty() && minutes > 0) {
            t = stop + QStringLiteral("より") + means + NumberText(minutes) + QStringLiteral("分");
            if (const double distance = c.number(u"最寄施設距離"); distance != 0)
                t += u' ' + NumberText(distance) + u'm';
        } else {
            t = kMissing;
        }
    } else if (is(u"[[ %住所1+2% ]]")) {
        t = OrMissing(c.text(u"住所1") + c.text(u"住所2"));
    } else if (is(u"[[ %変更前価格% ]]")) {
        t = GetLastPriceText(c.text(u"物件番号"));
    } else if (is(u"[[ %借地期間% ]]") || is(u"[[ %借地期限% ]]")) {
        const bool period = is(u"[[ %借地期間% ]]");
        const QString year = period ? c.text(u"借地期間年") : c.text(u"借地期限年");
        const QString month = period ? c.text(u"借地期間月") : c.text(u"借地期限月");
        // Both numbers have to be nonzero. 20 and 6 read "20年6ヶ月" as a period and "20年6月" as a
        // date; 20 years with 0 months gives "---".
        t = Vb::Val(year) != 0 && Vb::Val(month) != 0
                ? year + u'年' + month + (period ? QStringLiteral("ヶ月") : QStringLiteral("月"))
                : kMissing;
    } else if (is(u"[[ %間取内容% ]]")) {
        const QString layout = c.text(u"間取");
        if (!layout.isEmpty() && c.number(u"部屋数") != 0) {
            // 3 rooms, LDK and the extra S make "3LDK＋S". Without a layout or a room count the
            // extra is not shown either.
            t = c.text(u"部屋数") + layout;
            if (const QString extra = c.text(u"間取予備"); !extra.isEmpty())
                t += u'＋' + extra;
        } else {
            t = kMissing;
        }
    } else if (key.size() == 11 && key.startsWith(QStringLiteral("[[ %接道")) && key.at(6) >= u'1' &&
               key.at(6) <= u'4' && key.endsWith(QStringLiteral("% ]]"))) {
        // The key "[[ %接道1% ]]" is 11 characters long with its digit at index 6, so the size check
        // keeps longer names such as 接道種別1 out of this branch.
        t = GetRoadText(record, key.at(6).unicode() - u'0');
    } else if (is(u"[[ %セットバック% ]]")) {
        t = SysLib::FormatSetback(c.text(u"セットバック区分"), float(c.number(u"セットバック面積")),
                                  float(c.number(u"セットバック距離")), false);
        // Brings the unit into line with the other areas of the mail, which are written with 平米.
        t.replace(QStringLiteral("㎡"), QStringLiteral("平米"));
        t = OrMissing(t);
    } else if (is(u"[[ %引渡時期年月% ]]")) {
        const QString when = c.text(u"引渡時期");
        const QString date = c.text(u"引渡年月");
        t = !when.isEmpty() && !date.isEmpty() ? when + u' ' + MonthAndJun(date) : kMissing;
    } else if (is(u"[[ %物件情報文字色% ]]")) {
        if (html)
            t = odd ? gHomepageColors.EkiOddLineFont : gHomepageColors.EkiEvenLineFont;
    } else if (is(u"[[ %物件情報背景色% ]]")) {
        if (html)
            t = odd ? gHomepageColors.EkiOddLine : gHomepageColors.EkiEvenLine;
    } else if (is(u"[[ %自メールアドレス% ]]")) {
        t = gCompanyEmail;
    } else if (is(u"[[ %Number% ]]")) {
        t = mShellTv::AddBukkenText(c.text(u"物件番号"));
    } else if (is(u"[[ %Code% ]]")) {
        t = c.text(u"物件コード");
    } else if (is(u"[[ %土地面積(坪)% ]]")) {
        t = TsuboText(c, u"土地面積", 0, false);
    } else if (is(u"[[ %建物面積(坪)% ]]")) {
        t = TsuboText(c, u"建物面積", 0, false);
    } else if (is(u"[[ %私道面積(坪)% ]]")) {
        t = TsuboText(c, u"私道面積", -1, false);
    } else if (is(u"[[ %バルコニ面積(坪)% ]]")) {
        t = TsuboText(c, u"バルコニ面積", 0, false);
    } else if (is(u"[[ %セットバック面積(坪)% ]]")) {
        // The one area that is raised to two decimals; the others above are cut.
        t = TsuboText(c, u"セットバック面積", 0, true);
    } else if (is(u"[[ %築年数% ]]")) {
        const QString built = c.text(u"西暦築年月");
        t = built.isEmpty() ? kMissing : OrMissing(SysLib::FormatBuildingAge(built));
    } else if (is(u"[[ %和暦築年月(築年数)% ]]")) {
        const QString era = OrMissing(mShellTv::EraCodeToText(c.text(u"和暦築年月")));
        const QString built = c.text(u"西暦築年月");
        // The age is added only when there is a Western date to count from and an era text to add
        // it to, so the mail never shows "---" followed by an age.
        t = !built.isEmpty() && era != kMissing
                ? era + QStringLiteral(" ( ") + SysLib::FormatBuildingAge(built) + QStringLiteral(" )")
                : era;
    } else if (is(u"[[ %西暦築年月(築年数)% ]]")) {
        const QString built = c.text(u"西暦築年月");
        if (!built.isEmpty()) {
            // "2005/00" becomes "2005年". YearMonthText has no month 0 and would hand the text back
            // with its "/00".
            const QString date = built.size() == 7 && built.endsWith(QStringLiteral("00")) ? built.left(4) + u'年'
                                                                                           : YearMonthText(built);
            const QString age = SysLib::FormatBuildingAge(built);
            t = age.isEmpty() ? date : date + QStringLiteral(" ( ") + age + QStringLiteral(" )");
        } else {
            t = OrMissing(mShellTv::EraCodeToText(QString()));
        }
    } else if (is(u"[[ %階／階建% ]]")) {
        t = OrMissing(SysLib::FormatFloors(qint16(c.number(u"種別")), qint16(c.number(u"地上階")),
                                           qint16(c.number(u"地下階")), qint16(c.number(u"階建"))));
    } else {
        // Set before ColumnText runs, so that after an exception there FillPropertyKeys still
        // tests whether such a column exists.
        k.column = true;
        k.name = cFixedKey::KeyName(key);
        t = ColumnText(k.name, record);
    }
}

// Turns one column into mail text. Names with a rule of their own come first, then the silent
// ones, and only what is left is formatted by column type, so a name moved below the type tests
// would lose its unit or wording.
QString cMatchingTemplate::ColumnText(const QString &name, const cRecordset &record)
{
    const Column c{record};
    const QString text = c.text(name);
    const double number = Vb::Val(text);
    // The stored text is shown as it is, not reformatted, and notEntered is the number that reads
    // as missing. A 管理費 of 0 gives "---", whereas a 修繕積立費 of 0 gives "0円" and only -1 gives "---".
    const auto unit = [&](const char16_t *u, double notEntered) {
        return number == notEntered ? kMissing : text + QString::fromUtf16(u);
    };
    const auto named = [&name](std::initializer_list<const char16_t *> list) { return OneOf(name, list); };
    if (name == u"種別") {
        if (number < 0 || number > 4)
            return kMissing;
        cRecordset kind = m_mainDatabase.OpenRecordset(QStringLiteral("SELECT * FROM B_種別マスタ WHERE 種別番号=?"),
                                                       {qlonglong(number)});
        // A kind from 0 to 4 without a row in the master gives "", not the "---" of a kind outside
        // that range.
        return kind.Eof() ? QString() : kind.Text(QStringLiteral("種別"));
    }
    if (name == u"物件分類") {
        return number == 0 || number == 1 || number == 2 || number == 3 ? Code::BunruiName(int(number)) : kMissing;
    }
    if (name == u"郵便番号")
        return OrMissing(text);
    if (name == u"手数料") {
        const QString fee = text + c.text(u"手数料単位");
        return OrMissing(fee);
    }
    if (named({u"価格", u"坪単価", u"年間収入"}))
        return unit(u"万円", 0);
    if (name == u"管理費")
        return unit(u"円", 0);
    if (named({u"修繕積立費", u"借地料", u"駐車場月額"}))
        return unit(u"円", -1);
    // A cost entry the property lacks reads Null through its left join: not entered either.
    if (named({u"諸費用額1", u"諸費用額2", u"諸費用額3", u"諸費用額4"}))
        return text.isEmpty() ? kMissing : unit(u"円", -1);
    if (named({u"土地面積", u"建物面積", u"バルコニ面積"}))
        return unit(u"平米", 0);
    if (name == u"私道面積")
        return unit(u"平米", -1);
    if (named({u"建ぺい率1", u"容積率1", u"建ぺい率2", u"容積率2", u"利回り"}))
        return unit(u"％", 0);
    if (named({u"物件番号", u"物件コード"})) {
        // Both names give the same text, chosen by gBCodeMode. The keys "[[ %Number% ]]" and "[[
        // %Code% ]]" in PropertyKeyText are the ones that do not depend on the mode.
        if (gBCodeMode != 0)
            return c.text(u"物件コード");
        return mShellTv::AddBukkenText(QStringLiteral("B") + SysLib::GetSyubetuCode(qint32(c.number(u"種別"))) +
                                       c.text(u"物件番号"));
    }
    if (name == u"公開オプション") {
        static const QStringList options = {QStringLiteral("一般公開"), QStringLiteral("メール公開"),
                                            QStringLiteral("会員公開"), QStringLiteral("ラフ公開")};
        return number == 0 || number == 1 || number == 2 || number == 3 ? options.at(int(number)) : kMissing;
    }
    if (named({u"徒歩", u"車", u"バス", u"徒歩2", u"車2", u"バス2", u"徒歩3", u"車3", u"バス3", u"バス停時間"}))
        return number > 0 ? text + QStringLiteral("分") : kMissing;
    if (name == u"地番")
        return number != 0 ? QStringLiteral("有り") : QStringLiteral("無し");
    if (name == u"広告可")
        return number != 0 ? QStringLiteral("広告可") : QStringLiteral("広告不可");
    if (named({u"HP公開", u"ポータル公開"}))
        return number != 0 ? QStringLiteral("公開") : QStringLiteral("非公開");
    if (named({u"地上階", u"地下階"}))
        return unit(u"階", 0);
    if (name == u"和暦築年月")
        return OrMissing(mShellTv::EraCodeToText(text));
    if (name == u"西暦築年月")
        return text.isEmpty() ? OrMissing(mShellTv::EraCodeToText(QString())) : YearMonthText(text);
    if (name == u"引渡年月")
        return text.isEmpty() ? kMissing : MonthAndJun(text);
    if (name == u"評価点")
        return NumberText(number);
    if (named({u"小学校区", u"中学校区"})) {
        if (text.isEmpty())
            return kMissing;
        // Each school district has its own distance column: a district with 600 stored gets "
        // 600m" after its name, and a distance of 0 leaves the name alone.
        const double distance = c.number(name == u"小学校区" ? u"小学校距離" : u"中学校距離");
        return distance != 0 ? text + u' ' + NumberText(distance) + u'm' : text;
    }
    if (named({u"小学校距離", u"中学校距離", u"最寄施設距離"}))
        return unit(u"m", 0);
    if (name == u"確認予定日")
        return text.isEmpty() ? kMissing : Vb::Format(text, QStringLiteral("yyyy/mm/dd"));
    if (named({u"確認日", u"登録日"}))
        return Vb::IsDate(text) ? Vb::Format(Vb::CDateOnly(text), QStringLiteral("yyyy/mm/dd")) : kMissing;
    if (name == u"セットバック区分")
        return OrMissing(text);
    if (named({u"セットバック面積", u"セットバック距離"})) {
        if (number <= 0)
            return kMissing;
        return Vb::CStr(mShellTv::RoundUpDecimals(number, 2)) +
               (name == u"セットバック面積" ? QStringLiteral("平米") : QStringLiteral("m"));
    }
    // Comes after the named rules and gives "", not "---", so these keys leave no trace in the
    // mail.
    if (SilentColumn(name))
        return {};
    // By the column's type; a column the catalogue does not know reads as text.
    const Schema::ColumnDef *def = record.HasField(name) ? record.FieldColumn(name) : nullptr;
    const QString type = def ? def->type : QString();
    // For these counts 0 means not entered; for the other whole numbers below 0 is a value and is
    // shown.
    if (named({u"部屋数", u"階建", u"棟総戸数"}))
        return number == 0 ? kMissing : NumberText(number);
    // Here -1 is the mark for not entered. A Null reads as 0 and is shown as "0", unlike in a
    // double column, where it gives "".
    if (type == QLatin1String(Schema::kInteger) || type == QLatin1String(Schema::kLong) ||
        type == QLatin1String(Schema::kSingle) || type == QLatin1String(Schema::kAutoNumber))
        return number == -1 ? kMissing : NumberText(number);
    if (type == QLatin1String(Schema::kDouble))
        return text.isEmpty() ? QString() : (number == -1 ? kMissing : text);
    // A set flag reads "True", but an unset one reads "---" and not "False".
    if (type == QLatin1String(Schema::kYesNo))
        return number != 0 ? QStringLiteral("True") : kMissing;
    return OrMissing(text);
}

// Reads the parts file once and fills a copy for every selected property, in the order of the
// selection. A property that FillPropertyKeys cannot load adds nothing, but its position is still
// counted, so the line colours of the later ones do not shift.
QString cMatchingTemplate::PropertyBlock()
{
    const QString parts = LoadTextFile(TemplatePath(PartsBase(m_tempStyle)));
    QString block;
    for (qsizetype i = 0; i < m_selectBukkenNo.size(); ++i) {
        // Needed in every round, although parts does not change: FillPropertyKeys ends with
        // RemoveLeftoverKeys, which overwrites m_keyList.
        CollectKeys(parts);
        block += FillPropertyKeys(parts, m_selectBukkenNo.at(i), int(i + 1), m_datailFlg);
    }
    return block;
}

// The text for a step of FrameKey. Colours, header cells and the form belong to HTML and are "" in
// text mode, so the key is removed and no markup reaches a plain mail.
QString cMatchingTemplate::FrameValue(int step)
{
    const bool html = !m_textmode;
    const bool linkHeaders = html && (m_tempStyle == 5 || m_tempStyle == 6);
    switch (step) {
    case 0:
        return (m_tempStyle == 1 || m_tempStyle == 2) ? m_titleContents : QString();
    case 2:
        return PropertyBlock();
    case 3:
        return html ? gHomepageColors.EkiTitle : QString();
    case 7:
        return html ? gHomepageColors.EkiTitleFont : QString();
    case 11:
        return gCompanyEmail;
    case 13:
        // The button also closes the form that step 14 opens, so both steps carry the same
        // condition; if only one of them changed, a mail could hold half a form.
        return (m_tempStyle == 4 && html && gOutlookMode == 0)
                   ? QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>")
                   : QString();
    case 14:
        return (m_tempStyle == 4 && html && gOutlookMode == 0)
                   ? QStringLiteral("<FORM method=\"POST\" action=\"MAILTO:%1\" enctype=\"text/plain\">")
                         .arg(gCompanyEmail)
                   : QString();
    case 15:
        return gTrainName;
    case 16:
        return gStationName;
    case 17:
        return gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    // Steps 19 and 21 are two different keys with the same header cell.
    case 19:
    case 21:
        return linkHeaders ? HeaderCell(QStringLiteral("詳細")) : QString();
    case 23:
        return linkHeaders ? HeaderCell(QStringLiteral("スマートフォン")) : QString();
    default:
        return {};
    }
}

// Loads the frame of the current style and returns it without any keys. Keys that only
// FillWishKeys knows are removed too, so that method finds nothing to fill in the result. A
// missing frame raises, and so does a missing parts file if the frame asks for the property block.
QString cMatchingTemplate::ReadTemplate()
{
    QString text = LoadTextFile(TemplatePath(FrameBase(m_tempStyle)));
    // The order matters: the title and the property block go in at steps 0 and 2, so a frame key
    // contained in them is still filled by a later step. The loop stops as soon as no key is left.
    for (int step = 0; step <= 25; ++step) {
        if (!HasKeys(text))
            break;
        const char16_t *key = FrameKey(step);
        if (!key)
            continue;
        const QString name = QString::fromUtf16(key);
        // The value is worked out only where the key stands: the property block reads the parts file and
        // every record.
        if (!text.contains(name, Qt::CaseSensitive))
            continue;
        text.replace(name, FrameValue(step), Qt::CaseSensitive);
    }
    return RemoveLeftoverKeys(text);
}

// Reads one wish record of a customer into m_wish as finished texts. If either number does not
// parse or there is no such record, it returns before changing anything, and m_wish and m_wishKind
// keep what they held.
void cMatchingTemplate::LoadCustomerWish()
{
    bool custOk = false, wishOk = false;
    const qlonglong cust = m_custNo.toLongLong(&custOk);
    const qlonglong wish = m_kibouNo.toLongLong(&wishOk);
    if (!custOk || !wishOk)
        return;
    // The table depends on the selected data set. A table name cannot be a bound parameter, so it
    // is put into the statement in quotes, while the two numbers are bound.
    const QString table = Schema::DataSetTableName(QStringLiteral("B_顧客希望管理"), AppContext::SelectNumber());
    cRecordset rs = m_mainDatabase.OpenRecordset(
        QStringLiteral("SELECT * FROM \"%1\" WHERE 顧客番号 = ? AND 希望番号 = ?").arg(table), {cust, wish});
    if (rs.Eof())
        return;
    const WishRow row{rs};
    m_wishKind = long(row.number(u"物件種別"));
    QStringList &w = m_wish;
    // -1 and numbers beyond the table both read "---"; the range check has to come before at(),
    // which must not get an index outside the list.
    if (m_wishKind == -1)
        w[kKind] = kMissing;
    else if (m_wishKind >= 0 && m_wishKind < gKindTable.size())
        w[kKind] = gKindTable.at(m_wishKind).種別;
    else
        w[kKind] = kMissing;
    w[kItem] = row.orMissing(u"物件種目");
    w[kPrice] = Range(Bound(row.number(u"価格min"), QStringLiteral("万円")),
                      Bound(row.number(u"価格max"), QStringLiteral("万円")), kMissing);
    // A bound needs both the layout and a room count above 0. 2 with LDK and 3 with LDK give
    // "2LDK～3LDK"; if the upper one is incomplete, it is open and the text is "2LDK～ ".
    const auto layout = [&](const char16_t *rooms, const char16_t *plan) {
        const QString text = row.text(plan);
        const double count = row.number(rooms);
        return (!text.isEmpty() && count > 0) ? NumberText(count) + text : QStringLiteral(" ");
    };
    w[kLayout] = Range(layout(u"部屋数min", u"間取min"), layout(u"部屋数max", u"間取max"), kMissing);
    const QString sqm = QStringLiteral("平米");
    // Kind 1 shows no land area and kind 2, below, no building area, whatever the record holds in
    // those columns.
    w[kLand] = m_wishKind == 1
                   ? kMissing
                   : Range(Bound(row.number(u"面積min"), sqm), Bound(row.number(u"面積max"), sqm), kMissing);
    w[kBuilding] = m_wishKind == 2 ? kMissing
                                   : Range(Bound(row.number(u"建物面積min"), sqm),
                                           Bound(row.number(u"建物面積max"), sqm), kMissing);
    const long line = long(row.number(u"沿線番号"));
    if (line > -1) {
        if (line >= gRailLines.size()) {
            // A line the railway tables do not hold.
            w[kLine] = kMissing;
            w[kStation] = kMissing;
        } else {
            const RailLine &rail = gRailLines.at(line);
            w[kLine] = rail.沿線名.isEmpty() ? kMissing : rail.沿線名;
            // Cleared when a station number lies beyond the stations of the line. The whole range
            // then reads "---", and not just the end that could not be found.
            bool known = true;
            const auto station = [&](const char16_t *column) {
                const long no = long(row.number(column));
                if (no <= -1)
                    return QString();
                if (no >= rail.Stations.size()) {
                    known = false;
                    return QString();
                }
                const QString &name = rail.Stations.at(no).駅名;
                return name.isEmpty() ? QStringLiteral(" ") : name;
            };
            const QString first = station(u"駅番号min");
            const QString last = station(u"駅番号max");
            w[kStation] = known ? Range(first, last, kMissing) : kMissing;
        }
    } else {
        w[kLine] = kMissing;
    }
    const auto built = [&](const char16_t *column) {
        const QString t = row.text(column);
        // An absent date gives the single space that Range takes for an open end.
        return t.isEmpty() ? QStringLiteral(" ") : mShellTv::WesternToEraText(t);
    };
    w[kBuilt] = Range(built(u"築年月min"), built(u"築年月max"), kMissing);
    w[kBus] = row.orMissing(u"バス");
    const double walk = row.number(u"徒歩max");
    // 10 gives "10分以下". Only a negative limit reads "---"; 0 is shown as a limit.
    w[kWalk] = walk >= 0 ? NumberText(walk) + QStringLiteral("分以下") : kMissing;
    w[kAddress] = row.orMissing(u"住所");
    w[kPrimary] = row.orMissing(u"小学校区");
    w[kJunior] = row.orMissing(u"中学校区");
    w[kState] = row.orMissing(u"現状・予想");
    // With both ends open this is "", where the other ranges give "---". 5 alone as the lower end
    // gives "5%～ ".
    w[kYield] = Range(Bound(row.number(u"利回りmin"), QStringLiteral("%")),
                      Bound(row.number(u"利回りmax"), QStringLiteral("%")), QString());
}

// The text for a step of FillWishKeys. The four colours are given only in HTML mail of style 2;
// the wishes come ready-made from m_wish and are "" until LoadCustomerWish has found a record.
QString cMatchingTemplate::WishValue(int step) const
{
    if (ColourKey(step)) {
        if (m_tempStyle != 2 || m_textmode)
            return {};
        switch (step) {
        case 5:
            return gHomepageColors.EkiTitle;
        case 6:
            return gHomepageColors.EkiOddLine;
        case 9:
            return gHomepageColors.EkiTitleFont;
        // Only step 10 arrives here, since ColourKey lets no other number than 5, 6, 9 and 10 into
        // this switch.
        default:
            return gHomepageColors.EkiOddLineFont;
        }
    }
    const int wish = WishOfStep(step);
    return wish >= 0 ? m_wish.at(wish) : QString();
}

// Fills colours, wishes and four frame values into a text given by the caller, then removes all
// other keys. Steps that belong to none of the three groups, such as 35, are passed over.
QString cMatchingTemplate::FillWishKeys(const QString &text)
{
    QString out = text;
    for (int step = 5; step <= 43; ++step) {
        if (!HasKeys(out))
            break;
        QString key;
        QString value;
        if (const char16_t *colour = ColourKey(step)) {
            key = QString::fromUtf16(colour);
            value = WishValue(step);
        } else if (const int wish = WishOfStep(step); wish >= 0) {
            key = QString::fromUtf16(kWishKeys[wish]);
            value = WishValue(step);
        } else if (step == 11 || step == 15 || step == 16 || step == 17) {
            // The same values as in the frame.
            key = QString::fromUtf16(FrameKey(step));
            value = FrameValue(step);
        } else {
            continue;
        }
        // No check whether the key is present, as in ReadTemplate: the values used here are ready
        // in memory, and a key that is not there replaces nothing.
        out.replace(key, value, Qt::CaseSensitive);
    }
    return RemoveLeftoverKeys(out);
}

// Looks up the description for a pair of numbers in the table of the selected data set. No row
// gives ""; a failing query is not caught here and reaches the caller.
QString cMatchingTemplate::GetTemplateExplanation(long info, long mobileFlag)
{
    const QString table =
        Schema::DataSetTableName(QStringLiteral("帯送信用雛型説明マスタ"), AppContext::SelectNumber());
    cRecordset rs = m_mainDatabase.OpenRecordset(
        QStringLiteral("SELECT 説明 FROM \"%1\" WHERE 情報 = ? AND 携帯フラグ = ?").arg(table),
        {qlonglong(info), qlonglong(mobileFlag)});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("説明"));
}

// Takes out the title line only where 様向け directly follows the <B> tag, that is, where no name was
// filled in. A title with a name in between differs from this text and stays.
QString cMatchingTemplate::RemoveTitleLine(const QString &text)
{
    QString out = text;
    return out.remove(QStringLiteral("<P ALIGN=center><FONT size=5><B>様向け　物件情報</B></FONT></P>"),
                      Qt::CaseSensitive);
}

// Searches for the end of the title only, so it works with any name before 様向け. The note goes in
// as it is, as HTML. A text without the title is returned unchanged, which includes one whose
// title RemoveTitleLine has already taken out.
QString cMatchingTemplate::InsertTitleNote(const QString &text, const QString &note)
{
    const QString title = QStringLiteral("様向け　物件情報</B></FONT></P>");
    QString out = text;
    return out.replace(title, title + QStringLiteral("<p>") + note + QStringLiteral("<br>"), Qt::CaseSensitive);
}
