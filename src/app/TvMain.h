#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QWidget;

// Keep-aspect setting handed to the drawing editor each time it opens; True after start-up.
extern bool gDrawKeepAspect;

// The program's entry routine and the small start-up helpers the opening and version windows call.
namespace TvMain {
inline const QString kVersionText = QStringLiteral("Version1.14");
inline const QString kHiddenSwitch = QStringLiteral("-xobqt8264");

// The process entry point: the application object, the prompt service, the start-up, then the event loop.
// TAVRO_PROMPT_SCRIPT names a prompt script (ScriptedPrompt::LoadFile) that answers every prompt instead of the
// screen, and TAVRO_PROMPT_LOG a file that receives one JSON line per prompt shown; both serve scripted runs.
int Main(int argc, char *argv[]);

enum class StartResult { Ended, MainMenu };
// Everything from the program folder to the hand-over, on the running application and prompt service. The
// arguments are those after the program's name. MainMenu means the main menu was handed the program.
StartResult Start(const QStringList &arguments);

// The main menu's factory: builds and shows the main menu, which then owns the rest of the run. Until the main
// menu registers one, the hand-over opens the placeholder window.
using MainMenuFactory = std::function<QWidget *()>;
void SetMainMenuFactory(MainMenuFactory factory);

// resources/ beside the executable, else the installed share/tavro-mizen/ beside its bin/, else the one of the
// build; empty when none exists.
QString FindResourcesDir();
// Lays out a program folder without B_system/ (missing or empty) from resources; existing files stay. True when
// it laid the folder out.
bool LayoutProgramFolder(const QString &appPath, const QString &resourcesDir);
// The command line split at every single blank (two blanks give an empty word); an empty text gives no word.
QStringList SplitCommandLine(const QString &commandLine);
bool HasHiddenSwitch(const QStringList &words);

void InitSystemData();
void GetPixelUnit();
void GetComputerAndUserName();
// A grey line with a white one beside it (x, y, width, height in pixels): horizontal when height < width.
void DrawShadowLine(QPainter &painter, qint32 x, qint32 y, qint32 width, qint32 height);
} // namespace TvMain
