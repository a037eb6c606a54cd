#include "app/fMainMnu.h"

#include "app/ISession.h"
#include "app/cPassWord.h"
#include "app/fSysVer.h"
#include "app/mPortalReminder.h"
#include "app/mWebPage.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/ButtonKeys.h"
#include "ui/FontHelper.h"
#include "ui/cTabOrder.h"
#include "ui/dExitBox.h"
#include "ui/fLogView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace MainMenuWindows {
namespace {
QMap<QString, Opener> &openers()
{
    static QMap<QString, Opener> map;
    return map;
}
} // namespace

void Register(const QString &command, Opener opener)
{
    openers().insert(command, std::move(opener));
    if (fMainMnu *menu = cSingleWindow<fMainMnu>::Existing())
        menu->RefreshCommands();
}

void Unregister(const QString &command)
{
    openers().remove(command);
    if (fMainMnu *menu = cSingleWindow<fMainMnu>::Existing())
        menu->RefreshCommands();
}

bool IsRegistered(const QString &command)
{
    return openers().contains(command) && openers().value(command);
}

QStringList Commands()
{
    QStringList commands;
    for (auto it = openers().cbegin(); it != openers().cend(); ++it)
        if (it.value())
            commands << it.key();
    return commands;
}

Opener Find(const QString &command)
{
    return openers().value(command);
}
} // namespace MainMenuWindows

namespace {
const QString kNotBuilt = QStringLiteral("未実装");
const QString kSearch = QStringLiteral("pbSerch");

struct ButtonDef
{
    const char *name;
    const char *label;
    int left, top; // twips
};
const ButtonDef kButtons[] = {
    {"pbEstMast", "物件マスタ", 240, 1200},       {"pbTouMast", "棟マスタ", 2400, 1200},
    {"pbSerch", "物件検索", 4560, 1200},          {"pbAgent", "業者マスタ", 240, 2520},
    {"pbDataMainte", "データメンテ", 2400, 2520}, {"pbPrint", "一覧表印刷", 4560, 2520},
    {"pbChirashi", "チラシ印刷", 240, 3840},      {"pbClose", "終了", 4560, 3840},
};
constexpr int kButtonWidth = 2025, kButtonHeight = 1065;

// The button pictures carry their labels: "A" while the pointer is over the button, "D" otherwise.
QIcon buttonPicture(const QString &label, bool active, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = active ? QColor(0xFF, 0xE0, 0xA0) : QColor(0xE8, 0xEC, 0xF4);
    p.setBrush(face);
    p.setPen(QColor(0x70, 0x80, 0xA0));
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(active ? QColor(0x80, 0x30, 0x00) : QColor(0x20, 0x30, 0x50));
    p.setFont(FontHelper::MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
    p.drawText(pm.rect(), Qt::AlignCenter, label);
    p.end();
    return QIcon(pm);
}

bool commandNeedsWindow(const QString &id)
{
    return (id.startsWith(QStringLiteral("pb")) && id != QStringLiteral("pbClose")) ||
           id == QStringLiteral("ID_Tool_MailSet") || id == QStringLiteral("ID_Tool_TemplateModelSet") ||
           id == QStringLiteral("ID_Tool_EnvironmentSet");
}

QString selectNumber()
{
    return gSession ? gSession->SelectNumber() : AppContext::SelectNumber();
}
void setSelectNumber(const QString &s)
{
    if (gSession)
        gSession->SetSelectNumber(s);
    else
        AppContext::SetSelectNumber(s);
}
} // namespace

fMainMnu::fMainMnu(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fMainMnu"));
    setWindowTitle(QStringLiteral("メインメニュー"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FontHelper::MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    cSingleWindow<fMainMnu>::Adopt(this);
    buildControls();
    buildMenu();
    RefreshCommands();
    // The end of the desktop session unloads without asking.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_closeByCode = true; });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        m_closeByCode = true;
        if (!m_unloaded)
            Form_Unload();
    });
    // While the menu is loaded the program ends only through its exit: a window closed while the menu is hidden
    // would otherwise be the last one shown, and Qt would end the program with it. Should a close leave no window
    // at all, the menu comes back.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (!m_unloaded && !isVisible())
            Show();
    });
}

