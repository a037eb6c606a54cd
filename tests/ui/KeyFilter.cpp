/*
 * Checks which characters a filtered field lets in, from the bare rules up to live widgets.
 * AsciiKeyDecision takes a rule, the text so far and one key code, and returns the code to enter,
 * perhaps in another case, or 0 to drop it. AsciiFilterTyped does the same for a longer text put
 * in at a position, and cAsciiKeyFilter applies a rule to the key and input method events of a
 * line edit, combo box or memo. The tests that show widgets do so between BeginTest and EndTest.
 */
#include "support/TestSupport.h"
#include "ui/TypedText.h"
#include "ui/cAsciiCode.h"
#include "ui/cAsciiKeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the decision table. The name becomes part of the test's name, so it must be unique
// and hold only ASCII letters, digits or underscores.
struct KeyCase
{
    const char *name;
    AsciiRule rule;
    const char *text;
    // Either a control code from AsciiKey or a character's UTF-16 code, such as 0x6771.
    int key;
    // When false the field's rule is not applied, so 'a' gets into a whole-number field; Enter is
    // dropped either way.
    bool checked;
    int expected; // 0: dropped
};

// Starts from a field's preset and changes only a copy, so other rows can still use the preset as
// it is. The tweak is a plain function pointer: a lambda passed here cannot capture anything.
AsciiRule With(AsciiField kind, void (*tweak)(AsciiRule &) = nullptr)
{
    AsciiRule r = AsciiRule::Of(kind);
    if (tweak)
        tweak(r);
    return r;
}

const AsciiRule Free;
const AsciiRule Digits4 = With(AsciiField::WholeNumber, [](AsciiRule &r) { r.MaxLength = 4; });
// With no PressChar the case setting has no effect: 'a' comes back as 'a'.
const AsciiRule CaseOnly = With(AsciiField::SqlText, [](AsciiRule &r) {
    r.PressChar.clear();
    r.EnglishCase = 1;
});
// With a count of 0 even the first point is dropped, where the preset lets one in.
const AsciiRule WatchNone = With(AsciiField::DecimalNumber, [](AsciiRule &r) { r.WatchCount = 0; });
const AsciiRule Lower = With(AsciiField::BankAccount, [](AsciiRule &r) { r.EnglishCase = 2; });
// CtrlAccept lets Ctrl+V through, which the pick-only preset drops; Backspace passes without it.
const AsciiRule PickSearch = With(AsciiField::PickOnly, [](AsciiRule &r) { r.CtrlAccept = true; });

class KeyDecision : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyDecision, Rules)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(AsciiKeyDecision(c.rule, QString::fromUtf8(c.text), c.key, c.checked), c.expected);
}

