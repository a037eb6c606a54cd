#include "property/cEstModified.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/SysLib.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cEstSnapshot.h"
#include "ui/SysLibForms.h"

#include <QHash>
#include <functional>

namespace {
using Form = cEstFormState;

QString El(const QString &name, int i)
{
    return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// Current-value rules for the text of a control.
QVariant TextRule(const QString &t)
{
    return EstTrim(t);
}
QVariant NumberRule(const QString &t)
{
    return cEstRecord::NumberOf(t);
}
QVariant GroupedRule(const QString &t)
{
    return cEstRecord::NumberOf(Vb::Format(t, QStringLiteral("General Number")));
}
QVariant DateRule(const QString &t)
{
    if (Vb::IsDate(t))
        return Vb::Format(Vb::CDate(EstTrim(t)), QStringLiteral("yy/mm/dd"));
    return TextRule(t);
}
QVariant NumberOrNull(const QString &t)
{
    return t.isEmpty() ? QVariant() : NumberRule(t);
}
QVariant NumberOrMinusOne(const QString &t, bool plain)
{
    if (t.isEmpty())
        return -1.0;
    return plain ? NumberRule(t) : GroupedRule(t);
}
QVariant TagPosition(const QString &tag)
{
    if (tag.isEmpty())
        return -1.0;
    const double n = cEstRecord::NumberOf(tag);
    return n > -1 ? n - 1 : -1.0;
}

bool IsNumberLike(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double AsNumber(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toDouble();
}

// Rule C; with nullRule both sides null are the same and exactly one null is a difference.
bool Differs(const QVariant &stored, const QVariant &current, bool nullRule)
{
    if (stored.isNull() || current.isNull()) {
        if (!nullRule)
            return false;
        return stored.isNull() != current.isNull();
    }
    const bool sn = IsNumberLike(stored), cn = IsNumberLike(current);
    if (sn && cn)
        return AsNumber(stored) != AsNumber(current);
    if (sn != cn)
        return true;
    return stored.toString() != current.toString();
}

QString ValueText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsNumberLike(v))
        return Vb::CStr(v.toDouble());
    return v.toString();
}

constexpr int kAll = 0x1F;
int Kinds(std::initializer_list<int> kinds)
{
    int m = 0;
    for (int k : kinds)
        m |= 1 << k;
    return m;
}

// One compared item: the kinds it applies to, the controls it is taken from and how.
struct Compared
{
    int kinds = kAll;
    std::function<QStringList(const Form &)> controls;
    std::function<QVariant(const Form &)> current;
    bool nullRule = false;
    bool deliveryRule = false;
};

QHash<QString, Compared> BuildTable()
{
    QHash<QString, Compared> t;
    auto on = [&t](const QString &item, int kinds, const QString &control,
                   std::function<QVariant(const QString &)> rule, bool nullRule = false) {
        Compared c;
        c.kinds = kinds;
        c.controls = [control](const Form &) { return QStringList{control}; };
        c.current = [control, rule](const Form &f) { return rule(f.Text(control)); };
        c.nullRule = nullRule;
        t.insert(item, c);
    };
    auto text = [&](const char *item, int kinds, const QString &control) {
        on(QString::fromUtf8(item), kinds, control, TextRule);
    };
    auto number = [&](const char *item, int kinds, const QString &control) {
        on(QString::fromUtf8(item), kinds, control, NumberRule);
    };
    auto grouped = [&](const char *item, int kinds, const QString &control) {
        on(QString::fromUtf8(item), kinds, control, GroupedRule);
    };
    auto orMinusOne = [&](const QString &item, int kinds, const QString &control, bool plain = false) {
        on(item, kinds, control, [plain](const QString &s) { return NumberOrMinusOne(s, plain); });
    };
    auto custom = [&t](const char *item, int kinds, QStringList controls, std::function<QVariant(const Form &)> cur) {
        Compared c;
        c.kinds = kinds;
        c.controls = [controls](const Form &) { return controls; };
        c.current = std::move(cur);
        t.insert(QString::fromUtf8(item), c);
    };
    auto ribbon = [&](const char *item, const QString &control) {
        custom(item, kAll, {control}, [control](const Form &f) { return QVariant(f.Checked(control)); });
    };

    // Identification, class, publication flags, dates.
    custom("物件分類", kAll, {QStringLiteral("cobClass")},
           [](const Form &f) { return QVariant(double(f.ListIndex(QStringLiteral("cobClass")))); });
    text("物件コード", kAll, QStringLiteral("txtBukkenCode"));
    text("区分", kAll, QStringLiteral("cobRank"));
    text("物件担当者", kAll, QStringLiteral("cmbTantousha"));
    text("地勢", kAll, QStringLiteral("cmbChisei"));
    custom("特選コード", kAll, {QStringLiteral("ofgSyubetu")},
           [](const Form &f) { return QVariant(f.ofgSyubetu.CheckCode()); });
    ribbon("広告可", QStringLiteral("rbnAdPermit"));
    ribbon("HP公開", QStringLiteral("RbnHpUp"));
    ribbon("ポータル公開", QStringLiteral("rbnPortalUp"));
    custom("公開オプション", kAll,
           {El(QStringLiteral("rbnBukkenKoukai"), 0), El(QStringLiteral("rbnBukkenKoukai"), 1),
            El(QStringLiteral("rbnBukkenKoukai"), 2), El(QStringLiteral("rbnBukkenKoukai"), 3)},
           [](const Form &f) { return QVariant(double(f.GetKoukaiOption())); });
    on(QStringLiteral("確認日"), kAll, QStringLiteral("txtKDate(0)"), DateRule);
    on(QStringLiteral("確認予定日"), kAll, QStringLiteral("txtKDate(1)"), DateRule);
    on(QStringLiteral("登録日"), kAll, QStringLiteral("txtTDate"), DateRule);

    // Transport and neighbourhood.
    const QString sfx[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    for (int i = 0; i < 3; ++i) {
        const QString train = El(QStringLiteral("txtTrain"), i), station = El(QStringLiteral("txtStation"), i);
        on(QStringLiteral("沿線") + sfx[i], kAll, train, TextRule);
        on(QStringLiteral("駅名") + sfx[i], kAll, station, TextRule);
        for (const auto &[item, box] :
             {std::pair{QStringLiteral("沿線表示番号"), train}, std::pair{QStringLiteral("駅表示番号"), station}}) {
            Compared c;
            c.controls = [box](const Form &) { return QStringList{box}; };
            c.current = [box](const Form &f) { return TagPosition(f.C(box).Tag); };
            t.insert(item + sfx[i], c);
        }
        on(QStringLiteral("バス") + sfx[i], kAll, El(QStringLiteral("txtBus"), i), NumberOrNull, true);
        on(QStringLiteral("徒歩") + sfx[i], kAll, El(QStringLiteral("txtWalk"), i), NumberOrNull, true);
        on(QStringLiteral("車") + sfx[i], kAll, El(QStringLiteral("txtCar"), i), NumberOrNull, true);
    }
    text("バス停種別", kAll, QStringLiteral("txtBusStpSyu"));
    text("バス停名", kAll, QStringLiteral("txtBusStpNm"));
    text("バス停手段", kAll, QStringLiteral("txtBusStp"));
    on(QStringLiteral("バス停時間"), kAll, QStringLiteral("txtBusStpTm"), NumberOrNull, true);
    text("小学校区", kAll, QStringLiteral("txtSyougaku"));
    text("中学校区", kAll, QStringLiteral("txtChuugaku"));
    number("小学校距離", kAll, QStringLiteral("txtGakkuKyori(0)"));
    number("中学校距離", kAll, QStringLiteral("txtGakkuKyori(1)"));
    number("最寄施設距離", kAll, QStringLiteral("txtBusStpDs"));

    // Location, price, income, delivery.
    text("レインズ番号", kAll, QStringLiteral("txtReinsNo"));
    text("物件名", kAll, QStringLiteral("txtBukken"));
    text("物件名フリガナ", kAll, QStringLiteral("txtFuri"));
    text("郵便番号", kAll, QStringLiteral("txtYubin"));
    text("住所1", kAll, QStringLiteral("txtAddress1"));
    text("住所2", kAll, QStringLiteral("txtAddress2"));
    text("号室", Kinds({1, 4}), QStringLiteral("txtRoomNo"));
    ribbon("地番", QStringLiteral("chkChiban"));
    grouped("価格", kAll, QStringLiteral("txtKakaku"));
    text("消費税", Kinds({0, 1, 3, 4}), QStringLiteral("txtZei"));
    text("駐車場", Kinds({0, 1, 3, 4}), QStringLiteral("txtParking"));
    grouped("坪単価", Kinds({2, 4}), QStringLiteral("txtTuboTanka"));
    grouped("年間収入", Kinds({3, 4}), QStringLiteral("txtNensyuu"));
    text("現状・予想", Kinds({3, 4}), QStringLiteral("txtStatus"));
    number("利回り", Kinds({3, 4}), QStringLiteral("txtRimawari"));
    grouped("管理費", Kinds({1, 4}), QStringLiteral("txtKanrihi"));
    orMinusOne(QStringLiteral("修繕積立費"), Kinds({1, 4}), QStringLiteral("txtSyuzenhi"));
    orMinusOne(QStringLiteral("駐車場月額"), Kinds({1, 4}), QStringLiteral("txtParkingPrice"));
    text("引渡時期", kAll, QStringLiteral("txtHikiJiki"));
    text("現況", kAll, QStringLiteral("txtGenkyo"));
    {
        Compared c;
        c.controls = [](const Form &) {
            return QStringList{QStringLiteral("txtHikiY"), QStringLiteral("txtHikiM"), QStringLiteral("cobHiki")};
        };
        c.current = [](const Form &f) -> QVariant {
            const QString y = EstTrim(f.Text(QStringLiteral("txtHikiY")));
            const QString m = EstTrim(f.Text(QStringLiteral("txtHikiM")));
            const QString j = EstTrim(f.Text(QStringLiteral("cobHiki")));
            if (y.isEmpty() || m.isEmpty() || j.isEmpty())
                return QString();
            return mShellTv::JunToDate(y, m, j);
        };
        c.deliveryRule = true;
        t.insert(QStringLiteral("引渡年月"), c);
    }

    // Land and legal.
    const int land = Kinds({0, 2, 3, 4});
    text("計測方法", kAll, QStringLiteral("txtKeisoku"));
    text("国土法届出", kAll, QStringLiteral("txtKokudo"));
    text("建築確認番号", kAll, QStringLiteral("txtKenchikuNo"));
    text("用途地域1", kAll, QStringLiteral("txtYouto(0)"));
    text("用途地域2", kAll, QStringLiteral("txtYouto(1)"));
    text("土地権利", kAll, QStringLiteral("txtKenri"));
    text("都市計画", land, QStringLiteral("txtToshiplan"));
    text("地目", land, QStringLiteral("txtTimoku"));
    number("土地面積", land, QStringLiteral("txtTochiMen"));
    orMinusOne(QStringLiteral("私道面積"), land, QStringLiteral("txtShidoMen"), true);
    number("建ぺい率1", land, QStringLiteral("txtKenpei(0)"));
    number("容積率1", land, QStringLiteral("txtYouseki(0)"));
    number("建ぺい率2", land, QStringLiteral("txtKenpei(1)"));
    number("容積率2", land, QStringLiteral("txtYouseki(1)"));
    number("借地期間年", land, QStringLiteral("txtSyakuY"));
    number("借地期間月", land, QStringLiteral("txtSyakuM"));
    number("借地期限年", land, QStringLiteral("txtLimitY"));
    number("借地期限月", land, QStringLiteral("txtLimitM"));
    orMinusOne(QStringLiteral("借地料"), land, QStringLiteral("txtSyakuryo"));
    text("建築条件", Kinds({2, 4}), QStringLiteral("txtJyouken"));

    // Building, management, setback.
    const int building = Kinds({0, 1, 3, 4});
    auto byKind = [&t](const char *item, int kinds, const QString &flat, const QString &other) {
        Compared c;
        c.kinds = kinds;
        c.controls = [flat, other](const Form &f) { return QStringList{f.mSyubetu == 1 ? flat : other}; };
        c.current = [flat, other](const Form &f) { return NumberRule(f.Text(f.mSyubetu == 1 ? flat : other)); };
        t.insert(QString::fromUtf8(item), c);
    };
    byKind("建物面積", building, QStringLiteral("txtSenyuuMen"), QStringLiteral("txtTateMen"));
    number("バルコニ面積", Kinds({1, 4}), QStringLiteral("txtBaruMen"));
    text("方向", Kinds({1, 4}), QStringLiteral("txtBaruDir"));
    text("建物構造", building, QStringLiteral("txtKouzou"));
    custom("和暦築年月", building, {QStringLiteral("txtTikuY"), QStringLiteral("txtTikuM")}, [](const Form &f) {
        const QString y = EstTrim(f.Text(QStringLiteral("txtTikuY")));
        const QString m = EstTrim(f.Text(QStringLiteral("txtTikuM")));
        return QVariant(y.isEmpty() || m.isEmpty() ? QString() : y + QLatin1Char('/') + m);
    });
    const int rooms = Kinds({0, 1, 4});
    number("部屋数", rooms, QStringLiteral("txtHeyasuu(0)"));
    text("間取", rooms, QStringLiteral("cmbMadori(0)"));
    text("間取詳細", rooms, QStringLiteral("txtSyousai"));
    text("間取予備", rooms, QStringLiteral("cmbMadoriYobi(0)"));
    byKind("地上階", building, QStringLiteral("txtSyozaiKai"), QStringLiteral("txtUpKai"));
    number("地下階", Kinds({0, 3, 4}), QStringLiteral("txtUdKai"));
    number("階建", Kinds({1, 3, 4}), QStringLiteral("txtKaidate"));
    number("棟総戸数", Kinds({1, 3, 4}), QStringLiteral("txtTouKosuu"));
    text("管理組合", Kinds({1, 4}), QStringLiteral("txtKumiai"));
    text("管理形態", Kinds({1, 4}), QStringLiteral("txtKanriKei"));
    text("管理人状況", Kinds({1, 4}), QStringLiteral("txtKanriNin"));
    text("管理会社", Kinds({1, 4}), QStringLiteral("txtKanriCorp"));
    const int setback = Kinds({0, 2, 3});
    on(QStringLiteral("セットバック区分"), setback, QStringLiteral("cmbSetback"), [](const QString &s) { return s; });
    number("セットバック面積", setback, QStringLiteral("txtSetback(0)"));
    number("セットバック距離", setback, QStringLiteral("txtSetback(1)"));

    // Road-contact and other-cost rows.
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        on(QStringLiteral("接道方向") + n, land, El(QStringLiteral("txtSetsuDir"), k - 1), TextRule);
        on(QStringLiteral("接道種別") + n, land, El(QStringLiteral("txtSetsuSyu"), k - 1), TextRule);
        on(QStringLiteral("位置指定") + n, land, El(QStringLiteral("txtSitei"), k - 1), TextRule);
        on(QStringLiteral("幅員") + n, land, El(QStringLiteral("txtFukuin"), k - 1), NumberRule);
        on(QStringLiteral("接面") + n, land, El(QStringLiteral("txtSetsuMen"), k - 1), NumberRule);
        on(QStringLiteral("諸費用名") + n, kAll, El(QStringLiteral("txtKoumoku"), k - 1), TextRule);
        orMinusOne(QStringLiteral("諸費用額") + n, kAll, El(QStringLiteral("txtSyohiyou"), k - 1));
    }

    // Brokers, trade, texts.
    const QString role[3] = {QStringLiteral("元付業者"), QStringLiteral("客付業者"), QStringLiteral("オーナー")};
    for (int b = 0; b < 3; ++b) {
        on(role[b] + QStringLiteral("名"), kAll, El(QStringLiteral("txtGyousya"), b), TextRule);
        on(role[b] + QStringLiteral("Tel"), kAll, El(QStringLiteral("txtGyouTel"), b), TextRule);
        on(role[b] + QStringLiteral("Fax"), kAll, El(QStringLiteral("txtGyouFax"), b), TextRule);
        on(role[b] + QStringLiteral("Email"), kAll, El(QStringLiteral("txtGyouEmail"), b), TextRule);
        on(role[b] + QStringLiteral("携帯電話"), kAll, El(QStringLiteral("txtGyouKeitaiTel"), b), TextRule);
    }
    text("取引態様", kAll, QStringLiteral("txtTorihiki"));
    text("業者取引態様", kAll, QStringLiteral("txtTorihikiGyou"));
    text("担当者", kAll, QStringLiteral("txtTantousya"));
    text("手数料", kAll, QStringLiteral("txtTesuu"));
    text("手数料単位", kAll, QStringLiteral("txtTesuuTani"));
    text("特記事項", kAll, QStringLiteral("txtTokki"));
    text("備考", Kinds({3, 4}), QStringLiteral("txtBikou"));
    custom("特色コード", kAll, {QStringLiteral("ofgTokusyoku")},
           [](const Form &f) { return QVariant(f.ofgTokusyoku.CheckCode()); });
    text("特色", kAll, QStringLiteral("txtTokusyoku"));
    text("Webコメント", kAll, QStringLiteral("txtWebComm"));
    text("携帯Webコメント", kAll, QStringLiteral("txtMobComm"));
    text("メモ", kAll, QStringLiteral("txtMemo"));
    custom("自社", kAll, {QStringLiteral("chkAgent")},
           [](const Form &f) { return QVariant(f.Checked(QStringLiteral("chkAgent")) ? 1.0 : 0.0); });
    return t;
}

const QHash<QString, Compared> &Table()
{
    static const QHash<QString, Compared> t = BuildTable();
    return t;
}

struct Finding
{
    QString item;
    QVariant stored, current;
};

// 種目 is compared only while the kind box shows the window's kind.
std::optional<Finding> FieldPhase(const cEstContext &ctx, const cEstSnapshot &items, bool stored)
{
    const Form &f = ctx.form;
    for (const cEstSnapshotItem &item : items) {
        if (item.Name == QStringLiteral("種目")) {
            if (f.ListIndex(QStringLiteral("cmbSyubetu")) != f.mSyubetu)
                continue;
            if (stored && f.UnchangedSinceRead({QStringLiteral("cmbSyumoku")}))
                continue;
            const QVariant cur = TextRule(f.Text(QStringLiteral("cmbSyumoku")));
            if (Differs(item.Value, cur, false))
                return Finding{item.Name, item.Value, cur};
            continue;
        }
        const auto it = Table().constFind(item.Name);
        if (it == Table().constEnd() || !(it->kinds & (1 << f.mSyubetu)))
            continue;
        // A field the user left as the read filled it is unchanged, whatever its text makes of the stored value.
        if (stored && f.UnchangedSinceRead(it->controls(f)))
            continue;
        const QVariant cur = it->current(f);
        if (it->deliveryRule) {
            if (!cur.toString().isEmpty() && cur.toString() != item.Value.toString())
                return Finding{item.Name, item.Value, cur};
            continue;
        }
        if (Differs(item.Value, cur, it->nullRule))
            return Finding{item.Name, item.Value, cur};
    }
    return std::nullopt;
}

// The image slots' publication flags against their origins (counted only for slots with a stored row), then the
// map's member flag against the stored one.
std::optional<SlotDifference> ImagePhase(const cEstContext &ctx, const cDatabase &db, qint32 number, bool compare,
                                         bool hasImages)
{
    const Form &f = ctx.form;
    const cImageSlots &s = f.Slots;
    std::optional<SlotDifference> found;
    auto text = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    if (compare && hasImages) {
        auto pages = [&](const QVector<cImageSlots::PhotoPage> &cur, const QVector<cImageSlots::PhotoPage> &org,
                         const QString &label) -> bool {
            int n = 1;
            for (int p = 0; p < cur.size() && p < org.size(); ++p) {
                for (int c = 0; c < 5; ++c) {
                    if (cur[p][c] == org[p][c]) {
                        ++n;
                        continue;
                    }
                    if (cEstRecord::ImageRecordExists(db, cImageSlots::GetPhotoSlotNumber(p, c), number)) {
                        found = SlotDifference{label.arg(n), text(org[p][c]), text(cur[p][c])};
                        return true;
                    }
                }
            }
            return false;
        };
        auto plans = [&](const cImageSlots::MadoriTable &cur, const cImageSlots::MadoriTable &org,
                         const QString &label) -> bool {
            int n = 1;
            for (int p = 0; p < 2; ++p) {
                for (int c = 0; c < 2; ++c) {
                    if (cur[p][c] == org[p][c]) {
                        ++n;
                        continue;
                    }
                    if (cEstRecord::ImageRecordExists(db, cImageSlots::GetMadoriSlotNumber(p, c), number)) {
                        found = SlotDifference{label.arg(n), text(org[p][c]), text(cur[p][c])};
                        return true;
                    }
                }
            }
            return false;
        };
        auto movie = [&](bool cur, bool org, const QString &label) -> bool {
            if (cur != org && cEstRecord::ImageRecordExists(db, 10, number)) {
                found = SlotDifference{label, text(org), text(cur)};
                return true;
            }
            return false;
        };
        pages(s.mPhotoKokai, s.mPhotoKokaiOrigin, QStringLiteral("写真%1")) ||
            pages(s.mPhotoKaiin, s.mPhotoKaiinOrigin, QStringLiteral("写真%1画像公開")) ||
            plans(s.mMadoriKokai, s.mMadoriKokaiOrigin, QStringLiteral("間取%1")) ||
            plans(s.mMadoriKaiin, s.mMadoriKaiinOrigin, QStringLiteral("間取%1画像公開")) ||
            movie(s.mMovieKokai, s.mMovieKokaiOrigin, QStringLiteral("動画")) ||
            movie(s.mMovieKaiin, s.mMovieKaiinOrigin, QStringLiteral("動画画像公開"));
    }
    if (!f.Text(QStringLiteral("txtBukkenNo")).isEmpty() && SysLib::HasLatLong(number)) {
        const bool storedKaiin = SysLib::IsLatLongMemberPublic(number);
        if (storedKaiin != f.GoogleMapKaiin)
            found = SlotDifference{QStringLiteral("GoogleMap公開"), text(storedKaiin), text(f.GoogleMapKaiin)};
    }
    return found;
}

// A null value and its length show as nothing.
QString Length(const QString &text, bool isNull)
{
    return isNull ? QString() : QString::number(text.size());
}

void ShowDiagnostic(const QString &number, const QString &item, const QString &stored, bool storedNull,
                    const QString &current, bool currentNull)
{
    Prompt::MsgBox(QStringLiteral("物件番号=") + number + QStringLiteral("\r\n項目=") + item +
                       QStringLiteral("\r\n参照値(") + Length(stored, storedNull) + QStringLiteral(")=") + stored +
                       QStringLiteral("\r\n変更値(") + Length(current, currentNull) + QStringLiteral(")=") + current,
                   Mb::OKOnly, QString());
}
} // namespace

