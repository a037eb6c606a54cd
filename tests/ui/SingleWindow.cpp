// The program's one window of a kind: made on first use, loaded, unloaded and opened from the main menu.
#include "ui/cSingleWindow.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
struct SingleMadeWindow : QWidget
{
};
struct SingleShownWindow : QWidget
{
};
struct SingleMenuWindow : QWidget
{
    explicit SingleMenuWindow(bool refuse = false) : refuse(refuse) {}
    int loads = 0;
    bool refuse;
};
} // namespace

template <> inline constexpr cSingleWindowRules cSingleWindowRulesOf<SingleShownWindow>{.loadedWhenShown = true};

template <> bool cSingleWindow<SingleMenuWindow>::Load(SingleMenuWindow &w)
{
    ++w.loads;
    w.show();
    return !w.refuse;
}

namespace {
using SingleMade = cSingleWindow<SingleMadeWindow>;
using SingleShown = cSingleWindow<SingleShownWindow>;
using SingleMenu = cSingleWindow<SingleMenuWindow>;

TEST(SingleWindow, MadeOnFirstUseAndMadeAnewOnceTheOneIsGone)
{
    ASSERT_EQ(SingleMade::Existing(), nullptr);
    EXPECT_FALSE(SingleMade::IsLoaded());
    SingleMadeWindow *first = &SingleMade::Get();
    EXPECT_EQ(&SingleMade::Get(), first);
    EXPECT_EQ(SingleMade::Existing(), first);
    EXPECT_TRUE(SingleMade::IsLoaded()) << "made is loaded, shown or not";

    delete first;
    EXPECT_EQ(SingleMade::Existing(), nullptr);
    EXPECT_FALSE(SingleMade::IsLoaded());
    std::unique_ptr<SingleMadeWindow> second(&SingleMade::Get());
    EXPECT_NE(SingleMade::Existing(), nullptr);

    // Only the one is let go: another window of the kind leaves it in place.
    SingleMadeWindow other;
    SingleMade::Release(&other);
    EXPECT_EQ(SingleMade::Existing(), second.get());
    SingleMade::Release(second.get());
    EXPECT_EQ(SingleMade::Existing(), nullptr);
}

TEST(SingleWindow, UnderTheShownRuleOnlyAShownWindowIsLoadedAndTheUnloadClosesIt)
{
    std::unique_ptr<SingleShownWindow> w(&SingleShown::Get());
    EXPECT_FALSE(SingleShown::IsLoaded()) << "made but hidden";
    w->show();
    EXPECT_TRUE(SingleShown::IsLoaded());
    SingleShown::Unload();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(SingleShown::IsLoaded());
    EXPECT_EQ(SingleShown::Existing(), w.get()) << "a closed window without delete-on-close stays the one";
}

TEST(SingleWindow, TheMainOpeningLoadsOnceAndBringsTheOpenOneForward)
{
    SingleMenuWindow *w = SingleMenu::Open();
    ASSERT_NE(w, nullptr);
    std::unique_ptr<SingleMenuWindow> owned(w);
    EXPECT_EQ(w->loads, 1);
    w->hide();
    EXPECT_EQ(SingleMenu::Open(), w);
    EXPECT_EQ(w->loads, 1) << "the open one is not loaded again";
    EXPECT_TRUE(w->isVisible());

    owned.reset();
    ASSERT_EQ(SingleMenu::Existing(), nullptr);
    // A load that refuses to open gives the caller none; the window is its own to let go.
    EXPECT_EQ(SingleMenu::Open(true), nullptr);
    std::unique_ptr<SingleMenuWindow> refused(SingleMenu::Existing());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->loads, 1);
}
} // namespace
