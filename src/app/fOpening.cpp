/*
 * Builds the splash window and runs the whole start-up from it in one blocking call. Startup calls
 * runSteps inside a catch; a TvError or a standard exception goes to trap, which shows it or, for
 * a damaged database, repairs the file and calls Startup a second time. The steps share
 * program-wide globals, so their order matters: settings are loaded before the texts and paths
 * built from them. setStatus and pauseForLength hand control to the event loop, which is what lets
 * the window repaint, the fade timer fire and the logo take clicks while the steps run.
 */
#include "app/fOpening.h"

#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/mAutoBackup.h"
#include "app/mDataFolders.h"
#include "app/mDbRepair.h"
#include "app/mPerComputerFiles.h"
#include "app/mSupportMail.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cAutoClassChange.h"
#include "data/mLeftovers.h"
#include "data/mShellTv.h"
#include "data/mVersionFixHelper.h"
#include "ui/SysLibForms.h"
#include "ui/dProgressBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace {
// Both are set through static methods and so hold for every fOpening until they are replaced. An
// empty function means no listener for the status texts, and the real keyboard for the Ctrl test.
std::function<void(const QString &)> gStatusHook;
std::function<bool()> gCtrlKeyProbe;

constexpr int kWidth = 480;
constexpr int kPictureHeight = 240;
constexpr int kPanel3Height = 36;
constexpr int kStatusHeight = 24;
constexpr int kOfficeWidth = 380;
constexpr int kOfficeHeight = 176;

// Drawn in code, so the splash needs no picture file. The painter keeps its own copy of the font:
// a change to f shows only after the next setFont.
QPixmap splashPicture()
{
    QPixmap pm(kWidth, kPictureHeight);
    QPainter p(&pm);
    QLinearGradient g(0, 0, kWidth, kPictureHeight);
    g.setColorAt(0, QColor(24, 64, 120));
    g.setColorAt(1, QColor(80, 150, 200));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 50, kWidth, 60), Qt::AlignCenter, QStringLiteral("Tavro-Mizen"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 120, kWidth, 40), Qt::AlignCenter, QStringLiteral("売買版"));
    return pm;
}

qint32 readInt(const QString &file, const QString &key, qint32 def)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(key);
    ini.SetDefault(def);
    return ini.GetInteger();
}

// Nothing is put between the two parts, so gAppPath must end with a separator: "C:/App/" and
// "B_SysDat.ini" give "C:/App/B_system/B_SysDat.ini".
QString systemFile(const QString &name)
{
    return gAppPath + QStringLiteral("B_system/") + name;
}
} // namespace

fOpening::fOpening(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fOpening"));
    setWindowTitle(QStringLiteral("Tavro-Mizen（売買版）"));
    setFixedSize(kWidth, kPictureHeight + kPanel3Height + kStatusHeight);

    m_splash = new QLabel(this);
    m_splash->setObjectName(QStringLiteral("SSSplash1"));
    m_splash->setPixmap(splashPicture());
    m_splash->setGeometry(0, 0, kWidth, kPictureHeight);
    // Created after the splash label and so stacked over it. The label inside has no picture yet
    // and leaves the splash visible until onTimer gives it one.
    auto *transition = new QWidget(this);
    transition->setObjectName(QStringLiteral("SSTransition1"));
    transition->setGeometry(0, 0, kWidth, kPictureHeight);
    m_panel2 = new QLabel(transition);
    m_panel2->setObjectName(QStringLiteral("SSPanel2"));
    m_panel2->setGeometry(0, 0, kWidth, kPictureHeight);

    auto *panel3 = new QFrame(this);
    panel3->setObjectName(QStringLiteral("SSPanel3"));
    panel3->setFrameShape(QFrame::StyledPanel);
    panel3->setGeometry(0, kPictureHeight, kWidth, kPanel3Height);
    m_lblVersion = new QLabel(panel3);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setGeometry(10, 8, 200, 20);
    auto *company = new QLabel(QStringLiteral("コルヴェーン㈱"), panel3);
    company->setObjectName(QStringLiteral("lblCompany"));
    company->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    company->setGeometry(kWidth - 210, 8, 200, 20);

    m_sbTitle = new QStatusBar(this);
    m_sbTitle->setObjectName(QStringLiteral("sbTitle"));
    m_sbTitle->setSizeGripEnabled(false);
    m_sbTitle->setGeometry(0, kPictureHeight + kPanel3Height, kWidth, kStatusHeight);
    m_statusPanel = new QLabel(m_sbTitle);
    m_statusPanel->setObjectName(QStringLiteral("sbTitlePanel1"));
    m_sbTitle->addWidget(m_statusPanel, 1);

    m_office = new QFrame(this);
    m_office->setObjectName(QStringLiteral("fraOffice"));
    m_office->setFrameShape(QFrame::Panel);
    m_office->setAutoFillBackground(true);
    m_office->resize(kOfficeWidth, kOfficeHeight);
    m_office->hide();
    // Row tops run from 8 to 146, so the last row ends at 167 inside the panel's 176. Each row
    // ends at x = 290, short of the logo at 298. Row 0 keeps its fixed heading; runSteps fills
    // rows 1 to 6.
    for (int i = 0; i < 7; ++i) {
        m_txInfo[i] = new QLineEdit(m_office);
        m_txInfo[i]->setObjectName(QStringLiteral("TxInfo(%1)").arg(i));
        m_txInfo[i]->setReadOnly(true);
        m_txInfo[i]->setFrame(false);
        m_txInfo[i]->setFocusPolicy(Qt::NoFocus);
        m_txInfo[i]->setGeometry(10, 8 + i * 23, kOfficeWidth - 100, 21);
    }
    m_txInfo[0]->setText(QStringLiteral("ご利用事業者"));
    m_imgIcon = new QLabel(m_office);
    m_imgIcon->setObjectName(QStringLiteral("ImgIcon"));
    m_imgIcon->setGeometry(kOfficeWidth - 82, 10, 72, 72);
    m_imgIcon->setScaledContents(true);
    // A QLabel has no click signal, so the presses are caught in eventFilter.
    m_imgIcon->installEventFilter(this);

    // Only prepared here; ensureLoaded starts it.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &fOpening::onTimer);
}

