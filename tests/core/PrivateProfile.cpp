/*
 * Runs cPrivateProfile and the static IniFile functions on real files in the test folder and
 * compares returned values or the exact bytes left on disk. A cPrivateProfile object holds state:
 * file, section, key and default are set first, and each read or write then works on whatever is
 * current, while the IniFile calls take the same things as arguments. Expected bytes are built in
 * memory in the file's code page, so encoding and line ends are checked along with the values. The
 * tests share the folder and IniFile's replace hook, so the test that sets the hook also clears
 * it.
 */
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::Hex;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

namespace {

using TestSupport::ErrorOf;

// Gives gtest a type it prints as text when a comparison fails. The conversion goes by length, so
// an embedded NUL does not shorten what is compared.
std::string Show(const QByteArray &b)
{
    return b.toStdString();
}

// Adds no separator, so the folder name has to bring its own trailing slash.
QString Path(const char *name)
{
    return TestSupport::AppDir() + QString::fromUtf8(name);
}

// Literals in this source are UTF-8 while the ini files hold CP932, so Japanese text has to pass
// through here before it is written to a file or compared with file bytes.
QByteArray Sjis(const char *utf8)
{
    return Cp932::Encode(QString::fromUtf8(utf8));
}

} // namespace

// The read rules, one row each: the file's bytes (nullptr: no file), the names, Default, and what comes back.
TEST(PrivateProfile, ReadsFollowTheProfileFunctions)
{
    // The last two lines are joined on as raw bytes because no text encodes to them: 81 20 is a
    // lead byte without a valid second byte, and a NUL would end a C literal early. Both still
    // belong to [Kyojyu], the last header before them. [MAP] uses bare LF so that one file covers
    // both line ends.
    const QByteArray file = Sjis("; comment\r\n"
                                 "[Startup]\r\n"
                                 "Empty=\r\n"
                                 "Letters=abc\r\n"
                                 "Minus=-5\r\n"
                                 "Twelve=12x\r\n"
                                 "  Spaced  =   a b  \t\r\n"
                                 "Dq=\"q \"\r\n"
                                 "Sq='9'\r\n"
                                 "Odd=\"x'\r\n"
                                 "Lone=\"\r\n"
                                 "NoEquals\r\n"
                                 "Big=4294967297\r\n"
                                 "HomePage=http://x\r\n"
                                 "[MAP]\n"
                                 "緯度=35\n"
                                 "エリア=東京都\n"
                                 "[Kyojyu]\r\n"
                                 "Fg=1\r\n") +
                            "Bad=a" + Hex("81 20 FF") + "b\r\n" + "Nul=ab" + QByteArray(1, '\0') + "cd";
    // Longer than the 1023 bytes a read returns, and used both as a stored value and as a default.
    const QString longValue(1500, u'x');
    // Each あ takes two bytes, so j holds 1600. A cut at 1023 has room for 511 whole characters
    // (1022 bytes) and must drop the odd byte left over.
    const QByteArray longFile = "[L]\r\nx=" + longValue.toLatin1() + "\r\nj=" + Sjis("あ").repeated(800) + "\r\n";

    enum Op { Int, Str, Section };
    struct Case
    {
        const char *what;
        const QByteArray *bytes;
        const char *section, *key;
        // A variant because its type matters: 3.5, the text "2.5" and an unset value each take
        // their own way to a number or a string.
        QVariant def;
        Op op;
        QVariant expected; // int for Int, text for Str, list for Section, or the error number (qlonglong)
    };
    // Some numbers worked out: 4294967297 is 2^32 + 1, so 32 bits keep 1. Halves go to the even
    // neighbour, 2.5 to 2 and 3.5 to 4. Blanks inside a text default are skipped, so " 2 1" is 21.
    // A key that exists with letters gives 0, whereas an empty value or a line without "=" gives
    // the default to GetInteger; GetString returns an empty value as empty. Error 17 is the result
    // of an empty section or key name.
    const Case cases[] = {
        {"missing key gives the default", &file, "Startup", "None", 21, Int, 21},
        {"empty value gives the default", &file, "Startup", "Empty", 21, Int, 21},
        {"letters give 0", &file, "Startup", "Letters", 21, Int, 0},
        {"negative", &file, "Startup", "Minus", 21, Int, -5},
        {"number then letter", &file, "Startup", "Twelve", 21, Int, 12},
        {"quotes dropped before the number", &file, "Startup", "Sq", 21, Int, 9},
        {"no = gives the default", &file, "Startup", "NoEquals", 21, Int, 21},
        {"wraps at 32 bits", &file, "Startup", "Big", 0, Int, 1},
        {"missing file", nullptr, "Startup", "Minus", 21, Int, 21},
        {"text default read as a number", &file, "Startup", "None", QStringLiteral(" 2 1"), Int, 21},
        {"half to even", &file, "Startup", "None", QStringLiteral("2.5"), Int, 2},
        {"half to even upward", &file, "Startup", "None", 3.5, Int, 4},
        {"non-numeric default", &file, "Startup", "None", QStringLiteral("abc"), Int, 0},
        {"unset default", &file, "Startup", "None", QVariant(), Int, 0},
        {"empty value is not the default", &file, "Startup", "Empty", QStringLiteral("d"), Str, QString()},
        {"missing key", &file, "Startup", "None", QStringLiteral("d"), Str, QStringLiteral("d")},
        {"missing section", &file, "Nothing", "Empty", QStringLiteral("d"), Str, QStringLiteral("d")},
        {"number default as text", &file, "Startup", "None", 15, Str, QStringLiteral("15")},
        {"unset default is empty", &file, "Startup", "None", QVariant(), Str, QString()},
        {"blanks around key and value", &file, "Startup", "spaced", QVariant(), Str, QStringLiteral("a b")},
        {"double quotes", &file, "Startup", "Dq", QVariant(), Str, QStringLiteral("q ")},
        {"unmatched quotes stay", &file, "Startup", "Odd", QVariant(), Str, QStringLiteral("\"x'")},
        {"a lone quote stays", &file, "Startup", "Lone", QVariant(), Str, QStringLiteral("\"")},
        {"names regardless of case", &file, "StartUp", "Homepage", QVariant(), Str, QStringLiteral("http://x")},
        {"Japanese names, LF lines", &file, "map", "エリア", QVariant(), Str, QStringLiteral("東京都")},
        {"undecodable bytes", &file, "Kyojyu", "Bad", QVariant(), Str, QStringLiteral("a\uFFFD \uF8F3b")},
        {"value ends at NUL, no last line end", &file, "Kyojyu", "Nul", QVariant(), Str, QStringLiteral("ab")},
        {"cut to 1023 bytes", &longFile, "L", "x", QVariant(), Str, longValue.left(1023)},
        {"cut never splits a character", &longFile, "L", "j", QVariant(), Str, QString(511, u'あ')},
        {"default cut too", &longFile, "L", "none", longValue, Str, longValue.left(1023)},
        {"section lines", &file, "MAP", "", QVariant(), Section,
         QStringList{QStringLiteral("緯度=35"), QStringLiteral("エリア=東京都")}},
        {"section lines keep raw values", &file, "Kyojyu", "", QVariant(), Section,
         QStringList{QStringLiteral("Fg=1"), QStringLiteral("Bad=a\uFFFD \uF8F3b"),
                     QStringLiteral("Nul=ab") + QChar(0) + QStringLiteral("cd")}},
        {"missing section has no lines", &file, "None", "", QVariant(), Section, QStringList()},
        {"missing file has no lines", nullptr, "MAP", "", QVariant(), Section, QStringList()},
        {"empty key", &file, "Startup", "", 21, Int, qlonglong(17)},
        {"empty section", &file, "", "Minus", 21, Str, qlonglong(17)},
        {"empty section for lines", &file, "", "", 21, Section, qlonglong(17)},
    };
    for (const auto &c : cases) {
        // All rows use one path, so the file of the row before must go first; otherwise a row with
        // no bytes would read its neighbour's data.
        const QString path = Path("B_system/t.ini");
        QFile::remove(path);
        if (c.bytes)
            WriteBytes(path, *c.bytes);
        // A new object for each row, so no default or name carries over from the last one.
        cPrivateProfile p;
        p.SetFileName(path);
        p.SetSectionName(QString::fromUtf8(c.section));
        p.SetKeyName(QString::fromUtf8(c.key));
        p.SetDefault(c.def);
        QVariant got;
        // The call runs inside ErrorOf so that a raised error comes back as a number and the
        // remaining rows still run.
        const long err = ErrorOf([&] {
            switch (c.op) {
            case Int:
                got = p.GetInteger();
                break;
            case Str:
                got = p.GetString();
                break;
            case Section:
                got = p.GetSectionValues();
                break;
            }
        });
        // The type of the expected value selects the check: qlonglong(17) is an error number, a
        // plain int such as 21 is a result. Integers and strings are both compared as text, so -5
        // is matched as "-5".
        if (c.expected.typeId() == QMetaType::LongLong)
            EXPECT_EQ(err, c.expected.toLongLong()) << c.what;
        else if (c.op == Section)
            EXPECT_EQ(got.toStringList(), c.expected.toStringList()) << c.what;
        else
            EXPECT_EQ(got.toString().toStdString(), c.expected.toString().toStdString()) << c.what;
    }
}

