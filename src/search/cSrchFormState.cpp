/*
 * Holds the search window's condition controls as plain data and keeps their text, chosen index
 * and checked state in step. The constructor registers each control under its name through add,
 * which fills a hash for lookup and a list that keeps the registration order, and then sets the
 * starting state. Later reads and writes by name go through C, which raises on an unknown name.
 * SetText, SetListIndex and SetChecked keep the linked fields together; writing to the reference
 * from C bypasses those links.
 */
#include "search/cSrchFormState.h"

#include "core/TvError.h"
#include "data/CodeValues.h"

namespace {
const QStringList kAllPublicNone = {QStringLiteral("全て"), QStringLiteral("公開"), QStringLiteral("未公開")};
const QStringList kAndOr = {QStringLiteral("AND"), QStringLiteral("OR")};
} // namespace

cSrchFormState::cSrchFormState()
{
    using K = cSrchControl;
    for (const char *n :
         {"txtSyumoku",   "txtKakaku1",    "txtKakaku2",    "txtTuboTanka1",  "txtTuboTanka2", "txtKanrihi1",
          "txtKanrihi2",  "txtRimawari",   "txtRimawari1",  "txtRimawari2",   "txtTochiMen1",  "txtTochiMen2",
          "txtTateMen1",  "txtTateMen2",   "txtSenyuuMen1", "txtSenyuuMen2",  "txtTikuY1",     "txtTikuM1",
          "txtTikuY2",    "txtTikuM2",     "txtHeyasuu1",   "txtMadori1",     "txtHeyasuu2",   "txtMadori2",
          "txtWalk",      "txtBus",        "txtAddress",    "txtYubin",       "txtSyougaku",   "txtChuugaku",
          "txtBukken",    "txtBukkenCode", "txtBukkenNo1",  "txtBukkenNo2",   "txtMemo",       "txtKakunin",
          "txtGenkyo",    "txtWebComm",    "txtTokusyoku",  "txtBukkenQuick", "txtReinsQuick", "txtGyousya",
          "txtChikunensu"})
        add(QString::fromUtf8(n), K::TextBox);
    // Each of these names stands for a pair of boxes: "txtKakuYY" is registered as "txtKakuYY(0)"
    // and "txtKakuYY(1)".
    for (const char *n : {"txtKakuYY", "txtKakuMM", "txtKakuDD", "txtTouYY", "txtTouMM", "txtTouDD", "txtHenYY",
                          "txtHenMM", "txtHenDD", "txtMoneyYY", "txtMoneyMM", "txtMoneyDD"})
        for (int i = 0; i < 2; ++i)
            add(QStringLiteral("%1(%2)").arg(QString::fromUtf8(n)).arg(i), K::TextBox);

    add(QStringLiteral("cobClass"), K::DropList,
        Code::BunruiNames() + QStringList{QStringLiteral("通常以外"), QStringLiteral("全て")}, {0, 1, 2, 3, 4, 5});
    // The item data differ from the positions here: ラフ公開 stands at position 4 but answers 7, and
    // 一般＋会員 at position 5 answers 4. An entry and its value must keep the same place in both
    // lists.
    add(QStringLiteral("cboBukkenKokai"), K::DropList,
        {QStringLiteral("全て"), QStringLiteral("一般公開"), QStringLiteral("メール公開"), QStringLiteral("会員公開"),
         QStringLiteral("ラフ公開"), QStringLiteral("一般＋会員"), QStringLiteral("一般＋メール"),
         QStringLiteral("メール＋会員")},
        {0, 1, 2, 3, 7, 4, 5, 6});
    // In the order the profile lists them: the profile is a file format.
    for (const char *n : {"cobHpUp", "cobPortal"})
        add(QString::fromUtf8(n), K::DropList, kAllPublicNone);
    add(QStringLiteral("cobGoogleMap"), K::DropList,
        {QStringLiteral("全て"), QStringLiteral("情報 有"), QStringLiteral("情報 無")});
    add(QStringLiteral("cobGazou"), K::DropList, {QStringLiteral("なし"), QStringLiteral("あり")});
    add(QStringLiteral("cobAdPermit"), K::DropList,
        {QStringLiteral("全て"), QStringLiteral("可"), QStringLiteral("不可")});
    add(QStringLiteral("cboGazoKokai"), K::DropList);
    add(QStringLiteral("cobMoney"), K::DropList, {QString(), QStringLiteral("あり"), QStringLiteral("なし")});
    add(QStringLiteral("cobChgQuery"), K::DropList, {QStringLiteral("部分一致"), QStringLiteral("完全一致")});
    for (const char *n : {"cobConnect", "cobConnect1", "cobConnect2", "cobConnect3"})
        add(QString::fromUtf8(n), K::DropList, kAndOr);
    // The floating editor's two boxes, empty until the editor opens over a box.
    add(QStringLiteral("cmbDropList"), K::DropList);
    // Lists the window fills from the masters: any position is taken.
    for (const char *n : {"cobTrain", "cobStation1", "cobStation2"})
        add(QString::fromUtf8(n), K::Combo);
    for (const char *n : {"cobRank", "cobKouzou", "cmbTantousha", "cmbDropDown"})
        add(QString::fromUtf8(n), K::Combo);
    for (const char *n :
         {"chkKaku", "chkZisya", "chkDeadline", "chkSyubetuNotSearch", "chkTokusyokuNotSearch", "chkShinchiku"})
        add(QString::fromUtf8(n), K::CheckBox);
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("opKakunin(%1)").arg(i), K::Option);
    for (int i = 0; i < 2; ++i)
        add(QStringLiteral("optUnit(%1)").arg(i), K::Option);

    // The window's start: first entries chosen, no railway entry, ㎡表記 and 指定なし, every list as at load.
    for (const QString &n : m_order) {
        cSrchControl &c = m_controls[n];
        // SetListIndex also copies the first entry into Text. A list still without entries must
        // take -1, because 0 would raise 380. The railway combos are set to position 0 directly
        // while their lists are empty; the cmb combos, cobRank and cobKouzou keep -1.
        if (c.kind == K::DropList)
            SetListIndex(n, c.List.isEmpty() ? -1 : 0);
        else if (c.kind == K::Combo && n.startsWith(u"cob") && n != QStringLiteral("cobRank") &&
                 n != QStringLiteral("cobKouzou"))
            c.ListIndex = 0;
    }
    SetChecked(QStringLiteral("optUnit(0)"), true);
    SetChecked(QStringLiteral("opKakunin(0)"), true);
    // Every position starts as "0", not checked, so the codes have their full length before any
    // list has been opened.
    SyubetuCode = TokusyokuCode = QString(200, u'0');
    GazouCode = QString(29, u'0');
}