// Limited characters are counted in the text before the key. "03-1234" holds one hyphen, so a
// second passes; "03-1234-" holds two, so a third is dropped. The count ignores the typed case:
// 'b' is refused after "B1", though alone it would become 'B'. A full box, "1234" at length 4,
// drops a digit but still takes Backspace and Ctrl+V. Length is in characters, not bytes: "一二三"
// takes nine bytes in UTF-8 but leaves room for one more.
INSTANTIATE_TEST_SUITE_P(
    KeyFilter, KeyDecision,
    ::testing::Values(
        KeyCase{"EnterDroppedChecked", Free, "", AsciiKey::Enter, true, 0},
        KeyCase{"EnterDroppedUnchecked", Free, "", AsciiKey::Enter, false, 0},
        KeyCase{"UncheckedLetsLetterIntoDigits", AsciiRule::Of(AsciiField::WholeNumber), "", 'a', false, 'a'},
        KeyCase{"DecimalSecondPointDropped", AsciiRule::Of(AsciiField::DecimalNumber), "12.5", '.', true, 0},
        KeyCase{"DecimalFirstPointPasses", AsciiRule::Of(AsciiField::DecimalNumber), "125", '.', true, '.'},
        KeyCase{"DecimalLetterDropped", AsciiRule::Of(AsciiField::DecimalNumber), "12", 'a', true, 0},
        KeyCase{"TelSecondHyphenPasses", AsciiRule::Of(AsciiField::Telephone), "03-1234", '-', true, '-'},
        KeyCase{"TelThirdHyphenDropped", AsciiRule::Of(AsciiField::Telephone), "03-1234-", '-', true, 0},
        KeyCase{"EraLetterUpper", AsciiRule::Of(AsciiField::EraDate), "", 'h', true, 'H'},
        KeyCase{"EraOtherLetterDropped", AsciiRule::Of(AsciiField::EraDate), "H", 'x', true, 0},
        KeyCase{"EraThirdSlashDropped", AsciiRule::Of(AsciiField::EraDate), "H1/2/", '/', true, 0},
        KeyCase{"FullBoxDropsDigit", Digits4, "1234", '5', true, 0},
        KeyCase{"FullBoxBackspace", Digits4, "1234", AsciiKey::Back, true, AsciiKey::Back},
        KeyCase{"FullBoxCtrlV", Digits4, "1234", AsciiKey::CtrlV, true, AsciiKey::CtrlV},
        KeyCase{"MaxLengthCountsCharacters", Digits4, "一二三", '4', true, '4'},
        KeyCase{"FullWidthDigitDropped", AsciiRule::Of(AsciiField::WholeNumber), "", 0xFF11, true, 0},
        KeyCase{"FloorSecondBDropped", AsciiRule::Of(AsciiField::RoomFloor), "B1", 'b', true, 0},
        KeyCase{"FloorFirstBUpper", AsciiRule::Of(AsciiField::RoomFloor), "1", 'b', true, 'B'},
        KeyCase{"CaseNeedsPressChar", CaseOnly, "", 'a', true, 'a'}, KeyCase{"LowerCase", Lower, "", 'Q', true, 'q'},
        KeyCase{"WatchCountZero", WatchNone, "", '.', true, 0},
        KeyCase{"PickOnlyDropsChar", AsciiRule::Of(AsciiField::PickOnly), "", 'a', true, 0},
        KeyCase{"PickOnlyDropsCtrlV", AsciiRule::Of(AsciiField::PickOnly), "", AsciiKey::CtrlV, true, 0},
        KeyCase{"PickOnlyBackspace", AsciiRule::Of(AsciiField::PickOnly), "", AsciiKey::Back, true, AsciiKey::Back},
        KeyCase{"PickOnlySearchCtrlV", PickSearch, "", AsciiKey::CtrlV, true, AsciiKey::CtrlV},
        KeyCase{"SqlTextApostrophe", AsciiRule::Of(AsciiField::SqlText), "", '\'', true, 0},
        KeyCase{"SqlTextKanji", AsciiRule::Of(AsciiField::SqlText), "", 0x6771, true, 0x6771},
        KeyCase{"MailSecondAt", AsciiRule::Of(AsciiField::MailAddress), "a@b", '@', true, 0},
        KeyCase{"MailBlank", AsciiRule::Of(AsciiField::MailAddress), "a", ' ', true, 0},
        KeyCase{"MailBang", AsciiRule::Of(AsciiField::MailAddress), "a", '!', true, 0},
        KeyCase{"MailDot", AsciiRule::Of(AsciiField::MailAddress), "a", '.', true, '.'},
        KeyCase{"AffixPoint", AsciiRule::Of(AsciiField::NumberAffix), "", '.', true, 0},
        KeyCase{"AffixHyphen", AsciiRule::Of(AsciiField::NumberAffix), "", '-', true, '-'},
        KeyCase{"FontSizeFull", AsciiRule::Of(AsciiField::FontSize), "10.5", '1', true, 0},
        KeyCase{"AreaT", AsciiRule::Of(AsciiField::AreaWithT), "12", 't', true, 'T'}),
    [](const auto &info) { return std::string(info.param.name); });

