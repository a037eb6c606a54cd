/*
 * Moves the image settings between an INI file and the structures the program works with. Reading
 * fills a JPEG parameter set or the tool settings, with a default for each key. Writing first
 * gathers all values as a list of entries and then hands the list over in one WriteStrings call,
 * whose result goes back to the caller. Key names are spelled out on both sides, so a renamed key
 * has to change in the reader and the writer together.
 */
#include "images/processing/mImageSettings.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/VbCompat.h"

namespace mImageSettings {
namespace {
const QString kSection = QStringLiteral("ImageProperty");

// Slots 3 and 10 have no switches of their own. Reading and writing both ask here, so the two
// loops skip the same slots.
bool perSlot(int slot)
{
    return slot != 3 && slot != 10;
}
} // namespace

QString SettingsFile()
{
    // The parts are joined as they are, so gAppPath has to end with a separator. The number is
    // asked for at each call, and the path follows a change of it.
    return gAppPath + QStringLiteral("B_system/B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini");
}

// Reads one parameter set by its key, MASTER or a key such as PARAMS1 whose text after the sixth
// character is the suffix of its INI keys.
cJpegParams ReadParams(const QString &ini, const QString &key)
{
    auto readInt = [&](const QString &k, int def) { return IniFile::ReadInt(ini, kSection, k, def); };
    cJpegParams p;
    p.Key = key;
    QString suffix;
    if (key != QStringLiteral("MASTER")) {
        p.Name = key.mid(6);
        // A set that was not applied keeps an empty suffix and so takes the master's values,
        // though Key and Name still name the set. With JpegParamsApplied1 at 1, PARAMS1 reads
        // JpegQuantum1; otherwise it reads JpegQuantum.
        if (readInt(QStringLiteral("JpegParamsApplied") + p.Name, 0) != 0)
            suffix = p.Name;
    }
    p.SavePriority = qint16(readInt(QStringLiteral("SavePriority") + suffix, 1));
    p.JpegQuantum = qint16(readInt(QStringLiteral("JpegQuantum") + suffix, 75));
    // Bounded before the cast, because 40000 would turn into -25536 in a qint16.
    p.JpegFileSize = qint16(qBound(0, readInt(QStringLiteral("JpegFileSize") + suffix, 100), 32767));
    p.JpegProgressive = qint16(readInt(QStringLiteral("JpegProgressive") + suffix, 0));
    p.JpegSubsamp = 2;
    return p;
}

void ReadSettings(const QString &ini, cImageCtl::Settings &s)
{
    auto readInt = [&](const QString &key, int def) { return IniFile::ReadInt(ini, kSection, key, def); };
    s.AspectResize = readInt(QStringLiteral("AspectResize"), 0);
    s.NotResize = readInt(QStringLiteral("NotResize"), 1);
    s.SelectResize = readInt(QStringLiteral("SelectResize"), 1);
    // Only negative numbers are caught here; an index past the end of the list is met by
    // mImageProcessRules::FixedSize, which takes item 0.
    s.FixedSize = qMax(0, readInt(QStringLiteral("FixedSize"), 0));
    s.SpecWidth = readInt(QStringLiteral("SpecWidth"), 640);
    s.SpecHeight = readInt(QStringLiteral("SpecHeight"), 640);
    // The ratio has a fraction, so it is read as text and converted rather than read with ReadInt.
    s.RatioSize = Vb::Val(IniFile::ReadString(ini, kSection, QStringLiteral("RatioSize"), QStringLiteral("1")));
    s.SourceResize = readInt(QStringLiteral("SourceResize"), 1);
    s.FontName = IniFile::ReadString(ini, kSection, QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"));
    s.FontSize = readInt(QStringLiteral("FontSize"), 9);
    s.FontBold = readInt(QStringLiteral("FontBold"), 0) != 0;
    s.FontItalic = readInt(QStringLiteral("FontItalic"), 0) != 0;
    s.FontUnderline = readInt(QStringLiteral("FontUnderline"), 0) != 0;
    s.FontStrikeOut = readInt(QStringLiteral("FontStrikeOut"), 0) != 0;
    s.SecretString = IniFile::ReadString(ini, kSection, QStringLiteral("SecretString"), {});
    s.SecretOpacity = readInt(QStringLiteral("SecretOpacity"), 30);
    s.SecretBorder = readInt(QStringLiteral("SecretBorder"), 0);
    s.SecretAlign = readInt(QStringLiteral("SecretAlign"), 0);
    s.SecretAlignPos = readInt(QStringLiteral("SecretAlignPos"), 0);
    s.SecretAlignWidth = readInt(QStringLiteral("SecretAlignWidth"), 100);
    s.SecretAlignHeight = readInt(QStringLiteral("SecretAlignHeight"), 100);
    // Slots run from 0 to 28 inclusive. The fields of a skipped slot keep what the caller had in
    // them.
    for (int j = 0; j <= 28; ++j) {
        if (!perSlot(j))
            continue;
        s.ResizeSet[j] =
            IniFile::ReadInt(ini, QStringLiteral("ResizeSet"), QStringLiteral("ResSet") + QString::number(j), 0);
        s.SecretSet[j] =
            IniFile::ReadInt(ini, QStringLiteral("SecretSet"), QStringLiteral("Set") + QString::number(j), 0);
    }
}

// The counterpart of ReadSettings: it builds the entries without touching the file, so they can be
// joined with others before one write.
QList<IniFile::Entry> ToolEntries(const cImageCtl::Settings &s)
{
    QList<IniFile::Entry> out;
    const auto put = [&](const QString &section, const QString &key, const QString &value) {
        out << IniFile::Entry{section, key, value};
    };
    const auto number = [](qint64 v) { return QString::number(v); };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put(kSection, QStringLiteral("AspectResize"), number(s.AspectResize));
    put(kSection, QStringLiteral("NotResize"), number(s.NotResize));
    put(kSection, QStringLiteral("SelectResize"), number(s.SelectResize));
    put(kSection, QStringLiteral("FixedSize"), number(s.FixedSize));
    put(kSection, QStringLiteral("SpecWidth"), number(s.SpecWidth));
    put(kSection, QStringLiteral("SpecHeight"), number(s.SpecHeight));
    // One decimal is kept, so 0.33 is stored as 0.3. QString::number writes a point whatever the
    // system's locale.
    put(kSection, QStringLiteral("RatioSize"), QString::number(s.RatioSize, 'f', 1));
    put(kSection, QStringLiteral("SourceResize"), number(s.SourceResize));
    put(kSection, QStringLiteral("FontName"), s.FontName);
    put(kSection, QStringLiteral("FontSize"), number(s.FontSize));
    put(kSection, QStringLiteral("FontBold"), flag(s.FontBold));
    put(kSection, QStringLiteral("FontItalic"), flag(s.FontItalic));
    put(kSection, QStringLiteral("FontUnderline"), flag(s.FontUnderline));
    put(kSection, QStringLiteral("FontStrikeOut"), flag(s.FontStrikeOut));
    put(kSection, QStringLiteral("SecretString"), s.SecretString);
    put(kSection, QStringLiteral("SecretOpacity"), number(s.SecretOpacity));
    put(kSection, QStringLiteral("SecretBorder"), number(s.SecretBorder));
    put(kSection, QStringLiteral("SecretAlign"), number(s.SecretAlign));
    put(kSection, QStringLiteral("SecretAlignPos"), number(s.SecretAlignPos));
    put(kSection, QStringLiteral("SecretAlignWidth"), number(s.SecretAlignWidth));
    put(kSection, QStringLiteral("SecretAlignHeight"), number(s.SecretAlignHeight));
    for (int j = 0; j <= 28; ++j) {
        if (!perSlot(j))
            continue;
        // Stored as a plain 1 or 0, so a slot holding 2 reads back as 1.
        put(QStringLiteral("ResizeSet"), QStringLiteral("ResSet") + QString::number(j), flag(s.ResizeSet[j] != 0));
        put(QStringLiteral("SecretSet"), QStringLiteral("Set") + QString::number(j), flag(s.SecretSet[j] != 0));
    }
    return out;
}

bool WriteWindowSettings(const QString &ini, const cJpegParams &master, const cJpegParams &floorPlans,
                         const cJpegParams &photos, const cImageCtl::Settings &s)
{
    // The flags go with the sets' keys at the save, so a set is never read from keys not written yet.
    QList<cJpegParams> sets{master, floorPlans, photos};
    // The keys decide which INI keys are written, so they are set by position here, whatever the
    // arguments carry. The list holds copies, and the caller's sets are not changed.
    sets[0].Key = QStringLiteral("MASTER");
    sets[1].Key = QStringLiteral("PARAMS1");
    sets[2].Key = QStringLiteral("PARAMS2");
    QList<IniFile::Entry> out = ParamEntries(sets);
    out << ToolEntries(s);
    return IniFile::WriteStrings(ini, out);
}
} // namespace mImageSettings

namespace mImageSettings {
// Turns sets into entries by Key alone; Name is not looked at. PARAMS2 gives JpegQuantum2 and its
// like, while MASTER gives the names without a suffix.
QList<IniFile::Entry> ParamEntries(const QList<cJpegParams> &sets)
{
    QList<IniFile::Entry> entries;
    for (const cJpegParams &p : sets) {
        const QString suffix = p.Key == QStringLiteral("MASTER") ? QString() : p.Key.mid(6);
        auto put = [&](const QString &key, int value) {
            entries.append({kSection, key + suffix, QString::number(value)});
        };
        // This flag makes ReadParams use the set's own keys from now on. The master needs none, as
        // its keys are what the other sets fall back to.
        if (!suffix.isEmpty())
            entries.append({kSection, QStringLiteral("JpegParamsApplied") + suffix, QStringLiteral("1")});
        put(QStringLiteral("SavePriority"), p.SavePriority);
        put(QStringLiteral("JpegQuantum"), p.JpegQuantum);
        put(QStringLiteral("JpegFileSize"), p.JpegFileSize);
        put(QStringLiteral("JpegProgressive"), p.JpegProgressive);
        put(QStringLiteral("JpegSubsamp"), p.JpegSubsamp);
    }
    return entries;
}

// Saves the JPEG sets without the tool settings. Unlike WriteWindowSettings it takes each Key as
// given, so the caller must have filled it.
bool WriteParamSets(const QString &ini, const QList<cJpegParams> &sets)
{
    return IniFile::WriteStrings(ini, ParamEntries(sets));
}
} // namespace mImageSettings
