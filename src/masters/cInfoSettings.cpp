/*
 * Keeps the settings window's working state and moves it between the program-wide records, the ini
 * files and a list of pending key writes. ReadSettingsFiles fills the working copies and pairs,
 * then records in m_asRead what the files held. On a save, WriteSettingsFiles turns the working
 * state into a list, which ChangedElsewhere checks and OwnWrites narrows by comparing it with
 * m_asRead and the files as they are now; ApplyWrites then puts a list into the files.
 * TakeProgramWide and Publish copy whole records in and out of the globals and leave the pairs
 * alone. The session's suffix, dataSetCount and rights must be set before the first read, because
 * they decide which files and keys take part.
 */
#include "masters/cInfoSettings.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/cPrivateProfile.h"
#include "core/mShlwVB.h"
#include "data/mLogData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kOption = QStringLiteral("Option");
const QString kPrinter = QStringLiteral("Printer");
const QString kArea = QStringLiteral("Area");

// The window reads texts of up to 1023 code-page bytes.
constexpr int kTextBuffer = 1024;

QString text(const QString &file, const QString &section, const QString &key, const QString &def = {})
{
    return SysFile::ReadText(file, section, key, def, kTextBuffer);
}
// The default is narrowed to short, so it has to lie between -32768 and 32767; those passed here
// run from 0 to 14.
qint32 number(const QString &file, const QString &section, const QString &key, qint32 def)
{
    return SysFile::ReadShort(file, section, key, short(def));
}
// Ignores case, so changing "abc" to "ABC" in one of the texts compared through it does not make
// IsSettingsChanged report a change.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Collects the keys of one file.
struct Writer
{
    // Several writers append to this one list, so the order of the put calls is the order of the
    // writes. The list must outlive them.
    QList<InfoKeyWrite> &out;
    QString file;
    void put(const QString &section, const QString &key, const QString &value)
    {
        out.append({file, section, key, value});
    }
    void put(const QString &section, const QString &key, qint32 value) { put(section, key, QString::number(value)); }
};
} // namespace

// Overwrites the working copies, so edits not yet published are lost. The pairs and m_asRead keep
// their contents until ReadSettingsFiles runs again.
void cInfoSettings::TakeProgramWide()
{
    TakeProgramWideSettings();
    kindTable = gKindTable;
    railLines = gRailLines;
    tokusenTable = gTokusenTable;
}

void cInfoSettings::TakeProgramWideSettings()
{
    sys = gSystemSettings;
    map = gMapSettings;
}

// The withdrawal values and the pairs are not part of these records, so they are not passed on
// here.
void cInfoSettings::Publish() const
{
    gSystemSettings = sys;
    gMapSettings = map;
    gKindTable = kindTable;
    gRailLines = railLines;
    gTokusenTable = tokusenTable;
}

// An empty n gives B_SysCfg.ini, "2" gives B_SysCfg2.ini. The folder name is appended directly, so
// gAppPath has to end with a separator.
QString cInfoSettings::SysCfg(const QString &n) const
{
    return gAppPath + QStringLiteral("B_system/B_SysCfg") + n + QStringLiteral(".ini");
}

QString cInfoSettings::SysDat(const QString &n) const
{
    return gAppPath + QStringLiteral("B_system/B_SysDat") + n + QStringLiteral(".ini");
}

// The computer name leads the file name and no data-set number follows, so one computer uses the
// same file for each data set.
QString cInfoSettings::SysEnv() const
{
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_SysEnv.ini");
}

QString cInfoSettings::DefaultBackupFolder() const
{
    return gAppPath + QStringLiteral("B_db/backup");
}

