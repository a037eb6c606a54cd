/*
 * Narrows a list of field names to those a duplicate rule may offer for one property kind, and
 * joins the chosen names into the comma-separated text that is stored. The two filters, for REINS
 * keys and for table columns, work alike: a fixed set drops names outright, a chain of tests
 * settles the rest by kind or setting, and railway names are swapped for the captions passed in.
 * Building the stored text goes the other way, turning captions back into names through mDupRules.
 * Input order is kept throughout, and nothing but the constant name sets outlives a call.
 */
#include "import/mRuleFields.h"

#include "core/Utf8Text.h"
#include "data/mDupRules.h"
#include "import/cReinsList.h"

#include <QSet>

namespace mRuleFields {
namespace {
using Utf8Text::S;

QSet<QString> Set(std::initializer_list<const char *> names)
{
    QSet<QString> s;
    for (const char *n : names)
        s.insert(S(n));
    return s;
}

// Appends 1 to last to each stem and never adds the bare stem: 幅員 with last 4 gives 幅員1 to 幅員4.
QSet<QString> Numbered(std::initializer_list<const char *> stems, int last)
{
    QSet<QString> s;
    for (const char *stem : stems)
        for (int i = 1; i <= last; ++i)
            s.insert(S(stem) + QString::number(i));
    return s;
}

bool In(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Five stems times four numbers plus the unnumbered 接道状況 make 21 names. Both filters test against
// this set, so a change here alters the REINS and the CSV offers together.
const QSet<QString> &RoadFields()
{
    static const QSet<QString> s =
        Numbered({"接道種別", "接道方向", "幅員", "接面", "位置指定"}, 4) + Set({"接道状況"});
    return s;
}
const QSet<QString> &SetbackFields()
{
    static const QSet<QString> s = Set({"セットバック区分", "セットバック面積", "セットバック距離"});
    return s;
}
} // namespace

QStringList FromReinsKeys(const QStringList &keys, int kind, int area, const QString &trainName,
                          const QString &stationName)
{
    // These keys are offered for no kind. The sets are static, so they are built on the first call
    // only and must not depend on the arguments.
    static const QSet<QString> never = Set({"物件番号", "取込", "種別", "設備", "引渡旬", "データ種類", "登記地目",
                                            "最寄バス停", "最寄バス停名", "停歩", "交通状況", "建築確認", "特記事項",
                                            "手数料率", "消費税額", "元付業者FAX", "元付業者EMAIL", "元付業者住所"});
    static const QSet<QString> k14 = Set({"管理費", "修繕積立費", "管理形態", "管理会社", "方向", "駐車場月額"});
    static const QSet<QString> k0134 =
        Set({"建物面積", "建物構造", "駐車場", "地上階", "地下階", "所在階", "和暦築年月"});
    static const QSet<QString> k014 = Set({"部屋数", "間取", "間取詳細"});
    QStringList out;
    for (const QString &key : keys) {
        if (key.isEmpty() || key == QLatin1String("True") || never.contains(key))
            continue;
        // A key that no branch names is offered for every kind. The first matching branch decides,
        // so the order matters for a name that fits two. For kind 2, 坪単価 stays, while 管理費 is
        // dropped because it needs kind 1 or 4.
        bool offered = true;
        // Only the railway keys change their text: from area 2 up they show the given captions,
        // below that 沿線番号 and 駅番号.
        QString shown = key;
        if (key == S("坪単価"))
            offered = In(kind, {2, 3, 4});
        else if (k14.contains(key))
            offered = In(kind, {1, 4});
        else if (k0134.contains(key))
            offered = In(kind, {0, 1, 3, 4});
        else if (key == S("総戸数"))
            offered = In(kind, {1, 3, 4});
        else if (k014.contains(key))
            offered = In(kind, {0, 1, 4});
        else if (RoadFields().contains(key))
            offered = In(kind, {0, 2, 3, 4});
        else if (key == S("借地期間") || key == S("借地料"))
            offered = In(kind, {0, 2, 4});
        else if (key == cReinsList::kLineKey || key == trainName)
            shown = area >= 2 ? trainName : S("沿線番号");
        else if (key == cReinsList::kStationKey || key == stationName)
            shown = area >= 2 ? stationName : S("駅番号");
        else if (key == S("物件名"))
            offered = area != 2;
        else if (key == S("報酬形態"))
            offered = area != 0;
        else if (SetbackFields().contains(key))
            offered = In(kind, {0, 2, 3});
        if (offered)
            out << shown;
    }
    return out;
}

QStringList FromTableColumns(const QStringList &columns, bool broker, int kind, const QString &trainName,
                             const QString &stationName, int walkMode, int bCodeMode)
{
    // Besides the listed names, the numbered photo columns 写真1 to 写真20 are dropped.
    static const QSet<QString> never = Set({"礼金単位",
                                            "敷金単位",
                                            "保証金単位",
                                            "敷引単位",
                                            "仲介手数料",
                                            "仲介手数料単位",
                                            "間取1",
                                            "間取2",
                                            "動画",
                                            "客付業者URL",
                                            "元付業者URL",
                                            "確認予定日",
                                            "オーナーNo",
                                            "オーナー名",
                                            "オーナーTel",
                                            "オーナーFax",
                                            "オーナーEmail",
                                            "オーナーURL",
                                            "オーナー携帯電話",
                                            "自宅郵便番号",
                                            "自宅住所",
                                            "自宅Tel",
                                            "自宅携帯電話",
                                            "自宅Fax",
                                            "自宅Email",
                                            "家族構成",
                                            "編集日",
                                            "接客状況コード",
                                            "携帯Webコメント",
                                            "公開オプション",
                                            "評価点"}) +
                                       Numbered({"写真"}, 20);
    static const QSet<QString> walk = Set({"バス", "徒歩", "バス2", "徒歩2", "バス3", "徒歩3"});
    QStringList out;
    for (const QString &column : columns) {
        // A column whose name already stands in the output is passed over.
        if (never.contains(column) || out.contains(column))
            continue;
        // 物件コード needs bCodeMode 1 and the bus and walk columns need walkMode 0, whatever the kind.
        // The broker flag is tested for 備考 alone; the road and setback names follow the kind in
        // both cases.
        bool offered = true;
        QString shown = column;
        if (column == S("物件コード"))
            offered = bCodeMode == 1;
        else if (column == S("沿線"))
            shown = trainName;
        else if (column == S("駅名"))
            shown = stationName;
        else if (walk.contains(column))
            offered = walkMode == 0;
        else if (column == S("備考"))
            offered = !broker && In(kind, {3, 4});
        else if (RoadFields().contains(column))
            offered = In(kind, {0, 2, 3, 4});
        else if (SetbackFields().contains(column))
            offered = In(kind, {0, 2, 3});
        if (offered)
            out << shown;
    }
    return out;
}

StoredList BuildStored(const QStringList &chosen, bool broker, const QString &trainName, const QString &stationName)
{
    StoredList out;
    QStringList seen;
    // Repeats are judged on the chosen text, before a caption becomes a name. For a broker rule A,
    // B, A gives "A,B" with repeats set.
    for (const QString &text : chosen) {
        if (seen.contains(text)) {
            out.repeats = true;
            continue;
        }
        // Noted before the empty test below, so a second empty choice also sets repeats although
        // neither adds to the text.
        seen << text;
        const QString name = broker ? text : mDupRules::StoredName(text, trainName, stationName);
        if (name.isEmpty())
            continue;
        // The comma depends on the text built so far, not on the position, so skipped entries at
        // the front leave no leading comma.
        if (!out.items.isEmpty())
            out.items += QLatin1Char(',');
        out.items += name;
    }
    return out;
}
} // namespace mRuleFields
