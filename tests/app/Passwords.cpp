// The password object and its dialogs: entry, refusal of an empty owner password, and the hashing of an older
// plain-text password at its first correct entry.
#include "app/cPassWord.h"
#include "app/dPassChg.h"
#include "app/dPassInp.h"
#include "app/dPassSet.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Acts on the modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

void typeAndConfirm(QWidget *dlg, const QString &box, const QString &text)
{
    auto *edit = dlg->findChild<QLineEdit *>(box);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString iniFile()
{
    return gAppPath + QStringLiteral("B_system/B_SysDat.ini");
}

struct EntryCase
{
    const char *name;
    qint16 purpose;
    QString stored; // as written by an earlier program: plain text or empty
    QString typed;
    qint16 result;
    QString message; // part of the one message expected, empty for none
    bool hashedAfter;
};

class PasswordEntry : public ::testing::TestWithParam<EntryCase>
{
protected:
    void SetUp() override
    {
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        MainDb::Acquire();
    }
    void TearDown() override { MainDb::CloseConnection(); }
};

TEST_P(PasswordEntry, AcceptsTheStoredPasswordAndStoresItHashed)
{
    const EntryCase &c = GetParam();
    IniFile::WriteString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"),
                         c.purpose == 0 ? c.stored : QString());
    cPassWord pw;
    pw.SetSectionName(QStringLiteral("System"));
    pw.SetKeyName(QStringLiteral("PassWord"));
    pw.SetFileName(iniFile());
    pw.SetMode(1);
    if (c.purpose != 0) {
        pw.Set_Password(c.purpose, c.stored);
        pw.SetSecondPassword(pw.Get_Password(c.purpose));
    }
    if (!c.message.isEmpty())
        TestSupport::Script().Expect(c.message, Mb::OK);

    const QString title = c.purpose == 0 ? QStringLiteral("パスワード入力") : QStringLiteral("オーナーパスワード入力");
    whenModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), title);
        typeAndConfirm(w, QStringLiteral("txtInputText"), c.typed);
    });
    qint16 purpose = c.purpose;
    EXPECT_EQ(pw.ShowInput(purpose), c.result);
    EXPECT_EQ(TestSupport::Script().Texts().size(), c.message.isEmpty() ? 0 : 1);

    const QString now = c.purpose == 0
                            ? IniFile::ReadString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"), {})
                            : pw.Get_Password(c.purpose);
    if (c.hashedAfter) {
        EXPECT_TRUE(cPassWord::IsHashed(now)) << now.toStdString();
        EXPECT_TRUE(cPassWord::VerifyPassword(c.stored, now));
        EXPECT_EQ(c.purpose == 0 ? pw.Password() : pw.SecondPassword(), now);
    } else {
        EXPECT_EQ(now, c.stored);
    }
}

