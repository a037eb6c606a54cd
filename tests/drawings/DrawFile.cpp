// The drawing file and its items, and the bit-order flag set.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "drawings/cDrawObject.h"
#include "drawings/cLBitOrder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

// Writes and reads drawing files through cDrawObject, then checks the in-memory collection and the
// cLBitOrder flag set. fixture() finds a sample file in the source tree, copied() puts a writable
// copy into the test's program folder and opened() loads a file into a new cDrawObject, so samples
// are never written to. Written files are compared as raw bytes. Failures are checked by error
// number, which ErrorOf returns from the call it is given.
QString fixture(const char *name)
{
    return TestSupport::SourcePath(QStringLiteral("tests/drawings/fixtures/")) + QLatin1String(name);
}

// A copy of a fixture in the test's program folder.
QString copied(const char *name)
{
    const QString to = TestSupport::AppDir() + QLatin1String(name);
    // QFile::copy does not overwrite, so a copy left from before has to go first.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(fixture(name), to));
    // The copy takes over the sample's permissions; if the source tree is read-only, it could not
    // be changed otherwise.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return to;
}

cDrawObject opened(const QString &file, bool drop = false)
{
    cDrawObject o;
    // Relative File entries are resolved against this folder, so it is set before the reading.
    o.SetAPLSourcePath(TestSupport::AppDir());
    o.SetFileName(file);
    o.ReadDrawFile(drop);
    return o;
}

TEST(DrawFile, ReadsSkipsUnknownTypesAndWritesBackByteForByte)
{
    const QString file = copied("drawing.txt");
    cDrawObject o = opened(file);
    EXPECT_EQ(o.Options(), 5);
    ASSERT_EQ(o.Count(), 2);
    const auto image = o.Item(QStringLiteral("1"));
    const auto text = o.Item(QStringLiteral("2"));
    EXPECT_EQ(image->ObjectType(), 0);
    EXPECT_EQ(image->Path(), TestSupport::AppDir() + QStringLiteral("B_Jpeg/4/k5p4.jpg"));
    EXPECT_EQ(image->dstLeft(), 1417.5f);
    EXPECT_TRUE(image->Flags());
    EXPECT_EQ(image->Name(), S("写真"));
    EXPECT_EQ(text->ObjectType(), 1);
    EXPECT_EQ(text->Text(), S("会社名"));
    EXPECT_EQ(text->Path(), S("ＭＳ 明朝"));
    EXPECT_EQ(text->Size(), 8);
    EXPECT_EQ(text->dstWidth(), 15.0f);
    EXPECT_EQ(text->Number(), -1);
    EXPECT_EQ(text->Name(), QString());
    EXPECT_EQ(text->Index(), 2);

    o.WriteDrawFile();
    // The expected bytes are a sample of their own, not the file that was read.
    EXPECT_EQ(TestSupport::ReadBytes(file), TestSupport::ReadBytes(fixture("drawing-written.txt")));
}

TEST(DrawFile, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    const QString file = copied("drawing.txt");
    const QByteArray before = TestSupport::ReadBytes(file);
    cDrawObject o = opened(file);
    // Raises an error when the Global section is reached, as a write that breaks off would. The
    // error must come out of WriteDrawFile with its number intact.
    cDrawObject::SetWriteStepHook([](const QString &section) {
        if (section == QStringLiteral("Global"))
            Err::Raise(61);
    });
    EXPECT_EQ(TestSupport::ErrorOf([&] { o.WriteDrawFile(); }), 61);
    // The hook is static: left in place, it would also stop the second write below and those of
    // later tests.
    cDrawObject::SetWriteStepHook({});
    EXPECT_EQ(TestSupport::ReadBytes(file), before);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    const QStringList left = QDir(TestSupport::AppDir()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(TestSupport::SameList(left, {QStringLiteral("drawing.txt")}));

    // A read-only file is replaced as well.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    o.WriteDrawFile();
    EXPECT_EQ(TestSupport::ReadBytes(file), TestSupport::ReadBytes(fixture("drawing-written.txt")));
}

TEST(DrawFile, PathsBreaksAndLongValuesRoundTrip)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("band.dcf");
    cDrawObject o;
    o.SetAPLSourcePath(TestSupport::AppDir());
    o.SetFileName(file);
    auto outside = o.Add(QStringLiteral("1"), QString());
    outside->SetObjectType(0);
    outside->SetPath(QStringLiteral("/srv/pictures/Logo.bmp"));
    auto inside = o.Add(QStringLiteral("2"), QString());
    inside->SetObjectType(0);
    // The program folder compared ignoring case and separator.
    inside->SetPath(TestSupport::AppDir().toUpper() + QStringLiteral("B_Icon/Logo.bmp"));
    auto text = o.Add(QStringLiteral("3"), QString());
    text->SetObjectType(1);
    // 1500 characters of two bytes each in code page 932 make a value of 3000 bytes before the
    // line break. The break is stored as || so that the text stays on one line of the file.
    const QString longText = QString(1500, QChar(u'あ')) + QStringLiteral("\r\n") + S("二行目");
    text->SetText(longText);
    o.WriteDrawFile();

    QString raw;
    ASSERT_TRUE(Cp932::ReadTextFile(file, raw));
    EXPECT_TRUE(raw.contains(QStringLiteral("File=/srv/pictures/Logo.bmp\r\n")));
    EXPECT_TRUE(raw.contains(QStringLiteral("File=B_Icon\\Logo.bmp\r\n")));
    EXPECT_TRUE(raw.contains(S("||二行目")));

    cDrawObject back = opened(file);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Item(1)->Path(), QStringLiteral("/srv/pictures/Logo.bmp"));
    // The item was given an upper-case folder, but the file holds just the part below it. Reading
    // puts the current program folder in front, with its own spelling.
    EXPECT_EQ(back.Item(2)->Path(), TestSupport::AppDir() + QStringLiteral("B_Icon/Logo.bmp"));
    EXPECT_EQ(back.Item(3)->Text(), longText);

    // Editors drop the images whose files are missing; a file present in another letter case is found.
    QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_Icon"));
    TestSupport::WriteBytes(TestSupport::AppDir() + QStringLiteral("B_Icon/logo.BMP"), "x");
    // The picture under /srv is missing and is dropped. Logo.bmp is found as logo.BMP, and the
    // path takes the spelling on disk.
    cDrawObject editor = opened(file, true);
    ASSERT_EQ(editor.Count(), 2);
    EXPECT_EQ(editor.Item(1)->Path(), TestSupport::AppDir() + QStringLiteral("B_Icon/logo.BMP"));
    // The text was object 3 in the file; the keys run on without a gap after the drop.
    EXPECT_EQ(editor.Item(2)->Key(), QStringLiteral("2"));
}

