#include "property/cEstRecord.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "data/mShellTvText.h"
#include "property/cEstFormState.h"

#include <QRegularExpression>

namespace {
const QString kRegisterTitle = QStringLiteral("物件情報登録");

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString El(const char *name, int i)
{
    return Q(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QString Stamp()
{
    return Vb::Format(Clock::Now(), QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

// A property number typed in the number box: digits only (leading zeros allowed).
bool BukkenNoOfText(const QString &text, qint32 &no)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = Vb::Trim(text);
    if (!digits.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<qint32>::max())
        return false;
    no = qint32(n);
    return true;
}

QVariant DefaultOf(const QString &table, const QString &column)
{
    const Schema::ColumnDef *c = Schema::FindColumn(table, column);
    return c ? c->defaultValue : QVariant();
}

bool InKinds(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool IsBlank(const QString &s)
{
    return Vb::Trim(s).isEmpty();
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
}
} // namespace

// The record set and form a read or write works on, with the rules of the field tables as small steps.
struct cEstRecord::Io
{
    cEstFormState &f;
    cRecordset &rs;
    QString table;
    int kind;

    // Reading: the stored value, kept for the write-back of unchanged fields.
    QVariant Get(const QString &col, const QString &keyPrefix = {})
    {
        const QVariant v = rs.Field(col);
        f.ReadValues.insert(keyPrefix + col, v);
        return v;
    }
    void Rd(int rule, const QString &col, const QString &ctl) { f.SetText(ctl, ReadRule(rule, Get(col))); }
    void RdBool(const QString &col, const QString &ctl) { f.SetChecked(ctl, NumberOf(Get(col)) != 0); }

    // Writing: the value read when the fields are as the read left them, else the computed one.
    QVariant Value(const QString &key, const QStringList &fields, const std::function<QVariant()> &compute) const
    {
        if (f.UnchangedSinceRead(fields)) {
            const auto it = f.ReadValues.constFind(key);
            if (it != f.ReadValues.constEnd())
                return *it;
        }
        return compute();
    }
    QVariant Put(const QString &col, const QStringList &fields, const std::function<QVariant()> &compute,
                 const QString &keyPrefix = {})
    {
        const QVariant v = Value(keyPrefix + col, fields, compute);
        rs.SetField(col, v);
        return v;
    }
    void W(int rule, const QString &col, const QString &ctl)
    {
        Put(col, {ctl}, [&] { return WriteRule(rule, f.Text(ctl)); });
    }
    void WBool(const QString &col, const QString &ctl)
    {
        Put(col, {ctl}, [&] { return QVariant(f.Checked(ctl) ? -1 : 0); });
    }
    void Def(const QString &col) { rs.SetField(col, DefaultOf(table, col)); }
    // Rule A of amounts: the typed text with separators read as its number.
    void WAmount(const QString &col, const QString &ctl)
    {
        Put(col, {ctl}, [&] { return QVariant(AmountOf(f.Text(ctl))); });
    }
    // -1 (16-bit) for an empty box, else the amount.
    void WOptionalAmount(const QString &col, const QString &ctl)
    {
        Put(col, {ctl}, [&] { return IsBlank(f.Text(ctl)) ? QVariant(qint16(-1)) : QVariant(AmountOf(f.Text(ctl))); });
    }
};

cEstRecord::cEstRecord(cEstFormState &form) : f(form) {}

double cEstRecord::NumberOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    default: {
        // Decimal only: the runtime's "&H"/"&O" prefixes are not numbers of a text here.
        const QString t = v.toString();
        for (const QChar c : t) {
            if (c == u' ' || c == u'\t' || c == u'\n')
                continue;
            if (c == u'&')
                return 0;
            break;
        }
        return Vb::Val(t);
    }
    }
}

QString cEstRecord::ShownAsNumber(double v)
{
    return Vb::CStr(v);
}

double cEstRecord::AmountOf(const QString &text)
{
    const QString t = Vb::Trim(text);
    if (t.isEmpty())
        return 0;
    if (Vb::IsNumeric(t))
        return Vb::CDbl(t);
    return Vb::Val(text);
}

QString cEstRecord::ReadRule(int rule, const QVariant &stored)
{
    const QString text = stored.isNull() ? QString() : stored.toString();
    switch (rule) {
    case 1:
        return Vb::Trim(text);
    case 2:
        return text;
    case 3:
        return stored.isNull() ? QString() : ShownAsNumber(NumberOf(stored));
    case 4:
        return NumberOf(stored) > 0 ? ShownAsNumber(NumberOf(stored)) : QString();
    case 5:
        return NumberOf(stored) != 0 ? ShownAsNumber(NumberOf(stored)) : QString();
    case 6: {
        const QString t = Vb::Trim(text);
        return t.isEmpty() ? QString() : Vb::Format(t, QStringLiteral("yy/mm/dd"));
    }
    case 7:
        return !stored.isNull() && Vb::IsDate(stored) ? Vb::Format(Vb::CDate(stored), QStringLiteral("yy/mm/dd"))
                                                      : QString();
    default:
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("cEstRecord"));
    }
}

QVariant cEstRecord::WriteRule(int rule, const QString &text)
{
    const QString t = Vb::Trim(text);
    switch (rule) {
    case 10:
        return t;
    case 11:
        return NumberOf(text);
    case 12:
        return t.isEmpty() ? QVariant() : QVariant(NumberOf(text));
    case 13:
        return t.isEmpty() ? QVariant(0.0) : QVariant(NumberOf(text));
    case 15:
        if (t.isEmpty())
            return QString();
        return Vb::IsDate(t) ? Vb::Format(Vb::CDate(t), QStringLiteral("yy/mm/dd")) : t;
    case 16:
        // The box holds "yy/mm/dd": the date of "20" + text, kept as "yyyy/mm/dd".
        if (!t.isEmpty() && Vb::IsDate(t) && Vb::IsDate(QStringLiteral("20") + t))
            return Vb::CDateOnly(QStringLiteral("20") + t).toString(QStringLiteral("yyyy/MM/dd"));
        return QVariant();
    default:
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("cEstRecord"));
    }
}

QString cEstRecord::EraToWesternYearMonth(const QString &era)
{
    if (era.isEmpty())
        return QString();
    const QChar c = era.at(0);
    const int base = c == QLatin1Char('S') ? 1925 : c == QLatin1Char('H') ? 1988 : 2018;
    const QString yy = era.mid(1, 2);
    bool ok = !yy.trimmed().isEmpty() && Vb::IsNumeric(yy);
    if (!ok)
        Err::Raise(13, Err::StandardDescription(13), QStringLiteral("EraToWesternYearMonth"));
    return QString::number(Vb::CInt(yy) + base) + era.mid(3, 3);
}

