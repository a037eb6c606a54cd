#pragma once
#include <QString>
#include <optional>

// What the sending side of the broker master decides without a screen: the property check before a property is
// opened, the translations of the texts the sending lists show, the captions of the drawing and 原紙 prints, and
// this computer's temporary drawing documents.
namespace mAgentSend {

// What the property check reads of one property.
struct BukkenCheck
{
    qint32 bunrui = 0;
    QString checkDate;
    bool hpPublic = false;
    qint32 syubetu = 0;
};
// Reads the property of the list query (its base SELECT, no WHERE) by number into out; true when the property no
// longer exists (out is then left as it was). Errors reach the caller.
bool CheckBukkenData(const QString &baseQuery, qint32 number, BukkenCheck &out);

// The kind number stored for a kind name in B_種別マスタ; 0 for no row, a number outside 0 to 4 or an error.
qint32 LookupSyubetuNumber(const QString &name);
// 通常 0, 商談中 1, 成約 2, 売止め 3; nothing for any other text.
std::optional<int> GetBukkenClassCode(const QString &name);
// The first kind of the kind table whose name matches regardless of case; 0 when none does.
int GetSyubetuIndex(const QString &name);
// The file letter of that kind; "" when no kind matches.
QString GetSyubetuSymbol(const QString &name);

// The caption of one print entry: "物件コード" with the stored code (code mode 1 and a code stored), else
// "物件番号" with "B", the kind's letter and the number; withAddText puts the office's add-text to that code.
struct PrintCaption
{
    QString name;
    QString code;
};
PrintCaption MakePrintCaption(const QString &bukkenCode, const QString &kindName, qint32 number, bool withAddText);

// The temporary drawing document of a property: B_Temp/<PC>_<letter><number>p3.vp.
QString DrawingTempDocPath(const QString &letter, qint32 number);
// A name of this computer's temporary drawing documents: "<PC>_" at its start and "p3.vp" at its end, ignoring case.
bool IsDrawingTempDoc(const QString &fileName);
// Deletes those documents directly in B_Temp/, read-only ones too; how many went.
int DeleteDrawingTempDocs();

} // namespace mAgentSend
