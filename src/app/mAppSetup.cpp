/*
 * Prepares the application object in one pass: SetUp sets the names and icon, lets the two helpers
 * load Qt's Japanese texts and choose the font, then calls the installers of three ui helpers.
 */
#include "app/mAppSetup.h"

#include "app/AppIcon.h"
#include "app/mUpdateHelper.h"
#include "ui/AccessibleNames.h"
#include "ui/BoxEntry.h"
#include "ui/FontHelper.h"
#include "ui/SingleLineGuard.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace mAppSetup {

int InstallQtTranslations(QCoreApplication &app)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int installed = 0;
    // Named by file, not by the system locale: the program speaks Japanese on a machine set to C or English.
    for (const char *catalogue : {"qtbase_ja", "qtmultimedia_ja"}) {
        // The application owns the translator, which must outlive this function for its texts to
        // stay in use; one that fails to load or install is deleted at once. With only qtbase_ja
        // found the result is 1.
        auto *t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(catalogue), dir) && QCoreApplication::installTranslator(t))
            ++installed;
        else
            delete t;
    }
    return installed;
}

void ApplyApplicationFont()
{
    QFont f = QApplication::font();
    f.setFamilies({FontHelper::Family(QStringLiteral("ＭＳ Ｐゴシック"))});
    QApplication::setFont(f);
}

void SetUp(QApplication &app)
{
    QApplication::setApplicationName(mUpdateHelper::kProgramName);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QApplication::setWindowIcon(AppIcon::Make());
    InstallQtTranslations(app);
    ApplyApplicationFont();
    SingleLineGuard::Install();
    BoxEntry::Install();
    AccessibleNames::WatchButtons();
}

} // namespace mAppSetup
