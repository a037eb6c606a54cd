/*
 * Moves the start-up settings between ini files and global variables: each Read fills the globals
 * from a given file, and the matching Write puts their present values back. Callers change the
 * globals in between, so a Write before its Read would store the initial zeros over the saved
 * settings. Window placements take the longest path: each field is read as text, converted through
 * Vb::CLng and stored by field number, while writing merges all of them into the existing section
 * in one pass. The sort options go one way only, from memory to the file that SysFile names.
 */
#include "core/TvFile.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"

qint32 gCurrentSyubetu = 0;
MapSettings gMapSettings;
std::array<WindowPlacement, kWindowPlacementCount> gWindowPlacements;

namespace {
// The order is shared with fieldOf and with the defaults in ReadWindowPlacements: field 1 is "Top"
// in all three. Reordering one alone would store values under the wrong key.
const char *const kFields[5] = {"Left", "Top", "Width", "Height", "State"};
const QString kWindow = QStringLiteral("WINDOW");
const QString kMap = QStringLiteral("MAP");

// Returns a pointer into p, so it is good only as long as p is. The field must be 0 to 4; nothing
// checks it.
qint32 *fieldOf(WindowPlacement &p, int field)
{
    qint32 *const f[5] = {&p.Left, &p.Top, &p.Width, &p.Height, &p.State};
    return f[field];
}

qint32 readInt32(const QString &file, const QString &section, const QString &key, qint32 def)
{
    return IniFile::ReadInt(file, section, key, def);
}
} // namespace

