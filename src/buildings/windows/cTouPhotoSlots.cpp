/*
 * Keeps five picture labels in step with the photo files of the building whose number stands in
 * txtTouNo. RefreshPhotoSlots compares each file's time with the one held in the label's Tag
 * property, redraws the thumbnail if needed, paints the caption over a copy and starts the timer
 * for the next pass. Mouse and drop events go through eventFilter to m_boxEvents, which calls back
 * into picGazou_Click and DropEvent; these hand the photo path to the image viewer, and a later
 * pass picks up a changed file. Box numbers run from 4 to 8, the array indexes from 0 to 4.
 */
#include "buildings/windows/cTouPhotoSlots.h"

#include "buildings/TouPhotoPreview.h"
#include "buildings/windows/cTouMastState.h"
#include "buildings/windows/cTouWidgets.h"
#include "contracts/TouNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/BuildingAggregates.h"
#include "paint/cImageKit.h"
#include "property/EstSlotRules.h"
#include "ui/EstSlotIcons.h"
#include "ui/cDisabledWindow.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <cmath>

namespace {
// The photo box's own drop rule: any box but the movie's.
constexpr int kPhotoBox = 4;
} // namespace

cTouPhotoSlots::cTouPhotoSlots(cTouWidgets &widgets, const cTouMastState &state, ITouMastHost &host)
    : QObject(&host.Window()), m_w(widgets), m_s(state), m_host(host),
      m_initFolder(gAppPath + QStringLiteral("B_Temp/")),
      m_boxEvents({.focus = [this](int i) { FocusBox(i); },
                   .accepts = [](int, const QMimeData *data) { return DragAccepted(data); },
                   .click = [this](int i) { picGazou_Click(i); },
                   .drop = [this](int i, QDropEvent *de) { DropEvent(i, de); }})
{
    m_timer.setInterval(200);
    // Single shot, because RefreshPhotoSlots starts the timer again as it ends: a slow pass delays
    // the next one instead of overlapping it. The constructor does not start it, so polling begins
    // with the first call of RefreshPhotoSlots.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &cTouPhotoSlots::RefreshPhotoSlots);
    for (int i = 4; i <= 8; ++i)
        if (QLabel *b = Box(i)) {
            b->installEventFilter(this);
            b->setAcceptDrops(true);
            b->setMouseTracking(true);
        }
}

cTouPhotoSlots::~cTouPhotoSlots() = default;

QLabel *cTouPhotoSlots::Box(int i) const
{
    return m_w.As<QLabel>(TouCtl::picGazou(i));
}

qint32 cTouPhotoSlots::TouNumber() const
{
    const QString t = m_w.As<QLineEdit>(TouCtl::txtTouNo)->text();
    // Text that is not numeric counts as 0, which RefreshPhotoSlots treats as no building. Halves
    // round to the even number: 2.5 gives 2, 3.5 gives 4.
    return Vb::IsNumeric(t) ? qint32(std::nearbyint(Vb::Val(t))) : 0;
}

bool cTouPhotoSlots::Flag(int i) const
{
    return m_s.form.mPhotoKokai.at(std::size_t(i - 4));
}

bool cTouPhotoSlots::IsRefusedImageFile(const QString &path)
{
    return EstSlotRules::CheckDropExtension(kPhotoBox, path, cImageKit().OpenExt()) != 0;
}

bool cTouPhotoSlots::DragAccepted(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() && !IsRefusedImageFile(urls.first().toLocalFile());
}

QImage cTouPhotoSlots::BoxImage(int i) const
{
    // The label's pixmap is the picture with its caption painted in; the bare thumbnail is in
    // m_thumb.
    const QLabel *b = Box(i);
    return b ? b->pixmap().toImage() : QImage();
}

