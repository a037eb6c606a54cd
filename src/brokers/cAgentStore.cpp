#include "brokers/cAgentStore.h"

#include "brokers/AgentLoad.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

#include <functional>

namespace cAgentStore {
bool Load(qint32 gyosyaNo, int kindTab, cAgentRecord &out)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::ReadBroker(db, gyosyaNo, kindTab, out);
}

cAgentSave::Outcome Save(const cAgentRecord &record, int editMode, int kindTab)
{
    return cAgentSave::SaveGyosyaRecord(record, editMode, kindTab);
}

bool Delete(qint32 gyosyaNo)
{
    return cAgentSave::DeleteGyosya(gyosyaNo);
}

std::optional<int> StoredKind(qint32 gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::StoredKind(db, gyosyaNo);
}

namespace {
// What text makes of the row that sql selects by the broker's number text; "" for a text that is no whole number.
QString FromRow(const QString &numberText, const QString &sql, const std::function<QString(const cRecordset &)> &text)
{
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(numberText, &ok);
    if (!ok)
        return {};
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const cRecordset rs = db.OpenRecordset(sql, {n});
    return text(rs);
}
} // namespace

QString GetStoredGyosyaKind(const QString &numberText)
{
    return FromRow(numberText, QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"),
                   [](const cRecordset &rs) { return rs.Eof() ? QString() : rs.Text(QStringLiteral("業者種別")); });
}

QString ShowSendHistory(const QString &numberText)
{
    return FromRow(numberText, QStringLiteral("SELECT メール送信日, FAX送信日 FROM 業者マスタ WHERE 業者No=?"),
                   [](const cRecordset &rs) {
                       QString text;
                       if (rs.Eof())
                           return text;
                       if (const QString mail = rs.Text(QStringLiteral("メール送信日")); !mail.isEmpty())
                           text = QStringLiteral("メール：【") + mail + QStringLiteral("】 ");
                       if (const QString fax = rs.Text(QStringLiteral("FAX送信日")); !fax.isEmpty())
                           text += QStringLiteral("FAX：【") + fax + QStringLiteral("】 ");
                       return text;
                   });
}

bool IsDuplicate(const cAgentRecord &record, int editMode)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return record.IsDuplicate(db, editMode);
}

Stand StandOf(const cAgentRecord &record)
{
    bool ok = false;
    cAgentSave::ParseNumber(record.no, &ok);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const qint32 no = record.no.toInt();
    if (!ok || !AgentLoad::BrokerExists(db, no))
        return Stand::Gone;
    const cRecordset rs = AgentLoad::OpenRow(db, no);
    return !rs.Eof() && !record.read.Same(cAgentRecord::StampKey(no), rs) ? Stand::Changed : Stand::Same;
}

bool HasPropertiesInRole(int kindTab, qint32 gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::HasPropertiesInRole(db, kindTab, gyosyaNo);
}

std::optional<QHash<QString, QString>> LoadRowTexts(qint32 gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = AgentLoad::OpenRow(db, gyosyaNo);
    if (rs.Eof())
        return std::nullopt;
    QHash<QString, QString> texts;
    for (int i = 0; i < rs.FieldCount(); ++i)
        texts.insert(rs.FieldName(i), rs.Text(rs.FieldName(i)));
    return texts;
}
} // namespace cAgentStore
