#include "drawings/windows/cDrawEditCompany.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mShellTvFormat.h"
#include "drawings/mDrawEdit.h"
#include "drawings/windows/IDrawEditHost.h"
#include "paint/cImageKit.h"
#include "ui/cToolSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using Utf8Text::S;

const QString kFilter = QString::fromUtf8("会社帯設定ファイル(*.dcf)|*.dcf");

void showError(const TvError &e)
{
    Prompt::MsgBox(S("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                   S("エラー情報"));
}

// Replaces target with a copy of source; raises 75 when it cannot.
void copyOver(const QString &source, const QString &target)
{
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        throw TvError(75, S("パス名が無効です。"), target);
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw TvError(75, S("パス名が無効です。"), target);
    }
}
} // namespace

cDrawEditCompany::cDrawEditCompany()
{
    m_workImage = gAppPath + QStringLiteral("B_Temp/commtemp") + AppContext::SelectNumber() + QStringLiteral(".jpg");
    m_defaultCharaSet = gAppPath + QStringLiteral("B_Draw/DefaultCSC.ems");
    m_imageFolder = gAppPath + QStringLiteral("B_Temp/");
    m_openFolder = gAppPath + QStringLiteral("B_Draw/");
    m_saveFolder = m_openFolder;
}

cDrawEditCompany::~cDrawEditCompany()
{
    deleteUnusedBandImages();
}

int cDrawEditCompany::mode() const
{
    return m_host ? m_host->EditMode() : 1;
}

QString cDrawEditCompany::FindImageSelected()
{
    if (m_relocate) {
        m_fstLocate = false;
        return {};
    }
    cPrivateProfile p;
    QString font;
    if (!m_colorFile.isEmpty()) {
        p.SetFileName(m_colorFile);
        p.SetSectionName(QStringLiteral("FONT"));
        p.SetKeyName(QStringLiteral("Company"));
        p.SetDefault(QString());
        font = p.GetString();
    }
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    mDrawEdit::WriteDefaultBand(mDrawEdit::WorkBandFile(), mode(), font);
    RelocateImageSelected(mDrawEdit::WorkBandFile());
    return {};
}

void cDrawEditCompany::RelocateImageSelected(const QString &targetReadFile)
{
    cDrawObject stored;
    stored.SetFileName(targetReadFile.isEmpty() ? mDrawEdit::BandFile(mode()) : targetReadFile);
    try {
        stored.ReadDrawFile(true);
    } catch (const TvError &) {
        // The objects read before the fault are loaded.
    }
    if (stored.Count() == 0)
        return;
    const QList<cDrawObject::ItemPtr> items = stored.Items();
    for (qsizetype n = items.size() - 1; n >= 0; --n) {
        cDrawItem &i = *items[n];
        if (i.ObjectType() == 0) {
            QString path = i.Path();
            AppendStdItem(i.Name(), i.Number(), path);
        } else if (i.ObjectType() == 1) {
            m_host->AppendExtItem(i);
        }
    }
    mDrawEdit::TakeStoredPlacement(*m_doc, stored);
    m_refreshEvent = false;
    m_host->RefreshPicturehDC();
}

bool cDrawEditCompany::AppendStdItem(const QString &name, qint32 imageIndex, QString &imageFile)
{
    QString file = imageFile;
    qint32 w = 0, h = 0, bits = 0;
    if (imageIndex != 0) {
        if (file.isEmpty() || !m_kit || m_kit->GetPropFromFile(file, w, h, bits) != 0)
            return true;
    } else {
        file = gAppPath + cImageObject::Program().ICONSourcePath() + QStringLiteral("Logo.bmp");
        if (m_kit)
            m_kit->GetPropFromFile(file, w, h, bits);
    }
    float left = 0, top = 0;
    if (imageIndex == 0) {
        left = mShellTv::MmToTwips(2.5);
        top = mShellTv::MmToTwips(3.5);
    } else if (m_fstLocate) {
        left = top = mShellTv::MmToTwips(QStringLiteral("5mm"));
    }
    const QRectF rect(left, top, float(w) * float(gPixelUnit), float(h) * float(gPixelUnit));
    // The logo is fixed whatever its file says.
    placeImage(name, imageIndex, file, imageIndex == 0, rect, rect);
    return false;
}

