#include "property/cEstSnapshot.h"

#include "core/Clock.h"
#include "core/VbCompat.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"
#include "property/cEstContext.h"
#include "property/cEstRecord.h"

#include <QHash>

namespace {
// How an item's stored value is read (and what a new property starts with).
enum Src { Trim = 1, AsStored, Number, ListPos, Raw, DateText, DateValue, OwnCompany };
enum New { Empty, Zero, MinusOne, Null, No, Zeros, Today, Kumiai };

struct Rule
{
    Src src;
    New init;
};

QHash<QString, Rule> BuildRules()
{
    QHash<QString, Rule> r;
    auto add = [&r](std::initializer_list<const char *> names, Src s, New n) {
        for (const char *name : names)
            r.insert(QString::fromUtf8(name), Rule{s, n});
    };
    add({"物件分類", "公開オプション"}, Number, Zero);
    add({"物件コード", "種目", "区分", "物件担当者", "地勢"}, Trim, Empty);
    add({"特選コード", "特色コード"}, Trim, Zeros);
    add({"広告可", "HP公開", "ポータル公開", "地番"}, Raw, No);
    add({"確認日", "編集日"}, DateText, Empty);
    add({"確認予定日"}, DateValue, Empty);
    add({"登録日"}, DateText, Today);
    add({"沿線", "沿線2", "沿線3", "駅名", "駅名2", "駅名3"}, Trim, Empty);
    add({"沿線表示番号", "沿線表示番号2", "沿線表示番号3", "駅表示番号", "駅表示番号2", "駅表示番号3"}, ListPos,
        MinusOne);
    add({"バス", "徒歩", "車", "バス2", "徒歩2", "車2", "バス3", "徒歩3", "車3", "バス停時間"}, Raw, Null);
    add({"バス停種別", "バス停名", "バス停手段", "小学校区", "中学校区"}, Trim, Empty);
    add({"小学校距離", "中学校距離", "最寄施設距離"}, Number, Zero);
    add({"レインズ番号", "物件名", "物件名フリガナ", "号室", "郵便番号", "住所1", "住所2", "消費税", "現状・予想",
         "駐車場", "現況"},
        Trim, Empty);
    add({"価格", "坪単価", "年間収入", "利回り", "管理費"}, Number, Zero);
    add({"修繕積立費", "駐車場月額", "私道面積", "借地料"}, Number, MinusOne);
    add({"計測方法", "国土法届出", "都市計画", "地目", "建築確認番号", "用途地域1", "用途地域2", "土地権利",
         "建築条件"},
        Trim, Empty);
    add({"土地面積", "建ぺい率1", "容積率1", "建ぺい率2", "容積率2", "借地期間年", "借地期間月", "借地期限年",
         "借地期限月"},
        Number, Zero);
    add({"建物面積", "バルコニ面積", "部屋数", "地上階", "地下階", "階建", "棟総戸数", "セットバック面積",
         "セットバック距離"},
        Number, Zero);
    add({"方向", "建物構造", "和暦築年月", "間取", "間取詳細", "間取予備", "管理形態", "管理人状況", "管理会社"}, Trim,
        Empty);
    add({"管理組合"}, Trim, Kumiai);
    add({"セットバック区分"}, AsStored, Empty);
    add({"元付業者名", "元付業者Tel", "元付業者Fax", "元付業者Email", "元付業者携帯電話", "客付業者名", "客付業者Tel",
         "客付業者Fax", "客付業者Email", "客付業者携帯電話", "オーナー名", "オーナーTel", "オーナーFax",
         "オーナーEmail", "オーナー携帯電話"},
        Trim, Empty);
    add({"取引態様", "業者取引態様", "担当者", "手数料", "手数料単位", "特記事項", "特色", "Webコメント",
         "携帯Webコメント", "メモ", "備考"},
        Trim, Empty);
    add({"自社"}, OwnCompany, Zero);
    return r;
}

const QHash<QString, Rule> &Rules()
{
    static const QHash<QString, Rule> r = BuildRules();
    return r;
}

QString TodayText(const char *pattern)
{
    return Vb::Format(Clock::Today(), QString::fromUtf8(pattern));
}

QVariant Stored(Src src, const QVariant &v)
{
    const QString text = v.isNull() ? QString() : v.toString();
    switch (src) {
    case Trim:
        return EstTrim(text);
    case AsStored:
        return text;
    case Number:
        return cEstRecord::NumberOf(text);
    case ListPos: {
        const double n = cEstRecord::NumberOf(text);
        return n > -1 ? n : -1.0;
    }
    case Raw:
        return v;
    case DateText: {
        const QString t = EstTrim(text);
        if (t.isEmpty())
            return QString();
        return Vb::IsDate(t) ? Vb::Format(Vb::CDate(t), QStringLiteral("yy/mm/dd")) : t;
    }
    case DateValue:
        return v.isNull() || text.isEmpty() ? QString() : Vb::Format(Vb::CDate(v), QStringLiteral("yy/mm/dd"));
    case OwnCompany:
        return cEstRecord::NumberOf(v) != 0 ? 1.0 : 0.0;
    }
    return QString();
}

QVariant Initial(New n, const QString &kumiai)
{
    switch (n) {
    case Empty:
        return QString();
    case Zero:
        return 0.0;
    case MinusOne:
        return -1.0;
    case Null:
        return QVariant();
    case No:
        return false;
    case Zeros:
        return QString(200, QLatin1Char('0'));
    case Today:
        return TodayText("yy/mm/dd");
    case Kumiai:
        return kumiai;
    }
    return QString();
}

// The snapshot value of a yes/no column is compared as -1/0.
QVariant AsYesNo(const QVariant &v)
{
    if (v.isNull())
        return v;
    return cEstRecord::NumberOf(v) != 0;
}

const char *const kRowItems[7] = {"接道種別", "位置指定", "接道方向", "幅員", "接面", "諸費用名", "諸費用額"};
} // namespace

