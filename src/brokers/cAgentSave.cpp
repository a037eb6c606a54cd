#include "brokers/cAgentSave.h"

#include "brokers/AgentLoad.h"
#include "brokers/cAgentFields.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/PathGuard.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/EditStamp.h"
#include "data/MainDb.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace cAgentSave {
namespace {
std::function<void(const QString &)> &faultHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void step(const QString &name)
{
    if (faultHook())
        faultHook()(name);
}

const char *const kRoles[3] = {"元付業者No", "客付業者No", "オーナーNo"};
const char *const kRoleNames[3] = {"元付業者名", "客付業者名", "オーナー名"};
const char *const kNoteHeads[3] = {"【 元付業者変更：", "【 客付業者変更：", "【 オーナー変更："};

cDatabase openMain()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}
} // namespace

void SetFaultHook(std::function<void(const QString &)> hook)
{
    faultHook() = std::move(hook);
}

qint32 ParseNumber(const QString &text, bool *ok)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString t = text.trimmed();
    const bool good = digits.match(t).hasMatch();
    if (ok)
        *ok = good;
    return good ? t.toInt() : 0;
}

QString ChangeNote(int role, const QString &name, qint32 number, const QDate &today)
{
    return QString::fromUtf8(kNoteHeads[role]) + name + QStringLiteral("(業者No=") + QString::number(number) +
           QStringLiteral(")から変更 ") + today.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 】");
}

QList<LinkRow> ReadLinkRows(const cDatabase &db, const QString &where, const QVariantList &params)
{
    QList<LinkRow> rows;
    cRecordset rs =
        db.OpenRecordset(cSQLStringX().SourceQuery(QStringLiteral("mnt")) + QStringLiteral(" WHERE ") + where, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        LinkRow row;
        row.bukken = rs.Field(QStringLiteral("物件番号")).toInt();
        row.memo = rs.Text(QStringLiteral("メモ"));
        for (int r = 0; r < 3; ++r) {
            row.ids[r] = rs.Field(QString::fromUtf8(kRoles[r])).toInt();
            row.names[r] = rs.Text(QString::fromUtf8(kRoleNames[r]));
        }
        rows << row;
    }
    return rows;
}

void CarryGyosyaKindChange(const cDatabase &db, qint32 n, qint16 oldKind, qint16 newKind, const QDate &today)
{
    if (newKind == 0)
        return;
    // A broker without a kind is looked for in every role, never in no property at all.
    const int old = oldKind >= 1 && oldKind <= 7 ? oldKind : 7;
    QStringList where;
    QVariantList params;
    for (int r = 0; r < 3; ++r)
        if (old & (1 << r)) {
            where << QString::fromUtf8(kRoles[r]) + QStringLiteral("=?");
            params << n;
        }
    const QList<LinkRow> rows = ReadLinkRows(db, where.join(QStringLiteral(" OR ")), params);
    for (const LinkRow &row : rows) {
        QString note;
        qint32 next[3];
        for (int r = 0; r < 3; ++r) {
            const bool has = newKind & (1 << r);
            const qint32 cur = row.ids[r];
            if (has && cur != 0 && cur != n) {
                // The first note of a row stands one blank apart, unless it is a listing-broker note.
                if (note.isEmpty() && r > 0)
                    note += u' ';
                note += ChangeNote(r, row.names[r], cur, today);
            }
            next[r] = has ? n : (cur == n ? 0 : cur);
        }
        db.Execute(
            QStringLiteral("UPDATE B_物件 SET 元付業者No=?, 客付業者No=?, オーナーNo=?, メモ=? WHERE 物件番号=?"),
            {next[0], next[1], next[2], row.memo + note, row.bukken});
    }
}

Outcome WriteGyosyaRecord(cDatabase &db, const cAgentRecord &rec, int editMode, int kindTab)
{
    Outcome out;
    QHash<QString, QVariant> storedDates;
    if (editMode == 2) {
        bool ok = false;
        out.number = ParseNumber(rec.no, &ok);
        cRecordset rs = ok ? AgentLoad::OpenRow(db, out.number) : cRecordset();
        if (!ok || rs.Eof()) {
            out.saved = Store::Saved::No;
            return out;
        }
        // The record goes back whole: another computer's save since the read would be lost.
        if (!rec.read.Same(cAgentRecord::StampKey(out.number), rs)) {
            out.saved = Store::Saved::Changed;
            return out;
        }
        out.storedKind = qint16(rs.Field(QStringLiteral("業者種別")).toInt());
        for (const char *date : {"メール送信日", "FAX送信日"})
            storedDates.insert(QString::fromUtf8(date), rs.Field(QString::fromUtf8(date)));
    } else {
        out.number = Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
    }
    out.newKind = cAgentRecord::KindToStore(rec.GetCheckedKind(), out.storedKind, kindTab);
    const cAgentFields::Write w = cAgentFields::StoredValues(rec, out.newKind, EditStamp::Text(Clock::Now()));
    const QStringList &columns = w.columns;
    QVariantList values = w.values;
    // A send date the user left as read keeps what a sending stored since.
    for (auto it = storedDates.cbegin(); it != storedDates.cend(); ++it) {
        const qsizetype at = columns.indexOf(it.key());
        const QString key = cAgentRecord::StampKey(out.number);
        const QVariant read = rec.read.Value(key, it.key());
        const QString readText = read.isNull() ? QString() : cAgentRecord::Trimmed(read.toString());
        if (at >= 0 && rec.read.Has(key) && readText == values.at(at).toString())
            values[at] = it.value();
    }
    if (editMode == 2 && out.storedKind != out.newKind)
        CarryGyosyaKindChange(db, out.number, out.storedKind, out.newKind, Clock::Today());
    step(QStringLiteral("broker-write"));
    if (editMode == 2) {
        db.Execute(QStringLiteral("UPDATE 業者マスタ SET ") + columns.join(QStringLiteral("=?, ")) +
                       QStringLiteral("=? WHERE 業者No=?"),
                   values + QVariantList{out.number});
    } else {
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        db.Execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, ") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                   QVariantList{out.number} + values);
    }
    out.stored.Keep(cAgentRecord::StampKey(out.number), AgentLoad::OpenRow(db, out.number));
    return out;
}

