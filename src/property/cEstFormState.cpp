#include "property/cEstFormState.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/RankList.h"
#include "data/mShellTvText.h"

namespace {
using K = cControlState::Kind;

// Control arrays and single controls of the property master, by kind.
struct ControlDef
{
    const char *name;
    K kind;
    int count; // 0: a single control; n: elements (0) .. (n-1)
};

const ControlDef kControls[] = {
    // frame and core
    {"txtBukkenNo", K::TextBox, 0},
    {"txtBukkenCode", K::TextBox, 0},
    {"cmbSyubetu", K::DropList, 0},
    {"cobClass", K::DropList, 0},
    {"rbnAdPermit", K::Ribbon, 0},
    {"RbnHpUp", K::Ribbon, 0},
    {"rbnBukkenKoukai", K::Ribbon, 4},
    {"rbnPortalUp", K::Ribbon, 0},
    {"rbnService", K::Ribbon, 0},
    {"rbnDrawView", K::Ribbon, 0},
    {"rbnSizeLock", K::Ribbon, 0},
    {"txtKDate", K::TextBox, 2},
    {"txtTDate", K::TextBox, 0},
    {"txtHDate", K::TextBox, 0},
    {"cmbSyumoku", K::Combo, 0},
    {"cobRank", K::Combo, 0},
    {"cmbTantousha", K::Combo, 0},
    {"cmbChisei", K::Combo, 0},
    {"txtSourceText", K::TextBox, 0},
    {"chkButtonImage", K::CheckBox, 0},
    {"chkRequest", K::CheckBox, 0},
    {"pbThumsList", K::Button, 0},
    {"pbHistory", K::Button, 0},
    {"pbKDate", K::Button, 2},
    // the mode commands enable these; the window binds them
    {"pbKindChg", K::Button, 0},
    {"pbDocuments", K::Button, 0},
    {"pbRequest", K::Button, 0},
    // transport and neighbourhood
    {"txtTrain", K::TextBox, 3},
    {"txtStation", K::TextBox, 3},
    {"txtBus", K::TextBox, 3},
    {"txtWalk", K::TextBox, 3},
    {"txtCar", K::TextBox, 3},
    {"txtBusStpSyu", K::TextBox, 0},
    {"txtBusStpNm", K::TextBox, 0},
    {"txtBusStp", K::TextBox, 0},
    {"txtBusStpTm", K::TextBox, 0},
    {"txtSyougaku", K::TextBox, 0},
    {"txtChuugaku", K::TextBox, 0},
    {"txtGakkuKyori", K::TextBox, 2},
    {"txtBusStpDs", K::TextBox, 0},
    // location, price, income, delivery
    {"txtReinsNo", K::TextBox, 0},
    {"txtBukken", K::TextBox, 0},
    {"txtFuri", K::TextBox, 0},
    {"txtRoomNo", K::TextBox, 0},
    {"chkChiban", K::CheckBox, 0},
    {"txtYubin", K::TextBox, 0},
    {"txtAddress1", K::TextBox, 0},
    {"txtAddress2", K::TextBox, 0},
    {"txtKakaku", K::TextBox, 0},
    {"txtZei", K::TextBox, 0},
    {"txtTuboTanka", K::TextBox, 0},
    {"txtNensyuu", K::TextBox, 0},
    {"txtStatus", K::TextBox, 0},
    {"txtRimawari", K::TextBox, 0},
    {"txtParking", K::TextBox, 0},
    {"txtKanrihi", K::TextBox, 0},
    {"txtSyuzenhi", K::TextBox, 0},
    {"txtParkingPrice", K::TextBox, 0},
    {"txtGenkyo", K::TextBox, 0},
    {"txtHikiJiki", K::TextBox, 0},
    {"txtHikiY", K::TextBox, 0},
    {"txtHikiM", K::TextBox, 0},
    {"cobHiki", K::DropList, 0},
    // land and legal
    {"txtKeisoku", K::TextBox, 0},
    {"txtTochiMen", K::TextBox, 0},
    {"txtShidoMen", K::TextBox, 0},
    {"txtSenyuuMen", K::TextBox, 0},
    {"txtTateMen", K::TextBox, 0},
    {"txtBaruMen", K::TextBox, 0},
    {"txtBaruDir", K::TextBox, 0},
    {"txtKokudo", K::TextBox, 0},
    {"txtToshiplan", K::TextBox, 0},
    {"txtTimoku", K::TextBox, 0},
    {"txtKenchikuNo", K::TextBox, 0},
    {"txtYouto", K::TextBox, 2},
    {"txtKenpei", K::TextBox, 2},
    {"txtYouseki", K::TextBox, 2},
    {"txtKenri", K::TextBox, 0},
    {"txtSyakuY", K::TextBox, 0},
    {"txtSyakuM", K::TextBox, 0},
    {"txtLimitY", K::TextBox, 0},
    {"txtLimitM", K::TextBox, 0},
    {"txtSyakuryo", K::TextBox, 0},
    {"txtJyouken", K::TextBox, 0},
    // building, management, setback
    {"txtKouzou", K::TextBox, 0},
    {"txtTikuY", K::TextBox, 0},
    {"txtTikuM", K::TextBox, 0},
    {"txtHeyasuu", K::TextBox, 2},
    {"cmbMadori", K::DropList, 2},
    {"cmbMadoriYobi", K::Combo, 2},
    {"txtSyousai", K::TextBox, 0},
    {"cmbHeyaType", K::DropList, 0},
    {"txtHeyaSize", K::TextBox, 0},
    {"txtHeyaKai", K::TextBox, 0},
    {"cmbHeyaKai", K::DropList, 0},
    {"txtSyozaiKai", K::TextBox, 0},
    {"txtUpKai", K::TextBox, 0},
    {"txtUdKai", K::TextBox, 0},
    {"txtKaidate", K::TextBox, 0},
    {"txtTouKosuu", K::TextBox, 0},
    {"txtKumiai", K::TextBox, 0},
    {"txtKanriKei", K::TextBox, 0},
    {"txtKanriNin", K::TextBox, 0},
    {"txtKanriCorp", K::TextBox, 0},
    {"cmbSetback", K::DropList, 0},
    {"txtSetback", K::TextBox, 2},
    // road-contact and other-cost lines
    {"txtSetsuJyou", K::TextBox, 0},
    {"txtSetsuDir", K::TextBox, 4},
    {"txtFukuin", K::TextBox, 4},
    {"txtSetsuSyu", K::TextBox, 4},
    {"txtSitei", K::TextBox, 4},
    {"txtSetsuMen", K::TextBox, 4},
    {"txtKoumoku", K::TextBox, 4},
    {"txtSyohiyou", K::TextBox, 4},
    // brokers, trade, texts
    {"txtGyousya", K::TextBox, 3},
    {"txtGyouTel", K::TextBox, 3},
    {"txtGyouFax", K::TextBox, 3},
    {"txtGyouEmail", K::TextBox, 3},
    {"txtGyouKeitaiTel", K::TextBox, 3},
    {"pbURL", K::Button, 3},
    {"pbDisp", K::Button, 3},
    {"chkAgent", K::CheckBox, 0},
    {"txtTorihiki", K::TextBox, 0},
    {"txtTorihikiGyou", K::TextBox, 0},
    {"txtTantousya", K::TextBox, 0},
    {"txtTesuu", K::TextBox, 0},
    {"txtTesuuTani", K::TextBox, 0},
    {"txtTokki", K::TextBox, 0},
    {"txtTokusyoku", K::TextBox, 0},
    {"txtWebComm", K::TextBox, 0},
    {"txtMobComm", K::TextBox, 0},
    {"txtMemo", K::TextBox, 0},
    {"txtBikou", K::TextBox, 0},
    // image slots and operator bar
    {"picGazou", K::Picture, 11},
    {"spHP", K::Ribbon, 11},
    {"spKaiin", K::Ribbon, 11},
    {"pbMadoriSlide", K::Button, 2},
    {"pbPicSlide", K::Button, 2},
    {"pbOperator", K::Button, 13},
};

QString Name(const char *name, int index)
{
    return QString::fromUtf8(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

const QColor kButtonFace(240, 240, 240);
const QColor kLockedBack(0xE0, 0xE0, 0xE0);
const QColor kLockedText(0x80, 0x80, 0x80);

QStringList RankNames(int list)
{
    QStringList out;
    for (const RankList::Entry &e : RankList::Read(list))
        out << e.name;
    return out;
}
} // namespace

cEstFormState::cEstFormState()
{
    for (const ControlDef &d : kControls)
        add(QString::fromUtf8(d.name), d.kind, d.count);
    C(QStringLiteral("cobClass")).List = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約"),
                                          QStringLiteral("売止め")};
    C(QStringLiteral("cobHiki")).List = {QString(), QStringLiteral("上旬"), QStringLiteral("中旬"),
                                         QStringLiteral("下旬")};
    C(QStringLiteral("cmbSetback")).List = {QString(), QStringLiteral("無"), QStringLiteral("有"),
                                            QStringLiteral("済")};
    C(QStringLiteral("cmbHeyaType")).List = {QString(),
                                             QStringLiteral("和"),
                                             QStringLiteral("洋"),
                                             QStringLiteral("K"),
                                             QStringLiteral("D"),
                                             QStringLiteral("DK"),
                                             QStringLiteral("L"),
                                             QStringLiteral("LK"),
                                             QStringLiteral("LD"),
                                             QStringLiteral("LDK"),
                                             QStringLiteral("S"),
                                             QStringLiteral("納戸"),
                                             QStringLiteral("書斎")};
    C(QStringLiteral("cmbHeyaKai")).List = {QString()};
    for (int i = 0; i < 2; ++i)
        C(Name("cmbMadori", i)).List = {QString()};
    ofgSyubetu.SetCodeCount(QStringLiteral("200"));
    ofgTokusyoku.SetCodeCount(QStringLiteral("200"));
}

void cEstFormState::add(const QString &name, cControlState::Kind kind, int count)
{
    cControlState s;
    s.kind = kind;
    if (count == 0) {
        m_controls.insert(name, s);
        m_order << name;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const QString n = name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
        m_controls.insert(n, s);
        m_order << n;
    }
}

cControlState &cEstFormState::C(const QString &name)
{
    auto it = m_controls.find(name);
    if (it == m_controls.end())
        Err::Raise(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(name),
                   QStringLiteral("fEstMastEx"));
    return *it;
}

const cControlState &cEstFormState::C(const QString &name) const
{
    return const_cast<cEstFormState *>(this)->C(name);
}

void cEstFormState::SetText(const QString &name, const QString &text)
{
    cControlState &c = C(name);
    if (c.kind == K::DropList) {
        c.ListIndex = int(c.List.indexOf(text));
        c.Text = c.ListIndex >= 0 ? text : QString();
        return;
    }
    c.Text = text;
}

bool cEstFormState::StripsForbiddenChars(const QString &name)
{
    static const QStringList names = {QStringLiteral("txtTantousya"), QStringLiteral("txtTesuu"),
                                      QStringLiteral("txtTokki"),     QStringLiteral("txtTokusyoku"),
                                      QStringLiteral("txtMemo"),      QStringLiteral("txtBikou")};
    return names.contains(name);
}

void cEstFormState::TypeText(const QString &name, const QString &text)
{
    if (StripsForbiddenChars(name) && !Vb::Trim(text).isEmpty())
        SetText(name, mShellTv::StripForbiddenChars(text, 0));
    else
        SetText(name, text);
}

void cEstFormState::SetListIndex(const QString &name, int index)
{
    cControlState &c = C(name);
    if (index < -1 || index >= c.List.size())
        Err::Raise(380, QStringLiteral("プロパティの値が不正です。"), QStringLiteral("fEstMastEx"));
    c.ListIndex = index;
    c.Text = index >= 0 ? c.List.at(index) : QString();
}

void cEstFormState::LoadPickLists()
{
    QStringList madori{QString()};
    for (const MadoriEntry &e : gMadoriTable)
        madori << e.間取;
    for (int i = 0; i < 2; ++i) {
        C(Name("cmbMadori", i)).List = madori;
        C(Name("cmbMadoriYobi", i)).List = RankNames(32);
    }
    C(QStringLiteral("cobRank")).List = RankNames(0);
    C(QStringLiteral("cmbTantousha")).List = RankNames(29);
    C(QStringLiteral("cmbChisei")).List = RankNames(31);
    QStringList kinds;
    for (const KindEntry &k : gKindTable)
        if (k.種別 != QStringLiteral("物件"))
            kinds << k.種別;
    C(QStringLiteral("cmbSyubetu")).List = kinds;
}

void cEstFormState::LoadCheckLists()
{
    auto fill = [](cCheckItems &list, const QList<MasterItem> &items) {
        list.Reset();
        int key = 0;
        for (const MasterItem &m : items)
            list.Items()->Add(QString::number(++key), m.名称);
        list.Clear();
    };
    const int group = mSyubetu <= 2 ? 0 : 1;
    fill(ofgSyubetu, group < gTokusenTable.size() ? gTokusenTable.at(group) : QList<MasterItem>{});
    fill(ofgTokusyoku, gTokusyokuTable[mSyubetu]);
}

void cEstFormState::ClearForm()
{
    mEventLock = true;
    static const QStringList noClearChecks = {QStringLiteral("chkButtonImage"), QStringLiteral("chkRequest")};
    static const QStringList noClearRibbons = {QStringLiteral("rbnService"), QStringLiteral("rbnDrawView"),
                                               QStringLiteral("rbnSizeLock")};
    for (const QString &name : std::as_const(m_order)) {
        cControlState &c = m_controls[name];
        switch (c.kind) {
        case K::TextBox:
            if (name != QStringLiteral("txtSourceText"))
                c.Text.clear();
            break;
        case K::Combo:
            c.Text.clear();
            break;
        case K::DropList:
            if (name != QStringLiteral("cmbSyubetu"))
                SetListIndex(name, c.List.isEmpty() ? -1 : 0);
            break;
        case K::CheckBox:
            if (!noClearChecks.contains(name))
                c.Checked = false;
            break;
        case K::Ribbon:
            if (!noClearRibbons.contains(name) && !name.startsWith(QStringLiteral("sp")))
                c.Checked = name == QStringLiteral("rbnBukkenKoukai(0)");
            break;
        default:
            break;
        }
    }
    SetText(QStringLiteral("txtTDate"), Vb::Format(Clock::Today(), QStringLiteral("yy/mm/dd")));
    for (const QString &t : {QStringLiteral("txtBukkenCode"), QStringLiteral("txtKanrihi"),
                             QStringLiteral("txtMobComm"), QStringLiteral("txtTokusyoku"), QStringLiteral("pbHistory")})
        C(t).Tag.clear();
    for (int i = 0; i < 3; ++i) {
        C(Name("txtTrain", i)).Tag.clear();
        C(Name("txtStation", i)).Tag.clear();
    }
    ofgSyubetu.Clear();
    ofgTokusyoku.Clear();
    SetText(QStringLiteral("txtKumiai"), mDefaultKumiai);
    GoogleMap = false;
    GoogleMapKaiin = false;
    ResetImageSlots(0);
    ForgetRead();
    mEventLock = false;
}

void cEstFormState::LockControls(int mode)
{
    static const QStringList frame = {QStringLiteral("txtBukkenNo"), QStringLiteral("txtBukkenCode"),
                                      QStringLiteral("cmbSyubetu"), QStringLiteral("txtSourceText")};
    for (const QString &name : std::as_const(m_order)) {
        cControlState &c = m_controls[name];
        if (frame.contains(name) ||
            (c.kind != K::TextBox && c.kind != K::Combo && c.kind != K::DropList && c.kind != K::CheckBox))
            continue;
        if (mode == 1) {
            c.Enabled = false;
            c.ForeColor = kLockedText;
            c.BackColor = kLockedBack;
        } else if (mode == 0) {
            c.Enabled = true;
            c.ForeColor = QColor();
            c.BackColor = QColor();
        }
    }
}

qint32 cEstFormState::GetKoukaiOption() const
{
    for (int i = 0; i < 4; ++i)
        if (C(Name("rbnBukkenKoukai", i)).Checked)
            return i;
    return 0;
}

void cEstFormState::ResetImageSlots(qint16 koukaiOption)
{
    const QString no = Vb::Trim(Text(QStringLiteral("txtBukkenNo")));
    bool ok = false;
    const qint32 n = no.toInt(&ok);
    Slots.Reset(cImageSlots::LastPhotoPageFor(n, !no.isEmpty() && ok), koukaiOption);
    cControlState &next = C(QStringLiteral("pbPicSlide(0)"));
    cControlState &prev = C(QStringLiteral("pbPicSlide(1)"));
    bool pageOk = false;
    const int page = next.Tag.toInt(&pageOk);
    int shown = 0;
    if (pageOk && page >= 0 && page <= Slots.LastPhotoPage())
        shown = page;
    else
        next.Tag.clear();
    next.Enabled = shown < Slots.LastPhotoPage();
    prev.Enabled = shown > 0;
}

void cEstFormState::SetSlotRibbon(const QString &name, bool value)
{
    cControlState &c = C(name);
    c.Checked = value;
    if (name.startsWith(QStringLiteral("spHP"))) {
        c.Text = value ? QStringLiteral("公開") : QStringLiteral("非公開");
        c.BackColor = value ? QColor(255, 192, 192) : QColor(128, 255, 128);
    } else {
        c.Text = value ? QStringLiteral("会員") : QStringLiteral("一般");
        c.BackColor = value ? QColor(0, 255, 255) : QColor(128, 255, 128);
    }
}

void cEstFormState::ColourClassBox(int bunrui)
{
    cControlState &c = C(QStringLiteral("cobClass"));
    switch (bunrui) {
    case 0:
        c.ForeColor = QColor(0, 0, 255);
        c.BackColor = QColor(0, 255, 0);
        break;
    case 1:
        c.ForeColor = QColor(0, 0, 255);
        c.BackColor = QColor(255, 255, 0);
        break;
    case 2:
        c.ForeColor = QColor(255, 255, 0);
        c.BackColor = QColor(0, 0, 255);
        break;
    case 3:
        c.ForeColor = QColor(255, 255, 255);
        c.BackColor = QColor(255, 0, 0);
        break;
    default:
        break;
    }
}

void cEstFormState::KeepRead()
{
    ReadControls = m_controls;
    ReadTokusenCode = ofgSyubetu.CheckCode();
    ReadTokusyokuCode = ofgTokusyoku.CheckCode();
    HasReadValues = true;
}

void cEstFormState::ForgetRead()
{
    ReadControls.clear();
    ReadValues.clear();
    ReadTokusenCode.clear();
    ReadTokusyokuCode.clear();
    HasReadValues = false;
}

bool cEstFormState::UnchangedSinceRead(const QStringList &names) const
{
    if (!HasReadValues)
        return false;
    for (const QString &name : names) {
        if (name == QStringLiteral("ofgSyubetu")) {
            if (ofgSyubetu.CheckCode() != ReadTokusenCode)
                return false;
            continue;
        }
        if (name == QStringLiteral("ofgTokusyoku")) {
            if (ofgTokusyoku.CheckCode() != ReadTokusyokuCode)
                return false;
            continue;
        }
        const auto it = ReadControls.constFind(name);
        if (it == ReadControls.constEnd())
            return false;
        const cControlState &now = C(name);
        if (now.Text != it->Text || now.Checked != it->Checked || now.ListIndex != it->ListIndex || now.Tag != it->Tag)
            return false;
    }
    return true;
}