void cTouPhotoSlots::RefreshPhotoSlots()
{
    m_timer.stop();
    const qint32 n = TouNumber();
    const bool noRecord = m_s.form.mNoRecordShown;
    for (int i = 4; i <= 8; ++i) {
        QLabel *b = Box(i);
        // Disabled first and enabled again only when a building is shown, since
        // DrawPhotoSlotCaption takes its colour from this state.
        b->setEnabled(false);
        if (n <= 0 || noRecord) {
            b->setFrameShape(QFrame::NoFrame);
            ClearBox(i);
            b->setProperty("Tag", QString());
        } else {
            const QString path = mShellTv::GetTouImagePath(n, i, Flag(i));
            const QString tag = b->property("Tag").toString();
            if (mShellTv::TouImageExists(n, i, Flag(i))) {
                QString t = mShellTv::GetFileUpdateTime(path);
                if (t.isEmpty())
                    t = tag;
                // An empty tag means nothing valid is drawn yet. Otherwise only a later time
                // counts: with a tag of 10:00:00 a file of 10:00:05 is drawn, one of 10:00:00 is
                // not.
                if (tag.isEmpty() || (Vb::IsDate(t) && Vb::IsDate(tag) && Vb::CDate(t) > Vb::CDate(tag))) {
                    DrawPhotoThumbnail(path, i);
                    b->setProperty("Tag", t);
                }
            } else if (!tag.isEmpty() || !m_thumb.at(std::size_t(i - 4)).isNull()) {
                // The file is gone. The thumbnail is tested besides the tag because
                // chkButtonImage_Click empties the tag but leaves the thumbnail.
                ClearBox(i);
                b->setProperty("Tag", QString());
            }
            b->setEnabled(true);
        }
        DrawPhotoSlotCaption(i, !b->property("Tag").toString().isEmpty());
    }
    m_timer.start(200);
}

void cTouPhotoSlots::ClearBox(int i)
{
    // Drops only the stored thumbnail; the label keeps its old pixmap until DrawPhotoSlotCaption
    // runs.
    m_thumb[std::size_t(i - 4)] = QImage();
}

void cTouPhotoSlots::DrawPhotoThumbnail(const QString &path, int i)
{
    ClearBox(i);
    // The tag stays empty during the drawing; the caller sets the file time afterwards.
    Box(i)->setProperty("Tag", QString());
    const QSize size = Box(i)->size();
    const bool preview = m_w.As<QAbstractButton>(TouCtl::chkButtonImage)->isChecked();
    QImage image = preview ? TouPhoto::Preview(path, size) : QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (!preview) {
        image.fill(Qt::white);
        QPainter p(&image);
        // Icon mode centres a 32-pixel icon and puts the file name below it. In a 64 by 48 box x
        // is 16 and y is 8, so the icon goes to (16, 6) and the name gets the 7 pixels from 41
        // down. A box too low for the name gives height 0, not a negative one.
        const int w = size.width(), h = size.height();
        {
            const QImage icon = EstSlotIcons::Resource(QStringLiteral("ID_ICON_PHOTO"));
            const int x = int(std::nearbyint((w - 32) / 2.0));
            const int y = int(std::nearbyint((h - 32) / 2.0));
            p.drawImage(QPoint(x, y - 2), icon);
            QFont font = p.font();
            font.setPointSize(9);
            font.setBold(false);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(0, y + 33, w, std::max(0, h - y - 33)), Qt::AlignHCenter | Qt::AlignTop,
                       QFileInfo(path).fileName().toLower());
        }
    }
    m_thumb[std::size_t(i - 4)] = image;
    ++m_drawCount[std::size_t(i - 4)];
}