void cDrawEditCompany::ViewControls()
{
    m_tools->SetToolVisible(QStringLiteral("ID_Select_Button"), false);
    m_tools->SetToolVisible(QStringLiteral("ID_Select_Menu"), false);
    m_tools->Bar(QStringLiteral("ToolBar2"))->setVisible(false);
}

bool cDrawEditCompany::CheckBandModified()
{
    return mDrawEdit::IsModified(*m_doc, mode(), mDrawEdit::BandFile(mode())) && mDrawEdit::AskStay(mode());
}

bool cDrawEditCompany::save()
{
    if (!m_host->CheckFormAccessAuthority()) {
        mLogData::WriteLog(gLoggingEnabled, S("保存"), S("会社帯設定"), QStringLiteral("NoAuthority"));
        Prompt::MsgBox(S("保存する権限がありません。"), Mb::Critical, S("会社帯設定保存"));
        return false;
    }
    try {
        QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
        m_doc->SetFileName(mDrawEdit::BandFile(mode()));
        m_doc->WriteDrawFile();
        if (mode() >= 2)
            copyOver(m_doc->FileName(), mDrawEdit::WorkBandFile());
    } catch (const TvError &e) {
        showError(e);
        return false;
    }
    m_host->SetSaveReturn(false);
    m_host->UnloadEditor();
    return true;
}

void cDrawEditCompany::removeAll()
{
    for (const cDrawObject::ItemPtr &i : m_doc->Items()) {
        if (i->Flags())
            continue;
        if (i->ObjectType() == 1)
            m_host->RemoveExtItem(i->Key());
        else
            m_host->RemoveStdItem(i->Name(), i->Number());
    }
    m_item.reset();
    m_refreshEvent = false;
    m_host->RefreshPicturehDC();
}

void cDrawEditCompany::insertBandImage()
{
    if (!m_kit)
        return;
    m_kit->SetDispErr(true);
    struct Quiet
    {
        cImageKit *kit;
        ~Quiet() { kit->SetDispErr(false); }
    } quiet{m_kit};
    m_kit->SetInitPath(QFileInfo(m_imageFolder).isDir() ? m_imageFolder
                                                        : gAppPath + cImageObject::Program().TEMPSourcePath());
    try {
        QDir().mkpath(QFileInfo(m_workImage).absolutePath());
        const QString chosen = m_kit->ConvertFromFile(m_workImage, QString());
        if (chosen.isEmpty())
            return;
        // The next number after the highest of the band's own images, so no two share name and number.
        qint32 k = 0;
        for (const cDrawObject::ItemPtr &i : m_doc->Items())
            if (i->ObjectType() == 0 && !i->Flags())
                k = qMax(k, i->Number());
        ++k;
        QString path = chosen;
        if (QFileInfo::exists(chosen)) {
            const QString folder = gAppPath + QStringLiteral("B_Jpeg/Drw/");
            if (!QDir().mkpath(folder))
                throw TvError(76, S("パスが見つかりません。"), folder);
            // A name of its own: replacing a file of that name would change the picture of every band showing it.
            path = folder + mDrawEdit::FreeBandImageName(folder, chosen);
            copyOver(m_workImage, path);
            m_inserted << path;
        }
        m_imageFolder = m_kit->InitPath();
        AppendStdItem(S("画像") + QString::number(k), k, path);
        m_host->RefreshPicturehDC();
    } catch (const TvError &e) {
        showError(e);
    }
}