// Names are checked before the disk is used. The steps fill in one name at a time, so the order of
// the setters decides which empty name causes each error.
TEST(PrivateProfile, EmptyNamesRaiseWithoutTouchingTheFile)
{
    const QString path = Path("B_system/new.ini");
    cPrivateProfile p;
    p.SetKeyName(QStringLiteral("k"));
    // Neither a file nor a section has been set yet; the key alone is not enough.
    EXPECT_EQ(ErrorOf([&] { p.GetString(); }), 17);
    p.SetFileName(path);
    EXPECT_EQ(ErrorOf([&] { p.SetString(QStringLiteral("v")); }), 17);
    EXPECT_EQ(ErrorOf([&] { p.SetSectionValues({QStringLiteral("a=1")}); }), 17);
    EXPECT_EQ(ErrorOf([&] { p.DeleteSectionName(); }), 17);
    // From here the section is valid and the key is the empty one, which the two key operations
    // must refuse.
    p.SetSectionName(QStringLiteral("S"));
    p.SetKeyName(QString());
    EXPECT_EQ(ErrorOf([&] { p.SetString(QStringLiteral("v")); }), 17);
    EXPECT_EQ(ErrorOf([&] { p.DeleteKeyName(); }), 17);
    EXPECT_FALSE(QFile::exists(path));
    // Even the folder must not appear. This holds only if the test starts without B_system, which
    // other tests here create.
    EXPECT_FALSE(QFile::exists(Path("B_system")));
}

