// The password object and its dialogs: entry, refusal of an empty owner password, and the storing anew of an older
// stored form at its first correct entry.
#include "app/cPassWord.h"
#include "app/dPassChg.h"
#include "app/dPassInp.h"
#include "app/dPassSet.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {
// Acts on the modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    // A zero timer fires only when an event loop runs, so whenModal must be called before the
    // blocking call that opens the dialog; the dialog's own loop then delivers it. act is copied
    // into the lambda because this function returns before the timer fires. What act captures by
    // reference must live until the dialog has closed.
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        // ASSERT_NE leaves only this lambda, so with no dialog up act is skipped and the test
        // itself runs on with a recorded failure.
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

// Sends real key events, so the box's own filtering and length limit apply, which setText would
// bypass. An empty text sends Return alone, which is how the empty password is confirmed.
void typeAndConfirm(QWidget *dlg, const QString &box, const QString &text)
{
    auto *edit = dlg->findChild<QLineEdit *>(box);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A published PBKDF2-HMAC-SHA-256 answer (RFC 7914's companion set, 4096 iterations) in the stored form.
const QString kVectorPassword = QStringLiteral("passwordPASSWORDpassword");
// The form has four fields parted by $: scheme, iteration count, salt and key, the last two in
// Base64. This key is 40 bytes long while pbkdf2Stored derives 32, so a verifier cannot assume one
// fixed key length.
QString pbkdf2Vector()
{
    const QByteArray salt = "saltSALTsaltSALTsaltSALTsaltSALTsalt";
    const QByteArray key =
        TestSupport::Hex("34 8c 89 db cb d3 2b 2f 32 d8 14 b8 11 6e 84 cf 2b 17 34 7e bc 18 00 18 1c "
                         "4e 2a 1f b8 dd 53 e1 c6 35 51 8c 7d ac 47 e9");
    return QStringLiteral("pbkdf2-sha256$4096$") + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

// The landed PBKDF2 form of a short password (the entry box takes 20 characters), over a fixed 16-byte salt.
QString pbkdf2Stored(const QString &plain)
{
    const QByteArray salt = "0123456789abcdef";
    // The count passed here must equal the one written into the string below, because the same
    // derivation can only be repeated from what the string says. 100000 in one place and another
    // number in the other would make the right password fail.
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt, 100000, 32);
    return QStringLiteral("pbkdf2-sha256$100000$") + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

// An Argon2id string below today's limits, as an earlier setting would have written it.
QString weakArgon2id(const QByteArray &plain)
{
    // The parameter list calls this helper while the tests are being registered, before a
    // fixture's SetUp has run, so it cannot rely on a test to have prepared libsodium.
    cPassWord::InitCrypto();
    char out[crypto_pwhash_STRBYTES];
    // The limits are written into the resulting string, so it still verifies later although it was
    // made with the lowest ones. A failure, such as too little memory, gives an empty string, and
    // the cases built on it then fail because "weak7" does not match an empty password.
    if (crypto_pwhash_str_alg(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

// A function rather than a constant, so gAppPath is read at the time of each call and not during
// static initialisation.
QString iniFile()
{
    return gAppPath + QStringLiteral("B_system/B_SysDat.ini");
}

// One row of PasswordEntry. Purpose 0 is the program password, kept in the ini file; another
// number is an owner password, kept through Set_Password under that number.
struct EntryCase
{
    const char *name;
    qint16 purpose;
    QString stored; // as written by an earlier program: plain text, an older hash or empty
    QString typed;
    // What ShowInput must answer: -1 for an accepted entry, 0 for a refused one.
    qint16 result;
    QString message; // part of the one message expected, empty for none
    // True where the right entry must replace the stored text with a current Argon2id hash. False
    // covers refused entries and the empty password, which has nothing to convert; the stored text
    // must then stay as it was.
    bool hashedAfter;
};

class PasswordEntry : public ::testing::TestWithParam<EntryCase>
{
protected:
    // The folder has to exist before a test writes its ini file. Each test acquires the database
    // for itself and TearDown closes it, so no connection is carried into the next test.
    void SetUp() override
    {
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        MainDb::Acquire();
    }
    void TearDown() override { MainDb::CloseConnection(); }
};

TEST_P(PasswordEntry, AcceptsTheStoredPasswordAndStoresItAnew)
{
    const EntryCase &c = GetParam();
    // Written before the object is given the file name, as that file is where it gets the program
    // password. An owner case blanks the key, so a password left by another case cannot play a
    // part.
    IniFile::WriteString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"),
                         c.purpose == 0 ? c.stored : QString());
    cPassWord pw;
    pw.SetSectionName(QStringLiteral("System"));
    pw.SetKeyName(QStringLiteral("PassWord"));
    pw.SetFileName(iniFile());
    pw.SetMode(1);
    // ShowInput checks an owner entry against the second password, which the caller has to hand
    // over. Storing it and reading it back first means the comparison uses what the store really
    // returns.
    if (c.purpose != 0) {
        pw.Set_Password(c.purpose, c.stored);
        pw.SetSecondPassword(pw.Get_Password(c.purpose));
    }
    // The message comes up inside ShowInput, so it has to be expected before that call.
    if (!c.message.isEmpty())
        TestSupport::Script().Expect(c.message, Mb::OK);

    const QString title = c.purpose == 0 ? QStringLiteral("パスワード入力") : QStringLiteral("オーナーパスワード入力");
    whenModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), title);
        typeAndConfirm(w, QStringLiteral("txtInputText"), c.typed);
    });
    // The row is const, so a local copy is passed. It is set again before the second ShowInput, so
    // nothing written to it by the first call can carry over.
    qint16 purpose = c.purpose;
    // Return is pressed only once, so this call comes back only if a wrong entry closes the dialog
    // as well, instead of asking again.
    EXPECT_EQ(pw.ShowInput(purpose), c.result);
    EXPECT_EQ(TestSupport::Script().Texts().size(), c.message.isEmpty() ? 0 : 1);

    // For purpose 0 this reads the ini file itself and not the object's copy, so a hash kept only
    // in memory would not pass.
    auto storedNow = [&](cPassWord &p) {
        return c.purpose == 0 ? IniFile::ReadString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"), {})
                              : p.Get_Password(c.purpose);
    };
    const QString now = storedNow(pw);
    // The checks further down hold only for a converted password, so refused and empty rows end
    // here.
    if (!c.hashedAfter) {
        EXPECT_EQ(now, c.stored);
        return;
    }
    EXPECT_TRUE(now.startsWith(QStringLiteral("$argon2id$v=19$"))) << now.toStdString();
    EXPECT_FALSE(cPassWord::NeedsRehash(now));
    // The object's copy must follow the stored text. If it kept the older form, the two would
    // disagree for the rest of the session.
    EXPECT_EQ(c.purpose == 0 ? pw.Password() : pw.SecondPassword(), now);

    // The next start reads the new form, accepts the same entry and leaves it as it is.
    cPassWord next;
    next.SetSectionName(QStringLiteral("System"));
    next.SetKeyName(QStringLiteral("PassWord"));
    next.SetFileName(iniFile());
    next.SetMode(1);
    // Only the owner password is handed over again; the new object finds the program password
    // through its file name.
    if (c.purpose != 0)
        next.SetSecondPassword(next.Get_Password(c.purpose));
    whenModal([&](QWidget *w) { typeAndConfirm(w, QStringLiteral("txtInputText"), c.typed); });
    purpose = c.purpose;
    EXPECT_EQ(next.ShowInput(purpose), -1);
    // Each hash gets a new random salt, so equal text proves that the second entry did not store
    // the password again, even with the same limits.
    EXPECT_EQ(storedNow(next), now);
}

const QString kWrong = QStringLiteral("パスワードが間違っています。");

// The rows are built at registration, so their hashes are computed even when a filter leaves the
// tests out. Traced for PlainProgramPasswordWrongCase: "Abc123" lies in the ini file, "abc123" is
// typed, one message appears, ShowInput answers 0 and the file still holds "Abc123". Each name
// becomes part of a test name, so it must be unique and made of letters, digits or underscores.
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
        EntryCase{"BlankIsDropped", 1, QStringLiteral("own!9"), QStringLiteral("own !9"), -1, {}, true},
        EntryCase{"Pbkdf2OwnerPassword",
                  1,
                  pbkdf2Stored(QStringLiteral("Own#2024")),
                  QStringLiteral("Own#2024"),
                  -1,
                  {},
                  true},
        EntryCase{"Pbkdf2OwnerPasswordWrong", 1, pbkdf2Stored(QStringLiteral("Own#2024")), QStringLiteral("Own#2025"),
                  0, kWrong, false},
        EntryCase{
            "Pbkdf2ProgramPassword", 0, pbkdf2Stored(QStringLiteral("Prog!7")), QStringLiteral("Prog!7"), -1, {}, true},
        EntryCase{"WeakArgon2idOwnerPassword", 1, weakArgon2id("weak7"), QStringLiteral("weak7"), -1, {}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PasswordHash, SaltedArgon2idAtTodaysLimits)
{
    const QString a = cPassWord::HashPassword(QStringLiteral("secret"));
    const QString b = cPassWord::HashPassword(QStringLiteral("secret"));
    // The salt makes two hashes of one password differ, so a password can only be checked with
    // VerifyPassword and never by comparing hash strings.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$v=19$"))) << a.toStdString();
    EXPECT_LE(a.size(), 255);
    EXPECT_TRUE(cPassWord::IsHashed(a));
    EXPECT_FALSE(cPassWord::NeedsRehash(a));
    // No password stays an empty string and is not hashed, so an empty stored value keeps meaning
    // that none is set.
    EXPECT_EQ(cPassWord::HashPassword(QString()), QString());
}

// Each stored form with its right entry and a wrong one.
TEST(PasswordHash, VerifiesEveryStoredForm)
{
    // A password outside ASCII shows that hashing and verifying encode the text alike. The wrong
    // entry differs in its second character only.
    const QString argon = cPassWord::HashPassword(QStringLiteral("秘密"));
    // hashed and rehash are separate answers. PBKDF2 is a hash yet due for renewal, plain text is
    // no hash and due as well, and an empty value is neither.
    struct
    {
        const char *name;
        QString stored, right, wrong;
        bool hashed, rehash;
    } cases[] = {
        {"argon2id", argon, QStringLiteral("秘密"), QStringLiteral("秘蜜"), true, false},
        {"pbkdf2", pbkdf2Vector(), kVectorPassword, QStringLiteral("passwordPASSWORDpassworD"), true, true},
        {"plain", QStringLiteral("Abc123"), QStringLiteral("Abc123"), QStringLiteral("abc123"), false, true},
        {"empty", QString(), QString(), QStringLiteral("x"), false, false},
        // A damaged hash is no hash of ours: only its exact text matches, as with any plain value.
        {"damaged", QStringLiteral("pbkdf2-sha256$0$AA==$AA=="), QStringLiteral("pbkdf2-sha256$0$AA==$AA=="),
         kVectorPassword, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(cPassWord::VerifyPassword(c.right, c.stored));
        EXPECT_FALSE(cPassWord::VerifyPassword(c.wrong, c.stored));
        // The damaged row has the right prefix but an iteration count of 0, so it must be classed
        // as plain text: not hashed, due for rehash, and matched by its own characters alone.
        EXPECT_EQ(cPassWord::IsHashed(c.stored), c.hashed);
        EXPECT_EQ(cPassWord::NeedsRehash(c.stored), c.rehash);
    }
    // An empty entry must not pass against a real hash; it is right only where the stored value is
    // empty too.
    EXPECT_FALSE(cPassWord::VerifyPassword(QString(), argon));
    // NeedsRehash judges the limits inside the string and not only its scheme: this is Argon2id
    // like the hash above, but with lower limits. It must still verify, or its owner could never
    // make the entry that renews it.
    EXPECT_TRUE(cPassWord::NeedsRehash(weakArgon2id("weak7")));
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("weak7"), weakArgon2id("weak7")));
}

