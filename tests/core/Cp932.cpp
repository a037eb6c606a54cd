#include "core/Cp932.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <QHash>
#include <gtest/gtest.h>

using TestSupport::Hex;

namespace {
std::string Show(const QByteArray &b)
{
    return b.toHex(' ').toStdString();
}
std::string Show(const QString &s)
{
    return s.toStdString();
}
} // namespace

TEST(Cp932, WindowsSymbolsAndExtensionKanjiRoundTrip)
{
    const QString text = QStringLiteral("～－①㈱髙﨑ﾊﾞｽ");
    const QByteArray bytes = Hex("81 60 81 7C 87 40 87 8A FB FC FA B1 CA DE BD");
    EXPECT_EQ(Show(Cp932::Encode(text)), Show(bytes));
    EXPECT_EQ(Show(Cp932::Decode(bytes)), Show(text));
    // The NEC-selected copy decodes to the same kanji; encoding always gives the IBM code.
    EXPECT_EQ(Show(Cp932::Decode(Hex("EE E0"))), "髙");
    EXPECT_EQ(Show(Cp932::Decode(Hex("FB FC"))), "髙");
    // The wave dash of JIS text and the minus sign take the codes of their full-width look-alikes.
    EXPECT_EQ(Show(Cp932::Encode(QStringLiteral("\u301C\u2212"))), "81 60 81 7c");
}

// Where a character has several codes, encoding picks as Windows does: JIS X 0208 over NEC row 13, NEC row 13
// over the IBM extension, the IBM extension over the NEC-selected IBM rows; every other code round-trips.
TEST(Cp932, EveryDoubleByteCodeEncodesToWindowsChoice)
{
    auto rank = [](int lead) { return lead == 0xED || lead == 0xEE ? 3 : lead >= 0xFA ? 2 : lead == 0x87 ? 1 : 0; };
    QHash<QString, int> best;
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QString c = Cp932::Decode(QByteArray(1, char(lead)) + char(trail));
            if (c.size() != 1 || c == QStringLiteral("\uFFFD"))
                continue;
            ++codes;
            const int code = (lead << 8) | trail;
            auto it = best.find(c);
            if (it == best.end() || rank(lead) < rank(*it >> 8))
                best[c] = code;
        }
    }
    EXPECT_GT(codes, 7000); // the converter's table is really there
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        const QByteArray expected = QByteArray(1, char(it.value() >> 8)) + char(it.value() & 0xFF);
        ASSERT_EQ(Show(Cp932::Encode(it.key())), Show(expected)) << it.key().toStdString();
    }
}

TEST(Cp932, DecodeResyncsAfterBadBytes)
{
    struct Case
    {
        const char *bytes;
        QString text;
    } cases[] = {
        {"41 81", QStringLiteral("A\uFFFD")},         // lead byte cut off at the end
        {"81 20 41", QStringLiteral("\uFFFD A")},     // trail out of range: the lead alone is bad
        {"85 40 82 A0", QStringLiteral("\uFFFD@あ")}, // unassigned double-byte code
        {"80 A0 FD FE FF", QStringLiteral("\u0080\uF8F0\uF8F1\uF8F2\uF8F3")}, // Windows' extra single bytes
        {"5C 7E 00 0D 0A", QStringLiteral("\\~") + QChar(0) + QStringLiteral("\r\n")},
        {"F0 40 F9 FC", QStringLiteral("\uE000\uE757")}, // user-defined area
    };
    for (const auto &c : cases) {
        const QByteArray b = Hex(c.bytes);
        EXPECT_EQ(Show(Cp932::Decode(b)), Show(c.text)) << c.bytes;
        if (!c.text.contains(QChar(0xFFFD))) {
            EXPECT_EQ(Show(Cp932::Encode(c.text)), Show(b)) << c.bytes;
        }
    }
}

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMark)
{
    const QString text = QStringLiteral("a😀b\u00E9") + QChar(0xD800) + QStringLiteral("c");
    bool all = true;
    EXPECT_EQ(Cp932::Encode(text, &all), QByteArray("a?b??c"));
    EXPECT_FALSE(all);
    EXPECT_FALSE(Cp932::EncodeStrict(text).has_value());
    EXPECT_FALSE(Cp932::IsMappable(text));
    EXPECT_EQ(Cp932::ByteLength(text), 6);
    EXPECT_EQ(Cp932::EncodeStrict(QStringLiteral("物件")).value(), Hex("95 A8 8C 8F"));
    EXPECT_TRUE(Cp932::IsMappable(QString()));
}

