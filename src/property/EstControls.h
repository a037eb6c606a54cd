#pragma once
#include "core/RecordControls.h"

// The names of the property master's controls, as constants: the record code and the window name a control through
// EstCtl, so a misspelt name does not compile; the form state builds its list of controls from the same table and
// the window keeps its widgets in a table indexed by it.

// The controls the form state holds, in the order it sets them up (the record code's walks rely on it), in the
// record-window kit's list form.
// clang-format off
#define TAVRO_EST_FORM_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) \
    /* frame and core */ \
    ONE(txtBukkenNo, TextBox) ONE(txtBukkenCode, TextBox) ONE(cmbSyubetu, DropList) ONE(cobClass, DropList) \
    ONE(rbnAdPermit, Ribbon) ONE(RbnHpUp, Ribbon) ARRAY(rbnBukkenKoukai, Ribbon, 0, 4) ONE(rbnPortalUp, Ribbon) \
    ONE(rbnService, Ribbon) ONE(rbnDrawView, Ribbon) ONE(rbnSizeLock, Ribbon) ARRAY(txtKDate, TextBox, 0, 2) \
    ONE(txtTDate, TextBox) ONE(txtHDate, TextBox) ONE(cmbSyumoku, Combo) ONE(cobRank, Combo) \
    ONE(cmbTantousha, Combo) ONE(cmbChisei, Combo) ONE(txtSourceText, TextBox) ONE(chkButtonImage, CheckBox) \
    ONE(chkRequest, CheckBox) ONE(pbThumsList, Button) ONE(pbHistory, Button) ARRAY(pbKDate, Button, 0, 2) \
    /* the mode commands enable these; the window binds them */ \
    ONE(pbKindChg, Button) ONE(pbDocuments, Button) ONE(pbRequest, Button) \
    /* transport and neighbourhood */ \
    ARRAY(txtTrain, TextBox, 0, 3) ARRAY(txtStation, TextBox, 0, 3) ARRAY(txtBus, TextBox, 0, 3) ARRAY(txtWalk, TextBox, 0, 3) \
    ARRAY(txtCar, TextBox, 0, 3) ONE(txtBusStpSyu, TextBox) ONE(txtBusStpNm, TextBox) ONE(txtBusStp, TextBox) \
    ONE(txtBusStpTm, TextBox) ONE(txtSyougaku, TextBox) ONE(txtChuugaku, TextBox) ARRAY(txtGakkuKyori, TextBox, 0, 2) \
    ONE(txtBusStpDs, TextBox) \
    /* location, price, income, delivery */ \
    ONE(txtReinsNo, TextBox) ONE(txtBukken, TextBox) ONE(txtFuri, TextBox) ONE(txtRoomNo, TextBox) \
    ONE(chkChiban, CheckBox) ONE(txtYubin, TextBox) ONE(txtAddress1, TextBox) ONE(txtAddress2, TextBox) \
    ONE(txtKakaku, TextBox) ONE(txtZei, TextBox) ONE(txtTuboTanka, TextBox) ONE(txtNensyuu, TextBox) \
    ONE(txtStatus, TextBox) ONE(txtRimawari, TextBox) ONE(txtParking, TextBox) ONE(txtKanrihi, TextBox) \
    ONE(txtSyuzenhi, TextBox) ONE(txtParkingPrice, TextBox) ONE(txtGenkyo, TextBox) ONE(txtHikiJiki, TextBox) \
    ONE(txtHikiY, TextBox) ONE(txtHikiM, TextBox) ONE(cobHiki, DropList) \
    /* land and legal */ \
    ONE(txtKeisoku, TextBox) ONE(txtTochiMen, TextBox) ONE(txtShidoMen, TextBox) ONE(txtSenyuuMen, TextBox) \
    ONE(txtTateMen, TextBox) ONE(txtBaruMen, TextBox) ONE(txtBaruDir, TextBox) ONE(txtKokudo, TextBox) \
    ONE(txtToshiplan, TextBox) ONE(txtTimoku, TextBox) ONE(txtKenchikuNo, TextBox) ARRAY(txtYouto, TextBox, 0, 2) \
    ARRAY(txtKenpei, TextBox, 0, 2) ARRAY(txtYouseki, TextBox, 0, 2) ONE(txtKenri, TextBox) ONE(txtSyakuY, TextBox) \
    ONE(txtSyakuM, TextBox) ONE(txtLimitY, TextBox) ONE(txtLimitM, TextBox) ONE(txtSyakuryo, TextBox) \
    ONE(txtJyouken, TextBox) \
    /* building, management, setback */ \
    ONE(txtKouzou, TextBox) ONE(txtTikuY, TextBox) ONE(txtTikuM, TextBox) ARRAY(txtHeyasuu, TextBox, 0, 2) \
    ARRAY(cmbMadori, DropList, 0, 2) ARRAY(cmbMadoriYobi, Combo, 0, 2) ONE(txtSyousai, TextBox) \
    ONE(cmbHeyaType, DropList) ONE(txtHeyaSize, TextBox) ONE(txtHeyaKai, TextBox) ONE(cmbHeyaKai, DropList) \
    ONE(txtSyozaiKai, TextBox) ONE(txtUpKai, TextBox) ONE(txtUdKai, TextBox) ONE(txtKaidate, TextBox) \
    ONE(txtTouKosuu, TextBox) ONE(txtKumiai, TextBox) ONE(txtKanriKei, TextBox) ONE(txtKanriNin, TextBox) \
    ONE(txtKanriCorp, TextBox) ONE(cmbSetback, DropList) ARRAY(txtSetback, TextBox, 0, 2) \
    /* road-contact and other-cost lines */ \
    ONE(txtSetsuJyou, TextBox) ARRAY(txtSetsuDir, TextBox, 0, 4) ARRAY(txtFukuin, TextBox, 0, 4) \
    ARRAY(txtSetsuSyu, TextBox, 0, 4) ARRAY(txtSitei, TextBox, 0, 4) ARRAY(txtSetsuMen, TextBox, 0, 4) \
    ARRAY(txtKoumoku, TextBox, 0, 4) ARRAY(txtSyohiyou, TextBox, 0, 4) \
    /* brokers, trade, texts */ \
    ARRAY(txtGyousya, TextBox, 0, 3) ARRAY(txtGyouTel, TextBox, 0, 3) ARRAY(txtGyouFax, TextBox, 0, 3) \
    ARRAY(txtGyouEmail, TextBox, 0, 3) ARRAY(txtGyouKeitaiTel, TextBox, 0, 3) ARRAY(pbURL, Button, 0, 3) \
    ARRAY(pbDisp, Button, 0, 3) ONE(chkAgent, CheckBox) ONE(txtTorihiki, TextBox) ONE(txtTorihikiGyou, TextBox) \
    ONE(txtTantousya, TextBox) ONE(txtTesuu, TextBox) ONE(txtTesuuTani, TextBox) ONE(txtTokki, TextBox) \
    ONE(txtTokusyoku, TextBox) ONE(txtWebComm, TextBox) ONE(txtMobComm, TextBox) ONE(txtMemo, TextBox) \
    ONE(txtBikou, TextBox) \
    /* image slots and operator bar */ \
    ARRAY(picGazou, Picture, 0, 11) ARRAY(spHP, Ribbon, 0, 11) ARRAY(spKaiin, Ribbon, 0, 11) \
    ARRAY(pbMadoriSlide, Button, 0, 2) ARRAY(pbPicSlide, Button, 0, 2) ARRAY(pbOperator, Button, 0, 13) \
    /* detail buttons the clearing and locking reach */ \
    ONE(pbYubin, Button) ARRAY(pbKokai, Button, 0, 4) ARRAY(pbSyubetu, Button, 0, 4) ARRAY(pbTokusyoku, Button, 0, 4) \
    ONE(pbWebCopy, Button) ONE(pbWebPaste, Button) ONE(pbMadoSet, Button) ONE(pbMadoClr, Button) \
    ARRAY(pbTagCall, Button, 0, 2) ONE(pbTDate, Button) \
    /* image-slot focus catchers and publication boxes */ \
    ARRAY(txtDmyFocus, TextBox, 0, 11) ARRAY(chkUpGazou, CheckBox, 0, 11) ONE(picTemp, Picture) \
    /* enlarged editors of the long texts */ \
    ONE(txtOFTokki, TextBox) ONE(txtOFBikou, TextBox) ONE(txtOFTokusyoku, TextBox) ONE(txtOFWebComm, TextBox) \
    ONE(txtOFMobComm, TextBox) ONE(txtOFMemo, TextBox) \
    /* transport pickers and the shared drop-down editor */ \
    ONE(cobTrain, Combo) ONE(cobStation, Combo) ONE(cobBus, Combo) ONE(cobWalk, Combo) ONE(cobCar, Combo) \
    ONE(cmbDropDown, Combo) \
    /* frames the read-only window disables */ \
    ARRAY(frControls, Frame, 0, 5) ONE(frChiban, Frame) ONE(frGazou, Frame)

