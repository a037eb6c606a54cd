/*
 * Starts the Qt application, shows a small window with the program folder and returns the event
 * loop's exit code.
 */
#include "TvMain.h"

#include "AppContext.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace TvMain {

int Main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavro-mizen"));
    // Comes before the window is built, because a label below shows gAppPath.
    AppContext::Init();

    QWidget w;
    w.setObjectName(QStringLiteral("fStartWindow"));
    w.setWindowTitle(QStringLiteral("Tavro-Mizen 売買版"));
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Tavro-Mizen 売買版")));
    lay->addWidget(new QLabel(QStringLiteral("プログラムフォルダ: %1").arg(gAppPath)));
    w.resize(480, 160);
    w.show();
    // Only the variable's presence counts, not its value. The zero timer fires once exec is
    // running; a direct quit here would come too early to end the loop.
    if (qEnvironmentVariableIsSet("TAVRO_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

}
