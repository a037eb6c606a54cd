#pragma once
#include <QDate>
#include <QString>

class cDatabase;
class cImageObject;
class cImageSlots;
class cRecordset;

// The labelled text the posting programs of the property master's SNS menu read: one label line and one value
// line per entry, CR LF after each. Built without windows from the property row, the kinds, the publication
// switches as the window holds them, the image catalogue and today's date.
namespace EstSns {

// "twitter", "blog", "facebook", "youtube".
QStringList Services();

struct Input
{
    QString service;
    // The row of the base list query for the property; nullptr gives the label-only text.
    const cRecordset *row = nullptr;
    // The kind the window shows; only the four ratio entries follow it, the rest the stored kind.
    int windowKind = 0;
    // The publication switches of the plans and photos, changes not yet registered included.
    const cImageSlots *publication = nullptr;
    const cImageObject *images = nullptr;
    // Where the special-selection list and the image table are read.
    const cDatabase *db = nullptr;
    QString appPath; // program folder with a trailing "/"
    QDate today;
};

// The whole text, before the file's line-end rule. Conversion and database failures raise TvError.
QString BuildText(const Input &in);
// Every label with an empty value line (the image labels only for blog and facebook).
QString LabelOnlyText(const QString &service);
// The file's bytes: one final CR LF cut, one added, code page 932 with "?" for a character without a code.
QByteArray FileBytes(const QString &text);

// The file's path when a regular file lies there (letter case ignored), else "".
QString ExistingFile(const QString &path);

} // namespace EstSns