void cInfoSettings::ReadSettingsFiles()
{
    // The backup settings belong to the file without a suffix, whichever data set is open;
    // WriteSettingsFiles puts them back there.
    const QString shared = SysCfg(QString());
    QDir().mkpath(DefaultBackupFolder());
    BackUpName.Read(text(shared, kOption, QStringLiteral("BackUpName"), DefaultBackupFolder()));
    ChkBackUp.Read(number(shared, kOption, QStringLiteral("ChkBackUp"), 0));

    // The keys start-up reads too, from this data set's files.
    SysFile::ReadSharedSettings(
        sys,
        [this](SysFile::SettingFile f) {
            // Maps the kind of file to the path for the open data set; a kind that is neither Cfg
            // nor Dat falls to the computer's own file.
            return f == SysFile::SettingFile::Cfg ? SysCfg() : f == SysFile::SettingFile::Dat ? SysDat() : SysEnv();
        },
        kTextBuffer);

    const QString cfg = SysCfg();
    AutoSeiyakuChange = short(number(cfg, kOption, QStringLiteral("AutoSeiyakuChange"), 0));
    Seiyakuday = short(number(cfg, kOption, QStringLiteral("Seiyakuday"), 7));
    // A stored 0 becomes 1 here. With rights, the record below then holds the text "0" beside the
    // value "1", and that difference makes OwnWrites write the corrected value although the user
    // changed nothing.
    SeiyakuChangeMode = short(qMax(1, number(cfg, kOption, QStringLiteral("SeiyakuChangeMode"), 1)));
    FolderRegMode.Read(number(cfg, kOption, QStringLiteral("FolderRegMode"), 0));
    KakuninYotei.Read(number(cfg, kOption, QStringLiteral("KakuninYotei"), 14));

    const QString env = SysEnv();
    const QString ac = QStringLiteral("AutoComplete");
    MailerCommand.Read(text(env, QStringLiteral("Mailer"), QStringLiteral("MailerCommand1")).trimmed());
    map.Area = text(env, QStringLiteral("MAP"), QStringLiteral("エリア"));
    OfficeUseMode.Read(number(env, QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), 0));
    AcBukken.Read(number(env, ac, QStringLiteral("Bukken"), 1));
    AcAddress.Read(number(env, ac, QStringLiteral("Address"), 1));
    AcGyousya.Read(number(env, ac, QStringLiteral("Gyousya"), 1));
    AcKenpei.Read(number(env, ac, QStringLiteral("Kenpei"), 1));
    AcKanri.Read(number(env, ac, QStringLiteral("Kanri"), 1));

    const QString dat = SysDat();
    MaxLocks = TvFile::ReadMaxLocks(dat);
    FaxTemplate.Read(
        text(dat, QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), QStringLiteral("Fax_Template.xlsx")));
    FaxTemplateOwner.Read(text(dat, QStringLiteral("FAX"), QStringLiteral("FaxTemplate_Owner"),
                               QStringLiteral("FaxTemplate_Owner.xlsx")));
    Logging.Read(number(dat, QStringLiteral("System"), QStringLiteral("Logging"), 1));
    LogErrMode.Read(number(dat, QStringLiteral("System"), QStringLiteral("LogErrMode"), 1));
    AllFiles.Read(number(dat, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), 0));
    OldDialog.Read(number(dat, QStringLiteral("ImageProperty"), QStringLiteral("OldDialog"), 0));
    GoogleMapCopy.Read(number(dat, QStringLiteral("MessagePut"), QStringLiteral("GoogleMapCopy"), 0));
    DeletePassword.Read(number(dat, QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), 1));
    HulvekDispMsg.Read(number(dat, QStringLiteral("HulvekSet"), QStringLiteral("HulvekDispMsg"), 1));
    HulvekIntervalMsg.Read(number(dat, QStringLiteral("HulvekSet"), QStringLiteral("HulvekIntervalMsg"), 4));

    // What the files held of every key the save may write, and the value the window read for it: the save then
    // writes only the keys the user changed and finds one another computer changed too. The writes come
    // from the values just read, so they change nothing of the working copies (the withdrawal mode is at least
    // 1 already).
    m_asRead.clear();
    // This has to stay the last step: the list is built from the working copies, so a key read
    // after it would be recorded with its old value and later look like a change by the user.
    for (const InfoKeyWrite &w : WriteSettingsFiles())
        m_asRead.insert(KeyOf(w), {StoredText(w), w.value});
}

// The line breaks keep the parts apart, so section "ab" with key "c" cannot meet section "a" with
// key "bc". Section and key are lower-cased to make spellings that differ only in case share an
// entry; the path is taken as it stands.
QString cInfoSettings::KeyOf(const InfoKeyWrite &w)
{
    return w.file + u'\n' + w.section.toLower() + u'\n' + w.key.toLower();
}

