#pragma once
#include <QString>

class QApplication;
class QCoreApplication;

// What the application object needs before the first window: names for the desktop, Qt's own texts in
// Japanese, one font family for every script, the window icon.
namespace mAppSetup {
// The desktop entry's name without ".desktop".
inline const QString kDesktopFileName = QStringLiteral("tavro-mizen");

// Qt's Japanese catalogues (standard buttons, file dialogs, context menus), whatever the machine's locale. The
// number of catalogues installed; 0 when none was found.
int InstallQtTranslations(QCoreApplication &app);
// The application font becomes the Japanese family of the font helper at the platform's size, so Latin letters
// and digits come from the same face as kana and kanji.
void ApplyApplicationFont();
// All of the above with the names and the window icon.
void SetUp(QApplication &app);
} // namespace mAppSetup
