// Window ids: the windows of every class that a property search can be opened from know themselves by ids of
// their own, which also name their per-window search conditions files.
#include "brokers/windows/fAgentMastEx.h"
#include "flyers/windows/fAdvPrint.h"
#include "images/windows/fPictMast.h"
#include "lists/windows/fEstPrnt.h"
#include "mail/windows/fFixedKeyMast.h"
#include "property/windows/fEstMastEx.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(WindowIds, WindowsOfDifferentClassesNeverShareAnId)
{
    auto master = std::make_unique<fEstMastEx>();
    auto pictures = std::make_unique<fPictMast>();
    auto lists = std::make_unique<fEstPrnt>();
    auto brokers = std::make_unique<fAgentMastEx>();
    auto keys = std::make_unique<fFixedKeyMast>();
    auto flyers = std::make_unique<fAdvPrint>();
    auto second = std::make_unique<fEstMastEx>();
    const QList<qint32> ids = {master->WindowHandle(),  pictures->WindowHandle(), lists->WindowHandle(),
                               brokers->WindowHandle(), keys->WindowHandle(),     flyers->WindowHandle(),
                               second->WindowHandle()};
    EXPECT_EQ(QSet<qint32>(ids.begin(), ids.end()).size(), ids.size()) << ::testing::PrintToString(ids);
}

} // namespace