fMainMnu::~fMainMnu()
{
    // A window the menu owns goes with it after this body: it must not call back into what is gone by then.
    for (auto it = m_watched.keyBegin(); it != m_watched.keyEnd(); ++it) {
        disconnect(*it, nullptr, this, nullptr);
        (*it)->removeEventFilter(this);
    }
    m_watched.clear();
    m_closing.clear();
    cSingleWindow<fMainMnu>::Release(this);
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

void fMainMnu::buildControls()
{
    const QSize size(ScreenTwips::ToPixels(kButtonWidth), ScreenTwips::ToPixels(kButtonHeight));
    for (const ButtonDef &d : kButtons) {
        const QString name = QString::fromLatin1(d.name);
        const QString label = QString::fromUtf8(d.label);
        auto *b = new QPushButton(this);
        b->setObjectName(name);
        b->setAccessibleName(label);
        b->setGeometry(ScreenTwips::ToPixels(d.left), ScreenTwips::ToPixels(d.top), size.width(), size.height());
        b->setIconSize(size - QSize(4, 4));
        b->setFlat(true);
        // A flat picture button shows no focus of its own: the keyboard's place is marked around the picture.
        b->setStyleSheet(QStringLiteral("QPushButton:focus { border: 1px dotted palette(window-text); }"));
        b->installEventFilter(this);
        ImageList1.insert(label + u'A', buttonPicture(label, true, size - QSize(4, 4)));
        ImageList1.insert(label + u'D', buttonPicture(label, false, size - QSize(4, 4)));
        m_buttons.insert(name, b);
        m_labels.insert(name, label);
        SetButtonPicture(b, label + u'D');
        if (name == QStringLiteral("pbClose"))
            connect(b, &QPushButton::clicked, this, &fMainMnu::ConfirmExit);
        else
            connect(b, &QPushButton::clicked, this, [this, name] { openWindow(name); });
    }
    SbMainMnu = new QStatusBar(this);
    SbMainMnu->setObjectName(QStringLiteral("SbMainMnu"));
    const int width = ScreenTwips::ToPixels(4560 + kButtonWidth + 240);
    const int height = ScreenTwips::ToPixels(3840 + kButtonHeight + 240);
    SbMainMnu->setGeometry(0, height, width, 20);
    setFixedSize(width, height + 20);
    SetupTabOrder();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

void fMainMnu::buildMenu()
{
    SSActiveToolBars1 = new QMenuBar(this);
    SSActiveToolBars1->setObjectName(QStringLiteral("SSActiveToolBars1"));
    SSActiveToolBars1->setNativeMenuBar(false);
    auto add = [this](QMenu *menu, const char *id, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(id));
        const QString toolId = a->objectName();
        connect(a, &QAction::triggered, this, [this, toolId] { MenuCommand(toolId); });
        m_actions.insert(toolId, a);
        return a;
    };
    QMenu *file = SSActiveToolBars1->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("ID_File"));
    add(file, "ID_File_Close", QStringLiteral("の終了(&C)"));

    QMenu *tool = SSActiveToolBars1->addMenu(QStringLiteral("ツール(&T)"));
    tool->setObjectName(QStringLiteral("ID_Tool"));
    tool->setToolTipsVisible(true);
    add(tool, "ID_Tool_MailSet", QStringLiteral("ひな形・署名(&M)"));
    add(tool, "ID_Tool_TemplateModelSet", QStringLiteral("メールテンプレート設定(&T)"));
    tool->addSeparator();
    add(tool, "ID_Tool_EnvironmentSet", QStringLiteral("環境設定(&E)"));
    tool->addSeparator();
    add(tool, "ID_Tool_PasWord", QStringLiteral("パスワード(&P)"));
    add(tool, "ID_Tool_OwnerPassWord", QStringLiteral("オーナーパスワード(&O)"));
    tool->addSeparator();
    add(tool, "ID_Tool_LogDisp", QStringLiteral("ログ表示(&L)"));

    QMenu *help = SSActiveToolBars1->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("ID_Help"));
    QMenu *online = help->addMenu(QStringLiteral("Tavro ｵﾝﾗｲﾝ(&D)"));
    online->setObjectName(QStringLiteral("ID_Help_Online"));
    add(online, "ID_Help_Online_Technique", QStringLiteral("テクニック集(&T)"));
    add(online, "ID_Help_Online_Download", QStringLiteral("最新版ダウンロード(&L)"));
    add(online, "ID_Help_Online_Remote", QStringLiteral("リモート・サポート(&R)"));
    help->addSeparator();
    add(help, "ID_Help_Manual", QStringLiteral("ユーザーズマニュアル(&M)"));
    help->addSeparator();
    add(help, "ID_Help_Version", QStringLiteral("バージョン情報(&V)"));
    // Sized once its menus are in, so the bar is as tall as its captions.
    SSActiveToolBars1->setGeometry(0, 0, width(), SSActiveToolBars1->sizeHint().height());
}

