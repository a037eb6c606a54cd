#include "buildings/cTouForm.h"

#include "buildings/TouTables.h"
#include "core/VbCompat.h"
#include "data/RecordFields.h"

namespace TouRecord {
namespace {
QString idx(const char *name, int i)
{
    return QString::fromUtf8(name) + u'(' + QString::number(i) + u')';
}
} // namespace

QString TrimmedText(const QVariant &v)
{
    return v.isNull() ? QString() : Vb::Trim(v.toString());
}

QString DisplayTag(const QVariant &v)
{
    return RecordFields::ShownAsNumber(Vb::NumberOf(v) + 1);
}

QString MinutesText(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return RecordFields::ShownAsNumber(Vb::NumberOf(v));
}

QString NonZeroText(const QVariant &v)
{
    const double n = Vb::NumberOf(v);
    return n == 0 ? QString() : RecordFields::ShownAsNumber(n);
}

QString PositiveText(const QVariant &v)
{
    const double n = Vb::NumberOf(v);
    return n > 0 ? RecordFields::ShownAsNumber(n) : QString();
}

void SplitBuiltDate(const QVariant &v, QString &year, QString &month)
{
    const QString t = TrimmedText(v);
    if (!t.isEmpty() && t.size() > 5) {
        year = t.left(3);
        month = t.right(2);
    } else {
        year.clear();
        month.clear();
    }
}

void ShowTouRecord(cTouForm &f, const TouRow &row, bool isTou)
{
    auto text = [&](const char *box, const char *column) {
        f.SetText(QString::fromUtf8(box), TrimmedText(row(QString::fromUtf8(column))));
    };
    f.syumoku = row(QStringLiteral("種目")).toString();
    text("txtYubin", "郵便番号");
    text("txtAddress1", "住所1");
    text("txtAddress2", "住所2");
    for (int i = 0; i < 3; ++i) {
        const QString s = i == 0 ? QString() : QString::number(i + 1);
        f.SetText(idx("txtTrain", i), TrimmedText(row(QStringLiteral("沿線") + s)));
        f.SetTag(idx("txtTrain", i), DisplayTag(row(QStringLiteral("沿線表示番号") + s)));
        f.SetText(idx("txtStation", i), TrimmedText(row(QStringLiteral("駅名") + s)));
        f.SetTag(idx("txtStation", i), DisplayTag(row(QStringLiteral("駅表示番号") + s)));
        f.SetText(idx("txtBus", i), MinutesText(row(QStringLiteral("バス") + s)));
        f.SetText(idx("txtWalk", i), MinutesText(row(QStringLiteral("徒歩") + s)));
        f.SetText(idx("txtCar", i), MinutesText(row(QStringLiteral("車") + s)));
    }
    text("txtBusStpSyu", "バス停種別");
    text("txtBusStpNm", "バス停名");
    text("txtBusStp", "バス停手段");
    f.SetText(QStringLiteral("txtBusStpTm"), MinutesText(row(QStringLiteral("バス停時間"))));
    f.SetText(QStringLiteral("txtBusStpDs"), NonZeroText(row(QStringLiteral("最寄施設距離"))));
    text("txtKokudo", "国土法届出");
    if (f.mSyubetu != 1) {
        text("txtToshiplan", "都市計画");
        text("txtTimoku", "地目");
    }
    text("txtKenchikuNo", "建築確認番号");
    text("txtKenri", "土地権利");
    if (f.mSyubetu != 2) {
        text("txtKouzou", "建物構造");
        QString y, m;
        SplitBuiltDate(row(QStringLiteral("和暦築年月")), y, m);
        f.SetText(QStringLiteral("txtTikuY"), y);
        f.SetText(QStringLiteral("txtTikuM"), m);
        if (f.mSyubetu != 0) {
            f.SetText(QStringLiteral("txtKaidate"), NonZeroText(row(QStringLiteral("階建"))));
            f.SetText(QStringLiteral("txtTouKosuu"), PositiveText(row(QStringLiteral("棟総戸数"))));
        }
    }
    if (f.mSyubetu == 1 || f.mSyubetu == 4) {
        text("txtKumiai", "管理組合");
        text("txtKanriKei", "管理形態");
        text("txtKanriNin", "管理人状況");
        text("txtKanriCorp", "管理会社");
    }
    text("txtTorihiki", "取引態様");
    text("txtYouto(0)", "用途地域1");
    text("txtYouto(1)", "用途地域2");
    if (isTou) {
        text("txtBukkenName", "棟物件名");
        text("txtFuri", "棟物件名フリガナ");
        text("txtMemo", "メモ");
        text("txtBikou", "備考");
        for (int i = 0; i < 5; ++i) {
            const QVariant v = row(QStringLiteral("写真%1").arg(i + 1));
            const bool on = !v.isNull() && Vb::NumberOf(v) != 0;
            f.mPhotoKokaiRecord[std::size_t(i)] = on;
            f.mPhotoKokai[std::size_t(i)] = on;
        }
    } else {
        text("txtBukkenName", "物件名");
        text("txtFuri", "物件名フリガナ");
    }
}

void ShowTouSummary(cTouForm &f, const TouSummary &s)
{
    auto pair = [&](const char *box, const QString &min, const QString &max, int first = 0) {
        f.SetText(idx(box, first), min);
        f.SetText(idx(box, first + 1), max);
    };
    pair("txtKakaku", s.MinKakaku, s.MaxKakaku);
    pair("txtMadori", s.MinMadori, s.MaxMadori);
    if (f.mSyubetu == 1) {
        pair("txtSenyuuMenseki", s.MinTateMen, s.MaxTateMen);
    } else {
        pair("txtTochiMen", s.MinTochiMen, s.MaxTochiMen);
        pair("txtKenpei", s.MinKenpei1, s.MaxKenpei1);
        pair("txtKenpei", s.MinKenpei2, s.MaxKenpei2, 2);
        pair("txtYouseki", s.MinYouseki1, s.MaxYouseki1);
        pair("txtYouseki", s.MinYouseki2, s.MaxYouseki2, 2);
        if (f.mSyubetu != 2)
            pair("txtTateMen", s.MinTateMen, s.MaxTateMen);
    }
    if (f.mSyubetu == 1 || f.mSyubetu == 4)
        pair("txtBaruMen", s.MinBaruMen, s.MaxBaruMen);
    f.SetText(QStringLiteral("txtSaitaKakaku"), s.SaitaKakaku);
    f.saitaCount = s.SaitaCount.isEmpty() ? QStringLiteral("(0戸)") : u'(' + s.SaitaCount + QStringLiteral("戸)");
}

void ClearTouFields(cTouForm &f)
{
    for (const QString &box : TouTables::TextBoxes()) {
        f.SetText(box, QString());
        f.SetTag(box, QString());
    }
    f.syumoku.clear();
    f.saitaCount = QStringLiteral("(0戸)");
}
} // namespace TouRecord
