// The picture master's commands: the tool bars and the thumbnail menu, the viewer and the floor-plan program,
// the deletes, the display order and the mail of an image.
#include "images/windows/fPictMast.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/cImageObject.h"
#include "images/windows/cPictMastSettings.h"
#include "images/windows/fEstDocuments.h"
#include "images/windows/fPictMove.h"
#include "outside/cMailOutlook.h"
#include "outside/cPlanRoomDraw.h"
#include "paint/cImageKit.h"
#include "property/EstSlotRules.h"
#include "ui/dProgressBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

std::function<void(int move)> &fPictMast::DeleteAllMoveHook()
{
    static std::function<void(int)> hook;
    return hook;
}

void fPictMast::ToolClick(const QString &id)
{
    if (id == QLatin1String("ID_Open")) {
        ShowSettingsPanel(QString());
        m_settings->SaveImageSettings(m_sysDatPath);
        if (AbortForUnsavedChanges())
            return;
        ReapplySelectedThumbnail();
        RegisterNewImage(false);
        m_settings->LoadImageSettings(m_sysDatPath);
        LoadThumbnailPage(IsOutsideCurrentPage(QString::number(m_currentImageIndex)));
    } else if (id == QLatin1String("ID_Plan")) {
        if (AbortForUnsavedChanges())
            return;
        ReapplySelectedThumbnail();
        RegisterNewImage(true);
        m_settings->LoadImageSettings(m_sysDatPath);
        LoadThumbnailPage(IsOutsideCurrentPage(QString::number(m_currentImageIndex)));
    } else if (id == QLatin1String("ID_ALLDelete")) {
        if (Prompt::MsgBox(QStringLiteral("登録されている画像を全て削除しますが、よろしいですか？\r\n"
                                          "操作を中止する場合は「いいえ」をクリックしてください。"),
                           Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("全画像削除")) == Mb::Yes)
            DeleteAllImages();
    } else if (id == QLatin1String("ID_Delete")) {
        if (!m_grid.isEmpty())
            DeleteSelectedImages();
    } else if (id == QLatin1String("ID_OrderForm")) {
        ShowOrderDialog();
    } else if (id == QLatin1String("ID_Resize") || id == QLatin1String("ID_AutoResize") ||
               id == QLatin1String("ID_Secret") || id == QLatin1String("ID_SaveOption") ||
               id == QLatin1String("ID_AutoSecret")) {
        if (id == QLatin1String("ID_AutoSecret") && m_settings->WatermarkText().trimmed().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("透かし文字が設定されていません。\r\n"
                                          "電子透かし設定メニューから透かし文字を設定してください。"),
                           Mb::OKOnly | Mb::Exclamation, QStringLiteral("透かし文字未設定"));
            return;
        }
        m_settings->show();
        ShowSettingsPanel(id.mid(3).toLower());
    } else if (id == QLatin1String("ID_Refresh")) {
        if (!m_grid.isEmpty() && !AbortForUnsavedChanges())
            LoadThumbnailPage(false);
    } else if (id == QLatin1String("ID_Picture") || id == QLatin1String("ID_Madori")) {
        KindSwitch(id);
    } else if (id == QLatin1String("ID_Select")) {
        if (m_grid.isEmpty())
            return;
        m_thumbs->AllSelect();
        oThumbnail_PictMastThumbClick(m_thumbs->selected(), QString(), QString());
        ClearRecordEditor();
        if (m_thumbs->IsMultiSelectCount() > 1) {
            m_tools[QStringLiteral("ID_Open")]->setEnabled(true);
            m_tools[QStringLiteral("ID_Plan")]->setEnabled(true);
            m_frComment->hide();
            m_selectingByCode = false;
        } else {
            if (!m_applyToAll)
                m_frComment->show();
            m_gridRow = 1;
            m_selectingByCode = true;
        }
    } else if (id == QLatin1String("ID_Rename")) {
        if (m_grid.isEmpty())
            return;
        m_thumbs->ReverceSelect();
        oThumbnail_PictMastThumbClick(m_thumbs->selected(), QString(), QString());
        if (m_thumbs->IsMultiSelectCount() > 1) {
            ClearRecordEditor();
            m_frComment->hide();
        } else {
            m_gridRow = 1;
            if (m_applyToAll)
                m_frComment->hide();
        }
    } else if (id == QLatin1String("ID_Close")) {
        close();
    }
}

