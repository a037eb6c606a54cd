/*
 * Runs a modal movie player around one command-driven device, m_mci. PrepareMovie opens a file on
 * trial and closes it again, noting the chosen file in mSourcePath and the file to play in
 * mPlayPath; pbPlay_Click then opens mPlayPath for playing. A 100 ms single-shot timer, restarted
 * after each tick, copies the device's mode and position to the slider and labels; stepping and
 * dragging suspend it. SetMembers has to come before OpenDlg or ViewDlg, which start the movie
 * before the modal loop. Save and Delete close the device before touching files and leave through
 * done, which also removes the temporary copies.
 */
#include "property/windows/dMoviePlay.h"

#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/FileCopy.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cShlwVB.h"
#include "core/cWaitCursor.h"
#include "core/mWin32Api.h"
#include "data/cImageObject.h"
#include "outside/cMciVideo.h"
#include "property/EstSlotRules.h"
#include "property/windows/cEstMastState.h"
#include "ui/ButtonKeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {
// Given to the device in the constructor and used again in pbPlay_Click to find its video sink, so
// both places must use the same name.
const QString kAlias = QStringLiteral("avfile");
// Index of this dialog's entry in gWindowPlacements: Placement reads the entry and done writes it.
constexpr int kPlacement = 43;
// In pixels, while the stored placement is in units of gPixelUnit per pixel.
constexpr int kMinWidth = 500, kMinHeight = 480;

// Holds the playable copies of avi files and is the folder the file choice starts in when InitPath
// is no folder. The trailing slash lets callers append a file name directly.
QString TempFolder()
{
    return gAppPath + QStringLiteral("B_Temp/");
}

// Tests the start of the mode in any letter case, so "Error" followed by further text counts too.
// The callers take such a mode to mean that no movie is open and there is nothing to stop or
// close.
bool IsError(const QString &mode)
{
    return mode.toLower().startsWith(QStringLiteral("error"));
}

QPushButton *StepButton(QWidget *parent, const QString &name, const QString &face, QRect r)
{
    auto *b = new QPushButton(face, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &text, QPoint at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(at);
    l->adjustSize();
    return l;
}
} // namespace

