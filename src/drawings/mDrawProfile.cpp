#include "drawings/mDrawProfile.h"

#include "core/IniFile.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "paint/mWin32ApiPaint.h"

namespace mDrawProfile {
namespace {
const QString kSection = QStringLiteral("CharacterSetting");
const QString kBreak = QStringLiteral("||");
const QString kLine = QStringLiteral("\r\n");
// Large enough for any wording the panel can hold.
constexpr int kWholeValue = 1 << 20;

struct Profile
{
    explicit Profile(const QString &file)
    {
        p.SetFileName(file);
        p.SetSectionName(kSection);
        p.SetFillType(1);
    }
    QString text(const char *key, const QVariant &def)
    {
        p.SetKeyName(QString::fromLatin1(key));
        p.SetDefault(def);
        return p.GetString();
    }
    qint32 number(const char *key, qint32 def)
    {
        p.SetKeyName(QString::fromLatin1(key));
        p.SetDefault(def);
        return p.GetInteger();
    }
    void write(const char *key, const QString &value)
    {
        p.SetKeyName(QString::fromLatin1(key));
        p.SetString(value);
    }
    cPrivateProfile p;
};

qint32 onOff(qint32 v)
{
    return v != 0 ? -1 : 0;
}
} // namespace

cDrawItem ReadDrawProfile(const QString &file, bool includeText, const QString &currentFont)
{
    Profile p(file);
    cDrawItem item;
    item.SetObjectType(1);
    if (includeText) {
        // The wording is read whole: a buffer cut would shorten a long wording that was saved in full.
        // The settings accessor's checks first: an empty file name raises as every read does.
        p.text("Text", QString());
        const QString wording = IniFile::ReadString(file, kSection, QStringLiteral("Text"), QString(), kWholeValue);
        item.SetText(QString(wording).replace(kBreak, kLine));
    }
    const QString face = p.text("Font", currentFont);
    item.SetPath(mWin32Api::IsFontInstalled(face) ? face : currentFont);
    item.SetSize(Vb::CInt(p.text("Size", 8)));
    item.SetBold(onOff(p.number("Bold", 0)));
    item.SetItalic(onOff(p.number("Italic", 0)));
    item.SetUnderline(onOff(p.number("Underline", 0)));
    item.SetStrikeThrough(onOff(Vb::CInt(p.text("StrikeThrough", 0))));
    item.SetColor(p.number("Color", 0));
    return item;
}

void WriteDrawProfile(const QString &file, const cDrawItem &item, bool includeText)
{
    Profile p(file);
    if (includeText)
        p.write("Text", QString(item.Text()).replace(kLine, kBreak));
    p.write("Font", item.Path());
    p.write("Size", QString::number(item.Size()));
    p.write("Bold", QString::number(onOff(item.Bold())));
    p.write("Italic", QString::number(onOff(item.Italic())));
    p.write("Underline", QString::number(onOff(item.Underline())));
    p.write("StrikeThrough", QString::number(onOff(item.StrikeThrough())));
    p.write("Color", QString::number(item.Color() == 0 ? 1 : item.Color()));
}
} // namespace mDrawProfile
