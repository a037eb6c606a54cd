/*
 * Looks after eleven picture boxes of the property form: it polls their files, draws them, and
 * passes clicks and drops on to the viewer, drawing, movie, map and floor-plan programs. A
 * single-shot timer runs the pass, which finds each box's file, draws a thumbnail when the file is
 * newer than the time in the box's Tag, then lays the caption over it. The Tags live in the shared
 * form state, and clearing one makes the next pass draw that box again. A click or drop first
 * collects number, slot, flags and folder in a Context, and the handler for that kind of box works
 * from it. The call-backs at the end keep the photo pages, ribbons, thumbnail window and list in
 * step after pictures change.
 */
#include "property/windows/cEstMediaSlots.h"

#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "outside/OutsideProgram.h"
#include "outside/cPlanRoomDraw.h"
#include "paint/cImageKit.h"
#include "property/EstControls.h"
#include "property/EstEditStamp.h"
#include "property/EstSlotRules.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"
#include "property/cEstStore.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "property/windows/dMoviePlay.h"
#include "ui/EstSlotIcons.h"
#include "ui/cApplication.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

// Goes unchanged into both EditDlg calls of ClickDrawing.
int gDrawEditAspect = 0;

namespace {
// Boxes run from 0 to 10. The per-box arrays and the icon table in DrawSlotThumbnail are indexed
// by the same number, so a change here has to reach them too.
constexpr int kBoxes = 11;

// Gives the control name of a box, the key into the form state. Inside the class the member of the
// same name hides it, hence the ::Box calls there.
QString Box(int i)
{
    return EstCtl::picGazou(i);
}

// The window's hourglass while a click or a drop works; the dialogs it opens keep their own pointer.
struct WindowBusy
{
    QWidget &w;
    explicit WindowBusy(QWidget &window) : w(window) { w.setCursor(Qt::WaitCursor); }
    ~WindowBusy() { w.unsetCursor(); }
    // A copy would take the pointer off the window when it is destroyed, while the first holder is
    // still at work.
    WindowBusy(const WindowBusy &) = delete;
    WindowBusy &operator=(const WindowBusy &) = delete;
};
} // namespace

// Wires the boxes but leaves the timer stopped; polling starts with SetTimerEnabled(true). A
// widget missing from the table is passed over, and later code checks for null in the same way.
cEstMediaSlots::cEstMediaSlots(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host)
    : m_w(widgets), m_s(state), m_host(host),
      m_boxEvents({.focus = [this](int box) { FocusBox(box); },
                   .accepts = [this](int box, const QMimeData *data) { return DragAccepted(box, data); },
                   .click = [this](int box) { picGazou_Click(box); },
                   .drop = [this](int box, QDropEvent *de) { DropEvent(box, de); }})
{
    m_plan = std::make_unique<cPlanRoomDraw>();
    m_plan->SetDelay(m_s.settings.PlanDelay);
    // The install check is made once and kept as text in the Tag; the polling pass, PlanExists and
    // ClickImage compare it with "True".
    m_plan->SetTag(m_plan->IsInstall() ? QStringLiteral("True") : QStringLiteral("False"));
    // Single shot, because the pass starts the timer again at its own end: a slow pass delays the
    // next one instead of piling up timeouts.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { tmrInterval_Timer(); });

    cEstWidgets &w = m_w;
    for (int i = 0; i < kBoxes; ++i) {
        if (QLabel *box = Box(i)) {
            box->setText(QString());
            box->setAcceptDrops(true);
            // Without tracking, Qt sends move events only while a button is held down.
            box->setMouseTracking(true);
            box->installEventFilter(this);
        }
        if (QWidget *focus = w.W(EstCtl::txtDmyFocus(i)))
            focus->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbPicSlide(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbPicSlide_Click(i); });
    // The plan buttons are numbered 1 and 2 like the boxes they serve, so pbPlan_Click can use its
    // index as a box number.
    for (int i = 1; i <= 2; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbPlan(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbPlan_Click(i); });
    if (auto *c = w.As<QCheckBox>(EstCtl::chkButtonImage))
        connect(c, &QCheckBox::toggled, this, [this] { chkButtonImage_Click(); });
    if (auto *r = w.As<cRibbon>(EstCtl::rbnDrawView))
        connect(r, &cRibbon::Click, this, [this](bool &down) { rbnDrawView_Click(down); });
}

cEstMediaSlots::~cEstMediaSlots() = default;

// ---------------------------------------------------------------------------------------------------------------
// Small helpers

QLabel *cEstMediaSlots::Box(int box) const
{
    return m_w.As<QLabel>(::Box(box));
}

// Gives the Tag itself, in the form state and not on the widget, so callers can clear or set it.
// It holds the modification time of the file last drawn, or is empty when there is none or a
// redraw is due.
QString &cEstMediaSlots::TagOf(int box)
{
    return m_s.form.C(::Box(box)).Tag;
}

QString cEstMediaSlots::TagOf(int box) const
{
    return m_s.form.C(::Box(box)).Tag;
}

// The page shown is kept as text in the Tag of the first slide button. An empty or non-numeric Tag
// counts as page 0; the upper bound is not checked here, so users of the page tables check it
// themselves.
int cEstMediaSlots::PhotoPage() const
{
    bool ok = false;
    const int p = m_s.form.C(EstCtl::pbPicSlide(0)).Tag.trimmed().toInt(&ok);
    return ok ? p : 0;
}

// Anything but "1" gives page 0, so the result can index the two-page plan tables without a
// further check.
int cEstMediaSlots::PlanPage() const
{
    return m_s.form.C(EstCtl::pbMadoriSlide(0)).Tag.trimmed() == QLatin1String("1") ? 1 : 0;
}

// The fallback size lets the drawing code work with a real image size when the box has no widget.
QSize cEstMediaSlots::BoxSize(int box) const
{
    QLabel *b = Box(box);
    return b ? b->size() : QSize(84, 63);
}

QImage cEstMediaSlots::BoxImage(int box) const
{
    QLabel *b = Box(box);
    return b ? b->pixmap().toImage() : QImage();
}

// Turns a box into the slot number its file is stored under. Photo boxes 4 to 8 and plan boxes 1
// and 2 depend on the page shown; the others are their own slot, so box 10 is slot 10.
int cEstMediaSlots::SlotOf(int box) const
{
    if (box >= 4 && box <= 8)
        return EstSlotRules::GetPhotoPageSlotNumber(PhotoPage(), box);
    if (box == 1 || box == 2)
        return EstSlotRules::GetMadoriPageSlotNumber(PlanPage(), box);
    return box;
}

// Answers from the Tag, not from the disk: it tells what the last pass found, and a box whose Tag
// was just cleared counts as empty until the next pass.
bool cEstMediaSlots::HoldsFile(int box) const
{
    return !TagOf(box).isEmpty();
}