fOpening::~fOpening()
{
    restoreCursor();
}

void fOpening::SetStatusHook(std::function<void(const QString &)> hook)
{
    gStatusHook = std::move(hook);
}

void fOpening::SetCtrlKeyProbe(std::function<bool()> probe)
{
    gCtrlKeyProbe = std::move(probe);
}

QString fOpening::StatusText() const
{
    return m_statusPanel->text();
}

// The label changes first, so a listener that asks StatusText gets the new text. Processing events
// last paints it, but also runs pending timers and clicks inside the calling step, so that step
// must expect their effects when this returns.
void fOpening::setStatus(const QString &text)
{
    m_statusPanel->setText(text);
    cLogger::Program().DebugOut(QStringLiteral("起動: ") + text);
    emit StatusChanged(text);
    if (gStatusHook)
        gStatusHook(text);
    QCoreApplication::processEvents();
}

void fOpening::pause(float seconds)
{
    mShellTv::WaitSeconds(seconds);
}

void fOpening::pauseForLength()
{
    // The length is read anew at every check: a click on the logo lengthens the running pause.
    QElapsedTimer t;
    t.start();
    // With the starting length of 1.5 the loop ends after 1500 ms; two clicks on the logo make it
    // 3500 ms, counted from the start and not from the click. When Clock::PausesPass() is true the
    // wait ends at once. The short sleep keeps the loop from using a full processor core.
    while (!Clock::PausesPass() && t.elapsed() < qint64(double(m_pauseLength) * 1000.0)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(5);
    }
}

// Destroys the wait cursor object if there is one. Resetting an empty optional does nothing, so
// the normal end, trap, Closed and the destructor may all call this in any order.
void fOpening::restoreCursor()
{
    m_wait.reset();
}