// A hyphen at either end of a bracket list stands for itself, and "!" at its start negates the
// list. "#" takes an ASCII digit but not a full-width one, and ranges tell upper from lower case.
// An empty list or an unclosed bracket matches nothing.
TEST(KeyFilter, PatternNotation)
{
    struct Case
    {
        const char *text, *pattern;
        bool match;
    };
    for (const Case &c : {Case{"-", "[-0-9]", true}, Case{"-", "[0-9-]", true}, Case{"5", "[-0-9]", true},
                          Case{"a", "[]", false}, Case{"a", "[!']", true}, Case{"'", "[!']", false},
                          Case{"7", "#", true}, Case{"７", "#", false}, Case{"x", "?", true}, Case{"abc", "a*", true},
                          Case{"A", "[a-z]", false}, Case{"a", "a", true}, Case{"a", "[a", false}}) {
        EXPECT_EQ(AsciiLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " " << c.pattern;
    }
}

TEST(KeyFilter, ClassStateAndTypedText)
{
    cAsciiCode a;
    a.SetField(AsciiField::DecimalNumber);
    a.SetMaxLength(3);
    a.SetText(QStringLiteral("1.5"));
    // The reset clears the text, the allowed characters and the length limit together, and leaves
    // control keys accepted.
    a.StyleReset();
    EXPECT_EQ(a.Text(), QString());
    EXPECT_EQ(a.PressChar(), QString());
    EXPECT_EQ(a.MaxLength(), 0);
    EXPECT_TRUE(a.CtrlAccept());
    // Set MaxLength without Text: measured on the empty text, so it never drops.
    a.SetMaxLength(1);
    // KeyAsciiConv works on the caller's variable, so the key is read back from it afterwards.
    int key = '9';
    a.KeyAsciiConv(key, true);
    EXPECT_EQ(key, '9');

    const AsciiRule dec = AsciiRule::Of(AsciiField::DecimalNumber);
    // Each character is judged against the text as it grows. After "1" come 2, the first point and
    // 3; the second point is dropped because one is now there, and 4 still passes, giving "2.34".
    EXPECT_EQ(AsciiFilterTyped(dec, QStringLiteral("1"), 1, QStringLiteral("2.3.4"), true), QStringLiteral("2.34"));
    // Two places are left in "12" with a limit of 4, so 3 and 4 get in at the front and 5 does
    // not.
    EXPECT_EQ(AsciiFilterTyped(Digits4, QStringLiteral("12"), 0, QStringLiteral("345"), true), QStringLiteral("34"));
}

TEST(KeyFilter, FieldRefusesInputMethodCommit)
{
    TestSupport::BeginTest();
    QLineEdit box;
    cAsciiKeyFilter::Install(&box, AsciiField::WholeNumber);
    box.setText(QStringLiteral("7"));
    box.show();

    QInputMethodEvent fullWidth;
    fullWidth.setCommitString(QStringLiteral("１２"));
    QApplication::sendEvent(&box, &fullWidth);
    EXPECT_EQ(box.text(), QStringLiteral("7"));

    QInputMethodEvent mixed;
    // A commit is filtered character by character, not refused whole: the full-width digit goes,
    // and 1 and 3 follow the 7.
    mixed.setCommitString(QStringLiteral("1２3"));
    QApplication::sendEvent(&box, &mixed);
    EXPECT_EQ(box.text(), QStringLiteral("713"));
    TestSupport::EndTest();
}

// What a key types, by one rule for every key filter: the editing keys with the texts X11 gives them (Delete
// U+007F, Backspace "\b") and the other control codes type nothing; a commit loses its control characters.
TEST(KeyFilter, ControlCharactersAreNoTypedText)
{
    const struct
    {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        // Empty means that the key types nothing, whatever text its event carries.
        QString typed;
    } keys[] = {
        {Qt::Key_Delete, QString(QChar(0x7F)), {}, {}},
        {Qt::Key_Backspace, QStringLiteral("\b"), {}, {}},
        {Qt::Key_Return, QStringLiteral("\r"), {}, {}},
        {Qt::Key_Tab, QStringLiteral("\t"), {}, {}},
        {Qt::Key_Escape, QStringLiteral("\x1b"), {}, {}},
        {Qt::Key_unknown, QString(QChar(0x85)), {}, {}},
        {Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier, {}},
        {Qt::Key_A, QStringLiteral("a"), Qt::AltModifier, {}},
        {Qt::Key_A, QStringLiteral("a"), {}, QStringLiteral("a")},
        {Qt::Key_unknown, QStringLiteral("あ"), {}, QStringLiteral("あ")},
    };
    for (const auto &k : keys) {
        // The event is built by hand so that key, modifiers and text can be paired freely. Alt+A
        // carries a plain "a" and must still type nothing.
        QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
        EXPECT_EQ(TypedText::OfKey(&e), k.typed) << k.text.toStdString();
    }

    TestSupport::BeginTest();
    QLineEdit free, digits;
    cAsciiKeyFilter::InstallFreeText(&free);
    cAsciiKeyFilter::Install(&digits, AsciiField::WholeNumber);
    // Both boxes go the same way: Delete at the start turns "123" into "23", Backspace at the end
    // leaves "2", and the commit adds only its 4 and 5. If the control texts counted as typed
    // characters, the filter could swallow the keys or enter the codes.
    for (QLineEdit *box : {&free, &digits}) {
        box->setText(QStringLiteral("123"));
        box->show();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        // sendKeyEvent is used in place of keyClick because it lets the test set the text that the
        // key carries.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_End);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
        QInputMethodEvent commit;
        // The literal is split because a hex escape takes every hex digit after it: unsplit, \x7f
        // and the 5 would be read as one code.
        commit.setCommitString(QStringLiteral("4\x7f"
                                              "5\x1b"));
        QApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), QStringLiteral("245"));
    }
    TestSupport::EndTest();
}

