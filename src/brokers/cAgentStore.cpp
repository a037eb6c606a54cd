#include "brokers/cAgentStore.h"

#include "brokers/AgentLoad.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

namespace cAgentStore {
namespace {
// A number field's text as the broker's number: a strict whole number, none for anything else.
std::optional<Store::Key> KeyOf(const QString &numberText)
{
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(numberText, &ok);
    return ok ? std::optional<Store::Key>(n) : std::nullopt;
}
} // namespace

Loaded Load(Store::Key gyosyaNo, int kindTab)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    Loaded out;
    if (AgentLoad::ReadBroker(db, gyosyaNo, kindTab, out.record))
        out.found = Store::Found::Yes;
    return out;
}

cAgentSave::Outcome Save(const cAgentRecord &record, int editMode, int kindTab)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cTransaction trx(db);
    cAgentSave::Outcome out = cAgentSave::WriteGyosyaRecord(db, record, editMode, kindTab);
    if (out.saved == Store::Saved::Done)
        trx.Commit();
    return out;
}

Store::Deleted Delete(Store::Key gyosyaNo)
{
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction trx(db);
        if (!cAgentSave::DeleteGyosyaRows(db, gyosyaNo))
            return Store::Deleted::No;
        trx.Commit();
    }
    cAgentSave::DeleteGyosyaFolder(QString::number(gyosyaNo));
    return Store::Deleted::Done;
}

std::optional<QVariant> StoredKind(Store::Key gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::StoredKind(db, gyosyaNo);
}

std::optional<QVariant> StoredKind(const QString &numberText)
{
    const std::optional<Store::Key> no = KeyOf(numberText);
    return no ? StoredKind(*no) : std::nullopt;
}

int KindNumber(const QVariant &stored)
{
    if (stored.isNull())
        throw TvError(DbErr::kInvalidNull,
                      Err::StandardDescription(DbErr::kInvalidNull) + QStringLiteral(" (業者種別)"),
                      QStringLiteral("cRecordset"));
    return stored.toInt();
}

QString KindText(const std::optional<QVariant> &stored)
{
    return !stored || stored->isNull() ? QString() : Vb::CStr(*stored);
}

std::optional<AgentLoad::SendDates> StoredSendDates(Store::Key gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::StoredSendDates(db, gyosyaNo);
}

std::optional<AgentLoad::SendDates> StoredSendDates(const QString &numberText)
{
    const std::optional<Store::Key> no = KeyOf(numberText);
    return no ? StoredSendDates(*no) : std::nullopt;
}

QString SendHistoryText(const std::optional<AgentLoad::SendDates> &dates)
{
    QString text;
    if (!dates)
        return text;
    if (!dates->mail.isEmpty())
        text = QStringLiteral("メール：【") + dates->mail + QStringLiteral("】 ");
    if (!dates->fax.isEmpty())
        text += QStringLiteral("FAX：【") + dates->fax + QStringLiteral("】 ");
    return text;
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

bool HasPropertiesInRole(int kindTab, Store::Key gyosyaNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return AgentLoad::HasPropertiesInRole(db, kindTab, gyosyaNo);
}

std::optional<QHash<QString, QString>> LoadRowTexts(Store::Key gyosyaNo)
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