qint32 cEstRecord::GetTrainNo(qint32 lineDispNo)
{
    return qint32(mShellTv::RailLineNumber(lineDispNo));
}

qint32 cEstRecord::GetStationNo(qint32 lineDispNo, qint32 stationDispNo)
{
    return qint32(mShellTv::RailStationNumber(lineDispNo, stationDispNo));
}

qint32 cEstRecord::GetAreaNo(qint32 &lngTdispNo, qint32 &lngSdispNo)
{
    // The railway table holds no area numbers: every station's is 0.
    return GetStationNo(lngTdispNo, lngSdispNo) == -1 ? -1 : 0;
}

bool cEstRecord::ImageRecordExists(const cDatabase &db, int slot, qint32 bukkenNo)
{
    try {
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            {bukkenNo, cImageSlots::Photo_GroupGet(slot), cImageSlots::Photo_OrderNumber(slot)});
        return !rs.Eof();
    } catch (const TvError &) {
        return false;
    }
}

qint32 cEstRecord::GetNewBukkenNo()
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        const qint32 n = Numbering::TakeCounter(db, QStringLiteral("物件番号"));
        if (n == -1)
            Prompt::MsgBox(QStringLiteral("共通定義マスタが異常です！！"), Mb::Critical, kRegisterTitle);
        return n;
    } catch (const TvError &e) {
        // A save the engine cannot give a number (I/O error, read-only file, a lock past the busy timeout) is a
        // failed save and says so like every other; an empty counter stays the quiet refusal it always was.
        if (e.Number() != DbErr::kInvalidNull)
            Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return -1;
    }
}

qint32 cEstRecord::RegisterAgent(qint16 kind, const QString &name, const QString &tel, const QString &fax,
                                 const QString &email, const QString &mobile, bool lookUpOnly, qint32 &kindBits)
{
    const QString mail = mShellTv::StripLineBreaks(email, true);
    if (name.isEmpty() && tel.isEmpty() && fax.isEmpty() && mail.isEmpty() && mobile.isEmpty())
        return 0;
    cRecordset rs;
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // The look-up and a new number stay ours until the insert: inside the caller's transaction this is a
        // savepoint, alone it takes the write lock itself.
        std::optional<cTransaction> tx;
        if (!lookUpOnly)
            tx.emplace(db);
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>0"),
                              {name, tel});
        qint32 result = 0;
        if (!rs.Eof()) {
            result = qint32(NumberOf(rs.Field(QStringLiteral("業者No"))));
            kindBits = qint32(NumberOf(rs.Field(QStringLiteral("業者種別"))));
            if (lookUpOnly)
                return result;
            const qint32 bit = kind == 0 ? 1 : kind == 1 ? 2 : 4;
            const qint32 bits = kindBits | bit;
            rs.Edit();
            rs.SetField(QStringLiteral("業者名"), name);
            rs.SetField(QStringLiteral("業者Tel"), tel);
            rs.SetField(QStringLiteral("業者Fax"), fax);
            rs.SetField(QStringLiteral("業者Email"), mail);
            rs.SetField(QStringLiteral("携帯電話"), mobile);
            rs.SetField(QStringLiteral("業者種別"), bits);
            rs.SetField(QStringLiteral("編集日"), Stamp());
            rs.Update();
            kindBits = bits;
        } else {
            if (lookUpOnly)
                return 0;
            rs.Close();
            result = Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
            rs = db.OpenRecordset(QStringLiteral("業者マスタ"));
            rs.AddNew();
            rs.SetField(QStringLiteral("業者No"), result);
            rs.SetField(QStringLiteral("業者名"), name);
            rs.SetField(QStringLiteral("業者Tel"), tel);
            rs.SetField(QStringLiteral("業者Fax"), fax);
            rs.SetField(QStringLiteral("業者Email"), mail);
            rs.SetField(QStringLiteral("業者種別"), kind + 1);
            rs.SetField(QStringLiteral("携帯電話"), mobile);
            rs.SetField(QStringLiteral("編集日"), Stamp());
            rs.Update();
        }
        if (tx)
            tx->Commit();
        return result;
    } catch (const TvError &) {
        if (rs.IsOpen() && rs.Mode() != cRecordset::EditNone)
            rs.CancelUpdate();
        if (lookUpOnly)
            return 0;
        throw;
    }
}

