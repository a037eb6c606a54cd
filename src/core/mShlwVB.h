#pragma once
#include <QString>

// The most used path helpers as plain functions.
namespace mShlwVB {
QString AddBackslash(const QString &path);
QString FindPathName(const QString &fileName, bool keepBackslash);
QString FindFileName(const QString &fileName);
QString FindExtension(const QString &fileName, bool withDot);
QString RemoveExtension(const QString &fileName);
QString RenameExtension(const QString &fileName, const QString &newExtension);
QString StripPath(const QString &path);
QString FormatKBSize(double bytes);
// True means failure, as every caller expects.
bool MakeSureDirectoryPathExists(const QString &path);
// Debug-only texts and dumps stay hidden in every build.
bool IsDebugMode();
} // namespace mShlwVB
