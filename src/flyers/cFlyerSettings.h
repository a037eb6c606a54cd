#pragma once
#include <QString>
#include <array>

// The faces and text colours of the built-in flyer pages, as section [FONT] of B_system/B_SysInf.ini holds them.
// Arrays count from 0, as their keys do. Colours are decimal Windows RGB texts.
struct FlyerFonts
{
    QString Contents, Company, AdvTitle;
    std::array<QString, 2> AdvItem2_, AdvPrice2_;
    std::array<QString, 4> AdvTitle4_;
    std::array<QString, 9> AdvTitle9_;
    std::array<QString, 2> AdvItem2C_, AdvPrice2C_;
    std::array<QString, 4> AdvTitle4C_;
    std::array<QString, 9> AdvTitle9C_;
};

// The area colours of section [COLOR]; the array keys count from 1 (element 0 is Title4_1).
struct FlyerColors
{
    QString Company;
    std::array<QString, 2> Item, Price, Back; // Left, Right
    std::array<QString, 4> Title4_, Detail4_;
    std::array<QString, 9> Title, Detail;
};

namespace cFlyerSettings {
// The settings file, under the program folder.
QString FileName();
// Both records from the file: a missing key gives the fall-back face, "0" for a text colour, "16777215" for an
// area colour; a face that is not installed here gives the fall-back face.
void Read(FlyerFonts &fonts, FlyerColors &colors, const QString &fallbackFace);
// Both records as a missing file reads.
void SetDefaults(FlyerFonts &fonts, FlyerColors &colors, const QString &fallbackFace);
// Every key of both records in one replacement of the file; false, the file left as it was, when it failed.
bool Write(const FlyerFonts &fonts, const FlyerColors &colors);
// The whole number of a colour text, or the default for a text that is not one.
qint64 ColorValue(const QString &text, qint64 defaultValue);
constexpr qint64 kWhite = 16777215;
constexpr qint64 kBlack = 0;
} // namespace cFlyerSettings
