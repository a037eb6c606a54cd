/*
 * Reads the building window's options from three ini files, writes the image mode and footer state
 * back, and builds the property list's statement for a kind. Load is Paths followed by Read. Read
 * and both writers use the file names Paths fills in, so an object made without Paths has none to
 * work on. TouCallerListQuery stands apart from the struct and takes its sort from
 * gMastSortSettings.
 */
#include "buildings/cTouSettings.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "data/cSQLStringX.h"

cTouSettings cTouSettings::Paths()
{
    // The parts are joined without a separator, so gAppPath must already end in one. The select
    // number is part of two names and the computer name begins the third: "2" and "PC1" give
    // B_SysCfg2.ini, B_SysDat2.ini and PC1B_SysEnv.ini.
    const QString system = gAppPath + QStringLiteral("B_system/");
    cTouSettings s;
    s.SysCfg = system + QStringLiteral("B_SysCfg") + AppContext::SelectNumber() + QStringLiteral(".ini");
    s.SysDat = system + QStringLiteral("B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini");
    s.SysEnv = system + gComputerName + QStringLiteral("B_SysEnv.ini");
    s.TempFolder = gAppPath + QStringLiteral("B_Temp/");
    return s;
}

void cTouSettings::Read()
{
    const QString mp = QStringLiteral("MessagePut");
    // The fallback values in these reads repeat the struct's initial values; change both together,
    // or an object from Paths alone will differ from one that was read.
    DeletePassword = IniFile::ReadInt(SysDat, mp, QStringLiteral("DeletePassword"), 1);
    Kumiai = IniFile::ReadString(SysDat, mp, QStringLiteral("Kumiai"), QString());
    ImageAllFiles = IniFile::ReadInt(SysDat, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), 0);
    // Any number but 0 counts as on, while WriteImageMode stores just 1 or 0.
    DispImageMode = IniFile::ReadInt(SysCfg, QStringLiteral("Option"), QStringLiteral("TouDispImageMode"), 0) != 0;
    const QString ac = QStringLiteral("AutoComplete");
    AutoComplete = {IniFile::ReadInt(SysEnv, ac, QStringLiteral("Bukken"), 1),
                    IniFile::ReadInt(SysEnv, ac, QStringLiteral("Address"), 1),
                    IniFile::ReadInt(SysEnv, ac, QStringLiteral("Kanri"), 1)};
    PanelHeight = IniFile::ReadInt(SysDat, QStringLiteral("Panel-62"), QStringLiteral("Height"), 0);
    PanelPin = IniFile::ReadInt(SysDat, QStringLiteral("Panel-62"), QStringLiteral("Pin"), 0) != 0;
}

cTouSettings cTouSettings::Load()
{
    cTouSettings s = Paths();
    s.Read();
    return s;
}

void cTouSettings::WriteImageMode() const
{
    IniFile::WriteString(SysCfg, QStringLiteral("Option"), QStringLiteral("TouDispImageMode"),
                         DispImageMode ? QStringLiteral("1") : QStringLiteral("0"));
}

void cTouSettings::WritePanel(bool writeHeight, int height, bool pin) const
{
    // Without writeHeight the stored height stays as it was, and the pin is written either way.
    if (writeHeight)
        IniFile::WriteString(SysDat, QStringLiteral("Panel-62"), QStringLiteral("Height"), QString::number(height));
    IniFile::WriteString(SysDat, QStringLiteral("Panel-62"), QStringLiteral("Pin"),
                         pin ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TouCallerListQuery(int kind, int classFilter, int &sourceClass)
{
    cSQLStringX sql;
    sql.SetDefaultItem(QStringLiteral("物件番号"));
    // The bound protects the array access: kind 7 takes entry 5 and kind -1 entry 0. SetSyubetu
    // below still receives the kind as it was passed.
    const MastSortSetting &s = gMastSortSettings.at(std::size_t(qBound(0, kind, 5)));
    sql.SetItems(s.Items);
    sql.SetOrder(s.Order.isEmpty() ? QStringLiteral("ASC") : s.Order);
    // Filter 1 selects source index 4, filter 2 index 5, and 0 or another value index 0.
    sql.SetSourceIndex(classFilter == 1 ? 4 : classFilter == 2 ? 5 : 0);
    sql.SetSyubetu(kind);
    // The builder carries state between calls: source index and kind are set before SourceQuery,
    // and sourceClass is read only after QueryClassOn has run.
    sql.QueryClassOn(sql.SourceQuery(QStringLiteral("lst0")));
    sourceClass = sql.SourceClass();
    return sql.MakeQuery();
}
