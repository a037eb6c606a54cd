/*
 * Takes the program from launch to exit. Main creates the application, chooses who answers prompts
 * (the screen or a script, with an optional log around either), calls Start, and runs the event
 * loop only when Start reports that the main menu is up. Start works through fixed steps that
 * depend on each other: the program folder, the logger, the command line, the session, the
 * passwords, the opening window and then the menu; a step that cannot go on returns Ended. The
 * steps share global state such as gAppPath, gSession and gPassWord, which Main releases after the
 * loop while the application object still exists.
 */
#include "app/TvMain.h"

#include "app/cPassWord.h"
#include "app/cSession.h"
#include "app/fOpening.h"
#include "app/mAppSetup.h"
#include "app/mEndSignals.h"
#include "app/mProgramFolder.h"
#include "app/mStepScript.h"
#include "app/mUpdateHelper.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/QtPrompt.h"
#include "ui/cApplication.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

// False until InitSystemData turns it on.
bool gDrawKeepAspect = false;

namespace {
// While this is empty, showMainMenu falls back to the placeholder window.
TvMain::MainMenuFactory gMainMenuFactory;
std::unique_ptr<QWidget> gPlaceholder;

// Passes every prompt on to the script and notes it as one JSON line, so a scripted run can be checked afterwards.
class LoggedPrompt : public IPrompt
{
public:
    // The inner prompt is held by reference, not owned, so it has to outlive this object.
    LoggedPrompt(IPrompt &inner, QString logPath) : m_inner(inner), m_log(std::move(logPath)) {}
    int MsgBox(const QString &text, int style, const QString &title) override
    {
        // The inner prompt answers first and the note follows, so a line in the log means the
        // prompt was answered, and nested prompts are logged in the order they finish.
        const int answer = m_inner.MsgBox(text, style, title);
        note(QStringLiteral("MsgBox"), text, title, style, QString::number(answer));
        return answer;
    }
    std::optional<QString> InputBox(const QString &text, const QString &title, const QString &def) override
    {
        auto answer = m_inner.InputBox(text, title, def);
        // A cancelled input is logged as an empty answer, the same as an empty text; the caller
        // still receives the difference in the returned optional.
        note(QStringLiteral("InputBox"), text, title, 0, answer.value_or(QString()));
        return answer;
    }
    QString ChooseOpenFile(const QString &title, const QString &dir, const QString &filter) override
    {
        return noted(QStringLiteral("ChooseOpenFile"), title, m_inner.ChooseOpenFile(title, dir, filter));
    }
    QStringList ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter) override
    {
        const QStringList answer = m_inner.ChooseOpenFiles(title, dir, filter);
        // The paths are joined by line breaks, which JSON escapes, so several files still make one
        // log line.
        note(QStringLiteral("ChooseOpenFiles"), {}, title, 0, answer.join(u'\n'));
        return answer;
    }
    QString ChooseSaveFile(const QString &title, const QString &path, const QString &filter) override
    {
        return noted(QStringLiteral("ChooseSaveFile"), title, m_inner.ChooseSaveFile(title, path, filter));
    }
    QString ChooseFolder(const QString &title, const QString &startDir) override
    {
        return noted(QStringLiteral("ChooseFolder"), title, m_inner.ChooseFolder(title, startDir));
    }
    std::optional<quint32> ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title) override
    {
        auto answer = m_inner.ChooseColor(initial, custom, title);
        // The colour is logged as a decimal number, for example 255, and a cancelled choice as an
        // empty text. Changes to the custom colours reach the caller but are not logged.
        note(QStringLiteral("ChooseColor"), {}, title, 0, answer ? QString::number(*answer) : QString());
        return answer;
    }

private:
    // Shared by the choosers that return one string: the inner call is evaluated as the argument,
    // then logged and handed back unchanged.
    QString noted(const QString &kind, const QString &title, const QString &answer)
    {
        note(kind, {}, title, 0, answer);
        return answer;
    }
    void note(const QString &kind, const QString &text, const QString &title, int style, const QString &answer)
    {
        // The file is opened and closed for each note, so earlier lines are already handed over if
        // the program ends abruptly. When it cannot be opened the note is dropped and the prompt's
        // answer is unaffected.
        QFile f(m_log);
        if (!f.open(QIODevice::Append))
            return;
        const QJsonObject o{{QStringLiteral("kind"), kind},
                            {QStringLiteral("text"), text},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("style"), style},
                            {QStringLiteral("answer"), answer}};
        // Compact output contains no line breaks of its own, which keeps one prompt to one line.
        f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    }
    IPrompt &m_inner;
    QString m_log;
};