// The stored flags that locate a box's file; boxes 0, 3 and 9 do not depend on them.
void cEstMediaSlots::LocateFlags(int box, int &slot, bool &hp, qint32 &code) const
{
    const cImageSlots &s = m_s.form.Slots;
    slot = SlotOf(box);
    hp = false;
    code = 0;
    if (box >= 4 && box <= 8) {
        const int p = PhotoPage();
        // The page comes from a Tag and may lie outside the table; the flags then stay at false
        // and 0. Within it, the column is the box less 4, so box 6 reads column 2.
        if (p >= 0 && p < s.mPhotoKokaiOrigin.size()) {
            hp = s.mPhotoKokaiOrigin[p][std::size_t(box - 4)];
            code = s.mPhotoKaiinOrigin[p][std::size_t(box - 4)] ? 1 : 0;
        }
    } else if (box == 1 || box == 2) {
        // No range check is needed: PlanPage gives 0 or 1, and the box less 1 is 0 or 1 as well.
        hp = s.mMadoriKokaiOrigin[std::size_t(PlanPage())][std::size_t(box - 1)];
        code = s.mMadoriKaiinOrigin[std::size_t(PlanPage())][std::size_t(box - 1)] ? 1 : 0;
    } else if (box == 10) {
        hp = s.mMovieKokaiOrigin;
        code = s.mMovieKaiinOrigin ? 1 : 0;
    }
}

// Gathers once what the dialogs need to know about a box. The handlers change the copy: they put
// the folder last used into it, and ClickDrawing sets the slot to -1 to report a stop.
cEstMediaSlots::Context cEstMediaSlots::SlotContext(int box) const
{
    cEstFormState &f = m_s.form;
    Context c;
    c.number = qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo)));
    c.cls = qint32(Vb::Val(f.C(EstCtl::cobClass).Tag));
    LocateFlags(box, c.slot, c.upload, c.member);
    // LocateFlags leaves these three boxes at false and 0, so their flags come from the property's
    // general publishing settings instead.
    if (box == 0 || box == 3 || box == 9) {
        c.upload = f.mHpKoukai != 0;
        c.member = f.mKoukaiOption == 2 ? 1 : 0;
    }
    // Needs c.slot, which LocateFlags has just filled, as the folder is remembered by slot.
    c.folder = ReadImageFolder(c.slot);
    // Call type 2 and edit mode 3 both forbid changes; the same pair is tested in DragAccepted
    // and, for the plan buttons, in the polling pass.
    c.editable = f.MasterCallType != 2 && f.mEditMode != 3;
    c.dispCode = gBCodeMode == 0 ? QString() : f.C(EstCtl::txtBukkenCode).Tag;
    return c;
}

cEstImageViewMembers cEstMediaSlots::ViewerMembers(const Context &c) const
{
    const cEstSettingsPaths paths = cEstSettingsPaths::Current();
    cEstImageViewMembers m;
    m.SystemDataFile = paths.SysDat;
    m.DispCode = c.dispCode;
    m.symbol = m_s.form.mSyubetu;
    m.Number = c.number;
    m.ImgIndex = c.slot;
    m.Class = c.cls;
    m.ImgUpload = c.upload;
    m.ImgMember = c.member;
    m.TempDirectory = paths.TempFolder;
    // Opening and saving both start in the folder remembered for the slot.
    m.InitDirectory = m.OutputDirectory = c.folder;
    m.MailType = gOutlookMode;
    m.VantarSeries = true;
    return m;
}

cEstMovieMembers cEstMediaSlots::MovieMembers(const Context &c) const
{
    cEstMovieMembers m;
    m.DispCode = c.dispCode;
    m.symbol = m_s.form.mSyubetu;
    m.Number = c.number;
    m.Class = c.cls;
    m.ImgUpload = c.upload;
    m.ImgMember = c.member != 0;
    m.InitPath = c.folder;
    return m;
}

// Fills the members for one of two dialogs: the editor gets the publish flags of the slots and may
// save photos, the viewer gets the deadline date and the search settings file. ClickDrawing calls
// it anew before each dialog.
cEstDrawMembers cEstMediaSlots::DrawMembers(const Context &c, bool editor) const
{
    const cEstSettingsPaths paths = cEstSettingsPaths::Current();
    cEstDrawMembers m;
    m.DispCode = c.dispCode;
    m.symbol = m_s.form.mSyubetu;
    m.Number = c.number;
    m.Class = c.cls;
    m.SystemFile = paths.SysCfg;
    m.ColorFile = paths.SysInf;
    m.MailType = gOutlookMode;
    if (editor) {
        m.EditMode = 0;
        m.ImgUpload = m_s.form.Slots.GetSlotKoukaiFlags2();
        m.ImgMember = m_s.form.Slots.GetSlotGazouKoukaiCodes2();
        m.PhotoSave = true;
    } else {
        // The deadline is counted from today at each call, gDeadLine days ahead.
        m.DeadlineDate = Clock::Today().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd"));
        m.SearchSettingFile = paths.SysDat;
        m.PhotoSave = false;
    }
    return m;
}

// Keeps no count of nested calls, so a path that sets busy also has to end it before it returns,
// early returns included.
void cEstMediaSlots::SetBusy(bool busy)
{
    m_host.SetWindowEnabled(!busy);
}

// Copies the enabled state from the form state to the labels. The pass calls it once after its
// loop, so the boxes don't flicker through the false that each round begins with.
void cEstMediaSlots::PushSlotState()
{
    for (int i = 0; i < kBoxes; ++i)
        if (QLabel *b = Box(i))
            b->setEnabled(m_s.form.C(::Box(i)).Enabled);
}

// ---------------------------------------------------------------------------------------------------------------
// The polling pass and the drawing

void cEstMediaSlots::SetTimerEnabled(bool enabled)
{
    // Starting a running timer begins the 200 ms wait afresh.
    if (enabled)
        m_timer.start(200);
    else
        m_timer.stop();
}

