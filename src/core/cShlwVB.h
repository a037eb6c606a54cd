#pragma once
#include <QString>

// Stateless string operations on paths and a few display texts. Paths use '/'; since names stored by the
// Windows program carry '\', splitting also accepts '\' and the full-width '＼' where the lookup ignores width.
class cShlwVB
{
public:
    // The path with "/" appended unless it already ends with a separator; "" gives "/".
    static QString VBAddBackslash(const QString &path);
    // The path without one trailing separator.
    static QString VBRemoveBackslash(const QString &path);
    // The folder part up to the last separator, with it when keepBackslash; a path without one comes back as is.
    static QString VBFindPathName(const QString &fileName, bool keepBackslash);
    // The name between the folder part and the extension: "/a/b.tar.gz" gives "b.tar".
    static QString VBFindFileName(const QString &fileName);
    // From the last full stop (which may lie in a folder part) to the end; a name without one comes back as is.
    static QString VBFindExtension(const QString &fileName, bool withDot);
    // The text before the last full stop; a name without one comes back as is.
    static QString VBRemoveExtension(const QString &fileName);
    static QString VBRenameExtension(const QString &fileName, const QString &newExtension);
    // The text after the last separator; "" for a path ending with one.
    static QString VBStripPath(const QString &path);
    // The last component, one trailing separator ignored: "/a/b/" and "/a/b" give "b".
    static QString VBFindFolderName(const QString &path);
    // Starts with "//" or "\\".
    static bool VBIsUNC(const QString &path);
    static bool VBIsURL(const QString &text);
    // "512 ﾊﾞｲﾄ", "0.5 KB", "2. MB" ...
    static QString VBFormatKBSize(double bytes);
    // "59秒", "1分30秒", "1時間1分".
    static QString VBFromTimeInterval(qint32 milliseconds);
    // The text from the first occurrence of sought; "" when absent. Not exact: case, width and kana type ignored.
    static QString VBStrStr(const QString &text, const QString &sought, bool exact);
    // Creates every missing folder of an absolute path. Returns false on success and true when an error stopped
    // it (after showing the error); folders made before the error stay.
    static bool VBMakeSureDirectoryPathExists(const QString &path);
};
