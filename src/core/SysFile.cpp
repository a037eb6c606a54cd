/*
 * Loads the program-wide settings from ini files under B_system into gSystemSettings and the
 * homepage globals, and writes the homepage ones back. Reads go through ReadText and ReadShort,
 * which puts a default in place of a number outside the 16-bit range. LoadSystemSettings reads
 * some keys directly and leaves those in the SharedSettingKeys table to ReadSharedSettings, which
 * takes the file paths from its caller. LoadHomepageSettings also remembers the text it found for
 * each key, and SaveHomepageSettings compares the file with that memory, so the load has to come
 * before the save for other computers' changes to be kept.
 */
#include "core/SysFile.h"

#include "core/AppContext.h"
#include "core/FileLock.h"
#include "core/IniFile.h"
#include "core/cLogger.h"

#include <QHash>

SystemSettings gSystemSettings;
// These references are bound once to members, so assigning a whole SystemSettings changes what
// they all yield and none needs rebinding.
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
    // No separator is added after gAppPath, so it has to end with one already.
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
    // The computer name leads the file name, so computers sharing the folder keep separate files:
    // PC1 reads PC1B_SysEnv.ini.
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
    // The number is read as an int so the range can be tested before narrowing: 32767 is kept,
    // while 40000 would wrap to -25536 and gives def instead. The key is read again as text so the
    // log shows what the file holds, under error number 6, the overflow number of
    // Err::StandardDescription.
    const int v = IniFile::ReadInt(file, section, key, def);
    if (v < -32768 || v > 32767) {
        WarnBadValue(file, section, key, IniFile::ReadString(file, section, key, QString()), 6, QString::number(def));
        return def;
    }
    return short(v);
}

// ReadSharedSettings tests an entry's number pointer first, then its text pointer, and takes the
// rest as note lines. The helpers fix the file to Cfg, so the two keys of other files are spelled
// out in full.
const std::vector<SettingKey> &SharedSettingKeys()
{
    using S = SystemSettings;
    using F = SettingFile;
    const auto number = [](const char16_t *section, const char16_t *key, short S::*member, short def = 0) {
        return SettingKey{F::Cfg, section, key, member, nullptr, -1, def};
    };
    const auto text = [](const char16_t *section, const char16_t *key, QString S::*member) {
        return SettingKey{F::Cfg, section, key, nullptr, member, -1, 0};
    };
    const auto note = [](const char16_t *key, int line) {
        return SettingKey{F::Cfg, u"Printer", key, nullptr, nullptr, line, 0};
    };
    static const std::vector<SettingKey> keys = {
        number(u"Option", u"DispMode", &S::DispMode),
        number(u"Option", u"BCodeMode", &S::BCodeMode),
        number(u"Option", u"ExpensesRoadMode", &S::ExpensesRoadMode),
        number(u"Option", u"BukkenAddMode", &S::BukkenAddMode),
        text(u"Option", u"AddText", &S::AddText),
        number(u"Option", u"intTikunenNoInput", &S::TikunenNoInputMode),
        text(u"Option", u"strTikunenNoInput", &S::TikunenNoInputText),
        text(u"Printer", u"Company", &S::CompanyName),
        text(u"Printer", u"Address", &S::CompanyAddress),
        text(u"Printer", u"Tel", &S::CompanyTel),
        text(u"Printer", u"Fax", &S::CompanyFax),
        text(u"Printer", u"URL", &S::CompanyUrl),
        text(u"Printer", u"Email", &S::CompanyEmail),
        note(u"License", 0),
        note(u"Member1", 1),
        note(u"Member2", 2),
        note(u"Member3", 3),
        note(u"Member4", 4),
        note(u"Member5", 5),
        number(u"Printer", u"DeadLine", &S::DeadLine, 21),
        number(u"Area", u"WalkMode", &S::WalkMode),
        text(u"Area", u"TrainNm", &S::TrainName),
        text(u"Area", u"StationNm", &S::StationName),
        {F::Dat, u"SendDrawing", u"SendDrawType", &S::SendDrawType, nullptr, -1, 0},
        {F::Env, u"Mailer", u"OutlookMode", &S::OutlookMode, nullptr, -1, 0},
    };
    return keys;
}

void ReadSharedSettings(SystemSettings &s, const std::function<QString(SettingFile)> &path, int textBuffer)
{
    for (const SettingKey &k : SharedSettingKeys()) {
        const QString file = path(k.file), section = QString::fromUtf16(k.section), key = QString::fromUtf16(k.key);
        // An entry with neither pointer reaches the array without a bounds check, so its noteLine
        // must lie in 0 to 5; the default -1 would become a huge index.
        if (k.number)
            s.*k.number = ReadShort(file, section, key, k.def);
        else if (k.text)
            s.*k.text = ReadText(file, section, key, {}, textBuffer);
        else
            s.CompanyNoteLines[size_t(k.noteLine)] = ReadText(file, section, key, {}, textBuffer);
    }
}