// One polling pass over the boxes: find the file, redraw if it is newer, caption, then show or
// hide the plan buttons and the drawing ribbon. With no property read, the boxes are emptied and
// disabled.
void cEstMediaSlots::tmrInterval_Timer()
{
    m_timer.stop();
    cEstFormState &f = m_s.form;
    cImageObject &images = cImageObject::Program();
    const qint32 number = qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo)));
    const qint32 cls = qint32(Vb::Val(f.C(EstCtl::cobClass).Tag));
    const bool shown = number >= 1 && f.mReadResult == 0;
    const bool readOnly = f.MasterCallType == 2;
    const bool installed = m_plan->Tag() == QLatin1String("True");
    // Three entries so that box numbers 1 and 2 index it directly.
    std::array<bool, 3> plan{};
    bool drawing = false;
    for (int i = 0; i < kBoxes; ++i) {
        cControlState &state = f.C(::Box(i));
        // Starts as disabled and is set again below when a property is shown, so the caption drawn
        // at the end of the round sees the new state.
        state.Enabled = false;
        qint32 code = 0;
        if (!shown) {
            if (QLabel *b = Box(i))
                b->setFrameShape(QFrame::NoFrame);
            ClearBox(i);
        } else {
            int slot = 0;
            bool hp = false;
            LocateFlags(i, slot, hp, code);
            // Has to come before the paths are asked for: the look-ups take no kind of property,
            // and the image object is shared by the whole program.
            images.SetSymbolIndex(f.mSyubetu);
            // One look-up and one time a box: the drawing file for the drawing, the movie for the movie.
            const QString file = slot == 3    ? images.DrawPath(number)
                                 : slot == 10 ? images.MoviePath(number, cls, hp, code)
                                              : images.ImagePath(number, slot, cls, hp, code);
            const QFileInfo found(cImageObject::Existing(file));
            if (found.filePath().isEmpty() || !found.isFile()) {
                // An empty plan box offers its button for drawing a new plan, given that the
                // program is installed. A filled one offers it only when PlanExists finds a plan
                // behind the image.
                if (i == 1 || i == 2)
                    plan[std::size_t(i)] = installed && !readOnly;
                ClearBox(i);
            } else {
                // For the drawing, the look-up above tested the drawing file, but what is passed
                // on is the path of its image.
                const QString path = slot == 3 ? images.ImagePath(number, slot, cls, hp, code) : found.filePath();
                if (i == 1 || i == 2)
                    plan[std::size_t(i)] = PlanExists(number, slot, cls, hp, code);
                if (i == 3)
                    drawing = true;
                const QString time = Clock::Stamp(found.lastModified());
                // The tag holds "yyyy/MM/dd hh:mm:ss", which sorts as the times do.
                if (TagOf(i).isEmpty() || (!time.isEmpty() && time > TagOf(i))) {
                    DrawSlotThumbnail(path, i);
                    // Set after the drawing, because DrawSlotThumbnail clears the Tag through
                    // ClearBox.
                    TagOf(i) = time;
                }
            }
            // An empty box is enabled too, since it has to take clicks and drops for a first file.
            state.Enabled = true;
        }
        // Called on each round even when no thumbnail was drawn, as page, kind or flags may have
        // changed; it returns early when its key is the same.
        DrawSlotCaption(i, !TagOf(i).isEmpty(), code);
    }
    PushSlotState();
    const bool hidePlans = readOnly || f.mEditMode == 3;
    for (int i = 1; i <= 2; ++i)
        if (QWidget *b = m_w.W(EstCtl::pbPlan(i)))
            b->setVisible(plan[std::size_t(i)] && !hidePlans);
    if (QWidget *r = m_w.W(EstCtl::rbnDrawView))
        r->setVisible(drawing);
    // The wait runs from the end of the pass, so the program gets 200 ms for other work however
    // long the look-ups took.
    m_timer.start(200);
}

// Forgets the file and the thumbnail but leaves the label alone. The caption key contains whether
// there is a file, so the next DrawSlotCaption notices the change and paints the empty box.
void cEstMediaSlots::ClearBox(int box)
{
    TagOf(box).clear();
    if (!m_thumb[std::size_t(box)].isNull())
        m_thumb[std::size_t(box)] = QImage();
}

// Builds the thumbnail without its caption and keeps it in m_thumb. Nothing reaches the label
// here; DrawSlotCaption puts the picture on it.
void cEstMediaSlots::DrawSlotThumbnail(const QString &path, int box)
{
    ClearBox(box);
    const QSize size = BoxSize(box);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is stored below.
        QPainter p(&image);
        const bool preview = m_s.form.Checked(EstCtl::chkButtonImage);
        const int w = size.width(), h = size.height();
        if (preview) {
            if (box == 10) {
                // A movie is shown by the icon the system has for its file type, with the built-in
                // movie icon when there is none.
                QIcon icon = QFileIconProvider().icon(QFileInfo(path));
                QImage picture = icon.isNull() ? QImage() : icon.pixmap(32, 32).toImage();
                if (picture.isNull())
                    picture = EstSlotIcons::Resource(QStringLiteral("ID_ICON_MOVIE"));
                // Centres the 32-pixel icon: a box of 84 by 63 puts it at 26, 15.
                p.drawImage(QPoint((w - 32) / 2, (h - 32) / 2), picture);
            } else if (box == 3) {
                // The drawing box shows one of two fixed sheets chosen by the ribbon, not the
                // drawing itself, which is why a ribbon click has to clear this box's Tag.
                const QImage sheet =
                    EstSlotIcons::Resource(m_s.form.Checked(EstCtl::rbnDrawView) ? QStringLiteral("ID_THUMB_DRAWE")
                                                                                 : QStringLiteral("ID_THUMB_DRAW"));
                cImageKit().StrechFromhDC(sheet, sheet.width(), sheet.height(), p, w, h, 0, 0, true);
            } else {
                cImageKit().StrechFromFile(path, p, w, h, 0, 0, true);
            }
        } else {
            // Indexed by box number, so the order of the entries matters.
            static const char *const icons[] = {"ID_ICON_GENSI", "ID_ICON_PLAN",  "ID_ICON_PLAN",  "ID_ICON_DRAW",
                                                "ID_ICON_PHOTO", "ID_ICON_PHOTO", "ID_ICON_PHOTO", "ID_ICON_PHOTO",
                                                "ID_ICON_PHOTO", "ID_ICON_MAP",   "ID_ICON_MOVIE"};
            const QImage icon = EstSlotIcons::Resource(QString::fromLatin1(icons[box]));
            // The icon sits 2 pixels above the centre to leave room for the file name: in a box 63
            // high it starts at 13 instead of 15.
            cImageKit().StrechFromhDC(icon, icon.width(), icon.height(), p, icon.width(), icon.height(), (w - 32) / 2,
                                      (h - 32) / 2 - 2, false);
            // The drawing box names its image file, as the catalogue does.
            QString name = path;
            if (box == 3) {
                const cEstFormState &f = m_s.form;
                name = cImageObject::Program().ImagePath(qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo))), 3,
                                                         qint32(Vb::Val(f.C(EstCtl::cobClass).Tag)), false, 0);
            }
            PrintSlotFileName(p, name, box, Qt::black);
        }
    }
    m_thumb[std::size_t(box)] = image;
    ++m_drawCount[std::size_t(box)];
    // An empty key matches no caption, so the DrawSlotCaption call that follows has to compose the
    // box again with the new thumbnail.
    m_captionKey[std::size_t(box)].clear();
}

// Writes the bare file name in lower case below the place of the icon. In a box 63 high d is 15,
// so the text starts at 48 and has 15 pixels left.
void cEstMediaSlots::PrintSlotFileName(QPainter &p, const QString &path, int box, const QColor &colour) const
{
    QFont font = p.font();
    font.setPointSize(9);
    font.setBold(false);
    p.setFont(font);
    p.setPen(colour);
    const QSize size = BoxSize(box);
    const int d = (size.height() - 32) / 2;
    const QString name = QFileInfo(path).fileName().toLower();
    p.drawText(QRect(0, d + 33, size.width(), size.height() - d - 33), Qt::AlignHCenter | Qt::AlignTop, name);
}