void fMainMnu::RefreshCommands()
{
    auto apply = [](QObject *o, bool on) {
        if (auto *w = qobject_cast<QWidget *>(o)) {
            w->setEnabled(on);
            w->setToolTip(on ? QString() : kNotBuilt);
        } else if (auto *a = qobject_cast<QAction *>(o)) {
            a->setEnabled(on);
            a->setToolTip(on ? a->text().remove(u'&') : kNotBuilt);
        }
    };
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        if (commandNeedsWindow(it.key()))
            apply(it.value(), MainMenuWindows::IsRegistered(it.key()));
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        if (commandNeedsWindow(it.key()))
            apply(it.value(), MainMenuWindows::IsRegistered(it.key()));
}

void fMainMnu::SetupTabOrder()
{
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetEnterFilter(false);
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->DisableTabs();
    for (const char *name : {"pbEstMast", "pbSerch", "pbPrint", "pbChirashi", "pbAgent", "pbDataMainte", "pbClose"})
        m_tabOrder->SetTab(m_buttons.value(QString::fromLatin1(name)));
    // The building master is reached by the mouse only.
    m_buttons.value(QStringLiteral("pbTouMast"))->setFocusPolicy(Qt::ClickFocus);
}

void fMainMnu::SetButtonPicture(QPushButton *button, const QString &key)
{
    // A picture the list lacks leaves the button as it is.
    const auto it = ImageList1.constFind(key);
    if (button && it != ImageList1.cend())
        button->setIcon(it.value());
}

void fMainMnu::Load()
{
    if (gMainMenuLeft > -300 || gMainMenuTop > -300)
        move(gMainMenuLeft > -300 ? ScreenTwips::ToPixels(gMainMenuLeft) : x(),
             gMainMenuTop > -300 ? ScreenTwips::ToPixels(gMainMenuTop) : y());
    mPortalReminder::CheckAtStart();
    if (QAction *a = m_actions.value(QStringLiteral("ID_File_Close")))
        a->setText(QStringLiteral("Tavro-Mizen") + QStringLiteral("の終了(&C)"));
    show();
}

void fMainMnu::Show()
{
    setEnabled(!waitsForWindow());
    show();
    raise();
    activateWindow();
}

void fMainMnu::SetMenuEnabled(bool enabled)
{
    if (!enabled) {
        setCursor(Qt::WaitCursor);
        SSActiveToolBars1->setEnabled(false);
        setEnabled(false);
    } else {
        setEnabled(true);
        SSActiveToolBars1->setEnabled(true);
        unsetCursor();
    }
}

void fMainMnu::ConfirmExit()
{
    if (!dExitBox::ShowBox(this, gSystemName))
        return;
    unloadNow();
}

void fMainMnu::unloadNow()
{
    m_closeByCode = true;
    close();
}

namespace {
// A window that fails to open reports its error here; the menu stays as it was.
QWidget *runOpener(const MainMenuWindows::Opener &opener, QWidget *owner)
{
    QWidget *w = nullptr;
    Err::Catch([&] { w = opener(owner); }, [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical); });
    return w;
}
} // namespace

void fMainMnu::openWindow(const QString &command)
{
    const MainMenuWindows::Opener opener = MainMenuWindows::Find(command);
    if (!opener)
        return;
    SetMenuEnabled(false);
    const bool search = command == kSearch;
    if (search) {
        m_savedSelectNumber = selectNumber();
        setSelectNumber(QString());
        m_buttons.value(kSearch)->setProperty("Tag", QStringLiteral("LOAD"));
    }
    QWidget *w = runOpener(opener, this);
    if (w) {
        watchWindow(w, true);
        hide();
    } else if (search) {
        setSelectNumber(m_savedSelectNumber);
        m_buttons.value(kSearch)->setProperty("Tag", QString());
    }
    SetMenuEnabled(true);
}

