#include "brokers/cAgentRecord.h"

#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

cAgentRecord cAgentRecord::FromRecord(const cRecordset &rs, int kindTab)
{
    cAgentRecord r;
    r.no = QString::number(rs.Field(QStringLiteral("業者No")).toLongLong());
    r.name = rs.Text(QStringLiteral("業者名"));
    r.furigana = rs.Text(QStringLiteral("業者名フリガナ"));
    r.tel = rs.Text(QStringLiteral("業者Tel"));
    r.fax = rs.Text(QStringLiteral("業者Fax"));
    r.email = rs.Text(QStringLiteral("業者Email"));
    r.url = rs.Text(QStringLiteral("URL"));
    r.rank = rs.Text(QStringLiteral("ランク"));
    r.memo = rs.Text(QStringLiteral("業者メモ"));
    r.yubin = rs.Text(QStringLiteral("業者郵便番号"));
    r.address = rs.Text(QStringLiteral("住所"));
    r.mailDate = rs.Text(QStringLiteral("メール送信日"));
    r.faxDate = rs.Text(QStringLiteral("FAX送信日"));
    r.keitai = rs.Text(QStringLiteral("携帯電話"));
    r.homeYubin = rs.Text(QStringLiteral("自宅郵便番号"));
    r.homeAddress = rs.Text(QStringLiteral("自宅住所"));
    r.homeTel = rs.Text(QStringLiteral("自宅Tel"));
    r.homeFax = rs.Text(QStringLiteral("自宅Fax"));
    r.homeKeitai = rs.Text(QStringLiteral("自宅携帯電話"));
    r.homeEmail = rs.Text(QStringLiteral("自宅Email"));
    r.kazoku = rs.Text(QStringLiteral("家族構成"));
    r.free = rs.Text(QStringLiteral("備考"));
    r.boxes = KindBoxes(rs.Field(QStringLiteral("業者種別")).toInt(), kindTab);
    return r;
}

std::array<int, 3> cAgentRecord::KindBoxes(int kind, int kindTab)
{
    if (kind < 1 || kind > 7) {
        std::array<int, 3> b{0, 0, 0};
        if (kindTab >= 0 && kindTab <= 2)
            b[size_t(kindTab)] = 1;
        return b;
    }
    return {kind & 1 ? 1 : 0, kind & 2 ? 1 : 0, kind & 4 ? 1 : 0};
}

qint16 cAgentRecord::GetCheckedKind(const std::array<int, 3> &boxes)
{
    qint16 kind = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (boxes[i] != 0 && boxes[i] != 1)
            return 0;
        if (boxes[i] == 1)
            kind |= qint16(1 << i);
    }
    return kind;
}

bool cAgentRecord::IsEmpty() const
{
    return name.isEmpty() && tel.isEmpty() && fax.isEmpty() && email.isEmpty() && keitai.isEmpty();
}

QString cAgentRecord::Cleaned(const QString &text)
{
    QString t = text;
    t.remove(u'\r');
    t.remove(u'\n');
    return Vb::Trim(t);
}

QString cAgentRecord::Trimmed(const QString &text)
{
    return Vb::Trim(text);
}

qint16 cAgentRecord::KindToStore(qint16 checked, qint16 stored, int kindTab)
{
    if (checked != 0)
        return checked;
    if (stored != 0)
        return stored;
    return qint16(kindTab == 1 ? 2 : kindTab == 2 ? 4 : 1);
}

QString cAgentRecord::KindChangeLine(qint16 stored, qint16 next)
{
    if (stored == next)
        return {};
    if (stored == 4)
        return QStringLiteral("オーナーが他の種別に変更されます。");
    if (stored <= 3 && next >= 4)
        return QStringLiteral("元付あるいは客付業者がオーナー情報を含む種別に変更されます。");
    if (stored >= 5 && next <= 4)
        return QStringLiteral("オーナー情報を含む種別が変更されます。");
    return {};
}

bool cAgentRecord::IsDuplicate(const cDatabase &db, int editMode) const
{
    QVariant n;
    if (editMode == 2)
        n = db.Scalar(
            QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE IFNULL(業者名,'')=? AND IFNULL(業者Tel,'')=? AND "
                           "IFNULL(業者No,0)<>?"),
            {Cleaned(name), Cleaned(tel), no.trimmed().toLongLong()});
    else
        n = db.Scalar(
            QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE IFNULL(業者名,'')=? AND IFNULL(業者Tel,'')=? "
                           "AND IFNULL(業者Fax,'')=? AND IFNULL(業者Email,'')=? AND IFNULL(携帯電話,'')=?"),
            {Cleaned(name), Cleaned(tel), Cleaned(fax), Cleaned(email), Trimmed(keitai)});
    return n.toLongLong() > 0;
}