// Goes to the file on each call, so a later call can show what another computer has written
// meanwhile. The mark as default keeps a missing key apart from one that is present but empty.
QString cInfoSettings::StoredText(const InfoKeyWrite &w)
{
    // No key holds a control character: the mark of a missing key.
    static const QString kMissing = QStringLiteral("\u0001");
    cPrivateProfile p;
    p.SetFileName(w.file);
    p.SetSectionName(w.section);
    p.SetKeyName(w.key);
    p.SetDefault(kMissing);
    return p.GetString();
}

// Example with KakuninYotei missing from the file: the record holds the mark as text and "14" as
// value. If the user leaves it, the value is equal but text and value differ, so "14" is written
// as long as the key is still missing. If another computer has stored "20" by then, the key is
// left out and the 20 stands. Had the file held "14" from the start, the key would be dropped
// without reading the file again.
QList<InfoKeyWrite> cInfoSettings::OwnWrites(const QList<InfoKeyWrite> &writes) const
{
    QList<InfoKeyWrite> own;
    for (const InfoKeyWrite &w : writes) {
        const auto it = m_asRead.constFind(KeyOf(w));
        // A key the window read otherwise than its file held it (missing, or a value put right) is written while
        // the file still holds that text.
        if (it == m_asRead.constEnd() || w.value != it->value || (it->text != it->value && StoredText(w) == it->text))
            own << w;
    }
    return own;
}

// The sorting matters to a caller that locks the files one after another: with a common order, two
// saves cannot each hold a file the other is waiting for.
QStringList cInfoSettings::FilesOf(const QList<InfoKeyWrite> &writes)
{
    QStringList files;
    for (const InfoKeyWrite &w : writes)
        files << w.file;
    files.removeDuplicates();
    files.sort();
    return files;
}

// Example: a key read as "14" that the user set to "20". If the file still holds "14", or already
// "20", there is no conflict; if it holds "30", the result is true. A key that was deleted since
// the read counts as changed too, because the mark then differs from the three values.
bool cInfoSettings::ChangedElsewhere(const QList<InfoKeyWrite> &writes) const
{
    for (const InfoKeyWrite &w : writes) {
        const auto it = m_asRead.constFind(KeyOf(w));
        // A key without a record has nothing to compare with, and one the user left alone cannot
        // overwrite a newer value, since OwnWrites drops it once the file's text has moved on.
        if (it == m_asRead.constEnd() || w.value == it->value)
            continue;
        const QString now = StoredText(w);
        // A default written out by the other computer is the value this window read: no change of it.
        if (now != it->text && now != it->value && now != w.value)
            return true;
    }
    return false;
}

