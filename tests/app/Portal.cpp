// The Hulvek portal reminder of the main menu, on a stand-in for the portal's Access file.
#include "app/mPortalReminder.h"
#include "ui/dMsgBoxEx.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/AccessReader.h"
#include "data/mSiblingDb.h"
#include "support/FakeAccessReader.h"
#include "support/TestSupport.h"
#include <QLabel>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The latest upload of this program; the tests count their days from it.
const QDate kUpload(2024, 3, 1);

// Uploads of this program (SOFT_ID 2) and of another product.
void portalWith(const QList<QVariantList> &records)
{
    AccessTable accounts{QStringLiteral("MST_LOGIN_ACCOUNT"),
                         {{QStringLiteral("USER_NAME"), AccessColumn::Text}},
                         {{QStringLiteral("admin")}}};
    AccessTable upload{QStringLiteral("RECORD_TABLE"),
                       {{QStringLiteral("BUKKEN_NO"), AccessColumn::Integer},
                        {QStringLiteral("RECORD_DATE"), AccessColumn::DateTime},
                        {QStringLiteral("SOFT_ID"), AccessColumn::Integer}},
                       records};
    // The tables are static and so reach each reader the factory makes. Their order matters:
    // accounts come first and uploads last, and tests drop one or the other with removeFirst or
    // removeLast.
    FakeAccessReader::tables = {accounts, upload};
}

QString hulvekKey(const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("HulvekSet"));
    ini.SetKeyName(key);
    ini.SetDefault(QStringLiteral("<none>"));
    return ini.GetString();
}

void setHulvekKey(const QString &key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("HulvekSet"));
    ini.SetKeyName(key);
    ini.SetString(value);
}

class PortalReminder : public ::testing::Test
{
protected:
    // The factory has to be replaced before the reminder opens the portal. Both files only need to
    // be there, as the fake reader supplies the tables. The records are uploads of this program on
    // 25 February and 1 March 2024 and one of the other product on 31 March, which would push the
    // warning back if it were counted.
    void SetUp() override
    {
        AccessReader::SetFactory([] { return std::make_unique<FakeAccessReader>(); });
        QDir().mkpath(gAppPath + QStringLiteral("hulvek/db"));
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        TestSupport::WriteBytes(mShellTv::PortalDatabasePath(), "portal");
        TestSupport::WriteBytes(mShellTv::PortalProgramPath(), "program");
        portalWith({{qint64(1), QDateTime(kUpload.addDays(-5), QTime(10, 0)), qint64(2)},
                    {qint64(2), QDateTime(kUpload, QTime(18, 30)), qint64(2)},
                    {qint64(3), QDateTime(kUpload.addDays(30), QTime(9, 0)), qint64(1)}});
    }
    void TearDown() override
    {
        // The factory and the tables are global, so they are reset here to keep the fake portal
        // out of other tests.
        AccessReader::SetFactory({});
        FakeAccessReader::tables.clear();
    }
};

TEST_F(PortalReminder, WarningDayFollowsTheLatestUploadAndTheInterval)
{
    // The warning begins 14 days after the latest upload, less the interval. With 4 it begins on
    // day 10, 11 March; with 20 on day -6, before the upload itself. No setting and 0 both give
    // day 14.
    const struct
    {
        const char *interval; // nullptr: no HulvekSet section at all
        int day;              // days after the latest upload
        bool near;
    } cases[] = {
        {nullptr, 13, false}, {nullptr, 14, true}, {"4", 9, false},   {"4", 10, true},
        {"20", 0, true},      {"20", -6, true},    {"20", -7, false}, {"0", 14, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("interval %1 day %2").arg(QString::fromLatin1(c.interval)).arg(c.day).toStdString());
        // Removes the interval of the row before, so the rows without one really run on the
        // default.
        QFile::remove(SysFile::SysDatFile());
        if (c.interval)
            setHulvekKey(QStringLiteral("HulvekIntervalMsg"), QString::fromLatin1(c.interval));
        // A minute before midnight, so the rows that expect no warning hold to the end of their
        // day.
        Clock::Set(QDateTime(kUpload.addDays(c.day), QTime(23, 59)));
        EXPECT_EQ(mPortalReminder::IsPortalDeadlineNear(), c.near);
    }
}

