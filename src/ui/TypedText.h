#pragma once
#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
class QObject;

// What a key or the input method types into a box, for the windows' own key filters: one rule of what is text,
// and the same judgement for a commit of the input method as for a key.
namespace TypedText {
// True when text holds no control character: no C0 code, no DEL (the text X11 gives the Delete key) and no C1 code.
bool IsText(const QString &text);
// The text a key press types into a box; empty for a key that types nothing: one with Ctrl, Alt or Meta held, or
// whose text is a control character (Backspace "\b", Delete "\x7f", Enter, Tab, Escape).
QString OfKey(const QKeyEvent *key);
// For a filter's input-method event: a commit holding characters admits refuses, or control characters, goes on to
// watched with those left out, and true is returned (the filter returns it, as it drops the original); any other
// event gives false.
bool JudgeCommit(QObject *watched, QEvent *event, const std::function<bool(QChar)> &admits);
} // namespace TypedText
