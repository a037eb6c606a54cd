#pragma once
#include <QImage>
#include <QList>
#include <QString>

// The property icons ship as one multi-image icon file (B_Icon/B_iclib.ico); cIconExtract counts them, hands
// each out as an image, and writes one as a 16-colour .ico file.
class cIconExtract
{
public:
    // Setting the library counts its icons; a missing or unreadable file holds none.
    void SetLibraryName(const QString &path);
    QString LibraryName() const { return m_library; }
    qint32 Count() const { return m_count; }
    // The icon at index (from 0); a null image when there is none. Each call gives the caller its own copy.
    QImage Handle(qint32 index) const;
    // Every icon, from index 0 to Count - 1.
    QList<QImage> Handles() const;
    // Writes icon as a 16-colour icon file, replacing any file of that name. False when written, True when a
    // failure occurred (shown to the user first).
    bool SaveFile(const QImage &icon, const QString &path);

    // The bytes SaveFile writes: the 16-colour palette, bottom-up rows, 1 = transparent in the mask.
    static QByteArray IconFileBytes(const QImage &icon);

private:
    QString m_library;
    qint32 m_count = 0;
};