// Lays title and marks over a copy of the thumbnail and puts the result on the label. The pass
// calls it five times a second or less for each box, so it first compares a key made of what the
// picture depends on.
void cEstMediaSlots::DrawSlotCaption(int box, bool hasFile, qint32 code)
{
    cEstFormState &f = m_s.form;
    const bool enabled = f.C(::Box(box)).Enabled;
    const QString text = EstSlotRules::SlotCaption(box, PhotoPage(), PlanPage(), f.mSyubetu);
    // Boxes 0, 3 and 9 have no member flag of their own, so they don't get the mark.
    const bool member = code == 1 && box != 0 && box != 3 && box != 9;
    const bool map = box == 9 && f.GoogleMap;
    // Whatever changes the look of the box has to be part of this key, or the label would keep the
    // old picture. A new thumbnail is not in it; DrawSlotThumbnail clears the stored key instead.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(text).arg(enabled).arg(hasFile).arg(member).arg(map);
    // Comes before the early return, so the map's ribbon follows its flag even when the caption
    // itself is unchanged.
    if (box == 9 && f.C(EstCtl::spKaiin(9)).Checked != f.GoogleMapKaiin) {
        f.SetRibbon(EstCtl::spKaiin(9), f.GoogleMapKaiin);
        m_host.Refresh();
    }
    if (key == m_captionKey[std::size_t(box)])
        return;
    m_captionKey[std::size_t(box)] = key;

    const QSize size = BoxSize(box);
    // Works on a copy: painting into the kept thumbnail would leave the old title under the next
    // one.
    QImage image = m_thumb[std::size_t(box)].isNull() ? QImage(size, QImage::Format_ARGB32_Premultiplied)
                                                      : m_thumb[std::size_t(box)].copy();
    if (m_thumb[std::size_t(box)].isNull())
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
    // White stands for a disabled box, green for one with a file, yellow for an empty one. The
    // black text drawn one pixel lower and to the right gives the title its shadow.
    const QColor state = !enabled ? QColor(Qt::white) : hasFile ? QColor(0, 255, 0) : QColor(255, 255, 0);
    p.setPen(state);
    p.drawText(QRect(0, 0, t.width(), t.height()), Qt::AlignLeft | Qt::AlignTop, text);
    p.setRenderHint(QPainter::Antialiasing);
    // In a box 84 wide the centre is at 74, and the radius of 7 spans 67 to 81. Both marks can
    // share the place: the map mark belongs to box 9, which never has the member mark.
    const QPoint centre(size.width() - 10, 7);
    if (member) {
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 255, 255));
        p.drawEllipse(centre, 7, 7);
    }
    if (map) {
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 192, 128));
        p.drawEllipse(centre, 7, 7);
        QFont small = font;
        small.setPointSize(9);
        p.setFont(small);
        p.drawText(QPoint(size.width() - 14, 2 + p.fontMetrics().ascent()), QStringLiteral("G"));
    }
    // The painter has to let go of the image before it is turned into a pixmap.
    p.end();
    if (QLabel *b = Box(box))
        b->setPixmap(QPixmap::fromImage(image));
}

// Draws the map at once when its image exists. The Tag is left empty by the drawing, so the next
// pass draws the box again and stores the file's time.
void cEstMediaSlots::RefreshMapSlot()
{
    const cEstFormState &f = m_s.form;
    const QString path = cImageObject::Program().ImagePath(qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo))), 9,
                                                           qint32(Vb::Val(f.C(EstCtl::cobClass).Tag)), false, 0);
    if (!cImageObject::Existing(path).isEmpty())
        DrawSlotThumbnail(path, 9);
}

// ---------------------------------------------------------------------------------------------------------------
// Switches, pages and the floor-plan program

void cEstMediaSlots::chkButtonImage_Click()
{
    cEstFormState &f = m_s.form;
    f.C(EstCtl::chkButtonImage).Text =
        f.Checked(EstCtl::chkButtonImage) ? QStringLiteral("プレビュー") : QStringLiteral("アイコン");
    if (auto *c = m_w.As<QCheckBox>(EstCtl::chkButtonImage))
        c->setText(f.C(EstCtl::chkButtonImage).Text);
    // The files have not changed, only the way they are shown, so without this the time check in
    // the pass would keep the old thumbnails.
    for (int i = 0; i < kBoxes; ++i)
        TagOf(i).clear();
}

void cEstMediaSlots::rbnDrawView_Click(bool down)
{
    cEstFormState &f = m_s.form;
    f.C(EstCtl::rbnDrawView).Checked = down;
    f.C(EstCtl::rbnDrawView).Text = down ? QStringLiteral("簡易") : QStringLiteral("通常");
    if (auto *r = m_w.As<cRibbon>(EstCtl::rbnDrawView))
        r->setText(f.C(EstCtl::rbnDrawView).Text);
    TagOf(3).clear();
}

// Button 0 goes one page on, button 1 one page back. A step outside 0 to the last page is ignored:
// with last page 2 shown, button 0 asks for 3 and nothing changes.
void cEstMediaSlots::pbPicSlide_Click(int index)
{
    cWaitCursor busy;
    cEstFormState &f = m_s.form;
    const int page = PhotoPage() + (index == 0 ? 1 : -1);
    const int last = f.Slots.LastPhotoPage();
    if (page < 0 || page > last)
        return;
    f.C(EstCtl::pbPicSlide(0)).Tag = QString::number(page);
    f.C(EstCtl::pbPicSlide(0)).Enabled = page != last;
    f.C(EstCtl::pbPicSlide(1)).Enabled = page != 0;
    for (int c = 0; c < 5; ++c) {
        // The ribbons show the flags as they stand in the form, while LocateFlags finds the files
        // by the Origin tables.
        f.SetRibbon(EstCtl::spHP(c + 4), f.Slots.mPhotoKokai[page][std::size_t(c)]);
        f.SetRibbon(EstCtl::spKaiin(c + 4), f.Slots.mPhotoKaiin[page][std::size_t(c)]);
        // The boxes now stand for other slots. A file on the new page may be older than the one
        // shown before, and the time check would then keep the wrong picture.
        TagOf(c + 4).clear();
    }
    // The record commands read the page from their own context, so it has to move together with
    // the button's Tag.
    m_s.ctx.mPhotoPage = page;
    m_host.Refresh();
}

// Also points m_plan at the plan and its image, and a following Run works on those paths;
// ClickImage calls it for that alone. An error while asking counts as no plan, and so does a
// missing installation.
bool cEstMediaSlots::PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member)
{
    const cImageObject &images = cImageObject::Program();
    m_plan->SetPlanPath(images.PlanPath(number, slot));
    m_plan->SetImagePath(images.ImagePath(number, slot, cls, upload, member));
    bool using_ = false;
    Err::Catch([&] { using_ = m_plan->IsUsing(); }, [](const TvError &) {});
    return using_ && m_plan->Tag() == QLatin1String("True");
}

void cEstMediaSlots::ConvertRoomDrawImage(const QString &imagePath)
{
    // An error is shown with its number and text and goes no further, so the callers carry on and
    // redraw the box.
    Err::Catch([&] { cImageKit::ConvertPlanBitmap(imagePath); },
               [](const TvError &e) {
                   Prompt::MsgBox(QString::number(e.Number()) + QStringLiteral("\r\n") + e.Description(),
                                  Mb::OKOnly | Mb::Critical, QString());
               });
}

