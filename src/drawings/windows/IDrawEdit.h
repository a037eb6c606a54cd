#pragma once
#include "drawings/cDrawObject.h"

#include <QList>
#include <QString>

class IDrawEditHost;
class IDrawViewOwner;
class cImageKit;
class cToolSet;

// What an editing strategy decides for the drawing editor: the property's drawing (mode 0) or a company band
// (modes 1-4). The window hands it its objects, lets it prepare tools and document, and passes every tool click on
// to it along with its own handling. Abstract: the strategies implement every member.
class IDrawEdit
{
public:
    virtual ~IDrawEdit() = default;

    virtual void SetSourceActiveToolBars(cToolSet *tools) = 0;
    virtual void SetSourceForm(IDrawEditHost *host) = 0;
    virtual void SetSourceDrawObject(cDrawObject *doc) = 0;
    virtual void SetSourceDrawItem(const cDrawObject::ItemPtr &item) = 0;
    virtual void SetSourceImageKit(cImageKit *kit) = 0;
    virtual void SetColorFile(const QString &file) = 0;
    virtual QString DefaultCharaSet() const = 0;
    virtual void SetDefaultCharaSet(const QString &file) = 0;
    // The window that opened the editor; nullptr when there is none to call back.
    virtual void SetOwnerForm(IDrawViewOwner *owner) = 0;
    virtual void SetAspect(bool aspect) = 0;
    virtual bool Relocate() const = 0;
    virtual void SetRelocate(bool relocate) = 0;
    virtual bool FstLocate() const = 0;
    virtual void SetFstLocate(bool first) = 0;
    // Always false: the result is the window's.
    virtual bool SaveReturn() const = 0;
    virtual void SetSaveReturn(bool value) = 0;
    virtual bool RefreshEvent() const = 0;
    virtual void SetRefreshEvent(bool value) = 0;
    virtual void SetEdition(const QString &edition) = 0;
    virtual void SetDispCode(const QString &code) = 0;
    virtual void SetNumber(qint32 number) = 0;
    virtual void SetClass(qint32 cls) = 0;
    virtual void SetUpload(const QList<bool> &flags) = 0;
    virtual void SetImageMember(const QList<qint32> &codes) = 0;

    // Prepares the image tools; the tool to press first, or "".
    virtual QString FindImageSelected() = 0;
    // Loads the stored document.
    virtual void RelocateImageSelected(const QString &targetReadFile) = 0;
    // Adds one image item: false when added, true when nothing was added.
    virtual bool AppendStdItem(const QString &name, qint32 imageIndex, QString &imageFile) = 0;
    virtual void ViewControls() = 0;
    // One tool click; false when a save failed, so the window leaves its own part of the save undone.
    virtual bool ToolClick(const QString &id) = 0;
};