// The window's widgets beyond the form state's controls (an array may leave some of its elements unmade).
#define TAVRO_EST_WINDOW_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) \
    /* the window's own widgets, which no form state holds: panes, pages, frames, lists, grids, captions */ \
    ONE(pnSourceTitle, Label) ONE(VSViewPort1, Frame) ARRAY(pbCustom, Button, 0, 33) ARRAY(rbnSelect, Ribbon, 0, 3) \
    ONE(frSyubetu, Frame) ONE(fgSyubetu, Grid) ONE(frTokusyoku, Frame) ONE(fgTokusyoku, Grid) \
    ARRAY(frBukken, Frame, 0, 3) ONE(frTateMenseki, Frame) ONE(frSenyuuMenseki, Frame) ONE(frSetback, Frame) \
    ONE(frKai, Frame) ONE(frSyozaiKai, Frame) ONE(frKaidate, Frame) ONE(lvwBukken, List) ONE(lvwAddress, List) \
    ONE(lvwKenpei, List) ONE(lvwKanri, List) ONE(lvwGyousya, List) ARRAY(pbMadori, Button, 0, 2) \
    ARRAY(pbPlan, Button, 1, 2) ONE(pbGyousya, Button) ONE(pbTesuu, Button) ONE(pbMemo, Button) \
    NAMED_ARRAY(labBukken, "lab物件", Label, 1, 191) \
    /* the list pane and the status bar */ \
    ONE(frSub, Frame) ARRAY(frButton, Frame, 0, 2) ARRAY(pbChange, Button, 0, 3) ONE(pbRefresh, Button) \
    ONE(pnCount, Label) ARRAY(pbSizeButton, Button, 0, 3) ONE(VSFlexGrid1, Grid) ONE(StatusBar1, Frame) \
    ARRAY(StatusPanel, Label, 1, 4) ONE(pbReset, Button) ONE(pbSort, Button) ONE(pbSearch, Button) \
    ONE(pbQuick, Button) ONE(pbInitialize, Button) \
    /* the two check lists are no widgets of their own, but a read keeps their codes under these names */ \
    ONE(ofgSyubetu, Grid) ONE(ofgTokusyoku, Grid)

