// What the broker master's sendings decide without a window: whom a send date goes on, the ticked rows, the
// untick of deleted properties and the addressing of the four mail kinds.
#include "brokers/IAgentMatchingMail.h"
#include "brokers/cAgentMail.h"
#include "brokers/cAgentSending.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "outside/cMailAddrItem.h"
#include "outside/cMailOutlook.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace AgentSupport;
using TestSupport::S;

namespace {
// A sending list of a few rows: ticks by row, cells by column key.
class FakeList : public IAgentSendingList
{
public:
    QList<cTickedRow> ticked;
    QHash<QString, QStringList> columns; // key -> cells of rows 1..n
    QList<int> unticked;
    int RowCount() const override { return 4; }
    QList<cTickedRow> TickedRows() const override
    {
        QList<cTickedRow> out;
        for (const cTickedRow &t : ticked)
            if (!unticked.contains(t.row))
                out << t;
        return out;
    }
    bool HasColumn(const QString &key) const override { return columns.contains(key); }
    QString Cell(int row, const QString &key) const override { return columns.value(key).value(row - 1); }
    void Untick(int row) override { unticked << row; }
};

QList<cListedBroker> Brokers()
{
    return {{1, S("11"), S("甲"), {}, {}, S("a@x"), true},
            {2, S("12"), S("乙"), {}, {}, S("b@x"), false},
            {3, S("13"), S("丙"), {}, {}, S("c@x"), true}};
}

TEST(AgentSendingRules, SendDateGoesOnTheMarkedBrokersOnlyOnTheBuyerTabOfTheMainWindow)
{
    const struct
    {
        int tab, openMode;
        const char *shown;
        QList<qint32> expected;
    } cases[] = {
        {1, 0, "20", {11, 13}}, // the list's marks, not the shown broker
        {1, 1, "20", {20}},     // opened for one broker: that broker
        {0, 0, "20", {20}},     // listing-broker tab: the shown broker, whatever is marked
        {2, 0, " 21 ", {21}},   // owner tab too
        {0, 0, "", {}},         // nobody shown
        {2, 0, "2x", {}},       // not a number
    };
    for (const auto &c : cases)
        EXPECT_EQ(cAgentSending::StampNumbers(c.tab, c.openMode, Brokers(), S(c.shown)), c.expected)
            << c.tab << ' ' << c.openMode << ' ' << c.shown;
}

TEST(AgentSendingRules, StampWritesTodayOnTheGivenBrokersOnly)
{
    cDatabase db{MainDb::Acquire()};
    TestSupport::FixedToday today(QDate(2025, 6, 3));
    AddBroker(db, 1, 1, S("一"));
    AddBroker(db, 2, 1, S("二"));
    EXPECT_EQ(cAgentSending::StampSendDate(2, {2}), S("2025/06/03"));
    EXPECT_EQ(cAgentSending::StampSendDate(1, {}), S("2025/06/03"));
    cRecordset rs = db.OpenRecordset(S("SELECT 業者No, FAX送信日, メール送信日 FROM 業者マスタ ORDER BY 業者No"));
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << rs.Text(S("業者No")) + u'|' + rs.Text(S("FAX送信日")) + u'|' + rs.Text(S("メール送信日"));
    EXPECT_TRUE(TestSupport::SameList(rows, {S("1||"), S("2|2025/06/03|")}));
}

TEST(AgentSendingRules, TickedRowsAreTheListedKeysInRowOrder)
{
    const QList<cTickedRow> rows = cAgentSending::TickedFromKeys({S("9"), S("4"), S("7")}, {5, -1, 0});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].row, 1); // model rows count from 0, the list's from 1
    EXPECT_EQ(rows[0].key, S("7"));
    EXPECT_EQ(rows[1].row, 6);
    EXPECT_EQ(rows[1].key, S("9"));

    FakeList list;
    list.ticked = {{2, S("30")}, {4, S("40")}};
    EXPECT_EQ(cAgentSending::TickedNumbers(list), (QList<qint32>{30, 40})); // no number column: the keys
    list.columns[S("物件番号")] = {S("1"), S("31"), S("3"), S("41")};
    EXPECT_EQ(cAgentSending::TickedNumbers(list), (QList<qint32>{31, 41}));
}