const QString kWrong = QStringLiteral("パスワードが間違っています。");

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordEntry,
    ::testing::Values(
        EntryCase{"EmptyProgramPassword", 0, {}, {}, -1, {}, false},
        EntryCase{"EmptyProgramPasswordTypedText", 0, {}, QStringLiteral("x"), 0, kWrong, false},
        EntryCase{"PlainProgramPassword", 0, QStringLiteral("Abc123"), QStringLiteral("Abc123"), -1, {}, true},
        EntryCase{"PlainProgramPasswordWrongCase", 0, QStringLiteral("Abc123"), QStringLiteral("abc123"), 0, kWrong,
                  false},
        EntryCase{"PlainOwnerPassword", 1, QStringLiteral("own!9"), QStringLiteral("own!9"), -1, {}, true},
        // A blank cannot be typed: "own !9" arrives as "own!9".
        EntryCase{"BlankIsDropped", 1, QStringLiteral("own!9"), QStringLiteral("own !9"), -1, {}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PasswordHash, SaltedAndVerifiedExactly)
{
    const QString a = cPassWord::HashPassword(QStringLiteral("secret"));
    const QString b = cPassWord::HashPassword(QStringLiteral("secret"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_LE(a.size(), 255);
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("secret"), a));
    EXPECT_FALSE(cPassWord::VerifyPassword(QStringLiteral("Secret"), a));
    EXPECT_FALSE(cPassWord::VerifyPassword(QString(), a));
    EXPECT_EQ(cPassWord::HashPassword(QString()), QString());
    EXPECT_TRUE(cPassWord::VerifyPassword(QString(), QString()));
    EXPECT_FALSE(cPassWord::VerifyPassword(QStringLiteral("x"), QString()));
}

struct NewPasswordCase
{
    const char *name;
    qint16 mode;
    QString newText; // set directly, as a paste would
    bool accepted;
    QString message;
};

class NewPassword : public ::testing::TestWithParam<NewPasswordCase>
{
};

TEST_P(NewPassword, OwnerPasswordMustNotBeEmpty)
{
    const NewPasswordCase &c = GetParam();
    const QString old = cPassWord::HashPassword(QStringLiteral("old1"));
    if (!c.message.isEmpty())
        TestSupport::Script().Expect(c.message, Mb::OK);
    dPassSet dlg;
    dlg.SetMode(c.mode);
    whenModal([&](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("old1"));
        w->findChild<QLineEdit *>(QStringLiteral("txtNewCode"))->setText(c.newText);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // A refused password keeps the dialog open.
        if (w->isVisible())
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    const QString result = dlg.ShowDlg(old);
    EXPECT_EQ(dlg.Result(), c.accepted ? -1 : 0);
    if (c.accepted) {
        EXPECT_TRUE(cPassWord::VerifyPassword(c.newText, result));
        EXPECT_EQ(c.newText.isEmpty(), result.isEmpty());
    } else {
        EXPECT_EQ(result, old);
    }
    EXPECT_EQ(TestSupport::Script().Texts().size(), c.message.isEmpty() ? 0 : 1);
}

const QString kEmpty = QStringLiteral("パスワードを空で登録する事はできません！");

INSTANTIATE_TEST_SUITE_P(Cases, NewPassword,
                         ::testing::Values(NewPasswordCase{"OwnerBlanks", 1, QStringLiteral("   "), false, kEmpty},
                                           NewPasswordCase{"OwnerEmpty", 1, {}, false, kEmpty},
                                           NewPasswordCase{"ProgramEmpty", 0, {}, true, {}},
                                           NewPasswordCase{"OwnerNew", 1, QStringLiteral("n3w"), true, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PasswordChange, SwitchingOffAndOnAgainAsksNothing)
{
    dPassChg dlg;
    dlg.SetPasswordMode(0);
    whenModal([](QWidget *w) {
        auto *off = w->findChild<QPushButton *>(QStringLiteral("cmdDisable"));
        auto *on = w->findChild<QPushButton *>(QStringLiteral("cmdEnable"));
        EXPECT_FALSE(on->isEnabled());
        // Each switch asks the current (empty) password first.
        whenModal([](QWidget *inp) { typeAndConfirm(inp, QStringLiteral("txtInputText"), {}); });
        QTest::mouseClick(off, Qt::LeftButton);
        EXPECT_TRUE(on->isEnabled());
        whenModal([](QWidget *inp) { typeAndConfirm(inp, QStringLiteral("txtInputText"), {}); });
        QTest::mouseClick(on, Qt::LeftButton);
        EXPECT_FALSE(on->isEnabled());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QString password;
    qint16 enabled = -1;
    EXPECT_EQ(dlg.ShowDlg(password, enabled), 0);
    EXPECT_EQ(enabled, -1);
}
} // namespace

namespace {
class PasswordObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        MainDb::Acquire();
    }
    void TearDown() override { MainDb::CloseConnection(); }
};

TEST_F(PasswordObject, SwitchedOffAsksNothingUntilTheNextStart)
{
    IniFile::WriteString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"), QString());
    auto make = [] {
        auto pw = std::make_unique<cPassWord>();
        pw->SetSectionName(QStringLiteral("System"));
        pw->SetKeyName(QStringLiteral("PassWord"));
        pw->SetFileName(iniFile());
        pw->SetMode(0);
        return pw;
    };
    auto pw = make();
    TestSupport::Script().Expect(QStringLiteral("変更したパスワード情報を登録します。"), Mb::OK);
    whenModal([](QWidget *w) {
        whenModal([](QWidget *inp) { typeAndConfirm(inp, QStringLiteral("txtInputText"), {}); });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdDisable")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    pw->ShowSetup();
    EXPECT_FALSE(pw->Enabled());

    // No dialog may come up: one that did would be closed here and counted as a fault.
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            dialogShown = true;
            w->close();
        }
    });
    qint16 purpose = 0;
    EXPECT_EQ(pw->ShowInput(purpose), -1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);

    // The switch lives in memory only.
    EXPECT_TRUE(make()->Enabled());
}

TEST_F(PasswordObject, FileInAMissingFolderAndPurposesWithoutARow)
{
    IniFile::WriteString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"), QStringLiteral("plain1"));
    cPassWord pw;
    pw.SetSectionName(QStringLiteral("System"));
    pw.SetKeyName(QStringLiteral("PassWord"));
    pw.SetFileName(gAppPath + QStringLiteral("nowhere/B_SysDat.ini"));
    EXPECT_TRUE(pw.FileName().isEmpty());
    EXPECT_TRUE(pw.Password().isEmpty());
    pw.SetFileName(iniFile());
    EXPECT_EQ(pw.Password(), QStringLiteral("plain1"));

    EXPECT_EQ(pw.Get_Password(7), QString());
    pw.Set_Password(7, QStringLiteral("stored7"));
    EXPECT_EQ(pw.Get_Password(7), QStringLiteral("stored7"));
    pw.Set_Password(7, QString());
    EXPECT_EQ(pw.Get_Password(7), QString());
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
}
} // namespace

namespace {
TEST(PasswordChange, OwnerWordingHidesTheSwitchAndAConfirmedChangeIsHandedBack)
{
    dPassChg dlg;
    dlg.SetPasswordMode(-1);
    dlg.SetMode(1);
    bool switchShown = true;
    TestSupport::Script().Expect(QStringLiteral("変更したパスワード情報を登録します。"), Mb::OK);
    whenModal([&](QWidget *w) {
        switchShown = w->findChild<QWidget *>(QStringLiteral("fraProperty"))->isVisible();
        whenModal([](QWidget *set) {
            set->findChild<QLineEdit *>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("old1"));
            set->findChild<QLineEdit *>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("new2"));
            QTest::mouseClick(set->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdChange")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QString password = cPassWord::HashPassword(QStringLiteral("old1"));
    qint16 enabled = -1;
    EXPECT_EQ(dlg.ShowDlg(password, enabled), -1);
    EXPECT_FALSE(switchShown);
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("new2"), password));
    EXPECT_EQ(enabled, -1);
}
} // namespace
