/*
 * Routes questions to the user through one replaceable prompt object. The Prompt functions hand
 * each call to the installed prompt, or to a built-in default that answers without showing a
 * window. ScriptedPrompt answers from a list of entries instead: Expect, ExpectText and LoadFile
 * fill it, and every question passes through take, which records it and picks the entry. What was
 * asked, and which entries were left over, can be read afterwards.
 */
#include "core/Prompt.h"

#include <QFile>
#include <QHash>
#include <cstdio>

namespace Mb {
// Rows follow the button set, columns the button from left to right; short sets repeat an answer
// to fill the row. Style 260 (YesNo + DefaultButton2) has set 4 and default index 1, which gives
// No.
int ResultOfButton(int style, int index)
{
    static const int table[6][3] = {
        {OK, OK, OK},      {OK, Cancel, Cancel}, {Abort, Retry, Ignore},
        {Yes, No, Cancel}, {Yes, No, No},        {Retry, Cancel, Cancel},
    };
    const int b = Buttons(style);
    if (b > 5)
        return OK;
    // DefaultIndex can yield 3, which no row has, so it counts as the first button.
    if (index < 0 || index > 2)
        index = 0;
    return table[b][index];
}

// For YesNo and AbortRetryIgnore, which have no Cancel button, closing answers No and Abort.
int CancelResult(int style)
{
    switch (Buttons(style)) {
    case OKOnly:
        return OK;
    case OKCancel:
    case YesNoCancel:
    case RetryCancel:
        return Cancel;
    case YesNo:
        return No;
    case AbortRetryIgnore:
        return Abort;
    default:
        return Cancel;
    }
}
} // namespace Mb

int DefaultPrompt::MsgBox(const QString &text, int style, const QString &title)
{
    std::fprintf(stderr, "[%s] %s\n", title.toUtf8().constData(), text.toUtf8().constData());
    return Mb::ResultOfButton(style, Mb::DefaultIndex(style));
}

// m_entries and m_used run in parallel by index, so each append to one needs its partner.
void ScriptedPrompt::Expect(const QString &match, int answer, bool repeat)
{
    m_entries.append({match, answer, {}, repeat});
    m_used.append(false);
}

void ScriptedPrompt::ExpectText(const QString &match, const QString &text, bool repeat)
{
    m_entries.append({match, Mb::OK, text, repeat});
    m_used.append(false);
}

// Adds to the entries already present, and each loaded line may answer any number of prompts. The
// first tab splits the line; a line without one is answered OK.
bool ScriptedPrompt::LoadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    static const QHash<QString, int> names = {
        {QStringLiteral("OK"), Mb::OK},         {QStringLiteral("Cancel"), Mb::Cancel},
        {QStringLiteral("Abort"), Mb::Abort},   {QStringLiteral("Retry"), Mb::Retry},
        {QStringLiteral("Ignore"), Mb::Ignore}, {QStringLiteral("Yes"), Mb::Yes},
        {QStringLiteral("No"), Mb::No},
    };
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        const QString match = tab < 0 ? line : line.left(tab);
        const QString ans = tab < 0 ? QStringLiteral("OK") : line.mid(tab + 1);
        bool ok = false;
        const int n = ans.toInt(&ok);
        // Names are tried before numbers, and only what is neither becomes a text: "Yes" is stored
        // as 6, "<cancel>" as text.
        if (names.contains(ans))
            Expect(match, names.value(ans), true);
        else if (ok)
            Expect(match, n, true);
        else
            ExpectText(match, ans, true);
    }
    return true;
}

// Repeating entries are left out even if they never matched.
QStringList ScriptedPrompt::Unused() const
{
    QStringList out;
    for (int i = 0; i < m_entries.size(); ++i)
        if (!m_used[i] && !m_entries[i].repeat)
            out << m_entries[i].match;
    return out;
}

QStringList ScriptedPrompt::Texts() const
{
    QStringList out;
    for (const Seen &s : m_history)
        if (s.kind == QLatin1String("MsgBox"))
            out << s.text;
    return out;
}

// Records the prompt, then gives the first matching entry in list order, so a narrow match must be
// added before a broader one. A spent single-use entry is skipped, which lets two entries with the
// same match answer successive prompts in turn. The pointer leads into m_entries and holds only
// until an entry is added.
const ScriptedPrompt::Entry *ScriptedPrompt::take(const QString &kind, const QString &text, const QString &title,
                                                  int style)
{
    const Seen seen{kind, text, title, style};
    m_history.append(seen);
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        if (m_used[i] && !e.repeat)
            continue;
        // An empty match is contained in every text, so such an entry answers any prompt that
        // reaches it.
        if (text.contains(e.match) || (!title.isEmpty() && title.contains(e.match))) {
            m_used[i] = true;
            return &e;
        }
    }
    m_unexpected.append(seen);
    std::fprintf(stderr, "unexpected prompt (%s) [%s] %s\n", kind.toUtf8().constData(), title.toUtf8().constData(),
                 text.toUtf8().constData());
    return nullptr;
}

