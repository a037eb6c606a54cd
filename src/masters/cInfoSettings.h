#pragma once
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MasterTables.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A setting the settings window holds itself: the value as read and the value the controls last gave.
template <typename T> struct InfoPair
{
    T loaded{};
    T current{};
    void Read(const T &v) { loaded = current = v; }
    bool Changed() const { return !(loaded == current); }
};

// One key to write, kept until the save's transaction has committed.
struct InfoKeyWrite
{
    QString file, section, key, value;
};

// The settings window's working state: copies of the program-wide settings and master tables, the settings the
// window holds as pairs, and the reading and writing of the four settings files. Nothing program-wide changes
// before Publish, apart from the logging flags that ApplyWrites sets after a committed save.
class cInfoSettings
{
public:
    // The session's values, taken once when the window opens.
    QString suffix;          // the data set's file suffix, empty for the first set
    qint32 dataSetCount = 0; // highest data-set number
    bool rights = false;

    // Working copies of the program-wide records.
    SystemSettings sys;
    MapSettings map;
    QList<KindEntry> kindTable;
    QList<RailLine> railLines;
    QList<QList<MasterItem>> tokusenTable;
    // The automatic contract withdrawal, which start-up does not read.
    short AutoSeiyakuChange = 0, Seiyakuday = 7, SeiyakuChangeMode = 1;

    // Held by the window.
    InfoPair<qint32> FolderRegMode, ChkBackUp, OfficeUseMode, Logging, LogErrMode, AcBukken, AcAddress, AcGyousya,
        AcKenpei, AcKanri, AllFiles, OldDialog, GoogleMapCopy, DeletePassword, KakuninYotei, HulvekDispMsg,
        HulvekIntervalMsg;
    InfoPair<QString> BackUpName, FaxTemplate, FaxTemplateOwner;
    // The command of the mail program that takes HTML mails ([Mailer] MailerCommand1); empty: its default.
    InfoPair<QString> MailerCommand;
    qint32 MaxLocks = 0; // read only: the database here has no lock limit to set

    // Copies the program-wide records in (opening, Cancel, a failed save) and out (closing).
    void TakeProgramWide();
    void TakeProgramWideSettings(); // the settings and map only, the master tables kept
    void Publish() const;

    QString SysCfg(const QString &suffix) const;
    QString SysCfg() const { return SysCfg(suffix); }
    QString SysDat(const QString &suffix) const;
    QString SysDat() const { return SysDat(suffix); }
    QString SysEnv() const;
    QString DefaultBackupFolder() const;

    // Makes <app>B_db/backup when missing, then reads every key into the working copies and pairs.
    void ReadSettingsFiles();
    // The keys to write, in file order; the keys only an operator with rights writes are left out without them.
    // Raises SeiyakuChangeMode to 1 in the working copy when it is below.
    QList<InfoKeyWrite> WriteSettingsFiles();
    // Of the keys to write, those the user changed, and those read otherwise than their file held them (a missing
    // key, a value put right) while the file still holds that text: a key left as it was is not written back, so
    // a save another computer makes of it meanwhile stands. Without a read, all. Called under the files' locks.
    QList<InfoKeyWrite> OwnWrites(const QList<InfoKeyWrite> &writes) const;
    // True when a key the user changed was changed in its file too since the read, to a value other than this
    // save's: writing it would overwrite another computer's save without a word.
    bool ChangedElsewhere(const QList<InfoKeyWrite> &writes) const;
    // The files of the writes, each once, in one order for every computer.
    static QStringList FilesOf(const QList<InfoKeyWrite> &writes);
    // Writes the keys; the files that could not be written, each once. Sets the logging flags from the Logging
    // and LogErrMode keys written.
    static QStringList ApplyWrites(const QList<InfoKeyWrite> &writes);

    // Compares with the program-wide records and the pairs as loaded; the withdrawal values take no part.
    bool IsSettingsChanged() const;

    // The input checks of the insertion text and the replacement text.
    static QString ForbiddenChars();
    static bool HasForbiddenChar(const QString &text, const QString &set);
    static bool EndsWithBackslash(const QString &text);
    // The message of the first check that fails (1 to 4, with its text and style), or 0. prefix is the
    // replacement text's check box caption without "に適用する".
    struct InputCheck
    {
        int number = 0;
        QString text;
        int style = 0;
    };
    static InputCheck CheckInput(const QString &addText, const QString &zeroText, const QString &prefix);

    // The FAX templates to copy after the commit: a box naming an existing file elsewhere than its target.
    struct FileCopy
    {
        QString source, target;
    };
    QList<FileCopy> TemplateCopies(const QString &officeUseText, const QString &ownerTempText) const;
    // Copies through a file beside the target; the targets that could not be written.
    static QStringList ApplyCopies(const QList<FileCopy> &copies);

private:
    // Each key to write as the window read it: the text its file held (a missing key as a mark no key holds)
    // and the value the window took from it.
    struct AsRead
    {
        QString text, value;
    };
    QHash<QString, AsRead> m_asRead;
    static QString StoredText(const InfoKeyWrite &w);
    static QString KeyOf(const InfoKeyWrite &w);
};
