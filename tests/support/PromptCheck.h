#pragma once
// The test's prompt script with a check run as each message box comes up, before the script answers it: what
// else happens while a user has the box open.
#include "core/Prompt.h"
#include "support/TestSupport.h"

#include <functional>

namespace TestSupport {
class PromptCheck : public IPrompt
{
public:
    // Installed as the prompt for the life of the object; the script's answers and records stay as they are.
    explicit PromptCheck(std::function<void(const QString &text, const QString &title)> check)
        : m_check(std::move(check))
    {
        Prompt::Set(this);
    }
    ~PromptCheck() override { Prompt::Set(&Script()); }
    PromptCheck(const PromptCheck &) = delete;
    PromptCheck &operator=(const PromptCheck &) = delete;

    int MsgBox(const QString &text, int style, const QString &title) override
    {
        m_check(text, title);
        return Script().MsgBox(text, style, title);
    }
    std::optional<QString> InputBox(const QString &text, const QString &title, const QString &d) override
    {
        return Script().InputBox(text, title, d);
    }
    QString ChooseOpenFile(const QString &t, const QString &d, const QString &f) override
    {
        return Script().ChooseOpenFile(t, d, f);
    }
    QStringList ChooseOpenFiles(const QString &t, const QString &d, const QString &f) override
    {
        return Script().ChooseOpenFiles(t, d, f);
    }
    QString ChooseSaveFile(const QString &t, const QString &p, const QString &f) override
    {
        return Script().ChooseSaveFile(t, p, f);
    }
    QString ChooseFolder(const QString &t, const QString &d) override { return Script().ChooseFolder(t, d); }
    std::optional<quint32> ChooseColor(quint32 i, QList<quint32> &c, const QString &t) override
    {
        return Script().ChooseColor(i, c, t);
    }

private:
    std::function<void(const QString &, const QString &)> m_check;
};
} // namespace TestSupport