TEST(Cp932, LeftBytesNeverSplitsACharacter)
{
    struct Case
    {
        QString text;
        int n;
        QString left;
    } cases[] = {
        {QStringLiteral("aあb"), 2, QStringLiteral("a")},
        {QStringLiteral("aあb"), 3, QStringLiteral("aあ")},
        {QStringLiteral("ﾊﾞｽ"), 2, QStringLiteral("ﾊﾞ")},
        {QStringLiteral("あ"), 1, QString()},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
        {QStringLiteral("a😀b"), 2, QStringLiteral("a😀")},
        {QStringLiteral("髙"), 9, QStringLiteral("髙")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Show(Cp932::LeftBytes(c.text, c.n)), Show(c.left)) << Show(c.text) << " " << c.n;
        EXPECT_LE(Cp932::ByteLength(Cp932::LeftBytes(c.text, c.n)), qMax(c.n, 0));
    }
    EXPECT_EQ(Cp932::ByteLength(QStringLiteral("aｱあ①")), 6);
}

TEST(Cp932, SplitLinesTakesEveryLineEnd)
{
    struct Case
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a\r\nb\nc\rd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("\n\r\n"), {QString(), QString()}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Cp932::SplitLines(c.text), c.lines) << Show(c.text);
}

// The line reader gives the lines SplitLines gives, one at a time, also where a CR LF straddles its 64 KB reads, and
// tells a line without its line break, bytes of no character, and a read that fails (EIO, which the kernel gives
// for a process's own unmapped memory at offset 0); ReadTextFile no longer takes a failed read for a whole file.
TEST(Cp932, LineReaderTellsCutLinesBadBytesAndFailedReads)
{
    const QString path = TestSupport::AppDir() + QStringLiteral("lines.txt");
    TestSupport::WriteBytes(path, QByteArray(65535, 'a') + "\r\nb\rc\nd\x85\x40\r\n\r\ne");
    Cp932::LineReader in(path);
    ASSERT_TRUE(in.Open());
    QStringList lines;
    QList<bool> bad, ended;
    QString line;
    while (in.Next(line)) {
        lines << line;
        bad << in.HadBadBytes();
        ended << in.LineEnded();
    }
    EXPECT_FALSE(in.ReadFailed());
    EXPECT_EQ(lines, QStringList({QString(65535, u'a'), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("d\uFFFD@"), QString(), QStringLiteral("e")}));
    EXPECT_EQ(bad, QList<bool>({false, false, false, true, false, false}));
    EXPECT_EQ(ended, QList<bool>({true, true, true, true, true, false}));
    EXPECT_EQ(in.LineNumber(), 6);

    Cp932::LineReader failing(QStringLiteral("/proc/self/mem"));
    ASSERT_TRUE(failing.Open());
    EXPECT_FALSE(failing.Next(line));
    EXPECT_TRUE(failing.ReadFailed());
    QString text;
    EXPECT_FALSE(Cp932::ReadTextFile(QStringLiteral("/proc/self/mem"), text));
}

