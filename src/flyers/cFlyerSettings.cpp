/*
 * Ties the two flyer settings records to the FONT and COLOR sections of one ini file. Three list
 * builders pair each key name with a pointer to the field that holds its value, and reading,
 * resetting and writing all walk these lists, so a key added to a list takes part in all three.
 * Reading goes key by key through one profile reader; writing gathers the entries first and hands
 * them over in a single call.
 */
#include "flyers/cFlyerSettings.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/cPrivateProfile.h"
#include "paint/mWin32ApiPaint.h"

#include <QList>

namespace cFlyerSettings {
namespace {
const QString kFont = QStringLiteral("FONT");
const QString kColor = QStringLiteral("COLOR");

// The pointer is not owned: a list may be used only while the record it was built from is alive
// and in place.
struct Key
{
    QString name;
    QString *value;
};

// Numbers the keys from first while the elements count from 0: prefix "AdvItem2_" with first 0
// gives AdvItem2_0 and AdvItem2_1.
template <size_t N> void AddArray(QList<Key> &keys, const QString &prefix, std::array<QString, N> &values, int first)
{
    for (size_t i = 0; i < N; ++i)
        keys.append({prefix + QString::number(int(i) + first), &values[i]});
}

// The faces in reading order (Company before Contents).
QList<Key> ReadFaceKeys(FlyerFonts &f)
{
    QList<Key> keys{{QStringLiteral("Company"), &f.Company},
                    {QStringLiteral("Contents"), &f.Contents},
                    {QStringLiteral("AdvTitle"), &f.AdvTitle}};
    AddArray(keys, QStringLiteral("AdvItem2_"), f.AdvItem2_, 0);
    AddArray(keys, QStringLiteral("AdvPrice2_"), f.AdvPrice2_, 0);
    AddArray(keys, QStringLiteral("AdvTitle4_"), f.AdvTitle4_, 0);
    AddArray(keys, QStringLiteral("AdvTitle9_"), f.AdvTitle9_, 0);
    return keys;
}

QList<Key> TextColorKeys(FlyerFonts &f)
{
    QList<Key> keys;
    AddArray(keys, QStringLiteral("AdvItem2C_"), f.AdvItem2C_, 0);
    AddArray(keys, QStringLiteral("AdvPrice2C_"), f.AdvPrice2C_, 0);
    AddArray(keys, QStringLiteral("AdvTitle4C_"), f.AdvTitle4C_, 0);
    AddArray(keys, QStringLiteral("AdvTitle9C_"), f.AdvTitle9C_, 0);
    return keys;
}

QList<Key> ColorKeys(FlyerColors &c)
{
    QList<Key> keys{{QStringLiteral("Company"), &c.Company},     {QStringLiteral("ItemLeft"), &c.Item[0]},
                    {QStringLiteral("ItemRight"), &c.Item[1]},   {QStringLiteral("PriceLeft"), &c.Price[0]},
                    {QStringLiteral("PriceRight"), &c.Price[1]}, {QStringLiteral("BackLeft"), &c.Back[0]},
                    {QStringLiteral("BackRight"), &c.Back[1]}};
    // Keys count from 1 here, fields from 0: i = 0 gives Title4_1 and Detail4_1, i = 3 gives
    // Title4_4 and Detail4_4.
    for (int i = 0; i < 4; ++i) {
        keys.append({QStringLiteral("Title4_%1").arg(i + 1), &c.Title4_[size_t(i)]});
        keys.append({QStringLiteral("Detail4_%1").arg(i + 1), &c.Detail4_[size_t(i)]});
    }
    // No underscore in these names: Title4 is element 3 of Title, a different key from Title4_1
    // above.
    for (int i = 0; i < 9; ++i) {
        keys.append({QStringLiteral("Title%1").arg(i + 1), &c.Title[size_t(i)]});
        keys.append({QStringLiteral("Detail%1").arg(i + 1), &c.Detail[size_t(i)]});
    }
    return keys;
}
} // namespace

QString FileName()
{
    return gAppPath + QStringLiteral("B_system/B_SysInf.ini");
}

void Read(FlyerFonts &fonts, FlyerColors &colors, const QString &fallbackFace)
{
    cPrivateProfile ini;
    ini.SetFileName(FileName());
    ini.SetSectionName(kFont);
    // Section and default stay set on the reader, so they are changed ahead of a loop and only the
    // key name changes inside it.
    ini.SetDefault(fallbackFace);
    for (const Key &k : ReadFaceKeys(fonts)) {
        ini.SetKeyName(k.name);
        // With the key missing, face is already the fall-back, so both branches below give the
        // same text; the fall-back is used even if it is not installed.
        const QString face = ini.GetStrValue();
        *k.value = mWin32Api::IsFontInstalled(face) ? face : fallbackFace;
    }
    // Colour texts are taken over unchecked; replacing one that is not a number is left to
    // ColorValue.
    ini.SetDefault(QStringLiteral("0"));
    for (const Key &k : TextColorKeys(fonts)) {
        ini.SetKeyName(k.name);
        *k.value = ini.GetStrValue();
    }
    ini.SetSectionName(kColor);
    ini.SetDefault(QStringLiteral("16777215"));
    for (const Key &k : ColorKeys(colors)) {
        ini.SetKeyName(k.name);
        *k.value = ini.GetStrValue();
    }
}

// The literals here must stay equal to the defaults set in Read, or a reset would differ from
// reading a missing file.
void SetDefaults(FlyerFonts &fonts, FlyerColors &colors, const QString &fallbackFace)
{
    for (const Key &k : ReadFaceKeys(fonts))
        *k.value = fallbackFace;
    for (const Key &k : TextColorKeys(fonts))
        *k.value = QStringLiteral("0");
    for (const Key &k : ColorKeys(colors))
        *k.value = QStringLiteral("16777215");
}

bool Write(const FlyerFonts &fonts, const FlyerColors &colors)
{
    // The keys only read through the lists; the copies keep the lists' pointers off the caller's records.
    FlyerFonts f = fonts;
    FlyerColors c = colors;
    QList<IniFile::Entry> entries;
    QList<Key> faces = ReadFaceKeys(f);
    // Relies on ReadFaceKeys putting Company and Contents at positions 0 and 1.
    faces.swapItemsAt(0, 1); // written Contents first
    for (const QList<Key> &group : {faces, TextColorKeys(f)})
        for (const Key &k : group)
            entries.append({kFont, k.name, *k.value});
    for (const Key &k : ColorKeys(c))
        entries.append({kColor, k.name, *k.value});
    return IniFile::WriteStrings(FileName(), entries);
}

qint64 ColorValue(const QString &text, qint64 defaultValue)
{
    bool ok = false;
    // Blanks around the number are accepted, other text is not: " 255 " gives 255, while "", "12a"
    // and "1.5" give the default.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : defaultValue;
}

} // namespace cFlyerSettings
