#include "property/cEstChecks.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"

namespace {
const QString kTitle = QStringLiteral("物件情報登録");

QString Today()
{
    return Vb::Format(Clock::Today(), QStringLiteral("yyyy/mm/dd"));
}

bool ReadsAsDate(const QString &text)
{
    return Vb::IsDate(text);
}

// Interactive: shows the message; both modes stop.
qint16 Stop(bool interactive, const QString &text)
{
    if (interactive)
        Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, kTitle);
    return -1;
}

// Interactive: asks; silent: Yes.
bool Agree(bool interactive, const QString &text, int defaultButton)
{
    if (!interactive)
        return true;
    return Prompt::MsgBox(text, Mb::YesNo | Mb::Exclamation | defaultButton, kTitle) == Mb::Yes;
}

constexpr int kAll = 0x1F;
constexpr int K(std::initializer_list<int> kinds)
{
    int m = 0;
    for (int k : kinds)
        m |= 1 << k;
    return m;
}
constexpr int Not(std::initializer_list<int> kinds)
{
    return kAll & ~K(kinds);
}

enum Rule { Text = 1, TextAsShown, SwitchOff, OptionZero, NoDate, Joined, NothingChecked };
enum Cond { Always, BCodeMode, WalkMode };

struct Required
{
    QString name;
    int kinds;
    QStringList controls; // kind 1's control first when two are given for 建物面積 and 地上階
    Rule rule;
    Cond cond = Always;
};