void cEstMediaSlots::pbPlan_Click(int index)
{
    cEstFormState &f = m_s.form;
    int slot = 0;
    bool hp = false;
    qint32 code = 0;
    LocateFlags(index, slot, hp, code);
    const qint32 number = qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo)));
    const qint32 cls = qint32(Vb::Val(f.C(EstCtl::cobClass).Tag));
    // The pass calls PlanExists for the plan boxes and would point m_plan at another file between
    // here and Run.
    m_timer.stop();
    SetBusy(true);
    if (PlanExists(number, slot, cls, hp, code)) {
        m_host.HideWindow();
        // Check is read as true while the image is missing. Missing before and present after means
        // the plan program made a new image, which is then entered in the database; an image that
        // was there before is only redrawn.
        const bool missing = cImageObject::Program().Check(number, slot, cls, hp, code);
        if (!m_plan->Run()) {
            // A zero result from Run is the case in which there is an image to convert.
            ConvertRoomDrawImage(m_plan->ImagePath());
            if (!cImageObject::Program().Check(number, slot, cls, hp, code) && missing) {
                cImageObject::Program().PhotoData_DBTroku(number, hp, code, slot);
                UpdateGazouCode(number, slot, cls, QStringLiteral("1"), QStringLiteral("間取保存-RoomDraw"));
            }
            TagOf(index).clear();
        }
    }
    // Reached on both paths, also when no plan was found and the window was never hidden.
    m_host.ShowWindow();
    SetBusy(false);
    m_timer.start(200);
}

// ---------------------------------------------------------------------------------------------------------------
// Mouse, click and drop

bool cEstMediaSlots::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const QString name = widget->objectName();
    if (const int box = EstCtl::txtDmyFocus.IndexOf(name); box >= 0) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // The box's own edit menu never shows: a one-entry hint tells whether a property is there to work on.
            const bool on = Box(box) && Box(box)->isEnabled();
            if (!m_hint) {
                // Made at the first right click and used again afterwards; the window is its
                // parent and deletes it.
                m_hint = new QMenu(&m_host.Window());
                m_hint->setObjectName(QStringLiteral("mnuDummy"));
                m_hint->addAction(QStringLiteral("未設定"))->setObjectName(QStringLiteral("mnuDummy_Focus"));
            }
            m_hint->actions().constFirst()->setText(on ? QStringLiteral(" ")
                                                       : QStringLiteral("(物件を選択してください)"));
            m_hint->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        // Swallows the menu request as well, otherwise the field's own menu would open besides the
        // hint.
        if (event->type() == QEvent::ContextMenu)
            return true;
        return false;
    }
    const int box = EstCtl::picGazou.IndexOf(name);
    if (box < 0)
        return false;
    // A box is disabled while no property is shown. The box's own state keeps its input from here; the record's is
    // asked too, as the box follows it only when the handler that changed it has ended (a message it shows waits).
    if (!m_s.form.C(::Box(box)).Enabled && cApplication::IsControlInput(event->type()))
        return false;
    return m_boxEvents.Filter(static_cast<QLabel *>(widget), box, event);
}

void cEstMediaSlots::FocusBox(int box) const
{
    if (QWidget *f = m_w.W(EstCtl::txtDmyFocus(box)))
        f->setFocus(Qt::MouseFocusReason);
}

// Any number of files may come: the first is taken when it is a local one.
void cEstMediaSlots::DropEvent(int box, QDropEvent *de)
{
    FocusBox(box);
    const QList<QUrl> urls = de->mimeData() ? de->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        de->ignore();
        return;
    }
    // Reports a copy to the program the file was dragged from; told of a move, it might delete its
    // file.
    de->setDropAction(Qt::CopyAction);
    de->accept();
    Drop(box, urls.first().toLocalFile());
}

void cEstMediaSlots::picGazou_Click(int box)
{
    FocusBox(box);
    // Asked once and then the press is forgotten, so one press cannot count for two clicks.
    // Without a finished click the box only takes the focus.
    const bool taken = m_boxEvents.TakeClick();
    m_boxEvents.ForgetPressed();
    if (!taken)
        return;
    cEstFormState &f = m_s.form;
    if (f.Text(EstCtl::txtBukkenNo).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("画像呼出"));
        return;
    }
    // Not const: the handlers write the folder, and for a stopped drawing the slot, back into it.
    Context c = SlotContext(box);
    {
        WindowBusy busy(m_host.Window());
        SetBusy(true);
        if (box == 3) {
            ClickDrawing(c);
            // ClickDrawing has already enabled the window again, and returning here also skips the
            // saving of a folder under slot -1. The destructor of busy resets the pointer.
            if (c.slot < 0) // the user stopped at the question
                return;
        } else if (box == 9) {
            ClickMap(c);
        } else if (box == 10) {
            ClickMovie(c);
        } else {
            ClickImage(box, c);
        }
        // An empty folder means there is nothing to remember, and the stored one stays.
        if (!c.folder.isEmpty())
            SaveImageFolder(c.slot, c.folder);
        // The map handler brings the window back itself where it needs to.
        if (box != 9)
            m_host.ShowWindow();
        SetBusy(false);
    }
}

// Loops between viewer and editor until one of them reports the end. A box that is empty and not
// editable opens nothing.
void cEstMediaSlots::ClickDrawing(Context &c)
{
    IEstDrawView *view = EstNeighbours().drawView;
    IEstDrawEdit *edit = EstNeighbours().drawEdit;
    // The drawing is made from the stored record, so unsaved changes would be missing from it. The
    // question has No as its default, and No stops the click.
    if (cEstModified::IsRecordModified(m_s.ctx, m_s.form.mEditMode)) {
        const int answer = Prompt::MsgBox(
            QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は図面に"
                           "反映されません。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
            Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("変更内容未登録"));
        if (answer == Mb::No) {
            SetBusy(false);
            c.slot = -1;
            return;
        }
    }
    const qint32 owner = m_host.WindowHandle();
    const bool filled = HoldsFile(3);
    // A stored drawing needs the viewer alone until the user asks to edit it; a new one needs both.
    if (filled && view) {
        for (;;) {
            view->SetMembers(DrawMembers(c, false));
            const int styles = c.editable ? 0 : 2;
            const int types = m_s.form.Checked(EstCtl::rbnDrawView) ? 1 : 0;
            // A result of 0 closes the viewer for good; any other asks for the editor, after which
            // the viewer opens again with fresh members. Without an editor the loop ends after one
            // view.
            if (view->ViewDlg(styles, types, owner) == 0 || !edit)
                break;
            edit->SetMembers(DrawMembers(c, true));
            edit->EditDlg(owner, gDrawEditAspect, true);
        }
    } else if (!filled && c.editable && view && edit) {
        // False for the first opening, true once the user has come back from the viewer. The loop
        // above passes true from the start, as its viewer was open before.
        bool relocate = false;
        for (;;) {
            edit->SetMembers(DrawMembers(c, true));
            if (edit->EditDlg(owner, gDrawEditAspect, relocate) == -1)
                break;
            view->SetMembers(DrawMembers(c, false));
            if (view->ViewDlg(0, 0, owner) == 0)
                break;
            relocate = true;
        }
    }
    // The dialogs were given this file as their colour file, so the program's own colours are read
    // again in case they were changed there.
    TvFile::ReadColorSettings(cEstSettingsPaths::Current().SysInf);
}

