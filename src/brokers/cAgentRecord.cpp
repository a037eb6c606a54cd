#include "brokers/cAgentRecord.h"

#include "brokers/cAgentFields.h"

#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

cAgentRecord cAgentRecord::FromRecord(const cRecordset &rs, int kindTab)
{
    cAgentRecord r = cAgentFields::Read(rs, kindTab);
    if (!rs.Eof())
        r.read.Keep(StampKey(rs.Field(QStringLiteral("業者No")).toInt()), rs);
    return r;
}

cRowStamp cAgentRecord::Stamp()
{
    return cRowStamp({QStringLiteral("編集日"), QStringLiteral("メール送信日"), QStringLiteral("FAX送信日")});
}

QString cAgentRecord::StampKey(qint32 no)
{
    return QStringLiteral("業者マスタ:") + QString::number(no);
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
    return cAgentFields::IsEmpty(*this);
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
    QStringList terms;
    QVariantList params;
    for (const auto &[column, value] :
         cAgentFields::DuplicateKeys(*this, editMode == 2 ? cAgentFields::SameAsStored : cAgentFields::SameAsNew)) {
        terms << QStringLiteral("IFNULL(%1,'')=?").arg(column);
        params << value;
    }
    // A stored broker is not a duplicate of its own row.
    if (editMode == 2) {
        terms << QStringLiteral("IFNULL(業者No,0)<>?");
        params << no.trimmed().toLongLong();
    }
    return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE ") + terms.join(QStringLiteral(" AND ")),
                     params)
               .toLongLong() > 0;
}