// One row of NewPassword. Mode 1 is the owner password, which may not be empty, and mode 0 the
// program password, which may.
struct NewPasswordCase
{
    const char *name;
    qint16 mode;
    QString newText; // set directly, as a paste would
    bool accepted;
    QString message;
};

// Needs no folder or database, because dPassSet is given the old password as an argument and hands
// the new one back without storing it.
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
    // setText goes round the key filter, and this is how three blanks get into the box at all,
    // since typed ones are dropped. The dialog therefore has to judge the text again on OK.
    whenModal([&](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("old1"));
        w->findChild<QLineEdit *>(QStringLiteral("txtNewCode"))->setText(c.newText);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // A refused password keeps the dialog open.
        if (w->isVisible())
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    const QString result = dlg.ShowDlg(old);
    // Result tells a taken password (-1) from a refused or cancelled one (0). The returned text
    // alone would not, as it is simply the old password when nothing was taken.
    EXPECT_EQ(dlg.Result(), c.accepted ? -1 : 0);
    if (c.accepted) {
        EXPECT_TRUE(cPassWord::VerifyPassword(c.newText, result));
        // Only an emptied program password may come back as an empty string. A new text must never
        // do so, since that would remove the password.
        EXPECT_EQ(c.newText.isEmpty(), result.isEmpty());
    } else {
        EXPECT_EQ(result, old);
    }
    EXPECT_EQ(TestSupport::Script().Texts().size(), c.message.isEmpty() ? 0 : 1);
}