void fPictMast::KindSwitch(const QString &id)
{
    const bool photos = id == QLatin1String("ID_Picture");
    QAction *clicked = m_tools[id];
    QAction *other = m_tools[photos ? QStringLiteral("ID_Madori") : QStringLiteral("ID_Picture")];
    if (m_toolStateGuard)
        return;
    if (AbortForUnsavedChanges()) {
        // The edits stay: the kind shown keeps its tool pressed.
        m_toolStateGuard = true;
        clicked->setChecked(false);
        other->setChecked(true);
        m_toolStateGuard = false;
        return;
    }
    clicked->setChecked(true);
    other->setChecked(false);
    clicked->setEnabled(false);
    m_imageKind = photos ? 2 : 1;
    m_settings->PressCategory(m_imageKind);
    LoadThumbnailPage(false);
    other->setEnabled(true);
    m_tools[QStringLiteral("ID_Plan")]->setVisible(!photos && m_plan->Tag() == QLatin1String("True"));
    if (MasterCallMode != 2) {
        m_tools[QStringLiteral("ID_Open")]->setEnabled(true);
        m_tools[QStringLiteral("ID_Plan")]->setEnabled(true);
    }
}

void fPictMast::ReapplySelectedThumbnail()
{
    if (m_grid.isEmpty() || !m_thumbs || m_thumbs->selected().isEmpty())
        return;
    const cGroupItemPtr item = m_thumbs->ThumbList()->GroupItems()->Item(m_thumbs->selected());
    if (!item)
        return;
    m_selectingByCode = true;
    oThumbnail_PictMastThumbClick(item->Key(), item->Name(), item->Tag());
    m_selectingByCode = false;
}

bool fPictMast::GetSlotHpFlag(qint32 slot) const
{
    const QList<bool> &list = m_imageKind == 1 ? m_madoriHpFlags : m_photoHpFlags;
    const int at = cImageObject::Photo_OrderNumber(slot) - 1;
    return at >= 0 && at < list.size() ? list[at] : Thums_HpKokai != 0;
}

qint32 fPictMast::GetSlotKaiinFlag(qint32 slot) const
{
    const QList<qint32> &list = m_imageKind == 1 ? m_madoriKaiinFlags : m_photoKaiinFlags;
    const int at = cImageObject::Photo_OrderNumber(slot) - 1;
    return at >= 0 && at < list.size() ? list[at] : (Thums_Kokai == 2 ? 1 : 0);
}

qint32 fPictMast::GetNextImageOrder(bool &blocked)
{
    blocked = false;
    qint32 max = 0;
    Err::Catch([&] { max = cImageObject::HighestOrder(Thums_BukkenNo, m_imageKind).value_or(0); },
               [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });
    if (m_imageKind == 1 && max == 4) {
        Prompt::MsgBox(QStringLiteral("間取画像4までデータが登録されています。\r\n"
                                      "途中で登録されていない間取画像が存在する場合は、\r\n"
                                      "物件マスタより登録してください。"),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("間取登録"));
        blocked = true;
    }
    return max + 1;
}

bool fPictMast::PlanExists(qint32 number, qint32 slot, qint32 cls, bool hp, qint32 member)
{
    const cImageObject &images = cImageObject::Program();
    m_plan->SetPlanPath(images.PlanPath(number, slot));
    m_plan->SetImagePath(images.ImagePath(number, slot, cls, hp, member));
    bool usable = false;
    Err::Catch([&] { usable = m_plan->IsUsing(); }, [](const TvError &) {});
    return usable && m_plan->Tag() == QLatin1String("True");
}

