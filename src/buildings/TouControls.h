#pragma once
#include "core/RecordControls.h"

// The names of the building master's controls, as constants: the window and the record name a control through
// TouCtl, so a misspelt name does not compile, and the window keeps its controls in a table indexed by them.

// Every control of the building master, in the record-window kit's list form (an array may leave some of its
// elements unmade).
// clang-format off
#define TAVRO_TOU_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) \
    /* operator bar and the record's head */ \
    ONE(SSPanel1, Frame) ARRAY(pbOperator, Button, 0, 6) ONE(Shape1, Frame) \
    NAMED(labSyubetu, "lab種別", Label) ONE(cmbSyubetu, DropList) NAMED(labTouNo, "lab棟番号", Label) \
    ONE(txtTouNo, TextBox) NAMED(labSyumoku, "lab種目", Label) ONE(cmbSyumoku, Combo) ARRAY(pbCustom, Button, 0, 4) \
    ARRAY(rbnSelect, Ribbon, 0, 2) ARRAY(picGazou, Picture, 4, 5) ARRAY(spHP, Ribbon, 4, 5) \
    ARRAY(txtDmyFocus, TextBox, 4, 5) ONE(cmbDropDown, Combo) ARRAY(frTou, Frame, 0, 2) \
    /* page 0: transport, name, address and the member figures */ \
    NAMED(labTrain, "lab沿線", Label) NAMED(labStation, "lab駅名", Label) ARRAY(txtTrain, TextBox, 0, 3) \
    ARRAY(txtStation, TextBox, 0, 3) NAMED_ARRAY(labKoutsu, "lab交通", Label, 0, 18) ARRAY(txtBus, TextBox, 0, 3) \
    ARRAY(txtWalk, TextBox, 0, 3) ARRAY(txtCar, TextBox, 0, 3) ONE(cobTrain, Combo) ONE(cobStation, Combo) \
    ONE(cobBus, Combo) ONE(cobWalk, Combo) ONE(cobCar, Combo) ONE(txtBusStpSyu, TextBox) ONE(txtBusStpNm, TextBox) \
    ONE(txtBusStp, TextBox) ONE(txtBusStpTm, TextBox) ONE(txtBusStpDs, TextBox) ONE(txtBukkenName, TextBox) \
    ONE(txtFuri, TextBox) ONE(txtYubin, TextBox) ONE(pbYubin, Button) ONE(txtAddress1, TextBox) \
    ONE(txtAddress2, TextBox) ARRAY(txtKakaku, TextBox, 0, 2) NAMED(lbMadori, "lb間取", Label) \
    ARRAY(txtMadori, TextBox, 0, 2) NAMED(lbMadori1, "lb間取1", Label) ONE(txtSaitaKakaku, TextBox) \
    ONE(lblSaitaCount, Label) ONE(frTochiMen, Frame) ONE(frTateMen, Frame) ONE(frSenyuMen, Frame) ONE(frBaru, Frame) \
    ARRAY(txtTochiMen, TextBox, 0, 2) ARRAY(txtTateMen, TextBox, 0, 2) ARRAY(txtSenyuuMenseki, TextBox, 0, 2) \
    ARRAY(txtBaruMen, TextBox, 0, 2) ARRAY(lblTochiMenTubo, Label, 0, 2) ARRAY(lblTateMenTubo, Label, 0, 2) \
    ARRAY(lbSenyuuTubo, Label, 0, 2) \
    /* page 1: land, building, management and the texts */ \
    NAMED_ARRAY(labTou, "lab棟", Label, 31, 30) ONE(txtKokudo, TextBox) ONE(txtToshiplan, TextBox) \
    ONE(txtTimoku, TextBox) ONE(txtKenchikuNo, TextBox) ARRAY(txtYouto, TextBox, 0, 2) ONE(txtKenri, TextBox) \
    ONE(txtKouzou, TextBox) NAMED(labKouzou, "lab建物構造", Label) ONE(txtTikuY, TextBox) ONE(txtTikuM, TextBox) ONE(frKaidate, Frame) \
    ONE(txtKaidate, TextBox) ONE(txtTouKosuu, TextBox) ARRAY(frKenpei, Frame, 0, 2) ARRAY(frYouseki, Frame, 0, 2) \
    ARRAY(txtKenpei, TextBox, 0, 4) ARRAY(txtYouseki, TextBox, 0, 4) ONE(txtKumiai, TextBox) \
    ONE(txtKanriKei, TextBox) ONE(txtKanriNin, TextBox) ONE(txtKanriCorp, TextBox) ONE(txtTorihiki, TextBox) \
    ONE(txtBikou, TextBox) ONE(txtMemo, TextBox) ONE(lblWeb, Label) ONE(txtWeb, TextBox) \
    ARRAY(pbTagCall, Button, 0, 1) \
    /* the pop-out editors and the suggestion lists */ \
    ONE(txtOFBikou, MultiLine) ONE(txtOFMemo, MultiLine) ONE(txtOFWeb, MultiLine) ONE(lvwBukken, List) \
    ONE(lvwAddress, List) ONE(lvwKanri, List) \
    /* the member bar */ \
    ARRAY(frButton, Frame, 0, 2) ONE(txtBukkenNo, TextBox) ONE(frmBukkenAdd, Frame) ONE(pbBukkenAdd, Button) \
    ONE(pbSearch, Button) ONE(pbBukkenOut, Button) ARRAY(rbnChange, Ribbon, 0, 3) ONE(pnCount, Label) \
    ONE(frmBuuknlistClear, Frame) ONE(RbnAllSend, Ribbon) ARRAY(pbInitialize, Button, 0, 2) \
    /* the footer: the building list's bar */ \
    ONE(SSPanel2, Frame) ONE(txtSearch, TextBox) ONE(pbSearchName, Button) ONE(pnTouCount, Label) \
    ONE(chkButtonImage, CheckBox) ONE(frmResizeButton, Frame) ARRAY(pbSizeButton, Button, 0, 3) \
    ONE(rbnSizeLock, Ribbon)
// clang-format on

struct TouControlTag
{
    static const cRecordControlTable &Table();
};
TAVRO_RECORD_CONTROLS(TouCtl, TouControlTag, TAVRO_TOU_CONTROLS)
