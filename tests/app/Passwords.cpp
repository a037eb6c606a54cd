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

// Published PBKDF2-HMAC-SHA-256 answers (RFC 7914 section 11, and the common SHA-256 companion of RFC 6070's set).
TEST(PasswordHash, MatchesPublishedPbkdf2Sha256Vectors)
{
    struct
    {
        QByteArray password, salt;
        int iterations;
        const char *key;
    } cases[] = {
        {"passwd", "salt", 1,
         "55 ac 04 6e 56 e3 08 9f ec 16 91 c2 25 44 b6 05 f9 41 85 21 6d de 04 65 e6 8b 9d 57 c2 0d ac bc 49 ca 9c cc "
         "f1 "
         "79 b6 45 99 16 64 b3 9d 77 ef 31 7c 71 b8 45 b1 e3 0b d5 09 11 20 41 d3 a1 97 83"},
        {"Password", "NaCl", 80000,
         "4d dc d8 f6 0b 98 be 21 83 0c ee 5e f2 27 01 f9 64 1a 44 18 d0 4c 04 14 ae ff 08 87 6b 34 ab 56 a1 d4 25 a1 "
         "22 "
         "58 33 54 9a db 84 1b 51 c9 b3 17 6a 27 2b de bb a1 d0 78 47 8f 62 b3 97 f3 3c 8d"},
        {"password", "salt", 1,
         "12 0f b6 cf fc f8 b3 2c 43 e7 22 52 56 c4 f8 37 a8 65 48 c9 2c cc 35 48 08 05 98 7c b7 0b e1 7b"},
        {"password", "salt", 4096,
         "c5 e4 78 d5 92 88 c8 41 aa 53 0d b6 84 5c 4c 8d 96 28 93 a0 01 ce 4e 11 a4 96 38 73 aa 98 13 4a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "34 8c 89 db cb d3 2b 2f 32 d8 14 b8 11 6e 84 cf 2b 17 34 7e bc 18 00 18 1c 4e 2a 1f b8 dd 53 e1 c6 35 51 8c "
         "7d "
         "ac 47 e9"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "89 b6 9d 05 16 f8 29 89 3c 69 62 26 65 0a 86 87"},
        // A password longer than the HMAC block is hashed before use (answer from an independent implementation).
        {QByteArray(65, 'x'), "salt", 2,
         "b5 a1 70 05 63 b1 97 a9 dd fc dd 1e 02 aa 3b b0 88 22 03 a3 24 6b a1 81 1d e3 22 90 e7 df 8f 7a"},
    };
    for (const auto &c : cases) {
        const QByteArray want = TestSupport::Hex(c.key);
        EXPECT_EQ(cPassWord::Pbkdf2Sha256(c.password, c.salt, c.iterations, int(want.size())).toHex(' '),
                  want.toHex(' '))
            << c.password.toStdString() << " / " << c.iterations;
    }
}

// The stored form carries its own iterations, salt and key: a published answer written in it verifies.
TEST(PasswordHash, StoredFormOfAPublishedVectorVerifies)
{
    const QByteArray salt = "saltSALTsaltSALTsaltSALTsaltSALTsalt";
    const QByteArray key =
        TestSupport::Hex("34 8c 89 db cb d3 2b 2f 32 d8 14 b8 11 6e 84 cf 2b 17 34 7e bc 18 00 18 1c "
                         "4e 2a 1f b8 dd 53 e1 c6 35 51 8c 7d ac 47 e9");
    const QString stored = QStringLiteral("pbkdf2-sha256$4096$") + QString::fromLatin1(salt.toBase64()) + u'$' +
                           QString::fromLatin1(key.toBase64());
    ASSERT_TRUE(cPassWord::IsHashed(stored));
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("passwordPASSWORDpassword"), stored));
    EXPECT_FALSE(cPassWord::VerifyPassword(QStringLiteral("passwordPASSWORDpassworD"), stored));

    // A new hash is the same function over its own salt at the stated iterations.
    const QStringList parts = cPassWord::HashPassword(QStringLiteral("秘密")).split(u'$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1].toInt(), cPassWord::kIterations);
    const QByteArray ownSalt = QByteArray::fromBase64(parts[2].toLatin1());
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()),
              cPassWord::Pbkdf2Sha256(QStringLiteral("秘密").toUtf8(), ownSalt, cPassWord::kIterations, 32));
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
