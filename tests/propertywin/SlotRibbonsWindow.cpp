// The image slots' publication ribbons as the user presses them under each publication option.
#include "core/Clock.h"
#include "core/Prompt.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "ui/cRibbon.h"
#include "ui/cSingleWindow.h"

#include <QTest>

using TestSupport::S;

namespace {
class SlotRibbons : public EstWinTest::Fixture
{
protected:
    fEstMastEx *Main()
    {
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        EXPECT_NE(w, nullptr);
        return w;
    }
    static cRibbon *R(fEstMastEx *w, const QString &name) { return w->Widgets().As<cRibbon>(name); }
    static void Press(fEstMastEx *w, const QString &name)
    {
        cRibbon *r = R(w, name);
        ASSERT_NE(r, nullptr) << name.toStdString();
        QTest::mouseClick(r, Qt::LeftButton);
    }
};
} // namespace

TEST_F(SlotRibbons, OptionsHoldTheSlotRibbonsAndTheMapMemberRibbonIsExempt)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    // Option 3: no HP or member ribbon can be pressed, the map's member ribbon can.
    Press(w, S("rbnBukkenKoukai(3)"));
    for (const char *name : {"spHP(4)", "spHP(1)", "spHP(10)", "spKaiin(5)"}) {
        Press(w, S(name));
        EXPECT_FALSE(R(w, S(name))->Value()) << name;
        EXPECT_EQ(R(w, S(name))->text(),
                  QString::fromUtf8(name).startsWith(QLatin1String("spHP")) ? S("非公開") : S("一般"))
            << name;
    }
    EXPECT_FALSE(w->Form().Slots.mPhotoKokai[0][0]);
    Press(w, S("spKaiin(9)"));
    EXPECT_TRUE(R(w, S("spKaiin(9)"))->Value());
    EXPECT_EQ(R(w, S("spKaiin(9)"))->text(), S("Gマップ会員"));
    EXPECT_TRUE(w->Form().GoogleMapKaiin);

    // Option 2: a member ribbon cannot be released, the map's member ribbon can.
    Press(w, S("rbnBukkenKoukai(2)"));
    Press(w, S("spKaiin(4)"));
    EXPECT_TRUE(R(w, S("spKaiin(4)"))->Value());
    EXPECT_EQ(R(w, S("spKaiin(4)"))->text(), S("会員"));
    EXPECT_TRUE(w->Form().Slots.mPhotoKaiin[0][0]);
    Press(w, S("spKaiin(9)"));
    EXPECT_EQ(R(w, S("spKaiin(9)"))->text(), S("Gマップ一般"));
    EXPECT_FALSE(w->Form().GoogleMapKaiin);

    // Option 0 again: a press keeps its state in the slot's table.
    Press(w, S("rbnBukkenKoukai(0)"));
    Press(w, S("spKaiin(4)"));
    EXPECT_FALSE(R(w, S("spKaiin(4)"))->Value());
    EXPECT_FALSE(w->Form().Slots.mPhotoKaiin[0][0]);
    Press(w, S("spHP(10)"));
    EXPECT_EQ(R(w, S("spHP(10)"))->text(), S("公開"));
    EXPECT_TRUE(w->Form().Slots.mMovieKokai);
}
