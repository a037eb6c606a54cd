#pragma once
#include "drawings/windows/cDrawEditStrategy.h"

// The property-drawing strategy (mode 0): the property's floor plans, photos and map placed by their image
// tools, free texts, the three sheet options, and the save into the property's drawing file.
class cDrawEditImages : public cDrawEditStrategy
{
public:
    struct ImageTool
    {
        QString id, name;
        qint32 slot;
    };
    // The 25 image tools in menu order: 間取1-4, 写真1-20, 地図.
    static const QList<ImageTool> &ImageTools();

    cDrawEditImages();

    void SetOwnerForm(IDrawViewOwner *owner) override { m_owner = owner; }
    void SetEdition(const QString &edition) override { m_edition = edition; }
    void SetDispCode(const QString &code) override { m_dispCode = code; }
    void SetNumber(qint32 number) override { m_number = number; }
    void SetClass(qint32 cls) override { m_class = cls; }
    void SetUpload(const QList<bool> &flags) override { m_upload = flags; }
    void SetImageMember(const QList<qint32> &codes) override { m_member = codes; }

    QString FindImageSelected() override;
    void RelocateImageSelected(const QString &targetReadFile) override;
    bool AppendStdItem(const QString &name, qint32 imageIndex, QString &imageFile) override;
    void ViewControls() override;
    bool ToolClick(const QString &id) override;

    // True to stay in the editor.
    bool CheckUnsavedChanges();
    // The picture ID_Option shows.
    QString OptionPicture() const { return m_optionPicture; }

private:
    QString imagePath(qint32 slot) const;
    bool save();
    void setOptionPicture(const QString &resource);
    void syncOptionPicture(bool lock, bool state);
    void allOptions();

    IDrawViewOwner *m_owner = nullptr;
    QString m_edition, m_dispCode, m_optionPicture;
    qint32 m_number = 0, m_class = 0;
    QList<bool> m_upload;
    QList<qint32> m_member;
    bool m_optionLock = false;
};