dMoviePlay::dMoviePlay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dMoviePlay"));
    setWindowTitle(QStringLiteral("動画表示"));
    setModal(true);

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("SSActiveToolBars1"));
    QMenu *file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("ID_File"));
    auto action = [this](QMenu *menu, const QString &id, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(id);
        return a;
    };
    m_open = action(file, QStringLiteral("ID_Open"), QStringLiteral("開く(&O)"));
    m_save = action(file, QStringLiteral("ID_Save"), QStringLiteral("保存(&S)"));
    file->addSeparator();
    m_delete = action(file, QStringLiteral("ID_Delete"), QStringLiteral("削除(&D)"));
    file->addSeparator();
    QAction *close = action(file, QStringLiteral("ID_Close"), QStringLiteral("戻る(&C)"));
    QMenu *movie = bar->addMenu(QStringLiteral("ﾑｰﾋﾞｰ(&M)"));
    movie->setObjectName(QStringLiteral("ID_Movie"));
    QAction *play = action(movie, QStringLiteral("ID_Play"), QStringLiteral("再生/一時停止(&P)"));
    QAction *stop = action(movie, QStringLiteral("ID_Stop"), QStringLiteral("停止(&S)"));
    movie->addSeparator();
    QMenu *size = movie->addMenu(QStringLiteral("表示サイズ(&S)"));
    size->setObjectName(QStringLiteral("ID_Size"));
    action(size, QStringLiteral("ID_Size_Source"), QStringLiteral("元の動画サイズ(&S)"));
    action(size, QStringLiteral("ID_Size_Destinate"), QStringLiteral("ウィンドウサイズ(&W)"));
    connect(m_open, &QAction::triggered, this, &dMoviePlay::Open);
    connect(m_save, &QAction::triggered, this, &dMoviePlay::Save);
    connect(m_delete, &QAction::triggered, this, &dMoviePlay::Delete);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    // The movie menu does what the buttons do.
    connect(play, &QAction::triggered, this, &dMoviePlay::pbPlay_Click);
    connect(stop, &QAction::triggered, this, &dMoviePlay::pbStop_Click);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setStyleSheet(QStringLiteral("background: black"));
    // This position also serves as the margin: resizeEvent reads the left and top distance back
    // from the label and lays out everything below from them.
    m_picture->move(4, bar->sizeHint().height() + 4);

    m_length = new QFrame(this);
    m_length->setObjectName(QStringLiteral("frLength"));
    m_length->resize(100, 37);
    m_slider = new QSlider(Qt::Horizontal, m_length);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setGeometry(4, 12, 90, 23);

    m_buttons = new QFrame(this);
    m_buttons->setObjectName(QStringLiteral("frButton"));
    m_buttons->resize(100, 57);
    QPushButton *reverse = StepButton(m_buttons, QStringLiteral("pbReverse"), QStringLiteral("◀◀"), {0, 16, 34, 34});
    QLabel *labReverse = Label(m_buttons, QStringLiteral("labReverse"), QStringLiteral("巻戻し"), {3, 0});
    m_play = StepButton(m_buttons, QStringLiteral("pbPlay"), QStringLiteral("▶"), {36, 9, 50, 48});
    m_labPlay = Label(m_buttons, QStringLiteral("labPlay"), QStringLiteral("再生"), {36, 0});
    QPushButton *forward = StepButton(m_buttons, QStringLiteral("pbForward"), QStringLiteral("▶▶"), {88, 16, 34, 34});
    QLabel *labForward = Label(m_buttons, QStringLiteral("labForward"), QStringLiteral("早送り"), {91, 0});
    QPushButton *stopButton = StepButton(m_buttons, QStringLiteral("pbStop"), QStringLiteral("■"), {136, 17, 34, 34});
    QLabel *labStop = Label(m_buttons, QStringLiteral("labStop"), QStringLiteral("停止"), {143, 0});
    // Each caption centred over its button in a column as wide as the wider of the two (the play caption as wide as
    // "一時停止"), the columns side by side and the buttons under the captions' line, so that no caption runs into
    // its neighbour or under a button in the program's font.
    {
        const struct
        {
            QPushButton *button;
            QLabel *label;
            QStringList texts;
        } columns[] = {{reverse, labReverse, {QStringLiteral("巻戻し")}},
                       {m_play, m_labPlay, {QStringLiteral("再生"), QStringLiteral("一時停止")}},
                       {forward, labForward, {QStringLiteral("早送り")}},
                       {stopButton, labStop, {QStringLiteral("停止")}}};
        // First pass: the tallest caption and the tallest button fix one common centre line for
        // all buttons. With captions 15 high and the 48 high play button, middle is 15 + 1 + 24 =
        // 40, so the play button starts at 16 and the 34 high ones at 23.
        int line = 0, tallest = 0;
        for (const auto &c : columns) {
            line = std::max(line, c.label->sizeHint().height());
            tallest = std::max(tallest, c.button->height());
        }
        const int middle = line + 1 + tallest / 2;
        int x = 0;
        for (const auto &c : columns) {
            QLabel *label = c.label;
            int wide = 0;
            for (const QString &t : c.texts)
                wide = std::max(wide, label->fontMetrics().horizontalAdvance(t) + 2);
            // A caption 40 wide over a button 34 wide gives a column of 40: the button is shifted
            // right by 3 and the next column starts 46 further on.
            const int column = std::max(wide, c.button->width());
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(x + (column - wide) / 2, 0, wide, line);
            c.button->move(x + (column - c.button->width()) / 2, middle - c.button->height() / 2);
            x += column + 6;
        }
        // Grows the frame when the lowered buttons need more than its 57 pixels: with middle at 40
        // it becomes 40 + 24 + 1 = 65. resizeEvent keeps this height and changes the width alone.
        m_buttons->resize(m_buttons->width(), std::max(m_buttons->height(), middle + (tallest + 1) / 2 + 1));
    }
    reverse->setAccessibleName(QStringLiteral("巻戻し"));
    forward->setAccessibleName(QStringLiteral("早送り"));
    m_play->setAccessibleName(QStringLiteral("再生"));
    stopButton->setAccessibleName(QStringLiteral("停止"));
    m_status = new QFrame(m_buttons);
    m_status->setObjectName(QStringLiteral("frStatus"));
    m_status->setGeometry(268, 0, 209, 53);
    Label(m_status, QStringLiteral("labFile"), QStringLiteral("ﾌｧｲﾙ ： "), {12, 16});
    m_labPlayName = Label(m_status, QStringLiteral("labPlayName"), QString(), {60, 16});
    Label(m_status, QStringLiteral("labTime"), QStringLiteral("時間　：　"), {12, 32});
    m_labTimes = Label(m_status, QStringLiteral("labTimes"), QStringLiteral("00:00:00 / 00:00:00"), {60, 32});
    m_labStatus = Label(m_status, QStringLiteral("labStatus"), QStringLiteral("Status"), {168, 0});

    connect(m_play, &QPushButton::clicked, this, &dMoviePlay::pbPlay_Click);
    connect(stopButton, &QPushButton::clicked, this, &dMoviePlay::pbStop_Click);
    for (auto [button, forwardStep] : {std::pair{forward, true}, std::pair{reverse, false}}) {
        // While the button is held, auto-repeat sends pressed again and again, so each repeat is a
        // further step of 2 seconds. Released comes with each repeat as well, which is why its
        // handler looks at isDown before it resumes playing.
        button->setAutoRepeat(true);
        connect(button, &QPushButton::pressed, this, [this, forwardStep = forwardStep] { Step(forwardStep); });
        connect(button, &QPushButton::released, this, [this, button = button] {
            if (button->isDown())
                return; // a repeat of the held button
            m_mci->cmdPlay();
            m_timer.start(100);
        });
    }
    // Every left press on the slider pauses and its release plays from there: the slider's own pressed and
    // released signals come for the handle alone, not for a click on the groove beside it.
    m_slider->installEventFilter(this);
    // The time of the slider's place, for the mouse resting on it as for a drag or a scroll.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { m_slider->setToolTip(cShlwVB::VBFromTimeInterval(value * 100)); });
    // Single shot, and started again after the refresh has finished, so a slow device answer
    // delays the next tick instead of letting ticks pile up.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        UpdatePlayStatus();
        m_timer.start(100);
    });

    // Runs before m_mci exists, so code reached by a resize has to allow for a null device, as
    // resizeEvent does.
    Placement();
    setMinimumSize(kMinWidth, kMinHeight);
    m_mci = std::make_unique<cMciVideo>();
    m_mci->SetcmdAlias(kAlias);
    // Enter presses the focused button alone: on the slider it presses no button of the player.
    ButtonKeys::FocusOnly(this);
}