TEST(KeyFilter, FieldKeysAndEnter)
{
    TestSupport::BeginTest();
    QLineEdit era;
    auto *filter = cAsciiKeyFilter::Install(&era, AsciiField::EraDate);
    QSignalSpy enter(filter, &cAsciiKeyFilter::EnterPressed);
    era.show();
    // h becomes H, x is dropped, two slashes pass and the third is dropped, so the 4 lands right
    // behind the 3.
    QTest::keyClicks(&era, QStringLiteral("hx1/2/3/4"));
    EXPECT_EQ(era.text(), QStringLiteral("H1/2/34"));
    QTest::keyClick(&era, Qt::Key_Backspace);
    EXPECT_EQ(era.text(), QStringLiteral("H1/2/3"));
    QTest::keyClick(&era, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);

    QComboBox pick;
    pick.addItems({QStringLiteral("a"), QStringLiteral("b")});
    cAsciiKeyFilter::Install(&pick, AsciiField::PickOnly);
    pick.show();
    // A combo box that is not editable normally jumps to the entry starting with the typed letter,
    // here "b"; the filter has to stop the key before that.
    QTest::keyClick(&pick, Qt::Key_B);
    EXPECT_EQ(pick.currentIndex(), 0); // typing does not pick

    QPlainTextEdit memo;
    cAsciiKeyFilter::InstallFreeText(&memo);
    memo.show();
    // Free text keeps the apostrophe, which the SqlText rule drops.
    QTest::keyClicks(&memo, QStringLiteral("a'1"));
    // Return would start a new line in a plain text edit; here it must leave the text as it is.
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("a'1"));
    TestSupport::EndTest();
}

// The editing keys keep their meaning in filtered fields: a price selected with Ctrl+A is typed over, not appended
// to; undo, copy, cut and paste work; a pick-only box takes no paste by any of the desktop's paste keys.
TEST(KeyFilter, EditingKeysInFilteredFields)
{
    TestSupport::BeginTest();
    QLineEdit price;
    cAsciiKeyFilter::Install(&price, AsciiField::DecimalNumber);
    price.setText(QStringLiteral("12800"));
    price.show();
    price.setFocus();
    // If the filter swallowed Ctrl+A, the digits would be added at the end, giving "1280012500".
    QTest::keyClick(&price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&price, QStringLiteral("12500"));
    EXPECT_EQ(price.text(), QStringLiteral("12500"));
    // One undo takes back all the typing together with the replaced selection. It stops at "12800"
    // because setText clears the undo history.
    QTest::keyClick(&price, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(price.text(), QStringLiteral("12800"));
    QTest::keyClick(&price, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(price.text(), QStringLiteral("12500"));
    // Copy and cut act only on a selection, so the text is selected again first.
    QTest::keyClick(&price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&price, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12500"));
    QTest::keyClick(&price, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(price.text(), QString());
    QTest::keyClick(&price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price.text(), QStringLiteral("12500"));

    QComboBox pick;
    // The box is editable so that it has a line edit which could take a paste; otherwise the check
    // would prove nothing about the filter.
    pick.setEditable(true);
    pick.addItems({QStringLiteral("a"), QStringLiteral("b")});
    cAsciiKeyFilter::Install(&pick, AsciiField::PickOnly);
    pick.show();
    pick.setFocus();
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(&pick, Qt::Key_V, Qt::ControlModifier);
    // Shift+Insert is the second common paste key, and it reaches the box as a different key from
    // Ctrl+V, so blocking one does not block the other.
    QTest::keyClick(&pick, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(pick.currentText(), QStringLiteral("a"));
    TestSupport::EndTest();
}

} // namespace
