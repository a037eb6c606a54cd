#include "mail/cMatchingTemplate.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral("cMatchingTemplate");

// The shortest run between "[[ %" and "% ]]" on one line: a key never spans CR or LF.
const QRegularExpression &KeyPattern()
{
    static const QRegularExpression re(QStringLiteral("\\[\\[ %[^\\r\\n]*?% \\]\\]"));
    return re;
}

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

[[noreturn]] void RaiseNotFound(const QString &path)
{
    Err::Raise(53, Err::StandardDescription(53) + u'\n' + path, kSource);
}

// The frame keys in the order they are filled; a step without a key does nothing.
const char16_t *FrameKey(int step)
{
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
    return QStringLiteral("<TH align=\"middle\"><FONT color=\"%1\" size=\"2\">%2</FONT></TH>")
        .arg(gHomepageColors.EkiTitleFont, caption);
}

// The wish texts, each filling the key of its name.
enum Wish {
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

const char16_t *const kWishKeys[kWishCount] = {
    u"[[ %希望種別% ]]",     u"[[ %希望種目% ]]",     u"[[ %希望価格% ]]",       u"[[ %希望間取% ]]",
    u"[[ %希望土地面積% ]]", u"[[ %希望建物面積% ]]", u"[[ %希望沿線名% ]]",     u"[[ %希望駅名% ]]",
    u"[[ %希望築年月% ]]",   u"[[ %希望バス% ]]",     u"[[ %希望徒歩% ]]",       u"[[ %希望住所% ]]",
    u"[[ %希望小学校区% ]]", u"[[ %希望中学校区% ]]", u"[[ %希望現状・予想% ]]", u"[[ %希望利回り% ]]",
};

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

const QString kMissing = QStringLiteral("---");
const QString kOpenRange = QStringLiteral(" ～ ");

// The column's value as text and as its leading number.
struct WishRow
{
    const cRecordset &rs;
    QString text(const char16_t *name) const
    {
        const QVariant v = rs.Field(QString::fromUtf16(name));
        return v.isNull() ? QString() : Vb::CStr(v);
    }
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

QString Bound(double value, const QString &unit)
{
    return value > 0 ? NumberText(value) + unit : QStringLiteral(" ");
}

QString Range(const QString &low, const QString &high, const QString &whenOpen)
{
    const QString r = low + QStringLiteral("～") + high;
    return r == kOpenRange ? whenOpen : r;
}
} // namespace

cMatchingTemplate::cMatchingTemplate() : m_wish(kWishCount)
{
    mShellTv::OpenMainDatabase(m_mainDatabase);
}

cMatchingTemplate::~cMatchingTemplate() = default;

QString cMatchingTemplate::TemplatePath(const QString &baseName) const
{
    const QString path = gAppPath + QStringLiteral("B_Temp/TempMail/") + baseName +
                         (m_textmode ? QStringLiteral(".txt") : QStringLiteral(".html"));
    const QString found = FileCase::Find(path);
    return found.isEmpty() ? path : found;
}

QStringList cMatchingTemplate::ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseNotFound(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseNotFound(path);
    file.close();
    // Code-page 932 trail bytes are never CR or LF, so the decoded text splits as the bytes would.
    const QString text = Cp932::Decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = n;
        lines << text.mid(start, end - start);
        start = end + 1;
        if (end < n && start < n && text.at(start) == u'\n')
            ++start;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return lines;
}

QString cMatchingTemplate::LoadTextFile(const QString &path)
{
    QString out;
    for (const QString &line : ReadLines(path))
        out += line + QStringLiteral("\r\n");
    return out;
}

bool cMatchingTemplate::CollectKeys(const QString &text)
{
    m_keyList.clear();
    for (auto it = KeyPattern().globalMatch(text); it.hasNext();)
        m_keyList << it.next().captured(0);
    return !m_keyList.isEmpty();
}

bool cMatchingTemplate::HasKeys(const QString &text)
{
    return KeyPattern().match(text).hasMatch();
}

QString cMatchingTemplate::RemoveLeftoverKeys(const QString &text)
{
    QString out = text;
    if (CollectKeys(out))
        for (const QString &key : std::as_const(m_keyList))
            out.replace(key, QString(), Qt::CaseSensitive);
    return out;
}

QString cMatchingTemplate::FillPropertyKeys(const QString &parts, const QString &bukkenNo, int, bool)
{
    bool isNumber = false;
    const qlonglong number = bukkenNo.toLongLong(&isNumber);
    if (!isNumber)
        return {};
    const QVariant found =
        m_mainDatabase.Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 物件番号 = ?"), {number});
    if (!found.isValid() || found.isNull())
        return {};
    return RemoveLeftoverKeys(parts);
}

QString cMatchingTemplate::PropertyBlock()
{
    const QString parts = LoadTextFile(TemplatePath(PartsBase(m_tempStyle)));
    QString block;
    for (qsizetype i = 0; i < m_selectBukkenNo.size(); ++i) {
        CollectKeys(parts);
        block += FillPropertyKeys(parts, m_selectBukkenNo.at(i), int(i + 1), m_datailFlg);
    }
    return block;
}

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
    case 19:
    case 21:
        return linkHeaders ? HeaderCell(QStringLiteral("詳細")) : QString();
    case 23:
        return linkHeaders ? HeaderCell(QStringLiteral("スマートフォン")) : QString();
    default:
        return {};
    }
}