// Only builds the list and touches no file. ReadSettingsFiles calls it as well to take its record,
// so a key added here also has to be read there beforehand; otherwise the record would not match
// what the window took from the file.
QList<InfoKeyWrite> cInfoSettings::WriteSettingsFiles()
{
    QList<InfoKeyWrite> out;
    Writer a{out, SysCfg()};
    a.put(kOption, QStringLiteral("DispMode"), sys.DispMode);
    a.put(kOption, QStringLiteral("ExpensesRoadMode"), sys.ExpensesRoadMode);
    a.put(kOption, QStringLiteral("FolderRegMode"), FolderRegMode.current);
    a.put(kOption, QStringLiteral("KakuninYotei"), KakuninYotei.current);
    a.put(kPrinter, QStringLiteral("DeadLine"), sys.DeadLine);
    a.put(kPrinter, QStringLiteral("Company"), sys.CompanyName);
    a.put(kPrinter, QStringLiteral("Address"), sys.CompanyAddress);
    a.put(kPrinter, QStringLiteral("Tel"), sys.CompanyTel);
    a.put(kPrinter, QStringLiteral("Fax"), sys.CompanyFax);
    a.put(kPrinter, QStringLiteral("URL"), sys.CompanyUrl);
    a.put(kPrinter, QStringLiteral("Email"), sys.CompanyEmail);
    // Index 0 is stored as License and indexes 1 to 5 as Member1 to Member5, so CompanyNoteLines
    // needs at least six entries.
    a.put(kPrinter, QStringLiteral("License"), sys.CompanyNoteLines[0]);
    for (int i = 1; i <= 5; ++i)
        a.put(kPrinter, QStringLiteral("Member%1").arg(i), sys.CompanyNoteLines[i]);
    a.put(kArea, QStringLiteral("TrainNm"), sys.TrainName);
    a.put(kArea, QStringLiteral("StationNm"), sys.StationName);

    if (rights) {
        Writer r{out, SysCfg(QString())};
        r.put(kOption, QStringLiteral("BackUpName"), BackUpName.current);
        r.put(kOption, QStringLiteral("ChkBackUp"), ChkBackUp.current);
        // Repeats the lower limit applied on reading, so that a value set below 1 since then does
        // not reach the files.
        if (SeiyakuChangeMode < 1)
            SeiyakuChangeMode = 1;
        // The upper bound is included: a dataSetCount of 2 gives the suffixes empty, "1" and "2".
        // Each set receives the same values, those of the open window. Where another set's file
        // held something else, its recorded text differs from the value, so OwnWrites keeps the
        // key and the save brings the sets into line.
        for (qint32 j = 0; j <= dataSetCount; ++j) {
            const QString n = j == 0 ? QString() : QString::number(j);
            Writer c{out, SysCfg(n)};
            c.put(kOption, QStringLiteral("BCodeMode"), sys.BCodeMode);
            c.put(kOption, QStringLiteral("AutoSeiyakuChange"), AutoSeiyakuChange);
            c.put(kOption, QStringLiteral("Seiyakuday"), Seiyakuday);
            c.put(kOption, QStringLiteral("SeiyakuChangeMode"), SeiyakuChangeMode);
            c.put(kOption, QStringLiteral("BukkenAddMode"), sys.BukkenAddMode);
            c.put(kOption, QStringLiteral("AddText"), sys.AddText);
            c.put(kOption, QStringLiteral("strTikunenNoInput"), sys.TikunenNoInputText);
            c.put(kOption, QStringLiteral("intTikunenNoInput"), sys.TikunenNoInputMode);
            c.put(kArea, QStringLiteral("WalkMode"), sys.WalkMode);
            Writer d{out, SysDat(n)};
            d.put(QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), FaxTemplate.current);
            d.put(QStringLiteral("FAX"), QStringLiteral("FaxTemplate_Owner"), FaxTemplateOwner.current);
            d.put(QStringLiteral("System"), QStringLiteral("Logging"), Logging.current);
            d.put(QStringLiteral("System"), QStringLiteral("LogErrMode"), LogErrMode.current);
            d.put(QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), AllFiles.current);
            d.put(QStringLiteral("ImageProperty"), QStringLiteral("OldDialog"), OldDialog.current);
            d.put(QStringLiteral("SendDrawing"), QStringLiteral("SendDrawType"), sys.SendDrawType);
            d.put(QStringLiteral("MessagePut"), QStringLiteral("GoogleMapCopy"), GoogleMapCopy.current);
            d.put(QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), DeletePassword.current);
            d.put(QStringLiteral("HulvekSet"), QStringLiteral("HulvekDispMsg"), HulvekDispMsg.current);
            d.put(QStringLiteral("HulvekSet"), QStringLiteral("HulvekIntervalMsg"), HulvekIntervalMsg.current);
        }
    }

    Writer e{out, SysEnv()};
    const QString ac = QStringLiteral("AutoComplete");
    e.put(QStringLiteral("Mailer"), QStringLiteral("OutLookMode"), sys.OutlookMode);
    // Only a command the user named or changed: a computer without one keeps the program's default.
    if (MailerCommand.Changed())
        e.put(QStringLiteral("Mailer"), QStringLiteral("MailerCommand1"), MailerCommand.current);
    e.put(QStringLiteral("MAP"), QStringLiteral("エリア"), map.Area);
    e.put(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), OfficeUseMode.current);
    e.put(ac, QStringLiteral("Bukken"), AcBukken.current);
    e.put(ac, QStringLiteral("Address"), AcAddress.current);
    e.put(ac, QStringLiteral("Gyousya"), AcGyousya.current);
    e.put(ac, QStringLiteral("Kenpei"), AcKenpei.current);
    e.put(ac, QStringLiteral("Kanri"), AcKanri.current);
    return out;
}

