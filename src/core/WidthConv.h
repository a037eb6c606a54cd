#pragma once
#include <QString>

// Half-width and full-width forms of a text, as the Japanese locale's wide and narrow conversions give them.
namespace WidthConv {

// Full-width form: ASCII to U+FF01..FF5E (space to U+3000, '\' to '￥', '~' to '～'), half-width katakana to
// full-width with the voiced marks joined (ﾊﾞｽ -> バス, ｳﾞ -> ヴ); kanji, kana and other characters stay.
QString ToWide(const QString &text);
// Half-width form: full-width letters, digits, signs, U+3000 and katakana to their narrow forms (バス -> ﾊﾞｽ);
// hiragana, kanji and katakana without a half-width form (ヰ, ヵ) stay.
QString ToNarrow(const QString &text);
// Hiragana to katakana, then the half-width form: the input method's reading as a ﾌﾘｶﾞﾅ ("とうきょう" -> ﾄｳｷｮｳ).
QString ToNarrowKatakana(const QString &text);

} // namespace WidthConv