// A drawing of many objects reads each from its own section, past the reader's batches of sections.
TEST(DrawFile, ManyObjectsReadBackInOrder)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("many.dcf");
    cDrawObject o;
    o.SetFileName(file);
    for (int k = 1; k <= 600; ++k) {
        auto text = o.Add(QString::number(k), QString());
        text->SetObjectType(1);
        text->SetText(QStringLiteral("t%1").arg(k));
        text->SetdstLeft(float(k));
    }
    o.WriteDrawFile();
    cDrawObject back = opened(file);
    ASSERT_EQ(back.Count(), 600);
    // Looks at both ends and at the neighbours on either side of 256 and 512, where a slip between
    // two batches would show.
    for (int k : {1, 256, 257, 512, 513, 600}) {
        EXPECT_EQ(back.Item(k)->Text(), QStringLiteral("t%1").arg(k)) << k;
        EXPECT_EQ(back.Item(k)->dstLeft(), float(k)) << k;
    }
}

TEST(DrawFile, ReadErrors)
{
    cDrawObject none;
    // Without a file name, both reading and writing fail with 17.
    EXPECT_EQ(TestSupport::ErrorOf([&] { none.ReadDrawFile(false); }), 17);
    EXPECT_EQ(TestSupport::ErrorOf([&] { none.WriteDrawFile(); }), 17);

    const QString file = TestSupport::AppDir() + QStringLiteral("bad.txt");
    // Object-2 is an image whose Left is empty, which cannot be read as a number. Reading stops
    // there, so Object-3 is never added.
    TestSupport::WriteBytes(file, "[Global]\r\nCount=3\r\n[Object-1]\r\nObjectType=1\r\n[Object-2]\r\nObjectType=0\r\n"
                                  "Left=\r\n[Object-3]\r\nObjectType=1\r\n");
    cDrawObject o;
    o.SetFileName(file);
    EXPECT_EQ(TestSupport::ErrorOf([&] { o.ReadDrawFile(false); }), 13);
    EXPECT_EQ(o.Count(), 2); // the failing image stays, added before its fields were read
    // A position past the end and an unknown key fail with different numbers, 9 and 5.
    EXPECT_EQ(TestSupport::ErrorOf([&] { o.Item(7); }), 9);
    EXPECT_EQ(TestSupport::ErrorOf([&] { o.Item(QStringLiteral("x")); }), 5);

    cDrawObject missing;
    missing.SetFileName(TestSupport::AppDir() + QStringLiteral("none.txt"));
    // A file that does not exist is no error and gives an empty drawing.
    missing.ReadDrawFile(false);
    EXPECT_EQ(missing.Count(), 0);
}