void cSrchFormState::add(const QString &name, cSrchControl::Kind kind, const QStringList &list,
                         const QList<int> &itemData)
{
    cSrchControl c;
    c.kind = kind;
    c.List = list;
    c.ItemData = itemData;
    // Each name must be added once: a repeat would replace the control in the hash but stand twice
    // in m_order, and so in Names().
    m_controls.insert(name, c);
    m_order << name;
}

cSrchControl &cSrchFormState::C(const QString &name)
{
    // Looked up with find because operator[] would quietly insert a blank control for a misspelt
    // name. The return below relies on the raise leaving the function, as the iterator would
    // otherwise point past the end.
    auto it = m_controls.find(name);
    if (it == m_controls.end())
        Err::Raise(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(name),
                   QStringLiteral("cSrchFormState"));
    return *it;
}

const cSrchControl &cSrchFormState::C(const QString &name) const
{
    // Shares the lookup and its error with the other overload; the lookup adds no entry, and the
    // result is const again for the caller.
    return const_cast<cSrchFormState *>(this)->C(name);
}

void cSrchFormState::SetText(const QString &name, const QString &text)
{
    cSrchControl &c = C(name);
    c.Text = text;
    // A text outside the list stays in Text while the index becomes -1, so the two can differ. For
    // example, "OR" in cobConnect gives index 1 and "XOR" gives -1. Other kinds keep the index
    // they had.
    if (c.kind == cSrchControl::DropList)
        c.ListIndex = int(c.List.indexOf(text));
}

void cSrchFormState::SetListIndex(const QString &name, int index)
{
    cSrchControl &c = C(name);
    if (c.kind == cSrchControl::DropList) {
        // Tested before anything is written, so a refused index leaves the control unchanged. The
        // other kinds skip this block: their Text stays as it was, whatever the index.
        if (index < -1 || index >= c.List.size())
            Err::Raise(380, QStringLiteral("プロパティの値が不正です。"), QStringLiteral("cSrchFormState"));
        c.Text = index >= 0 ? c.List[index] : QString();
    }
    c.ListIndex = index;
}

int cSrchFormState::ItemData(const QString &name) const
{
    const cSrchControl &c = C(name);
    if (c.ListIndex < 0)
        return -1;
    // A list registered without item data answers the position itself: cobPortal at position 2
    // gives 2, while cboBukkenKokai at position 4 gives 7.
    return c.ListIndex < c.ItemData.size() ? c.ItemData[c.ListIndex] : c.ListIndex;
}

void cSrchFormState::SetChecked(const QString &name, bool down)
{
    cSrchControl &c = C(name);
    if (c.kind == cSrchControl::Option && down) {
        // The prefix keeps the opening bracket, so "optUnit(1)" yields "optUnit(" and releases
        // only its own array. An option's name must have that bracket, since an empty prefix would
        // match every control. Releasing a button leaves the others alone, so an array can end
        // with none pressed.
        const QString array = name.left(name.indexOf(u'(') + 1);
        for (const QString &n : m_order)
            if (n != name && n.startsWith(array))
                m_controls[n].Checked = false;
    }
    c.Checked = down;
}
