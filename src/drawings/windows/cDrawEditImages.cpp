#include "drawings/windows/cDrawEditImages.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/mDrawEdit.h"
#include "drawings/windows/IDrawEditHost.h"
#include "drawings/windows/dDrawView.h"
#include "paint/cImageKit.h"
#include "ui/cToolSet.h"

namespace {
using Utf8Text::S;

const char *const kOptionTools[] = {"ID_Option_Bukken", "ID_Option_Address2", "ID_Option_Fee"};
} // namespace

const QList<cDrawEditImages::ImageTool> &cDrawEditImages::ImageTools()
{
    static const QList<ImageTool> tools = [] {
        QList<ImageTool> t;
        const qint32 plans[4] = {1, 2, 11, 12};
        for (int n = 1; n <= 4; ++n)
            t.append({QStringLiteral("ID_Select_Madori%1").arg(n), S("間取%1").arg(n), plans[n - 1]});
        for (int n = 1; n <= 20; ++n)
            t.append({QStringLiteral("ID_Select_Photo%1").arg(n), S("写真%1").arg(n), n <= 5 ? n + 3 : n + 7});
        t.append({QStringLiteral("ID_Select_Map"), S("地図"), 9});
        return t;
    }();
    return tools;
}

cDrawEditImages::cDrawEditImages()
{
    m_defaultCharaSet = gAppPath + QStringLiteral("B_Draw/DefaultCSN.ems");
}

QString cDrawEditImages::imagePath(qint32 slot) const
{
    const bool hp = slot < m_upload.size() && m_upload[slot];
    const qint32 member = slot < m_member.size() ? m_member[slot] : 0;
    return cImageObject::Program().ImagePath(m_number, slot, m_class, hp, member);
}

QString cDrawEditImages::FindImageSelected()
{
    const QList<ImageTool> &tools = ImageTools();
    for (const ImageTool &t : tools)
        m_tools->SetToolEnabled(t.id, false);
    // The map is tried after the fifth photo, as the sheet ranks it.
    QList<ImageTool> order = tools.mid(0, 9);
    order.append(tools.last());
    order.append(tools.mid(9, 15));
    QString first;
    for (const ImageTool &t : order) {
        const bool hp = t.slot < m_upload.size() && m_upload[t.slot];
        const qint32 member = t.slot < m_member.size() ? m_member[t.slot] : 0;
        if (cImageObject::Program().Check(m_number, t.slot, m_class, hp, member))
            continue;
        m_tools->SetToolEnabled(t.id, true);
        if (first.isEmpty())
            first = t.id;
    }
    m_fstLocate = !first.isEmpty();
    return first;
}

bool cDrawEditImages::AppendStdItem(const QString &name, qint32 imageIndex, QString &)
{
    const QString path = imagePath(imageIndex);
    if (path.isEmpty() || !m_kit)
        return true;
    // One item a slot: a tool pressed again (or twice by a stored drawing) places nothing more.
    for (const cDrawObject::ItemPtr &i : m_doc->Items())
        if (i->ObjectType() == 0 && i->Number() == imageIndex)
            return true;
    qint32 w = 0, h = 0, bits = 0;
    if (m_kit->GetPropFromFile(path, w, h, bits) != 0)
        return true;
    const float sw = float(w) * float(gPixelUnit), sh = float(h) * float(gPixelUnit);
    const float at = m_fstLocate ? mShellTv::MmToTwips(QStringLiteral("5mm")) : 0.0f;
    // A large image comes in at a third of its size, both sides together.
    const bool fits = sw <= 10000 && sh <= 7500;
    placeImage(name, imageIndex, path, false, QRectF(0, 0, sw, sh),
               QRectF(at, at, fits ? sw : sw / 3, fits ? sh : sh / 3));
    return false;
}

void cDrawEditImages::RelocateImageSelected(const QString &)
{
    cDrawObject stored;
    stored.SetFileName(cImageObject::Program().DrawPath(m_number));
    try {
        stored.ReadDrawFile(true);
    } catch (const TvError &) {
        // The objects read before the fault are loaded.
    }
    const qint32 options = stored.Options();
    setOptionPicture(options == 0   ? QStringLiteral("ID_NOCHK_ENABLE_FLAT")
                     : options == 7 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                    : QStringLiteral("ID_CHK_DISABLE_FLAT"));
    for (int bit = 0; bit < 3; ++bit)
        m_tools->SetChecked(QLatin1String(kOptionTools[bit]), (options >> bit) & 1);
    if (stored.Count() == 0)
        return;
    const QList<cDrawObject::ItemPtr> items = stored.Items();
    for (qsizetype n = items.size() - 1; n >= 0; --n) {
        const cDrawItem &i = *items[n];
        if (i.ObjectType() == 1) {
            m_host->AppendExtItem(i);
        } else if (i.ObjectType() == 0) {
            for (const ImageTool &t : ImageTools())
                if (t.slot == i.Number()) {
                    m_tools->SetChecked(t.id, true);
                    break;
                }
        }
    }
    mDrawEdit::TakeStoredPlacement(*m_doc, stored);
    m_refreshEvent = false;
    m_host->RefreshPicturehDC();
}