bool DeleteGyosyaRows(cDatabase &db, qint32 n)
{
    cRecordset rs = AgentLoad::OpenRow(db, n);
    if (rs.Eof())
        return false;
    for (const char *role : kRoles)
        db.Execute(QStringLiteral("UPDATE B_物件 SET %1=0 WHERE %1=?").arg(QString::fromUtf8(role)), {n});
    if (n != 0)
        mDbUtilities::DeleteAccountNumbers(db, rs);
    rs.Close();
    step(QStringLiteral("broker-delete"));
    db.Execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者No=?"), {n});
    return true;
}

bool DeleteGyosyaFolder(const QString &numberText)
{
    static const QRegularExpression positive(QStringLiteral("^[1-9][0-9]{0,9}$"));
    const QString t = numberText.trimmed();
    if (!positive.match(t).hasMatch())
        return false;
    const QString path = gAppPath + QStringLiteral("B_Agent/") + QString::number(t.toLongLong());
    const QFileInfo fi(path);
    if (fi.isSymLink())
        return QFile::remove(path);
    if (!fi.exists())
        return true;
    if (!fi.isDir())
        return false;
    // removeRecursively takes links inside as links.
    return QDir(path).removeRecursively();
}

int StampSendDates(const QList<qint32> &numbers, int mode, const QString &date)
{
    const QString column = mode == 1 ? QStringLiteral("メール送信日") : QStringLiteral("FAX送信日");
    cDatabase db = openMain();
    cTransaction trx(db);
    int stamped = 0;
    for (const qint32 n : numbers) {
        step(QStringLiteral("stamp"));
        stamped += int(db.Execute(
            QStringLiteral("UPDATE 業者マスタ SET ") + column + QStringLiteral("=? WHERE 業者No=?"), {date, n}));
    }
    trx.Commit();
    return stamped;
}

FaxSettings ReadFaxSettings(int kindTab)
{
    FaxSettings s;
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysEnvFile());
    ini.SetSectionName(QStringLiteral("FAX"));
    ini.SetKeyName(QStringLiteral("OfficeUseMode"));
    ini.SetDefault(0);
    s.officeUseMode = ini.GetInteger();
    ini.SetFileName(SysFile::SysDatFile());
    if (kindTab == 2) {
        ini.SetKeyName(QStringLiteral("FaxTemplate_Owner"));
        ini.SetDefault(QStringLiteral("FaxTemplate_Owner.xlsx"));
    } else {
        ini.SetKeyName(QStringLiteral("FaxTemplate"));
        ini.SetDefault(QStringLiteral("Fax_Template.xlsx"));
    }
    s.templateName = ini.GetString();
    // The name is joined to B_Temp/: one that leads out of it is taken as no template.
    if (!PathGuard::StaysInside(s.templateName)) {
        cLogger::Program().WarnOut(QStringLiteral("ReadFaxSettings：[FAX] %1 の用紙名「%2」は使えません。")
                                       .arg(ini.KeyName(), s.templateName));
        s.templateName.clear();
    }
    ini.SetSectionName(QStringLiteral("MessagePut"));
    ini.SetKeyName(QStringLiteral("DeletePassword"));
    ini.SetDefault(1);
    s.deletePassword = ini.GetInteger();
    return s;
}

QString GetFaxSheetName(int kindTab)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("FAX"));
    static const char *const keys[3] = {"MotodukeSheet", "KyakudukeSheet", "OwnerSheet"};
    static const char *const defaults[3] = {"元付業者向け", "客付業者向け", "オーナー向け"};
    const int t = kindTab >= 0 && kindTab <= 2 ? kindTab : 0;
    ini.SetKeyName(QString::fromUtf8(keys[t]));
    ini.SetDefault(QString::fromUtf8(defaults[t]));
    return ini.GetString();
}
} // namespace cAgentSave