const QString kEmpty = QStringLiteral("パスワードを空で登録する事はできません！");

// OwnerBlanks and OwnerEmpty expect the same message, so a text of blanks counts as empty.
// ProgramEmpty is accepted in silence and returns an empty string.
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
        // The password starts switched on, so only switching off is offered; the two buttons are
        // enabled in turn.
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
    // Off and on again ends where it began, so OK reports 0 for nothing to store and shows no
    // message. An unexpected one would have no Expect to match.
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
    // With an empty password stored, each entry dialog is passed by Return alone.
    IniFile::WriteString(iniFile(), QStringLiteral("System"), QStringLiteral("PassWord"), QString());
    // Each call stands for one program start: a new object that knows only what the ini file
    // holds.
    auto make = [] {
        auto pw = std::make_unique<cPassWord>();
        pw->SetSectionName(QStringLiteral("System"));
        pw->SetKeyName(QStringLiteral("PassWord"));
        pw->SetFileName(iniFile());
        pw->SetMode(0);
        return pw;
    };
    auto pw = make();
    // Leaving with OK after a real change shows this message once, inside ShowSetup.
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
    // whenModal will not do here, as it fails when no dialog is up, which is the outcome wanted.
    // Closing a dialog that does appear keeps ShowInput from blocking the test for good.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            dialogShown = true;
            w->close();
        }
    });
    qint16 purpose = 0;
    // With the password switched off the answer is the same -1 as for a right entry, so callers
    // need no case of their own.
    EXPECT_EQ(pw->ShowInput(purpose), -1);
    // No dialog means no event loop has run and the timer is still waiting. It has to fire here,
    // before the check and while dialogShown is in scope.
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
    // The folder does not exist, so the name is not taken: FileName and Password are both empty
    // although nothing is thrown. A later valid name makes the same object usable again.
    pw.SetFileName(gAppPath + QStringLiteral("nowhere/B_SysDat.ini"));
    EXPECT_TRUE(pw.FileName().isEmpty());
    EXPECT_TRUE(pw.Password().isEmpty());
    pw.SetFileName(iniFile());
    EXPECT_EQ(pw.Password(), QStringLiteral("plain1"));

    // A purpose without a row reads as empty. The first Set_Password must create what it needs,
    // and an empty value put there reads like no row at all. The text comes back as given, so
    // Set_Password does no hashing itself.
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
    // Starts as true so that the check below fails if the lambda never runs.
    bool switchShown = true;
    TestSupport::Script().Expect(QStringLiteral("変更したパスワード情報を登録します。"), Mb::OK);
    whenModal([&](QWidget *w) {
        // Has to be read while the dialog is up; once it is closed its children report themselves
        // as not visible whatever the mode.
        switchShown = w->findChild<QWidget *>(QStringLiteral("fraProperty"))->isVisible();
        // Runs in the second dialog, which the click on cmdChange opens. That click returns only
        // after the new password is taken, so the OK that follows already finds a change to hand
        // back.
        whenModal([](QWidget *set) {
            set->findChild<QLineEdit *>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("old1"));
            set->findChild<QLineEdit *>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("new2"));
            TestSupport::clickToClose(set, "cmdOK");
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdChange")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QString password = cPassWord::HashPassword(QStringLiteral("old1"));
    qint16 enabled = -1;
    // -1 means there is something to store. password is both input and output and now verifies
    // "new2", while enabled keeps its value because the owner dialog offers no switch.
    EXPECT_EQ(dlg.ShowDlg(password, enabled), -1);
    EXPECT_FALSE(switchShown);
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("new2"), password));
    EXPECT_EQ(enabled, -1);
}
} // namespace