// Fills gSystemSettings in place; members it has no key for, such as MainMenuLeft, MainMenuTop and
// each sort's Query, stay as they were.
void LoadSystemSettings()
{
    SystemSettings &s = gSystemSettings;
    const QString a = SysCfgFile();
    const QString sys = QStringLiteral("SYSTEM"), opt = QStringLiteral("Option"), area = QStringLiteral("Area");
    s.SystemName = ReadText(a, sys, QStringLiteral("SystemName"));
    s.ProgramName = ReadText(a, sys, QStringLiteral("ProgramName"));
    s.StartUpMode = ReadShort(a, opt, QStringLiteral("StartUp"), 0);
    for (int i = 0; i < 6; ++i) {
        s.MastSortSettings[i].Items = ReadText(a, opt, QStringLiteral("MastSortItem%1").arg(i));
        s.MastSortSettings[i].Order = ReadText(a, opt, QStringLiteral("MastSortMode%1").arg(i));
    }
    s.ReinsArea = ReadShort(a, area, QStringLiteral("ReinsArea"), 0);
    s.EkiCheck = ReadShort(a, area, QStringLiteral("EkiCheck"), 0);
    ReadSharedSettings(
        s,
        [](SettingFile f) {
            return f == SettingFile::Cfg ? SysCfgFile() : f == SettingFile::Dat ? SysDatFile() : SysEnvFile();
        },
        255);
    // This has to follow ReadSharedSettings, which sets BCodeMode. The default -1 stands for no
    // usable value, so with BCodeMode 2 a missing key, a number outside 16 bits or a stored -1
    // gives 2, while a stored 0 stays 0.
    s.BukkenDiscernment = ReadShort(a, opt, QStringLiteral("BukkenDiscernment"), -1);
    if (s.BukkenDiscernment == -1)
        s.BukkenDiscernment = s.BCodeMode;
}

void ReadHomepageColors(const QString &file, HomepageColors &c, const QString &section)
{
    // The defaults come from a fresh structure, not from c, so a key missing from the file resets
    // its colour instead of keeping the previous one: EkiEvenLine returns to E6E6E6.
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

namespace {
// No key holds a control character: the mark of a key missing from the file.
const QString kMissing = QStringLiteral("\u0001");

struct HomepageKey
{
    const char16_t *section;
    const char16_t *key;
    QString HomepageColors::*colour = nullptr; // nullptr: NewUpDate
};

// Key names must differ even across sections, because homepageAsRead is keyed by the name alone.
const QList<HomepageKey> &homepageKeys()
{
    static const QList<HomepageKey> keys = {
        {u"Kyojyu", u"IchiranTitle", &HomepageColors::IchiranTitle},
        {u"Kyojyu", u"IchiranTitleFont", &HomepageColors::IchiranTitleFont},
        {u"Kyojyu", u"EkiTitle", &HomepageColors::EkiTitle},
        {u"Kyojyu", u"EkiTitleFont", &HomepageColors::EkiTitleFont},
        {u"Kyojyu", u"EkiOddLine", &HomepageColors::EkiOddLine},
        {u"Kyojyu", u"EkiOddLineFont", &HomepageColors::EkiOddLineFont},
        {u"Kyojyu", u"EkiEvenLine", &HomepageColors::EkiEvenLine},
        {u"Kyojyu", u"EkiEvenLineFont", &HomepageColors::EkiEvenLineFont},
        {u"HomePage", u"NewUpDate"},
    };
    return keys;
}

QString valueOf(const HomepageKey &k)
{
    return k.colour ? gHomepageColors.*k.colour : QString::number(gNewUpDate);
}

// This is the raw text, before any range check or default, so it can differ from valueOf: after a
// load, a NewUpDate of 40000 in the file is 40000 here and 1 there.
QString storedText(const QString &file, const HomepageKey &k)
{
    return IniFile::ReadString(file, QString::fromUtf16(k.section), QString::fromUtf16(k.key), kMissing);
}

// What B_SysHp.ini held of each key at the start-up read, and the value taken from it, by key name.
struct AsRead
{
    QString text, value;
};
QHash<QString, AsRead> &homepageAsRead()
{
    static QHash<QString, AsRead> read;
    return read;
}
} // namespace

void LoadHomepageSettings()
{
    const QString f = SysHpFile();
    gNewUpDate = ReadShort(f, QStringLiteral("Homepage"), QStringLiteral("NewUpDate"), 1);
    ReadHomepageColors(f, gHomepageColors, QStringLiteral("Kyojyu"));
    homepageAsRead().clear();
    // The globals must be filled by now, since valueOf takes the value from them. A key the file
    // lacks is remembered with kMissing as its text.
    for (const HomepageKey &k : homepageKeys())
        homepageAsRead().insert(QString::fromUtf16(k.key), {storedText(f, k), valueOf(k)});
}

void SaveHomepageSettings()
{
    // The file is shared by every computer of the program folder: a key goes back when it is missing, or when
    // this computer changed it (or read it otherwise than it stood) and the file still holds what was read, so
    // a later save by another computer stands. Without a read, every key.
    const QString f = SysHpFile();
    // The lock lasts to the end of the function, covering the comparison as well as the write;
    // otherwise another computer could save between the two and be overwritten. When it cannot be
    // had, nothing is written.
    const FileLock lock(f);
    if (!lock.IsLocked())
        return;
    QList<IniFile::Entry> writes;
    for (const HomepageKey &k : homepageKeys()) {
        const QString value = valueOf(k);
        const auto read = homepageAsRead().constFind(QString::fromUtf16(k.key));
        const QString now = storedText(f, k);
        // The end test comes first because read may not be dereferenced without an entry. Say
        // FF962D was read and the colour is now 00FF00: a file still at FF962D gets 00FF00, but
        // one that meanwhile holds 0000FF is left alone. A NewUpDate read as 40000 and taken as 1
        // is written back as 1 even if nobody changed it.
        const bool own = read == homepageAsRead().constEnd() || now == kMissing ||
                         (now == read->text && (value != read->value || read->text != read->value));
        if (own)
            writes.append({QString::fromUtf16(k.section), QString::fromUtf16(k.key), value});
    }
    if (!writes.isEmpty())
        IniFile::WriteStrings(f, writes);
}
} // namespace SysFile