void fPictMast::ConvertPlanBitmap(const QString &imagePath)
{
    Err::Catch([&] { cImageKit::ConvertPlanBitmap(imagePath); },
               [](const TvError &e) {
                   Prompt::MsgBox(QString::number(e.Number()) + QStringLiteral("\r\n") + e.Description(),
                                  Mb::OKOnly | Mb::Critical, QString());
               });
}

void fPictMast::RegisterNewImage(bool floorPlanProgram)
{
    setEnabled(false);
    auto done = qScopeGuard([this] {
        setEnabled(true);
        m_selectingByCode = false;
    });
    m_tempFolder = gAppPath + QStringLiteral("B_Temp/");
    bool blocked = false;
    const qint32 order = GetNextImageOrder(blocked);
    if (blocked)
        return;
    const qint32 slot = cImageObject::PictureFolder(m_imageKind, order).toInt();
    const bool up = GetSlotHpFlag(slot);
    const qint32 member = GetSlotKaiinFlag(slot);
    m_currentImageIndex = slot;
    m_selectingByCode = true;
    m_viewerOpen = false;
    if (!floorPlanProgram) {
        IEstImageViewer *viewer = EstNeighbours().imageViewer;
        if (!viewer)
            return;
        cEstImageViewMembers m;
        m.SystemDataFile = m_sysDatPath;
        m.symbol = Thums_Syubetu;
        m.Number = Thums_BukkenNo;
        m.ImgIndex = slot;
        m.Class = Thums_Bunrui;
        m.ImgUpload = up;
        m.ImgMember = member;
        m.TempDirectory = m_tempFolder;
        m.MailType = gOutlookMode;
        m.InitDirectory = m.OutputDirectory = EstSlotRules::ReadImageFolder(m_sysEnvPath, gAppPath, slot);
        viewer->SetMembers(m);
        viewer->SetAllowAllFiles(m_allFiles == 0);
        const QString folder = viewer->OpenDlg(m_handle, QString());
        if (!folder.isEmpty())
            EstSlotRules::SaveImageFolder(m_sysEnvPath, m_folderRegMode, slot, folder);
        return;
    }
    if (!PlanExists(Thums_BukkenNo, slot, Thums_Bunrui, up, member))
        return;
    IPictMastOwner *owner = Owner();
    if (owner)
        owner->HideOwner();
    hide();
    // However the step ends, a plan registered, none drawn, or an error on the way, the owner and this window
    // come back: hidden, the owner waiting for this window, the user could reach neither.
    const auto handBack = [this] {
        if (IPictMastOwner *o = Owner())
            o->ShowOwnerDisabled();
        show();
    };
    try {
        cImageObject &images = cImageObject::Program();
        const bool missing = images.Check(Thums_BukkenNo, slot, Thums_Bunrui, up, member);
        if (!m_plan->Run()) {
            ConvertPlanBitmap(m_plan->ImagePath());
            if (!images.Check(Thums_BukkenNo, slot, Thums_Bunrui, up, member) && missing) {
                images.PhotoData_DBTroku(Thums_BukkenNo, up, member != 0, slot);
                AppendNewPlanThumbnail();
                if ((owner = Owner())) {
                    owner->UpdateDragAndDropScroll_Add(m_imageKind, true);
                    owner->UpdateGazouCode(Thums_BukkenNo, m_currentImageIndex, Thums_Bunrui, QStringLiteral("1"),
                                           QStringLiteral("間取保存-RoomDraw"));
                }
            }
        }
    } catch (...) {
        handBack();
        throw;
    }
    handBack();
}

void fPictMast::AppendNewPlanThumbnail()
{
    cPictImageRow row;
    if (!readRecord(m_currentImageIndex, row, false)) {
        m_thumbs->Delete(false);
        return;
    }
    const QString path = cImageObject::Existing(
        cImageObject::Program().ImagePath(Thums_BukkenNo, m_currentImageIndex, Thums_Bunrui, row.Hp, row.Member));
    if (path.isEmpty())
        return;
    m_thumbs->Append(path, Thums_BukkenNo, m_currentImageIndex, GetThumbnailCaption(m_currentImageIndex), false);
    oThumbnail_ThumbOneChange(m_thumbs->ThumbList()->GroupItems()->Count());
    m_thumbs->Refresh(false);
}