QString El(const QString &name, int i)
{
    return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QList<Required> BuildTable()
{
    QList<Required> t;
    auto one = [&t](const char *name, int kinds, const QString &control, Rule rule = Text, Cond cond = Always) {
        t << Required{QString::fromUtf8(name), kinds, {control}, rule, cond};
    };
    one("物件コード", kAll, QStringLiteral("txtBukkenCode"), Text, BCodeMode);
    one("種目", kAll, QStringLiteral("cmbSyumoku"));
    one("区分", kAll, QStringLiteral("cobRank"));
    one("物件担当者", kAll, QStringLiteral("cmbTantousha"));
    one("地勢", kAll, QStringLiteral("cmbChisei"));
    one("広告可", kAll, QStringLiteral("rbnAdPermit"), SwitchOff);
    one("HP公開", kAll, QStringLiteral("RbnHpUp"), SwitchOff);
    one("公開オプション", kAll, QString(), OptionZero);
    one("ポータル公開", kAll, QStringLiteral("rbnPortalUp"), SwitchOff);
    one("確認日", kAll, QStringLiteral("txtKDate(0)"));
    one("確認予定日", kAll, QStringLiteral("txtKDate(1)"), NoDate);
    one("登録日", kAll, QStringLiteral("txtTDate"));
    one("編集日", kAll, QStringLiteral("txtHDate"));
    const QString suffix[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    for (int i = 0; i < 3; ++i) {
        t << Required{QStringLiteral("沿線") + suffix[i], kAll, {El(QStringLiteral("txtTrain"), i)}, Text};
        t << Required{QStringLiteral("駅名") + suffix[i], kAll, {El(QStringLiteral("txtStation"), i)}, Text};
        t << Required{QStringLiteral("バス") + suffix[i], kAll, {El(QStringLiteral("txtBus"), i)}, Text, WalkMode};
        t << Required{QStringLiteral("徒歩") + suffix[i], kAll, {El(QStringLiteral("txtWalk"), i)}, Text, WalkMode};
        t << Required{QStringLiteral("車") + suffix[i], kAll, {El(QStringLiteral("txtCar"), i)}, Text, WalkMode};
    }
    one("バス停種別", kAll, QStringLiteral("txtBusStpSyu"));
    one("バス停名", kAll, QStringLiteral("txtBusStpNm"));
    one("バス停手段", kAll, QStringLiteral("txtBusStp"));
    one("バス停時間", kAll, QStringLiteral("txtBusStpTm"));
    one("小学校区", kAll, QStringLiteral("txtSyougaku"));
    one("中学校区", kAll, QStringLiteral("txtChuugaku"));
    one("小学校距離", kAll, QStringLiteral("txtGakkuKyori(0)"));
    one("中学校距離", kAll, QStringLiteral("txtGakkuKyori(1)"));
    one("最寄施設距離", kAll, QStringLiteral("txtBusStpDs"));
    one("レインズ番号", kAll, QStringLiteral("txtReinsNo"));
    one("物件名", kAll, QStringLiteral("txtBukken"));
    one("物件名フリガナ", kAll, QStringLiteral("txtFuri"));
    one("号室", K({1, 4}), QStringLiteral("txtRoomNo"));
    one("地番", kAll, QStringLiteral("chkChiban"), SwitchOff);
    one("郵便番号", kAll, QStringLiteral("txtYubin"));
    one("住所1", kAll, QStringLiteral("txtAddress1"));
    one("住所2", kAll, QStringLiteral("txtAddress2"));
    one("価格", kAll, QStringLiteral("txtKakaku"));
    one("消費税", Not({2}), QStringLiteral("txtZei"));
    one("坪単価", K({2, 4}), QStringLiteral("txtTuboTanka"));
    one("年間収入", K({3, 4}), QStringLiteral("txtNensyuu"));
    one("現状・予想", K({3, 4}), QStringLiteral("txtStatus"));
    one("利回り", K({3, 4}), QStringLiteral("txtRimawari"));
    one("駐車場", Not({2}), QStringLiteral("txtParking"));
    one("管理費", K({1, 4}), QStringLiteral("txtKanrihi"));
    one("修繕積立費", K({1, 4}), QStringLiteral("txtSyuzenhi"));
    one("駐車場月額", K({1, 4}), QStringLiteral("txtParkingPrice"));
    one("引渡時期", kAll, QStringLiteral("txtHikiJiki"));
    t << Required{QStringLiteral("引渡年月"),
                  kAll,
                  {QStringLiteral("txtHikiY"), QStringLiteral("txtHikiM"), QStringLiteral("cobHiki")},
                  Joined};
    one("現況", kAll, QStringLiteral("txtGenkyo"));
    one("計測方法", kAll, QStringLiteral("txtKeisoku"));
    one("土地面積", Not({1}), QStringLiteral("txtTochiMen"));
    one("私道面積", Not({1}), QStringLiteral("txtShidoMen"));
    t << Required{
        QStringLiteral("建物面積"), Not({2}), {QStringLiteral("txtSenyuuMen"), QStringLiteral("txtTateMen")}, Text};
    one("バルコニ面積", K({1, 4}), QStringLiteral("txtBaruMen"));
    one("方向", K({1, 4}), QStringLiteral("txtBaruDir"));
    one("国土法届出", kAll, QStringLiteral("txtKokudo"));
    one("都市計画", Not({1}), QStringLiteral("txtToshiplan"));
    one("地目", Not({1}), QStringLiteral("txtTimoku"));
    one("建築確認番号", kAll, QStringLiteral("txtKenchikuNo"));
    one("用途地域1", kAll, QStringLiteral("txtYouto(0)"));
    one("用途地域2", kAll, QStringLiteral("txtYouto(1)"));
    one("建ぺい率1", Not({1}), QStringLiteral("txtKenpei(0)"));
    one("建ぺい率2", Not({1}), QStringLiteral("txtKenpei(1)"));
    one("容積率1", Not({1}), QStringLiteral("txtYouseki(0)"));
    one("容積率2", Not({1}), QStringLiteral("txtYouseki(1)"));
    one("土地権利", kAll, QStringLiteral("txtKenri"));
    one("借地期間年", Not({1}), QStringLiteral("txtSyakuY"));
    one("借地期間月", Not({1}), QStringLiteral("txtSyakuM"));
    one("借地料", Not({1}), QStringLiteral("txtSyakuryo"));
    one("借地期限年", Not({1}), QStringLiteral("txtLimitY"));
    one("借地期限月", Not({1}), QStringLiteral("txtLimitM"));
    one("建築条件", K({2, 4}), QStringLiteral("txtJyouken"));
    one("建物構造", Not({2}), QStringLiteral("txtKouzou"));
    t << Required{
        QStringLiteral("和暦築年月"), Not({2}), {QStringLiteral("txtTikuY"), QStringLiteral("txtTikuM")}, Joined};
    one("部屋数", kAll, QStringLiteral("txtHeyasuu(0)"));
    one("間取", kAll, QStringLiteral("cmbMadori(0)"));
    one("間取詳細", kAll, QStringLiteral("txtSyousai"));
    one("間取予備", kAll, QStringLiteral("cmbMadoriYobi(0)"));
    t << Required{
        QStringLiteral("地上階"), Not({2}), {QStringLiteral("txtSyozaiKai"), QStringLiteral("txtUpKai")}, Text};
    one("地下階", kAll, QStringLiteral("txtUdKai"));
    one("階建", kAll, QStringLiteral("txtKaidate"));
    one("棟総戸数", kAll, QStringLiteral("txtTouKosuu"));
    one("接道状況", Not({1}), QStringLiteral("txtSetsuJyou"));
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        t << Required{QStringLiteral("接道方向") + n, Not({1}), {El(QStringLiteral("txtSetsuDir"), k - 1)}, Text};
        t << Required{QStringLiteral("幅員") + n, Not({1}), {El(QStringLiteral("txtFukuin"), k - 1)}, Text};
        t << Required{QStringLiteral("接道種別") + n, Not({1}), {El(QStringLiteral("txtSetsuSyu"), k - 1)}, Text};
        t << Required{QStringLiteral("位置指定") + n, Not({1}), {El(QStringLiteral("txtSitei"), k - 1)}, Text};
        t << Required{QStringLiteral("接面") + n, Not({1}), {El(QStringLiteral("txtSetsuMen"), k - 1)}, Text};
        t << Required{QStringLiteral("諸費用名") + n, kAll, {El(QStringLiteral("txtKoumoku"), k - 1)}, Text};
        t << Required{QStringLiteral("諸費用額") + n, kAll, {El(QStringLiteral("txtSyohiyou"), k - 1)}, Text};
    }
    one("管理組合", K({1, 4}), QStringLiteral("txtKumiai"));
    one("管理形態", K({1, 4}), QStringLiteral("txtKanriKei"));
    one("管理人状況", K({1, 4}), QStringLiteral("txtKanriNin"));
    one("管理会社", K({1, 4}), QStringLiteral("txtKanriCorp"));
    const QString role[3] = {QStringLiteral("元付業者"), QStringLiteral("客付業者"), QStringLiteral("オーナー")};
    for (int i = 0; i < 3; ++i) {
        t << Required{role[i] + QStringLiteral("名"), kAll, {El(QStringLiteral("txtGyousya"), i)}, Text};
        t << Required{role[i] + QStringLiteral("Tel"), kAll, {El(QStringLiteral("txtGyouTel"), i)}, Text};
        t << Required{role[i] + QStringLiteral("Fax"), kAll, {El(QStringLiteral("txtGyouFax"), i)}, Text};
        t << Required{role[i] + QStringLiteral("Email"), kAll, {El(QStringLiteral("txtGyouEmail"), i)}, Text};
        t << Required{role[i] + QStringLiteral("携帯電話"), kAll, {El(QStringLiteral("txtGyouKeitaiTel"), i)}, Text};
    }
    one("取引態様", kAll, QStringLiteral("txtTorihiki"));
    one("業者取引態様", kAll, QStringLiteral("txtTorihikiGyou"));
    one("担当者", kAll, QStringLiteral("txtTantousya"));
    one("手数料", kAll, QStringLiteral("txtTesuu"));
    one("手数料単位", kAll, QStringLiteral("txtTesuuTani"));
    one("特記事項", kAll, QStringLiteral("txtTokki"));
    one("特色", kAll, QStringLiteral("txtTokusyoku"));
    one("Webコメント", kAll, QStringLiteral("txtWebComm"));
    one("メモ", kAll, QStringLiteral("txtMemo"));
    one("備考", K({3, 4}), QStringLiteral("txtBikou"));
    one("自社", kAll, QStringLiteral("chkAgent"), SwitchOff);
    one("特選コード", kAll, QStringLiteral("ofgSyubetu"), NothingChecked);
    one("特色コード", kAll, QStringLiteral("ofgTokusyoku"), NothingChecked);
    one("セットバック区分", K({0, 2, 3}), QStringLiteral("cmbSetback"), TextAsShown);
    one("セットバック面積", K({0, 2, 3}), QStringLiteral("txtSetback(0)"));
    one("セットバック距離", K({0, 2, 3}), QStringLiteral("txtSetback(1)"));
    return t;
}

const QList<Required> &Table()
{
    static const QList<Required> t = BuildTable();
    return t;
}

bool IsEmpty(const cEstContext &ctx, const Required &r)
{
    const cEstFormState &f = ctx.form;
    const QString &first = r.controls.value(0);
    const QString control = r.controls.size() == 2 && r.rule == Text ? r.controls.at(f.mSyubetu == 1 ? 0 : 1) : first;
    switch (r.rule) {
    case Text:
        return f.Text(control).trimmed().isEmpty();
    case TextAsShown:
        return f.Text(control).isEmpty();
    case SwitchOff:
        return !f.Checked(control);
    case OptionZero:
        return f.GetKoukaiOption() == 0;
    case NoDate:
        return !Vb::IsDate(Vb::Format(f.Text(control).trimmed(), QStringLiteral("yyyy/mm/dd")));
    case Joined: {
        QString joined;
        for (const QString &c : r.controls)
            joined += f.Text(c).trimmed();
        return joined.isEmpty();
    }
    case NothingChecked: {
        const cCheckItems &list = control == QStringLiteral("ofgSyubetu") ? f.ofgSyubetu : f.ofgTokusyoku;
        return list.CheckCode().trimmed() == QString(200, QLatin1Char('0'));
    }
    }
    return false;
}

bool Applies(const cEstContext &ctx, const Required &r)
{
    if (!(r.kinds & (1 << ctx.form.mSyubetu)))
        return false;
    if (r.cond == BCodeMode)
        return gBCodeMode == 1;
    if (r.cond == WalkMode)
        return gWalkMode == 0;
    return true;
}
} // namespace

