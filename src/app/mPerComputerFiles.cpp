/*
 * Gives this computer its own settings files beside the shared ones in B_system/, told apart by
 * gComputerName at the front of the name. gAppPath and gComputerName must be set before anything
 * here runs, because the paths are built from them. The environment and window files are made in
 * one call and the grid layout files in another, and neither call replaces a per-computer file it
 * finds. Keys and sections are written through cPrivateProfile, and a write that returns 0 raises
 * error 75 with the file's path.
 */
#include "app/mPerComputerFiles.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "core/mShlwVB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
const QString kSource = QStringLiteral("fOpening");
// A value no settings file holds: tells a missing key from an empty one.
const QString kMissing = QStringLiteral("\x01missing\x01");

// No separator is added after gAppPath, so it has to end with one.
QString systemFile(const QString &name)
{
    return gAppPath + QStringLiteral("B_system/") + name;
}

void checkWritten(qint32 rc, const QString &file)
{
    if (rc == 0)
        Err::Raise(75, Err::StandardDescription(75) + u'\n' + file, kSource);
}

void writeKey(const QString &file, const QString &section, const QString &key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    checkWritten(ini.SetString(value), file);
}

qint32 readInt(const QString &file, const QString &section, const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetDefault(0);
    return ini.GetInteger();
}

// A key that is present but empty counts as held, so completing a file does not overwrite a value
// left blank.
bool hasKey(const QString &file, const QString &section, const QString &key)
{
    return IniFile::ReadString(file, section, key, kMissing) != kMissing;
}

// These names must match the keys TvFile::WriteMapSettings writes under MAP: one it does not write
// would be copied as an empty value.
const QStringList &mapKeys()
{
    static const QStringList keys{QStringLiteral("地域"), QStringLiteral("エリア"), QStringLiteral("スケール"),
                                  QStringLiteral("色"),   QStringLiteral("緯度"),   QStringLiteral("経度")};
    return keys;
}

// A per-computer environment file made before the migration (by the auto-update check) gets the keys it lacks,
// so this computer does not run on the default mail route and map settings. Keys it has stay.
void completeSysEnvFile(const QString &sharedPath, const QString &pcPath)
{
    const QString mailer = QStringLiteral("Mailer"), outlook = QStringLiteral("OutlookMode");
    if (!hasKey(pcPath, mailer, outlook))
        writeKey(pcPath, mailer, outlook, QString::number(readInt(sharedPath, mailer, outlook)));

    QStringList missing;
    for (const QString &key : mapKeys())
        if (!hasKey(pcPath, QStringLiteral("MAP"), key))
            missing << key;
    if (!missing.isEmpty()) {
        // The shared values in the form the map settings writer gives them, defaults included.
        const MapSettings saved = gMapSettings;
        // Reading loads the shared values into the global gMapSettings, which is why the running
        // program's settings are saved above and put back once the scratch file is written.
        TvFile::ReadMapSettings(sharedPath);
        // The process id keeps two running copies of the program off the same scratch file:
        // process 4120 appends ".map4120" to the per-computer path.
        const QString scratch = pcPath + QStringLiteral(".map%1").arg(QCoreApplication::applicationPid());
        // A file left by an earlier process with the same id would mix its old keys into the
        // result.
        QFile::remove(scratch);
        TvFile::WriteMapSettings(scratch);
        gMapSettings = saved;
        for (const QString &key : missing)
            writeKey(pcPath, QStringLiteral("MAP"), key, IniFile::ReadString(scratch, QStringLiteral("MAP"), key, {}));
        QFile::remove(scratch);
    }
    if (!hasKey(pcPath, QStringLiteral("INFORMATION"), QStringLiteral("Version")))
        writeKey(pcPath, QStringLiteral("INFORMATION"), QStringLiteral("Version"), QStringLiteral("V6"));
}
} // namespace