void fPictMast::mnu_Input_Click()
{
    ShowSettingsPanel(QString());
    m_settings->SaveImageSettings(m_sysDatPath);
    RegisterNewImage(false);
    m_settings->LoadImageSettings(m_sysDatPath);
    LoadThumbnailPage(IsOutsideCurrentPage(QString::number(m_currentImageIndex)));
}

void fPictMast::oThumbnail_DblClick()
{
    if (m_gridCurrent < 1 || m_gridCurrent > m_grid.size())
        return;
    const qint32 slot = m_grid[m_gridCurrent - 1].Using;
    const bool up = GetSlotHpFlag(slot);
    const qint32 member = GetSlotKaiinFlag(slot);
    ShowSettingsPanel(QString());
    m_settings->SaveImageSettings(m_sysDatPath);
    const bool editable = MasterCallMode != 2;
    IEstImageViewer *viewer = EstNeighbours().imageViewer;
    const QString path =
        cImageObject::Existing(cImageObject::Program().ImagePath(Thums_BukkenNo, slot, Thums_Bunrui, up, member));
    if (path.isEmpty()) {
        if (editable)
            RegisterNewImage(false);
        m_settings->LoadImageSettings(m_sysDatPath);
        return;
    }
    if (!viewer)
        return;
    cEstImageViewMembers m;
    m.SystemDataFile = m_sysDatPath;
    m.symbol = Thums_Syubetu;
    m.Number = Thums_BukkenNo;
    m.ImgIndex = slot;
    m.Class = Thums_Bunrui;
    m.ImgUpload = up;
    m.ImgMember = member;
    m.TempDirectory = m_tempFolder;
    m.MailType = gOutlookMode;
    m_currentImageIndex = slot;
    viewer->SetMembers(m);
    m_viewerOpen = true;
    m_viewerChanged = false;
    if (cImageObject::HasPlan(slot)) {
        // The window hidden for the floor-plan program is shown again however the loop ends, an error included.
        try {
            for (;;) {
                if (viewer->ViewDlg(m_handle, editable, editable && m_plan->Tag() == QLatin1String("True")) != -1)
                    break;
                hide();
                PlanExists(Thums_BukkenNo, viewer->ImgIndex(), Thums_Bunrui, viewer->ImgUpload(), viewer->ImgMember());
                if (!m_plan->Run()) {
                    ConvertPlanBitmap(m_plan->ImagePath());
                    break;
                }
            }
        } catch (...) {
            show();
            throw;
        }
        show();
    } else {
        viewer->ViewDlg(m_handle, editable, false);
        if (m_viewerChanged)
            ThumsMastRefresh(true);
        m_viewerChanged = false;
    }
    m_settings->LoadImageSettings(m_sysDatPath);
    m_viewerOpen = false;
}

void fPictMast::DeleteSelectedImages()
{
    if (!m_thumbs)
        return;
    const int r = m_gridCurrent;
    const int n = m_thumbs->IsMultiSelectCount();
    if (m_thumbs->Delete(false)) {
        if (IPictMastOwner *owner = Owner()) {
            owner->UpdateGazouCode(Thums_BukkenNo, 1, Thums_Bunrui, QStringLiteral("1"), QStringLiteral("画像削除"));
            owner->UpdateDragAndDropScroll_Add(m_imageKind, true);
        }
    }
    const int rows = int(m_grid.size()) + 1;
    int next = 0;
    if (rows <= 1)
        next = 0;
    else if (n < 1 || rows < r || r == 1)
        next = 1;
    else
        next = r - 1;
    if (next == 0) {
        LoadThumbnailPage(false);
        return;
    }
    m_selectingByCode = true;
    m_thumbs->SetSelected(m_grid[next - 1].Key);
    oThumbnail_PictMastThumbClick(m_grid[next - 1].Key, QString(), QString());
    m_selectingByCode = false;
}