namespace TvFile {
QString PlacementKey(int index, int field)
{
    // Index 3 and field 1 give "Wind3-Top".
    return QStringLiteral("Wind%1-%2").arg(index).arg(QLatin1String(kFields[field]));
}

qint32 ReadMaxLocks(const QString &file)
{
    return readInt32(file, QStringLiteral("Environ"), QStringLiteral("MaxLocks"), 0);
}

void ReadMenuSettings(const QString &file)
{
    gMainMenuLeft = SysFile::ReadShort(file, QStringLiteral("Window"), QStringLiteral("WinX"), 0);
    gMainMenuTop = SysFile::ReadShort(file, QStringLiteral("Window"), QStringLiteral("WinY"), 0);
    gCurrentSyubetu = readInt32(file, QStringLiteral("Initial"), QStringLiteral("IniSyu"), 0);
}

void WriteMenuSettings(const QString &file)
{
    IniFile::WriteString(file, QStringLiteral("Window"), QStringLiteral("WinX"), QString::number(gMainMenuLeft));
    IniFile::WriteString(file, QStringLiteral("Window"), QStringLiteral("WinY"), QString::number(gMainMenuTop));
    IniFile::WriteString(file, QStringLiteral("Initial"), QStringLiteral("IniSyu"), QString::number(gCurrentSyubetu));
}

void ReadMapSettings(const QString &file)
{
    MapSettings &m = gMapSettings;
    m.Region = SysFile::ReadShort(file, kMap, QStringLiteral("地域"), 0);
    m.Area = SysFile::ReadText(file, kMap, QStringLiteral("エリア"), QString(), 1024);
    m.Scale = readInt32(file, kMap, QStringLiteral("スケール"), 0);
    m.Color = readInt32(file, kMap, QStringLiteral("色"), 0);
    m.Latitude = readInt32(file, kMap, QStringLiteral("緯度"), 0);
    m.Longitude = readInt32(file, kMap, QStringLiteral("経度"), 0);
}

void WriteMapSettings(const QString &file)
{
    const MapSettings &m = gMapSettings;
    IniFile::WriteString(file, kMap, QStringLiteral("地域"), QString::number(m.Region));
    IniFile::WriteString(file, kMap, QStringLiteral("エリア"), m.Area);
    IniFile::WriteString(file, kMap, QStringLiteral("スケール"), QString::number(m.Scale));
    IniFile::WriteString(file, kMap, QStringLiteral("色"), QString::number(m.Color));
    IniFile::WriteString(file, kMap, QStringLiteral("緯度"), QString::number(m.Latitude));
    IniFile::WriteString(file, kMap, QStringLiteral("経度"), QString::number(m.Longitude));
}

void ReadColorSettings(const QString &) {}

void ReadWindowPlacements(const QString &file)
{
    // Listed in the order of kFields. With a gPixelUnit of 15 the width becomes 7500 and the
    // height 5250.
    const qint32 defs[5] = {0, 0, qint32(gPixelUnit) * 500, qint32(gPixelUnit) * 350, 0};
    for (int i = 0; i < kWindowPlacementCount; ++i) {
        for (int f = 0; f < 5; ++f) {
            const QString key = PlacementKey(i, f);
            const QString def = QString::number(defs[f]);
            // The default goes in as text, so a missing key takes the same conversion as a stored
            // value.
            const QString text = SysFile::ReadText(file, kWindow, key, def);
            qint32 value = defs[f];
            try {
                // CLng takes more than plain digits: "1,200" gives 1200 and "12.5" gives 12. An
                // empty or unreadable text raises 13 and a value beyond 32 bits raises 6; either
                // way value still holds the default set above.
                value = Vb::CLng(QVariant(text));
            } catch (const TvError &e) {
                SysFile::WarnBadValue(file, kWindow, key, text, e.Number(), def);
            }
            *fieldOf(gWindowPlacements[i], f) = value;
        }
    }
}

void WriteWindowPlacements(const QString &file)
{
    // The section is written in one go: 355 single-key writes would rewrite the file 355 times. Other keys of
    // the section keep their place; the placement keys keep theirs or are added in order.
    QHash<QString, QString> values;
    QStringList order;
    for (int i = 0; i < kWindowPlacementCount; ++i) {
        for (int f = 0; f < 5; ++f) {
            const QString key = PlacementKey(i, f);
            // Keys are compared in lower case, so an existing "WIND0-LEFT" line is found and
            // updated, not added a second time.
            values.insert(key.toLower(), QString::number(*fieldOf(gWindowPlacements[i], f)));
            order << key;
        }
    }
    QStringList lines;
    QSet<QString> written;
    // The old lines must be read before WriteSection puts the merged list in their place, or the
    // other keys of the section would be lost.
    for (const QString &line : IniFile::ReadSection(file, kWindow, 1 << 24)) {
        const int eq = line.indexOf(QLatin1Char('='));
        // A line without "=" counts as a key with no value; if it names a placement, it gets one
        // here.
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString lower = key.toLower();
        if (values.contains(lower)) {
            // Of repeated placement keys the first is rewritten in its own spelling and the later
            // ones are dropped, so no stale value stays behind.
            if (written.contains(lower))
                continue;
            lines << key + QLatin1Char('=') + values.value(lower);
            written.insert(lower);
        } else {
            lines << line;
        }
    }
    // Adds the placements the section did not have yet. With an empty section that is all 355,
    // from Wind0-Left to Wind70-State.
    for (const QString &key : order)
        if (!written.contains(key.toLower()))
            lines << key + QLatin1Char('=') + values.value(key.toLower());
    IniFile::WriteSection(file, kWindow, lines);
    IniFile::WriteString(file, QStringLiteral("INFORMATION"), QStringLiteral("Version"), QStringLiteral("V1"));
}

void WriteMastSortOptions()
{
    const QString file = SysFile::SysCfgFile();
    for (int i = 0; i < 6; ++i) {
        IniFile::WriteString(file, QStringLiteral("Option"), QStringLiteral("MastSortItem%1").arg(i),
                             gMastSortSettings[i].Items);
        IniFile::WriteString(file, QStringLiteral("Option"), QStringLiteral("MastSortMode%1").arg(i),
                             gMastSortSettings[i].Order);
    }
}
} // namespace TvFile