TEST(PrivateProfile, WrittenFileIsCrlfCp932WithoutBom)
{
    // A write does not create folders, so without this the calls below would return 0.
    QDir().mkpath(Path("B_system"));
    cPrivateProfile p;
    p.SetFileName(Path("B_system/TESTPCB_SysEnv.ini"));
    p.SetSectionName(QStringLiteral("MAP"));
    p.SetKeyName(QStringLiteral("エリア"));
    EXPECT_NE(p.SetString(QStringLiteral("髙﨑～")), 0);
    p.SetKeyName(QStringLiteral("Empty"));
    // A null string is still a value to write: it produces the line "Empty=" and does not remove
    // the key.
    const QString empty;
    EXPECT_NE(p.SetString(empty), 0);
    p.SetSectionName(QStringLiteral("Startup"));
    p.SetKeyName(QStringLiteral("Startup"));
    EXPECT_NE(p.SetString(QStringLiteral("1")), 0);
    // The value is spelled out in hex, not passed through Sjis, so that the character mapping
    // itself is tested: 髙 is FB FC, 﨑 is FA B1 and ～ is 81 60. The second section is set off by
    // one blank line, and nothing precedes the first "[".
    EXPECT_EQ(Show(ReadBytes(p.FileName())), Show("[MAP]\r\n" + Sjis("エリア") + "=" + Hex("FB FC FA B1 81 60") +
                                                  "\r\nEmpty=\r\n\r\n[Startup]\r\nStartup=1\r\n"));

    // Written as "Startup", read as "StartUp"; the empty value reads empty, not as the default.
    p.SetSectionName(QStringLiteral("STARTUP"));
    p.SetKeyName(QStringLiteral("StartUp"));
    EXPECT_EQ(p.GetInteger(), 1);
    p.SetSectionName(QStringLiteral("map"));
    p.SetKeyName(QStringLiteral("empty"));
    p.SetDefault(QStringLiteral("x"));
    EXPECT_EQ(p.GetString(), QString());
    // The default stays for the next key.
    p.SetKeyName(QStringLiteral("Missing"));
    EXPECT_EQ(p.GetString(), QStringLiteral("x"));
    EXPECT_EQ(p.Default().toString(), QStringLiteral("x"));
}

