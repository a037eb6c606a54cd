/*
 * Tests cRegistry and cRegMSOffice against a text file that takes the place of the Windows
 * registry, with key paths as section headers and values as lines. The fixture writes that file
 * anew before each test, and reg() returns an object already set to one root, subkey, value name
 * and default. Reads fall back to the default when nothing usable is found, and writes go back to
 * the same file. The office test also changes the process's PATH, because programs found there
 * count as well.
 */
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/cRegMSOffice.h"
#include "core/cRegistry.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The longest text that is still returned, at one byte each.
const QString kLong1023 = QString(1023, QLatin1Char('a'));
// Only 512 characters, so this catches a limit counted in characters instead of bytes.
const QString kLong1024 = QString(512, QChar(0x5B85)); // 1024 bytes in the code page

class RegistryStandIn : public ::testing::Test
{
protected:
    // Rewriting the file here keeps the tests independent: one of them deletes it and another adds
    // a key.
    void SetUp() override
    {
        // "@" holds a key's unnamed value, read with an empty name. Under Editions, Lite has no
        // header of its own and appears only through Lite\X, while pro repeats Pro in another
        // case; the subkey test relies on both.
        TestSupport::WriteBytes(
            cRegistry::FileName(),
            Cp932::Encode(QStringLiteral("[HKEY_CLASSES_ROOT\\Excel.Application\\CurVer]\r\n"
                                         "@=Excel.Application.16\r\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mapple\\Editions\\Pro]\r\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mapple\\Editions\\Lite\\X]\r\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mapple\\Editions\\pro\\Y]\r\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavro]\r\n"
                                         "Path=C:\\Tavro\\売買\r\n"
                                         "Count=dword:0000000c\r\n"
                                         "Dec=42\r\n"
                                         "Exact=") +
                          kLong1023 + QStringLiteral("\r\nLong=") + kLong1024 + QStringLiteral("\r\n")));
    }
    static cRegistry reg(qint32 root, const QString &sub, const QString &name, const QVariant &def)
    {
        cRegistry r;
        r.SetRegKey(root);
        r.SetSubKey(sub);
        r.SetValueName(name);
        r.SetDefault(def);
        return r;
    }
};
} // namespace

// Paths and names match regardless of case. A value that is too long gives the default and is not
// cut, so Exact with 1023 bytes comes back whole and Long with 1024 gives "def".
TEST_F(RegistryStandIn, Strings)
{
    const qint32 HKLM = cRegistry::HKEY_LOCAL_MACHINE, HKCR = cRegistry::HKEY_CLASSES_ROOT;
    struct Case
    {
        qint32 root;
        const char *sub, *name;
        QString expected;
    } cases[] = {
        {HKLM, "SOFTWARE\\Tavro", "Path", QStringLiteral("C:\\Tavro\\売買")},
        {HKLM, "software\\tavro", "path", QStringLiteral("C:\\Tavro\\売買")},
        {HKLM, "SOFTWARE\\Tavro", "Missing", QStringLiteral("def")},
        {HKLM, "SOFTWARE\\Nothing", "Path", QStringLiteral("def")},
        {HKCR, "Excel.Application\\CurVer", "", QStringLiteral("Excel.Application.16")},
        {HKCR, "Word.Application\\CurVer", "", QStringLiteral("def")},
        {HKLM, "SOFTWARE\\Tavro", "Exact", kLong1023},
        {HKLM, "SOFTWARE\\Tavro", "Long", QStringLiteral("def")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            reg(c.root, QString::fromLatin1(c.sub), QString::fromLatin1(c.name), QStringLiteral("def")).GetString(),
            c.expected)
            << c.sub << " " << c.name;
}

// The default is turned into a number too: "12ab" gives 12, "2.5" gives 2 and unset gives 0.
// Stored values may be hex or plain digits, dword:0000000c being 12. Path exists but is not a
// number, so its default of 7 is used.
TEST_F(RegistryStandIn, Numbers)
{
    const qint32 HKLM = cRegistry::HKEY_LOCAL_MACHINE;
    struct Case
    {
        const char *sub, *name;
        QVariant def;
        qint32 expected;
    } cases[] = {
        {"SOFTWARE\\Nothing", "Count", QStringLiteral("12ab"), 12},
        {"SOFTWARE\\Tavro", "Missing", QStringLiteral("2.5"), 2},
        {"SOFTWARE\\Tavro", "Missing", QVariant(), 0},
        {"SOFTWARE\\Tavro", "Count", QStringLiteral("7"), 12},
        {"SOFTWARE\\Tavro", "Dec", QStringLiteral("7"), 42},
        {"SOFTWARE\\Tavro", "Path", QStringLiteral("7"), 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reg(HKLM, QString::fromLatin1(c.sub), QString::fromLatin1(c.name), c.def).GetDWORD(), c.expected)
            << c.sub << " " << c.name;
}

TEST_F(RegistryStandIn, SubKeys)
{
    cRegistry r;
    // Three headers give two names: Lite comes from Lite\X, and pro\Y folds into Pro, which keeps
    // its first spelling and place.
    EXPECT_EQ(r.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Mapple\\Editions")),
              (QStringList{"Pro", "Lite"}));
    // Tavro exists but has no keys below it, and Nothing does not exist; both give an empty list.
    EXPECT_TRUE(r.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Tavro")).isEmpty());
    EXPECT_TRUE(r.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Nothing")).isEmpty());
    // Without the file, reads behave as if the registry were empty and raise nothing.
    QFile::remove(cRegistry::FileName());
    EXPECT_TRUE(
        r.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Mapple\\Editions")).isEmpty());
    EXPECT_EQ(reg(cRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavro", "Path", "def").GetString(), QStringLiteral("def"));
}

TEST_F(RegistryStandIn, WritesOnlyIntoExistingKeys)
{
    cRegistry r = reg(cRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\New"), QStringLiteral("V"), QString());
    // The value is stored in the object first; SetString() takes no argument and writes what was
    // set here.
    r.SetSetValue(QStringLiteral("値"));
    // Zero means success for this call, the reverse of cPrivateProfile::SetString, so not-zero is
    // the refusal.
    EXPECT_NE(r.SetString(), 0);
    // The same write is accepted once this call without arguments has been made.
    r.SetSubKey();
    EXPECT_EQ(r.SetString(), 0);
    EXPECT_EQ(r.GetString(), QStringLiteral("値"));
}

TEST_F(RegistryStandIn, OfficeNeedsBothPrograms)
{
    // No office program on the search path: only the stand-in's Excel registration counts.
    QTemporaryDir empty;
    // PATH belongs to the whole process, so it is kept and put back at the end. The checks between
    // are EXPECT, not ASSERT, so that a failure still reaches that line.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toUtf8());
    cRegMSOffice office;
    // Excel alone is not enough, since the file has no entry for Word.
    EXPECT_FALSE(office.IsMSOffice());
    EXPECT_EQ(office.ExcelApplication(), QStringLiteral("Excel.Application.16"));
    EXPECT_EQ(office.WordApplication(), QString());

    // An office program on the path opens both kinds of file.
    const QString soffice = empty.path() + QStringLiteral("/soffice");
    TestSupport::WriteBytes(soffice, "#!/bin/sh\n");
    // A search for programs passes over files that are not executable, so the script needs this
    // right to be found.
    QFile::setPermissions(soffice, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same object now answers differently, so the result of the earlier search must not have
    // been kept.
    EXPECT_TRUE(office.IsMSOffice());
    EXPECT_EQ(office.WordApplication(), soffice);
    qputenv("PATH", path);
}