void cEstMediaSlots::ClickMovie(Context &c)
{
    IEstMoviePlayer *player = MoviePlayer();
    if (HoldsFile(10)) {
        player->SetMembers(MovieMembers(c));
        player->ViewDlg(m_host.WindowHandle(), c.editable);
    } else if (c.editable) {
        // Changes c.folder to the folder of the chosen file, so MovieMembers has to be called
        // after it for the player to start there.
        const QString path = SelectMovieFile(c.folder);
        if (!path.isEmpty()) {
            player->SetMembers(MovieMembers(c));
            c.folder = player->OpenDlg(m_host.WindowHandle(), path);
        }
    }
}

// Takes the registered player if there is one, else the window's own dialog, made at first use.
// The result is never null, so callers don't check it; it stays owned elsewhere and must not be
// deleted by them.
IEstMoviePlayer *cEstMediaSlots::MoviePlayer()
{
    if (IEstMoviePlayer *player = EstNeighbours().moviePlayer)
        return player;
    // The dialog keeps its state from one opening to the next.
    if (!m_movie)
        m_movie = std::make_unique<dMoviePlay>(&m_host.Window());
    return m_movie.get();
}

QString cEstMediaSlots::SelectMovieFile(QString &folder)
{
    // A remembered folder may have gone since; the temp folder takes its place.
    const QString start = QFileInfo(folder).isDir() ? folder : cEstSettingsPaths::Current().TempFolder;
    const QString filter =
        QStringLiteral("再生可能なﾑｰﾋﾞｰﾌｧｲﾙ (*.mpeg;*.mpg;*.avi;*.wmv;*.egg)|*.mpeg;*.mpg;*.avi;*.wmv;*.egg|") +
        QStringLiteral("mpegﾌｧｲﾙ (*.mpeg;*.mpg)|*.mpeg;*.mpg|") + QStringLiteral("aviﾌｧｲﾙ (*.avi)|*.avi|") +
        QStringLiteral("wmvﾌｧｲﾙ (*.wmv)|*.wmv|") + QStringLiteral("egg photoﾌｧｲﾙ (*.egg)|*.egg");
    const QString path = Prompt::Get()->ChooseOpenFile(QString(), start, filter);
    // A file dialog can change the working directory of the whole program, so it is set back
    // whether or not a file was chosen.
    QDir::setCurrent(gAppPath);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    // Set only after a file was really chosen: "D:/clips/a.wmv" gives "D:/clips/". On a cancel the
    // caller's folder stays as it was.
    folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    return path;
}

// A filled box opens the viewer, an empty one the open dialog, provided changes are allowed. Plan
// boxes get a loop of their own, because their viewer can send the user on to the plan program.
void cEstMediaSlots::ClickImage(int box, Context &c)
{
    IEstImageViewer *viewer = EstNeighbours().imageViewer;
    const bool filled = HoldsFile(box);
    if (!filled && !c.editable)
        return;
    if (!viewer)
        return;
    viewer->SetMembers(ViewerMembers(c));
    const qint32 owner = m_host.WindowHandle();
    if (filled && (box == 1 || box == 2)) {
        // Keeps the pass from resetting the paths in m_plan while the viewer and the plan program
        // are in use.
        m_timer.stop();
        const bool offer = c.editable && m_plan->Tag() == QLatin1String("True");
        for (;;) {
            // A result of -1 asks for the plan program; any other ends the loop.
            if (viewer->ViewDlg(owner, c.editable, offer) != -1)
                break;
            m_host.HideWindow();
            // Slot and flags are read back from the viewer, not taken from c, so the plan opened
            // is that of the image the viewer now stands on.
            const qint32 slot = viewer->ImgIndex();
            PlanExists(c.number, slot, c.cls, viewer->ImgUpload(), viewer->ImgMember());
            // After a Run that gives an image the loop ends, otherwise the viewer opens again. The
            // hidden window is shown again by picGazou_Click.
            if (!m_plan->Run()) {
                ConvertRoomDrawImage(m_plan->ImagePath());
                TagOf(box).clear();
                break;
            }
        }
        m_timer.start(200);
    } else if (filled) {
        viewer->ViewDlg(owner, c.editable, false);
    } else {
        viewer->SetAllowAllFiles(m_s.settings.AllFiles == 0);
        c.folder = viewer->OpenDlg(owner, QString());
    }
}

