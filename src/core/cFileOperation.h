#pragma once
#include <QString>

// One file path, possibly with wildcards in its name: find the first match, touch the file's time stamp.
class cFileOperation
{
public:
    QString filePath() const { return m_path; }
    void setFilePath(const QString &path) { m_path = path; }
    // The name (without folder) of the first file or folder matching filePath, names compared without regard
    // to case as the original's file system did; empty when nothing matches.
    QString Find() const;
    // As mWin32Api::TouchFileTime on filePath.
    void TimeStumpChange() const;

private:
    QString m_path;
};
