#pragma once
#include <QString>

// The rule of one field kind, as the windows' key handlers state it.
enum class AsciiField {
    WholeNumber,   // "[0-9]"
    DecimalNumber, // "[.0-9]", one point
    AreaWithT,     // "[.0-9Tt]", one point, letters upper case
    PostalCode,    // "[-0-9]", one hyphen
    Telephone,     // "[-0-9]", two hyphens
    EraDate,       // "[/0-9SHRshr]", two slashes, letters upper case
    EraYear,       // "[0-9SHRshr]", letters upper case
    RoomFloor,     // "[0-9Bb]", the letter B once, upper case
    BankAccount,   // "[0-9A-Za-z]"
    SqlText,       // "[!']": anything but the apostrophe
    PickOnly,      // "[]" with CtrlAccept False (the search window sets CtrlAccept True afterwards)
    FontSize,      // "[.0-9]", one point, at most 4 characters
    MailAddress,   // no blanks, no ":;\"#$&()|`{}*<>!?'," and one at sign
    NumberAffix,   // the text around a property number: no symbols, nothing pasted
};

// The settings of the key filter apart from the text: what a field admits.
struct AsciiRule
{
    qint32 MaxLength = 0;   // characters (not bytes) the text may reach by typing; 0 or less: no limit
    qint32 EnglishCase = 0; // 0 leaves a Latin letter, 1 upper case, other lower case
    QString PressChar;      // pattern of the admitted characters; empty admits all
    QString WatchChar;      // one bracket list of watched characters, such as "[.]"; empty watches none
    qint32 WatchCount = 0;  // watched characters the text may already hold
    bool CtrlAccept = true; // Ctrl+C, Ctrl+V and Ctrl+X always pass

    static AsciiRule Of(AsciiField kind);
};

// Key codes are Unicode code points; these carry a meaning of their own.
namespace AsciiKey {
enum : int { None = 0, CtrlC = 3, Back = 8, Enter = 13, CtrlV = 22, CtrlX = 24 };
}

// The key decision: the code of the character that reaches the field, the same code, its upper- or
// lower-case Latin form, or 0 when the key is dropped. text is the field's text before the key; with checked
// False only Enter is dropped.
int AsciiKeyDecision(const AsciiRule &rule, const QString &text, int keyCode, bool checked = true);
// Typed text that arrives in one piece (an input method's commit), judged character by character as if each
// were typed at caret after the ones before it; returns what is kept, in order.
QString AsciiFilterTyped(const AsciiRule &rule, const QString &text, int caret, const QString &typed,
                         bool checked = true);
// The pattern match the filter uses, on a whole string: "[a-z]" lists and ranges, "[!...]" negation,
// "?" any character, "#" a digit 0-9, "*" any run; other characters match themselves, case-sensitively.
bool AsciiLike(const QString &text, const QString &pattern);

// The key filter of a window: the field handler resets it, sets Text and the field's rule, and lets it judge
// the key. Holds no control.
class cAsciiCode
{
public:
    QString Text() const { return m_text; }
    void SetText(const QString &v) { m_text = v; }
    qint32 MaxLength() const { return m_rule.MaxLength; }
    void SetMaxLength(qint32 v) { m_rule.MaxLength = v; }
    qint32 EnglishCase() const { return m_rule.EnglishCase; }
    void SetEnglishCase(qint32 v) { m_rule.EnglishCase = v; }
    QString PressChar() const { return m_rule.PressChar; }
    void SetPressChar(const QString &v) { m_rule.PressChar = v; }
    QString WatchChar() const { return m_rule.WatchChar; }
    void SetWatchChar(const QString &v) { m_rule.WatchChar = v; }
    qint32 WatchCount() const { return m_rule.WatchCount; }
    void SetWatchCount(qint32 v) { m_rule.WatchCount = v; }
    bool CtrlAccept() const { return m_rule.CtrlAccept; }
    void SetCtrlAccept(bool v) { m_rule.CtrlAccept = v; }

    // Every setting back to its default.
    void StyleReset();
    // The rule of a field kind; Text stays.
    void SetField(AsciiField kind) { m_rule = AsciiRule::Of(kind); }
    const AsciiRule &Rule() const { return m_rule; }

    // Rewrites the key code in place: 0 drops the key. vChecked False applies the Enter rule alone.
    void KeyAsciiConv(int &vKeyAscii, bool vChecked) const;

private:
    QString m_text;
    AsciiRule m_rule;
};
