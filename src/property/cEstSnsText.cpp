#include "property/cEstSnsText.h"

#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/CodeValues.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"
#include "data/mShellTvText.h"
#include "property/EstFieldRules.h"
#include "property/cImageSlots.h"

#include <QFileInfo>

namespace EstSns {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

using Utf8Text::S;

QString noCrLf(QString text)
{
    return text.remove(kCrLf);
}

// The entries of one text, label and value line each.
class Writer
{
public:
    void Add(const QString &label, const QString &value) { m_text += label + kCrLf + value + kCrLf; }
    void Add(const char *label, const QString &value) { Add(S(label), value); }
    QString &Text() { return m_text; }

private:
    QString m_text;
};

// The property row read the way the text wants its fields: Null as "", numbers from the start of the text.
class Row
{
public:
    explicit Row(const cRecordset &rs) : m_rs(rs) {}

    QString Raw(const QString &name) const { return m_rs.Text(name); }
    QString Raw(const char *name) const { return Raw(S(name)); }
    // Text value: CR LF pairs removed, nothing trimmed.
    QString TextValue(const char *name) const { return noCrLf(Raw(name)); }
    // Trimmed text value: the spaces at both ends first, then CR LF pairs.
    QString Trimmed(const char *name) const { return noCrLf(Vb::Trim(Raw(name))); }
    QString Trimmed(const QString &name) const { return noCrLf(Vb::Trim(Raw(name))); }
    // Trimmed text: line breaks kept.
    QString TrimOnly(const char *name) const { return Vb::Trim(Raw(name)); }
    QString TrimOnly(const QString &name) const { return Vb::Trim(Raw(name)); }
    double Number(const char *name) const { return Vb::Val(Raw(name)); }
    double Number(const QString &name) const { return Vb::Val(Raw(name)); }
    bool IsTrue(const char *name) const
    {
        const QVariant v = m_rs.Field(S(name));
        return !v.isNull() && Vb::IsNumeric(v) && Vb::CDbl(v) == -1.;
    }
    // A whole number of the field's text: Null and "" cannot be converted.
    qint32 Whole(const char *name) const { return Vb::CInt(QVariant(Raw(name))); }
    qint32 Long(const char *name) const { return Vb::CLng(QVariant(Raw(name))); }

private:
    const cRecordset &m_rs;
};

QString unitValue(double number, const QString &unit)
{
    return number > 0 ? EstFieldRules::PlainText(number) + unit : QString();
}

QString yen(double number)
{
    return Vb::Format(QVariant(number), QStringLiteral("###,##0")) + S("円");
}

QString amount(double number)
{
    return number > 0 ? mShellTv::FormatAmount(QVariant(number), 4) + S("万円") : QString();
}

bool in(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

QString tsubo(double area)
{
    return SysLib::SquareMetersToTsubo(EstFieldRules::PlainText(area));
}

// ---------------------------------------------------------------------------------------------------------------
// Identity, transport, price and outline

QString transport(const Row &r)
{
    const QString line = Vb::Trim(r.Raw("沿線")), station = Vb::Trim(r.Raw("駅名"));
    if (line.isEmpty() || station.isEmpty())
        return {};
    QString value = line + QLatin1Char(' ') + station;
    const double bus = r.Number("バス"), walk = r.Number("徒歩");
    if (bus > 0) {
        if (walk > 0)
            value +=
                S("バス") + EstFieldRules::PlainText(bus) + S("分 停歩") + EstFieldRules::PlainText(walk) + S("分");
    } else if (walk > 0) {
        value += S("徒歩") + EstFieldRules::PlainText(walk) + S("分");
    }
    return value;
}

QString nearestStop(const Row &r)
{
    if (Vb::Trim(r.Raw("バス停名")).isEmpty() || Vb::Trim(r.Raw("バス停種別")).isEmpty())
        return {};
    QString value = r.Trimmed("バス停名");
    if (!Vb::Trim(r.Raw("バス停手段")).isEmpty() && r.Number("バス停時間") > 0) {
        value += QLatin1Char(' ') + r.Trimmed("バス停手段") + unitValue(r.Number("バス停時間"), S("分"));
        if (r.Number("最寄施設距離") != 0)
            value += QLatin1Char(' ') + EstFieldRules::PlainText(r.Number("最寄施設距離")) + QLatin1Char('m');
    }
    return value;
}

QString layout(const Row &r)
{
    QString value;
    if (r.Number("部屋数") > 0)
        value = EstFieldRules::PlainText(r.Number("部屋数"));
    value += Vb::Trim(r.Raw("間取"));
    const QString extra = Vb::Trim(r.Raw("間取予備"));
    if (!extra.isEmpty())
        value += S("＋") + extra;
    return value;
}

QString address(const Row &r)
{
    if (Vb::Trim(r.Raw("住所2")).isEmpty())
        return r.Trimmed("住所1");
    QString first = r.Trimmed("住所1"), second = r.Trimmed("住所2");
    if (!first.isEmpty()) {
        first = WidthConv::ToNarrow(first);
        if (first.size() > 1 && first.endsWith(QLatin1Char('-')))
            first.chop(1);
    }
    if (!second.isEmpty()) {
        second = WidthConv::ToNarrow(second);
        if (second.size() > 1 && second.startsWith(QLatin1Char('-')))
            second.remove(0, 1);
    }
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    const QChar last = first.back();
    return last.isDigit() && last.unicode() < 0x80 ? first + QLatin1Char('-') + second : first + second;
}

QString buildDate(const Row &r, const char *name)
{
    const QString t = Vb::Trim(r.Raw(name));
    if (!t.isEmpty() && t.size() > 5)
        return r.Trimmed(name);
    return gTikunenNoInputMode == 1 ? gTikunenNoInputText : QString();
}

QString handOver(const Row &r, const QDate &today)
{
    const QString date = Vb::Trim(r.Raw("引渡年月"));
    if (date.isEmpty())
        return {};
    if (today.toString(QStringLiteral("yyyy/MM/dd")) > date) {
        const QString when = r.Raw("引渡時期");
        return when == S("期日指定") || when.isEmpty() ? S("即時") : QString();
    }
    return r.Trimmed("引渡年月");
}

void identityEntries(Writer &w, const Row &r, int kind, const QDate &today)
{
    w.Add("物件番号", mShellTv::AddBukkenText(r.Raw("物件番号")));
    w.Add("物件コード", r.TextValue("物件コード"));
    w.Add("種目", r.TextValue("種目"));
    w.Add("区分", r.TextValue("区分"));
    w.Add("沿線", r.Trimmed("沿線"));
    w.Add("交通", transport(r));
    w.Add("駅名", r.Trimmed("駅名"));
    w.Add("バス", unitValue(r.Number("バス"), S("分")));
    w.Add("徒歩", unitValue(r.Number("徒歩"), S("分")));
    w.Add("車", unitValue(r.Number("車"), S("分")));
    w.Add("最寄施設、バス停", nearestStop(r));
    w.Add("価格", amount(r.Number("価格")));
    w.Add("坪単価", in(kind, {2, 4}) ? unitValue(r.Number("坪単価"), S("万円")) : QString());
    const bool flat = in(kind, {1, 4});
    w.Add("管理費", flat && r.Number("管理費") > 0 ? yen(r.Number("管理費")) : QString());
    w.Add("修繕積立費", flat && r.Number("修繕積立費") > -1 ? yen(r.Number("修繕積立費")) : QString());
    const bool building = in(kind, {0, 1, 3, 4});
    const bool business = in(kind, {3, 4});
    w.Add("消費税", building ? r.Trimmed("消費税") : QString());
    w.Add("現状・予想", business ? r.Trimmed("現状・予想") : QString());
    w.Add("利回り", business ? unitValue(r.Number("利回り"), S("％")) : QString());
    w.Add("年間収入", business ? amount(r.Number("年間収入")) : QString());
    w.Add("広告可", r.IsTrue("広告可") ? S("広告可") : S("広告不可"));
    w.Add("HP公開", r.IsTrue("HP公開") ? S("HP公開可") : S("HP公開不可"));
    const double cls = r.Number("物件分類");
    w.Add("物件分類", cls >= 0 && cls <= 3 && cls == std::floor(cls) ? Code::BunruiName(int(cls)) : QString());
    w.Add("物件名", r.Trimmed("物件名"));
    w.Add("物件名フリガナ", r.Trimmed("物件名フリガナ"));
    const bool rooms = in(kind, {0, 1, 4});
    w.Add("間取", rooms ? layout(r) : QString());
    w.Add("間取詳細", rooms ? r.Trimmed("間取詳細") : QString());
    w.Add("間取予備", rooms ? mShellTv::StripLineBreaks(r.Raw("間取予備"), true) : QString());
    w.Add("郵便番号", r.Trimmed("郵便番号"));
    w.Add("住所", r.Trimmed("住所1"));
    w.Add("住所詳細", address(r));
    const QString room = r.Raw("号室");
    w.Add("号室", Vb::Trim(room).isEmpty() ? QString() : noCrLf(Vb::Trim(room + S("号室"))));
    w.Add("和暦築年月", building ? buildDate(r, "和暦築年月") : QString());
    w.Add("西暦築年月", building ? buildDate(r, "西暦築年月") : QString());
    w.Add("引渡時期", r.Trimmed("引渡時期"));
    w.Add("引渡年月", handOver(r, today));
    w.Add("現況", r.Trimmed("現況"));
    const double total = r.Number("階建"), above = r.Number("地上階"), below = r.Number("地下階");
    w.Add("階建", in(kind, {1, 3, 4}) && total != 0 ? EstFieldRules::PlainText(total) + S("階建") : QString());
    w.Add("地上階", building && above > 0 ? S("地上") + EstFieldRules::PlainText(above) + S("階") : QString());
    w.Add("地下階", building && below > 0 ? S("地下") + EstFieldRules::PlainText(below) + S("階") : QString());
    w.Add("階/階建", building ? SysLib::FormatFloors(qint16(kind), Vb::CInt(QVariant(above)), Vb::CInt(QVariant(below)),
                                                     Vb::CInt(QVariant(total)))
                              : QString());
    w.Add("駐車場", building ? r.Trimmed("駐車場") : QString());
    w.Add("駐車場月額", flat && r.Number("駐車場月額") > -1 ? yen(r.Number("駐車場月額")) : QString());
    w.Add("建築条件", in(kind, {2, 4}) ? r.Trimmed("建築条件") : QString());
    w.Add("計測方法", r.Trimmed("計測方法"));
}

// ---------------------------------------------------------------------------------------------------------------
// Area, legal, lease, date, selection and road access

void areaEntries(Writer &w, const QString &label, double a, bool shown)
{
    const bool has = shown && a > 0;
    w.Add(label, has ? EstFieldRules::PlainText(a) + S("㎡") : QString());
    w.Add(label + S("(坪)"), has ? tsubo(a) + S("坪") : QString());
    w.Add(label + S("㎡(坪)"), has ? EstFieldRules::PlainText(a) + S("㎡(") + tsubo(a) + S("坪)") : QString());
}

QString dateText(const QString &text)
{
    if (text.isEmpty() || !Vb::IsDate(QVariant(text)))
        return text;
    return Vb::Format(QVariant(Vb::CDate(QVariant(text))), QStringLiteral("yyyy/mm/dd"));
}

QString specialSelections(const Row &r, const cDatabase &db, int kind)
{
    cRecordset list =
        db.OpenRecordset(S("SELECT * FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 表示順番 ASC"), {kind > 2 ? 1 : 0});
    const QString code = r.Raw("特選コード");
    QString value;
    bool any = false;
    for (int i = 0; !list.Eof(); ++i, list.MoveNext()) {
        if (i < code.size() && code.at(i) == QLatin1Char('1')) {
            value += noCrLf(list.Text(S("特選名称"))) + S("、");
            any = true;
        }
    }
    if (any)
        value.chop(1);
    return value;
}

QString school(const Row &r, const char *district, const char *distance)
{
    QString value = r.Trimmed(district);
    if (r.Number(distance) != 0 && !Vb::Trim(r.Raw(district)).isEmpty())
        value += QLatin1Char(' ') + EstFieldRules::PlainText(r.Number(distance)) + QLatin1Char('m');
    return value;
}

QString road(const Row &r, int n)
{
    const QString k = QString::number(n);
    QString value = r.TrimOnly(S("接道方向") + k);
    const QString width = r.TrimOnly(S("幅員") + k);
    if (Vb::Val(width) > 0)
        value += (value.isEmpty() ? QString() : QStringLiteral(" ")) + width + S("m(幅員)");
    const QString type = r.TrimOnly(S("接道種別") + k);
    if (!type.isEmpty())
        value += (value.isEmpty() ? QString() : QStringLiteral(" ")) + type;
    const QString designation = r.TrimOnly(S("位置指定") + k);
    if (!designation.isEmpty())
        value += (value.isEmpty() ? S("位置指定") : S(" 位置指定")) + designation;
    const QString front = r.TrimOnly(S("接面") + k);
    if (Vb::Val(front) > 0)
        value += (value.isEmpty() ? QString() : QStringLiteral(" ")) + front + S("m(接面)");
    return noCrLf(value);
}

void landEntries(Writer &w, const Row &r, int kind, int windowKind, const cDatabase &db)
{
    const bool land = kind != 1;
    areaEntries(w, S("土地面積"), r.Number("土地面積"), land);
    areaEntries(w, S("建物面積"), r.Number("建物面積"), true);
    const double privateRoad = r.Number("私道面積");
    w.Add("私道面積", land ? SysLib::FormatAreaText(privateRoad, 1, false) : QString());
    w.Add("私道面積(坪)", land ? SysLib::FormatAreaText(privateRoad, 2, false) : QString());
    w.Add("私道面積㎡(坪)", land ? SysLib::FormatAreaText(privateRoad, 3, false) : QString());
    const bool flat = in(kind, {1, 4});
    areaEntries(w, S("バルコニ面積"), r.Number("バルコニ面積"), flat);
    w.Add("バルコニ方向", flat ? r.TextValue("方向") : QString());
    const bool ratios = windowKind != 1;
    for (int n = 1; n <= 2; ++n) {
        const QString k = QString::number(n);
        w.Add(S("建ぺい率") + k, ratios ? unitValue(r.Number(S("建ぺい率") + k), S("％")) : QString());
        w.Add(S("容積率") + k, ratios ? unitValue(r.Number(S("容積率") + k), S("％")) : QString());
        w.Add(S("用途地域") + k, r.TrimOnly(S("用途地域") + k));
    }
    w.Add("地目", land ? r.Trimmed("地目") : QString());
    w.Add("建物構造", kind != 2 ? r.Trimmed("建物構造") : QString());
    w.Add("都市計画", land ? r.Trimmed("都市計画") : QString());
    w.Add("国土法届出", r.Trimmed("国土法届出"));
    w.Add("土地権利", r.Trimmed("土地権利"));
    auto part = [&](const char *name, const QString &unit, bool twoDigits) {
        const double v = r.Number(name);
        if (v <= 0)
            return QString();
        return noCrLf((twoDigits ? Vb::Format(QVariant(v), QStringLiteral("0#")) : EstFieldRules::PlainText(v)) + unit);
    };
    w.Add("借地期間年月", land ? part("借地期間年", S("年"), false) + part("借地期間月", S("ヶ月"), false) : QString());
    w.Add("借地期限年月", land ? part("借地期限年", S("年"), false) + part("借地期限月", S("月"), true) : QString());
    w.Add("借地料", land && r.Number("借地料") > -1 ? yen(r.Number("借地料")) : QString());
    w.Add("棟総戸数",
          in(kind, {1, 3, 4}) && r.Number("棟総戸数") > 0 ? EstFieldRules::PlainText(r.Number("棟総戸数")) : QString());
    w.Add("登録日", dateText(r.TrimOnly("登録日")));
    w.Add("確認日", dateText(r.TrimOnly("確認日")));
    w.Add("確認予定日", dateText(r.Raw("確認予定日")));
    w.Add("編集日", dateText(r.TrimOnly("編集日")));
    w.Add("特選項目", specialSelections(r, db, kind));
    w.Add("特色", r.Trimmed("特色"));
    w.Add("小学校区", school(r, "小学校区", "小学校距離"));
    w.Add("中学校区", school(r, "中学校区", "中学校距離"));
    w.Add("取引態様", r.Trimmed("取引態様"));
    w.Add("業者取引態様", r.Trimmed("業者取引態様"));
    w.Add("手数料", noCrLf(r.TrimOnly("手数料") + r.TrimOnly("手数料単位")));
    for (int n = 2; n <= 3; ++n) {
        const QString k = QString::number(n);
        w.Add(S("沿線") + k, r.Trimmed(S("沿線") + k));
        w.Add(S("駅名") + k, r.Trimmed(S("駅名") + k));
        for (const char *t : {"バス", "徒歩", "車"})
            w.Add(S(t) + k, unitValue(r.Number(S(t) + k), S("分")));
    }
    w.Add("建築確認番号", r.Trimmed("建築確認番号"));
    w.Add("接道状況", land ? r.Trimmed("接道状況") : QString());
    for (int n = 1; n <= 4; ++n)
        w.Add(S("接道") + QString::number(n), road(r, n));
}

// ---------------------------------------------------------------------------------------------------------------
// Costs, remarks, management and brokers

void costEntries(Writer &w, const Row &r, int kind)
{
    for (int n = 1; n <= 4; ++n) {
        const QString k = QString::number(n);
        const QString name = Vb::Trim(r.Raw(S("諸費用名") + k));
        const double cost = r.Number(S("諸費用額") + k);
        w.Add(S("諸費用") + k, !name.isEmpty() && cost > -1 ? noCrLf(name + yen(cost)) : QString());
    }
    w.Add("特記事項", r.Trimmed("特記事項"));
    w.Add("備考", in(kind, {3, 4}) ? r.Trimmed("備考") : QString());
    w.Add("Webコメント", r.Trimmed("Webコメント"));
    w.Add("メモ", r.Trimmed("メモ"));
    const bool flat = in(kind, {1, 4});
    for (const char *m : {"管理組合", "管理形態", "管理人状況", "管理会社"})
        w.Add(m, flat ? r.Trimmed(m) : QString());
    w.Add("地勢", r.Trimmed("地勢"));
    const bool setback = in(kind, {0, 2, 3});
    const double area = r.Number("セットバック面積"), distance = r.Number("セットバック距離");
    w.Add("セットバック区分", setback ? r.TextValue("セットバック区分") : QString());
    const bool hasArea = setback && area > 0;
    const QString rounded =
        hasArea ? EstFieldRules::PlainText(mShellTv::RoundUpDecimals(QVariant(area), 2).toDouble()) : QString();
    const QString tsuboUp = hasArea ? SysLib::SquareMetersToTsuboUp(EstFieldRules::PlainText(area)) : QString();
    w.Add("セットバック面積", hasArea ? rounded + S("㎡") : QString());
    w.Add("セットバック面積(坪)", hasArea ? tsuboUp + S("坪") : QString());
    w.Add("セットバック面積㎡(坪)", hasArea ? rounded + S("㎡(") + tsuboUp + S("坪)") : QString());
    w.Add("セットバック距離",
          setback && distance > 0
              ? EstFieldRules::PlainText(mShellTv::RoundUpDecimals(QVariant(distance), 2).toDouble()) + QLatin1Char('m')
              : QString());
    w.Add("セットバック",
          setback ? SysLib::FormatSetback(r.Raw("セットバック区分"), float(area), float(distance), false) : QString());
    w.Add("ポータル公開", r.IsTrue("ポータル公開") ? S("ポータル公開可") : S("ポータル公開不可"));
    for (const char *side : {"元付業者", "客付業者"})
        for (const char *f : {"名", "Tel", "Fax", "Email", "URL"})
            w.Add(S(side) + S(f), r.Trimmed(S(side) + S(f)));
    w.Add("担当者", r.Trimmed("担当者"));
    w.Add("レインズ番号", r.Trimmed("レインズ番号"));
    w.Add("number", EstFieldRules::PlainText(r.Number("物件番号")));
}

// ---------------------------------------------------------------------------------------------------------------
// Images

bool flagAt(const QVector<cImageSlots::PhotoPage> &table, int index)
{
    const int page = index / 5;
    if (page >= table.size())
        Err::Raise(9);
    return table[page][index % 5];
}

void imageEntries(Writer &w, const Row &r, const Input &in)
{
    const qint32 no = r.Long("物件番号");
    const qint32 cls = r.Whole("物件分類");
    const cImageSlots &s = *in.publication;
    auto entry = [&](const QString &label, qint32 slot, bool hp, bool member) {
        w.Add(label, ExistingFile(in.images->ImagePath(no, slot, cls, hp, member ? 1 : 0)));
    };
    static const int planSlots[] = {1, 2, 11, 12};
    for (int n = 0; n < 4; ++n)
        entry(S("間取") + QString::number(n + 1), planSlots[n], s.mMadoriKokai[n / 2][n % 2],
              s.mMadoriKaiin[n / 2][n % 2]);
    w.Add("ロゴ", ExistingFile(in.appPath + in.images->ICONSourcePath() + QStringLiteral("Logo.bmp")));
    for (int k = 1; k <= 20; ++k)
        entry(S("写真") + QString::number(k), k <= 5 ? k + 3 : k + 7, flagAt(s.mPhotoKokai, k - 1),
              flagAt(s.mPhotoKaiin, k - 1));
}

void imageTableEntries(Writer &w, const Row &r, const Input &in)
{
    const qint32 no = r.Long("物件番号");
    cRecordset rows = in.db->OpenRecordset(S("SELECT * FROM 画像マスタ WHERE 物件番号=? AND (種類=0 OR 種類=1 OR "
                                             "種類=2 OR 種類=5) ORDER BY 種類 ASC,表示順 ASC"),
                                           {no});
    for (; !rows.Eof(); rows.MoveNext()) {
        const int kind = Vb::CInt(QVariant(rows.Text(S("種類"))));
        if (kind != 1 && kind != 2 && kind != 5)
            continue;
        const bool hp = Vb::Val(rows.Text(S("公開"))) != 0;
        const qint32 member = Vb::CInt(QVariant(Vb::Val(rows.Text(S("画像公開")))));
        const qint32 cls = r.Whole("物件分類");
        QString label, path;
        if (kind == 5) {
            label = S("動画");
            path = in.images->MoviePath(no, cls, hp, member);
        } else {
            const QString order = rows.Text(S("表示順"));
            const qint32 n = Vb::CInt(QVariant(order));
            const qint32 slot = kind == 1 ? (n < 3 ? n : n + 8) : (n < 6 ? n + 3 : n + 7);
            label = (kind == 1 ? S("間取") : S("写真")) + order;
            path = in.images->ImagePath(no, slot, cls, hp, member);
        }
        const QString found = ExistingFile(path);
        if (!found.isEmpty())
            w.Add(label, found);
    }
}

const char *const kLabels[] = {"物件番号",
                               "物件コード",
                               "種目",
                               "区分",
                               "沿線",
                               "交通",
                               "駅名",
                               "バス",
                               "徒歩",
                               "車",
                               "最寄施設、バス停",
                               "価格",
                               "坪単価",
                               "管理費",
                               "修繕積立費",
                               "消費税",
                               "現状・予想",
                               "利回り",
                               "年間収入",
                               "広告可",
                               "HP公開",
                               "物件分類",
                               "物件名",
                               "物件名フリガナ",
                               "間取",
                               "間取詳細",
                               "間取予備",
                               "郵便番号",
                               "住所",
                               "住所詳細",
                               "号室",
                               "和暦築年月",
                               "西暦築年月",
                               "引渡時期",
                               "引渡年月",
                               "現況",
                               "階建",
                               "地上階",
                               "地下階",
                               "階/階建",
                               "駐車場",
                               "駐車場月額",
                               "建築条件",
                               "計測方法",
                               "土地面積",
                               "土地面積(坪)",
                               "土地面積㎡(坪)",
                               "建物面積",
                               "建物面積(坪)",
                               "建物面積㎡(坪)",
                               "私道面積",
                               "私道面積(坪)",
                               "私道面積㎡(坪)",
                               "バルコニ面積",
                               "バルコニ面積(坪)",
                               "バルコニ面積㎡(坪)",
                               "バルコニ方向",
                               "建ぺい率1",
                               "容積率1",
                               "用途地域1",
                               "建ぺい率2",
                               "容積率2",
                               "用途地域2",
                               "地目",
                               "建物構造",
                               "都市計画",
                               "国土法届出",
                               "土地権利",
                               "借地期間年月",
                               "借地期限年月",
                               "借地料",
                               "棟総戸数",
                               "登録日",
                               "確認日",
                               "確認予定日",
                               "編集日",
                               "特選項目",
                               "特色",
                               "小学校区",
                               "中学校区",
                               "取引態様",
                               "業者取引態様",
                               "手数料",
                               "沿線2",
                               "駅名2",
                               "バス2",
                               "徒歩2",
                               "車2",
                               "沿線3",
                               "駅名3",
                               "バス3",
                               "徒歩3",
                               "車3",
                               "建築確認番号",
                               "接道状況",
                               "接道1",
                               "接道2",
                               "接道3",
                               "接道4",
                               "諸費用1",
                               "諸費用2",
                               "諸費用3",
                               "諸費用4",
                               "特記事項",
                               "備考",
                               "Webコメント",
                               "メモ",
                               "管理組合",
                               "管理形態",
                               "管理人状況",
                               "管理会社",
                               "地勢",
                               "セットバック区分",
                               "セットバック面積",
                               "セットバック面積(坪)",
                               "セットバック面積㎡(坪)",
                               "セットバック距離",
                               "セットバック",
                               "元付業者名",
                               "元付業者Tel",
                               "元付業者Fax",
                               "元付業者Email",
                               "元付業者URL",
                               "客付業者名",
                               "客付業者Tel",
                               "客付業者Fax",
                               "客付業者Email",
                               "客付業者URL",
                               "担当者",
                               "レインズ番号"};

bool withImages(const QString &service)
{
    return service != QLatin1String("twitter") && service != QLatin1String("youtube");
}

} // namespace

QStringList Services()
{
    return {QStringLiteral("twitter"), QStringLiteral("blog"), QStringLiteral("facebook"), QStringLiteral("youtube")};
}

QString ExistingFile(const QString &path)
{
    const QString found = FileCase::Find(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

QString LabelOnlyText(const QString &service)
{
    QString text;
    for (const char *label : kLabels)
        text += S(label) + kCrLf + kCrLf;
    if (withImages(service)) {
        QStringList images{S("間取1"), S("間取2"), S("間取3"), S("間取4"), S("ロゴ")};
        for (int k = 1; k <= 20; ++k)
            images << S("写真") + QString::number(k);
        for (const QString &label : images)
            text += label + kCrLf + kCrLf;
        // The last photo's label ends the text.
        text.chop(4);
    }
    return text;
}

QString BuildText(const Input &in)
{
    if (!in.row)
        return LabelOnlyText(in.service);
    const Row r(*in.row);
    const int kind = Vb::CInt(QVariant(r.Raw("種別")));
    Writer w;
    identityEntries(w, r, kind, in.today);
    landEntries(w, r, kind, in.windowKind, *in.db);
    costEntries(w, r, kind);
    if (in.service == QLatin1String("youtube")) {
        imageTableEntries(w, r, in);
    } else if (withImages(in.service)) {
        imageEntries(w, r, in);
        // No line end after the last photo's value: it ends the text.
        w.Text().chop(2);
    }
    return w.Text();
}

QByteArray FileBytes(const QString &text)
{
    QString out = text;
    if (out.endsWith(kCrLf))
        out.chop(2);
    return Cp932::Encode(out + kCrLf);
}

} // namespace EstSns
