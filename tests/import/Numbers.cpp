// The number forms of the REINS readers' cells: the texts kept as they are and the plain decimals read without the
// general conversions give what the conversions give, failures included.
#include "core/VbCompat.h"
#include "import/mReinsNumbers.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::ErrorOf;
using TestSupport::S;

namespace {

// The text a conversion gives, or its error number.
QString Outcome(const std::function<QString()> &f)
{
    // The text is assigned only when the call succeeds. A failure becomes a text such as "error
    // 13", so two conversions agree only if both give the same text or both fail with the same
    // number, and an error cannot be mistaken for the value 13.
    QString out;
    if (const long error = ErrorOf([&] { out = f(); }); error != 0)
        return S("error ") + QString::number(error);
    return out;
}

} // namespace

// Each shortcut in ReinsNumbers is run beside the general conversion it stands for, on the same
// texts, so a change to either side shows up as a difference.
TEST(ReinsNumbers, PlainAndOtherTextsGiveTheConversionsForms)
{
    // The list covers leading zeros, units after the number, blanks, exponents and full-width
    // digits. 32767 and 32768 lie on either side of the 16-bit limit, 2147483647 and 2147483648 of
    // the 32-bit one, and 2.5 and 3.5 test the rounding of halves.
    const char *texts[] = {"1500",
                           "01500",
                           "0",
                           "00",
                           "4.5",
                           "04.50",
                           "0.25",
                           "0.0001",
                           "0.00001",
                           "120.",
                           ".5",
                           "12.5㎡",
                           "3LDK",
                           "0003",
                           "99999",
                           "",
                           "abc",
                           " 7",
                           "1 2",
                           "1e3",
                           "1e999",
                           "-2.5",
                           "2.5",
                           "3.5",
                           "32767",
                           "32768",
                           "2147483647",
                           "2147483648",
                           "１２",
                           "1,980",
                           "123456789012345",
                           "1234567890123456"};
    for (const char *t : texts) {
        const QString text = S(t);
        EXPECT_EQ(Outcome([&] { return ReinsNumbers::Leading(text); }),
                  Outcome([&] { return Vb::CStr(Vb::Val(text)); }))
            << t;
        EXPECT_EQ(Outcome([&] { return ReinsNumbers::Whole(text); }),
                  Outcome([&] { return QString::number(Vb::CLng(Vb::Val(text))); }))
            << t;
        EXPECT_EQ(Outcome([&] { return ReinsNumbers::Whole16(text); }),
                  Outcome([&] { return QString::number(Vb::CInt(Vb::Val(text))); }))
            << t;
        // Number is compared with CDbl on the whole text, while the three forms above go through
        // Val first.
        EXPECT_EQ(Outcome([&] { return ReinsNumbers::Number(text); }),
                  Outcome([&] { return Vb::CStr(Vb::CDbl(text)); }))
            << t;
        EXPECT_EQ(Outcome([&] { return QString::number(ReinsNumbers::Int16(text)); }),
                  Outcome([&] { return QString::number(Vb::CInt(text)); }))
            << t;
        // The strict number form takes a plain text for a number without asking the conversion.
        if (ReinsNumbers::IsPlain(text)) {
            // This holds in one direction only: a plain text must be numeric, but a numeric text
            // need not be plain.
            EXPECT_TRUE(Vb::IsNumeric(text)) << t;
        }
    }
    // A half is rounded to the even neighbour, so 2.5 gives 2.
    EXPECT_EQ(ReinsNumbers::Int16(2.5), 2);
    EXPECT_EQ(ReinsNumbers::Int16(-32768.0), -32768);
    // 32768 is one past the largest 16-bit value and raises error 6, overflow, while -32768 still
    // fits.
    EXPECT_EQ(ErrorOf([] { ReinsNumbers::Int16(32768.0); }), 6);
}