int ScriptedPrompt::MsgBox(const QString &text, int style, const QString &title)
{
    if (const Entry *e = take(QStringLiteral("MsgBox"), text, title, style))
        return e->answer;
    return Mb::ResultOfButton(style, Mb::DefaultIndex(style));
}

// Without an entry the default text comes back, as if accepted unchanged; an entry with an empty
// text is an answer, not a cancel.
std::optional<QString> ScriptedPrompt::InputBox(const QString &text, const QString &title, const QString &defaultText)
{
    if (const Entry *e = take(QStringLiteral("InputBox"), text, title, 0)) {
        if (e->text == QLatin1String("<cancel>"))
            return std::nullopt;
        return e->text;
    }
    return defaultText;
}

// A missing entry and "<cancel>" both become the empty text, which choosers treat as cancelled.
static QString chooserAnswer(const ScriptedPrompt::Entry *e)
{
    if (!e || e->text == QLatin1String("<cancel>"))
        return {};
    return e->text;
}

// Choosers pass their starting folder or path as the text, so an entry can match on that or on the
// title.
QString ScriptedPrompt::ChooseOpenFile(const QString &title, const QString &dir, const QString &)
{
    return chooserAnswer(take(QStringLiteral("ChooseOpenFile"), dir, title, 0));
}

QStringList ScriptedPrompt::ChooseOpenFiles(const QString &title, const QString &dir, const QString &)
{
    const QString a = chooserAnswer(take(QStringLiteral("ChooseOpenFiles"), dir, title, 0));
    // Splitting an empty text would give a list of one empty name, so the cancelled case is
    // handled apart. "a.csv|b.csv" gives two files.
    return a.isEmpty() ? QStringList() : a.split(QLatin1Char('|'));
}

QString ScriptedPrompt::ChooseSaveFile(const QString &title, const QString &path, const QString &)
{
    return chooserAnswer(take(QStringLiteral("ChooseSaveFile"), path, title, 0));
}

QString ScriptedPrompt::ChooseFolder(const QString &title, const QString &startDir)
{
    return chooserAnswer(take(QStringLiteral("ChooseFolder"), startDir, title, 0));
}

std::optional<quint32> ScriptedPrompt::ChooseColor(quint32, QList<quint32> &, const QString &title)
{
    const QString a = chooserAnswer(take(QStringLiteral("ChooseColor"), QString(), title, 0));
    bool ok = false;
    // Base 0 reads the prefix: "0x0000FF" is 255, pure red. An empty answer fails to parse and so
    // counts as cancelled.
    const quint32 v = a.toUInt(&ok, 0);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<cFontChoice> ScriptedPrompt::ChooseFont(const cFontChoice &initial, const QString &title)
{
    const QStringList a =
        chooserAnswer(take(QStringLiteral("ChooseFont"), initial.Name, title, 0)).split(QLatin1Char('|'));
    // A cancelled answer splits into one empty part, so this test covers it too.
    // "Serif|10.5|1|0|0|0" gives 10.5 points, bold only.
    if (a.size() != 6)
        return std::nullopt;
    const auto on = [&](int i) { return a[i] == QLatin1String("1"); };
    return cFontChoice{a[0], a[1].toDouble(), on(2), on(3), on(4), on(5)};
}

namespace {
DefaultPrompt gDefault;
IPrompt *gPrompt = nullptr;
// A box given no title of its own carries the program's.
QString gTitle = QStringLiteral("Tavro-Mizen(売買版)");
} // namespace

namespace Prompt {
IPrompt *Get()
{
    return gPrompt ? gPrompt : &gDefault;
}
// The object must outlive its use here: call Set again before destroying it.
void Set(IPrompt *p)
{
    gPrompt = p;
}
QString AppTitle()
{
    return gTitle;
}
void SetAppTitle(const QString &title)
{
    gTitle = title;
}
// The program's title is filled in here, so a call made directly on Get() passes an empty title on
// as it is.
int MsgBox(const QString &text, int style, const QString &title)
{
    return Get()->MsgBox(text, style, title.isEmpty() ? gTitle : title);
}
std::optional<QString> InputBox(const QString &text, const QString &title, const QString &defaultText)
{
    return Get()->InputBox(text, title.isEmpty() ? gTitle : title, defaultText);
}
} // namespace Prompt