// A write changes only its own line: comments, other sections, key order, blank lines, undecodable bytes,
// a NUL, a 2 MB line and the missing last line end stay as they were.
TEST(PrivateProfile, WritesKeepEveryOtherLineByteForByte)
{
    // At 2 MB this is far beyond the 1023 bytes a read returns, so a writer that copied lines
    // through the read limit would shorten it.
    const QByteArray bigLine = "Big=" + QByteArray(2 * 1024 * 1024, 'z');
    // Line ends are mixed on purpose: CRLF, a bare LF after the big line and a lone CR after 緯度=1.
    // All three end a line, and a write has to leave them as they are.
    const QByteArray head = "; top comment \r\n[A]\r\nk1 = old \r\n" + bigLine + "\n" + "bad=" + Hex("81 FF 80") +
                            "\r\nnul=a" + QByteArray(1, '\0') + "b\r\n\r\n[B]\r\n" + Sjis("緯度") + "=1\r" +
                            "b2=2\r\n\r\n[C]\r\nlast=1";
    const QString path = Path("B_system/keep.ini");
    WriteBytes(path, head);
    cPrivateProfile p;
    p.SetFileName(path);
    p.SetSectionName(QStringLiteral("a"));
    p.SetKeyName(QStringLiteral("bad"));
    // Byte 81 reads as U+FFFD, which cannot be turned back into 81. A write that decoded the file
    // and encoded it again would therefore damage this line, which is why the steps below compare
    // bytes.
    EXPECT_EQ(p.GetString(), QStringLiteral("\uFFFD\uF8F3\u0080"));

    // The steps build on each other: each expected text is the whole file after that write and all
    // earlier ones, so their order cannot change. The new k1=new, for example, is in all four.
    struct Step
    {
        const char *section, *key, *value;
        QByteArray expected;
    } steps[] = {
        // Existing key: the line is rewritten with the file's spelling of the key.
        {"a", "K1", "new",
         "; top comment \r\n[A]\r\nk1=new\r\n" + bigLine + "\n" + "bad=" + Hex("81 FF 80") + "\r\nnul=a" +
             QByteArray(1, '\0') + "b\r\n\r\n[B]\r\n" + Sjis("緯度") + "=1\r" + "b2=2\r\n\r\n[C]\r\nlast=1"},
        // New key: at the end of its section, before the blank line.
        {"B", "b3", "3",
         "; top comment \r\n[A]\r\nk1=new\r\n" + bigLine + "\n" + "bad=" + Hex("81 FF 80") + "\r\nnul=a" +
             QByteArray(1, '\0') + "b\r\n\r\n[B]\r\n" + Sjis("緯度") + "=1\r" + "b2=2\r\nb3=3\r\n\r\n[C]\r\nlast=1"},
        // New key after a last line without a line end, then a new section at the end of the file.
        {"C", "c2", "x",
         "; top comment \r\n[A]\r\nk1=new\r\n" + bigLine + "\n" + "bad=" + Hex("81 FF 80") + "\r\nnul=a" +
             QByteArray(1, '\0') + "b\r\n\r\n[B]\r\n" + Sjis("緯度") + "=1\r" +
             "b2=2\r\nb3=3\r\n\r\n[C]\r\nlast=1\r\nc2=x\r\n"},
        {"D", "d", "",
         "; top comment \r\n[A]\r\nk1=new\r\n" + bigLine + "\n" + "bad=" + Hex("81 FF 80") + "\r\nnul=a" +
             QByteArray(1, '\0') + "b\r\n\r\n[B]\r\n" + Sjis("緯度") + "=1\r" +
             "b2=2\r\nb3=3\r\n\r\n[C]\r\nlast=1\r\nc2=x\r\n\r\n[D]\r\nd=\r\n"},
    };
    for (const auto &s : steps) {
        p.SetSectionName(QString::fromUtf8(s.section));
        p.SetKeyName(QString::fromUtf8(s.key));
        // Stops at the first failure, since later steps start from this one's result.
        ASSERT_NE(p.SetString(QString::fromUtf8(s.value)), 0) << s.key;
        const QByteArray got = ReadBytes(path);
        // Compared with == inside ASSERT_TRUE so that a failure does not print two files of 2 MB;
        // the last 200 bytes in hex are shown instead.
        ASSERT_TRUE(got == s.expected) << s.key << ": " << got.right(200).toHex(' ').toStdString();
    }
    p.SetSectionName(QStringLiteral("a"));
    p.SetKeyName(QStringLiteral("big"));
    // Only the returned value is cut; the steps above have shown that the full line is still in
    // the file.
    EXPECT_EQ(p.GetString(), QString(1023, u'z'));
    p.SetSectionName(QStringLiteral("b"));
    // The lone CR splits 緯度=1 from b2=2 here, and the added b3 comes last in its section.
    EXPECT_EQ(p.GetSectionValues(),
              (QStringList{QStringLiteral("緯度=1"), QStringLiteral("b2=2"), QStringLiteral("b3=3")}));
}