void fPictMast::DeleteAllImages()
{
    QueryImageRecords();
    if (m_rows.isEmpty())
        return;
    const QDateTime now = Clock::Now();
    const QString folder = gAppPath + QStringLiteral("B_Temp/PhotoAllDel/") + now.toString(QStringLiteral("yyyyMMdd")) +
                           QLatin1Char('/') + QString::number(Thums_BukkenNo) + QLatin1Char('/');
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('_');
    const QList<cPictImageRow> rows = m_rows;
    dProgressBox &box = cSingleWindow<dProgressBox>::Get();
    const bool progress = rows.size() > 19;
    if (progress)
        box.OpenWindow(this, QStringLiteral("画像ファイルを削除します・・・"), qint32(rows.size()),
                       QStringLiteral("全画像削除"), false, false);
    // Every file goes to the backup before any row goes; a move that fails takes the moved files back and
    // deletes no row, so the rows and the files never part.
    QList<QPair<QString, QString>> moved;
    int moves = 0;
    const cImageObject &images = cImageObject::Program();
    const bool ok = Err::Catch(
        [&] {
            QDir().mkpath(folder);
            for (int i = 0; i < rows.size(); ++i) {
                if (progress)
                    box.ShowWindow(i);
                const cPictImageRow &r = rows[i];
                const qint32 slot = cImageObject::PictureFolder(r.Kind, r.Order).toInt();
                const QString path =
                    cImageObject::Existing(images.ImagePath(Thums_BukkenNo, slot, Thums_Bunrui, r.Hp, r.Member));
                if (path.isEmpty())
                    continue;
                const QString target = folder + stamp + images.ImageName(Thums_BukkenNo, slot);
                if (const auto &hook = DeleteAllMoveHook())
                    hook(++moves);
                cImageObject::PlaceMove(path, target);
                moved << qMakePair(path, target);
            }
        },
        [&](const TvError &e) {
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                Err::Catch([&] { cImageObject::PlaceMove(it->second, it->first); }, [](const TvError &) {});
            if (progress)
                box.CloseWindow();
            Prompt::MsgBox(QStringLiteral("Error : ") + QString::number(e.Number()) + QStringLiteral("\r\n") +
                               e.Description(),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("全画像削除"));
        });
    if (!ok) {
        LoadThumbnailPage(false);
        return;
    }
    if (progress)
        box.CloseWindow();
    images.PhotoData_SelectALLDelete(Thums_BukkenNo, m_imageKind);
    EstForm_BukkenKoshi(1, true);
    LoadThumbnailPage(false);
}

void fPictMast::ShowOrderDialog()
{
    if (m_maxOrder == 1)
        return;
    fPictMove dialog(this);
    dialog.set_pictmove_BukkenNo(Thums_BukkenNo);
    dialog.set_pictmove_BukkenClass(Thums_Bunrui);
    dialog.set_pictmove_mode(qint16(m_imageKind));
    dialog.set_pictmove_BukkenSyubetu(Thums_Syubetu);
    if (!dialog.sub_load())
        return;
    LoadThumbnailPage(false);
    if (IPictMastOwner *owner = Owner()) {
        owner->UpdateGazouCode(Thums_BukkenNo, 0, Thums_Bunrui, QStringLiteral("1"), QStringLiteral("画像保存"));
        owner->UpdateDragAndDropScroll_Add(m_imageKind, true);
    }
}

void fPictMast::MailMessage(const QString &path)
{
    QString subject, body;
    if (const auto &choose = DocNeighbours().ChooseTemplateAndSign)
        choose(subject, body);
    if (gOutlookMode > 1)
        return;
    cMailOutlook mail;
    mail.SetSubject(subject);
    mail.SetBody(body);
    mail.AddAttachment(QString(), path);
    mail.SetOutlookType(gOutlookMode);
    mail.Send();
    QDir::setCurrent(gAppPath);
}
