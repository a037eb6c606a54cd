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
    const char16_t *name;
    K kind;
    int count; // 0: a single control; n: elements (0) .. (n-1)
};

#define TAVRO_EST_ONE(n, k) {EstCtl::n.name, K::k, 0},
#define TAVRO_EST_ARRAY(n, k, c) {EstCtl::n.name, K::k, c},
const ControlDef kControls[] = {TAVRO_EST_CONTROLS(TAVRO_EST_ONE, TAVRO_EST_ARRAY)};
#undef TAVRO_EST_ONE
#undef TAVRO_EST_ARRAY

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
        add(QString::fromUtf16(d.name), d.kind, d.count);
    C(EstCtl::cobClass).List = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約"),
                                QStringLiteral("売止め")};
    C(EstCtl::cobHiki).List = {QString(), QStringLiteral("上旬"), QStringLiteral("中旬"), QStringLiteral("下旬")};
    C(EstCtl::cmbSetback).List = {QString(), QStringLiteral("無"), QStringLiteral("有"), QStringLiteral("済")};
    C(EstCtl::cmbHeyaType).List = {QString(),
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
    C(EstCtl::cmbHeyaKai).List = {QString()};
    for (int i = 0; i < 2; ++i)
        C(EstCtl::cmbMadori(i)).List = {QString()};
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
    static const QStringList names = {EstCtl::txtTantousya, EstCtl::txtTesuu, EstCtl::txtTokki,
                                      EstCtl::txtTokusyoku, EstCtl::txtMemo,  EstCtl::txtBikou};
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
        C(EstCtl::cmbMadori(i)).List = madori;
        C(EstCtl::cmbMadoriYobi(i)).List = RankNames(32);
    }
    C(EstCtl::cobRank).List = RankNames(0);
    C(EstCtl::cmbTantousha).List = RankNames(29);
    C(EstCtl::cmbChisei).List = RankNames(31);
    QStringList kinds;
    for (const KindEntry &k : gKindTable)
        if (k.種別 != QStringLiteral("物件"))
            kinds << k.種別;
    C(EstCtl::cmbSyubetu).List = kinds;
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
    static const QStringList noClearChecks = {EstCtl::chkButtonImage, EstCtl::chkRequest};
    static const QStringList noClearRibbons = {EstCtl::rbnService, EstCtl::rbnDrawView, EstCtl::rbnSizeLock};
    for (const QString &name : std::as_const(m_order)) {
        cControlState &c = m_controls[name];
        switch (c.kind) {
        case K::TextBox:
            if (name != EstCtl::txtSourceText)
                c.Text.clear();
            break;
        case K::Combo:
            c.Text.clear();
            break;
        case K::DropList:
            if (name != EstCtl::cmbSyubetu)
                SetListIndex(name, c.List.isEmpty() ? -1 : 0);
            break;
        case K::CheckBox:
            if (!noClearChecks.contains(name))
                c.Checked = false;
            break;
        case K::Ribbon:
            if (!noClearRibbons.contains(name) && !name.startsWith(QStringLiteral("sp")))
                c.Checked = name == EstCtl::rbnBukkenKoukai(0);
            break;
        default:
            break;
        }
    }
    SetText(EstCtl::txtTDate, Vb::Format(Clock::Today(), QStringLiteral("yy/mm/dd")));
    for (const QString t :
         {EstCtl::txtBukkenCode, EstCtl::txtKanrihi, EstCtl::txtMobComm, EstCtl::txtTokusyoku, EstCtl::pbHistory})
        C(t).Tag.clear();
    for (int i = 0; i < 3; ++i) {
        C(EstCtl::txtTrain(i)).Tag.clear();
        C(EstCtl::txtStation(i)).Tag.clear();
    }
    ofgSyubetu.Clear();
    ofgTokusyoku.Clear();
    SetText(EstCtl::txtKumiai, mDefaultKumiai);
    GoogleMap = false;
    GoogleMapKaiin = false;
    ResetImageSlots(0);
    ForgetRead();
    mEventLock = false;
}

void cEstFormState::LockControls(int mode)
{
    static const QStringList frame = {EstCtl::txtBukkenNo, EstCtl::txtBukkenCode, EstCtl::cmbSyubetu,
                                      EstCtl::txtSourceText};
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
        if (C(EstCtl::rbnBukkenKoukai(i)).Checked)
            return i;
    return 0;
}

void cEstFormState::ResetImageSlots(qint16 koukaiOption)
{
    const QString no = Vb::Trim(Text(EstCtl::txtBukkenNo));
    bool ok = false;
    const qint32 n = no.toInt(&ok);
    Slots.Reset(cImageSlots::LastPhotoPageFor(n, !no.isEmpty() && ok), koukaiOption);
    cControlState &next = C(EstCtl::pbPicSlide(0));
    cControlState &prev = C(EstCtl::pbPicSlide(1));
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
    cControlState &c = C(EstCtl::cobClass);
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
        if (name == EstCtl::ofgSyubetu) {
            if (ofgSyubetu.CheckCode() != ReadTokusenCode)
                return false;
            continue;
        }
        if (name == EstCtl::ofgTokusyoku) {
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

QString cEstFormState::CheckCode(const QString &list) const
{
    return list == EstCtl::ofgSyubetu ? ofgSyubetu.CheckCode() : ofgTokusyoku.CheckCode();
}

void cEstFormState::SetReadCheckCode(const QString &list, const QString &code)
{
    cCheckItems &l = list == EstCtl::ofgSyubetu ? ofgSyubetu : ofgTokusyoku;
    l.SetCheckCode(code);
    l.SetOriginCode(code);
}

const QVariant *cEstFormState::KeptValue(const QString &key) const
{
    const auto it = ReadValues.constFind(key);
    return it == ReadValues.constEnd() ? nullptr : &*it;
}