QString cEstRecord::GetAgentUrl(qint16, const QString &name, const QString &tel)
{
    if (name.isEmpty() && tel.isEmpty())
        return QString();
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT URL FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>0"), {name, tel});
        return rs.Eof() ? QString() : rs.Text(QStringLiteral("URL"));
    } catch (const TvError &) {
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

qint16 cEstRecord::Database_Read(cRecordset &rswk)
{
    f.mEventLock = true;
    f.ForgetRead();
    Io io{f, rswk, QStringLiteral("B_物件"), f.mSyubetu};
    const int k = f.mSyubetu;
    try {
        // Identification and class.
        const QVariant no = io.Get(Q("物件番号"));
        const qint32 bukkenNo = qint32(NumberOf(no));
        f.SetText(Q("txtBukkenNo"), ShownAsNumber(NumberOf(no)));
        f.C(Q("txtBukkenNo")).Tag = f.Text(Q("txtBukkenNo"));
        f.C(Q("pbThumsList")).Enabled = !f.Text(Q("txtBukkenNo")).isEmpty();
        io.Rd(2, Q("物件コード"), Q("txtBukkenCode"));
        f.C(Q("txtBukkenCode")).Tag = f.Text(Q("txtBukkenCode"));
        io.Rd(2, Q("種目"), Q("cmbSyumoku"));
        io.Rd(2, Q("区分"), Q("cobRank"));
        io.Rd(2, Q("物件担当者"), Q("cmbTantousha"));
        io.Rd(2, Q("地勢"), Q("cmbChisei"));

        // Special selections, publication, class, dates.
        const QString tokusen = Vb::Trim(io.Get(Q("特選コード")).toString());
        f.ofgSyubetu.SetCheckCode(tokusen);
        f.ofgSyubetu.SetOriginCode(tokusen);
        io.RdBool(Q("広告可"), Q("rbnAdPermit"));
        io.RdBool(Q("HP公開"), Q("RbnHpUp"));
        f.mHpKoukai = f.Checked(Q("RbnHpUp")) ? 1 : 0;
        const int option = int(NumberOf(io.Get(Q("公開オプション"))));
        if (option < 0 || option > 3)
            Err::Raise(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(option),
                       QStringLiteral("fEstMastEx"));
        for (int i = 0; i < 4; ++i)
            f.SetChecked(El("rbnBukkenKoukai", i), i == option);
        f.mKoukaiOption = f.mAfterKoukaiOption = option;
        io.RdBool(Q("ポータル公開"), Q("rbnPortalUp"));
        const QVariant bunrui = io.Get(Q("物件分類"));
        f.SetListIndex(Q("cobClass"), int(NumberOf(bunrui)));
        f.ColourClassBox(int(NumberOf(bunrui)));
        f.C(Q("cobClass")).Tag = bunrui.isNull() ? QString() : bunrui.toString();
        f.mBunruiIndex = qint16(f.ListIndex(Q("cobClass")));
        io.Rd(6, Q("確認日"), Q("txtKDate(0)"));
        io.Rd(7, Q("確認予定日"), Q("txtKDate(1)"));
        io.Rd(6, Q("登録日"), Q("txtTDate"));
        io.Rd(6, Q("編集日"), Q("txtHDate"));

        // Railway accesses, bus stop and schools.
        for (int a = 0; a < 3; ++a) {
            const QString sfx = a == 0 ? QString() : QString::number(a + 1);
            io.Rd(1, Q("沿線") + sfx, El("txtTrain", a));
            const QVariant line = io.Get(Q("沿線表示番号") + sfx);
            f.C(El("txtTrain", a)).Tag = line.isNull() ? QStringLiteral("0") : ShownAsNumber(NumberOf(line) + 1);
            io.Rd(1, Q("駅名") + sfx, El("txtStation", a));
            const QVariant station = io.Get(Q("駅表示番号") + sfx);
            f.C(El("txtStation", a)).Tag =
                station.isNull() ? QStringLiteral("0") : ShownAsNumber(NumberOf(station) + 1);
            io.Rd(3, Q("バス") + sfx, El("txtBus", a));
            io.Rd(3, Q("徒歩") + sfx, El("txtWalk", a));
            io.Rd(3, Q("車") + sfx, El("txtCar", a));
        }
        io.Rd(1, Q("バス停種別"), Q("txtBusStpSyu"));
        io.Rd(1, Q("バス停名"), Q("txtBusStpNm"));
        io.Rd(1, Q("バス停手段"), Q("txtBusStp"));
        io.Rd(3, Q("バス停時間"), Q("txtBusStpTm"));
        io.Rd(1, Q("小学校区"), Q("txtSyougaku"));
        io.Rd(1, Q("中学校区"), Q("txtChuugaku"));
        io.Rd(5, Q("小学校距離"), Q("txtGakkuKyori(0)"));
        io.Rd(5, Q("中学校距離"), Q("txtGakkuKyori(1)"));
        io.Rd(5, Q("最寄施設距離"), Q("txtBusStpDs"));

        // Location, price, income and delivery.
        auto amount = [&](const QString &col, const QString &ctl) {
            const double v = NumberOf(io.Get(col));
            f.SetText(ctl, v > 0 ? mShellTv::FormatAmount(v, 4) : QString());
        };
        auto grouped = [&](const QString &col, const QString &ctl, double above) {
            const double v = NumberOf(io.Get(col));
            f.SetText(ctl, v > above ? Vb::Format(v, QStringLiteral("###,##0")) : QString());
        };
        io.Rd(1, Q("レインズ番号"), Q("txtReinsNo"));
        io.Rd(1, Q("物件名"), Q("txtBukken"));
        io.Rd(1, Q("物件名フリガナ"), Q("txtFuri"));
        if (InKinds(k, {1, 4}))
            io.Rd(1, Q("号室"), Q("txtRoomNo"));
        io.RdBool(Q("地番"), Q("chkChiban"));
        io.Rd(1, Q("郵便番号"), Q("txtYubin"));
        io.Rd(1, Q("住所1"), Q("txtAddress1"));
        io.Rd(1, Q("住所2"), Q("txtAddress2"));
        amount(Q("価格"), Q("txtKakaku"));
        {
            const double price = NumberOf(rswk.Field(Q("価格")));
            f.C(Q("pbHistory")).Tag = price > 0 ? ShownAsNumber(price) : QString();
            const qint32 n = mDbUtilities::CountPriceHistory(bukkenNo, 2);
            f.C(Q("pbHistory")).BackColor = n > 0 ? QColor(255, 255, 0) : QColor();
        }
        if (InKinds(k, {0, 1, 3, 4}))
            io.Rd(1, Q("消費税"), Q("txtZei"));
        if (InKinds(k, {2, 4}))
            io.Rd(4, Q("坪単価"), Q("txtTuboTanka"));
        if (InKinds(k, {3, 4})) {
            amount(Q("年間収入"), Q("txtNensyuu"));
            io.Rd(1, Q("現状・予想"), Q("txtStatus"));
            io.Rd(4, Q("利回り"), Q("txtRimawari"));
        }
        if (InKinds(k, {0, 1, 3, 4}))
            io.Rd(1, Q("駐車場"), Q("txtParking"));
        if (InKinds(k, {1, 4})) {
            grouped(Q("管理費"), Q("txtKanrihi"), 0);
            grouped(Q("修繕積立費"), Q("txtSyuzenhi"), -1);
            grouped(Q("駐車場月額"), Q("txtParkingPrice"), -1);
        }
        io.Rd(1, Q("現況"), Q("txtGenkyo"));
        io.Rd(1, Q("引渡時期"), Q("txtHikiJiki"));
        f.SetText(Q("txtHikiY"), QString());
        f.SetText(Q("txtHikiM"), QString());
        f.SetListIndex(Q("cobHiki"), 0);
        {
            const QString s = Vb::Trim(io.Get(Q("引渡年月")).toString());
            if (!s.isEmpty()) {
                if (Clock::Today().toString(QStringLiteral("yyyy/MM/dd")) > s) {
                    // A passed date is dropped; the next save stores it empty (and 即時 where shown).
                    f.ReadValues.remove(Q("引渡年月"));
                    const QString jiki = rswk.Text(Q("引渡時期"));
                    if (jiki == Q("期日指定") || jiki.isEmpty()) {
                        f.SetText(Q("txtHikiJiki"), Q("即時"));
                        f.ReadValues.remove(Q("引渡時期"));
                    }
                } else {
                    f.SetText(Q("txtHikiY"), s.left(4));
                    f.SetText(Q("txtHikiM"), s.mid(5, 2));
                    f.SetText(Q("cobHiki"), mShellTv::DayToJun(s.right(2)));
                }
            }
        }

        // Land and legal.
        io.Rd(1, Q("計測方法"), Q("txtKeisoku"));
        if (InKinds(k, {0, 2, 3, 4})) {
            io.Rd(4, Q("土地面積"), Q("txtTochiMen"));
            const double shido = NumberOf(io.Get(Q("私道面積")));
            f.SetText(Q("txtShidoMen"), shido > -1 ? ShownAsNumber(shido) : QString());
        }
        if (k == 1)
            io.Rd(4, Q("建物面積"), Q("txtSenyuuMen"));
        else if (InKinds(k, {0, 3, 4}))
            io.Rd(4, Q("建物面積"), Q("txtTateMen"));
        if (InKinds(k, {1, 4})) {
            io.Rd(4, Q("バルコニ面積"), Q("txtBaruMen"));
            io.Rd(1, Q("方向"), Q("txtBaruDir"));
        }
        io.Rd(1, Q("国土法届出"), Q("txtKokudo"));
        if (InKinds(k, {0, 2, 3, 4})) {
            io.Rd(1, Q("都市計画"), Q("txtToshiplan"));
            io.Rd(1, Q("地目"), Q("txtTimoku"));
        }
        io.Rd(1, Q("建築確認番号"), Q("txtKenchikuNo"));
        for (int i = 0; i < 2; ++i) {
            io.Rd(1, Q("用途地域") + QString::number(i + 1), El("txtYouto", i));
            if (k != 1) {
                io.Rd(4, Q("建ぺい率") + QString::number(i + 1), El("txtKenpei", i));
                io.Rd(4, Q("容積率") + QString::number(i + 1), El("txtYouseki", i));
            }
        }
        io.Rd(1, Q("土地権利"), Q("txtKenri"));
        if (InKinds(k, {0, 2, 3, 4})) {
            io.Rd(4, Q("借地期間年"), Q("txtSyakuY"));
            io.Rd(4, Q("借地期間月"), Q("txtSyakuM"));
            io.Rd(4, Q("借地期限年"), Q("txtLimitY"));
            const double m = NumberOf(io.Get(Q("借地期限月")));
            f.SetText(Q("txtLimitM"), m > 0 ? Vb::Format(m, QStringLiteral("0#")) : QString());
            grouped(Q("借地料"), Q("txtSyakuryo"), -1);
        }
        if (InKinds(k, {2, 4}))
            io.Rd(1, Q("建築条件"), Q("txtJyouken"));

        // Building, management and setback.
        if (k != 2) {
            io.Rd(1, Q("建物構造"), Q("txtKouzou"));
            const QString era = ReadRule(1, io.Get(Q("和暦築年月")));
            io.Get(Q("西暦築年月"));
            const bool whole = era.size() >= 6;
            f.SetText(Q("txtTikuY"), whole ? era.left(3) : QString());
            f.SetText(Q("txtTikuM"), whole ? era.right(2) : QString());
        }
        if (InKinds(k, {0, 1, 4})) {
            const QVariant rooms = io.Get(Q("部屋数"));
            const QString madori = Vb::Trim(io.Get(Q("間取")).toString());
            for (int i = 0; i < 2; ++i) {
                f.SetText(El("txtHeyasuu", i), ReadRule(4, rooms));
                const int idx = int(f.C(El("cmbMadori", i)).List.indexOf(madori));
                f.SetListIndex(El("cmbMadori", i), idx < 0 ? 0 : idx);
            }
            f.SetListIndex(Q("cmbHeyaType"), 0);
            f.SetText(Q("txtHeyaSize"), QString());
            io.Rd(1, Q("間取詳細"), Q("txtSyousai"));
            io.Rd(1, Q("間取予備"), Q("cmbMadoriYobi(1)"));
            f.SetText(Q("cmbMadoriYobi(0)"), f.Text(Q("cmbMadoriYobi(1)")));
        }
        if (k == 1) {
            io.Rd(4, Q("地上階"), Q("txtSyozaiKai"));
        } else if (InKinds(k, {0, 3, 4})) {
            io.Rd(4, Q("地上階"), Q("txtUpKai"));
            io.Rd(4, Q("地下階"), Q("txtUdKai"));
        }
        if (InKinds(k, {1, 3, 4})) {
            io.Rd(5, Q("階建"), Q("txtKaidate"));
            io.Rd(4, Q("棟総戸数"), Q("txtTouKosuu"));
        }
        if (InKinds(k, {1, 4})) {
            io.Rd(1, Q("管理組合"), Q("txtKumiai"));
            io.Rd(1, Q("管理形態"), Q("txtKanriKei"));
            io.Rd(1, Q("管理人状況"), Q("txtKanriNin"));
            io.Rd(1, Q("管理会社"), Q("txtKanriCorp"));
        }
        if (InKinds(k, {0, 2, 3})) {
            const QString sb = io.Get(Q("セットバック区分")).toString();
            const int idx = int(f.C(Q("cmbSetback")).List.indexOf(sb));
            f.SetListIndex(Q("cmbSetback"), sb.isEmpty() || idx < 0 ? 0 : idx);
            io.Rd(4, Q("セットバック面積"), Q("txtSetback(0)"));
            io.Rd(4, Q("セットバック距離"), Q("txtSetback(1)"));
        }

        // Other-cost and road-contact rows.
        {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            for (int i = 0; i < 4; ++i) {
                cRecordset row = db.OpenRecordset(
                    QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=?"), {bukkenNo, i});
                if (row.Eof())
                    continue;
                Io r{f, row, Q("諸費用マスタ"), k};
                const QString pre = QStringLiteral("諸費用マスタ:%1:").arg(i);
                f.SetText(El("txtKoumoku", i), ReadRule(1, r.Get(Q("諸費用名"), pre)));
                const double amt = NumberOf(r.Get(Q("諸費用額"), pre));
                f.SetText(El("txtSyohiyou", i), amt > -1 ? Vb::Format(amt, QStringLiteral("###,##0")) : QString());
            }
            if (k != 1) {
                io.Rd(1, Q("接道状況"), Q("txtSetsuJyou"));
                for (int i = 0; i < 4; ++i) {
                    cRecordset row = db.OpenRecordset(
                        QStringLiteral("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"), {bukkenNo, i});
                    if (row.Eof())
                        continue;
                    Io r{f, row, Q("B_物件接道"), k};
                    const QString pre = QStringLiteral("B_物件接道:%1:").arg(i);
                    f.SetText(El("txtSetsuDir", i), ReadRule(1, r.Get(Q("方向"), pre)));
                    f.SetText(El("txtFukuin", i), ReadRule(4, r.Get(Q("幅員"), pre)));
                    f.SetText(El("txtSetsuSyu", i), ReadRule(1, r.Get(Q("種別"), pre)));
                    f.SetText(El("txtSitei", i), ReadRule(1, r.Get(Q("位置指定"), pre)));
                    f.SetText(El("txtSetsuMen", i), ReadRule(4, r.Get(Q("接面"), pre)));
                }
            }
        }

        // Brokers, trade terms and texts.
        static const char *const kBlocks[3] = {"元付業者", "客付業者", "オーナー"};
        static const char *const kBlockNo[3] = {"元付業者No", "客付業者No", "オーナーNo"};
        for (int b = 0; b < 3; ++b) {
            const QString p = Q(kBlocks[b]);
            io.Get(Q(kBlockNo[b]));
            auto text = [&](const QString &suffix) { return Vb::Trim(rswk.Text(p + suffix)); };
            f.SetText(El("txtGyousya", b), text(Q("名")));
            f.SetText(El("txtGyouTel", b), text(QStringLiteral("Tel")));
            f.SetText(El("txtGyouFax", b), text(QStringLiteral("Fax")));
            f.SetText(El("txtGyouEmail", b), text(QStringLiteral("Email")));
            f.C(El("pbURL", b)).ToolTip = text(QStringLiteral("URL"));
            f.SetText(El("txtGyouKeitaiTel", b), text(Q("携帯電話")));
        }
        io.Rd(1, Q("取引態様"), Q("txtTorihiki"));
        io.Rd(1, Q("業者取引態様"), Q("txtTorihikiGyou"));
        io.Rd(1, Q("担当者"), Q("txtTantousya"));
        io.Rd(1, Q("手数料"), Q("txtTesuu"));
        io.Rd(1, Q("手数料単位"), Q("txtTesuuTani"));
        io.Rd(1, Q("特記事項"), Q("txtTokki"));
        f.ofgTokusyoku.SetCheckCode(Vb::Trim(io.Get(Q("特色コード")).toString()));
        io.Rd(1, Q("特色"), Q("txtTokusyoku"));
        f.C(Q("txtTokusyoku")).Tag.clear();
        io.Rd(1, Q("Webコメント"), Q("txtWebComm"));
        io.Rd(1, Q("携帯Webコメント"), Q("txtMobComm"));
        io.Rd(1, Q("メモ"), Q("txtMemo"));
        if (InKinds(k, {3, 4}))
            io.Rd(1, Q("備考"), Q("txtBikou"));

        // Image slots, map position, own company, building.
        f.ResetImageSlots(qint16(option));
        f.Slots.ReadImagePublishFlags(bukkenNo, 1);
        if (f.C(Q("pbMadoriSlide(0)")).Tag.isEmpty()) {
            f.C(Q("pbMadoriSlide(0)")).Tag = QStringLiteral("0");
            f.C(Q("pbMadoriSlide(1)")).Enabled = false;
        }
        f.Slots.ReadImagePublishFlags(bukkenNo, 2);
        if (f.C(Q("pbPicSlide(0)")).Tag.isEmpty()) {
            f.C(Q("pbPicSlide(0)")).Tag = QStringLiteral("0");
            f.C(Q("pbPicSlide(1)")).Enabled = false;
        }
        f.Slots.ReadImagePublishFlags(bukkenNo, 5);
        const int p = f.C(Q("pbPicSlide(0)")).Tag.toInt();
        const int q = std::clamp(f.C(Q("pbMadoriSlide(0)")).Tag.toInt(), 0, 1);
        for (int c = 0; c < 5; ++c)
            f.SetSlotRibbon(El("spHP", 4 + c), f.Slots.mPhotoKokai[p][c]);
        f.SetSlotRibbon(Q("spHP(10)"), f.Slots.mMovieKokai);
        f.SetSlotRibbon(Q("spHP(1)"), f.Slots.mMadoriKokai[q][0]);
        f.SetSlotRibbon(Q("spHP(2)"), f.Slots.mMadoriKokai[q][1]);
        for (int c = 0; c < 5; ++c)
            f.SetSlotRibbon(El("spKaiin", 4 + c), f.Slots.mPhotoKaiin[p][c]);
        f.SetSlotRibbon(Q("spKaiin(10)"), f.Slots.mMovieKaiin);
        f.SetSlotRibbon(Q("spKaiin(1)"), f.Slots.mMadoriKaiin[q][0]);
        f.SetSlotRibbon(Q("spKaiin(2)"), f.Slots.mMadoriKaiin[q][1]);
        f.GoogleMap = SysLib::HasLatLong(bukkenNo);
        f.GoogleMapKaiin = SysLib::IsLatLongMemberPublic(bukkenNo);
        io.RdBool(Q("自社"), Q("chkAgent"));
        f.mTouNo = 0;
        cDatabase none;
        const qint32 count = mDbUtilities::GetTouOfBukken(bukkenNo, f.mTouNo, none);
        f.C(Q("pbOperator(12)")).BackColor = count > 0 ? QColor(128, 255, 255) : QColor(224, 224, 224);
        for (int i = 0; i <= 10; ++i)
            f.C(El("picGazou", i)).Tag.clear();
        f.SetText(Q("txtHeyaKai"), QString());
        f.SetText(Q("txtHeyaSize"), QString());
        f.SetListIndex(Q("cmbHeyaKai"), 0);
        f.SetListIndex(Q("cmbHeyaType"), 0);

        f.KeepRead();
        f.mEventLock = false;
        return 0;
    } catch (const TvError &e) {
        f.ForgetRead();
        ShowError(e);
        f.mEventLock = false;
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

qint16 cEstRecord::Database_Write(cRecordset &rsBukken, bool blnAddNew, qint16 intSyubetuChange, bool scratch)
{
    qint32 bukkenNo = 0;
    // The duplicate check of a property not yet saved writes its scratch row under number 0.
    const bool unsavedScratch = scratch && Vb::Trim(f.Text(Q("txtBukkenNo"))).isEmpty();
    if (!unsavedScratch && !BukkenNoOfText(f.Text(Q("txtBukkenNo")), bukkenNo)) {
        Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::Exclamation, kRegisterTitle);
        return -1;
    }
    const int k = f.mSyubetu;
    Io io{f, rsBukken, rsBukken.TableName(), k};
    try {
        cTransaction tx(MainDb::Acquire());
        if (blnAddNew)
            rsBukken.AddNew();
        else
            rsBukken.Edit();

        // Class, publication, dates, special selections.
        io.Put(Q("物件分類"), {Q("cobClass")}, [&] { return QVariant(qint16(f.ListIndex(Q("cobClass")))); });
        io.WBool(Q("広告可"), Q("rbnAdPermit"));
        io.WBool(Q("HP公開"), Q("RbnHpUp"));
        f.mHpKoukai = f.Checked(Q("RbnHpUp")) ? 1 : 0;
        const QVariant option =
            io.Put(Q("公開オプション"),
                   {Q("rbnBukkenKoukai(0)"), Q("rbnBukkenKoukai(1)"), Q("rbnBukkenKoukai(2)"), Q("rbnBukkenKoukai(3)")},
                   [&] { return QVariant(f.GetKoukaiOption()); });
        io.WBool(Q("ポータル公開"), Q("rbnPortalUp"));
        io.W(15, Q("確認日"), Q("txtKDate(0)"));
        io.W(16, Q("確認予定日"), Q("txtKDate(1)"));
        io.W(15, Q("登録日"), Q("txtTDate"));
        rsBukken.SetField(Q("編集日"), Stamp());
        const QString zeros(200, QLatin1Char('0'));
        if (intSyubetuChange == 2)
            rsBukken.SetField(Q("特選コード"), zeros);
        else
            io.Put(Q("特選コード"), {Q("ofgSyubetu")}, [&] { return QVariant(f.ofgSyubetu.CheckCode()); });

        // Identification.
        rsBukken.SetField(Q("物件番号"), double(bukkenNo));
        if (f.Text(Q("txtBukkenCode")).isEmpty())
            f.SetText(Q("txtBukkenCode"), f.Text(Q("txtBukkenNo")));
        io.Put(Q("物件コード"), {Q("txtBukkenCode")}, [&] { return QVariant(f.Text(Q("txtBukkenCode"))); });
        rsBukken.SetField(Q("種別"), qint32(k));
        io.W(10, Q("種目"), Q("cmbSyumoku"));
        io.W(10, Q("区分"), Q("cobRank"));
        io.W(10, Q("物件担当者"), Q("cmbTantousha"));
        io.W(10, Q("地勢"), Q("cmbChisei"));

        // Railway accesses: display numbers from the tags, master numbers derived from what was written.
        auto dispNo = [&](const QString &ctl) {
            const double t = NumberOf(f.C(ctl).Tag);
            return QVariant(t > -1 ? qint32(t) - 1 : qint32(-1));
        };
        auto asLong = [](const QVariant &v) { return v.isNull() ? qint32(-1) : qint32(NumberOf(v)); };
        for (int a = 0; a < 3; ++a) {
            const QString sfx = a == 0 ? QString() : QString::number(a + 1);
            io.W(10, Q("沿線") + sfx, El("txtTrain", a));
            const QVariant line =
                io.Put(Q("沿線表示番号") + sfx, {El("txtTrain", a)}, [&] { return dispNo(El("txtTrain", a)); });
            rsBukken.SetField(Q("沿線番号") + sfx, GetTrainNo(asLong(line)));
            io.W(10, Q("駅名") + sfx, El("txtStation", a));
            const QVariant station =
                io.Put(Q("駅表示番号") + sfx, {El("txtStation", a)}, [&] { return dispNo(El("txtStation", a)); });
            rsBukken.SetField(Q("駅番号") + sfx, GetStationNo(asLong(line), asLong(station)));
            io.W(12, Q("バス") + sfx, El("txtBus", a));
            io.W(12, Q("徒歩") + sfx, El("txtWalk", a));
            io.W(12, Q("車") + sfx, El("txtCar", a));
        }
        io.W(10, Q("バス停種別"), Q("txtBusStpSyu"));
        io.W(10, Q("バス停名"), Q("txtBusStpNm"));
        io.W(10, Q("バス停手段"), Q("txtBusStp"));
        io.W(12, Q("バス停時間"), Q("txtBusStpTm"));
        io.W(10, Q("小学校区"), Q("txtSyougaku"));
        io.W(10, Q("中学校区"), Q("txtChuugaku"));
        io.W(13, Q("小学校距離"), Q("txtGakkuKyori(0)"));
        io.W(13, Q("中学校距離"), Q("txtGakkuKyori(1)"));
        io.W(13, Q("最寄施設距離"), Q("txtBusStpDs"));

        // Location, price, income and delivery.
        io.W(10, Q("物件名"), Q("txtBukken"));
        io.W(10, Q("物件名フリガナ"), Q("txtFuri"));
        InKinds(k, {1, 4}) ? io.W(10, Q("号室"), Q("txtRoomNo")) : io.Def(Q("号室"));
        io.WBool(Q("地番"), Q("chkChiban"));
        io.W(10, Q("郵便番号"), Q("txtYubin"));
        io.W(10, Q("住所1"), Q("txtAddress1"));
        io.W(10, Q("住所2"), Q("txtAddress2"));
        io.WAmount(Q("価格"), Q("txtKakaku"));
        InKinds(k, {0, 1, 3, 4}) ? io.W(10, Q("消費税"), Q("txtZei")) : io.Def(Q("消費税"));
        InKinds(k, {2, 4}) ? io.W(11, Q("坪単価"), Q("txtTuboTanka")) : io.Def(Q("坪単価"));
        if (InKinds(k, {3, 4})) {
            io.WAmount(Q("年間収入"), Q("txtNensyuu"));
            io.W(10, Q("現状・予想"), Q("txtStatus"));
            io.W(11, Q("利回り"), Q("txtRimawari"));
        } else {
            io.Def(Q("年間収入"));
            io.Def(Q("現状・予想"));
            io.Def(Q("利回り"));
        }
        InKinds(k, {0, 1, 3, 4}) ? io.W(10, Q("駐車場"), Q("txtParking")) : io.Def(Q("駐車場"));
        if (InKinds(k, {1, 4})) {
            io.WAmount(Q("管理費"), Q("txtKanrihi"));
            io.WOptionalAmount(Q("修繕積立費"), Q("txtSyuzenhi"));
            io.WOptionalAmount(Q("駐車場月額"), Q("txtParkingPrice"));
        } else {
            io.Def(Q("管理費"));
            io.Def(Q("修繕積立費"));
            io.Def(Q("駐車場月額"));
        }
        io.W(10, Q("現況"), Q("txtGenkyo"));
        io.W(10, Q("引渡時期"), Q("txtHikiJiki"));
        io.Put(Q("引渡年月"), {Q("txtHikiY"), Q("txtHikiM"), Q("cobHiki")}, [&] {
            const QString y = Vb::Trim(f.Text(Q("txtHikiY")));
            const QString m = Vb::Trim(f.Text(Q("txtHikiM")));
            const QString j = Vb::Trim(f.Text(Q("cobHiki")));
            if (y.isEmpty() || m.isEmpty() || j.isEmpty())
                return QVariant(QString());
            return QVariant(mShellTv::JunToDate(y, m, j));
        });

        // Land and legal (レインズ番号 after 方向).
        io.W(10, Q("計測方法"), Q("txtKeisoku"));
        if (InKinds(k, {0, 2, 3, 4})) {
            io.W(11, Q("土地面積"), Q("txtTochiMen"));
            io.Put(Q("私道面積"), {Q("txtShidoMen")}, [&] {
                const QString t = f.Text(Q("txtShidoMen"));
                return t.isEmpty() ? QVariant(qint16(-1)) : QVariant(NumberOf(t));
            });
        } else {
            io.Def(Q("土地面積"));
            io.Def(Q("私道面積"));
        }
        if (k == 1)
            io.W(11, Q("建物面積"), Q("txtSenyuuMen"));
        else if (k == 2)
            io.Def(Q("建物面積"));
        else
            io.W(11, Q("建物面積"), Q("txtTateMen"));
        if (InKinds(k, {1, 4})) {
            io.W(11, Q("バルコニ面積"), Q("txtBaruMen"));
            io.W(10, Q("方向"), Q("txtBaruDir"));
        } else {
            io.Def(Q("バルコニ面積"));
            io.Def(Q("方向"));
        }
        io.W(10, Q("レインズ番号"), Q("txtReinsNo"));
        io.W(10, Q("国土法届出"), Q("txtKokudo"));
        if (k != 1) {
            io.W(10, Q("都市計画"), Q("txtToshiplan"));
            io.W(10, Q("地目"), Q("txtTimoku"));
        } else {
            io.Def(Q("都市計画"));
            io.Def(Q("地目"));
        }
        io.W(10, Q("建築確認番号"), Q("txtKenchikuNo"));
        for (int i = 0; i < 2; ++i) {
            const QString n = QString::number(i + 1);
            io.W(10, Q("用途地域") + n, El("txtYouto", i));
            if (k != 1) {
                io.W(11, Q("建ぺい率") + n, El("txtKenpei", i));
                io.W(11, Q("容積率") + n, El("txtYouseki", i));
            } else {
                io.Def(Q("建ぺい率") + n);
                io.Def(Q("容積率") + n);
            }
        }
        io.W(10, Q("土地権利"), Q("txtKenri"));
        if (k != 1) {
            io.W(11, Q("借地期間年"), Q("txtSyakuY"));
            io.W(11, Q("借地期間月"), Q("txtSyakuM"));
            io.W(11, Q("借地期限年"), Q("txtLimitY"));
            io.W(11, Q("借地期限月"), Q("txtLimitM"));
            io.WOptionalAmount(Q("借地料"), Q("txtSyakuryo"));
        } else {
            for (const char *c : {"借地期間年", "借地期間月", "借地期限年", "借地期限月", "借地料"})
                io.Def(Q(c));
        }
        InKinds(k, {2, 4}) ? io.W(10, Q("建築条件"), Q("txtJyouken")) : io.Def(Q("建築条件"));

        // Building, management and setback.
        if (k != 2) {
            io.W(10, Q("建物構造"), Q("txtKouzou"));
            const QStringList tiku{Q("txtTikuY"), Q("txtTikuM")};
            const QVariant era = io.Put(Q("和暦築年月"), tiku, [&] {
                const QString y = Vb::Trim(f.Text(Q("txtTikuY"))), m = Vb::Trim(f.Text(Q("txtTikuM")));
                return y.isEmpty() || m.isEmpty() ? DefaultOf(io.table, Q("和暦築年月")) : QVariant(y + u'/' + m);
            });
            const QString eraText = era.toString();
            if (eraText.isEmpty()) {
                io.Def(Q("西暦築年月"));
            } else if (f.UnchangedSinceRead(tiku) && f.ReadValues.contains(Q("西暦築年月"))) {
                // A stored era text the boxes could not show: its western form follows it where it converts.
                QVariant west = f.ReadValues.value(Q("西暦築年月"));
                try {
                    west = EraToWesternYearMonth(eraText);
                } catch (const TvError &) {
                }
                rsBukken.SetField(Q("西暦築年月"), west);
            } else {
                rsBukken.SetField(Q("西暦築年月"), EraToWesternYearMonth(eraText));
            }
        } else {
            io.Def(Q("建物構造"));
            io.Def(Q("和暦築年月"));
            io.Def(Q("西暦築年月"));
        }
        if (InKinds(k, {0, 1, 4})) {
            const QVariant madori =
                io.Put(Q("間取"), {Q("cmbMadori(0)")}, [&] { return WriteRule(10, f.Text(Q("cmbMadori(0)"))); });
            rsBukken.SetField(Q("間取番号"), mShellTv::EncodeMadoriCode(f.Text(Q("txtHeyasuu(0)")), madori.toString()));
            io.W(11, Q("部屋数"), Q("txtHeyasuu(0)"));
            io.W(10, Q("間取詳細"), Q("txtSyousai"));
            io.W(10, Q("間取予備"), Q("cmbMadoriYobi(0)"));
        } else {
            for (const char *c : {"間取番号", "部屋数", "間取", "間取詳細", "間取予備"})
                io.Def(Q(c));
        }
        if (k == 1)
            io.W(11, Q("地上階"), Q("txtSyozaiKai"));
        else if (k == 2)
            io.Def(Q("地上階"));
        else
            io.W(11, Q("地上階"), Q("txtUpKai"));
        InKinds(k, {0, 3, 4}) ? io.W(11, Q("地下階"), Q("txtUdKai")) : io.Def(Q("地下階"));
        if (InKinds(k, {1, 3, 4})) {
            io.W(11, Q("階建"), Q("txtKaidate"));
            io.W(11, Q("棟総戸数"), Q("txtTouKosuu"));
        } else {
            io.Def(Q("階建"));
            io.Def(Q("棟総戸数"));
        }
        if (InKinds(k, {1, 4})) {
            io.W(10, Q("管理組合"), Q("txtKumiai"));
            io.W(10, Q("管理形態"), Q("txtKanriKei"));
            io.W(10, Q("管理人状況"), Q("txtKanriNin"));
            io.W(10, Q("管理会社"), Q("txtKanriCorp"));
        } else {
            for (const char *c : {"管理組合", "管理形態", "管理人状況", "管理会社"})
                io.Def(Q(c));
        }
        if (InKinds(k, {0, 2, 3})) {
            io.Put(Q("セットバック区分"), {Q("cmbSetback")}, [&] { return QVariant(f.Text(Q("cmbSetback"))); });
            io.W(11, Q("セットバック面積"), Q("txtSetback(0)"));
            io.W(11, Q("セットバック距離"), Q("txtSetback(1)"));
        } else {
            for (const char *c : {"セットバック区分", "セットバック面積", "セットバック距離"})
                io.Def(Q(c));
        }

        // Other-cost rows, 接道状況, road-contact rows: all four of each, inserting the missing ones.
        {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            auto writeRows = [&](const QString &table, const char *scratchTable,
                                 const std::function<void(Io &, int, const QString &)> &cols) {
                const QString target = scratch ? Q(scratchTable) : table;
                for (int i = 0; i < 4; ++i) {
                    cRecordset row = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(target) +
                                                          QStringLiteral(" WHERE 物件番号=? AND 表示順=?"),
                                                      {bukkenNo, i});
                    try {
                        if (row.Eof()) {
                            row.AddNew();
                            row.SetField(Q("物件番号"), bukkenNo);
                        } else {
                            row.Edit();
                        }
                        row.SetField(Q("表示順"), qint16(i));
                        Io r{f, row, table, k};
                        cols(r, i, table + u':' + QString::number(i) + u':');
                        row.Update();
                    } catch (const TvError &) {
                        if (row.Mode() != cRecordset::EditNone)
                            row.CancelUpdate();
                        throw;
                    }
                }
            };
            // WriteCostRows
            writeRows(Q("諸費用マスタ"), "重複チェック諸費用", [&](Io &r, int i, const QString &pre) {
                const QString name = El("txtKoumoku", i), amount = El("txtSyohiyou", i);
                r.Put(
                    Q("諸費用名"), {name}, [&] { return WriteRule(10, f.Text(name)); }, pre);
                r.Put(
                    Q("諸費用額"), {amount},
                    [&] { return IsBlank(f.Text(amount)) ? QVariant(qint16(-1)) : QVariant(AmountOf(f.Text(amount))); },
                    pre);
                r.rs.SetField(Q("単位"), Q("円"));
            });
            k != 1 ? io.W(10, Q("接道状況"), Q("txtSetsuJyou")) : io.Def(Q("接道状況"));
            // WriteRoadRows
            writeRows(Q("B_物件接道"), "重複チェック接道", [&](Io &r, int i, const QString &pre) {
                struct Col
                {
                    const char *col, *ctl;
                    int rule;
                };
                static const Col cols[] = {{"方向", "txtSetsuDir", 10},
                                           {"幅員", "txtFukuin", 11},
                                           {"種別", "txtSetsuSyu", 10},
                                           {"位置指定", "txtSitei", 10},
                                           {"接面", "txtSetsuMen", 11}};
                for (const Col &c : cols) {
                    if (k == 1) {
                        r.Def(Q(c.col));
                        continue;
                    }
                    const QString ctl = El(c.ctl, i);
                    r.Put(
                        Q(c.col), {ctl}, [&] { return WriteRule(c.rule, f.Text(ctl)); }, pre);
                }
            });
        }

        // Brokers (registered in block order, each before its column), own company, trade terms and texts.
        static const char *const kBlockNo[3] = {"元付業者No", "客付業者No", "オーナーNo"};
        static const qint16 kBlockKind[3] = {0, 1, 3};
        for (int b = 0; b < 3; ++b) {
            const QStringList ctls{El("txtGyousya", b), El("txtGyouTel", b), El("txtGyouFax", b), El("txtGyouEmail", b),
                                   El("txtGyouKeitaiTel", b)};
            QStringList t;
            for (const QString &c : ctls)
                t << Vb::Trim(f.Text(c));
            qint32 bits = 0;
            const qint32 no = RegisterAgent(kBlockKind[b], t[0], t[1], t[2], t[3], t[4], scratch, bits);
            io.Put(Q(kBlockNo[b]), ctls, [&] { return QVariant(no); });
        }
        io.WBool(Q("自社"), Q("chkAgent"));
        io.W(10, Q("取引態様"), Q("txtTorihiki"));
        io.W(10, Q("業者取引態様"), Q("txtTorihikiGyou"));
        io.W(10, Q("担当者"), Q("txtTantousya"));
        io.W(10, Q("手数料"), Q("txtTesuu"));
        io.W(10, Q("手数料単位"), Q("txtTesuuTani"));
        io.W(10, Q("特記事項"), Q("txtTokki"));
        if (intSyubetuChange == 1 || intSyubetuChange == 2) {
            rsBukken.SetField(Q("特色コード"), zeros);
            rsBukken.SetField(Q("特色"), QString());
        } else {
            io.Put(Q("特色コード"), {Q("ofgTokusyoku")}, [&] { return QVariant(f.ofgTokusyoku.CheckCode()); });
            io.W(10, Q("特色"), Q("txtTokusyoku"));
        }
        io.W(10, Q("Webコメント"), Q("txtWebComm"));
        io.W(10, Q("携帯Webコメント"), Q("txtMobComm"));
        io.W(10, Q("メモ"), Q("txtMemo"));
        InKinds(k, {3, 4}) ? io.W(10, Q("備考"), Q("txtBikou")) : io.Def(Q("備考"));

        rsBukken.SetField(Q("物件情報更新"), 1);
        rsBukken.Update();
        f.mKoukaiOption = qint32(NumberOf(option));
        for (int i = 0; i <= 10; ++i)
            f.C(El("picGazou", i)).Tag.clear();
        qint32 touNo = 0;
        cDatabase none;
        if (!scratch && mDbUtilities::GetTouOfBukken(bukkenNo, touNo, none) > 0)
            mDbUtilities::StampTouUpdate(touNo, 1, none);
        tx.Commit();
        return 0;
    } catch (const TvError &e) {
        if (rsBukken.Mode() != cRecordset::EditNone)
            rsBukken.CancelUpdate();
        ShowError(e);
        return -1;
    }
}