namespace cEstSnapshotBuilder {

void BuildSnapshotItems(cEstSnapshot &items, const cRecordset &columns)
{
    for (int i = 0; i < columns.FieldCount(); ++i) {
        QString name = columns.FieldName(i);
        if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
            name = name.mid(dot + 1);
        items << cEstSnapshotItem{name, QString()};
    }
    for (int n = 1; n <= 4; ++n)
        for (const char *base : kRowItems)
            items << cEstSnapshotItem{QString::fromUtf8(base) + QString::number(n), QString()};
}

void ReadStoredValues(cEstSnapshot &items, const cRecordset *property, const cRecordset *const roads[4],
                      const cRecordset *const costs[4], const QString &defaultKumiai)
{
    struct RowCol
    {
        const char *item;
        bool road;
        const char *column;
        Src src;
        New init;
    };
    static const RowCol rowCols[7] = {{"接道方向", true, "方向", Trim, Empty},
                                      {"幅員", true, "幅員", Number, Zero},
                                      {"接道種別", true, "種別", Trim, Empty},
                                      {"位置指定", true, "位置指定", Trim, Empty},
                                      {"接面", true, "接面", Number, Zero},
                                      {"諸費用名", false, "諸費用名", Trim, Empty},
                                      {"諸費用額", false, "諸費用額", Number, MinusOne}};
    for (cEstSnapshotItem &item : items) {
        const QString &name = item.Name;
        const auto it = Rules().constFind(name);
        if (it != Rules().constEnd()) {
            if (!property) {
                item.Value = Initial(it->init, defaultKumiai);
            } else {
                item.Value = Stored(it->src, property->Field(name));
                if (it->src == Raw && (name == QStringLiteral("広告可") || name == QStringLiteral("HP公開") ||
                                       name == QStringLiteral("ポータル公開") || name == QStringLiteral("地番")))
                    item.Value = AsYesNo(property->Field(name));
            }
            continue;
        }
        for (const RowCol &rc : rowCols) {
            const QString base = QString::fromUtf8(rc.item);
            if (name.size() != base.size() + 1 || !name.startsWith(base) || !name.back().isDigit())
                continue;
            const int k = name.back().digitValue();
            if (k < 1 || k > 4)
                continue;
            if (!property) {
                item.Value = Initial(rc.init, defaultKumiai);
            } else {
                const cRecordset *row = rc.road ? roads[k - 1] : costs[k - 1];
                // A missing side row has no current record: the read fails as the engine's would.
                item.Value = Stored(rc.src, row->Value(QString::fromUtf8(rc.column)).isNull()
                                                ? QVariant()
                                                : row->Field(QString::fromUtf8(rc.column)));
            }
            break;
        }
    }

    // Delivery: a passed date with no timing or 期日指定 reads as 即時, as the record reader shows it.
    cEstSnapshotItem *timing = nullptr, *date = nullptr;
    for (cEstSnapshotItem &item : items) {
        if (item.Name.compare(QStringLiteral("引渡時期"), Qt::CaseInsensitive) == 0)
            timing = &item;
        else if (item.Name.compare(QStringLiteral("引渡年月"), Qt::CaseInsensitive) == 0)
            date = &item;
    }
    if (timing)
        timing->Value = property ? EstTrim(property->Text(QStringLiteral("引渡時期"))) : QString();
    if (!date)
        return;
    if (!property) {
        const QDate today = Clock::Today();
        date->Value =
            mShellTv::JunToDate(TodayText("yyyy"), TodayText("mm"), mShellTv::DayToJun(QString::number(today.day())));
        return;
    }
    const QString t = EstTrim(property->Text(QStringLiteral("引渡年月")));
    if (t.isEmpty()) {
        date->Value = QString();
        return;
    }
    const QString storedTiming = property->Text(QStringLiteral("引渡時期"));
    if (TodayText("yyyy/mm/dd") > t && (storedTiming.isEmpty() || storedTiming == QStringLiteral("期日指定")) && timing)
        timing->Value = QStringLiteral("即時");
    date->Value = t;
}
} // namespace cEstSnapshotBuilder