QWidget *placeholderWindow()
{
    // A second call destroys the earlier window. The returned pointer is only borrowed;
    // gPlaceholder stays the owner.
    gPlaceholder = std::make_unique<QWidget>();
    QWidget &w = *gPlaceholder;
    w.setObjectName(QStringLiteral("fStartWindow"));
    w.setWindowTitle(QStringLiteral("Tavro-Mizen 売買版"));
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Tavro-Mizen 売買版")));
    lay->addWidget(new QLabel(QStringLiteral("プログラムフォルダ: %1").arg(gAppPath)));
    w.resize(480, 160);
    w.show();
    return &w;
}

QWidget *showMainMenu()
{
    return gMainMenuFactory ? gMainMenuFactory() : placeholderWindow();
}

// The desktop entry beside the folders belongs to the desktop, not to a program folder.
bool isDesktopEntry(const QFileInfo &info, const QDir &root)
{
    // Only an entry directly in the root matches; a .desktop file in a subfolder is copied like
    // other files.
    return info.suffix() == QLatin1String("desktop") && info.dir() == root;
}

// Copies through a .part file beside the target and renames it at the end, so the target name
// never shows a half-written file.
bool copyInto(const QString &from, const QString &to)
{
    const QString part = to + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a .part left by an interrupted run has to go first.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    // Settings and password files are for the owner and the office group only, like the main database.
    const QFileDevice::Permissions exec = QFile::permissions(part) & (QFileDevice::ExeOwner | QFileDevice::ExeGroup);
    // Execute rights are kept for owner and group, and others get nothing: a source with mode 0755
    // becomes 0770, one with 0644 becomes 0660.
    QFile::setPermissions(part, exec | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

namespace TvMain {

void SetMainMenuFactory(MainMenuFactory factory)
{
    gMainMenuFactory = std::move(factory);
}

// Returns the first candidate that holds a B_system folder, trying the places beside the
// executable before the path fixed at build time. An empty result makes LayoutProgramFolder do
// nothing.
QString FindResourcesDir()
{
    QStringList candidates;
    // applicationDirPath needs an application object, so without one only the build-time path is
    // tried.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << exeDir + QStringLiteral("/resources");
#ifdef TAVRO_INSTALLED_RESOURCES
        candidates << exeDir + QStringLiteral("/" TAVRO_INSTALLED_RESOURCES);
#endif
    }
#ifdef TAVRO_RESOURCES_DIR
    candidates << QStringLiteral(TAVRO_RESOURCES_DIR);
#endif
    for (const QString &c : candidates)
        if (QFileInfo(c + QStringLiteral("/B_system")).isDir())
            return QDir(c).absolutePath();
    return {};
}

// Fills a new program folder from the resources. The path must end with a separator, since names
// are appended directly. True means the copy was run; false means B_system already had content or
// there was no resource folder.
bool LayoutProgramFolder(const QString &appPath, const QString &resourcesDir)
{
    const QDir system(appPath + QStringLiteral("B_system"));
    // Hidden entries count as content too, so one dot file is enough to leave an existing folder
    // alone.
    if (system.exists() && !system.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return false;
    if (resourcesDir.isEmpty() || !QFileInfo(resourcesDir).isDir())
        return false;
    const QDir root(resourcesDir);
    QDir().mkpath(appPath);
    QDirIterator it(resourcesDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // With the resources in /r and the program folder /p/, the file /r/B_system/a.ini goes to
        // /p/B_system/a.ini.
        const QString target = appPath + root.relativeFilePath(path);
        if (info.isDir()) {
            // Folders are created even when they hold no files.
            QDir().mkpath(target);
        } else if (!info.fileName().startsWith(u'.') && !isDesktopEntry(info, root) && !QFileInfo::exists(target)) {
            // Files already present are kept, so a user's own file survives even when B_system was
            // empty.
            QDir().mkpath(QFileInfo(target).absolutePath());
            copyInto(path, target);
        }
    }
    return true;
}

QStringList SplitCommandLine(const QString &commandLine)
{
    // Splitting an empty text would give one empty word, and Start would then take it for an
    // argument and skip the auto-update. Repeated spaces do leave empty words: "a", two spaces and
    // "b" give three.
    if (commandLine.isEmpty())
        return {};
    return commandLine.split(u' ');
}

bool HasHiddenSwitch(const QStringList &words)
{
    // Only the typed word is lowered, so kHiddenSwitch itself has to be in lower case to match.
    for (const QString &w : words)
        if (w.toLower() == kHiddenSwitch)
            return true;
    return false;
}

void InitSystemData()
{
    gDrawKeepAspect = true;
}

void GetPixelUnit()
{
    gPixelUnit = AppContext::ScreenPixelUnit();
}

void GetComputerAndUserName()
{
    // Keeps the text before the first NUL, then at most 255 characters of it.
    auto cut = [](QString s) {
        const int nul = s.indexOf(QChar(0));
        if (nul >= 0)
            s.truncate(nul);
        return s.left(255);
    };
    gComputerName = cut(AppContext::HostName());
    gUserName = cut(AppContext::LoginName());
}

void DrawShadowLine(QPainter &painter, qint32 x, qint32 y, qint32 width, qint32 height)
{
    const QColor grey(127, 127, 127), white(255, 255, 255);
    painter.save();
    // The longer side decides the direction and the shorter one is ignored; equal sides give a
    // vertical line. With x 10, y 20, width 100 and height 0, grey runs from (10, 20) to (110, 20)
    // and white lies one unit below.
    if (height < width) {
        painter.setPen(grey);
        painter.drawLine(x, y, x + width, y);
        painter.setPen(white);
        painter.drawLine(x, y + 1, x + width, y + 1);
    } else {
        painter.setPen(grey);
        painter.drawLine(x, y, x, y + height);
        painter.setPen(white);
        painter.drawLine(x + 1, y, x + 1, y + height);
    }
    painter.restore();
}

StartResult Start(const QStringList &arguments)
{
    // The program folder comes first, complete, so the logger and the auto-update check write into it.
    gAppPath = AppContext::ResolveAppPath();
    // A folder that cannot be used says so once, before the logger or the layout meets it.
    if (!mProgramFolder::CheckProgramFolder(gAppPath))
        return StartResult::Ended;
    // The result is ignored because false is also the normal answer for a folder that was filled
    // earlier.
    LayoutProgramFolder(gAppPath, FindResourcesDir());
    // A file where the database folder belongs: its one message is all the user needs, since every later step
    // (the backup, the database) would only fail on the same file.
    mProgramFolder::Fault dataFault = mProgramFolder::Fault::None;
    // Only a file in the folder's place ends the start here; with another fault the start goes on.
    if (!mProgramFolder::CheckDataFolder(gAppPath, &dataFault) && dataFault == mProgramFolder::Fault::NotAFolder)
        return StartResult::Ended;
    const QString sysDat = gAppPath + QStringLiteral("B_system/B_SysDat.ini");

    // 1. Text logger.
    qint32 forceDebug = 0;
    // An error while reading the setting is swallowed and leaves 0, so the logger is configured
    // either way.
    Err::Catch(
        [&] {
            cPrivateProfile ini;
            ini.SetFileName(sysDat);
            ini.SetSectionName(QStringLiteral("System"));
            ini.SetKeyName(QStringLiteral("ForceDebugOut"));
            ini.SetDefault(0);
            forceDebug = ini.GetInteger();
        },
        [](const TvError &) {});
    ConfigureProgramLogger(forceDebug);

    // 2. Command line: the hidden switch shows the updater's arguments and ends.
    const QStringList words = SplitCommandLine(arguments.join(u' '));
    // The arguments were joined and split again at spaces, so one argument containing a space is
    // seen here as several words.
    if (HasHiddenSwitch(words)) {
        Prompt::MsgBox(mUpdateHelper::BuildUpdateArguments(), Mb::Information, Prompt::AppTitle());
        return StartResult::Ended;
    }
    // 3. Auto-update, only without any argument.
    if (words.isEmpty() && mUpdateHelper::RunAutoUpdate(0))
        return StartResult::Ended;

    // 4, 5. Session and program folder.
    gSession = std::make_unique<cSession>();
    mShellTv::InitAppPath();

    // 6-8. Operation log and the log-in row.
    gLoggingEnabled = mLogData::ReadLogSettings(QStringLiteral("System"), QStringLiteral("Logging"), sysDat);
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("LogIn "), QStringLiteral("--------------------"), kVersionText);
    if (gLogCreateFailed) {
        gSession.reset();
        return StartResult::Ended;
    }

    // 9. Session paths and passwords.
    gSession->SetDatabasePath(MainDb::MainDbPath());
    gSession->SetDatabasePassword(MainDb::Password());
    gSession->SetSysCfgFilePath(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
    if (!cPassWord::InitCrypto())
        cLogger::Program().WarnOut(QStringLiteral("パスワードの暗号ライブラリを初期化できません"));
    gPassWord = std::make_unique<cPassWord>();
    gPassWord->SetSectionName(QStringLiteral("System"));
    gPassWord->SetKeyName(QStringLiteral("PassWord"));
    gPassWord->SetMode(0);
    gPassWord->SetFileName(sysDat);
    gPassWord->SetMode(1);
    // A damaged database is offered its repair by the opening window; the owner password is read after it.
    bool ownerPasswordLater = false;
    // A failure to open the database does not end the start, since the opening window has yet to
    // run; it only postpones the read that needs the database.
    try {
        MainDb::Acquire();
    } catch (const TvError &e) {
        ownerPasswordLater = true;
        cLogger::Program().WarnOut(QStringLiteral("オーナーパスワードは起動処理の後に読み込みます"), e);
    }
    if (!ownerPasswordLater)
        gPassWord->SetSecondPassword(gPassWord->Get_Password(gPassWord->Mode()));

    // 10. Image catalogue.
    cImageObject &images = cImageObject::Program();
    images.SetProgramFolders(gAppPath);
    images.SetSymbolIndex(-1);

    // 11. Opening window.
    qint16 result = -1;
    {
        // The inner scope destroys the opening window before the main menu is created.
        fOpening opening;
        result = opening.Startup();
        opening.Closed();
    }
    if (result != 0) {
        gPassWord.reset();
        gSession.reset();
        return StartResult::Ended;
    }
    // Second chance for the read skipped above, reached only when the opening window returned 0.
    if (ownerPasswordLater)
        gPassWord->SetSecondPassword(gPassWord->Get_Password(gPassWord->Mode()));

    // 12. Main menu.
    showMainMenu();
    return StartResult::MainMenu;
}

int Main(int argc, char *argv[])
{
    // Declared first, so it is destroyed last, after the prompts below it.
    cApplication app(argc, argv);
    mEndSignals::Watch(&app);
    mAppSetup::SetUp(app);
    AppContext::Init();

    // These owners live until Main returns, while prompt only points at the outermost one. The
    // logging wrapper is declared last and so goes before the prompt it refers to.
    std::unique_ptr<ScriptedPrompt> script;
    std::unique_ptr<IPrompt> screen;
    std::unique_ptr<LoggedPrompt> logged;
    const QString scriptFile = qEnvironmentVariable("TAVRO_PROMPT_SCRIPT");
    IPrompt *prompt = nullptr;
    if (!scriptFile.isEmpty()) {
        script = std::make_unique<ScriptedPrompt>();
        script->LoadFile(scriptFile);
        prompt = script.get();
    } else {
        screen = std::make_unique<QtPrompt>();
        prompt = screen.get();
    }
    const QString promptLog = qEnvironmentVariable("TAVRO_PROMPT_LOG");
    if (!promptLog.isEmpty()) {
        // Wraps whichever prompt was chosen, so answers given on the screen can be logged as well.
        logged = std::make_unique<LoggedPrompt>(*prompt, promptLog);
        prompt = logged.get();
    }
    // Has to be in place before Start, which may already show messages.
    Prompt::Set(prompt);

    int rc = 0;
    if (Start(app.arguments().mid(1)) == StartResult::MainMenu) {
        mStepScript::StartFromEnvironment();
        // A test-only request: names the windows shown on standard output and leaves the event loop without
        // closing them (closing asks the user).
        if (qEnvironmentVariableIsSet("TAVRO_QUIT_AFTER_START"))
            QTimer::singleShot(0, &app, [] {
                for (const QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        std::printf("shown: %s\n", qPrintable(w->objectName()));
                // Output to a pipe or file is buffered, so it is pushed out before the loop is
                // told to end.
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        // A signal that came while the start ran ends the program through the main loop, with its unload.
        if (mEndSignals::Requested())
            QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
        // The exit requests above are queued as timers because QCoreApplication::exit has no
        // effect before the loop runs.
        rc = app.exec();
    }
    // Also reached when Start ended early; resetting a pointer that is already empty does nothing.
    gPlaceholder.reset();
    gPassWord.reset();
    gSession.reset();
    MainDb::CloseConnection();
    // The prompt objects are destroyed on return, so the global pointer is cleared first.
    Prompt::Set(nullptr);
    return rc;
}

} // namespace TvMain
