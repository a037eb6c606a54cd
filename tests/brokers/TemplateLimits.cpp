// Templates from outside: a small file that inflates to far more than any template, a flood of parts, and names
// in the settings that lead out of B_Temp/.
#include "brokers/cAgentSave.h"
#include "brokers/cOoxmlPackage.h"
#include "brokers/mFaxDocument.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/PathGuard.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/SysLib.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>
#include <zip.h>

using TestSupport::S;

namespace {

struct Entry
{
    const char *name;
    qint64 size; // bytes of zeros
};

// A zip archive of entries of zeros, deflated; the zeros are calloc'd pages that are never written, so making it
// costs the test no memory.
QString MakeZip(const QString &path, const QList<Entry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    std::vector<void *> buffers;
    for (const Entry &e : entries) {
        void *zeros = std::calloc(size_t(qMax<qint64>(e.size, 1)), 1);
        buffers.push_back(zeros);
        zip_source_t *src = zip_source_buffer(z, zeros, zip_uint64_t(e.size), 0);
        const zip_int64_t at = zip_file_add(z, e.name, src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(at, 0);
        zip_set_file_compression(z, zip_uint64_t(at), ZIP_CM_DEFLATE, 1);
    }
    EXPECT_EQ(zip_close(z), 0);
    for (void *b : buffers)
        std::free(b);
    return path;
}

// The highest resident size since the last reset, in bytes.
qint64 PeakResident()
{
    QFile f(S("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}
void ResetPeakResident()
{
    QFile f(S("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A .docx of about a megabyte whose document part inflates to 200 MB: refused with the limit named, within
// 100 MB of memory.
TEST(TemplateLimits, AnInflatedTemplateIsRefusedWithinAHundredMegabytes)
{
    const QString bomb = MakeZip(TestSupport::AppDir() + S("Fax_M.docx"),
                                 {{"[Content_Types].xml", 10}, {"_rels/.rels", 10}, {"word/document.xml", 200 << 20}});
    EXPECT_LT(QFileInfo(bomb).size(), 3 << 20);
    ResetPeakResident();
    const qint64 before = PeakResident();
    cOoxmlPackage package;
    EXPECT_FALSE(package.Read(bomb));
    EXPECT_EQ(package.Refusal(), S("展開すると 32 MB を超える部品があります。(word/document.xml)"));
    EXPECT_TRUE(package.Names().isEmpty());
    const QString message = [&] {
        try {
            mFaxDocument::Make(bomb, {}, {}, TestSupport::AppDir() + S("out.docx"));
        } catch (const TvError &e) {
            return e.Description();
        }
        return QString();
    }();
    EXPECT_EQ(message, S("FAX用紙を読み込めません。\r\n展開すると 32 MB を超える部品があります。(word/document.xml)"));
    EXPECT_FALSE(QFile::exists(TestSupport::AppDir() + S("out.docx")));
    if (before > 0) {
        EXPECT_LT(PeakResident() - before, qint64(100) << 20);
    }
}

TEST(TemplateLimits, TooManyPartsOrTooMuchAltogetherIsRefused)
{
    QList<Entry> many;
    QList<QByteArray> names;
    for (int i = 0; i <= cOoxmlPackage::kMaxEntries; ++i)
        names << QByteArray("xl/media/p") + QByteArray::number(i);
    for (const QByteArray &n : names)
        many.append({n.constData(), 1});
    cOoxmlPackage package;
    EXPECT_FALSE(package.Read(MakeZip(TestSupport::AppDir() + S("many.xlsx"), many)));
    EXPECT_EQ(package.Refusal(), S("部品の数が 2000 を超えています。"));

    EXPECT_FALSE(package.Read(
        MakeZip(TestSupport::AppDir() + S("big.xlsx"), {{"a", 22 << 20}, {"b", 22 << 20}, {"c", 22 << 20}})));
    EXPECT_EQ(package.Refusal(), S("展開すると合わせて 64 MB を超えます。"));

    // Within the limits the parts are read, and a file that is no archive is refused without a limit named.
    EXPECT_TRUE(package.Read(MakeZip(TestSupport::AppDir() + S("ok.xlsx"), {{"a", 20 << 20}, {"b", 10}})));
    EXPECT_EQ(package.Part(S("a")).size(), 20 << 20);
    EXPECT_EQ(package.Refusal(), QString());
    TestSupport::WriteBytes(TestSupport::AppDir() + S("plain.xlsx"), "not a zip");
    EXPECT_FALSE(package.Read(TestSupport::AppDir() + S("plain.xlsx")));
    EXPECT_EQ(package.Refusal(), QString());
}

TEST(TemplateLimits, TemplateNamesThatLeaveTheTempFolderAreRefused)
{
    struct Case
    {
        const char *name;
        bool inside;
    } const cases[] = {
        {"Fax_M.docx", true},
        {"用紙/Fax_M.docx", true},
        {"..", false},
        {"../B_db/Q7KapDB.db", false},
        {"a\\..\\..\\x.docx", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\f.docx", false},
        {"C:\\f.docx", false},
        {"~/f.docx", false},
        {"a..b.docx", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PathGuard::StaysInside(S(c.name)), c.inside) << c.name;

    const QString dat = gAppPath + S("B_system/B_SysDat.ini");
    TestSupport::WriteBytes(dat, "[YousiNini]\r\nMoto=../../etc/passwd\r\nKyaku=Fax_K2.docx\r\n"
                                 "[FAX]\r\nFaxTemplate=/etc/passwd\r\nFaxTemplate_Owner=Owner.xlsx\r\n");
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), QString());
    EXPECT_EQ(SysLib::GetFaxTemplateFile(1), S("Fax_K2.docx"));
    EXPECT_EQ(cAgentSave::ReadFaxSettings(0).templateName, QString());
    EXPECT_EQ(cAgentSave::ReadFaxSettings(2).templateName, S("Owner.xlsx"));
}

} // namespace
