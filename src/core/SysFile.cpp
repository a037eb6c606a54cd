#include "core/SysFile.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/cLogger.h"

SystemSettings gSystemSettings;
QString &gSystemName = gSystemSettings.SystemName;
QString &gProgramName = gSystemSettings.ProgramName;
short &gDispMode = gSystemSettings.DispMode;
short &gStartUpMode = gSystemSettings.StartUpMode;
short &gBCodeMode = gSystemSettings.BCodeMode;
short &gExpensesRoadMode = gSystemSettings.ExpensesRoadMode;
short &gBukkenAddMode = gSystemSettings.BukkenAddMode;
QString &gAddText = gSystemSettings.AddText;
std::array<MastSortSetting, 6> &gMastSortSettings = gSystemSettings.MastSortSettings;
short &gTikunenNoInputMode = gSystemSettings.TikunenNoInputMode;
QString &gTikunenNoInputText = gSystemSettings.TikunenNoInputText;
QString &gCompanyName = gSystemSettings.CompanyName;
QString &gCompanyAddress = gSystemSettings.CompanyAddress;
QString &gCompanyTel = gSystemSettings.CompanyTel;
QString &gCompanyFax = gSystemSettings.CompanyFax;
QString &gCompanyUrl = gSystemSettings.CompanyUrl;
QString &gCompanyEmail = gSystemSettings.CompanyEmail;
std::array<QString, 6> &gCompanyNoteLines = gSystemSettings.CompanyNoteLines;
short &gDeadLine = gSystemSettings.DeadLine;
short &gReinsArea = gSystemSettings.ReinsArea;
short &gEkiCheck = gSystemSettings.EkiCheck;
short &gWalkMode = gSystemSettings.WalkMode;
QString &gTrainName = gSystemSettings.TrainName;
QString &gStationName = gSystemSettings.StationName;
short &gBukkenDiscernment = gSystemSettings.BukkenDiscernment;
short &gSendDrawType = gSystemSettings.SendDrawType;
short &gOutlookMode = gSystemSettings.OutlookMode;
short &gMainMenuLeft = gSystemSettings.MainMenuLeft;
short &gMainMenuTop = gSystemSettings.MainMenuTop;

short gNewUpDate = 1;
HomepageColors gHomepageColors;

namespace {
QString systemFile(const QString &name)
{
    return gAppPath + QStringLiteral("B_system/") + name;
}
} // namespace