void cDrawEditImages::ViewControls()
{
    cImageObject &img = cImageObject::Program();
    m_host->SetPanelText(QStringLiteral("SB_ID_Number"),
                         m_dispCode.isEmpty() ? S("物件番号 : ") + img.SymbolString() + QString::number(m_number)
                                              : S("物件ｺｰﾄﾞ : ") + m_dispCode);
    m_host->SetPanelText(QStringLiteral("SB_ID_Draw"), S("図面ﾌｧｲﾙ : ") + img.DrawName(m_number));
    for (const char *id : {"ID_CompanyReset", "ID_Open", "ID_SaveName", "ID_Insert"})
        m_tools->SetToolVisible(QLatin1String(id), false);
}

void cDrawEditImages::setOptionPicture(const QString &resource)
{
    m_optionPicture = resource;
    m_tools->SetPicture(QStringLiteral("ID_Option"), dDrawView::Picture(resource));
}

bool cDrawEditImages::save()
{
    qint32 options = 0;
    for (int bit = 0; bit < 3; ++bit)
        if (m_tools->IsChecked(QLatin1String(kOptionTools[bit])))
            options |= 1 << bit;
    m_doc->SetOptions(options);
    try {
        m_doc->WriteDrawFile();
    } catch (const TvError &e) {
        // The old file stays; nothing is told as saved.
        Prompt::MsgBox(S("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                       S("エラー情報"));
        return false;
    }
    if (m_owner)
        m_owner->UpdateGazouCode(m_number, 3, m_class, QStringLiteral("1"), S("図面保存"));
    m_host->SetSaveReturn(false);
    m_host->UnloadEditor();
    return true;
}

bool cDrawEditImages::CheckUnsavedChanges()
{
    return mDrawEdit::IsModified(*m_doc, 0, cImageObject::Program().DrawPath(m_number)) && mDrawEdit::AskStay(0);
}

void cDrawEditImages::allOptions()
{
    m_optionLock = true;
    const bool allOn = m_doc->Options() == 7;
    setOptionPicture(allOn ? QStringLiteral("ID_NOCHK_ENABLE_FLAT") : QStringLiteral("ID_CHK_ENABLE_FLAT"));
    m_doc->SetOptions(allOn ? 0 : 7);
    for (const char *id : kOptionTools)
        m_tools->SetChecked(QLatin1String(id), !allOn);
    m_optionLock = false;
}

void cDrawEditImages::syncOptionPicture(bool lock, bool state)
{
    if (lock)
        return;
    setOptionPicture(QStringLiteral("ID_CHK_DISABLE_FLAT"));
    const int compared = m_edition.isEmpty() ? 3 : 2;
    for (int n = 0; n < compared; ++n)
        if (m_tools->IsChecked(QLatin1String(kOptionTools[n])) != state)
            return;
    setOptionPicture(state ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
}

bool cDrawEditImages::ToolClick(const QString &id)
{
    if (!m_host || !m_tools || !m_doc)
        return true;
    if (id == QLatin1String("ID_Save"))
        return save();
    if (id == QLatin1String("ID_Close")) {
        if (CheckUnsavedChanges())
            return true;
        m_host->SetSaveReturn(!m_relocate);
        m_host->UnloadEditor();
    } else if (id == QLatin1String("ID_Cancel")) {
        const cDrawObject::ItemPtr item = m_item;
        if (!item)
            return true;
        if (item->ObjectType() == 0) {
            for (const ImageTool &t : ImageTools())
                if (t.slot == item->Number()) {
                    m_tools->SetChecked(t.id, false);
                    break;
                }
        } else if (item->ObjectType() == 1) {
            m_host->RemoveExtItem(item->Key());
            m_host->RefreshPicturehDC();
        }
        // Gone from the drawing, it is not removed twice.
        m_item.reset();
    } else if (id == QLatin1String("ID_Clear")) {
        m_refreshEvent = true;
        for (const ImageTool &t : ImageTools())
            m_tools->SetChecked(t.id, false);
        for (const cDrawObject::ItemPtr &i : m_doc->Items())
            if (i->ObjectType() == 1 && !i->Flags())
                m_host->RemoveExtItem(i->Key());
        m_item.reset();
        m_refreshEvent = false;
        m_host->RefreshPicturehDC();
    } else if (id == QLatin1String("ID_Select_Button")) {
        for (const ImageTool &t : ImageTools())
            if (!m_tools->IsChecked(t.id) && m_tools->IsToolEnabled(t.id)) {
                m_tools->SetChecked(t.id, true);
                break;
            }
    } else if (id == QLatin1String("ID_TextInput")) {
        toggleTextPanel(Qt::Horizontal, 240);
    } else if (id == QLatin1String("ID_Option")) {
        allOptions();
    } else if (id == QLatin1String(kOptionTools[0]) || id == QLatin1String(kOptionTools[1]) ||
               id == QLatin1String(kOptionTools[2])) {
        syncOptionPicture(m_optionLock, m_tools->IsChecked(id));
    } else {
        for (const ImageTool &t : ImageTools())
            if (t.id == id) {
                m_host->EntryStdItem(t.id, t.name, t.slot);
                break;
            }
    }
    return true;
}