// Defined here because the unique_ptr needs the full cMciVideo type to delete it; the header
// merely declares the class.
dMoviePlay::~dMoviePlay()
{
    if (m_mci) {
        m_mci->cmdStop();
        m_mci->CmdClose();
    }
}

// Restores the stored place, falling back to the least size. With 15 units to the pixel, a stored
// width of 9000 is above 500 * 15 = 7500 and is converted, while 7000 gives 500 pixels. A left or
// top of 0 or less becomes 0, and a window stored as minimized (1) opens in its normal state.
void dMoviePlay::Placement()
{
    const WindowPlacement &p = gWindowPlacements.at(kPlacement);
    const int unit = std::max<int>(gPixelUnit, 1);
    move(p.Left > 0 ? ScreenTwips::ToPixelsOrOne(p.Left) : 0, p.Top > 0 ? ScreenTwips::ToPixelsOrOne(p.Top) : 0);
    resize(p.Width > kMinWidth * unit ? ScreenTwips::ToPixelsOrOne(p.Width) : kMinWidth,
           p.Height > kMinHeight * unit ? ScreenTwips::ToPixelsOrOne(p.Height) : kMinHeight);
    if (p.State == 2)
        setWindowState(Qt::WindowMaximized);
}

// Needed before each opening, not just the first: done clears DispCode and sets symbol to -1 in
// the kept members.
void dMoviePlay::SetMembers(const cEstMovieMembers &members)
{
    m_members = members;
}

