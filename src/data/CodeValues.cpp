/*
 * Translates the codes stored in the database to names, colours, letters and image slots, and
 * back. The tables are indexed by the code itself, so their order is part of the data format. The
 * image slot functions all go through SlotAt, and ImageSlot searches it for the reverse direction.
 * Values out of range give an empty text, -1 or a default instead of an error.
 */
#include "data/CodeValues.h"

namespace Code {
namespace {
// A null name means the text is made from the order; kind -1 marks a slot outside the range.
struct Slot
{
    int kind;
    int order;
    const char16_t *name;
};

// Slots in slot order: 0 原紙, 1-2 間取, 3 図面, 4-8 写真, 9 地図, 10 動画, 11-12 間取, 13-27 写真.
Slot SlotAt(int slot)
{
    static const Slot fixedSlots[] = {
        {kImageGenshi, 1, u"原紙"},  {kImageMadori, 1, u"間取1"}, {kImageMadori, 2, u"間取2"},
        {kImageZumen, 1, u"図面"},   {kImageSyasin, 1, u"写真1"}, {kImageSyasin, 2, u"写真2"},
        {kImageSyasin, 3, u"写真3"}, {kImageSyasin, 4, u"写真4"}, {kImageSyasin, 5, u"写真5"},
        {kImageChizu, 1, u"地図"},   {kImageDouga, 1, u"動画"},   {kImageMadori, 3, u"間取3"},
        {kImageMadori, 4, u"間取4"}};
    if (slot >= 0 && slot < 13)
        return fixedSlots[slot];
    // The later photos continue the numbering of slots 4-8: slot 13 is 写真6 and slot 27 is 写真20.
    if (slot >= 13 && slot < kImageSlotCount)
        return {kImageSyasin, slot - 7, nullptr};
    return {-1, -1, nullptr};
}
} // namespace

QString BunruiName(int bunrui)
{
    switch (bunrui) {
    case kBunruiTsujo:
        return u"通常"_qs;
    case kBunruiShodanchu:
        return u"商談中"_qs;
    case kBunruiSeiyaku:
        return u"成約"_qs;
    case kBunruiUridome:
        return u"売止め"_qs;
    default:
        return u"その他"_qs;
    }
}

int BunruiCode(const QString &name)
{
    // The position in the list is the code, so BunruiNames must keep the order of the constants.
    // The fallback "その他" is not in the list and gives -1.
    return int(BunruiNames().indexOf(name));
}

const QStringList &BunruiNames()
{
    static const QStringList names = {BunruiName(kBunruiTsujo), BunruiName(kBunruiShodanchu),
                                      BunruiName(kBunruiSeiyaku), BunruiName(kBunruiUridome)};
    return names;
}

quint32 BunruiColour(int bunrui)
{
    // Indexed by class, so the order follows the kBunrui constants.
    static const quint32 colours[] = {0x00FF00, 0xFFFF00, 0x0000FF, 0xFF0000};
    return bunrui >= kBunruiTsujo && bunrui <= kBunruiUridome ? colours[bunrui] : 0x000000;
}

QString DefaultSyubetuName(int syubetu)
{
    switch (syubetu) {
    case kSyubetuKodate:
        return u"売一戸建"_qs;
    case kSyubetuMansion:
        return u"売マンション"_qs;
    case kSyubetuTochi:
        return u"売土地"_qs;
    case kSyubetuZenbu:
        return u"建物全部"_qs;
    case kSyubetuIchibu:
        return u"建物一部"_qs;
    default:
        return {};
    }
}

QString SyubetuFileLetter(int syubetu)
{
    // One letter per kind, in the order of the kSyubetu constants.
    static const char16_t letters[] = u"kmtzi";
    return syubetu >= 0 && syubetu < kSyubetuCount ? QString(QChar(letters[syubetu])) : QString();
}

bool IsResidential(int syubetu)
{
    return syubetu >= kSyubetuKodate && syubetu <= kSyubetuTochi;
}
bool IsBusiness(int syubetu)
{
    return syubetu == kSyubetuZenbu || syubetu == kSyubetuIchibu;
}

int TokusenGroup(int syubetu)
{
    if (IsResidential(syubetu))
        return kTokusenResidential;
    return IsBusiness(syubetu) ? kTokusenBusiness : -1;
}

QString GyosyaShortLabel(int gyosyaSyubetu)
{
    // Entry n - 1 is the label of bit set n: 5 is 1 + 4, listing broker and owner, and finds
    // "元･オ".
    static const char16_t *labels[] = {u"元", u"客", u"元･客", u"オ", u"元･オ", u"客･オ", u"元･客･オ"};
    return gyosyaSyubetu >= 1 && gyosyaSyubetu <= 7 ? QString::fromUtf16(labels[gyosyaSyubetu - 1]) : QString();
}

int ImageSlotKind(int slot)
{
    return SlotAt(slot).kind;
}
int ImageSlotOrder(int slot)
{
    return SlotAt(slot).order;
}

QString ImageSlotName(int slot)
{
    const Slot s = SlotAt(slot);
    if (s.kind < 0)
        return {};
    return s.name ? QString::fromUtf16(s.name) : u"写真%1"_qs.arg(s.order);
}

int ImageSlot(int kind, int order)
{
    // Kind 間取 with order 3 gives slot 11, since the layouts are split between slots 1-2 and 11-12.
    for (int slot = 0; slot < kImageSlotCount; ++slot) {
        const Slot s = SlotAt(slot);
        if (s.kind == kind && s.order == order)
            return slot;
    }
    return -1;
}

QString NormalizeCode(const QString &code)
{
    // Cut first, then filled: a longer code loses its end, and a shorter one gains zeros.
    return code.left(kCodeLength).leftJustified(kCodeLength, u'0');
}

QString CodeSearchPattern(const QString &code, bool exclude)
{
    if (!code.contains(u'1'))
        return {};
    QString pattern = code;
    // This must come before the exclude step, or the zeros made from "1" would turn into "#" as
    // well. "0110" gives "#11#*", and with exclude "#00#*".
    pattern.replace(u'0', u'#');
    if (exclude)
        pattern.replace(u'1', u'0');
    return pattern + u'*';
}
} // namespace Code
