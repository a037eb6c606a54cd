#include "import/cReinsBroker.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QString NowText(const QDateTime &now)
{
    return Vb::Format(now.isValid() ? now : Clock::Now(), S("yyyy/mm/dd hh:nn:ss"));
}

} // namespace

qint32 cReinsBroker::FindOrAddListingBroker(const cDatabase &db, const QString &name, const QString &tel,
                                            const QString &email, const QString &memo, const QString &fax,
                                            const QString &address, std::optional<qint32> *maxNo, const QDateTime &now)
{
    if (tel.isEmpty() && name.isEmpty())
        return -1;
    qint32 next = 0;
    if (maxNo && maxNo->has_value()) {
        next = **maxNo + 1;
    } else {
        next = Numbering::MaxPlusOne(db, S("業者マスタ"), S("業者No"));
        if (maxNo)
            *maxNo = next - 1;
    }
    Vb::CInt(next - 1); // the stored numbers are 16-bit

    const char *keyColumn = "業者名";
    QString key = name;
    if (!tel.isEmpty()) {
        keyColumn = "業者Tel";
        key = tel;
    } else if (!fax.isEmpty()) {
        keyColumn = "業者Fax";
        key = fax;
    } else if (!email.isEmpty()) {
        keyColumn = "業者Email";
        key = email;
    }
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE %1=? ORDER BY 業者No").arg(S(keyColumn)), {key});
    if (rs.Eof()) {
        const short number = Vb::CInt(next);
        rs.AddNew();
        rs.SetField(S("業者No"), number);
        rs.SetField(S("業者名"), name);
        rs.SetField(S("業者Tel"), tel);
        rs.SetField(S("業者Fax"), fax);
        rs.SetField(S("住所"), address);
        rs.SetField(S("業者Email"), email);
        rs.SetField(S("業者種別"), 1);
        rs.SetField(S("業者メモ"), memo);
        rs.SetField(S("編集日"), NowText(now));
        rs.Update();
        if (maxNo)
            *maxNo = std::max<qint32>(**maxNo, number);
        return number;
    }

    const short number = Vb::CInt(rs.Field(S("業者No")));
    const QVariant kind = rs.Field(S("業者種別"));
    if (!kind.isNull()) {
        const int k = kind.toInt();
        if (k == 2 || k == 4 || k == 6) {
            rs.Edit();
            rs.SetField(S("業者種別"), k + 1);
            rs.SetField(S("編集日"), NowText(now));
            rs.Update();
        }
    }
    const std::pair<const char *, const QString *> fills[] = {
        {"業者Tel", &tel}, {"業者Fax", &fax}, {"業者Email", &email}, {"住所", &address}};
    for (const auto &[column, value] : fills) {
        const QVariant stored = rs.Field(S(column));
        if (value->isEmpty() || stored.isNull() || !stored.toString().isEmpty())
            continue;
        rs.Edit();
        rs.SetField(S(column), *value);
        rs.SetField(S("編集日"), NowText(now));
        rs.Update();
    }
    return number;
}

QString cReinsBroker::MapStructureCode(const QString &text)
{
    static const struct
    {
        const char *from, *to;
    } table[] = {
        {"1", "木造"},
        {"2", "ブロック造"},
        {"ブロック", "ブロック造"},
        {"3", "鉄骨造"},
        {"4", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"ＲＣ", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"5", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"ＳＲＣ", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"鉄骨", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"6", "ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＰＣ", "ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"7", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＨＰＣ", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＡＬＣ", "気泡ｺﾝｸﾘｰﾄ造"},
        {"9", "その他"},
    };
    for (const auto &entry : table)
        if (text == S(entry.from))
            return S(entry.to);
    return text;
}

QString cReinsBroker::FormatYearMonthText(const QString &text)
{
    if (text.isEmpty())
        return {};
    return Vb::Format(text, S("yyyy/mm"));
}
