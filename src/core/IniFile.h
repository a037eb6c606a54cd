#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Settings files read and written as Windows' profile functions do (GetPrivateProfileString and its kin), in
// code page 932. Every call opens the file anew, so a change made by another program or computer is seen at once.
// Section and key names match without regard to case; the first matching section and key count.
// A write changes only the lines it must: every other line keeps its bytes, even bytes that do not decode.
// Changed and new lines end with CRLF; the file is replaced through a temporary file beside it.
namespace IniFile {

// The key's value without the blanks around it and without one pair of matching quotes, or def when the file,
// section or key is missing or the key has no "=". At most bufferSize - 1 bytes come back, never half a character.
QString ReadString(const QString &file, const QString &section, const QString &key, const QString &def,
                   int bufferSize = 1024);
// def when the value is missing or empty; otherwise the whole number at its start, 0 when it has none.
int ReadInt(const QString &file, const QString &section, const QString &key, int def);
// The section's lines in file order as "key=value" (blank and ";" comment lines left out), as many whole lines
// as fit in a buffer of bufferSize characters with their NUL separators and the closing NUL.
QStringList ReadSection(const QString &file, const QString &section, int bufferSize = 32767);
// ReadSection of each section in turn from one reading of the file, for a reader of many sections.
QList<QStringList> ReadSections(const QString &file, const QStringList &sections, int bufferSize = 32767);

// The write operations return false, writing nothing, when the file or its folder cannot be written: a missing
// folder is not created, and a file without any write permission counts as read-only. They also refuse a section or
// key name holding a line break, "=" or "]", which would read back as another name or line. A value never adds a
// line: each line break in it (CR LF, CR or LF) is written as a blank.
bool WriteString(const QString &file, const QString &section, const QString &key, const QString &value);
bool DeleteKey(const QString &file, const QString &section, const QString &key);
bool DeleteSection(const QString &file, const QString &section);
// Replaces every line of the section (created at the end of the file when missing) with the given lines.
bool WriteSection(const QString &file, const QString &section, const QStringList &lines);

// One key to write: WriteStrings applies each as WriteString would, in order.
struct Entry
{
    QString section;
    QString key;
    QString value;
};
// Every entry in one replacement of the file: the bytes are those of the single writes one after the other, but
// the file is read once and replaced once, so a failure leaves it as it was. False, writing nothing, as above.
bool WriteStrings(const QString &file, const QList<Entry> &entries);

// Test hook run with the file's path after the new bytes are written and before they replace the file; a false
// answer makes the write fail there. An empty hook removes it.
void SetBeforeReplaceHook(std::function<bool(const QString &path)> hook);

} // namespace IniFile
