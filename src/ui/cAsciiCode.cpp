/*
 * Judges typed characters against a field's rule. AsciiKeyDecision takes one code through steps in
 * a fixed order: Enter, unchecked, Backspace, the Ctrl keys, length, admitted pattern with letter
 * case, watched count. Patterns are matched over code points by Like, which hands a bracket list
 * to MatchList. AsciiFilterTyped runs the same decision over a longer piece, and cAsciiCode holds
 * the rule and the text between calls.
 */
#include "ui/cAsciiCode.h"

#include <QList>
#include <algorithm>

namespace {

using Codes = QList<uint>;

// One bracket list starting after '[' at p; returns the position after ']' or -1 when it is not closed.
qsizetype MatchList(const Codes &pat, qsizetype p, uint c, bool &matched)
{
    bool negate = false;
    // Taken before the empty test below, so "[!]" matches no character either, just like "[]".
    if (p < pat.size() && pat[p] == U'!') {
        negate = true;
        ++p;
    }
    const qsizetype start = p;
    qsizetype end = p;
    // The first ']' closes the list, even right after '[' or '!', so a list cannot hold ']'
    // itself.
    while (end < pat.size() && pat[end] != U']')
        ++end;
    if (end >= pat.size())
        return -1;
    if (end == start) { // "[]" matches no character
        matched = false;
        return end + 1;
    }
    bool in = false;
    for (qsizetype i = start; i < end; ++i) {
        // A '-' between two characters is a range; at the start or the end it stands for itself.
        if (i + 2 < end && pat[i + 1] == U'-') {
            if (c >= pat[i] && c <= pat[i + 2])
                in = true;
            // With the loop's own step this passes all three characters of the range. In "[-0-9]"
            // the first '-' is compared alone, then 0-9 is taken as one range.
            i += 2;
        } else if (pat[i] == c) {
            in = true;
        }
    }
    matched = negate ? !in : in;
    return end + 1;
}

bool Like(const Codes &s, qsizetype si, const Codes &pat, qsizetype pi)
{
    while (pi < pat.size()) {
        const uint p = pat[pi];
        if (p == U'*') {
            // Tries the rest of the pattern at every position up to and including the end of s, so
            // '*' also covers an empty run: "a*" matches "a".
            for (qsizetype k = si; k <= s.size(); ++k)
                if (Like(s, k, pat, pi + 1))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        const uint c = s[si];
        if (p == U'?') {
            ++pi;
        } else if (p == U'#') {
            if (c < U'0' || c > U'9')
                return false;
            ++pi;
        } else if (p == U'[') {
            bool matched = false;
            // MatchList hands back the position after ']', from which the pattern goes on; a list
            // that is never closed fails the match.
            const qsizetype next = MatchList(pat, pi + 1, c, matched);
            if (next < 0 || !matched)
                return false;
            pi = next;
        } else {
            if (p != c)
                return false;
            ++pi;
        }
        ++si;
    }
    // With the pattern used up, the text must be used up too: "[0-9]" matches "7" but not "12".
    return si == s.size();
}

QString CharOf(int code)
{
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

qsizetype CharCount(const QString &text)
{
    return text.toUcs4().size();
}

} // namespace

bool AsciiLike(const QString &text, const QString &pattern)
{
    return Like(text.toUcs4(), 0, pattern.toUcs4(), 0);
}

// Starts from the defaults and sets only what the kind changes. A kind that leaves WatchChar empty
// skips the counting step, and CtrlAccept stays on unless a case turns it off.
AsciiRule AsciiRule::Of(AsciiField kind)
{
    AsciiRule r;
    switch (kind) {
    case AsciiField::WholeNumber:
        r.PressChar = QStringLiteral("[0-9]");
        break;
    case AsciiField::DecimalNumber:
        r.PressChar = QStringLiteral("[.0-9]");
        r.WatchChar = QStringLiteral("[.]");
        r.WatchCount = 1;
        break;
    case AsciiField::AreaWithT:
        r.PressChar = QStringLiteral("[.0-9Tt]");
        r.WatchChar = QStringLiteral("[.]");
        r.WatchCount = 1;
        r.EnglishCase = 1;
        break;
    case AsciiField::PostalCode:
        r.PressChar = QStringLiteral("[-0-9]");
        r.WatchChar = QStringLiteral("[-]");
        r.WatchCount = 1;
        break;
    case AsciiField::Telephone:
        r.PressChar = QStringLiteral("[-0-9]");
        r.WatchChar = QStringLiteral("[-]");
        r.WatchCount = 2;
        break;
    case AsciiField::EraDate:
        r.PressChar = QStringLiteral("[/0-9SHRshr]");
        r.WatchChar = QStringLiteral("[/]");
        r.WatchCount = 2;
        r.EnglishCase = 1;
        break;
    case AsciiField::EraYear:
        r.PressChar = QStringLiteral("[0-9SHRshr]");
        r.EnglishCase = 1;
        break;
    case AsciiField::RoomFloor:
        r.PressChar = QStringLiteral("[0-9Bb]");
        r.WatchChar = QStringLiteral("[Bb]");
        r.WatchCount = 1;
        r.EnglishCase = 1;
        break;
    case AsciiField::BankAccount:
        r.PressChar = QStringLiteral("[0-9A-Za-z]");
        break;
    case AsciiField::SqlText:
        r.PressChar = QStringLiteral("[!']");
        break;
    // The empty list refuses every character, and with CtrlAccept off the Ctrl keys reach it and
    // are dropped too. Backspace is still returned, as its step comes before both.
    case AsciiField::PickOnly:
        r.PressChar = QStringLiteral("[]");
        r.CtrlAccept = false;
        break;
    case AsciiField::FontSize:
        r.PressChar = QStringLiteral("[.0-9]");
        r.WatchChar = QStringLiteral("[.]");
        r.WatchCount = 1;
        r.MaxLength = 4;
        break;
    case AsciiField::MailAddress:
        r.PressChar = QStringLiteral("[!:;\\\"#$&()|`{}*<>!?', ]");
        r.WatchChar = QStringLiteral("[@]");
        r.WatchCount = 1;
        break;
    case AsciiField::NumberAffix:
        r.PressChar = QStringLiteral("[!\"\"#$%&'~|`{}?^@;:,.<>/!]");
        r.CtrlAccept = false;
        break;
    }
    return r;
}

int AsciiKeyDecision(const AsciiRule &rule, const QString &text, int keyCode, bool checked)
{
    int key = keyCode;
    if (key == AsciiKey::Enter)
        key = AsciiKey::None; // the later steps run on the 0 and cannot bring it back
    if (!checked)
        return key;
    // Stands before the length and pattern steps so that a full field can still be shortened and
    // no pattern has to list Backspace.
    if (key == AsciiKey::Back)
        return key;
    if (rule.CtrlAccept && (key == AsciiKey::CtrlC || key == AsciiKey::CtrlV || key == AsciiKey::CtrlX))
        return key;
    // Measured on the text before the key: with MaxLength 4, "10.5" already holds four characters
    // and refuses another. Code points are counted, so a surrogate pair is one character.
    if (rule.MaxLength > 0 && CharCount(text) >= rule.MaxLength)
        return AsciiKey::None;
    if (!rule.PressChar.isEmpty()) {
        // The pattern sees the key as typed, before its case is changed. A field that turns
        // letters to upper case must therefore admit the lower-case ones as well, as
        // "[/0-9SHRshr]" does.
        if (AsciiLike(CharOf(key), rule.PressChar)) {
            if (rule.EnglishCase != 0) {
                if (rule.EnglishCase == 1 && key >= 'a' && key <= 'z')
                    key = key - 'a' + 'A';
                else if (rule.EnglishCase != 1 && key >= 'A' && key <= 'Z')
                    key = key - 'A' + 'a';
            }
        } else {
            key = AsciiKey::None;
        }
    }
    // Uses the key after the case change. A key already turned to 0 also comes through here, but
    // both ways out leave it 0.
    if (!rule.WatchChar.isEmpty() && AsciiLike(CharOf(key), rule.WatchChar)) {
        // The watched characters are those between the list's brackets; counted exactly.
        const QString watched = rule.WatchChar.mid(1, rule.WatchChar.size() - 2);
        qsizetype count = 0;
        for (QChar c : text)
            if (watched.contains(c))
                ++count;
        // For a decimal field holding "1.2" the count is 1 and WatchCount is 1, so a second point
        // is dropped; a telephone field refuses its third hyphen.
        if (count >= rule.WatchCount)
            return AsciiKey::None;
    }
    return key;
}

QString AsciiFilterTyped(const AsciiRule &rule, const QString &text, int caret, const QString &typed, bool checked)
{
    QString current = text;
    // Keeps the insert position inside the text: QString::insert beyond the end would fill the gap
    // with spaces.
    qsizetype at = std::clamp<qsizetype>(caret, 0, current.size());
    QString kept;
    for (uint c : typed.toUcs4()) {
        const int key = AsciiKeyDecision(rule, current, int(c), checked);
        if (key == AsciiKey::None)
            continue;
        // Each kept character joins current before the next is judged, so the length and watched
        // counts grow along. A decimal field holding "1" that is sent ".5." keeps ".5": the last
        // point meets a count of 1.
        const QString ch = CharOf(key);
        current.insert(at, ch);
        at += ch.size();
        kept += ch;
    }
    return kept;
}

// Clears the text along with the rule, so SetText has to come after it; SetField replaces the rule
// alone.
void cAsciiCode::StyleReset()
{
    m_text.clear();
    m_rule = AsciiRule();
}

void cAsciiCode::KeyAsciiConv(int &vKeyAscii, bool vChecked) const
{
    vKeyAscii = AsciiKeyDecision(m_rule, m_text, vKeyAscii, vChecked);
}
