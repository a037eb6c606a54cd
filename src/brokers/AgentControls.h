#pragma once
#include <QString>

// The names of the broker windows' controls, as constants: the windows and the field table name a control through
// AgentCtl, so a misspelt name does not compile. The texts are the Qt object names the controls carry.

// One control: its name converts to the QString a widget is named and found by.
struct cAgentControl
{
    const char16_t *name;
    QString str() const { return QString::fromUtf16(name); }
    operator QString() const { return str(); }
    friend bool operator==(const QString &a, const cAgentControl &b) { return a == QStringView(b.name); }
};

// A control array: an element is named "txtTel(0)"; the array itself names no control.
struct cAgentControlArray
{
    const char16_t *name;
    int count;
    QString operator()(int i) const
    {
        return QString::fromUtf16(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
    }
    // The index of an element's name ("txtTel(1)" gives 1); -1 for a name outside the array.
    int IndexOf(const QString &element) const
    {
        for (int i = 0; i < count; ++i)
            if (element == (*this)(i))
                return i;
        return -1;
    }
};

// clang-format off
#define TAVRO_AGENT_CONTROLS(ONE, ARRAY) \
    /* the window's frame: command bar, splitter, status bar */ \
    ARRAY(frCmdBtn, 3) ARRAY(pbComd, 4) ONE(pbPrint) ONE(pbClose) ONE(SSSplitter1) ONE(StBar) \
    /* the record pane */ \
    ONE(Frame2) ONE(tabGyosya) ARRAY(RbnInpMode, 2) ARRAY(rbnSelect, 2) ONE(Frame4) ARRAY(chkSyubetu, 3) \
    ONE(pbReturn) ONE(frGyosya) ONE(frGyosya_home) ONE(txtGyosyaNo) ONE(txtGyosyaName) ONE(txtFurigana) \
    ARRAY(txtEmail, 2) ONE(txtURL) ONE(pbWeb) ARRAY(txtYubin, 2) ARRAY(pbYubinSrch, 2) ARRAY(txtAddress, 2) \
    ARRAY(txtTel, 2) ARRAY(txtFax, 2) ARRAY(txtKeitai, 2) ONE(cmbRank) ONE(txtMemo) ONE(txtMailDate) \
    ONE(txtFaxDate) ONE(txtKazoku) ONE(txtFree) ONE(VsGyosyaTelList) \
    /* the sending row and the property lists */ \
    ARRAY(rbnChange, 3) ONE(RbnAllSend) ONE(chkZisya) ONE(ChkEasy) ONE(pbBukkenSrch) ONE(pbDocument) \
    ONE(pbZumen) ONE(pbStencilPrint) ARRAY(pbMailGyousya, 2) ONE(pbKouza) ONE(pbMailSend) ONE(pbMailSet) \
    ONE(pbFax) ONE(pbFaxReportSet) ONE(lblBukkenCnt) ONE(lblGBukken) ARRAY(VSFlexGrid2, 3) \
    /* the mail and FAX option frames */ \
    ONE(ssfMail) ONE(cmbMailType) ARRAY(optGyoMail, 3) ONE(ssfFax) ONE(chkFaxColor) ONE(chkStencilPrint) \
    ONE(pbFaxSet) \
    /* the list pane */ \
    ONE(Frame3) ONE(frmResizeBotton) ARRAY(pbSizeButton, 3) ONE(rbnSizeLock) ONE(SSActiveTabs2) \
    ONE(RbnAllGyousya) ONE(pbReset) ONE(pbInitialize) ONE(lblSrchCnt) ONE(VSFlexGrid1) ONE(VsMailList)
// clang-format on

namespace AgentCtl {
#define TAVRO_AGENT_ONE(n) inline constexpr cAgentControl n{u"" #n};
#define TAVRO_AGENT_ARRAY(n, c) inline constexpr cAgentControlArray n{u"" #n, c};
TAVRO_AGENT_CONTROLS(TAVRO_AGENT_ONE, TAVRO_AGENT_ARRAY)
#undef TAVRO_AGENT_ONE
#undef TAVRO_AGENT_ARRAY

// The status bar's panels, "StBar.Panel(1)" to "(3)".
inline QString StBarPanel(int n)
{
    return QStringLiteral("StBar.Panel(%1)").arg(n);
}
} // namespace AgentCtl