TEST(AgentSendingRules, DeletedTickedPropertiesAreToldAndUnticked)
{
    cDatabase db{MainDb::Acquire()};
    AddProperty(db, 31, 0, 0, 0);
    FakeList list;
    list.ticked = {{2, S("31")}, {3, S("32")}};
    list.columns[S("物件番号")] = {S("30"), S("31"), S("32"), S("33")};
    list.columns[S("物件コード")] = {{}, S("C-31"), S("C-32"), {}};
    TestSupport::Script().Expect(S("物件番号：32は「削除」されています！！"), Mb::OK);
    auto unexpectedError = [](const TvError &e) { ADD_FAILURE() << e.Number(); };
    const QString base = S("SELECT * FROM B_物件");
    EXPECT_TRUE(cAgentSending::UntickDeletedRows(list, base, S("物件番号"), 0, S("FAX"), unexpectedError));
    EXPECT_EQ(list.unticked, QList<int>{3});
    // Nothing left to untick; with codes shown, a property is told by its code.
    EXPECT_FALSE(cAgentSending::UntickDeletedRows(list, base, S("物件番号"), 0, S("FAX"), unexpectedError));
    list.unticked.clear();
    TestSupport::Script().Expect(S("物件コード：C-32は「削除」されています！！"), Mb::OK);
    EXPECT_TRUE(cAgentSending::UntickDeletedRows(list, base, S("物件コード"), 1, S("FAX"), unexpectedError));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// The addresses of one recipient list of a mail.
QStringList Addresses(const cMailOutlook &mail, bool bcc)
{
    QStringList out;
    for (qint32 i = 1;; ++i) {
        std::shared_ptr<cMailAddrItem> item;
        if (TestSupport::ErrorOf([&] { item = bcc ? mail.BccRecip(i) : mail.ToRecip(i); }) != 0)
            return out;
        out << item->Address();
    }
}

struct Sent
{
    QStringList to, bcc, attachments;
    QString subject, body;
    int bodyType = -1;
    int count = 0;
};

cAgentMailRoute Route(int tab, int openMode, Sent &sent)
{
    cAgentMailRoute r;
    r.tab = tab;
    r.openMode = openMode;
    r.address = S("shown@x");
    r.bcc = {S("a@x"), S("c@x")};
    r.companyEmail = S("office@x");
    r.handOver = [&sent](cMailOutlook &mail) {
        ++sent.count;
        sent.attachments.clear();
        sent.to = Addresses(mail, false);
        sent.bcc = Addresses(mail, true);
        sent.subject = mail.Subject();
        sent.body = mail.Body();
        sent.bodyType = mail.BodyType();
        for (qint32 i = 1; TestSupport::ErrorOf([&] { sent.attachments << mail.Attachment(i); }) == 0; ++i) {
        }
        return true;
    };
    return r;
}

TEST(AgentSendingRules, PropertyMailAddressingByTabAndOpenMode)
{
    const struct
    {
        int tab, openMode;
        QStringList to, bcc;
    } cases[] = {
        {1, 0, {S("office@x")}, {S("a@x"), S("c@x")}}, // the office itself, the marked brokers hidden
        {1, 1, {S("office@x")}, {S("shown@x")}},       // opened for one broker: that broker hidden
        {0, 0, {S("shown@x")}, {}},
        {2, 1, {S("shown@x")}, {}},
    };
    for (const auto &c : cases) {
        Sent sent;
        EXPECT_FALSE(cAgentMail::SendAgentMail(Route(c.tab, c.openMode, sent), S("件名"), S("本文"), 0, true,
                                               {S("/p/1.jpg"), QString()}));
        EXPECT_EQ(sent.to, c.to) << c.tab << ' ' << c.openMode;
        EXPECT_EQ(sent.bcc, c.bcc) << c.tab << ' ' << c.openMode;
        EXPECT_EQ(sent.attachments, QStringList{S("/p/1.jpg")}); // an empty path is left out
    }
}

TEST(AgentSendingRules, MailThatWasNotHandedOverStampsNothing)
{
    Sent sent;
    cAgentMailRoute r = Route(0, 0, sent);
    r.outlookMode = 2; // no mail program on this route
    EXPECT_TRUE(cAgentMail::SendAgentMail(r, {}, {}, 0, false, {}));
    EXPECT_FALSE(cAgentMail::ComposeBrokerMail(r, S("a@x"), S("甲")));
    EXPECT_EQ(sent.count, 0);

    r.outlookMode = 0;
    r.handOver = [](cMailOutlook &) { return false; };
    EXPECT_TRUE(cAgentMail::SendAgentMail(r, {}, {}, 0, false, {}));
    // A cancel in the mail program counts as handed over; any other error is told and fails.
    r.handOver = [](cMailOutlook &) -> bool { Err::Raise(32001, S("cancel")); };
    EXPECT_FALSE(cAgentMail::SendAgentMail(r, {}, {}, 0, false, {}));
    r.handOver = [](cMailOutlook &) -> bool { Err::Raise(5, S("壊れた")); };
    TestSupport::Script().Expect(S("メール送信エラー\r\nErrNo : 5 壊れた"), Mb::OK);
    EXPECT_TRUE(cAgentMail::SendAgentMail(r, {}, {}, 0, false, {}));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

class Bodies : public IAgentMatchingMail
{
public:
    QList<int> styles;
    QString ReadMatchingTextBody(const QList<qint32> &numbers, const QString &, const QString &, const QString &, bool,
                                 int style) override
    {
        styles << style;
        return S("物件") + QString::number(numbers.size());
    }
    QString WriteMatchingHtmlBody(const QString &, const QList<qint32> &, const QString &, const QString &,
                                  const QString &, bool, int style, const QString &, int) override
    {
        styles << style;
        return S("<p>頁</p>");
    }
};

TEST(AgentSendingRules, TextAndHtmlMailsTakeTheTabsTemplatesAndTheChoosersText)
{
    Bodies bodies;
    Sent sent;
    cAgentMailRoute r = Route(2, 0, sent);
    r.bodies = &bodies;
    QList<int> actions;
    bool cancel = false;
    r.choose = [&](int action, QString &subject, QString &body, const QString &contents) {
        actions << action;
        subject = S("件名");
        body = contents + S("\r\n署名");
        return !cancel;
    };
    EXPECT_FALSE(cAgentMail::SendTextMail(r, {1, 2}));
    EXPECT_EQ(sent.body, S("物件2\r\n署名"));
    EXPECT_EQ(sent.bodyType, 0);
    // A cancelled chooser sends the bodies alone, without a subject.
    cancel = true;
    EXPECT_FALSE(cAgentMail::SendTextMail(r, {1, 2}));
    EXPECT_EQ(sent.subject, QString());
    EXPECT_EQ(sent.body, S("物件2"));
    cancel = false;
    // The HTML mail: the page file attached for the default mailer, the page text in the body for the HTML one.
    EXPECT_FALSE(cAgentMail::SendHtmlMail(r, {1}));
    EXPECT_EQ(sent.attachments, QStringList{cAgentMail::MailPageFile()});
    EXPECT_EQ(sent.bodyType, 1);
    r.outlookMode = 1;
    sent.attachments.clear();
    EXPECT_FALSE(cAgentMail::SendHtmlMail(r, {1}));
    EXPECT_EQ(sent.body, S("<p>頁</p><br><br>署名"));
    EXPECT_TRUE(sent.attachments.isEmpty());
    EXPECT_EQ(bodies.styles, (QList<int>{6, 6, 6, 6})); // agent_o on the owner tab
    EXPECT_EQ(actions, (QList<int>{13, 13, 13, 13}));
    // Without bodies nothing is handed over.
    r.bodies = nullptr;
    sent.count = 0;
    EXPECT_TRUE(cAgentMail::SendTextMail(r, {1}));
    EXPECT_EQ(sent.count, 0);
}

TEST(AgentSendingRules, SingleMailGoesToTheOneBrokerWithTheFirstTemplate)
{
    Sent sent;
    cAgentMailRoute r = Route(1, 0, sent);
    int action = 0;
    r.choose = [&action](int a, QString &subject, QString &body, const QString &) {
        action = a;
        subject = S("ご挨拶");
        body = S("本文");
        return true;
    };
    EXPECT_TRUE(cAgentMail::ComposeBrokerMail(r, S("home@x"), S("甲")));
    EXPECT_EQ(action, 1);
    EXPECT_EQ(sent.to, QStringList{S("home@x")});
    EXPECT_TRUE(sent.bcc.isEmpty()); // the list's marks play no part
    EXPECT_EQ(sent.subject, S("ご挨拶"));
}
} // namespace
