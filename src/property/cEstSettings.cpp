/*
 * Carries a property master window's settings between four ini files, the settings object and the
 * form. A window calls Read with its paths, then ApplyTo to set the controls and context; on the
 * way out TakeFrom collects the controls' state and Write stores it. The call type given to Read
 * and Write must be the same, because it decides whether the list pane's values belong to this
 * window. The file helpers share one profile object per call, whose file name, section and key
 * stay set until changed. The check-list column counts stand apart and are read straight from
 * disk.
 */
#include "property/cEstSettings.h"

#include "core/AppContext.h"
#include "core/cPrivateProfile.h"
#include "property/cEstContext.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/cEstFormState.h"

#include <algorithm>

namespace {
// The file is whichever the caller last set on ini. Section, key and default are all set on each
// read, so nothing carries over from the previous one.
qint32 ReadInt(cPrivateProfile &ini, const QString &section, const QString &key, qint32 def)
{
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetDefault(def);
    return ini.GetInteger();
}

QString ReadStr(cPrivateProfile &ini, const QString &section, const QString &key)
{
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetDefault(QString());
    return ini.GetString();
}

bool WriteStr(cPrivateProfile &ini, const QString &section, const QString &key, const QString &value)
{
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    return ini.SetString(value) != 0;
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Opens its own profile object, so the column counts can be asked for without a loaded
// cEstSettings.
qint32 CheckCols(const cEstSettingsPaths &paths, const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(paths.SysDat);
    return ReadInt(ini, QStringLiteral("CheckCols-1"), key, 0);
}
} // namespace

// The parts are joined without adding separators: "C:/App/" with number "2" gives
// "C:/App/B_system/B_SysCfg2.ini", and computer "PC1" gives "PC1B_SysEnv.ini" in the same folder.
// An appPath without its final slash would yield a different folder name.
cEstSettingsPaths cEstSettingsPaths::Of(const QString &appPath, const QString &selectNumber,
                                        const QString &computerName)
{
    const QString system = appPath + QStringLiteral("B_system/");
    cEstSettingsPaths p;
    p.SysCfg = system + QStringLiteral("B_SysCfg") + selectNumber + QStringLiteral(".ini");
    p.SysDat = system + QStringLiteral("B_SysDat") + selectNumber + QStringLiteral(".ini");
    p.SysInf = system + QStringLiteral("B_SysInf.ini");
    p.SysEnv = system + computerName + QStringLiteral("B_SysEnv.ini");
    p.TempFolder = appPath + QStringLiteral("B_Temp/");
    return p;
}

cEstSettingsPaths cEstSettingsPaths::Current()
{
    return Of(gAppPath, AppContext::SelectNumber(), gComputerName);
}

void cEstSettings::Read(const cEstSettingsPaths &paths, int callType, qint32 listPaneMinHeight)
{
    cPrivateProfile ini;
    ini.SetFileName(paths.SysCfg);
    const QString option = QStringLiteral("Option");
    InputChkMode = ReadInt(ini, option, QStringLiteral("InputChkMode"), 0) != 0;
    FolderRegMode = ReadInt(ini, option, QStringLiteral("FolderRegMode"), 0);
    KakuninYotei = ReadInt(ini, option, QStringLiteral("KakuninYotei"), 14);

    ini.SetFileName(paths.SysDat);
    if (callType == 0) {
        // A stored 1200 with a minimum of 3000 gives 3000, and so does a missing key, since its
        // default 0 is raised too.
        PanelHeight = std::max(ReadInt(ini, QStringLiteral("Panel-1"), QStringLiteral("Height"), 0), listPaneMinHeight);
        PanelPin = ReadInt(ini, QStringLiteral("Panel-1"), QStringLiteral("Pin"), 0) != 0;
    } else {
        PanelHeight = 0;
        PanelPin = false;
    }
    ThumbnailState = ReadInt(ini, QStringLiteral("Thumbnail"), QStringLiteral("State"), 0) != 0;
    TesuuUnit = ReadStr(ini, QStringLiteral("Unit"), QStringLiteral("Tesuu"));
    KumiaiDefault = ReadStr(ini, QStringLiteral("Unit"), QStringLiteral("Kumiai"));
    PlanDelay = ReadInt(ini, QStringLiteral("Plan"), QStringLiteral("Delay"), 1000);
    AllFiles = ReadInt(ini, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), 0);
    GoogleMapCopy = ReadInt(ini, QStringLiteral("MessagePut"), QStringLiteral("GoogleMapCopy"), 0);
    DeletePassword = ReadInt(ini, QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), 1);

    ini.SetFileName(paths.SysEnv);
    const QString ac = QStringLiteral("AutoComplete");
    AutoCompleteBukken = ReadInt(ini, ac, QStringLiteral("Bukken"), 1);
    AutoCompleteAddress = ReadInt(ini, ac, QStringLiteral("Address"), 1);
    AutoCompleteGyousya = ReadInt(ini, ac, QStringLiteral("Gyousya"), 1);
    AutoCompleteKenpei = ReadInt(ini, ac, QStringLiteral("Kenpei"), 1);
    AutoCompleteKanri = ReadInt(ini, ac, QStringLiteral("Kanri"), 1);
}