bool fOpening::eventFilter(QObject *watched, QEvent *event)
{
    // Each press adds a second. From 1.5 the ninth press gives 10.5, passes the limit and hides
    // the panel, and the logo with it, so no further press can arrive. The second press of a quick
    // double click comes as a double-click event and is not counted.
    if (watched == m_imgIcon && event->type() == QEvent::MouseButtonPress) {
        m_pauseLength += 1.0f;
        if (m_pauseLength > 10.0f)
            m_office->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs at the first timer tick that the event loop delivers, one second or more after
// ensureLoaded. The flag and the stopped timer keep the fade to a single run.
void fOpening::onTimer()
{
    if (m_transitionStarted)
        return;
    m_transitionStarted = true;
    m_timer1->stop();
    // The splash picture fades into the picture panel over 1600 ms.
    m_panel2->setPixmap(m_splash->pixmap());
    // The widget takes ownership of the effect, and the animation deletes itself when it ends, so
    // neither needs a member. The opacity is 0 before the effect is attached, so the picture does
    // not show in full ahead of the fade.
    auto *effect = new QGraphicsOpacityEffect(m_panel2);
    effect->setOpacity(0.0);
    m_panel2->setGraphicsEffect(effect);
    auto *anim = new QPropertyAnimation(effect, "opacity", m_panel2);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(1600);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void fOpening::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the work, so a later call returns at once: when the steps run again after a
    // repair, the automatic backup is not run a second time.
    m_loaded = true;
    // With the fixed sizes this gives (480 - 380) / 2 = 50 and (300 - 176) / 2 = 62. The panel is
    // still hidden; raising it puts it above the splash and the fade for when it is shown.
    m_office->move((width() - m_office->width()) / 2, (height() - m_office->height()) / 2);
    m_office->raise();
    m_timer1->start();
    RunAutomaticBackup();
}

void fOpening::PreparePerComputerFiles()
{
    mPerComputerFiles::PreparePerComputerFiles();
}

void fOpening::MigrateColumnFiles()
{
    mPerComputerFiles::MigrateColumnFiles();
}

void fOpening::RunAutomaticBackup()
{
    mAutoBackup::RunAutomaticBackup();
}

void fOpening::CheckSubfolders()
{
    mDataFolders::CheckSubfolders();
}

void fOpening::ExtractIconLibrary()
{
    mDataFolders::ExtractIconLibrary();
}

void fOpening::SendDatabaseToSupport()
{
    Prompt::MsgBox(QStringLiteral("データベースをコルヴェーン株式会社に送信します。\n"
                                  "このままメールソフトが立ち上がりますので送信を行ってください。"),
                   Mb::Exclamation | Mb::OKOnly, QStringLiteral("データベース送信確認"));
    // The window (and so the daily backup) loads only when a mail is really composed.
    mSupportMail::SendDatabase(false, [this] { ensureLoaded(); });
}

void fOpening::checkDatabase()
{
    // The database is opened (and checked) before the one-time fixes, so a damaged file goes to the repair
    // question rather than into the fixes' own error boxes.
    mLeftovers::RemoveLeftovers(gComputerName);
    try {
        MainDb::Acquire();
    } catch (const TvError &e) {
        // The extra log entry is for the damaged file alone. Every TvError is thrown on to
        // Startup, so neither the fixes nor the later steps run after a failed open.
        if (e.Number() == DbErr::kNotDatabase)
            cLogger::Program().WarnOut(
                QStringLiteral("一回限りのデータ修正：データベースが破損しているため実行しません"), e);
        throw;
    }
    mVersionFixHelper::RunVersionFixes();
}

// Runs the class change only when AutoSeiyakuChange is exactly 1; the default of 0 leaves it off.
// It relies on checkDatabase having opened the main database first.
void fOpening::runClassChange()
{
    const QString cfg = SysFile::SysCfgFile();
    const qint32 autoChange = readInt(cfg, QStringLiteral("AutoSeiyakuChange"), 0);
    const qint32 days = readInt(cfg, QStringLiteral("Seiyakuday"), 7);
    // A set of bits, not a plain choice: 1 and 2 each select one title and 3 selects both. Zero
    // and negative values fall back to 1.
    qint32 mode = readInt(cfg, QStringLiteral("SeiyakuChangeMode"), 1);
    if (mode < 1)
        mode = 1;
    if (autoChange != 1)
        return;
    QStringList titles;
    if (mode & 1)
        titles << QStringLiteral("売止め");
    if (mode & 2)
        titles << QStringLiteral("HP未公開");
    cAutoClassChange change;
    change.SetDatabasePath(MainDb::MainDbPath());
    change.SetPassword(MainDb::Password());
    change.SetTableName(QStringLiteral("B_物件"));
    // Mode 3 gives "売止め + HP未公開"; a single title is passed without the separator.
    change.SetClassTitle(titles.join(QStringLiteral(" + ")));
    change.SetProgressForm(&cSingleWindow<dProgressBox>::Get());
    change.SetOwnerForm(this);
    change.DoClassChange(short(days), short(mode));
}

void fOpening::loadLogo()
{
    const QString path = gAppPath + QStringLiteral("B_Icon/Logo.bmp");
    QPixmap logo;
    // The logo only decorates the splash: a missing one is noted, not a reason to stop.
    if (!QFileInfo::exists(path) || !logo.load(path)) {
        cLogger::Program().WarnOut(QStringLiteral("ロゴを読み込めません: ") + path);
        // Removes a logo left from an earlier run, as the steps can run twice on the same window.
        m_imgIcon->clear();
        return;
    }
    m_imgIcon->setPixmap(logo);
}

// Returns -1 only from the Ctrl branch and 0 at the end; any other stop leaves as an exception for
// Startup to catch. It may run a second time on the same object after a repair, so a step added
// here must bear being repeated.
qint16 fOpening::runSteps()
{
    TvMain::GetComputerAndUserName();
    PreparePerComputerFiles();
    // When a probe is set it alone decides, and the keyboard is not asked. This branch ends the
    // start-up whatever became of the mail. It comes before ensureLoaded and show, so the splash
    // does not appear just because Ctrl is held.
    if (gCtrlKeyProbe ? gCtrlKeyProbe() : SysLib::IsCtrlKeyDown()) {
        if (gSession)
            gSession->SetSelectNumber(QString());
        SendDatabaseToSupport();
        return -1;
    }
    ensureLoaded();
    m_lblVersion->setText(TvMain::kVersionText);

    // Set again on each run, so clicks made before a repair do not lengthen the pause after it.
    m_pauseLength = 1.5f;
    show();
    // Held in an optional so that the cursor can end at a chosen step instead of at the end of a
    // scope. After a repair it is empty, because trap has reset it, and a new one is made here.
    if (!m_wait)
        m_wait.emplace();

    setStatus(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾁｪｯｸ"));
    // SQLite keeps no lock table, so the lock limit is read for its callers and applied to nothing.
    TvFile::ReadMaxLocks(systemFile(QStringLiteral("B_SysDat.ini")));
    // Must come before the class change and the master tables, so that a damaged file shows itself
    // here and reaches the repair question before they work with the database.
    checkDatabase();
    runClassChange();

    setStatus(QStringLiteral("ｼｽﾃﾑﾃﾞｰﾀ初期化"));
    pause(0.1f);
    TvMain::InitSystemData();
    pause(0.1f);

    setStatus(QStringLiteral("ｼｽﾃﾑﾄﾞﾗｲﾌﾞ情報読み込み"));
    TvMain::GetPixelUnit();
    pause(0.1f);

    setStatus(QStringLiteral("ｺﾝﾌｨｸﾞﾌｧｲﾙ読み込み"));
    SysFile::LoadSystemSettings();
    pause(0.1f);

    setStatus(QStringLiteral("Htmlメール設定読み込み"));
    SysFile::LoadHomepageSettings();
    // Copied from the globals once, so this has to follow the loading of the settings; a later
    // change to a global does not reach the panel.
    m_txInfo[1]->setText(gCompanyName);
    m_txInfo[2]->setText(gCompanyAddress);
    m_txInfo[3]->setText(QStringLiteral("TEL : ") + gCompanyTel);
    m_txInfo[4]->setText(QStringLiteral("FAX : ") + gCompanyFax);
    m_txInfo[5]->setText(gCompanyUrl);
    m_txInfo[6]->setText(gCompanyEmail);
    loadLogo();
    TvFile::ReadMenuSettings(SysFile::SysDatFile());
    pause(0.1f);

    setStatus(QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀ読み込み"));
    mShellTv::LoadMasterTables();
    {
        // The block ends the life of this database object before the next step begins.
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        mShellTv::LoadMadoriMaster(db);
        mShellTv::CloseObjects(db);
    }
    pause(0.1f);

    setStatus(QStringLiteral("ﾃﾞﾌｫﾙﾄﾌｧｲﾙ読み込み"));
    // The computer name goes straight in front of the file name: for "PC1" the file is
    // "PC1B_WinDat.ini". The colour file carries no computer name and is the same for every
    // computer that uses the folder.
    TvFile::ReadWindowPlacements(systemFile(gComputerName + QStringLiteral("B_WinDat.ini")));
    TvFile::ReadMapSettings(systemFile(gComputerName + QStringLiteral("B_SysEnv.ini")));
    TvFile::ReadColorSettings(systemFile(QStringLiteral("B_SysInf.ini")));
    pause(0.5f);
    pause(0.1f);

    setStatus(QStringLiteral("ｶﾗﾑﾌｧｲﾙ読み込み"));
    MigrateColumnFiles();
    // Shown only now that its rows and logo are filled. The status call after it paints the panel,
    // and pauseForLength then keeps it up long enough to read and click.
    m_office->show();

    setStatus(QStringLiteral("ﾒｲﾝﾌｫｰﾑ起動"));
    pauseForLength();
    restoreCursor();
    CheckSubfolders();

    // The rest is for a start with mode 0 only. The icons are extracted before the mode is changed
    // and written, so if the extraction throws, gStartUpMode stays 0 and "Startup" is not written.
    if (gStartUpMode != 0)
        return 0;
    ExtractIconLibrary();
    gStartUpMode = 1;
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysCfgFile());
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("Startup"));
    ini.SetString(QStringLiteral("1"));
    return 0;
}

qint16 fOpening::Startup()
{
    try {
        return runSteps();
    } catch (const TvError &e) {
        return trap(e);
    } catch (const std::exception &e) {
        // Wrapped as a TvError numbered 5, so that trap has one type to deal with and its message
        // still shows the exception's own text.
        return trap(TvError(5, QString::fromLocal8Bit(e.what()), QStringLiteral("fOpening")));
    }
}

// True only when the swap was made and nothing failed, the last status text included. The safety
// copy comes first: if it throws, the rebuild is never reached and the damaged file is left as it
// was. Errors are shown here, so the caller adds no message of its own.
bool fOpening::repair()
{
    bool swapped = false;
    const bool ok = Err::Catch(
        [&] {
            setStatus(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾊﾞｯｸｱｯﾌﾟ開始"));
            mDbRepair::MakeSafetyCopy();
            QCoreApplication::processEvents();
            setStatus(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ最適化中・・・"));
            // Without a swap (nothing carried, or the user keeps the damaged file) the start-up ends here.
            swapped = mDbRepair::RebuildAndSwap([] { QCoreApplication::processEvents(); });
            if (!swapped)
                return;
            QCoreApplication::processEvents();
            setStatus(QStringLiteral("Tavro再起動開始"));
        },
        [&](const TvError &e) {
            cLogger::Program().ErrorOut(QStringLiteral("データベースの修復に失敗しました"), e);
            Prompt::MsgBox(QStringLiteral("ErrNo：") + QString::number(e.Number()) +
                               QStringLiteral("ErrDescription：") + e.Description(),
                           Mb::Critical, QStringLiteral("エラー情報"));
        });
    return ok && swapped;
}

qint16 fOpening::trap(const TvError &e)
{
    // The wait cursor has to go before a message box asks for an answer.
    restoreCursor();
    cLogger::Program().ErrorOut(QStringLiteral("起動処理"), e);
    // A file that is still damaged after its repair is not offered the repair again.
    if (e.Number() == DbErr::kNotDatabase && !m_repaired) {
        const int answer =
            Prompt::MsgBox(QStringLiteral("データベースが破損していますので、データベースを修復する必要があります。\n"
                                          "他のパソコンなどでTavroを起動している場合は、終了してください。\n\n"
                                          "修復を開始します。よろしいですか？"),
                           Mb::Exclamation | Mb::OKCancel, QStringLiteral("データベース破損"));
        // Cancel skips the repair through the short-circuit. A refused, failed or swapless repair
        // ends the start-up with -1.
        if (answer != Mb::OK || !repair())
            return -1;
        // Set before the steps run again, which limits the recursion to one level: if the second
        // run also finds a damaged file, the test above fails and the plain error box below ends
        // the start-up.
        m_repaired = true;
        return Startup();
    }
    QString text;
    if (e.Number() == 3706) {
        text = QStringLiteral("ErrNumber：") + QString::number(e.Number()) + QStringLiteral("ErrDescription：") +
               e.Description() +
               QStringLiteral("\nインストールCD内の mdac2_0/mdac_type.exe を起動し、インストールしてください");
    } else if (e.Number() == 429) {
        text = QStringLiteral("ErrNumber：") + QString::number(e.Number()) + QStringLiteral("\nErrDescription：") +
               e.Description() + QStringLiteral("\n\nインストールCD内の Tool/dao360/dao360.bat を起動してください。");
    } else {
        text = QStringLiteral("ErrNo：") + QString::number(e.Number()) + QStringLiteral("ErrDescription：") +
               e.Description();
    }
    Prompt::MsgBox(text, Mb::Critical, QStringLiteral("エラー情報"));
    return -1;
}

// Stops the timer so that a tick still due cannot begin the fade on a closed window. It can be
// called whether or not the start-up got as far as showing the window.
void fOpening::Closed()
{
    restoreCursor();
    m_timer1->stop();
    hide();
    close();
}
