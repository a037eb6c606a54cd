#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

// The name completion of the bulk edit's settings: the stored property names containing the typed text, and the
// brokers of a kind whose names start with it. The typed text is bound as a pattern of the database's own
// matching (* any run, ? one character, # one digit), so % and _ and a quote in a stored name are plain text.
namespace mDBDelCompletion {

struct PropertyName
{
    QString name;
    QString reading;
};
// The blank first entry, then each distinct stored name (and reading) containing the text, by name. noRows is
// set when the statement found no row at all.
QList<PropertyName> PropertyNames(const QString &text, bool *noRows = nullptr);

struct Broker
{
    QString number;
    QString kind; // the kind label
    QString name;
    QString tel;
    QString email;
};
// The brokers whose name starts with the prefix and whose kind holds the bit of kind 0 (元付) or 1 (客付).
QList<Broker> Brokers(const QString &prefix, int kind);
// The label of a stored 業者種別: "元付", "客付", "元+客", "オ", "元+オ", "客+オ", "元+客+オ", else "不明".
QString KindLabel(const QVariant &kind);

// The furigana box's text with text appended when the result stays within maxBytes of code page 932.
QString AppendFurigana(const QString &furigana, const QString &text, int maxBytes);

// [AutoComplete] Bukken and Gyousya of <PC>B_SysEnv.ini, 1 when missing.
struct Switches
{
    int bukken = 1;
    int gyousya = 1;
};
Switches LoadAutoCompleteSettings(const QString &sysEnvFile);

} // namespace mDBDelCompletion