namespace cEstChecks {

QString RequiredFieldLabel(const cEstContext &ctx, const QString &name)
{
    if (name == QStringLiteral("沿線"))
        return gTrainName;
    if (name == QStringLiteral("駅名"))
        return gStationName;
    if (ctx.form.mSyubetu == 1) {
        if (name == QStringLiteral("建物面積"))
            return QStringLiteral("専有面積");
        if (name == QStringLiteral("地上階"))
            return QStringLiteral("所在階");
    }
    return name;
}

bool CheckRequiredFields(cEstContext &ctx, QStringList &labels)
{
    QString declared;
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=3 AND 種別=?"),
                                         {ctx.form.mSyubetu});
        if (!rs.Eof())
            declared = rs.Text(QStringLiteral("重複項目"));
        mShellTv::CloseObjects(db, rs);
    }
    if (declared.isEmpty())
        return false;
    QStringList names;
    if (declared.contains(QLatin1Char('|')))
        names = declared.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    else
        names << declared;

    QStringList found;
    for (const QString &name : std::as_const(names)) {
        for (const Required &r : Table()) {
            if (r.name != name)
                continue;
            if (Applies(ctx, r) && IsEmpty(ctx, r))
                found << RequiredFieldLabel(ctx, name);
            break;
        }
    }
    if (found.isEmpty())
        return false;
    labels << found;
    return true;
}