TEST(DrawCollection, RelocateMarksAndSerialsContinue)
{
    cDrawObject o;
    const int orders[] = {5, 2, 9};
    for (int i = 0; i < 3; ++i)
        o.Add(QString::number(i + 1), QString())->SetOrder(orders[i]);
    o.Item(1)->SetAction(0);
    o.Item(2)->SetAction(0);
    // Item 3 keeps Action -1 (every bit set): marking leaves it so, and it counts in neither total.
    EXPECT_EQ(o.Relocate(1), 0);
    EXPECT_EQ(o.Item(1)->Order(), 2);
    EXPECT_EQ(o.Item(2)->Order(), 1);
    EXPECT_EQ(o.Item(3)->Order(), 3);
    EXPECT_EQ(o.Item(1)->Action(), 1);
    EXPECT_EQ(o.Item(3)->Action(), -1);
    EXPECT_EQ(o.TotalActionCount(), 2);
    EXPECT_EQ(o.ValidActionCount(), 2);
    EXPECT_EQ(o.MaxProperty(1), 3);

    // Sorts the items by their order, so positions now follow the stacking while the keys stay
    // with their items.
    o.Replace(1);
    EXPECT_EQ(o.Item(1)->Key(), QStringLiteral("2"));
    EXPECT_EQ(o.Item(3)->Key(), QStringLiteral("3"));

    // Numbers close their gaps from the base number up.
    const int numbers[] = {0, 3, 5, 5};
    cDrawObject n;
    for (int i = 0; i < 4; ++i)
        n.Add(QString::number(i + 1), QString())->SetNumber(numbers[i]);
    EXPECT_EQ(n.Relocate(0), 0);
    QList<int> got;
    for (const auto &i : n.Items())
        got << i->Number();
    EXPECT_EQ(got, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(n.MaxProperty(0), 3);

    o.Clear();
    // Three items were added before, and Clear does not restart the serial, so this one is the
    // fourth. Once Remove has taken out the only item, the serial begins at 1 again.
    EXPECT_EQ(o.Add(QString(), QString())->Index(), 4);
    o.Remove(1);
    EXPECT_EQ(o.Add(QString(), QString())->Index(), 1);
}

TEST(DrawCollection, HitTestAndFind)
{
    cDrawObject o;
    auto back = o.Add(QStringLiteral("1"), S("ロゴ"));
    back->SetPath(QStringLiteral("a"));
    back->SetOrder(2);
    back->SetdstWidth(100);
    back->SetdstHeight(100);
    auto front = o.Add(QStringLiteral("2"), QString());
    front->SetPath(QStringLiteral("b"));
    front->SetOrder(1);
    front->SetdstLeft(50);
    front->SetdstWidth(50);
    front->SetdstHeight(50);
    // The margin is 0 here, so the edge itself belongs to the item.
    EXPECT_EQ(o.HitTest(100, 100, 0), back); // the bottom-right corner is inside
    // Both items cover this point. The one with the lower Order wins, though it was added later.
    EXPECT_EQ(o.HitTest(60, 10, 0), front);
    // The right edge is at 100, so a margin of 2 reaches to 102 and misses 103.
    EXPECT_EQ(o.HitTest(103, 10, 2), nullptr);
    // Selector 1 looks up the name, ignoring blanks around the text.
    EXPECT_EQ(o.FindItem(1, S(" ロゴ ")), back);
    EXPECT_EQ(o.FindItem(3, 2), front);
    EXPECT_EQ(o.FindItem(9, QStringLiteral("x")), nullptr); // another selector compares with ""
    EXPECT_EQ(o.FindItem(9, QString()), back);
}

TEST(DrawBitOrder, ValueBitsAndExtract)
{
    cLBitOrder b;
    // 5 is binary 101, so bits 0 and 2 are set.
    b.SetValue(5);
    EXPECT_EQ(b.Extract(0), 1);
    EXPECT_EQ(b.Extract(1), 0);
    b.SetBit(1, 1);
    EXPECT_EQ(b.Bit(1), 1);
    EXPECT_EQ(b.Extract(1), 0); // the number is not read again until Value is
    // Value builds the number from the bits, 5 + 2 = 7, and Extract works on that number from then
    // on.
    EXPECT_EQ(b.Value(), 7);
    EXPECT_EQ(b.Extract(1), 1);

    b.SetBit(40, 1);
    // Bit 40 can be stored, but Value leaves it out.
    EXPECT_EQ(b.Value(), 7);
    EXPECT_EQ(b.Bit(31), 0);
    EXPECT_EQ(b.Bit(255), 0);
    EXPECT_EQ(b.Bit(-255), 1); // positions are bytes: -255 is position 1

    b.SetValue(-1);
    EXPECT_EQ(b.Bit(30), 1);
    // The bits 0 to 30 add up to 2147483647. The sign is not kept, so -1 does not come back.
    EXPECT_EQ(b.Value(), 2147483647);
    // A bit is stored as given, not cut to 0 or 1. Here 2 * 2^30 = 2^31 no longer fits a signed
    // 32-bit number, so Value fails with 6.
    b.SetBit(30, 2);
    EXPECT_EQ(TestSupport::ErrorOf([&] { b.Value(); }), 6);
}

} // namespace
