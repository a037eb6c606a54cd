#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The keys the mail-template editor offers beside a template: each key with a mask of 22 cells naming the
// templates it may stand in, the mark of a template, and the colours its preview fills in.
namespace mTemplateKeys {

struct Entry
{
    QString key;
    // Cell i holds the mark of template position i, or "－" (U+FF0D) where the key is not offered.
    QString mask;
};

// The catalogue in its fixed order: 151 entries, or 147 without the four link keys (withLinks false when the
// program folder holds no dyn_srv.ini).
QList<Entry> MakeTemplateKeys(bool withLinks);
// Whether gAppPath holds dyn_srv.ini now.
bool LinkSettingsExist();
// The keys whose mask holds the mark, in catalogue order; every key for an empty mark.
QStringList KeysFor(const QList<Entry> &catalogue, const QString &mark);
// The mark of a template node ("TEXT"/"HTML" + audience + part, e.g. "HTML客付業者向け物件情報"); "" for any other.
QString GetTemplateMark(const QString &nodeKey);
// The eight colour keys replaced by "#" and the configured colour; every other text stays.
QString ReplaceColorKeys(const QString &text);

// A key written over the selection (start, length) of a text: the new text, and the caret just after the key.
struct Inserted
{
    QString text;
    int caret = 0;
};
Inserted InsertKey(const QString &text, int start, int length, const QString &key);

} // namespace mTemplateKeys
