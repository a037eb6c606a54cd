#pragma once
#include "brokers/IAgentMatchingMail.h"
#include "brokers/mAgentQuery.h"
#include "contracts/Wiring.h"

#include <QList>
#include <QString>
#include <functional>

class cMailOutlook;
class IEstMail;
class IEstOwner;
struct cEstDrawMembers;

class cGridView;
class cSQLStringX;
class ISrchCaller;
class QWidget;

// The matching-mail list's column widths (section "Gyousya-Mail", code "ML").
class IAgentMailColumns
{
public:
    virtual ~IAgentMailColumns() = default;
    virtual void LoadGridColumns(const QString &section, cGridView &grid, const QString &code) = 0;
    virtual void SaveGridColumns(const QString &section, cGridView &grid, const QString &code) = 0;
};

// The FAX print settings window of the sending side; it shows itself without blocking, and disables targetForm
// while it is open (its focus field gets the focus back when it closes).
class IAgentFaxSet
{
public:
    virtual ~IAgentFaxSet() = default;
    virtual void Show(QWidget *targetForm, int yousiCall) = 0;
};

// The broker-list print of the sending side: every broker of the statement, in its order.
class IAgentPrint
{
public:
    virtual ~IAgentPrint() = default;
    virtual void Document_Print(const mAgentQuery::BoundSql &data1, int gyosyaTab) = 0;
};

// The document manager on the broker documents (useDocMode 1): modal; -1 when documents were mailed from it
// (and the broker's mail date stamped), else 0. masterCallType 2 is read-only.
class IAgentDocuments
{
public:
    virtual ~IAgentDocuments() = default;
    virtual int sub_load(qint32 documentsNumber, int masterCallType, int useDocMode) = 0;
};

// The drawing viewer as the drawing print uses it: renders a property's drawing sheet (sheet type 0 standard,
// 1 brief) with the members given into a page document saved at path; the path, or "" (nothing written) when the
// property's row is missing.
class IAgentDrawView
{
public:
    virtual ~IAgentDrawView() = default;
    virtual QString SaveDoc(const cEstDrawMembers &members, int sheetType, const QString &path) = 0;
};

// The property search as the broker master opens it for one broker kind.
struct AgentSearchRequest
{
    qint32 callerHwnd = 0;
    int agentType = 1; // 1 元付, 2 客付, 3 オーナー
    qint32 number = 0;
    QString name;
    int classCode = 0;
    int ownCompany = 0;
    QString searchFilePath;
};

// What the broker master takes from the program. Unset: the session grants, the passwords refuse, and a command
// whose window is unset does nothing.
struct cAgentNeighbours
{
    std::function<bool()> CheckFormAccessAuthority;
    // -1 when the password (0 the operator's, 1 the owner's) was given.
    std::function<int(int mode)> ShowPasswordInput;
    std::function<QString(const QString &)> AddCaptionInfo;
    IAgentMailColumns *mailColumns = nullptr;
    // Opens the property search for the caller, which it hands its result back to.
    std::function<void(ISrchCaller *caller, cSQLStringX &query, const AgentSearchRequest &request)> ShowAgentSearch;
    std::function<bool()> IsPropertySearchLoaded;
    std::function<void()> UnloadPropertySearch;
    // Shows the window of a handle again (a caller without a call-back).
    std::function<void(qint32 handle)> ShowWindowOfHandle;
    // The boilerplate-and-signature chooser of the single mail.
    IEstMail *mailTemplates = nullptr;
    // The property mail's bodies; unset, its text and HTML forms send nothing.
    IAgentMatchingMail *matchingMail = nullptr;
    IAgentDocuments *documents = nullptr;
    // The FAX print settings; unset, fAgentFaxSet.
    IAgentFaxSet *faxSet = nullptr;
    IAgentPrint *print = nullptr;
    // The bank accounts of a broker, modal (showMode 1 view only).
    std::function<void(qint32 gyosyaNo, int showMode)> ShowAccounts;
    // Hands one composed mail to the user's mail program, true when it took it; unset, cMailOutlook::Send.
    std::function<bool(cMailOutlook &mail)> HandOverMail;
    // Hands a web address to the desktop; unset, the shell's open.
    std::function<void(const QString &url)> OpenWebAddress;
    // Shows a finished FAX sheet workbook; unset, the shell's open.
    std::function<void(const QString &path)> OpenFaxSheet;
    // The drawing print's viewer.
    IAgentDrawView *drawView = nullptr;
    // Opens a property of a sending list for owner: its id, or -1 when it could not be shown. Unset: the property
    // master's own one-property window.
    std::function<qint32(qint32 number, bool readOnly, IEstOwner *owner)> ShowSingle;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("CheckFormAccessAuthority", CheckFormAccessAuthority)("ShowPasswordInput", ShowPasswordInput)(
            "AddCaptionInfo", AddCaptionInfo)("mailColumns", mailColumns)("ShowAgentSearch", ShowAgentSearch)(
            "IsPropertySearchLoaded", IsPropertySearchLoaded)("UnloadPropertySearch", UnloadPropertySearch)(
            "ShowWindowOfHandle", ShowWindowOfHandle)("mailTemplates", mailTemplates)("matchingMail", matchingMail)(
            "documents", documents)("faxSet", faxSet)("print", print)("ShowAccounts", ShowAccounts)(
            "HandOverMail", HandOverMail)("OpenWebAddress", OpenWebAddress)("OpenFaxSheet", OpenFaxSheet)(
            "drawView", drawView)("ShowSingle", ShowSingle);
    }
};
static_assert(sizeof(cAgentNeighbours) == kNeighboursSize<7, 12>,
              "an entry of cAgentNeighbours is not listed in its Unset()");
inline cAgentNeighbours &AgentNeighbours()
{
    static cAgentNeighbours n;
    return n;
}
