/*
 * Checks the text clean-up for item names: which characters each mode removes, and how line breaks
 * and outer blanks are treated.
 */
#include "data/mShellTvText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemNameText, StripForbiddenCharsBySet)
{
    struct Case
    {
        int mode;
        const char *text, *expected;
    };
    // Modes 0, 1 and -1 drop | and '; mode 0 also drops [. Mode 2 keeps ' and [ but drops ; | { },
    // in full-width form too.
    for (const Case &c : {Case{0, "a|b'c[d]e;", "abcd]e;"}, Case{2, "a;b|c{d}e'f[", "abcde'f["},
                          Case{2, "全；角｜記｛号｝", "全角記号"}, Case{1, "a|b'c[d;", "abc[d;"}, Case{-1, "|'", ""},
                          Case{0, "", ""}}) {
        EXPECT_EQ(mShellTv::StripForbiddenChars(QString::fromUtf8(c.text), c.mode), QString::fromUtf8(c.expected))
            << c.mode << " " << c.text;
    }
}

TEST(ItemNameText, StripLineBreaks)
{
    EXPECT_EQ(mShellTv::StripLineBreaks(QStringLiteral(" a\r\nb\rc\n "), false), QStringLiteral(" abc "));
    EXPECT_EQ(mShellTv::StripLineBreaks(QStringLiteral(" a\r\nb \n"), true), QStringLiteral("ab"));
    // Only the ordinary blank is trimmed, as everywhere else.
    EXPECT_EQ(mShellTv::StripLineBreaks(QStringLiteral("\u3000a\u3000"), true), QStringLiteral("\u3000a\u3000"));
}

} // namespace
