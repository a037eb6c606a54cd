#include "Cp932.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::Hex;

TEST(Cp932, WindowsSymbolsAndExtensionKanjiRoundTrip)
{
    const QString text = QStringLiteral("～－①㈱髙﨑ﾊﾞｽ");
    const QByteArray bytes = Hex("81 60 81 7C 87 40 87 8A FB FC FA B1 CA DE BD");
    EXPECT_EQ(Cp932::Encode(text).toHex(' '), bytes.toHex(' '));
    EXPECT_EQ(Cp932::Decode(bytes), text);
    // The NEC-selected copy decodes to the same kanji; encoding always gives the IBM code.
    EXPECT_EQ(Cp932::Decode(Hex("EE E0")), QStringLiteral("髙"));
    EXPECT_EQ(Cp932::Decode(Hex("FB FC")), QStringLiteral("髙"));
}