namespace mPerComputerFiles {

const QList<ColumnFileCode> &ColumnFileCodes()
{
    auto s = [](std::initializer_list<const char16_t *> names) {
        QStringList l;
        for (const char16_t *n : names)
            l << QString::fromUtf16(n);
        return l;
    };
    // Each entry becomes one file: code CM, for example, collects four sections and RE a single
    // one. The code becomes part of the file name, so changing one makes the program look for a
    // different file.
    static const QList<ColumnFileCode> codes{
        {QStringLiteral("B0"), s({u"Bukken0", u"Bukken0Width"})},
        {QStringLiteral("B1"), s({u"Bukken1", u"Bukken1Width"})},
        {QStringLiteral("B2"), s({u"Bukken2", u"Bukken2Width"})},
        {QStringLiteral("B3"), s({u"Bukken3", u"Bukken3Width"})},
        {QStringLiteral("B4"), s({u"Bukken4", u"Bukken4Width"})},
        {QStringLiteral("B5"), s({u"Bukken5", u"Bukken5Width"})},
        {QStringLiteral("C"), s({u"Cust", u"CustWidth"})},
        {QStringLiteral("R"), s({u"Rule", u"RuleWidth"})},
        {QStringLiteral("CM"), s({u"CustMatch", u"CustMatchWidth", u"CustMatchSend", u"CustMatchSendWidth"})},
        {QStringLiteral("BM"), s({u"BukkenMatch", u"BukkenMatchWidth"})},
        {QStringLiteral("S"), s({u"Send", u"SendWidth"})},
        {QStringLiteral("ML"),
         s({u"MailList", u"MailListWidth", u"Cust-Mail", u"Cust-MailWidth", u"Gyousya-Mail", u"Gyousya-MailWidth"})},
        {QStringLiteral("D"), s({u"DataMaimte1", u"DataMaimte1Width", u"DataMaimte2", u"DataMaimte2Width"})},
        {QStringLiteral("RE"), s({u"Reins"})},
        {QStringLiteral("G"), s({u"Gyosya", u"GyosyaWidth"})},
        {QStringLiteral("GB"), s({u"GyoBukken", u"GyoBukkenWidth"})},
    };
    return codes;
}

void PreparePerComputerFiles()
{
    MigrateSysEnvFile(systemFile(QStringLiteral("B_SysEnv.ini")),
                      systemFile(gComputerName + QStringLiteral("B_SysEnv.ini")));
    const QString shared = systemFile(QStringLiteral("B_WinDat.ini"));
    const QString pc = systemFile(gComputerName + QStringLiteral("B_WinDat.ini"));
    if (QFileInfo::exists(shared) && !QFileInfo::exists(pc)) {
        QFile in(shared);
        if (!in.copy(pc))
            Err::Raise(75, Err::StandardDescription(75) + u'\n' + pc + u'\n' + in.errorString(), kSource);
        WaitForFile(pc);
    }
}

// Works in two stages. Without a shared file, one is first made from the OutlookMode of
// B_SysCfg.ini; then the per-computer file is either completed, if it exists, or built from the
// shared one.
void MigrateSysEnvFile(const QString &sharedPath, const QString &pcPath)
{
    if (!QFileInfo::exists(sharedPath)) {
        const QString cfg = systemFile(QStringLiteral("B_SysCfg.ini"));
        const qint32 mode = readInt(cfg, QStringLiteral("Option"), QStringLiteral("OutlookMode"));
        // The key leaves the configuration only once the shared file holds it: a failed write must not lose it.
        writeKey(sharedPath, QStringLiteral("Mailer"), QStringLiteral("OutlookMode"), QString::number(mode));
        writeKey(sharedPath, QStringLiteral("INFORMATION"), QStringLiteral("Version"), QStringLiteral("V1"));
        cPrivateProfile ini;
        ini.SetFileName(cfg);
        ini.SetSectionName(QStringLiteral("Option"));
        ini.SetKeyName(QStringLiteral("OutlookMode"));
        if (QFileInfo::exists(cfg))
            ini.DeleteKeyName();
        WaitForFile(sharedPath);
    }
    // If the shared file still has not appeared after the wait, no per-computer file is made, and
    // a later call starts again from the top.
    if (!QFileInfo::exists(sharedPath))
        return;
    if (QFileInfo::exists(pcPath)) {
        completeSysEnvFile(sharedPath, pcPath);
        return;
    }
    // This first write creates the file. If a later step fails, the next call finds the file and
    // completeSysEnvFile adds the keys that are still missing.
    writeKey(pcPath, QStringLiteral("Mailer"), QStringLiteral("OutlookMode"),
             QString::number(readInt(sharedPath, QStringLiteral("Mailer"), QStringLiteral("OutlookMode"))));
    TvFile::ReadMapSettings(sharedPath);
    TvFile::WriteMapSettings(pcPath);
    writeKey(pcPath, QStringLiteral("INFORMATION"), QStringLiteral("Version"), QStringLiteral("V6"));
}

// On a computer named PC1, "B_system/B_SysCol.ini" with code "CM" gives
// "B_system/PC1B_SysColCM.ini".
QString ColumnFilePath(const QString &oldPath, const QString &code)
{
    return mShlwVB::FindPathName(oldPath, true) + gComputerName + mShlwVB::FindFileName(oldPath) + code +
           mShlwVB::FindExtension(oldPath, true);
}

void CopyIniSections(const QString &oldPath, const QString &code, const QStringList &sections)
{
    const QString newPath = ColumnFilePath(oldPath, code);
    // Checked once, before the loop: the first section written creates the new file, so the same
    // test inside the loop would drop the sections after it.
    if (!QFileInfo::exists(oldPath) || QFileInfo::exists(newPath))
        return;
    for (const QString &section : sections) {
        cPrivateProfile from;
        from.SetFileName(oldPath);
        from.SetSectionName(section);
        const QStringList lines = from.GetSectionValues();
        // A section that is absent or empty is skipped. If this holds for the whole list, no file
        // is made and the next call tries again.
        if (lines.isEmpty())
            continue;
        cPrivateProfile to;
        to.SetFileName(newPath);
        to.SetSectionName(section);
        checkWritten(to.SetSectionValues(lines), newPath);
        WaitForFile(newPath);
    }
}

void MigrateColumnFiles()
{
    const QString old = systemFile(QStringLiteral("B_SysCol.ini"));
    for (const ColumnFileCode &c : ColumnFileCodes())
        CopyIniSections(old, c.code, c.sections);
}

bool WaitForFile(const QString &path)
{
    QElapsedTimer t;
    t.start();
    while (true) {
        // Handlers run inside this call, so callers must not rely on program state staying
        // unchanged across the wait.
        QCoreApplication::processEvents();
        // Tested before the time limit, so a file already there returns at once and one that turns
        // up during the last sleep is still found.
        if (QFileInfo::exists(path))
            return true;
        if (t.elapsed() > 5000)
            return false;
        QThread::msleep(5);
    }
}

} // namespace mPerComputerFiles
