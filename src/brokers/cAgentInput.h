#pragma once
#include <QList>
#include <QString>

// The record pane's field rules that need no window: the number entry, the kind tab a typed broker chooses, the
// Web address and the phone-number matches.
namespace cAgentInput {

enum class NumberEntry {
    Empty,     // nothing typed
    NotNumber, // not a number at all
    Zero,      // the value 0: refused, nothing looked up
    Look,      // a whole number to look up
    NoBroker,  // a number no broker can have (a decimal part, out of range): looked up in vain
};
// The judgement of the number box's text; number is set for Look.
NumberEntry CheckNumberEntry(const QString &text, qint32 *number);

// The kind tab (0 元付業者, 1 客付業者, 2 オーナー) after a broker of the kind is typed on currentTab: the current
// one when its kind bit is in the kind, else the tab of the lowest bit; kind 7 and unknown kinds keep it.
int TabForKind(int kind, int currentTab);

// "元付", "客付", "元+客", "オーナー", "元+オ", "客+オ", "元+客+オ"; "不明" for any other value.
QString KindLabel(int kind);

// The address the Web button opens: http and https as typed, one without a scheme with "http://" before it;
// "" for a blank text or any other scheme.
QString WebAddress(const QString &typed);

struct TelMatch
{
    QString no, kind, name, tel, email;
};
// The brokers of the tab's kinds whose business telephone number starts with text, in the database's order.
// An empty text gives nothing (the caller keeps its list).
QList<TelMatch> TelMatches(const QString &text, int tab);

// The files under B_Agent/<n>/ of the program folder, subfolders included (links not followed); 0 when the text
// is not a positive whole number or the folder is missing.
int CountBrokerDocuments(const QString &numberText);

} // namespace cAgentInput
