#pragma once
#include "drawings/windows/cDrawEditStrategy.h"

#include <QStringList>

// The company-band strategy (modes 1-4): the band of the drawing sheets or of the 2-, 4- and 8-up flyers, from its
// band file or the built-in default band; saving, other band files, band images, the reset. Band images inserted in
// this opening that no file refers to any more are deleted when it ends.
class cDrawEditCompany : public cDrawEditStrategy
{
public:
    cDrawEditCompany();
    ~cDrawEditCompany() override;

    void SetColorFile(const QString &file) override { m_colorFile = file; }

    QString FindImageSelected() override;
    void RelocateImageSelected(const QString &targetReadFile) override;
    bool AppendStdItem(const QString &name, qint32 imageIndex, QString &imageFile) override;
    void ViewControls() override;
    bool ToolClick(const QString &id) override;

    // True to stay in the editor.
    bool CheckBandModified();
    QString WorkImage() const { return m_workImage; }

private:
    int mode() const;
    bool save();
    void removeAll();
    void insertBandImage();
    void reset();
    void openBandFile();
    void saveBandFileAs();
    void deleteUnusedBandImages();

    QString m_colorFile, m_workImage;
    QString m_imageFolder, m_openFolder, m_saveFolder;
    QStringList m_inserted, m_savedAs;
};