TEST(PrivateProfile, DeletesAndSectionReplace)
{
    const QString path = Path("B_system/del.ini");
    // The comment and the blank lines are there to show what each delete takes with it and what it
    // leaves.
    WriteBytes(path, "[A]\r\na=1\r\n;note\r\nb=2\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\nc=1\r\n");
    cPrivateProfile p;
    p.SetFileName(path);
    p.SetSectionName(QStringLiteral("A"));
    // Matches the key b in [A] regardless of case, and must not be mistaken for the section [B].
    p.SetKeyName(QStringLiteral("B"));
    p.DeleteKeyName();
    p.SetKeyName(QStringLiteral("nothing"));
    // Deleting a key that does not exist raises nothing and changes nothing.
    p.DeleteKeyName();
    p.SetSectionName(QStringLiteral("b"));
    // The header and x=1 go, and of the two blank lines around the section one is left, so [A] and
    // [C] stay apart.
    p.DeleteSectionName();
    EXPECT_EQ(Show(ReadBytes(path)), "[A]\r\na=1\r\n;note\r\n\r\n[C]\r\nc=1\r\n");

    // The section's old keys and comments go; the blank line before the next section stays.
    p.SetSectionName(QStringLiteral("A"));
    // The empty entry is dropped instead of becoming a blank line, so n=1 and m=2 end up next to
    // each other.
    EXPECT_NE(p.SetSectionValues({QStringLiteral("n=1"), QString(), QStringLiteral("m=2")}), 0);
    EXPECT_EQ(Show(ReadBytes(path)), "[A]\r\nn=1\r\nm=2\r\n\r\n[C]\r\nc=1\r\n");

    // Copying a section to another (missing) file recreates it there.
    QStringList lines = p.GetSectionValues();
    cPrivateProfile q;
    q.SetFileName(Path("B_system/copy.ini"));
    q.SetSectionName(QStringLiteral("A"));
    // The folder is already there from del.ini; only the file is new, and it gets its header
    // without a blank line in front.
    EXPECT_NE(q.SetSectionValues(lines), 0);
    EXPECT_EQ(q.GetSectionValues(), lines);
    EXPECT_EQ(Show(ReadBytes(q.FileName())), "[A]\r\nn=1\r\nm=2\r\n");

    // Deleting from a missing file creates nothing.
    q.SetFileName(Path("B_system/none.ini"));
    q.DeleteSectionName();
    EXPECT_FALSE(QFile::exists(q.FileName()));
}