void fMainMnu::DisableWhileOpen(QWidget *window)
{
    if (!window)
        return;
    setEnabled(false);
    watchWindow(window, false);
}

bool fMainMnu::waitsForWindow() const
{
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
        if (!it.value())
            return true;
    return false;
}

void fMainMnu::watchWindow(QWidget *window, bool takesPlace)
{
    m_watched.insert(window, takesPlace);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject *o) {
        m_closing.remove(o);
        if (!m_watched.contains(o))
            return;
        const bool takesPlace = m_watched.take(o);
        if (takesPlace)
            Show();
        else
            setEnabled(!waitsForWindow());
    });
}

void fMainMnu::windowGone(QWidget *window)
{
    if (!m_watched.contains(window) || window->isVisible())
        return;
    m_closing.remove(window);
    const bool takesPlace = m_watched.take(window);
    window->removeEventFilter(this);
    if (takesPlace)
        Show();
    else
        setEnabled(!waitsForWindow());
}

void fMainMnu::settleClose(const QPointer<QWidget> &window, int loopLevel)
{
    QTimer::singleShot(0, this, [this, window, loopLevel] {
        if (!window || !m_closing.contains(window.data()))
            return;
        if (!window->isVisible()) {
            windowGone(window);
            return;
        }
        // A question of the close is still up (its own event loop runs this): the answer is not in yet.
        if (QThread::currentThread()->loopLevel() > loopLevel) {
            QTimer::singleShot(50, this, [this, window, loopLevel] { settleClose(window, loopLevel); });
            return;
        }
        // The close was refused: the window stays at work.
        m_closing.remove(window.data());
    });
}

bool fMainMnu::checkRights(const QString &title)
{
    setCursor(Qt::WaitCursor);
    const bool allowed = !gSession || gSession->CheckFormAccessAuthority();
    unsetCursor();
    if (!allowed)
        Prompt::MsgBox(QStringLiteral("選択する権限がありません。"), Mb::Critical, title);
    return allowed;
}

bool fMainMnu::checkProgramPassword()
{
    if (!gPassWord)
        return false;
    qint16 purpose = 0;
    return gPassWord->ShowInput(purpose) == -1;
}

void fMainMnu::MenuCommand(const QString &id)
{
    if (id == QStringLiteral("ID_File_Close")) {
        ConfirmExit();
    } else if (id == QStringLiteral("ID_Tool_MailSet") || id == QStringLiteral("ID_Tool_EnvironmentSet")) {
        if (id == QStringLiteral("ID_Tool_EnvironmentSet") && !checkProgramPassword())
            return;
        const MainMenuWindows::Opener opener = MainMenuWindows::Find(id);
        if (!opener)
            return;
        if (QWidget *w = runOpener(opener, this))
            DisableWhileOpen(w);
    } else if (id == QStringLiteral("ID_Tool_TemplateModelSet")) {
        if (const MainMenuWindows::Opener opener = MainMenuWindows::Find(id))
            runOpener(opener, this);
    } else if (id == QStringLiteral("ID_Tool_PasWord") || id == QStringLiteral("ID_Tool_OwnerPassWord")) {
        const bool owner = id == QStringLiteral("ID_Tool_OwnerPassWord");
        if (!checkRights(owner ? QStringLiteral("オーナーパスワード") : QStringLiteral("パスワード")))
            return;
        if (gPassWord) {
            gPassWord->SetMode(owner ? 1 : 0);
            gPassWord->ShowSetup();
        }
    } else if (id == QStringLiteral("ID_Tool_LogDisp")) {
        if (!checkRights(QStringLiteral("ログ表示")) || !checkProgramPassword())
            return;
        openLogView();
    } else if (id == QStringLiteral("ID_Help_Online_Technique")) {
        openOnline(QStringLiteral("テクニック集"), int(mWebPage::Page::Technique));
    } else if (id == QStringLiteral("ID_Help_Online_Download")) {
        openOnline(QStringLiteral("最新版ダウンロード"), int(mWebPage::Page::Download));
        if (dExitBox::ShowBox(this, gSystemName))
            unloadNow();
    } else if (id == QStringLiteral("ID_Help_Online_Remote")) {
        openOnline(QStringLiteral("リモート・サポート"), int(mWebPage::Page::Remote));
    } else if (id == QStringLiteral("ID_Help_Manual")) {
        openManual();
    } else if (id == QStringLiteral("ID_Help_Version")) {
        fSysVer::ShowInformation();
    }
}