// Carries on after a failed key, so the other keys may already be in their files when the result
// is not empty. Putting them back is up to the caller.
QStringList cInfoSettings::ApplyWrites(const QList<InfoKeyWrite> &writes)
{
    QStringList failed;
    cPrivateProfile p;
    for (const InfoKeyWrite &w : writes) {
        p.SetFileName(w.file);
        p.SetSectionName(w.section);
        p.SetKeyName(w.key);
        if (p.SetString(w.value) == 0 && !failed.contains(w.file))
            failed << w.file;
        // Goes by the key name alone, whatever the file. The data sets' entries carry the same
        // value, so repeats do no harm. Only "1" switches a flag on, and a list without these keys
        // leaves the flags as they are.
        if (w.key == QStringLiteral("Logging"))
            gLoggingEnabled = w.value == QStringLiteral("1");
        else if (w.key == QStringLiteral("LogErrMode"))
            gLogErrMode = w.value == QStringLiteral("1");
    }
    return failed;
}

// Publish makes the record part equal again, but a changed pair goes on reporting a change until
// its Read is called anew.
bool cInfoSettings::IsSettingsChanged() const
{
    const SystemSettings &g = gSystemSettings;
    if (sys.DispMode != g.DispMode || sys.BCodeMode != g.BCodeMode || sys.ExpensesRoadMode != g.ExpensesRoadMode ||
        sys.OutlookMode != g.OutlookMode || sys.DeadLine != g.DeadLine || sys.SendDrawType != g.SendDrawType ||
        sys.BukkenAddMode != g.BukkenAddMode || sys.TikunenNoInputMode != g.TikunenNoInputMode ||
        sys.WalkMode != g.WalkMode)
        return true;
    const QList<std::pair<QString, QString>> texts = {
        {sys.AddText, g.AddText},         {sys.TikunenNoInputText, g.TikunenNoInputText},
        {sys.CompanyName, g.CompanyName}, {sys.CompanyAddress, g.CompanyAddress},
        {sys.CompanyTel, g.CompanyTel},   {sys.CompanyFax, g.CompanyFax},
        {sys.CompanyUrl, g.CompanyUrl},   {sys.CompanyEmail, g.CompanyEmail},
        {sys.TrainName, g.TrainName},     {sys.StationName, g.StationName},
        {map.Area, gMapSettings.Area},
    };
    for (const auto &[a, b] : texts)
        if (!sameText(a, b))
            return true;
    for (int i = 0; i < 6; ++i)
        if (!sameText(sys.CompanyNoteLines[i], g.CompanyNoteLines[i]))
            return true;
    // Pointers avoid copying the pairs. A new numeric pair has to be added to this list, or its
    // changes go unnoticed here.
    for (const InfoPair<qint32> *p :
         {&FolderRegMode, &ChkBackUp, &OfficeUseMode, &Logging, &LogErrMode, &AcBukken, &AcAddress, &AcGyousya,
          &AcKenpei, &AcKanri, &AllFiles, &OldDialog, &GoogleMapCopy, &DeletePassword, &KakuninYotei, &HulvekDispMsg,
          &HulvekIntervalMsg})
        if (p->Changed())
            return true;
    // Unlike the texts above, these pairs compare exactly, so a change of case alone counts.
    return BackUpName.Changed() || FaxTemplate.Changed() || FaxTemplateOwner.Changed() || MailerCommand.Changed();
}

// Used as a plain set of characters, not as a pattern: the brackets are members like the rest, and
// the repeated quote and exclamation mark have no further effect. The backslash is absent, which
// is why EndsWithBackslash exists beside it.
QString cInfoSettings::ForbiddenChars()
{
    return QStringLiteral("[!\"\"#$%&'~|`{}?^@;:,.<>/!]");
}

