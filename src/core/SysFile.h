#pragma once
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The sort of one property list: the last SELECT (never stored), the direction and the comma-separated columns.
struct MastSortSetting
{
    QString Query;
    QString Order; // MastSortMode<i>
    QString Items; // MastSortItem<i>
};

// The colours of the HTML matching mails, each six hexadecimal digits RRGGBB without "#".
struct HomepageColors
{
    QString IchiranTitleFont = QStringLiteral("FFFFFF");
    QString IchiranTitle = QStringLiteral("FF962D");
    QString EkiTitleFont = QStringLiteral("FFFFFF");
    QString EkiTitle = QStringLiteral("FF962D");
    QString EkiOddLineFont = QStringLiteral("000000");
    QString EkiOddLine = QStringLiteral("FFFFFF");
    QString EkiEvenLineFont = QStringLiteral("000000");
    QString EkiEvenLine = QStringLiteral("E6E6E6");
};

// The program-wide settings read at start-up, in one structure so a window can copy the whole set and put it
// back (SystemSettings saved = gSystemSettings; ... gSystemSettings = saved;). The g-names below refer to its
// members. Index 0..4 of MastSortSettings are the property kinds 0..4, index 5 the list of all kinds.
struct SystemSettings
{
    QString SystemName, ProgramName;
    short DispMode = 0, StartUpMode = 0, BCodeMode = 0, ExpensesRoadMode = 0, BukkenAddMode = 0;
    QString AddText;
    std::array<MastSortSetting, 6> MastSortSettings;
    short TikunenNoInputMode = 0;
    QString TikunenNoInputText;
    QString CompanyName, CompanyAddress, CompanyTel, CompanyFax, CompanyUrl, CompanyEmail;
    // License, then Member1 to Member5.
    std::array<QString, 6> CompanyNoteLines;
    short DeadLine = 21;
    short ReinsArea = 0, EkiCheck = 0, WalkMode = 0;
    QString TrainName, StationName;
    short BukkenDiscernment = 0;
    short SendDrawType = 0;
    short OutlookMode = 0;
    // The main menu's place in twips, read and written by TvFile.
    short MainMenuLeft = 0, MainMenuTop = 0;
};

extern SystemSettings gSystemSettings;
extern QString &gSystemName;
extern QString &gProgramName;
extern short &gDispMode;
extern short &gStartUpMode;
extern short &gBCodeMode;
extern short &gExpensesRoadMode;
extern short &gBukkenAddMode;
extern QString &gAddText;
extern std::array<MastSortSetting, 6> &gMastSortSettings;
extern short &gTikunenNoInputMode;
extern QString &gTikunenNoInputText;
extern QString &gCompanyName;
extern QString &gCompanyAddress;
extern QString &gCompanyTel;
extern QString &gCompanyFax;
extern QString &gCompanyUrl;
extern QString &gCompanyEmail;
extern std::array<QString, 6> &gCompanyNoteLines;
extern short &gDeadLine;
extern short &gReinsArea;
extern short &gEkiCheck;
extern short &gWalkMode;
extern QString &gTrainName;
extern QString &gStationName;
extern short &gBukkenDiscernment;
extern short &gSendDrawType;
extern short &gOutlookMode;
extern short &gMainMenuLeft;
extern short &gMainMenuTop;

// The HTML-mail settings of B_SysHp.ini.
extern short gNewUpDate;
extern HomepageColors gHomepageColors;

// Reading and writing of the system settings. A number that the 16-bit settings cannot hold takes its default
// and leaves a WARN line in the text log naming the file, section, key and value, so a mistyped setting does
// not stop the start-up; a value that does not start with a number reads as 0.
namespace SysFile {
// The settings files a key of SystemSettings lives in: B_SysCfg<n>.ini, B_SysDat<n>.ini, <PC>B_SysEnv.ini.
enum class SettingFile { Cfg, Dat, Env };
// One key that start-up and the settings window both read into SystemSettings: a number (number set), a text
// (text set) or a line of CompanyNoteLines (noteLine 0 License, 1-5 Member1-Member5), with the number's default.
struct SettingKey
{
    SettingFile file;
    const char16_t *section;
    const char16_t *key;
    short SystemSettings::*number = nullptr;
    QString SystemSettings::*text = nullptr;
    int noteLine = -1;
    short def = 0;
};
// The table of those keys, in the order start-up reads them.
const std::vector<SettingKey> &SharedSettingKeys();
// Reads every key of the table into s from the file that path gives for its kind; a text takes at most
// textBuffer - 1 code-page bytes.
void ReadSharedSettings(SystemSettings &s, const std::function<QString(SettingFile)> &path, int textBuffer);

// B_SysCfg<n>.ini, B_SysDat<n>.ini [SendDrawing] and <PC>B_SysEnv.ini [Mailer] into gSystemSettings.
void LoadSystemSettings();
// B_SysHp.ini: [Homepage] NewUpDate (default 1) and the colours of [Kyojyu].
void LoadHomepageSettings();
void ReadHomepageColors(const QString &file, HomepageColors &colors, const QString &section);
// Writes the eight colours to [Kyojyu] and NewUpDate to [HomePage] of B_SysHp.ini: each key missing from the file,
// and each this computer changed since LoadHomepageSettings while the file still holds what was read then. A key
// another computer saved after that read keeps its value.
void SaveHomepageSettings();

// The settings files, in gAppPath + "B_system/".
QString SysCfgFile(); // B_SysCfg<n>.ini
QString SysDatFile(); // B_SysDat<n>.ini
QString SysEnvFile(); // <PC>B_SysEnv.ini
QString SysHpFile();  // B_SysHp.ini

// The readers the settings loaders share. A text takes at most bufferSize - 1 code-page bytes.
QString ReadText(const QString &file, const QString &section, const QString &key, const QString &def = {},
                 int bufferSize = 255);
// The platform's integer read narrowed to 16 bits; beyond the range: def and a WARN line.
short ReadShort(const QString &file, const QString &section, const QString &key, short def);
// The WARN line of a value that could not be taken.
void WarnBadValue(const QString &file, const QString &section, const QString &key, const QString &value,
                  long errorNumber, const QString &usedDefault);
} // namespace SysFile