void fMainMnu::openLogView()
{
    SetMenuEnabled(false);
    hide();
    auto *viewer = new fLogView(this);
    viewer->show();
    SetMenuEnabled(true);
}

void fMainMnu::openOnline(const QString &action, int page)
{
    mLogData::WriteLog(gLoggingEnabled, action, QStringLiteral("Tavroオンライン"));
    mWebPage::Open(mWebPage::Address(mWebPage::Page(page)));
}

void fMainMnu::openManual()
{
    const QString path = mShlwVB::AddBackslash(gAppPath) + QStringLiteral("B_help/UsersManualQ7Kap.pdf");
    const QString title = QStringLiteral("ユーザーズマニュアル");
    if (!QFileInfo(path).isFile()) {
        Prompt::MsgBox(QStringLiteral("ユーザーズマニュアルが見つかりません。"), Mb::Exclamation, title);
        return;
    }
    if (mShellTv::GetPdfOpenCommand().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("PDF文書を開けません。"), Mb::Exclamation, title);
        return;
    }
    mShellTv::OpenPdf(path);
}

bool fMainMnu::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        QPushButton *search = m_buttons.value(kSearch);
        if (search && !search->property("Tag").toString().isEmpty()) {
            setSelectNumber(m_savedSelectNumber);
            search->setProperty("Tag", QString());
        }
    }
    return QWidget::event(e);
}

bool fMainMnu::eventFilter(QObject *watched, QEvent *e)
{
    if (auto *b = qobject_cast<QPushButton *>(watched); b && m_labels.contains(b->objectName())) {
        if (e->type() == QEvent::Enter)
            SetButtonPicture(b, m_labels.value(b->objectName()) + u'A');
        else if (e->type() == QEvent::Leave)
            SetButtonPicture(b, m_labels.value(b->objectName()) + u'D');
    } else if (m_watched.contains(watched) && e->type() == QEvent::Close) {
        // Only a close gives the menu back: a window that hides itself to hand over to another is still at work.
        // The close may ask first, with an event loop of its own: the menu comes back when the window hides after
        // it, or once the close has run and left the window hidden; a refused close keeps the menu away.
        m_closing.insert(watched);
        settleClose(QPointer<QWidget>(static_cast<QWidget *>(watched)), QThread::currentThread()->loopLevel());
    } else if (e->type() == QEvent::Hide && m_closing.contains(watched)) {
        // Given back before the close goes on, so the window hiding is never the last one shown.
        windowGone(static_cast<QWidget *>(watched));
    }
    return QWidget::eventFilter(watched, e);
}

void fMainMnu::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    // Disabled while a window it opened is at work (環境設定, ひな形・署名): the window manager's close is refused
    // without a question, so the session never ends under that window.
    if (!m_closeByCode && !isEnabled()) {
        e->ignore();
        return;
    }
    if (!m_closeByCode && !dExitBox::ShowBox(this, gSystemName)) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

void fMainMnu::Form_Unload()
{
    m_unloaded = true;
    const cWaitCursor wait;
    if (!isMinimized()) {
        // Twips in 16 bits; a place beyond them keeps the stored value.
        const int left = pos().x() * ScreenTwips::Unit();
        const int top = pos().y() * ScreenTwips::Unit();
        if (left > -300 && left <= 32767)
            gMainMenuLeft = short(left);
        if (top > -300 && top <= 32767)
            gMainMenuTop = short(top);
    }
    const QString sysDat = gAppPath + QStringLiteral("B_system/B_SysDat") + selectNumber() + QStringLiteral(".ini");
    TvFile::WriteMenuSettings(sysDat);
    SysFile::SaveHomepageSettings();
    TvFile::WriteWindowPlacements(gAppPath + QStringLiteral("B_system/") + gComputerName +
                                  QStringLiteral("B_WinDat.ini"));
    gPassWord.reset();
    delete m_tabOrder;
    m_tabOrder = nullptr;
    cSingleWindow<fMainMnu>::Release(this);
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("LogOut"), QStringLiteral("--------------------"));
    gSession.reset();
    // The program now ends with its last window.
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

QWidget *CreateMainMenu()
{
    auto *menu = new fMainMnu;
    menu->Load();
    return menu;
}
