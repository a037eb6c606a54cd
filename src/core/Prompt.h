#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A font as the font chooser takes and gives it: face, points and the four styles.
struct cFontChoice
{
    QString Name;
    double Size = 9;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Style bits and answers of a message box, with the values of the original's MsgBox.
namespace Mb {
enum Style : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    ApplicationModal = 0,
    SystemModal = 4096,
};
enum Result : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
inline int Buttons(int style)
{
    return style & 7;
}
inline int IconOf(int style)
{
    return style & 0x70;
}
inline int DefaultIndex(int style)
{
    return (style >> 8) & 3;
}
// The answer a box with this style gives for its button number 0..2 (left to right).
int ResultOfButton(int style, int index);
// What Escape or closing the box answers.
int CancelResult(int style);
} // namespace Mb

// One question or message to the user. Core and data code ask through it; the windows install the Qt form.
class IPrompt
{
public:
    virtual ~IPrompt() = default;
    virtual int MsgBox(const QString &text, int style, const QString &title) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> InputBox(const QString &text, const QString &title, const QString &defaultText) = 0;
    // Choosers answer an empty text (or list) when cancelled.
    virtual QString ChooseOpenFile(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QStringList ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString ChooseSaveFile(const QString &title, const QString &path, const QString &filter) = 0;
    virtual QString ChooseFolder(const QString &title, const QString &startDir) = 0;
    // Colours are 0x00BBGGRR, red in the lowest byte; custom holds the sixteen custom colours and is updated.
    virtual std::optional<quint32> ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title) = 0;
    // nullopt when cancelled (and where no chooser can be shown).
    virtual std::optional<cFontChoice> ChooseFont(const cFontChoice &initial, const QString &title)
    {
        (void)initial;
        (void)title;
        return std::nullopt;
    }
};

// Answers every box with its default button and every chooser with "cancel"; used before the windows start.
class DefaultPrompt : public IPrompt
{
public:
    int MsgBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString ChooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QStringList ChooseOpenFiles(const QString &, const QString &, const QString &) override { return {}; }
    QString ChooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString ChooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> ChooseColor(quint32, QList<quint32> &, const QString &) override { return std::nullopt; }
};

// A script of expected prompts and their answers, for tests and for scripted runs of the program.
// Each entry matches a prompt whose text (or title) contains `match`; entries are used once, in any order
// unless ordered. A prompt with no matching entry is recorded in Unexpected() and answered with its default.
class ScriptedPrompt : public IPrompt
{
public:
    struct Entry
    {
        QString match;       // part of the text or title
        int answer = Mb::OK; // for MsgBox
        QString text;        // for InputBox and the choosers; "<cancel>" cancels
        bool repeat = false; // answers every matching prompt
    };
    struct Seen
    {
        QString kind, text, title;
        int style = 0;
    };

    ScriptedPrompt() = default;
    void Expect(const QString &match, int answer, bool repeat = false);
    void ExpectText(const QString &match, const QString &text, bool repeat = false);
    // Lines "match<TAB>answer", answer a number, a name (OK, Cancel, Yes, No, Abort, Retry, Ignore) or a text.
    bool LoadFile(const QString &path);

    const QList<Seen> &History() const { return m_history; }
    const QList<Seen> &Unexpected() const { return m_unexpected; }
    QStringList Unused() const;
    // The texts of every MsgBox seen, in order.
    QStringList Texts() const;

    int MsgBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> InputBox(const QString &text, const QString &title, const QString &defaultText) override;
    QString ChooseOpenFile(const QString &title, const QString &dir, const QString &filter) override;
    QStringList ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter) override;
    QString ChooseSaveFile(const QString &title, const QString &path, const QString &filter) override;
    QString ChooseFolder(const QString &title, const QString &startDir) override;
    std::optional<quint32> ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title) override;
    // The answer "face|size|bold|italic|underline|strikeout" (styles 1 or 0); "<cancel>" or no entry cancels.
    std::optional<cFontChoice> ChooseFont(const cFontChoice &initial, const QString &title) override;

private:
    const Entry *take(const QString &kind, const QString &text, const QString &title, int style);
    QList<Entry> m_entries;
    QList<bool> m_used;
    QList<Seen> m_history;
    QList<Seen> m_unexpected;
};

namespace Prompt {
IPrompt *Get();
// The prompt is not owned; nullptr restores the default.
void Set(IPrompt *p);
// The program's title, which a box without a title of its own bears.
QString AppTitle();
void SetAppTitle(const QString &title);
// Shortcuts on the current prompt. An empty title gives the program's title.
int MsgBox(const QString &text, int style = Mb::OKOnly, const QString &title = {});
std::optional<QString> InputBox(const QString &text, const QString &title = {}, const QString &defaultText = {});
} // namespace Prompt