void cTouPhotoSlots::DrawPhotoSlotCaption(int i, bool hasImage)
{
    QLabel *b = Box(i);
    const QString text = QStringLiteral("写真%1").arg(i - 3);
    const QImage &thumb = m_thumb.at(std::size_t(i - 4));
    // The caption goes onto a copy, so m_thumb stays bare and the next pass can paint another
    // colour without traces of the last. Without a thumbnail the ground is plain grey.
    QImage image = thumb.isNull() ? QImage(b->size(), QImage::Format_ARGB32_Premultiplied) : thumb.copy();
    if (thumb.isNull())
        image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    QFont font = p.font();
    font.setPointSize(12);
    font.setBold(true);
    p.setFont(font);
    const QSize t = p.fontMetrics().size(Qt::TextSingleLine, text);
    p.fillRect(QRect(0, 0, t.width() + 1, t.height() + 1), Qt::white);
    p.setPen(Qt::black);
    p.drawText(QRect(1, 1, t.width(), t.height()), Qt::AlignLeft | Qt::AlignTop, text);
    // White marks a disabled box, green one with a picture, yellow an empty one. The black text
    // one pixel down and right serves as its shadow on the white patch.
    const QColor state = !b->isEnabled() ? QColor(Qt::white) : hasImage ? QColor(0, 255, 0) : QColor(255, 255, 0);
    p.setPen(state);
    p.drawText(QRect(0, 0, t.width(), t.height()), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    b->setPixmap(QPixmap::fromImage(image));
}

void cTouPhotoSlots::chkButtonImage_Click()
{
    auto *check = m_w.As<QAbstractButton>(TouCtl::chkButtonImage);
    check->setText(check->isChecked() ? QStringLiteral("プレビュー") : QStringLiteral("アイコン"));
    // An empty tag makes RefreshPhotoSlots draw an existing file whatever its time is, which is
    // how the new mode reaches pictures that have not changed.
    for (int i = 4; i <= 8; ++i)
        Box(i)->setProperty("Tag", QString());
}

// Must run before each viewer dialog, as it passes on the box, building number and start folder.
// It uses the viewer unchecked, so callers test it for null first.
void cTouPhotoSlots::SetViewerMembers(int i, qint32 n, bool click) const
{
    const cTouSettings &s = m_s.settings;
    cEstImageViewMembers m;
    m.SystemDataFile = s.SysDat;
    m.DispCode = QString();
    m.symbol = m_s.form.mSyubetu;
    m.Number = n;
    m.ImgIndex = i;
    m.Class = 0;
    m.ImgUpload = Flag(i);
    m.ImgMember = 0;
    m.TempDirectory = s.TempFolder;
    m.MailType = gOutlookMode;
    m.InitDirectory = m_initFolder;
    m.OutputDirectory = s.TempFolder;
    m.VantarSeries = true;
    // Without a click the open dialog is not shown, so its file filter does not matter.
    TouNeighbours().imageViewer->SetMembers(m, click ? s.ImageAllFiles == 0 : true);
}

void cTouPhotoSlots::FocusBox(int i) const
{
    if (QWidget *f = m_w.W(TouCtl::txtDmyFocus(i)))
        f->setFocus(Qt::MouseFocusReason);
}

void cTouPhotoSlots::picGazou_Click(int i)
{
    // The focus moves even when TakeClick then declines the click.
    FocusBox(i);
    if (!m_boxEvents.TakeClick())
        return;
    if (m_w.As<QLineEdit>(TouCtl::txtTouNo)->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号が未設定です！！"), Mb::Critical, QStringLiteral("画像呼出"));
        return;
    }
    ITouImageViewer *viewer = TouNeighbours().imageViewer;
    if (!viewer)
        return;
    const qint32 n = TouNumber();
    const QString path = mShellTv::GetTouImagePath(n, i, Flag(i));
    const bool exists = mShellTv::TouImageExists(n, i, Flag(i));
    // Lives until the method returns, so it spans the whole viewer call.
    const cDisabledWindow busy(&m_host.Window());
    SetViewerMembers(i, n, true);
    if (exists)
        viewer->ExtendViewDlg(&m_host.Window(), path, true);
    else
        m_initFolder = viewer->ExtendOpenDlg(&m_host.Window(), path, QString());
}

void cTouPhotoSlots::Drop(int i, const QString &file)
{
    FocusBox(i);
    const cDisabledWindow busy(&m_host.Window());
    // DropEvent checks only for a single local file; the image type is tested here. A refused file
    // brings no message and only the steps after this block run.
    if (!IsRefusedImageFile(file)) {
        const qint32 n = TouNumber();
        const QString path = mShellTv::GetTouImagePath(n, i, Flag(i));
        // Asked only if the box already has a file, with No as the default button, so a hasty
        // Enter does not overwrite it.
        if (mShellTv::TouImageExists(n, i, Flag(i)) &&
            Prompt::MsgBox(QStringLiteral("既に画像が存在します。上書きしてよろしいですか？"),
                           Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像読み込み")) == Mb::No)
            return;
        if (ITouImageViewer *viewer = TouNeighbours().imageViewer) {
            SetViewerMembers(i, n, false);
            viewer->ExtendOpenDlg(&m_host.Window(), path, file);
        }
    }
    Box(i)->setFrameShape(QFrame::NoFrame);
    m_host.Window().raise();
}

bool cTouPhotoSlots::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    const std::optional<TouCtl::Control> c = label ? TouCtl::Control::Find(label->objectName()) : std::nullopt;
    if (!c || !TouCtl::picGazou.Holds(*c))
        return false;
    // The distance from the array's base id is the distance from its first index: an id two past
    // the base is box first + 2.
    const int i = TouCtl::picGazou.first + (c->id - TouCtl::picGazou.base);
    return m_boxEvents.Filter(label, i, event);
}

// Only one local file is taken; the drop's own proposed action stands.
void cTouPhotoSlots::DropEvent(int i, QDropEvent *de)
{
    const QMimeData *data = de->mimeData();
    if (data && data->hasUrls() && data->urls().size() == 1 && data->urls().first().isLocalFile()) {
        de->acceptProposedAction();
        Drop(i, data->urls().first().toLocalFile());
    } else {
        // A drop that is not one local file is not accepted, but still moves the focus to the box.
        FocusBox(i);
    }
}