QString cMatchingTemplate::ReadTemplate()
{
    QString text = LoadTextFile(TemplatePath(FrameBase(m_tempStyle)));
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

void cMatchingTemplate::LoadCustomerWish()
{
    bool custOk = false, wishOk = false;
    const qlonglong cust = m_custNo.toLongLong(&custOk);
    const qlonglong wish = m_kibouNo.toLongLong(&wishOk);
    if (!custOk || !wishOk)
        return;
    const QString table = Schema::DataSetTableName(QStringLiteral("B_顧客希望管理"), AppContext::SelectNumber());
    cRecordset rs = m_mainDatabase.OpenRecordset(
        QStringLiteral("SELECT * FROM \"%1\" WHERE 顧客番号 = ? AND 希望番号 = ?").arg(table), {cust, wish});
    if (rs.Eof())
        return;
    const WishRow row{rs};
    m_wishKind = long(row.number(u"物件種別"));
    QStringList &w = m_wish;
    if (m_wishKind == -1)
        w[kKind] = kMissing;
    else if (m_wishKind >= 0 && m_wishKind < gKindTable.size())
        w[kKind] = gKindTable.at(m_wishKind).種別;
    else
        w[kKind] = kMissing;
    w[kItem] = row.orMissing(u"物件種目");
    w[kPrice] = Range(Bound(row.number(u"価格min"), QStringLiteral("万円")),
                      Bound(row.number(u"価格max"), QStringLiteral("万円")), kMissing);
    const auto layout = [&](const char16_t *rooms, const char16_t *plan) {
        const QString text = row.text(plan);
        const double count = row.number(rooms);
        return (!text.isEmpty() && count > 0) ? NumberText(count) + text : QStringLiteral(" ");
    };
    w[kLayout] = Range(layout(u"部屋数min", u"間取min"), layout(u"部屋数max", u"間取max"), kMissing);
    const QString sqm = QStringLiteral("平米");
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
        return t.isEmpty() ? QStringLiteral(" ") : mShellTv::WesternToEraText(t);
    };
    w[kBuilt] = Range(built(u"築年月min"), built(u"築年月max"), kMissing);
    w[kBus] = row.orMissing(u"バス");
    const double walk = row.number(u"徒歩max");
    w[kWalk] = walk >= 0 ? NumberText(walk) + QStringLiteral("分以下") : kMissing;
    w[kAddress] = row.orMissing(u"住所");
    w[kPrimary] = row.orMissing(u"小学校区");
    w[kJunior] = row.orMissing(u"中学校区");
    w[kState] = row.orMissing(u"現状・予想");
    w[kYield] = Range(Bound(row.number(u"利回りmin"), QStringLiteral("%")),
                      Bound(row.number(u"利回りmax"), QStringLiteral("%")), QString());
}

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
        default:
            return gHomepageColors.EkiOddLineFont;
        }
    }
    const int wish = WishOfStep(step);
    return wish >= 0 ? m_wish.at(wish) : QString();
}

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
        out.replace(key, value, Qt::CaseSensitive);
    }
    return RemoveLeftoverKeys(out);
}

QString cMatchingTemplate::GetTemplateExplanation(long info, long mobileFlag)
{
    const QString table =
        Schema::DataSetTableName(QStringLiteral("帯送信用雛型説明マスタ"), AppContext::SelectNumber());
    cRecordset rs = m_mainDatabase.OpenRecordset(
        QStringLiteral("SELECT 説明 FROM \"%1\" WHERE 情報 = ? AND 携帯フラグ = ?").arg(table),
        {qlonglong(info), qlonglong(mobileFlag)});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("説明"));
}

QString cMatchingTemplate::RemoveTitleLine(const QString &text)
{
    QString out = text;
    return out.remove(QStringLiteral("<P ALIGN=center><FONT size=5><B>様向け　物件情報</B></FONT></P>"),
                      Qt::CaseSensitive);
}

QString cMatchingTemplate::InsertTitleNote(const QString &text, const QString &note)
{
    const QString title = QStringLiteral("様向け　物件情報</B></FONT></P>");
    QString out = text;
    return out.replace(title, title + QStringLiteral("<p>") + note + QStringLiteral("<br>"), Qt::CaseSensitive);
}
