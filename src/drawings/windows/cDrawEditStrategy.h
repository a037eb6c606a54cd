#pragma once
#include "drawings/windows/IDrawEdit.h"
#include "drawings/windows/IDrawEditHost.h"
#include "ui/cToolSet.h"

#include <QRectF>

// What both editing strategies keep of the window's objects and the opener's values; each member that a
// strategy does not use is accepted and left alone.
class cDrawEditStrategy : public IDrawEdit
{
public:
    void SetSourceActiveToolBars(cToolSet *tools) override { m_tools = tools; }
    void SetSourceForm(IDrawEditHost *host) override { m_host = host; }
    void SetSourceDrawObject(cDrawObject *doc) override { m_doc = doc; }
    void SetSourceDrawItem(const cDrawObject::ItemPtr &item) override { m_item = item; }
    void SetSourceImageKit(cImageKit *kit) override { m_kit = kit; }
    void SetColorFile(const QString &) override {}
    QString DefaultCharaSet() const override { return m_defaultCharaSet; }
    void SetDefaultCharaSet(const QString &file) override { m_defaultCharaSet = file; }
    void SetOwnerForm(IDrawViewOwner *) override {}
    void SetAspect(bool) override {}
    bool Relocate() const override { return m_relocate; }
    void SetRelocate(bool relocate) override { m_relocate = relocate; }
    bool FstLocate() const override { return m_fstLocate; }
    void SetFstLocate(bool first) override { m_fstLocate = first; }
    bool SaveReturn() const override { return false; }
    void SetSaveReturn(bool) override {}
    bool RefreshEvent() const override { return m_refreshEvent; }
    void SetRefreshEvent(bool value) override { m_refreshEvent = value; }
    void SetEdition(const QString &) override {}
    void SetDispCode(const QString &) override {}
    void SetNumber(qint32) override {}
    void SetClass(qint32) override {}
    void SetUpload(const QList<bool> &) override {}
    void SetImageMember(const QList<qint32> &) override {}

    cDrawObject::ItemPtr SourceDrawItem() const { return m_item; }

protected:
    // Adds an image item on top of the others (key and Order one above the highest), with its cached copy; the
    // selection is forgotten and the next image is no first one any more.
    cDrawObject::ItemPtr placeImage(const QString &name, qint32 number, const QString &path, bool fixed,
                                    const QRectF &src, const QRectF &dst)
    {
        const qint32 order = m_doc->MaxProperty(1) + 1;
        const QString key = QString::number(m_doc->MaxProperty(2) + 1);
        cDrawObject::ItemPtr item = m_doc->Add(key, name);
        item->SetNumber(number);
        item->SetPath(path);
        item->SetOrder(order);
        item->SetObjectType(0);
        item->SetFlags(fixed);
        item->SetsrcLeft(float(src.left()));
        item->SetsrcTop(float(src.top()));
        item->SetsrcWidth(float(src.width()));
        item->SetsrcHeight(float(src.height()));
        item->SetdstLeft(float(dst.left()));
        item->SetdstTop(float(dst.top()));
        item->SetdstWidth(float(dst.width()));
        item->SetdstHeight(float(dst.height()));
        m_host->CreatePicturehDC(*item);
        m_host->SetItemOrder();
        m_host->MosttopItemOrder(key);
        m_item.reset();
        m_fstLocate = false;
        return item;
    }

    // ID_TextInput: pressed, the panel's pane is shown with the default settings; released, they are kept and the
    // pane goes.
    void toggleTextPanel(Qt::Orientation side, int pixels)
    {
        if (m_tools->IsChecked(QStringLiteral("ID_TextInput"))) {
            m_host->ShowTextPane(true, side, pixels);
            m_host->ReadDrawProfile(m_defaultCharaSet, false);
        } else {
            m_host->WriteDrawProfile(m_defaultCharaSet, false);
            m_host->ShowTextPane(false, side, 0);
        }
    }

    cToolSet *m_tools = nullptr;
    IDrawEditHost *m_host = nullptr;
    cDrawObject *m_doc = nullptr;
    cDrawObject::ItemPtr m_item;
    cImageKit *m_kit = nullptr;
    QString m_defaultCharaSet;
    bool m_relocate = false;
    bool m_fstLocate = false;
    bool m_refreshEvent = false;
};