qint16 ValidateRecord(cEstContext &ctx, qint16 mode)
{
    cEstFormState &f = ctx.form;
    const bool interactive = mode == -1;

    if (interactive) {
        if (!ReadsAsDate(f.Text(QStringLiteral("txtTDate"))))
            return Stop(true, QStringLiteral("登録日が正しくありません。"));
        const QString k0 = f.Text(QStringLiteral("txtKDate(0)"));
        if (!k0.isEmpty() && !ReadsAsDate(k0))
            return Stop(true, QStringLiteral("確認日が正しくありません。"));
        const QString k1 = f.Text(QStringLiteral("txtKDate(1)"));
        if (!k1.isEmpty() && !ReadsAsDate(k1))
            return Stop(true, QStringLiteral("確認予定日が正しくありません。"));
        if (f.Checked(QStringLiteral("chkRequest"))) {
            QStringList labels;
            if (CheckRequiredFields(ctx, labels)) {
                for (const QString &label : std::as_const(labels)) {
                    if (label.isEmpty())
                        continue;
                    if (Prompt::MsgBox(label + QStringLiteral("が未入力です。\r\nこのまま登録してもよろしいですか？"),
                                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, kTitle) == Mb::No)
                        return -1;
                }
            }
        }
    }

    // Delivery date.
    {
        const QString y = f.Text(QStringLiteral("txtHikiY"));
        const QString m = f.Text(QStringLiteral("txtHikiM"));
        const QString j = f.Text(QStringLiteral("cobHiki"));
        const int filled = int(!y.isEmpty()) + int(!m.isEmpty()) + int(!j.isEmpty());
        if (filled == 3) {
            if (!ReadsAsDate(y + QLatin1Char('/') + m))
                return Stop(interactive, QStringLiteral("引渡年月が日付として認められません\r\n"
                                                        "正しい引渡年月を指定してください"));
            const QString d = mShellTv::JunToDate(y, m, j);
            const QString timing = f.Text(QStringLiteral("txtHikiJiki")).trimmed();
            if (!d.isEmpty() && Today() > d && (timing == QStringLiteral("期日指定") || timing.isEmpty()) &&
                interactive) {
                if (Prompt::MsgBox(QStringLiteral("引渡年月日が現在の日付より古い日付で入力されています。\r\n"
                                                  "引渡時期を【即時】に変更しますがよろしいですか？"),
                                   Mb::YesNo | Mb::Exclamation | Mb::DefaultButton1, kTitle) != Mb::Yes)
                    return -1;
                f.SetText(QStringLiteral("txtHikiJiki"), QStringLiteral("即時"));
            }
        } else if (filled > 0) {
            if (!Agree(interactive,
                       QStringLiteral("引渡年月日が全て入力されていません。\r\n"
                                      "引渡年月日を登録できませんがよろしいですか？"),
                       Mb::DefaultButton2))
                return -1;
            f.SetText(QStringLiteral("txtHikiY"), QString());
            f.SetText(QStringLiteral("txtHikiM"), QString());
            f.SetListIndex(QStringLiteral("cobHiki"), 0);
        }
    }

    // Build year-month.
    {
        QString y = f.Text(QStringLiteral("txtTikuY"));
        const QString m = f.Text(QStringLiteral("txtTikuM"));
        if (!y.isEmpty() && m.isEmpty()) {
            f.SetText(QStringLiteral("txtTikuM"), QStringLiteral("00"));
        } else if (!y.isEmpty() && !m.isEmpty()) {
            if (y.trimmed().startsWith(QLatin1Char('R')))
                y = SysLib::ReiwaToGregorian(y + QStringLiteral("/05/01"), QStringLiteral("yyyy"));
            if (!ReadsAsDate(y + QLatin1Char('/') + m) && m != QStringLiteral("00"))
                return Stop(interactive, QStringLiteral("築年月が日付として認められません\r\n"
                                                        "正しい築年月を指定してください"));
        } else if (y.isEmpty() && !m.isEmpty()) {
            if (!Agree(interactive,
                       QStringLiteral("築年月が全て入力されていません。\r\n築年月を登録できませんがよろしいですか？"),
                       Mb::DefaultButton2))
                return -1;
            f.SetText(QStringLiteral("txtTikuY"), QString());
            f.SetText(QStringLiteral("txtTikuM"), QString());
        }
    }

    // Lease end.
    const QString y = f.Text(QStringLiteral("txtLimitY"));
    const QString m = f.Text(QStringLiteral("txtLimitM"));
    if (y.isEmpty() && m.isEmpty())
        return 0;
    if (!y.isEmpty() && !m.isEmpty()) {
        if (ReadsAsDate(y + QLatin1Char('/') + m)) {
            const QString d = mShellTv::JunToDate(y, m, QString());
            if (!d.isEmpty() && Today() > d && interactive)
                return Prompt::MsgBox(QStringLiteral("借地期限が現在の日付より古い日付で入力されています。\r\n"
                                                     "このまま登録してよろしいですか？"),
                                      Mb::YesNo | Mb::Exclamation | Mb::DefaultButton1, kTitle) == Mb::Yes
                           ? 0
                           : -1;
            return 0;
        }
        return Stop(interactive,
                    QStringLiteral("借地期限が日付として認められません\r\n正しい借地期限を指定してください"));
    }
    if (!Agree(interactive,
               QStringLiteral("借地期限が全て入力されていません。\r\n借地期限を登録できませんがよろしいですか？"),
               Mb::DefaultButton2))
        return -1;
    f.SetText(QStringLiteral("txtLimitY"), QString());
    f.SetText(QStringLiteral("txtLimitM"), QString());
    return 0;
}
} // namespace cEstChecks