bool dMoviePlay::Exec()
{
    // Kept from one opening to the next as the master's child, the dialog is disabled with the master, which a click
    // on its slot disables for the dialog's run; a window may be enabled under a disabled one.
    setEnabled(true);
    // Tells done that the window has really been on screen. The early exits of OpenDlg and ViewDlg
    // call done without it, and the stored size and position then stay untouched.
    m_shown = true;
    exec();
    m_shown = false;
    return true;
}

// Plays the file at path or, when path is empty, one the user chooses. The returned folder changes
// just when a choice succeeds; a given path, a cancelled choice or an unplayable file returns
// InitPath as it was set.
QString dMoviePlay::OpenDlg(qint32 owner, const QString &path)
{
    mOwnerHwnd = owner;
    mRecordMissing = false;
    cImageObject::Program().SetSymbolIndex(m_members.symbol);
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isFile() || PrepareMovie(path) != 0) {
            done(QDialog::Rejected);
            return m_members.InitPath;
        }
    } else {
        // Lives to the end of this block, so the wait cursor is gone before the modal loop starts.
        cWaitCursor busy;
        if (ChooseMovieFile().isEmpty()) {
            done(QDialog::Rejected);
            return m_members.InitPath;
        }
    }
    m_open->setVisible(true);
    m_save->setVisible(true);
    m_delete->setVisible(false);
    UpdatePlayStatus();
    pbPlay_Click();
    m_timer.start(100);
    Exec();
    return m_members.InitPath;
}

