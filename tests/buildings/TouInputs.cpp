#include "buildings/TouInputs.h"

#include <gtest/gtest.h>

namespace {
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(TouInputsTsubo, Captions)
{
    const struct
    {
        const char *area, *caption;
    } cases[] = {{"50", "(15.12坪)"}, {"33.06", "(10坪)"}, {"250.5", "(75.77坪)"},
                 {"abc", "(0坪)"},    {"", "(0.00坪)"},    {"100", "(30.25坪)"}};
    for (const auto &c : cases)
        EXPECT_EQ(TouInputs::TsuboText(S(c.area)), S(c.caption)) << c.area;
}

TEST(TouInputsPostal, HyphenRules)
{
    const struct
    {
        const char *typed, *left;
    } cases[] = {
        {"123-4567-", "1234567"}, {"123-4567", "1234567"}, {"12-", "12"}, {"-12", "12"}, {"1-2-3", "12-3"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(TouInputs::PostalCodeLeft(S(c.typed)), S(c.left)) << c.typed;
}
} // namespace
