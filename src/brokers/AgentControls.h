#pragma once
#include "core/RecordControls.h"

// The names of the broker master's controls, as constants: the window, its panes and the field table name a control
// through AgentCtl, so a misspelt name does not compile, and the window keeps its widgets in a table indexed by them.
// The texts are the Qt object names the controls carry.

// Every control of the broker master, in the record-window kit's list form.
// clang-format off
#define TAVRO_AGENT_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) \
    /* the window's frame: command bar, splitter, status bar */ \
    ARRAY(frCmdBtn, Frame, 0, 3) ARRAY(pbComd, Button, 0, 4) ONE(pbPrint, Button) ONE(pbClose, Button) \
    ONE(SSSplitter1, Frame) ONE(StBar, Frame) NAMED_ARRAY(StBarPanel, "StBar.Panel", Label, 1, 3) \
    /* the record pane */ \
    ONE(Frame2, Frame) ONE(tabGyosya, Tabs) ARRAY(RbnInpMode, Ribbon, 0, 2) ARRAY(rbnSelect, Ribbon, 0, 2) \
    ONE(Frame4, Frame) ARRAY(chkSyubetu, CheckBox, 0, 3) ONE(pbReturn, Button) ONE(stkPages, Frame) \
    ONE(frGyosya, Frame) ONE(frGyosya_home, Frame) ONE(txtGyosyaNo, TextBox) ONE(txtGyosyaName, TextBox) \
    ONE(txtFurigana, TextBox) ARRAY(txtEmail, TextBox, 0, 2) ONE(txtURL, TextBox) ONE(pbWeb, Button) \
    ARRAY(txtYubin, TextBox, 0, 2) ARRAY(pbYubinSrch, Button, 0, 2) ARRAY(txtAddress, TextBox, 0, 2) \
    ARRAY(txtTel, TextBox, 0, 2) ARRAY(txtFax, TextBox, 0, 2) ARRAY(txtKeitai, TextBox, 0, 2) ONE(cmbRank, Combo) \
    ONE(txtMemo, TextBox) ONE(txtMailDate, TextBox) ONE(txtFaxDate, TextBox) ONE(txtKazoku, TextBox) \
    ONE(txtFree, TextBox) ONE(VsGyosyaTelList, Grid) \
    /* the sending row and the property lists */ \
    ARRAY(rbnChange, Ribbon, 0, 3) ONE(RbnAllSend, Ribbon) ONE(chkZisya, CheckBox) ONE(ChkEasy, CheckBox) \
    ONE(pbBukkenSrch, Button) ONE(pbDocument, Button) ONE(pbZumen, Button) ONE(pbStencilPrint, Button) \
    ARRAY(pbMailGyousya, Button, 0, 2) ONE(pbKouza, Button) ONE(pbMailSend, Button) ONE(pbMailSet, Button) \
    ONE(pbFax, Button) ONE(pbFaxReportSet, Button) ONE(lblBukkenCnt, Label) ONE(lblGBukken, Label) \
    ONE(stkBukken, Frame) ARRAY(VSFlexGrid2, Grid, 0, 3) \
    /* the mail and FAX option frames */ \
    ONE(ssfMail, Frame) ONE(cmbMailType, DropList) ARRAY(optGyoMail, Option, 0, 3) ONE(ssfFax, Frame) \
    ONE(chkFaxColor, CheckBox) ONE(chkStencilPrint, CheckBox) ONE(pbFaxSet, Button) \
    /* the list pane */ \
    ONE(Frame3, Frame) ONE(frmResizeBotton, Frame) ARRAY(pbSizeButton, Button, 0, 3) ONE(rbnSizeLock, Ribbon) \
    ONE(SSActiveTabs2, Tabs) ONE(RbnAllGyousya, Ribbon) ONE(pbReset, Button) ONE(pbInitialize, Button) \
    ONE(lblSrchCnt, Label) ONE(VSFlexGrid1, Grid) ONE(VsMailList, Grid)
// clang-format on

struct AgentControlTag
{
    static const cRecordControlTable &Table();
};
TAVRO_RECORD_CONTROLS(AgentCtl, AgentControlTag, TAVRO_AGENT_CONTROLS)