// Plays the movie already stored for the property. Opening another file is not offered here,
// deleting depends on mayDelete, and saving appears when CheckMovieRecord finds the record missing
// and the user does not have it renewed at once.
void dMoviePlay::ViewDlg(qint32 owner, bool mayDelete)
{
    mOwnerHwnd = owner;
    mRecordMissing = false;
    cImageObject &images = cImageObject::Program();
    images.SetSymbolIndex(m_members.symbol);
    const cEstMovieMembers &m = m_members;
    if (images.Check(m.Number, 10, m.Class, m.ImgUpload, m.ImgMember ? 1 : 0)) {
        Prompt::MsgBox(QStringLiteral("動画ファイルが見つかりません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("動画表示"));
        done(QDialog::Rejected);
        return;
    }
    // Delete works on this path, so it has to be set before the dialog runs.
    mMoviePath = images.MoviePath(m.Number, m.Class, m.ImgUpload, m.ImgMember ? 1 : 0);
    {
        cWaitCursor busy;
        if (PrepareMovie(mMoviePath) != 0) {
            done(QDialog::Rejected);
            return;
        }
        m_open->setVisible(false);
        // Has to come before CheckMovieRecord, which may show the command again.
        m_save->setVisible(false);
        m_delete->setVisible(mayDelete);
        CheckMovieRecord();
        UpdatePlayStatus();
        pbPlay_Click();
        m_timer.start(100);
    }
    Exec();
}

// Compares the stored movie with its database record. 0 needs no action, Yes reports the movie to
// the owner at once, and any other answer offers Save and sets mRecordMissing, which makes Save
// write the record without copying a file.
void dMoviePlay::CheckMovieRecord()
{
    const cEstMovieMembers &m = m_members;
    const int answer = cImageObject::Program().PhotoRecord_Check(m.Number, m.ImgUpload, m.ImgMember ? 1 : 0, 10);
    if (answer == 0) {
        mRecordMissing = false;
    } else if (answer == Mb::Yes) {
        CallOwner(QStringLiteral("1"), QStringLiteral("動画レコード更新"));
    } else {
        m_save->setVisible(true);
        mRecordMissing = true;
    }
}

// Returns the chosen path, already tested by PrepareMovie, or an empty string both for a cancelled
// choice and for a file that cannot be played. Callers therefore need no test of their own and go
// straight to pbPlay_Click.
QString dMoviePlay::ChooseMovieFile()
{
    const QString start = QFileInfo(m_members.InitPath).isDir() ? m_members.InitPath : TempFolder();
    const QString filter = QStringLiteral("再生可能なﾑｰﾋﾞｰﾌｧｲﾙ (*.mpeg;*.mpg;*.avi;*.wmv)|*.mpeg;*.mpg;*.avi;*.wmv|") +
                           QStringLiteral("mpegﾌｧｲﾙ (*.mpeg;*.mpg)|*.mpeg;*.mpg|") +
                           QStringLiteral("aviﾌｧｲﾙ (*.avi)|*.avi|") + QStringLiteral("wmvﾌｧｲﾙ (*.wmv)|*.wmv");
    const QString path = Prompt::Get()->ChooseOpenFile(QString(), start, filter);
    // A file dialog can change the working directory of the process, so it is set back to the
    // program's folder whatever the outcome.
    QDir::setCurrent(gAppPath);
    if (path.isEmpty() || !QFileInfo(path).isFile() || PrepareMovie(path) != 0)
        return {};
    // Remembered with a closing slash, so "D:/m/a.wmv" leaves "D:/m/" as the start folder of the
    // next choice and as the result of OpenDlg.
    m_members.InitPath = QFileInfo(path).absolutePath() + QLatin1Char('/');
    return path;
}

// Tests whether the device can open the file and returns 0 or -1. Both paths are set on success
// alone, so after a failure they still name the earlier movie. The device is closed either way,
// and pbPlay_Click opens it again.
int dMoviePlay::PrepareMovie(const QString &path)
{
    QString play = path;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("avi")) {
        // An avi file is played from a copy with another extension: "a.b.avi" becomes
        // "_copy_a.b.mpeg" in the temporary folder. mSourcePath keeps the original, which is what
        // Save stores and the label shows.
        play = TempFolder() + QStringLiteral("_copy_") + QFileInfo(path).completeBaseName() + QStringLiteral(".mpeg");
        if (QFileInfo(path).isFile()) {
            cWaitCursor busy;
            if (QFileInfo::exists(play)) {
                // The copy about to be replaced may be the one now open in the device, which has
                // to let go of it before it can be removed.
                if (mPlayPath.compare(play, Qt::CaseInsensitive) == 0) {
                    m_mci->cmdStop();
                    m_mci->CmdClose();
                }
                QFile::remove(play);
            }
            QDir().mkpath(TempFolder());
            FileCopy::CopyAsNew(path, play);
        }
    }
    // The alias serves one movie at a time, so whatever is still open is closed before the trial
    // opening.
    if (!IsError(m_mci->cmdGetMode())) {
        m_mci->cmdStop();
        m_mci->CmdClose();
    }
    if (m_mci->cmdOpen(play) != 0) {
        Prompt::MsgBox(QStringLiteral("動画が再生できません。\r\nこのファイルは異常か、サポートしていない形式です。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("動画表示"));
        m_mci->CmdClose();
        return -1;
    }
    m_mci->CmdClose();
    mSourcePath = path;
    mPlayPath = play;
    return 0;
}

// One command for three cases: a playing movie is paused, a paused one resumed, and in any other
// mode mPlayPath is opened from the start. Without a prepared movie no playing is attempted.
void dMoviePlay::pbPlay_Click()
{
    // Keeps a second click out while the device is being opened; the button is enabled again at
    // the end.
    m_play->setEnabled(false);
    if (!mPlayPath.isEmpty()) {
        const QString mode = m_mci->cmdGetMode().toLower();
        if (mode == QLatin1String("playing")) {
            m_mci->cmdPause();
        } else if (mode == QLatin1String("paused")) {
            m_mci->cmdResume();
        } else {
            if (!IsError(mode)) {
                m_mci->cmdStop();
                m_mci->CmdClose();
            }
            m_mci->cmdOpen(mPlayPath);
            // Has to follow the opening and precede any reading of position or length, since the
            // slider, the steps and the time labels all count in milliseconds.
            m_mci->cmdSetTimeFormat(QStringLiteral("milliseconds"));
            qint32 x = 0, y = 0;
            // FitMovieRect below needs this source size, so the size is asked for first, then the
            // target window is set, then the rectangle inside it, and playing comes last.
            m_mci->cmdGetSize(QStringLiteral("source"), x, y, mMovieWidth, mMovieHeight);
            m_mci->cmdDispTargethWnd(qint64(m_picture->winId()));
            FitMovieRect();
            m_mci->cmdPlay();
            if (QVideoSink *sink = cMciVideo::VideoSink(kAlias))
                connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &f) {
                    m_frame = f.toImage();
                    ShowFrame();
                });
        }
    }
    // The range is set after a pause or resume as well. The value put to 0 here is replaced by the
    // true position at the next tick, 100 ms later.
    const int max = EstSlotRules::MovieSliderMax(m_mci->cmdGetLength().toLongLong());
    m_slider->setMinimum(0);
    m_slider->setMaximum(max);
    m_slider->setValue(0);
    m_slider->setPageStep(max / 10);
    m_play->setEnabled(true);
    m_timer.start(100);
}

// Paints the last frame, scaled to fit, on a black canvas the size of the picture label. The frame
// is kept in m_frame, so a resize can draw it anew while the movie is paused.
void dMoviePlay::ShowFrame()
{
    if (m_frame.isNull())
        return;
    const QRect r =
        EstSlotRules::FitMovieRect(m_frame.width(), m_frame.height(), m_picture->width(), m_picture->height());
    QPixmap canvas(m_picture->size());
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    if (!r.isEmpty())
        p.drawImage(r, m_frame);
    p.end();
    m_picture->setPixmap(canvas);
}

// Called by the timer and by Step. In an error mode position and length are not asked for and both
// stay 0.
void dMoviePlay::UpdatePlayStatus()
{
    const QString mode = m_mci->cmdGetMode().toLower();
    qint64 position = 0, length = 0;
    if (!IsError(mode)) {
        length = m_mci->cmdGetLength().toLongLong();
        position = m_mci->cmdGetPosition().toLongLong();
    }
    // The slider counts tenths of a second: 12345 ms gives 123. From 32768 on, which is 54 minutes
    // 36.8 seconds, the handle rests at its right end.
    const qint64 v = position / 100;
    if (v < 32768)
        m_slider->setValue(int(v));
    else
        m_slider->setValue(m_slider->maximum());
    // Reaching the end stops the device. The labels below still show the mode read before the
    // stop; the next tick shows the new one.
    if (position >= length)
        m_mci->cmdStop();
    const bool playing = mode == QLatin1String("playing");
    m_play->setText(playing ? QStringLiteral("❚❚") : QStringLiteral("▶"));
    m_labPlay->setText(playing ? QStringLiteral("一時停止") : QStringLiteral("再生"));
    m_labPlayName->setText(QFileInfo(mSourcePath).fileName());
    m_labPlayName->adjustSize();
    m_labTimes->setText(cShlwVB::VBFromTimeInterval(qint32(position)) + QStringLiteral(" / ") +
                        cShlwVB::VBFromTimeInterval(qint32(length)));
    m_labTimes->adjustSize();
    // The mode word whole, at the frame's right edge.
    m_labStatus->setText(mode);
    m_labStatus->adjustSize();
    m_labStatus->move(std::max(0, m_status->width() - m_labStatus->width() - 8), m_labStatus->y());
}

// Moves by 2000 ms, so from 5000 ms to 7000 or 3000. The timer stays stopped while the button is
// held, and its release handler starts playing and the timer again.
void dMoviePlay::Step(bool forward)
{
    m_timer.stop();
    const qint64 position = m_mci->cmdGetPosition().toLongLong();
    // The target goes to the device as it is, also below 0.
    m_mci->cmdSeek(QString::number(position + (forward ? 2000 : -2000)));
    // Stands in for the stopped timer, so the slider and the time follow each step.
    UpdatePlayStatus();
}

// Leaves the timer running, so the slider and labels return to the start with the next tick.
void dMoviePlay::pbStop_Click()
{
    m_mci->cmdStop();
    m_mci->cmdSeek(QStringLiteral("0"));
}

// Fits the movie's source size into the label for the device, then redraws the kept frame for the
// new size. An empty rectangle, as from a label without area, is not sent.
void dMoviePlay::FitMovieRect()
{
    const QRect r = EstSlotRules::FitMovieRect(mMovieWidth, mMovieHeight, m_picture->width(), m_picture->height());
    if (!r.isEmpty())
        m_mci->cmdDispTargetRect(r.x(), r.y(), r.width(), r.height());
    ShowFrame();
}

bool dMoviePlay::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse resting on the slider reads the time of its place even before the movie has moved it.
    if (watched == m_slider && (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip))
        m_slider->setToolTip(cShlwVB::VBFromTimeInterval(m_slider->value() * 100));
    if (watched == m_slider &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // With the timer running, the next tick would pull the handle back to the movie's position
        // under the user's mouse. The press itself still goes on to the slider below.
        if (event->type() == QEvent::MouseButtonPress) {
            m_timer.stop();
            m_mci->cmdPause();
        } else {
            // The slider takes the release first, so a page step or a drag has set the value it ends on.
            m_slider->event(event);
            // A slider value of 123 plays from 12300 ms, the reverse of the division in
            // UpdatePlayStatus.
            m_mci->cmdPlay(QString::number(qint64(m_slider->value()) * 100));
            m_timer.start(100);
            // The slider has already had this release through the direct call, so passing it on
            // would deliver it twice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dMoviePlay::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A window manager may resize below the size hint; the normal state keeps its least size.
    if (windowState() == Qt::WindowNoState && (width() < kMinWidth || height() < kMinHeight)) {
        // This resize brings a new resizeEvent with the corrected size, which does the layout, so
        // this one ends here.
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
        return;
    }
    const int w = width(), h = height();
    const int left = m_picture->x(), top = m_picture->y();
    // The picture takes the height left over by the slider and button frames. At the least width
    // of 500 with a margin of 4, all three are 492 wide and the slider 492 - 2 * 4 = 484. The
    // lower bound of 0 keeps sizes from going negative.
    m_picture->resize(std::max(0, w - 2 * left),
                      std::max(0, h - 2 * top - m_length->height() - m_buttons->height() - 4));
    m_length->setGeometry(left, m_picture->y() + m_picture->height(), std::max(0, w - 2 * left), m_length->height());
    m_slider->resize(std::max(0, m_length->width() - 2 * m_slider->x()), m_slider->height());
    m_buttons->setGeometry(left, m_length->y() + m_length->height() + 4, std::max(0, w - 2 * left),
                           m_buttons->height());
    m_status->resize(std::max(0, m_buttons->width() - m_status->x()), m_status->height());
    m_labStatus->move(std::max(0, m_status->width() - m_labStatus->width() - 8), m_labStatus->y());
    if (!mPlayPath.isEmpty() && m_mci)
        FitMovieRect();
}

// Finds the master among the top-level windows by the handle given at opening and tells the first
// match. bit is "1" after a movie or its record was stored and "0" after a deletion. If no window
// matches, nothing is reported.
void dMoviePlay::CallOwner(const QString &bit, const QString &action)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = dynamic_cast<IEstMastHost *>(w); m && m->WindowHandle() == mOwnerHwnd) {
            m->UpdateGazouCode(m_members.Number, 10, m_members.Class, bit, action);
            return;
        }
}