TEST(PrivateProfile, WritesThatCannotHappenReturnZero)
{
    // A regular file where some paths below expect a folder, so nothing can be created under it.
    WriteBytes(Path("plain"), "x");
    const QByteArray ro = "[S]\r\nk=1\r\n";
    WriteBytes(Path("B_system/ro.ini"), ro);
    QFile::setPermissions(Path("B_system/ro.ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // In turn: a file as a grandparent folder, a file as the parent, a missing folder, a read-only
    // file, and a folder in place of the ini file.
    for (const char *file : {"plain/sub/x.ini", "plain/x.ini", "missing/x.ini", "B_system/ro.ini", "B_system"}) {
        cPrivateProfile p;
        p.SetFileName(Path(file));
        p.SetSectionName(QStringLiteral("S"));
        p.SetKeyName(QStringLiteral("k"));
        // Zero is how these failures are reported; nothing is raised, so a caller has to look at
        // the result.
        EXPECT_EQ(p.SetString(QStringLiteral("2")), 0) << file;
        EXPECT_EQ(p.SetSectionValues({QStringLiteral("k=2")}), 0) << file;
        // The results of the deletes are not looked at here. They must not raise, and the byte
        // checks after the loop show that they changed nothing.
        p.DeleteKeyName();
        p.DeleteSectionName();
    }
    EXPECT_EQ(Show(ReadBytes(Path("plain"))), "x");
    EXPECT_EQ(Show(ReadBytes(Path("B_system/ro.ini"))), Show(ro));
    EXPECT_FALSE(QFile::exists(Path("missing")));

    // A write keeps the file's mode.
    const QString path = Path("B_system/mode.ini");
    WriteBytes(path, ro);
    // For a file it owns, the process sees the owner's rights under both the Owner and the User
    // flags, so both are listed for the comparison to match. Others get no read right, so a
    // replacement file made with common default rights would show up as different.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QFile::setPermissions(path, mode);
    EXPECT_TRUE(IniFile::WriteString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("3")));
    EXPECT_EQ(QFile::permissions(path), mode);
    EXPECT_EQ(Show(ReadBytes(path)), "[S]\r\nk=3\r\n");
}

TEST(PrivateProfile, ABatchWriteIsTheSingleWritesInOneReplacement)
{
    // Starts with all three kinds of line end, blanks around "=" and a last line without an end,
    // so that the batch meets the same special cases as the single writes.
    const QByteArray start = "; head\r[a]\nk1=1\r\n\r\n[B]\r\nx = old\r\nlast=no end";
    // Sections alternate and differ in case from the file. The last entry adds to [B] after [C]
    // was appended, so the batch must find the right place in text that earlier entries have
    // already changed.
    const QList<IniFile::Entry> entries{{u"A"_qs, u"K1"_qs, u"one"_qs},
                                        {u"b"_qs, u"X"_qs, TestSupport::S("新")},
                                        {u"a"_qs, u"k2"_qs, u"two"_qs},
                                        {u"C"_qs, u"n"_qs, QString()},
                                        {u"b"_qs, u"y"_qs, u"3"_qs}};
    const QString single = TestSupport::AppDir() + u"single.ini"_qs;
    const QString batch = TestSupport::AppDir() + u"batch.ini"_qs;
    WriteBytes(single, start);
    WriteBytes(batch, start);
    for (const IniFile::Entry &e : entries)
        ASSERT_TRUE(IniFile::WriteString(single, e.section, e.key, e.value));
    int replacements = 0;
    // The hook runs just before the file is replaced, and its result decides whether that goes
    // ahead. This one counts and always allows it: five entries, one replacement.
    IniFile::SetBeforeReplaceHook([&](const QString &) { return ++replacements > 0; });
    EXPECT_TRUE(IniFile::WriteStrings(batch, entries));
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(ReadBytes(batch), ReadBytes(single));

    // A failure before the rename leaves the file as it was.
    IniFile::SetBeforeReplaceHook([](const QString &) { return false; });
    EXPECT_FALSE(IniFile::WriteStrings(batch, {{u"A"_qs, u"K1"_qs, u"changed"_qs}}));
    // The hook is static and would otherwise refuse the writes of later tests too.
    IniFile::SetBeforeReplaceHook({});
    EXPECT_EQ(ReadBytes(batch), ReadBytes(single));
    // The pattern also matches names that only begin with batch.ini, and hidden files are
    // included, so a temporary file left beside it by the refused write would be found.
    EXPECT_EQ(QDir(TestSupport::AppDir()).entryList({u"batch.ini*"_qs}, QDir::Files | QDir::Hidden),
              QStringList{u"batch.ini"_qs});
}

// Reading many sections from one reading of the file gives what a section read gives for each: the first of two
// sections of one name, names without regard to case, a header whose "]" ends a double-byte name, nothing for a
// missing section or file, and the buffer limit.
TEST(PrivateProfile, ABatchSectionReadIsTheSingleReads)
{
    // In the code page ソ is 83 5C, so its second byte looks like a backslash; names have to be
    // compared as characters, not as loose bytes.
    const QByteArray bytes = Sjis("[Global]\r\nCount=3\r\n[Object-1]\r\nA=1\r\n\r\n[object-2]\r\nB = 2\r\n; c\r\n"
                                  "[Object-1]\r\nA=dup\r\n[ソ]\r\nx=ソ\r\n[Object-3]\r\nlong=") +
                             QByteArray(40, 'z') + "\r\n[Empty]\r\n";
    const QString path = Path("batch-read.ini");
    WriteBytes(path, bytes);
    const QStringList names{u"Object-1"_qs, u"OBJECT-2"_qs, u"ソ"_qs, u"Missing"_qs, u"Empty"_qs, u"Object-3"_qs};
    // With 20 the 45 bytes of "long=" and its 40 z no longer fit, so both ways of reading must cut
    // at the same point.
    for (const int buffer : {32767, 20}) {
        const QList<QStringList> all = IniFile::ReadSections(path, names, buffer);
        // Results match the names by position, so the sizes must agree before the loop indexes
        // into them.
        ASSERT_EQ(all.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(all[i], IniFile::ReadSection(path, names[i], buffer)) << names[i].toStdString() << buffer;
    }
    EXPECT_EQ(IniFile::ReadSections(path, names).first(), QStringList{u"A=1"_qs});
    EXPECT_EQ(IniFile::ReadSections(path, names).at(2), QStringList{TestSupport::S("x=ソ")});
    // A missing file still gives one empty list for each name, so callers can index the result
    // without checking first.
    EXPECT_EQ(IniFile::ReadSections(Path("no-such.ini"), names), QList<QStringList>(names.size()));
}

// A value never adds lines to the file, and a name that would read back as another line or name is refused.
TEST(PrivateProfile, LineBreaksInValuesAndBadNamesNeverAddLines)
{
    const QString path = Path("B_system/PCB_SysEnv.ini");
    const QByteArray start = "[Printer]\r\nName=old\r\n\r\n[FAX]\r\nOfficeUseMode=0\r\n";
    WriteBytes(path, start);
    // If the line breaks were kept, this would add a key to [Printer] and a second [FAX] section
    // that sets the mode to 1.
    const QString injected = TestSupport::S("七商事\r\nInjected=1\r\n[FAX]\r\nOfficeUseMode=1");
    // The write succeeds, with each CRLF pair turned into a single blank, not two.
    EXPECT_TRUE(IniFile::WriteString(path, u"Printer"_qs, u"Name"_qs, injected));
    EXPECT_EQ(Show(ReadBytes(path)), Show(Sjis("[Printer]\r\nName=七商事 Injected=1 [FAX] OfficeUseMode=1\r\n\r\n"
                                               "[FAX]\r\nOfficeUseMode=0\r\n")));
    EXPECT_TRUE(IniFile::ReadString(path, u"Printer"_qs, u"Injected"_qs, u"none"_qs) == u"none"_qs);
    // The default of -1 tells a lost key apart from the stored 0.
    EXPECT_EQ(IniFile::ReadInt(path, u"FAX"_qs, u"OfficeUseMode"_qs, -1), 0);

    // Lone CR and LF, and a section's lines, the same way.
    WriteBytes(path, start);
    // CRLF, CR and LF each become one blank. Only the first "=" separates key and value, so the
    // later ones stay as plain text in the value of txtName.
    EXPECT_TRUE(IniFile::WriteSection(path, u"Items"_qs, {u"txtName=駅前\r\ncobClass=2\rchkKaku=1\nx"_qs}));
    EXPECT_EQ(IniFile::ReadSection(path, u"Items"_qs), QStringList{u"txtName=駅前 cobClass=2 chkKaku=1 x"_qs});

    // Names holding a line break, "=" or "]" write nothing.
    WriteBytes(path, start);
    // A "]" would end a header early, "=" would end a key early, and "[x]" would read back as a
    // header.
    for (const QString &bad : {u"a\r\nb"_qs, u"a\nb"_qs, u"a\rb"_qs, u"a=b"_qs, u"a]b"_qs, u"[x]"_qs}) {
        EXPECT_FALSE(IniFile::WriteString(path, bad, u"k"_qs, u"1"_qs)) << bad.toStdString();
        EXPECT_FALSE(IniFile::WriteString(path, u"S"_qs, bad, u"1"_qs)) << bad.toStdString();
        // The first entry is valid, yet "ok" must not be written either: one bad name refuses the
        // whole batch.
        EXPECT_FALSE(IniFile::WriteStrings(path, {{u"S"_qs, u"ok"_qs, u"1"_qs}, {u"S"_qs, bad, u"1"_qs}}));
        EXPECT_FALSE(IniFile::WriteSection(path, bad, {u"k=1"_qs})) << bad.toStdString();
        if (!bad.contains(u'=')) { // "a=b=1" is the key "a"
            EXPECT_FALSE(IniFile::WriteSection(path, u"S"_qs, {bad + u"=1"_qs})) << bad.toStdString();
        }
    }
    // One comparison is enough for the whole loop, because a single accepted write would have
    // changed these bytes.
    EXPECT_EQ(Show(ReadBytes(path)), Show(start));
}