// Chooses between the image viewer and the map program by the area setting. With an image present
// and a map program set, the user is asked first, and No, the default, opens the image.
void cEstMediaSlots::ClickMap(Context &c)
{
    IEstImageViewer *viewer = EstNeighbours().imageViewer;
    if (viewer)
        viewer->SetMembers(ViewerMembers(c));
    // Trimmed and in capitals, so the comparison below does not depend on how the setting was
    // typed. A code that is neither empty nor known starts nothing.
    const QString code = gMapSettings.Area.trimmed().toUpper();
    const qint32 owner = m_host.WindowHandle();
    const bool filled = HoldsFile(9);
    auto view = [&](bool edit) {
        if (viewer)
            viewer->ViewDlg(owner, edit, false);
    };
    if (filled) {
        if (!code.isEmpty() && c.editable) {
            const int answer =
                Prompt::MsgBox(QStringLiteral("地図画像が登録されていますが、地図アプリを起動しますか？"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("確認"));
            if (answer == Mb::No)
                view(true);
            else if (code == QLatin1String("MAPPLE"))
                RunMapLauncher(c, true);
        } else {
            view(c.editable);
        }
        return;
    }
    if (!c.editable)
        return;
    if (code.isEmpty()) {
        if (viewer)
            c.folder = viewer->OpenDlg(owner, QString());
        m_host.ShowWindow();
    } else if (code == QLatin1String("MAPPLE")) {
        RunMapLauncher(c, false);
    }
}

// Runs the map program with the window hidden, then reads its result file and shows the image. The
// viewer must have had its members set beforehand, as ClickMap does.
void cEstMediaSlots::RunMapLauncher(const Context &c, bool withImage)
{
    cEstFormState &f = m_s.form;
    cImageObject &images = cImageObject::Program();
    const QString image = images.ImagePath(c.number, 9, c.cls, c.upload, c.member);
    // Kept with milliseconds to tell afterwards whether the program wrote the image. A missing
    // file gives an empty text, so a newly made one counts as changed too.
    const QString before = QFileInfo(image).lastModified().toString(Qt::ISODateWithMs);
    const QString program = EstSlotRules::MapLauncherProgram(gAppPath);
    const QStringList args = EstSlotRules::MapLauncherArguments(
        f.Text(EstCtl::txtBukkenNo), f.Text(EstCtl::txtBukkenCode), f.Text(EstCtl::txtBukken),
        f.Text(EstCtl::txtAddress1), f.Text(EstCtl::txtAddress2), gComputerName, images.SymbolString(), gBCodeMode);
    m_host.HideWindow();
    const OutsideProgram::Result r = OutsideProgram::Run(program, args, -1, gAppPath);
    m_host.ShowWindow();
    if (!r.started) {
        // Nothing ran, so nothing can be said about the map position: the flags stay as they are.
        Prompt::MsgBox(OutsideProgram::Describe(program, r), Mb::OKOnly | Mb::Critical, QStringLiteral("地図"));
        return;
    }
    // Comes before the viewer opens, so the map flags are already up to date behind it.
    ReadMapLauncherResult();
    IEstImageViewer *viewer = EstNeighbours().imageViewer;
    if (withImage) {
        // An image that was there before is shown only when the program has changed it.
        if (QFileInfo(image).lastModified().toString(Qt::ISODateWithMs) != before && viewer)
            viewer->ViewDlg(m_host.WindowHandle(), true, false);
    } else if (QFileInfo::exists(image)) {
        // An error while recording the new image is swallowed, and the viewer still opens.
        Err::Catch([&] { cEstStore::AddMapImage(c.number); }, [](const TvError &) {});
        if (viewer)
            viewer->ViewDlg(m_host.WindowHandle(), true, false);
    }
    if (f.MasterCallType == 0)
        m_host.HenshubiUpdate(false);
}

// Takes the map flags from the last line of the result file and deletes the file. No file means no
// position was set, and both flags go off; a file that cannot be opened leaves them as they were.
void cEstMediaSlots::ReadMapLauncherResult()
{
    cEstFormState &f = m_s.form;
    const QString path = EstSlotRules::MapResultPath(gAppPath, gComputerName, f.Text(EstCtl::txtBukkenNo));
    QFile file(path);
    if (!file.exists()) {
        f.GoogleMap = f.GoogleMapKaiin = false;
        RefreshMapSlot();
        // Forces the caption to be painted again in the next pass, so the map mark follows the
        // flag.
        m_captionKey[9].clear();
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = Cp932::Decode(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    // Splitting a text that ends in a line break leaves an empty last piece: "a\r\nb\r\n" gives
    // "a\r", "b\r" and "". Dropping it and then the "\r" leaves "b".
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString last = lines.isEmpty() ? QString() : lines.last();
    if (last.endsWith(QLatin1Char('\r')))
        last.chop(1);
    EstSlotRules::ApplyMapResult(last, f.GoogleMap, f.GoogleMapKaiin);
    // Removed once read, so the next run does not take an old result for its own.
    QFile::remove(path);
    m_captionKey[9].clear();
}

// Decides while dragging whether a box takes the data: exactly one local file, changes allowed,
// and an extension that suits the box. CheckDropExtension gives 0 for a suitable one.
bool cEstMediaSlots::DragAccepted(int box, const QMimeData *data) const
{
    const cEstFormState &f = m_s.form;
    if (!data || !data->hasUrls() || f.MasterCallType == 2 || f.mEditMode == 3)
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return false;
    return EstSlotRules::CheckDropExtension(box, urls.first().toLocalFile(), cImageKit().OpenExt()) == 0;
}

void cEstMediaSlots::Drop(int box, const QString &file)
{
    cEstFormState &f = m_s.form;
    Context c = SlotContext(box);
    const qint32 owner = m_host.WindowHandle();
    // The early returns below go through this, or the window would stay disabled; the pointer is
    // reset by the destructor of busy.
    auto stop = [&] { SetBusy(false); };
    {
        WindowBusy busy(m_host.Window());
        SetBusy(true);
        // Tested again here, because DropEvent passes the first file on without looking at its
        // extension.
        if (EstSlotRules::CheckDropExtension(box, file, cImageKit().OpenExt()) == 0) {
            if (box == 10 && f.MasterCallType != 2) {
                if (HoldsFile(10) &&
                    Prompt::MsgBox(QStringLiteral("既に動画が存在します。よろしいですか？"),
                                   Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("動画登録")) == Mb::No)
                    return stop();
                IEstMoviePlayer *player = MoviePlayer();
                player->SetMembers(MovieMembers(c));
                c.folder = player->OpenDlg(owner, file);
            } else if (box != 10 && c.editable) {
                if (HoldsFile(box) &&
                    Prompt::MsgBox(QStringLiteral("既に画像が存在します。よろしいですか？"),
                                   Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像登録")) == Mb::No)
                    return stop();
                // A second question, after the one about replacing: an image made by the plan
                // program can no longer be edited there once another file has taken its place.
                if ((box == 1 || box == 2) && HoldsFile(box) &&
                    PlanExists(c.number, c.slot, c.cls, c.upload, c.member) &&
                    Prompt::MsgBox(
                        QStringLiteral("既に登録されている画像はルームドローで作成されたファイルです。\r\n"
                                       "新しい画像を上書きするとルームドローでの編集はできなくなります。\r\n\r\n"
                                       "よろしいですか？"),
                        Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("上書き確認")) == Mb::No)
                    return stop();
                if (IEstImageViewer *viewer = EstNeighbours().imageViewer) {
                    viewer->SetMembers(ViewerMembers(c));
                    viewer->SetAllowAllFiles(m_s.settings.AllFiles == 0);
                    c.folder = viewer->OpenDlg(owner, file);
                }
            }
        }
        // Reached also when the extension was refused; the folder is then the stored one, written
        // back unchanged.
        if (!c.folder.isEmpty())
            SaveImageFolder(c.slot, c.folder);
        if (QLabel *b = Box(box))
            b->setFrameShape(QFrame::NoFrame);
        m_host.ShowWindow();
        SetBusy(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Folders

QString cEstMediaSlots::ReadImageFolder(int slot) const
{
    return EstSlotRules::ReadImageFolder(cEstSettingsPaths::Current().SysEnv, gAppPath, slot);
}

void cEstMediaSlots::SaveImageFolder(int slot, const QString &folder) const
{
    EstSlotRules::SaveImageFolder(cEstSettingsPaths::Current().SysEnv, m_s.settings.FolderRegMode, slot, folder);
}

// ---------------------------------------------------------------------------------------------------------------
// Call-backs

void cEstMediaSlots::HandPictMastTables(bool photosOnly)
{
    IEstPictMast *pict = m_host.PictMast();
    if (!pict || !pict->IsLoaded())
        return;
    const cImageSlots &s = m_s.form.Slots;
    pict->ThumsPhotoArry(s.mPhotoKokaiOrigin);
    pict->ThumsPhotoKokai(s.mPhotoKaiinOrigin);
    if (photosOnly)
        return;
    pict->ThumsMadoriArry(s.mMadoriKokaiOrigin);
    pict->ThumsMadoriKokai(s.mMadoriKaiinOrigin);
}

// Follows a change of one picture: stamps the property, shows the new edit date, informs the
// thumbnail window, writes the log and, when the list is in use, fills it again.
void cEstMediaSlots::UpdateGazouCode(qint32 nNumber, qint32 nIndex, qint32 nClass, const QString &sBit,
                                     const QString &sAct)
{
    Q_UNUSED(nClass);
    Q_UNUSED(sBit);
    cEstFormState &f = m_s.form;
    // The 原紙, drawing and map slots are not the published data the mark is for.
    const bool marks = nIndex != 0 && nIndex != 3 && nIndex != 9;
    // Without a returned time the date on the form stays as it is.
    if (const std::optional<QDateTime> now = EstEditStamp::PictureChanged(nNumber, marks))
        f.SetText(EstCtl::txtHDate, now->date().toString(QStringLiteral("yy/MM/dd")));
    IEstPictMast *pict = m_host.PictMast();
    const bool pictLoaded = pict && pict->IsLoaded();
    HandPictMastTables(false);
    mLogData::WriteLog(gLoggingEnabled, sAct, QStringLiteral("物件マスタ"),
                       QStringLiteral("画像No-") + QString::number(nIndex),
                       QStringLiteral("物件No-") + QString::number(nNumber));
    // With the thumbnail window open or a call type other than 0, the list is not filled again and
    // a refresh of the form is enough.
    if (pictLoaded || f.MasterCallType != 0) {
        m_host.Refresh();
        return;
    }
    cWaitCursor busy;
    // The position has to be stored before the refill and restored after it, with the same mode,
    // for the cursor to stay on the property shown.
    m_host.StoreCursorPosition(2);
    m_host.DBQuery_Search(m_host.MakeQuery(), false, false);
    m_host.RestoreCursorPosition(2);
    m_host.Refresh();
}

// Takes the index of the last page, not the number of pages: 2 leaves rows 0 to 2.
void cEstMediaSlots::ResizePhotoRows(int lastRow, bool keep)
{
    m_s.form.Slots.ResizePhotoTables(lastRow, keep);
}

void cEstMediaSlots::UpdateGazouScroll_Add(qint32 nNumber, qint32 nIndex)
{
    Q_UNUSED(nNumber);
    // Photo slots are 4 to 8 and those from 13 up; other slots have no pages to add.
    if (!((nIndex >= 4 && nIndex <= 8) || nIndex >= 13))
        return;
    cEstFormState &f = m_s.form;
    cImageSlots &s = f.Slots;
    const int order = cImageSlots::Photo_OrderNumber(nIndex);
    // Order numbers start at 0 and a page holds five. With last page 1 there are ten places, so
    // order 9 still fits and order 10 needs a new page.
    if (order < 5 * (s.LastPhotoPage() + 1))
        return;
    const int last = EstSlotRules::LastPhotoRowFor(order);
    for (int r = s.LastPhotoPage() + 1; r <= last; ++r) {
        // The row has to exist before it is filled, and the flags of the earlier pages are kept.
        ResizePhotoRows(r, true);
        s.mPhotoKokai[r].fill(true);
        s.mPhotoKokaiOrigin[r].fill(true);
        s.mPhotoKaiinOrigin[r].fill(f.mKoukaiOption == 2);
        // The page shown lies before the one just added, so there is now always a page to go on
        // to.
        f.C(EstCtl::pbPicSlide(0)).Enabled = true;
        f.C(EstCtl::pbPicSlide(1)).Enabled = PhotoPage() != 0;
    }
    m_host.Refresh();
}

// After a photo is deleted, cuts the page tables to what the highest remaining order number needs
// and moves off a page that is gone. An error from the database ends the call without a refresh.
void cEstMediaSlots::UpdateGazouScroll_Delete(qint32 nNumber, qint32 nIndex, bool ThumsFlg)
{
    Q_UNUSED(nNumber);
    cEstFormState &f = m_s.form;
    if ((nIndex >= 4 && nIndex <= 8) || nIndex >= 13) {
        const bool ok = Err::Catch(
            [&] {
                const int m = cEstStore::MaxPhotoOrder(qint32(Vb::Val(f.C(EstCtl::txtBukkenNo).Tag)));
                const int last = EstSlotRules::LastPhotoRowFor(m);
                const int former = f.Slots.LastPhotoPage();
                ResizePhotoRows(last, true);
                if (last < former) {
                    f.C(EstCtl::pbPicSlide(0)).Enabled = true;
                    f.C(EstCtl::pbPicSlide(1)).Enabled = PhotoPage() != 0;
                    // With four pages, last index 3, cut to last index 1, a user on page 2 is
                    // moved to page 1 and the forward button goes off.
                    if (PhotoPage() >= last) {
                        f.C(EstCtl::pbPicSlide(0)).Enabled = false;
                        f.C(EstCtl::pbPicSlide(0)).Tag = QString::number(last);
                        m_s.ctx.mPhotoPage = last;
                        // The page now shown, as its page button shows it: its ribbons, its boxes drawn anew.
                        for (int c = 0; c < 5; ++c) {
                            f.SetRibbon(EstCtl::spHP(c + 4), f.Slots.mPhotoKokai[last][std::size_t(c)]);
                            f.SetRibbon(EstCtl::spKaiin(c + 4), f.Slots.mPhotoKaiin[last][std::size_t(c)]);
                            TagOf(c + 4).clear();
                        }
                    }
                }
            },
            [](const TvError &) {});
        if (!ok)
            return;
    }
    if (ThumsFlg) {
        if (IEstPictMast *pict = m_host.PictMast()) {
            pict->ThumsPhotoArry(f.Slots.mPhotoKokaiOrigin);
            pict->ThumsPhotoKokai(f.Slots.mPhotoKaiinOrigin);
            pict->ThumsMastRefresh(false);
        }
    }
    m_host.Refresh();
}

// Rebuilds the flags after a drop of several pictures: plans with Mode 1, photos otherwise. The
// order matters: defaults first, then the stored flags over them, then the ribbons and the
// thumbnail window, which read the result.
void cEstMediaSlots::UpdateDragAndDropScroll_Add(int Mode, bool ActionMode, const QString &strIndex)
{
    Q_UNUSED(ActionMode);
    Q_UNUSED(strIndex);
    cEstFormState &f = m_s.form;
    const int option = f.mKoukaiOption;
    if (Mode == 1) {
        f.Slots.ResetMadoriFlags(option);
    } else {
        // The photo tables get their size before their defaults, as the number of pages may have
        // changed.
        f.ResizePhotoFlagTables();
        f.Slots.ResetPhotoFlags(option);
    }
    f.Slots.ReadImagePublishFlags(qint32(Vb::Val(f.Text(EstCtl::txtBukkenNo))), Mode == 1 ? 1 : 2);
    f.RefreshSlotPublishRibbons(Mode);
    HandPictMastTables(false);
    if (Mode == 2) {
        // Makes the next pass draw the photo boxes again, whatever the times of the new files are.
        for (int i = 4; i <= 8; ++i)
            TagOf(i).clear();
        // No page was chosen yet, so the first one is set, and there is none before it to go back
        // to.
        if (f.C(EstCtl::pbPicSlide(0)).Tag.isEmpty()) {
            f.C(EstCtl::pbPicSlide(0)).Tag = QStringLiteral("0");
            f.C(EstCtl::pbPicSlide(1)).Enabled = false;
        }
    } else {
        TagOf(1).clear();
        TagOf(2).clear();
    }
    m_host.Refresh();
}