// The national postal lists (CP932 kanji, kana and half-width kana throughout) never read as UTF-8 text; the
// same lines saved as UTF-8 all do, and a line of ASCII or of Latin letters alone never does.
TEST(Cp932, LineReaderTellsUtf8LinesFromShiftJis)
{
    const QString utf8Path = TestSupport::AppDir() + QStringLiteral("utf8.csv");
    QString line;
    for (const char *file : {"postal/ken_all.csv", "postal/jigyosyo.csv"}) {
        SCOPED_TRACE(file);
        Cp932::LineReader in(TestSupport::SharedData(QString::fromLatin1(file)));
        ASSERT_TRUE(in.Open());
        QByteArray asUtf8;
        qint64 taken = 0, lines = 0;
        while (in.Next(line)) {
            ++lines;
            taken += in.LooksUtf8();
            if (lines % 97 == 0)
                asUtf8 += line.toUtf8() + "\r\n";
        }
        EXPECT_GT(lines, 20000);
        EXPECT_EQ(taken, 0);
        TestSupport::WriteBytes(utf8Path, asUtf8);
        Cp932::LineReader back(utf8Path);
        ASSERT_TRUE(back.Open());
        qint64 utf8 = 0, backLines = 0;
        while (back.Next(line)) {
            ++backLines;
            utf8 += back.LooksUtf8() && back.IsUtf8();
        }
        EXPECT_EQ(utf8, backLines);
    }
    const struct
    {
        QByteArray bytes;
        bool valid, looks;
    } cases[] = {
        {"\"1\",\"abc\"", true, false},
        {"caf\xC3\xA9", true, false},             // é: UTF-8, yet nothing CP932 would misread as kana or kanji
        {"\xE6\x9D\xB1\xE4\xBA\xAC", true, true}, // 東京
        {"\x93\x8C\x8B\x9E", false, false},       // 東京 in CP932
        {"\xC3\xA7\xB1", false, false},           // ﾃｧｱ: half-width kana
        {"\xE0\x80\x80", false, false},           // an overlong form
        {"\xED\xA0\x80", false, false},           // a surrogate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Show(c.bytes));
        TestSupport::WriteBytes(utf8Path, c.bytes + "\r\n");
        Cp932::LineReader in(utf8Path);
        ASSERT_TRUE(in.Open());
        ASSERT_TRUE(in.Next(line));
        EXPECT_EQ(in.IsUtf8(), c.valid);
        EXPECT_EQ(in.LooksUtf8(), c.looks);
    }
    // Read as UTF-8, a UTF-8 line keeps its text.
    TestSupport::WriteBytes(utf8Path, QByteArray("\xE6\x9D\xB1\xE4\xBA\xAC\r\n"));
    Cp932::LineReader in(utf8Path);
    ASSERT_TRUE(in.Open());
    in.SetUtf8(true);
    ASSERT_TRUE(in.Next(line));
    EXPECT_EQ(line, QStringLiteral("東京"));
    EXPECT_FALSE(in.HadBadBytes());
}

// A line past the reader's bound ends the reading as a failed read, wherever its end falls against the 64 KB reads;
// the lines before it come as usual, and a line of the bound's length is still whole.
TEST(Cp932, ALineLongerThanTheBoundEndsTheReading)
{
    const QString path = TestSupport::AppDir() + QStringLiteral("long.txt");
    constexpr qsizetype bound = 100000;
    struct Case
    {
        QByteArray tail;
        bool tooLong;
    };
    for (const Case &c :
         {Case{QByteArray(bound, 'x') + "\r\nz", false}, Case{QByteArray(bound + 1, 'x') + "\r\nz", true},
          Case{QByteArray(bound + 1, 'x'), true}, Case{QByteArray(3 * bound, 'x'), true}}) {
        TestSupport::WriteBytes(path, "first\r\n" + c.tail);
        Cp932::LineReader in(path, bound);
        ASSERT_TRUE(in.Open());
        QString line;
        ASSERT_TRUE(in.Next(line));
        EXPECT_EQ(line, QStringLiteral("first"));
        EXPECT_EQ(in.Next(line), !c.tooLong) << c.tail.size();
        EXPECT_EQ(in.ReadFailed(), c.tooLong);
        EXPECT_EQ(in.LineTooLong(), c.tooLong);
        if (c.tooLong) {
            EXPECT_FALSE(in.Next(line));
        }
    }
    Cp932::LineReader in(path, bound);
    ASSERT_TRUE(in.Open());
    QString line;
    while (in.Next(line)) {
    }
    EXPECT_TRUE(in.FailureDescription().endsWith(QStringLiteral("を超えているため読み込めません。")));
    EXPECT_EQ(Cp932::LineReader(path).FailureDescription(), Err::StandardDescription(57));
}

TEST(Cp932, AppendLineWritesCrlfInTheCodePage)
{
    const QString path = TestSupport::AppDir() + QStringLiteral("log.txt");
    QString text;
    EXPECT_FALSE(Cp932::ReadTextFile(path, text));
    ASSERT_TRUE(Cp932::AppendLine(path, QStringLiteral("髙橋")));
    ASSERT_TRUE(Cp932::AppendLine(path, QStringLiteral("～")));
    EXPECT_EQ(Show(TestSupport::ReadBytes(path)), Show(Hex("FB FC 8B B4 0D 0A 81 60 0D 0A")));
    ASSERT_TRUE(Cp932::ReadTextFile(path, text));
    EXPECT_EQ(Show(text), "髙橋\r\n～\r\n");
    EXPECT_FALSE(Cp932::AppendLine(path + QStringLiteral("/x.txt"), QStringLiteral("a")));
}