// Stores the chosen movie for the property or, with mRecordMissing set, just its database record,
// the file being in place already. The dialog then closes, unless copying failed.
void dMoviePlay::Save()
{
    cImageObject &images = cImageObject::Program();
    const cEstMovieMembers &m = m_members;
    const qint32 member = m.ImgMember ? 1 : 0;
    // Both old files are looked up before the copy, so these paths name what was stored earlier
    // and can be removed afterwards.
    const QString stored = cImageObject::Existing(images.MoviePath(m.Number, m.Class, m.ImgUpload, member));
    const QString browse = cImageObject::Existing(images.BrowsePath(m.Number, m.Class, m.ImgUpload, member));
    mMoviePath = images.MakeMoviePath(mSourcePath, m.Number, m.Class, m.ImgUpload, member);
    if (QFileInfo(mSourcePath).isFile() && !mRecordMissing) {
        cWaitCursor busy;
        m_timer.stop();
        // The device may hold the source or the stored movie open, so it is closed before either
        // is read or replaced.
        m_mci->cmdStop();
        m_mci->CmdClose();
        // The new movie goes in under a temporary name first; only then do the old movie and its page go, so a
        // failed copy loses nothing (and a chosen file that is the stored movie itself survives).
        const bool ok = Err::Catch(
            [&] {
                cImageObject::MakeFolder(QFileInfo(mMoviePath).absolutePath());
                cImageObject::PlaceCopy(mSourcePath, mMoviePath);
                // Canonical paths resolve links and relative parts, so an old file that is the
                // target under another spelling is recognised and kept.
                const QString target = QFileInfo(mMoviePath).canonicalFilePath();
                for (const QString &old : {stored, browse})
                    if (QFileInfo(old).isFile() && QFileInfo(old).canonicalFilePath() != target)
                        cImageObject::RemoveFile(old);
            },
            [](const TvError &e) {
                Prompt::MsgBox(QStringLiteral("エラー番号：") + QString::number(e.Number()) +
                                   QStringLiteral("\r\nエラー詳細：") + e.Description(),
                               Mb::OKOnly | Mb::Exclamation, QStringLiteral("動画表示"));
            });
        // The dialog stays open after the message, with the record and the owner untouched. The
        // paths are still set, so Play can open the movie again.
        if (!ok)
            return;
        mWin32Api::TouchFileTime(mMoviePath);
        // The record is written after the file is in place, and the owner hears of it last.
        images.PhotoData_DBTroku(m.Number, m.ImgUpload, member, 10);
        CallOwner(QStringLiteral("1"), QStringLiteral("動画保存"));
    } else if (mRecordMissing) {
        images.PhotoData_DBTroku(m.Number, m.ImgUpload, member, 10);
        CallOwner(QStringLiteral("1"), QStringLiteral("動画レコード更新-EGG"));
    }
    done(QDialog::Accepted);
}