namespace cEstModified {

bool IsRecordModified(cEstContext &ctx, int mode)
{
    const cEstFormState &f = ctx.form;
    bool settled = false;
    try {
        cSQLStringX local;
        const cSQLStringX &sql = ctx.mSQLString ? *ctx.mSQLString : local;
        cEstSnapshot items;
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        {
            cRecordset columns =
                db.OpenRecordset(sql.SourceQuery(QStringLiteral("mod0")) + QStringLiteral(" WHERE 物件番号=0"));
            cEstSnapshotBuilder::BuildSnapshotItems(items, columns);
            mShellTv::CloseObjects(db, columns);
        }
        const QString noText = f.Text(QStringLiteral("txtBukkenNo"));
        const qint32 number = qint32(cEstRecord::NumberOf(noText));
        bool hasImages = false;
        const bool stored = mode != 1;
        if (!stored) {
            cEstSnapshotBuilder::ReadStoredValues(items, nullptr, nullptr, nullptr, ctx.form.mDefaultKumiai);
        } else {
            if (noText.isEmpty())
                return false;
            mShellTv::OpenMainDatabase(db);
            const QString key = cEstRecord::NumberOf(f.C(QStringLiteral("cobClass")).Tag) == 0 ? QStringLiteral("mod0")
                                                                                               : QStringLiteral("mod1");
            // The number goes in as a value of its column's type.
            cRecordset rs = db.OpenRecordset(sql.SourceQuery(key) + QStringLiteral(" WHERE 物件番号=?"), {number});
            cRecordset roads[4], costs[4];
            for (int i = 0; i < 4; ++i) {
                roads[i] = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"),
                                            {number, i});
                costs[i] = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=?"),
                                            {number, i});
            }
            {
                cRecordset img = db.OpenRecordset(
                    QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND (種類=1 OR 種類=2 OR 種類=5)"),
                    {number});
                hasImages = !img.Eof();
            }
            if (rs.Eof()) {
                settled = true;
                return false;
            }
            const cRecordset *r[4] = {&roads[0], &roads[1], &roads[2], &roads[3]};
            const cRecordset *c[4] = {&costs[0], &costs[1], &costs[2], &costs[3]};
            cEstSnapshotBuilder::ReadStoredValues(items, &rs, r, c, ctx.form.mDefaultKumiai);
        }

        const std::optional<Finding> field = FieldPhase(ctx, items, stored);
        const std::optional<SlotDifference> slot = ImagePhase(ctx, db, number, stored, hasImages);
        db.Close();
        if (!field && !slot)
            return false;
        if (SysLib::IsCtrlKeyDown()) {
            if (field)
                ShowDiagnostic(noText, field->item, ValueText(field->stored), field->stored.isNull(),
                               ValueText(field->current), field->current.isNull());
            else
                ShowDiagnostic(noText, slot->item, slot->storedValue, false, slot->currentValue, false);
        }
        return true;
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return !settled;
    }
}
} // namespace cEstModified
