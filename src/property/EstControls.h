#pragma once
#include <QString>

// The names of the property master's controls, as constants: the record code names a control through EstCtl, so a
// misspelt name does not compile, and the form state builds its list of controls from the same table.

// The kinds of control the form state holds.
enum class EstControlKind {
    TextBox,  // txt...: Text
    Combo,    // an editable combo box: Text, with a pick list in List
    DropList, // a drop-down list: ListIndex selects the entry, Text follows it
    CheckBox, // chk...: Checked
    Ribbon,   // a two-state button (rbn..., sp...): Checked is "down"; Text is its caption
    Button,   // pb...: Tag, ToolTip, BackColor, Enabled
    Picture,  // picGazou(n), picTemp: Tag, Enabled
    Frame     // fr...: Enabled (a disabled frame makes every control inside it unusable)
};

// One control: its name converts to the QString the form state is asked with.
struct cEstControl
{
    const char16_t *name;
    EstControlKind kind;
    QString str() const { return QString::fromUtf16(name); }
    operator QString() const { return str(); }
    friend bool operator==(const QString &a, const cEstControl &b) { return a == QStringView(b.name); }
};

// A control array: an element is named "txtTrain(0)"; the array itself names no control.
struct cEstControlArray
{
    const char16_t *name;
    EstControlKind kind;
    int count;
    QString operator()(int i) const
    {
        return QString::fromUtf16(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
    }
};

// Every control of the property master in the order the form state sets them up: ONE(name, kind) for a single
// control, ARRAY(name, kind, count) for elements (0) .. (count - 1).
// clang-format off
#define TAVRO_EST_CONTROLS(ONE, ARRAY) \
    /* frame and core */ \
    ONE(txtBukkenNo, TextBox) ONE(txtBukkenCode, TextBox) ONE(cmbSyubetu, DropList) ONE(cobClass, DropList) \
    ONE(rbnAdPermit, Ribbon) ONE(RbnHpUp, Ribbon) ARRAY(rbnBukkenKoukai, Ribbon, 4) ONE(rbnPortalUp, Ribbon) \
    ONE(rbnService, Ribbon) ONE(rbnDrawView, Ribbon) ONE(rbnSizeLock, Ribbon) ARRAY(txtKDate, TextBox, 2) \
    ONE(txtTDate, TextBox) ONE(txtHDate, TextBox) ONE(cmbSyumoku, Combo) ONE(cobRank, Combo) \
    ONE(cmbTantousha, Combo) ONE(cmbChisei, Combo) ONE(txtSourceText, TextBox) ONE(chkButtonImage, CheckBox) \
    ONE(chkRequest, CheckBox) ONE(pbThumsList, Button) ONE(pbHistory, Button) ARRAY(pbKDate, Button, 2) \
    /* the mode commands enable these; the window binds them */ \
    ONE(pbKindChg, Button) ONE(pbDocuments, Button) ONE(pbRequest, Button) \
    /* transport and neighbourhood */ \
    ARRAY(txtTrain, TextBox, 3) ARRAY(txtStation, TextBox, 3) ARRAY(txtBus, TextBox, 3) ARRAY(txtWalk, TextBox, 3) \
    ARRAY(txtCar, TextBox, 3) ONE(txtBusStpSyu, TextBox) ONE(txtBusStpNm, TextBox) ONE(txtBusStp, TextBox) \
    ONE(txtBusStpTm, TextBox) ONE(txtSyougaku, TextBox) ONE(txtChuugaku, TextBox) ARRAY(txtGakkuKyori, TextBox, 2) \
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
    ONE(txtToshiplan, TextBox) ONE(txtTimoku, TextBox) ONE(txtKenchikuNo, TextBox) ARRAY(txtYouto, TextBox, 2) \
    ARRAY(txtKenpei, TextBox, 2) ARRAY(txtYouseki, TextBox, 2) ONE(txtKenri, TextBox) ONE(txtSyakuY, TextBox) \
    ONE(txtSyakuM, TextBox) ONE(txtLimitY, TextBox) ONE(txtLimitM, TextBox) ONE(txtSyakuryo, TextBox) \
    ONE(txtJyouken, TextBox) \
    /* building, management, setback */ \
    ONE(txtKouzou, TextBox) ONE(txtTikuY, TextBox) ONE(txtTikuM, TextBox) ARRAY(txtHeyasuu, TextBox, 2) \
    ARRAY(cmbMadori, DropList, 2) ARRAY(cmbMadoriYobi, Combo, 2) ONE(txtSyousai, TextBox) \
    ONE(cmbHeyaType, DropList) ONE(txtHeyaSize, TextBox) ONE(txtHeyaKai, TextBox) ONE(cmbHeyaKai, DropList) \
    ONE(txtSyozaiKai, TextBox) ONE(txtUpKai, TextBox) ONE(txtUdKai, TextBox) ONE(txtKaidate, TextBox) \
    ONE(txtTouKosuu, TextBox) ONE(txtKumiai, TextBox) ONE(txtKanriKei, TextBox) ONE(txtKanriNin, TextBox) \
    ONE(txtKanriCorp, TextBox) ONE(cmbSetback, DropList) ARRAY(txtSetback, TextBox, 2) \
    /* road-contact and other-cost lines */ \
    ONE(txtSetsuJyou, TextBox) ARRAY(txtSetsuDir, TextBox, 4) ARRAY(txtFukuin, TextBox, 4) \
    ARRAY(txtSetsuSyu, TextBox, 4) ARRAY(txtSitei, TextBox, 4) ARRAY(txtSetsuMen, TextBox, 4) \
    ARRAY(txtKoumoku, TextBox, 4) ARRAY(txtSyohiyou, TextBox, 4) \
    /* brokers, trade, texts */ \
    ARRAY(txtGyousya, TextBox, 3) ARRAY(txtGyouTel, TextBox, 3) ARRAY(txtGyouFax, TextBox, 3) \
    ARRAY(txtGyouEmail, TextBox, 3) ARRAY(txtGyouKeitaiTel, TextBox, 3) ARRAY(pbURL, Button, 3) \
    ARRAY(pbDisp, Button, 3) ONE(chkAgent, CheckBox) ONE(txtTorihiki, TextBox) ONE(txtTorihikiGyou, TextBox) \
    ONE(txtTantousya, TextBox) ONE(txtTesuu, TextBox) ONE(txtTesuuTani, TextBox) ONE(txtTokki, TextBox) \
    ONE(txtTokusyoku, TextBox) ONE(txtWebComm, TextBox) ONE(txtMobComm, TextBox) ONE(txtMemo, TextBox) \
    ONE(txtBikou, TextBox) \
    /* image slots and operator bar */ \
    ARRAY(picGazou, Picture, 11) ARRAY(spHP, Ribbon, 11) ARRAY(spKaiin, Ribbon, 11) \
    ARRAY(pbMadoriSlide, Button, 2) ARRAY(pbPicSlide, Button, 2) ARRAY(pbOperator, Button, 13) \
    /* detail buttons the clearing and locking reach */ \
    ONE(pbYubin, Button) ARRAY(pbKokai, Button, 4) ARRAY(pbSyubetu, Button, 4) ARRAY(pbTokusyoku, Button, 4) \
    ONE(pbWebCopy, Button) ONE(pbWebPaste, Button) ONE(pbMadoSet, Button) ONE(pbMadoClr, Button) \
    ARRAY(pbTagCall, Button, 2) ONE(pbTDate, Button) \
    /* image-slot focus catchers and publication boxes */ \
    ARRAY(txtDmyFocus, TextBox, 11) ARRAY(chkUpGazou, CheckBox, 11) ONE(picTemp, Picture) \
    /* enlarged editors of the long texts */ \
    ONE(txtOFTokki, TextBox) ONE(txtOFBikou, TextBox) ONE(txtOFTokusyoku, TextBox) ONE(txtOFWebComm, TextBox) \
    ONE(txtOFMobComm, TextBox) ONE(txtOFMemo, TextBox) \
    /* transport pickers and the shared drop-down editor */ \
    ONE(cobTrain, Combo) ONE(cobStation, Combo) ONE(cobBus, Combo) ONE(cobWalk, Combo) ONE(cobCar, Combo) \
    ONE(cmbDropDown, Combo) \
    /* frames the read-only window disables */ \
    ARRAY(frControls, Frame, 5) ONE(frChiban, Frame) ONE(frGazou, Frame)
// clang-format on

namespace EstCtl {
#define TAVRO_EST_ONE(n, k) inline constexpr cEstControl n{u"" #n, EstControlKind::k};
#define TAVRO_EST_ARRAY(n, k, c) inline constexpr cEstControlArray n{u"" #n, EstControlKind::k, c};
TAVRO_EST_CONTROLS(TAVRO_EST_ONE, TAVRO_EST_ARRAY)
#undef TAVRO_EST_ONE
#undef TAVRO_EST_ARRAY

// The two check lists are no control states of their own, but a read keeps their codes under these names.
inline constexpr cEstControl ofgSyubetu{u"ofgSyubetu", EstControlKind::Picture};
inline constexpr cEstControl ofgTokusyoku{u"ofgTokusyoku", EstControlKind::Picture};
} // namespace EstCtl
