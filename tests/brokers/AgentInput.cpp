// The record pane's rules that need no window: number entry, kind tab of a typed broker, Web address, phone
// matches.
#include "brokers/cAgentInput.h"
#include "core/AppContext.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace AgentSupport;
using cAgentInput::NumberEntry;
using TestSupport::S;

namespace {
// Of these entries just 007 gives a number to look up. 99999999999 is above 2147483647, the
// largest qint32, so like 7.5 it is numeric but can name no broker.
TEST(AgentInputNumber, JudgesTheTypedText)
{
    const struct
    {
        const char *text;
        NumberEntry want;
        qint32 number;
    } cases[] = {
        {"", NumberEntry::Empty, 0},
        {"12a", NumberEntry::NotNumber, 0},
        {"0", NumberEntry::Zero, 0},
        {"000", NumberEntry::Zero, 0},
        {"007", NumberEntry::Look, 7},
        {"7.5", NumberEntry::NoBroker, 0},
        {"99999999999", NumberEntry::NoBroker, 0},
    };
    for (const auto &c : cases) {
        // Reset for each case, so that a number left by the case before cannot satisfy the check.
        qint32 n = 0;
        EXPECT_EQ(cAgentInput::CheckNumberEntry(S(c.text), &n), c.want) << c.text;
        EXPECT_EQ(n, c.number) << c.text;
    }
}

// A kind is a sum of bits: 1 belongs to tab 0, 2 to tab 1 and 4 to tab 2. Kind 5 is 1 + 4, so tab
// 1 gives way to tab 0, the lowest that fits. Kinds outside 1 to 7, here 0 and 9, leave the tab as
// it is.
TEST(AgentInputKindTab, KeepsATabOfTheKindElseTheLowest)
{
    // kind, current tab, tab after
    const int cases[][3] = {{3, 2, 0}, {3, 1, 1}, {6, 0, 1}, {6, 1, 1}, {5, 1, 0}, {4, 0, 2},
                            {7, 1, 1}, {7, 2, 2}, {0, 2, 2}, {9, 1, 1}, {2, 2, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(cAgentInput::TabForKind(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST(AgentInputWeb, OpensOnlyWebAddresses)
{
    const char *const cases[][2] = {
        {"www.example.jp", "http://www.example.jp"},
        {" https://ex.jp/a ", "https://ex.jp/a"},
        {"HTTP://ex.jp", "HTTP://ex.jp"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"file:///bin/sh", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@b.jp", ""},
        {"   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cAgentInput::WebAddress(S(c[0])), S(c[1])) << c[0];
}

TEST(AgentInputTel, MatchesThePrefixWithinTheTabKinds)
{
    cDatabase db{MainDb::Acquire()};
    for (int k = 1; k <= 7; ++k)
        AddBroker(db, k, k, S("業者%1").arg(k), S("090-1%1").arg(k));
    // Contains 090, but not at the start, so a prefix search must pass it over.
    AddBroker(db, 8, 4, S("別"), S("03-090"));
    AddBroker(db, 9, 4, S("記号"), S("*90"));
    QStringList labels;
    // Tab 2 admits the kinds with bit 4, which leaves 4 to 7 of the seven brokers whose numbers
    // start with 090.
    for (const auto &m : cAgentInput::TelMatches(S("090"), 2))
        labels << m.no + u':' + m.kind;
    labels.sort();
    EXPECT_EQ(labels, (QStringList{S("4:オーナー"), S("5:元+オ"), S("6:客+オ"), S("7:元+客+オ")}));
    // The wildcard characters of the typed text keep their meaning; nothing typed, nothing looked up.
    EXPECT_EQ(cAgentInput::TelMatches(S("?90-"), 2).size(), 4);
    EXPECT_TRUE(cAgentInput::TelMatches(QString(), 2).isEmpty());
    EXPECT_EQ(cAgentInput::KindLabel(0), S("不明"));
}
} // namespace

namespace {
TEST(AgentInputDocuments, CountsTheFilesOfTheBrokerFolderTree)
{
    const QString root = gAppPath + S("B_Agent/");
    QDir().mkpath(root + S("5/sub"));
    QDir().mkpath(root + S("6"));
    // Hidden files and files in subfolders count as well: .b and sub/c.xls bring folder 5 to 3.
    for (const char *f : {"5/a.pdf", "5/.b", "5/sub/c.xls", "7"}) {
        QFile file(root + S(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Following this link would bring the three files of folder 5 into the count of folder 6. The
    // limit of 1 below rules that out and leaves open whether the link itself counts.
    ASSERT_TRUE(QFile::link(root + S("5"), root + S("6/loop")));
    EXPECT_EQ(cAgentInput::CountBrokerDocuments(S("5")), 3);
    // A link is no folder to count, a number that names no folder counts nothing.
    for (const char *text : {"6", "", "0", "-5", "05", "../B_Agent/5", "8"})
        EXPECT_LE(cAgentInput::CountBrokerDocuments(S(text)), *text == '6' ? 1 : 0) << text;
}
} // namespace