bool cEstSettings::Write(const cEstSettingsPaths &paths, int callType, bool presetActive) const
{
    cPrivateProfile ini;
    // The &= operator does not short-circuit, so a failed write still lets the later ones run; the
    // result only tells that at least one failed.
    bool ok = true;
    ini.SetFileName(paths.SysCfg);
    ok &= WriteStr(ini, QStringLiteral("Option"), QStringLiteral("InputChkMode"), Flag(InputChkMode));

    ini.SetFileName(paths.SysDat);
    // A single window got height 0 and pin off from Read; writing those would overwrite what the
    // main list window remembers.
    if (callType == 0) {
        // A preset's height is not the user's own: the one remembered stays.
        if (!presetActive)
            ok &= WriteStr(ini, QStringLiteral("Panel-1"), QStringLiteral("Height"), QString::number(PanelHeight));
        ok &= WriteStr(ini, QStringLiteral("Panel-1"), QStringLiteral("Pin"), Flag(PanelPin));
    }
    ok &= WriteStr(ini, QStringLiteral("Thumbnail"), QStringLiteral("State"), Flag(ThumbnailState));
    ok &= WriteStr(ini, QStringLiteral("Unit"), QStringLiteral("Tesuu"), TesuuUnit);
    ok &= WriteStr(ini, QStringLiteral("Unit"), QStringLiteral("Kumiai"), KumiaiDefault);
    // A key that was missing at Read is created here with its default: no Delay in the file
    // becomes 1000 in memory and "1000" on disk.
    ok &= WriteStr(ini, QStringLiteral("Plan"), QStringLiteral("Delay"), QString::number(PlanDelay));
    ok &= WriteStr(ini, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), QString::number(AllFiles));
    return ok;
}

void cEstSettings::ApplyTo(cEstContext &ctx) const
{
    cEstFormState &f = ctx.form;
    f.SetChecked(EstCtl::chkRequest, InputChkMode);
    // Called after the box is set, so the handler runs with the loaded state already in the form.
    cEstDuplicateHandOff::chkRequest_Click(ctx);
    f.SetChecked(EstCtl::chkButtonImage, ThumbnailState);
    f.SetChecked(EstCtl::rbnSizeLock, PanelPin);
    f.mDefaultKumiai = KumiaiDefault;
    ctx.mGoogleMapCopy = GoogleMapCopy;
    ctx.mDeletePassword = DeletePassword;
}

// The pane height has no source here: the window must put the current one into PanelHeight itself
// before Write. The unit, delay and file values likewise keep what Read gave them.
void cEstSettings::TakeFrom(const cEstFormState &form)
{
    InputChkMode = form.Checked(EstCtl::chkRequest);
    ThumbnailState = form.Checked(EstCtl::chkButtonImage);
    PanelPin = form.Checked(EstCtl::rbnSizeLock);
    KumiaiDefault = form.mDefaultKumiai;
}

// Takes the flag, not the kind: kind 3 goes through TokusenFlag to 1 and reads key Syubetu1.
qint32 cEstSettings::CheckColsSyubetu(const cEstSettingsPaths &paths, int tokusenFlag)
{
    return CheckCols(paths, QStringLiteral("Syubetu") + QString::number(tokusenFlag));
}

// Here the kind itself forms the key, so kind 3 reads Tokusyoku3.
qint32 cEstSettings::CheckColsTokusyoku(const cEstSettingsPaths &paths, int kind)
{
    return CheckCols(paths, QStringLiteral("Tokusyoku") + QString::number(kind));
}
