#pragma once
#include <QObject>
#include <functional>

class QLineEdit;

// The reading box of a name box kept filled as the name is typed: the reading the input method had shown before
// each commit (as half-width katakana), or the typed characters themselves with the input method off; Backspace or
// Delete that leaves the name empty empties the reading. The host appends (under its own byte limit) and clears.
// Install it on the name box before the name's key filter, so it sees only the keys that filter lets through.
class cNameReading : public QObject
{
public:
    using Append = std::function<void(const QString &reading)>;
    cNameReading(QLineEdit *name, Append append, std::function<void()> clear, std::function<bool()> active = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_name;
    Append m_append;
    std::function<void()> m_clear;
    std::function<bool()> m_active;
};
