#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The names of the building master's controls, as constants: the window and the record name a control through
// TouCtl, so a misspelt name does not compile, and the window keeps its controls in a table indexed by them.

// The kinds of control the building master makes.
enum class TouControlKind {
    TextBox,   // txt...: a one-line box
    MultiLine, // txtOF...: a pop-out editor
    Combo,     // an editable combo box
    DropList,  // a drop-down list
    Label,     // a caption or a count
    Picture,   // picGazou(n): a photo box
    Button,    // pb...
    Ribbon,    // a two-state button (rbn..., sp...)
    CheckBox,  // chk...
    Frame,     // fr..., SSPanel..., Shape1
    List       // lvw...: a suggestion list
};

// One control, by its place in the table.
struct cTouControl
{
    int id;
    QString str() const;
    operator QString() const { return str(); }
    TouControlKind kind() const;
    friend bool operator==(cTouControl a, cTouControl b) { return a.id == b.id; }
};

// A control array: its elements are named "txtTrain(0)"; first is the lowest index the array has.
struct cTouControlArray
{
    int base;
    int first;
    int count;
    cTouControl operator()(int i) const { return cTouControl{base + (i - first)}; }
    bool Has(int i) const { return i >= first && i < first + count; }
    // Whether the control is one of the array's elements.
    bool Holds(cTouControl c) const { return c.id >= base && c.id < base + count; }
};

// Every control of the building master: ONE(name, kind) for a single control, NAMED(id, "name", kind) where the
// name is no identifier, ARRAY(name, kind, first, count) and NAMED_ARRAY(id, "name", kind, first, count) for the
// elements first .. first + count - 1 (an array may leave some of them unmade).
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

namespace TouCtl {
namespace detail {
enum Index : int {
#define TAVRO_TOU_ONE(n, k) n##_,
#define TAVRO_TOU_NAMED(n, s, k) n##_,
#define TAVRO_TOU_ARRAY(n, k, f, c) n##_, n##_last = n##_ + (c)-1,
#define TAVRO_TOU_NAMED_ARRAY(n, s, k, f, c) n##_, n##_last = n##_ + (c)-1,
    TAVRO_TOU_CONTROLS(TAVRO_TOU_ONE, TAVRO_TOU_NAMED, TAVRO_TOU_ARRAY, TAVRO_TOU_NAMED_ARRAY)
#undef TAVRO_TOU_ONE
#undef TAVRO_TOU_NAMED
#undef TAVRO_TOU_ARRAY
#undef TAVRO_TOU_NAMED_ARRAY
        Count
};
} // namespace detail

#define TAVRO_TOU_ONE(n, k) inline constexpr cTouControl n{detail::n##_};
#define TAVRO_TOU_NAMED(n, s, k) inline constexpr cTouControl n{detail::n##_};
#define TAVRO_TOU_ARRAY(n, k, f, c) inline constexpr cTouControlArray n{detail::n##_, f, c};
#define TAVRO_TOU_NAMED_ARRAY(n, s, k, f, c) inline constexpr cTouControlArray n{detail::n##_, f, c};
TAVRO_TOU_CONTROLS(TAVRO_TOU_ONE, TAVRO_TOU_NAMED, TAVRO_TOU_ARRAY, TAVRO_TOU_NAMED_ARRAY)
#undef TAVRO_TOU_ONE
#undef TAVRO_TOU_NAMED
#undef TAVRO_TOU_ARRAY
#undef TAVRO_TOU_NAMED_ARRAY

// How many places the table has.
inline constexpr int kCount = detail::Count;
} // namespace TouCtl

namespace TouControls {
// The object name of a place ("txtTrain(0)").
const QString &Name(int id);
TouControlKind Kind(int id);
// The place of an object name; none for a name the table lacks.
std::optional<cTouControl> Find(const QString &name);
// The object names of a list of controls.
QStringList Names(std::initializer_list<cTouControl> controls);
} // namespace TouControls