namespace SysFile {
QString SysCfgFile()
{
    return systemFile(QStringLiteral("B_SysCfg") + AppContext::SelectNumber() + QStringLiteral(".ini"));
}
QString SysDatFile()
{
    return systemFile(QStringLiteral("B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini"));
}
QString SysEnvFile()
{
    return systemFile(gComputerName + QStringLiteral("B_SysEnv.ini"));
}
QString SysHpFile()
{
    return systemFile(QStringLiteral("B_SysHp.ini"));
}

void WarnBadValue(const QString &file, const QString &section, const QString &key, const QString &value,
                  long errorNumber, const QString &usedDefault)
{
    cLogger::Program().WarnOut(
        QStringLiteral("設定値を読み込めないため既定値を使用します: %1 [%2] %3=\"%4\" (エラー %5、既定値 %6)")
            .arg(file, section, key, value, QString::number(errorNumber), usedDefault));
}

QString ReadText(const QString &file, const QString &section, const QString &key, const QString &def, int bufferSize)
{
    return IniFile::ReadString(file, section, key, def, bufferSize);
}

short ReadShort(const QString &file, const QString &section, const QString &key, short def)
{
    const int v = IniFile::ReadInt(file, section, key, def);
    if (v < -32768 || v > 32767) {
        WarnBadValue(file, section, key, IniFile::ReadString(file, section, key, QString()), 6, QString::number(def));
        return def;
    }
    return short(v);
}

void LoadSystemSettings()
{
    SystemSettings &s = gSystemSettings;
    const QString a = SysCfgFile();
    const QString sys = QStringLiteral("SYSTEM"), opt = QStringLiteral("Option"), prn = QStringLiteral("Printer"),
                  area = QStringLiteral("Area");
    s.SystemName = ReadText(a, sys, QStringLiteral("SystemName"));
    s.ProgramName = ReadText(a, sys, QStringLiteral("ProgramName"));
    s.DispMode = ReadShort(a, opt, QStringLiteral("DispMode"), 0);
    s.StartUpMode = ReadShort(a, opt, QStringLiteral("StartUp"), 0);
    s.BCodeMode = ReadShort(a, opt, QStringLiteral("BCodeMode"), 0);
    s.ExpensesRoadMode = ReadShort(a, opt, QStringLiteral("ExpensesRoadMode"), 0);
    s.BukkenAddMode = ReadShort(a, opt, QStringLiteral("BukkenAddMode"), 0);
    s.AddText = ReadText(a, opt, QStringLiteral("AddText"));
    for (int i = 0; i < 6; ++i) {
        s.MastSortSettings[i].Items = ReadText(a, opt, QStringLiteral("MastSortItem%1").arg(i));
        s.MastSortSettings[i].Order = ReadText(a, opt, QStringLiteral("MastSortMode%1").arg(i));
    }
    s.TikunenNoInputMode = ReadShort(a, opt, QStringLiteral("intTikunenNoInput"), 0);
    s.TikunenNoInputText = ReadText(a, opt, QStringLiteral("strTikunenNoInput"));
    s.CompanyName = ReadText(a, prn, QStringLiteral("Company"));
    s.CompanyAddress = ReadText(a, prn, QStringLiteral("Address"));
    s.CompanyTel = ReadText(a, prn, QStringLiteral("Tel"));
    s.CompanyFax = ReadText(a, prn, QStringLiteral("Fax"));
    s.CompanyUrl = ReadText(a, prn, QStringLiteral("URL"));
    s.CompanyEmail = ReadText(a, prn, QStringLiteral("Email"));
    s.CompanyNoteLines[0] = ReadText(a, prn, QStringLiteral("License"));
    for (int i = 1; i <= 5; ++i)
        s.CompanyNoteLines[i] = ReadText(a, prn, QStringLiteral("Member%1").arg(i));
    s.DeadLine = ReadShort(a, prn, QStringLiteral("DeadLine"), 21);
    s.ReinsArea = ReadShort(a, area, QStringLiteral("ReinsArea"), 0);
    s.EkiCheck = ReadShort(a, area, QStringLiteral("EkiCheck"), 0);
    s.WalkMode = ReadShort(a, area, QStringLiteral("WalkMode"), 0);
    s.TrainName = ReadText(a, area, QStringLiteral("TrainNm"));
    s.StationName = ReadText(a, area, QStringLiteral("StationNm"));
    s.BukkenDiscernment = ReadShort(a, opt, QStringLiteral("BukkenDiscernment"), -1);
    if (s.BukkenDiscernment == -1)
        s.BukkenDiscernment = s.BCodeMode;
    s.SendDrawType = ReadShort(SysDatFile(), QStringLiteral("SendDrawing"), QStringLiteral("SendDrawType"), 0);
    s.OutlookMode = ReadShort(SysEnvFile(), QStringLiteral("Mailer"), QStringLiteral("OutlookMode"), 0);
}

void ReadHomepageColors(const QString &file, HomepageColors &c, const QString &section)
{
    const HomepageColors d;
    c.IchiranTitle = ReadText(file, section, QStringLiteral("IchiranTitle"), d.IchiranTitle);
    c.IchiranTitleFont = ReadText(file, section, QStringLiteral("IchiranTitleFont"), d.IchiranTitleFont);
    c.EkiTitle = ReadText(file, section, QStringLiteral("EkiTitle"), d.EkiTitle);
    c.EkiTitleFont = ReadText(file, section, QStringLiteral("EkiTitleFont"), d.EkiTitleFont);
    c.EkiOddLine = ReadText(file, section, QStringLiteral("EkiOddLine"), d.EkiOddLine);
    c.EkiOddLineFont = ReadText(file, section, QStringLiteral("EkiOddLineFont"), d.EkiOddLineFont);
    c.EkiEvenLine = ReadText(file, section, QStringLiteral("EkiEvenLine"), d.EkiEvenLine);
    c.EkiEvenLineFont = ReadText(file, section, QStringLiteral("EkiEvenLineFont"), d.EkiEvenLineFont);
}

void LoadHomepageSettings()
{
    const QString f = SysHpFile();
    gNewUpDate = ReadShort(f, QStringLiteral("Homepage"), QStringLiteral("NewUpDate"), 1);
    ReadHomepageColors(f, gHomepageColors, QStringLiteral("Kyojyu"));
}

void SaveHomepageSettings()
{
    const QString f = SysHpFile();
    const QString k = QStringLiteral("Kyojyu");
    const HomepageColors &c = gHomepageColors;
    IniFile::WriteString(f, k, QStringLiteral("IchiranTitle"), c.IchiranTitle);
    IniFile::WriteString(f, k, QStringLiteral("IchiranTitleFont"), c.IchiranTitleFont);
    IniFile::WriteString(f, k, QStringLiteral("EkiTitle"), c.EkiTitle);
    IniFile::WriteString(f, k, QStringLiteral("EkiTitleFont"), c.EkiTitleFont);
    IniFile::WriteString(f, k, QStringLiteral("EkiOddLine"), c.EkiOddLine);
    IniFile::WriteString(f, k, QStringLiteral("EkiOddLineFont"), c.EkiOddLineFont);
    IniFile::WriteString(f, k, QStringLiteral("EkiEvenLine"), c.EkiEvenLine);
    IniFile::WriteString(f, k, QStringLiteral("EkiEvenLineFont"), c.EkiEvenLineFont);
    IniFile::WriteString(f, QStringLiteral("HomePage"), QStringLiteral("NewUpDate"), QString::number(gNewUpDate));
}
} // namespace SysFile