// Removes the stored movie after a question whose default is Cancel, so a hasty Enter deletes
// nothing. Without a file at mMoviePath it returns without a message.
void dMoviePlay::Delete()
{
    if (!QFileInfo(mMoviePath).isFile())
        return;
    if (Prompt::MsgBox(QStringLiteral("動画ファイルを削除します。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Question | Mb::DefaultButton2, QStringLiteral("動画ファイル削除")) != Mb::OK)
        return;
    cWaitCursor busy;
    // The timer goes first, so no tick queries the device while it is closed and the file removed.
    m_timer.stop();
    m_mci->cmdStop();
    m_mci->CmdClose();
    QFile::remove(mMoviePath);
    cImageObject::Program().PhotoData_DBDelete(m_members.Number, 10);
    CallOwner(QStringLiteral("0"), QStringLiteral("動画削除"));
    done(QDialog::Accepted);
}

void dMoviePlay::Open()
{
    // A cancelled choice leaves the present movie playing, since PrepareMovie, which closes the
    // device, is not reached.
    if (!ChooseMovieFile().isEmpty())
        pbPlay_Click();
}

void dMoviePlay::RemoveMovieCopies()
{
    const QDir temp(TempFolder());
    for (const QString &name : temp.entryList({QStringLiteral("_copy_*.*")}, QDir::Files))
        QFile::remove(temp.filePath(name));
}

// accept, reject and the early exits of the opening methods all end here, so the clean-up stands
// in this one place.
void dMoviePlay::done(int result)
{
    m_timer.stop();
    m_members.DispCode.clear();
    m_members.symbol = -1;
    WindowPlacement &p = gWindowPlacements.at(kPlacement);
    const int unit = std::max<int>(gPixelUnit, 1);
    // A maximized or minimized window keeps the normal size and place stored earlier; just its
    // state is written below.
    if (windowState() == Qt::WindowNoState && m_shown) {
        p.Width = width() * unit;
        p.Height = height() * unit;
        p.Left = x() * unit;
        p.Top = y() * unit;
    }
    p.State = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    m_mci->cmdStop();
    m_mci->CmdClose();
    // Has to follow the closing of the device, which may have been playing one of these copies.
    RemoveMovieCopies();
    QDialog::done(result);
}