// Every control of the property master: the form state's first, then the window's own.
#define TAVRO_EST_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) \
    TAVRO_EST_FORM_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY) TAVRO_EST_WINDOW_CONTROLS(ONE, NAMED, ARRAY, NAMED_ARRAY)
// clang-format on

struct EstControlTag
{
    static const cRecordControlTable &Table();
};
TAVRO_RECORD_CONTROLS(EstCtl, EstControlTag, TAVRO_EST_CONTROLS)

namespace EstCtl {
#define TAVRO_EST_COUNT_ONE(n, k) +1
#define TAVRO_EST_COUNT_NAMED(n, s, k) +1
#define TAVRO_EST_COUNT_ARRAY(n, k, f, c) +(c)
#define TAVRO_EST_COUNT_NAMED_ARRAY(n, s, k, f, c) +(c)
// The form state holds the controls of places 0 .. kFormCount - 1.
inline constexpr int kFormCount = 0 TAVRO_EST_FORM_CONTROLS(TAVRO_EST_COUNT_ONE, TAVRO_EST_COUNT_NAMED,
                                                            TAVRO_EST_COUNT_ARRAY, TAVRO_EST_COUNT_NAMED_ARRAY);
#undef TAVRO_EST_COUNT_ONE
#undef TAVRO_EST_COUNT_NAMED
#undef TAVRO_EST_COUNT_ARRAY
#undef TAVRO_EST_COUNT_NAMED_ARRAY
static_assert(kFormCount > 0 && kFormCount < kCount);
} // namespace EstCtl
