/*
 * Hands each path helper on to the cShlwVB function with the matching VB name, arguments and
 * result unchanged, so the path rules are kept in that class alone; IsDebugMode is the exception
 * and answers with a constant.
 */
#include "core/mShlwVB.h"

#include "core/cShlwVB.h"

namespace mShlwVB {
QString AddBackslash(const QString &path)
{
    return cShlwVB::VBAddBackslash(path);
}
QString FindPathName(const QString &fileName, bool keepBackslash)
{
    return cShlwVB::VBFindPathName(fileName, keepBackslash);
}
QString FindFileName(const QString &fileName)
{
    return cShlwVB::VBFindFileName(fileName);
}
QString FindExtension(const QString &fileName, bool withDot)
{
    return cShlwVB::VBFindExtension(fileName, withDot);
}
QString RemoveExtension(const QString &fileName)
{
    return cShlwVB::VBRemoveExtension(fileName);
}
QString RenameExtension(const QString &fileName, const QString &newExtension)
{
    return cShlwVB::VBRenameExtension(fileName, newExtension);
}
QString StripPath(const QString &path)
{
    return cShlwVB::VBStripPath(path);
}
QString FormatKBSize(double bytes)
{
    return cShlwVB::VBFormatKBSize(bytes);
}
bool MakeSureDirectoryPathExists(const QString &path)
{
    // Passed on without inversion: true from the class reaches the caller as true, meaning
    // failure.
    return cShlwVB::VBMakeSureDirectoryPathExists(path);
}
bool IsDebugMode()
{
    return false;
}
} // namespace mShlwVB