// Trimming matters only for a set that contains white space: with a set of one space, "a b" is
// found but " ab" is not.
bool cInfoSettings::HasForbiddenChar(const QString &text, const QString &set)
{
    if (text.isEmpty())
        return false;
    const QString t = text.trimmed();
    for (const QChar c : set)
        if (t.contains(c))
            return true;
    return false;
}

// Only the last character counts: a backslash inside the text passes.
bool cInfoSettings::EndsWithBackslash(const QString &text)
{
    return !text.isEmpty() && text.endsWith(u'\\');
}

// The order decides what is reported, as the first failing check ends the call. Numbers 1 and 2
// concern the insertion text, 3 and 4 the replacement text. An insertion text of "a;" gives 2,
// while the same text with a backslash at its end gives 1. Empty texts pass, since both helpers
// return false for them.
cInfoSettings::InputCheck cInfoSettings::CheckInput(const QString &addText, const QString &zeroText,
                                                    const QString &prefix)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString forbidden = ForbiddenChars() + QStringLiteral(" 文字を削除してください。");
    const QString removeBackslash = QStringLiteral("\"\\\"を削除してください。");
    if (!addText.isEmpty()) {
        if (EndsWithBackslash(addText))
            return {1, QStringLiteral("挿入文字の後部に、\"\\\"が含まれています！") + crlf + removeBackslash,
                    Mb::OKOnly | Mb::Exclamation};
        if (HasForbiddenChar(addText, ForbiddenChars()))
            return {2, QStringLiteral("挿入文字に禁止文字が含まれています！") + crlf + forbidden,
                    Mb::OKOnly | Mb::Question};
    }
    if (EndsWithBackslash(zeroText))
        return {3,
                prefix + QStringLiteral("未入力時表記文字の後部に、\"\\\"が含まれています！") + crlf + removeBackslash,
                Mb::OKOnly | Mb::Exclamation};
    if (HasForbiddenChar(zeroText, ForbiddenChars()))
        return {4, prefix + QStringLiteral("未入力時表記文字に禁止文字が含まれています！") + crlf + forbidden,
                Mb::OKOnly | Mb::Question};
    return {};
}

// Only collects pairs of paths; ApplyCopies does the copying. The target names come from the
// current values of the two template pairs, so those must be up to date before the call.
QList<cInfoSettings::FileCopy> cInfoSettings::TemplateCopies(const QString &officeUseText,
                                                             const QString &ownerTempText) const
{
    QList<FileCopy> out;
    const QString temp = gAppPath + QStringLiteral("B_Temp/");
    const auto add = [&](const QString &box, const QString &name) {
        // A bare name is what loading showed: the file already lies in the temporary folder, or nowhere.
        const QFileInfo source(box);
        if (box.isEmpty() || !source.isAbsolute() || !source.isFile() || name.isEmpty())
            return;
        const QString target = temp + name;
        // Leaves out a template chosen straight from the temporary folder, which would be copied
        // onto itself. The canonical paths see through links and "..", but are empty for a file
        // that does not exist, so the target's existence is tested first.
        if (QFileInfo(target).exists() && source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            return;
        out.append({source.absoluteFilePath(), target});
    };
    add(officeUseText, FaxTemplate.current);
    add(ownerTempText, FaxTemplateOwner.current);
    return out;
}

// QSaveFile replaces the target only on commit, so a copy that fails earlier leaves the old
// template in place. The remaining copies are still tried.
QStringList cInfoSettings::ApplyCopies(const QList<FileCopy> &copies)
{
    QStringList failed;
    for (const FileCopy &c : copies) {
        QFile in(c.source);
        QSaveFile out(c.target);
        // The comma expression drops the result of mkpath; if the folder is still missing, opening
        // the output fails and the target is reported. The source is opened first, so an
        // unreadable one stops the chain before anything is created.
        bool ok = in.open(QIODevice::ReadOnly) && (QDir().mkpath(QFileInfo(c.target).absolutePath()), true) &&
                  out.open(QIODevice::WriteOnly);
        // The whole source is read into memory. An empty source writes 0 bytes, which passes the
        // test and gives an empty target; without the commit the written data would be discarded.
        if (ok)
            ok = out.write(in.readAll()) >= 0 && out.commit();
        if (!ok)
            failed << c.target;
    }
    return failed;
}