TEST_F(PortalReminder, NoWarningWithoutAnUploadOfOursOrWhenSwitchedOff)
{
    // Day 40 is far past the limit, so the missing upload is the only reason left for a false
    // answer.
    Clock::Set(QDateTime(kUpload.addDays(40), QTime(12, 0)));
    portalWith({{qint64(3), QDateTime(kUpload, QTime(9, 0)), qint64(1)}});
    EXPECT_FALSE(mPortalReminder::IsPortalDeadlineNear());
    portalWith({});
    EXPECT_FALSE(mPortalReminder::IsPortalDeadlineNear());

    portalWith({{qint64(2), QDateTime(kUpload, QTime(9, 0)), qint64(2)}});
    // Proves that this date and record do warn, so the false that follows comes from the switch
    // alone.
    EXPECT_TRUE(mPortalReminder::IsPortalDeadlineNear());
    setHulvekKey(QStringLiteral("HulvekDispMsg"), QStringLiteral("0"));
    EXPECT_FALSE(mPortalReminder::IsPortalDeadlineNear());

    // A portal without its upload table answers no.
    setHulvekKey(QStringLiteral("HulvekDispMsg"), QStringLiteral("1"));
    // Drops RECORD_TABLE. The switch was set back to 1 first, as otherwise it would explain the
    // answer.
    FakeAccessReader::tables.removeLast();
    EXPECT_FALSE(mPortalReminder::IsPortalDeadlineNear());
}

TEST_F(PortalReminder, NoSwitchesTheWarningOffAndYesKeepsIt)
{
    Clock::Set(QDateTime(kUpload.addDays(20), QTime(8, 0)));
    // Button positions for the two boxes expected: 0 is はい, 1 is いいえ. Each box takes one, so the
    // list is used up after the second.
    QList<int> presses = {0, 1};
    QStringList seen;
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        seen << box.windowTitle() + u'|' + box.Captions().join(u',');
        EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("lbPrompt"))->text(), mPortalReminder::kMessage);
        // はい or いいえ clicked as the user answers.
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.Button(presses.takeFirst()), Qt::LeftButton);
    });
    mPortalReminder::CheckAtStart();
    // The box has seven caption slots, of which two are filled; the empty ones give the trailing
    // commas.
    EXPECT_EQ(seen, QStringList({QStringLiteral("ハルヴェク.Portal|はい,いいえ,,,,,")}));
    // はい writes nothing, so the reminder returns at the next start; いいえ stores 0, and the third
    // check then opens no box.
    EXPECT_EQ(hulvekKey(QStringLiteral("HulvekDispMsg")), QStringLiteral("<none>"));

    mPortalReminder::CheckAtStart();
    EXPECT_EQ(hulvekKey(QStringLiteral("HulvekDispMsg")), QStringLiteral("0"));
    // The next start asks nothing.
    mPortalReminder::CheckAtStart();
    EXPECT_EQ(seen.size(), 2);
    // The runner refers to local variables of this test, so it must be removed before they go out
    // of scope.
    dMsgBoxEx::SetRunner({});
}

TEST_F(PortalReminder, MissingProgramGivesNoWarningButTheReadinessCheckStillRuns)
{
    // Day 20 would warn, so only the removed program can explain why no reminder appears.
    Clock::Set(QDateTime(kUpload.addDays(20), QTime(8, 0)));
    QFile::remove(mShellTv::PortalProgramPath());
    // The readiness check shows its own failure, so a portal without accounts proves it ran.
    FakeAccessReader::tables.removeFirst();
    TestSupport::Script().Expect(QStringLiteral("エラー番号：3078"), Mb::OK);
    mPortalReminder::CheckAtStart();
    // Exactly one message: the check's own error, with no reminder before or after it.
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
}

} // namespace