void cDrawEditCompany::reset()
{
    if (Prompt::MsgBox(S("会社情報の配置、文字設定を初期の状態に戻します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, S("初期化確認")) != Mb::Yes)
        return;
    const QList<mDrawEdit::BandDefault> band = mDrawEdit::DefaultBand(mode());
    if (band.isEmpty())
        return;
    for (const cDrawObject::ItemPtr &i : m_doc->Items()) {
        if (i->ObjectType() == 0) {
            if (i->Flags()) {
                const mDrawEdit::BandDefault &logo = band.first();
                i->SetdstLeft(QString::fromLatin1(logo.left).toFloat());
                i->SetdstTop(QString::fromLatin1(logo.top).toFloat());
                i->SetdstWidth(QString::fromLatin1(logo.width).toFloat());
                i->SetdstHeight(QString::fromLatin1(logo.height).toFloat());
            } else {
                m_host->RemoveStdItem(i->Name(), i->Index());
            }
        } else if (i->ObjectType() == 1) {
            if (!i->Flags()) {
                m_host->RemoveExtItem(i->Key());
                continue;
            }
            i->SetPath(S("ＭＳ Ｐゴシック"));
            i->SetBold(0);
            i->SetItalic(0);
            i->SetUnderline(0);
            i->SetStrikeThrough(0);
            i->SetColor(0);
            for (qsizetype n = 1; n < band.size(); ++n)
                if (i->Text() == QLatin1String(band[n].key)) {
                    i->SetdstLeft(QString::fromLatin1(band[n].left).toFloat());
                    i->SetdstTop(QString::fromLatin1(band[n].top).toFloat());
                    i->SetSize(QString::fromLatin1(band[n].size).toInt());
                }
        }
    }
    m_host->RefreshPicturehDC();
}

void cDrawEditCompany::openBandFile()
{
    const QString file = Prompt::Get()->ChooseOpenFile(S("開く"), m_openFolder, kFilter);
    if (file.isEmpty())
        return;
    const cWaitCursor wait;
    QDir::setCurrent(gAppPath);
    m_host->ClearCanvas();
    // The item selected names a key of the band going: one of the band coming may take it.
    m_item.reset();
    m_host->ClearSelection();
    for (const cDrawObject::ItemPtr &i : m_doc->Items())
        if (i->ObjectType() == 0)
            m_host->RemoveStdItem(i->Name(), i->Number());
    m_doc->Clear();
    m_host->SetItemOrder();
    RelocateImageSelected(file);
    m_openFolder = QFileInfo(file).absolutePath();
}

void cDrawEditCompany::saveBandFileAs()
{
    QString file = Prompt::Get()->ChooseSaveFile(S("名前を付けて保存"), m_saveFolder, kFilter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".dcf");
    cWaitCursor wait;
    QDir::setCurrent(gAppPath);
    try {
        m_saveFolder = QFileInfo(file).absolutePath();
        m_doc->SetFileName(file);
        m_doc->WriteDrawFile();
        m_savedAs << file;
        mLogData::WriteLog(gLoggingEnabled, S("保存"), S("会社帯設定"), QFileInfo(file).fileName());
    } catch (const TvError &e) {
        wait.Release();
        showError(e);
        return;
    }
}

void cDrawEditCompany::deleteUnusedBandImages()
{
    for (const QString &image : mDrawEdit::UnusedBandImages(m_inserted, gAppPath + QStringLiteral("B_Draw"), m_savedAs))
        QFile::remove(image);
}

bool cDrawEditCompany::ToolClick(const QString &id)
{
    if (!m_host || !m_tools || !m_doc)
        return true;
    if (id == QLatin1String("ID_Save"))
        return save();
    if (id == QLatin1String("ID_Open")) {
        openBandFile();
    } else if (id == QLatin1String("ID_SaveName")) {
        saveBandFileAs();
    } else if (id == QLatin1String("ID_Close")) {
        if (CheckBandModified())
            return true;
        m_host->SetSaveReturn(!m_relocate);
        m_host->UnloadEditor();
    } else if (id == QLatin1String("ID_Cancel")) {
        if (m_item && !m_item->Flags()) {
            m_host->RemoveExtItem(m_item->Key());
            m_item.reset();
            m_host->RefreshPicturehDC();
        }
    } else if (id == QLatin1String("ID_Clear")) {
        removeAll();
    } else if (id == QLatin1String("ID_Select_Button") || id == QLatin1String("ID_Insert")) {
        insertBandImage();
    } else if (id == QLatin1String("ID_TextInput")) {
        toggleTextPanel(Qt::Vertical, 280);
    } else if (id == QLatin1String("ID_CompanyReset")) {
        reset();
    }
    return true;
}
