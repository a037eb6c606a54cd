/*
 * Answers the sending side's questions from the main database, the in-memory kind table and the
 * B_Temp folder. The lookups by kind name share kindOf, and each decides for itself what an
 * unknown name means. The print caption is built on the kind's letter, while the drawing path
 * takes its letter from the caller. DrawingTempDocPath and IsDrawingTempDoc must keep the same
 * name pattern, since the deletion finds its files by it.
 */
#include "brokers/mAgentSend.h"

#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mAgentSend {

bool CheckBukkenData(const QString &baseQuery, qint32 number, BukkenCheck &out)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // The condition is simply appended, which is why baseQuery may not already contain a WHERE.
    const cRecordset rs = db.OpenRecordset(baseQuery + QStringLiteral(" WHERE 物件番号=?"), {number});
    if (rs.Eof())
        return true;
    const QVariant cls = rs.Field(QStringLiteral("物件分類"));
    out.bunrui = cls.isNull() ? 0 : qint32(Vb::NumberOf(cls));
    out.checkDate = rs.Field(QStringLiteral("確認日")).toString();
    // Any non-zero number counts as public, so -1 and 1 both give true.
    out.hpPublic = Vb::NumberOf(rs.Field(QStringLiteral("HP公開"))) != 0;
    out.syubetu = qint32(Vb::NumberOf(rs.Field(QStringLiteral("種別"))));
    return false;
}

qint32 LookupSyubetuNumber(const QString &name)
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        const QVariant v = db.Scalar(QStringLiteral("SELECT 種別番号 FROM B_種別マスタ WHERE 種別=?"), {name});
        const qint64 n = v.isNull() ? 0 : qint64(Vb::NumberOf(v));
        // Only 0 to 4 pass; a stored 5 or -1 comes back as 0, the same as a missing row.
        return n < 0 || n > 4 ? 0 : qint32(n);
    } catch (...) {
        // A kind that cannot be looked up prints as the first kind, as a name the master lacks does.
        return 0;
    }
}

std::optional<int> GetBukkenClassCode(const QString &name)
{
    const int code = Code::BunruiCode(name);
    return code < 0 ? std::nullopt : std::optional<int>(code);
}

namespace {
// Returns -1 for no match so that callers can tell it from the first kind at index 0:
// GetSyubetuIndex turns it into 0, GetSyubetuSymbol into an empty text.
int kindOf(const QString &name)
{
    for (int i = 0; i < gKindTable.size(); ++i)
        if (gKindTable.at(i).種別.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

int GetSyubetuIndex(const QString &name)
{
    return qMax(0, kindOf(name));
}

QString GetSyubetuSymbol(const QString &name)
{
    const int k = kindOf(name);
    return k < 0 ? QString() : SysLib::GetSyubetuCode(k);
}

PrintCaption MakePrintCaption(const QString &bukkenCode, const QString &kindName, qint32 number, bool withAddText)
{
    // A stored code is returned as it is, without the add-text even when withAddText is set.
    if (gBCodeMode == 1 && !bukkenCode.isEmpty())
        return {QStringLiteral("物件コード"), bukkenCode};
    // An unknown kind contributes no letter, so number 12 then gives "B12".
    const QString code = QStringLiteral("B") + GetSyubetuSymbol(kindName) + QString::number(number);
    return {QStringLiteral("物件番号"), withAddText ? mShellTv::AddBukkenText(code) : code};
}

QString DrawingTempDocPath(const QString &letter, qint32 number)
{
    // gAppPath is joined without a separator and so has to end in one. On computer PC1, letter A
    // and number 12 give "PC1_A12p3.vp".
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + u'_' + letter + QString::number(number) +
           QStringLiteral("p3.vp");
}

bool IsDrawingTempDoc(const QString &fileName)
{
    // The underscore belongs to the comparison: without it PC1 would also claim the files of PC12.
    // What stands between head and ending is not checked.
    const QString head = gComputerName + u'_';
    return fileName.size() >= head.size() + 5 && fileName.startsWith(head, Qt::CaseInsensitive) &&
           fileName.endsWith(QStringLiteral("p3.vp"), Qt::CaseInsensitive);
}

int DeleteDrawingTempDocs()
{
    const QDir dir(gAppPath + QStringLiteral("B_Temp"));
    int gone = 0;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsDrawingTempDoc(f.fileName()))
            continue;
        QFile file(f.filePath());
        // Windows refuses to delete a read-only file, so the write permission is added first. A
        // file that still cannot be removed stays and is not counted.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        if (file.remove())
            ++gone;
    }
    return gone;
}
} // namespace mAgentSend