namespace {
// The boxes' keys as the user presses them: what a password box lets in, Enter moving on and confirming, Esc and
// Cancel leaving with nothing changed.
TEST(PasswordKeys, BoxesTakeTwentyPrintableCharactersAndEscLeaves)
{
    dPassInp inp;
    inp.SetPasswordMode(0);
    QString typedIn;
    whenModal([&](QWidget *w) {
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtInputText"));
        EXPECT_EQ(w->focusWidget(), box);
        // The blank is dropped, leaving "ab". Half-width kana and kanji are refused next, and of
        // the 24 letters c to z the first 18 fit, c to t, which makes 20 characters.
        QTest::keyClicks(box, QStringLiteral("a b"));
        TestSupport::TypeText(box, QStringLiteral("ｱ全"));
        QTest::keyClicks(box, QStringLiteral("cdefghijklmnopqrstuvwxyz"));
        // Taken before Esc, while the dialog still holds the text.
        typedIn = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(inp.ShowDlg(QString()), 0);
    EXPECT_EQ(typedIn, QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());

    // Cancel with the right (empty) password typed still answers 0.
    whenModal([](QWidget *w) { TestSupport::clickToClose(w, "cmdCancel"); });
    EXPECT_EQ(inp.ShowDlg(QString()), 0);
}

TEST(PasswordKeys, WrongOldPasswordEmptiesBothBoxesAndEnterMovesOn)
{
    const QString old = cPassWord::HashPassword(QStringLiteral("old1"));
    dPassSet dlg;
    dlg.SetMode(0);
    TestSupport::Script().Expect(QStringLiteral("古いパスワードが間違っています。"), Mb::OK);
    whenModal([](QWidget *w) {
        auto *oldBox = w->findChild<QLineEdit *>(QStringLiteral("txtOldCode"));
        auto *newBox = w->findChild<QLineEdit *>(QStringLiteral("txtNewCode"));
        EXPECT_EQ(w->focusWidget(), oldBox);
        QTest::keyClicks(oldBox, QStringLiteral("old9"));
        // Enter in the old box only moves on. "old9" is wrong, yet nothing is reported until Enter
        // in the new box asks for both to be checked.
        QTest::keyClick(oldBox, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(w->focusWidget(), newBox);
        QTest::keyClicks(newBox, QStringLiteral("n3w"));
        QTest::keyClick(newBox, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        // After the message both boxes are empty and the focus is back on the first, so the user
        // starts over in the same dialog.
        EXPECT_EQ(oldBox->text(), QString());
        EXPECT_EQ(newBox->text(), QString());
        EXPECT_EQ(w->focusWidget(), oldBox);
        // The right old password, then Esc from the new box: nothing is taken.
        QTest::keyClicks(oldBox, QStringLiteral("old1"));
        QTest::keyClick(oldBox, Qt::Key_Return);
        QTest::keyClicks(newBox, QStringLiteral("n3w"));
        QTest::keyClick(newBox, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.ShowDlg(old), old);
    EXPECT_EQ(dlg.Result(), 0);
    // Still the single message from the first attempt: leaving with Esc reports nothing.
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);

    // The same entries, confirmed this time, show that the Esc above and not the password was why
    // nothing was taken.
    whenModal([](QWidget *w) {
        auto *oldBox = w->findChild<QLineEdit *>(QStringLiteral("txtOldCode"));
        QTest::keyClicks(oldBox, QStringLiteral("old1"));
        QTest::keyClick(oldBox, Qt::Key_Return);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("n3w"));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    dPassSet again;
    const QString taken = again.ShowDlg(old);
    EXPECT_EQ(again.Result(), -1);
    EXPECT_TRUE(cPassWord::VerifyPassword(QStringLiteral("n3w"), taken));
}

// Typed, Tab to a button and Enter: the focused button is pressed, OK taking the new password, Cancel none.
TEST(PasswordKeys, EnterOnTheButtonTabReachedPressesIt)
{
    const QString old = cPassWord::HashPassword(QStringLiteral("old1"));
    // From the new box one Tab reaches OK and two reach Cancel. Both are tried, as a Return that
    // always confirmed would pass the first and take the password on Cancel in the second.
    for (const auto &[tabs, taken] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(tabs);
        dPassSet dlg;
        dlg.SetMode(0);
        QString focused;
        whenModal([&focused, tabs](QWidget *w) {
            auto *oldBox = w->findChild<QLineEdit *>(QStringLiteral("txtOldCode"));
            QTest::keyClicks(oldBox, QStringLiteral("old1"));
            QTest::keyClick(oldBox, Qt::Key_Return);
            QTest::keyClicks(w->focusWidget(), QStringLiteral("n3w"));
            // The focus widget is asked for anew on each turn, because every Tab has to go to the
            // widget the one before it reached.
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            focused = w->focusWidget()->objectName();
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            if (w->isVisible()) // Enter did nothing: leave the dialog for the test to go on
                QTest::keyClick(w, Qt::Key_Escape);
        });
        const QString result = dlg.ShowDlg(old);
        EXPECT_EQ(focused, taken ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
        EXPECT_EQ(dlg.Result(), taken ? -1 : 0);
        // After Cancel the old hash comes back, and "n3w" does not verify against it.
        EXPECT_EQ(cPassWord::VerifyPassword(QStringLiteral("n3w"), result), taken);
    }
}

TEST(PasswordKeys, ASwitchLeftByCancelOrTheTitleBarIsNotHandedBack)
{
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "Cancel");
        dPassChg dlg;
        dlg.SetPasswordMode(0);
        whenModal([titleBar](QWidget *w) {
            whenModal([](QWidget *inp) { typeAndConfirm(inp, QStringLiteral("txtInputText"), {}); });
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdDisable")), Qt::LeftButton);
            // Shows that the switch did take effect inside the dialog, so the unchanged values
            // below mean it was discarded and not that it was never made.
            EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("cmdEnable"))->isEnabled());
            if (titleBar)
                w->close();
            else
                TestSupport::clickToClose(w, "cmdCancel");
        });
        QString password;
        qint16 enabled = -1;
        // Both ways out must answer 0, leave enabled at -1 and show no message about storing.
        EXPECT_EQ(dlg.ShowDlg(password, enabled), 0);
        EXPECT_EQ(enabled, -1);
        EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
    }
}
} // namespace
