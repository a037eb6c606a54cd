#pragma once
#include <QString>
#include <QVariant>

// The small conversions that give the system's values one look wherever they are shown, printed or exported.
// None touches the database. Where a routine takes "the number" of a value, a number is taken as it is and a text
// is read as the plain decimal number at its start (sign, digits, one point; no group separators, no exponent;
// nothing readable gives 0). Trimming removes the ordinary space only, as everywhere else in the system.
namespace mShellTv {

// The value cut towards zero at n decimals, through a four-decimal fixed-point step that absorbs the errors of the
// multiplication (0.29 stays 0.29). A value that is not numeric, has no fractional part, or overflows the
// fixed-point range comes back unchanged (a text stays the same text). Never raises.
QVariant TruncateDecimals(const QVariant &value, qint32 n);
QVariant TruncateDecimalsVar(const QVariant &value, qint32 n);
// The value raised away from zero to a multiple of 10^-n, on its decimal digits (19.792575 -> 19.8 at 2,
// -1.21 -> -1.3 at 1); a value with at most n decimals comes back unchanged. Never raises.
QVariant RoundUpDecimals(const QVariant &value, qint32 n);
// The value cut to n decimals, with group separators and up to four decimals ("1,234.5"), or without a decimal
// point when nothing is left after it; "" for an empty value, the text itself for a text that is not a number.
QString FormatAmount(const QVariant &value, qint16 n = 4);
// Millimetres times 56.7, in single precision.
float MmToTwips(const QVariant &millimetres);

// "S50/04" -> "昭和50年04月", "H01/00" -> "平成01年"; an empty text gives the no-input text of the settings when
// that display is chosen, else "".
QString EraCodeToText(const QString &eraYearMonth);
// "1985/04" -> "1985年04月", "1985/00" -> "1985年"; an empty text as EraCodeToText.
QString YearMonthToText(const QString &yearMonth);
// "1989/01" -> "平成01年01月", "1988" -> "昭和63年": 昭和 up to 1988, 平成 up to April 2019 (a 2019 without a
// month is 平成31年), 令和 from May 2019.
QString WesternToEraText(const QString &yearOrYearMonth);

// "上旬" for days up to 10, "中旬" up to 20, "下旬" after; a day that is not a number raises 13.
QString DayToJun(const QString &day);
// "yyyy/mm/10" for 上旬, "yyyy/mm/20" for 中旬, the month's last day for anything else ("9999/12/31" at the end
// of the calendar). Year and month are numbers or numeric texts.
QString JunToDate(const QVariant &year, const QVariant &month, const QVariant &jun);

// "先物" shows as "仲介"; any other transaction type as it is.
QString SakimonoToChukai(const QString &torihikiTaiyou);
// The flyers' short form of a stored structure name ("鉄筋ｺﾝｸﾘｰﾄ造" -> "ＲＣ"); other texts unchanged.
QString AbbreviateStructure(const QString &structure);
// stop + "より" + means + minutes + "分" when means and minutes are given and the minutes are above 0, else the stop
// alone; an empty stop gives "".
QString FormatBusText(const QString &stopName, const QString &means, const QString &minutes);
// The property name with the settings' added text before (mode 0) or after it.
QString AddBukkenText(const QString &name);

// rooms * 100 + the layout master's number of the name - 100 (the number taken as 0 when the name is not in the
// master); -1 when the rooms or the name is empty or the master has no entries. Rooms that are not a number raise.
qint32 EncodeMadoriCode(const QString &rooms, const QString &madoriName);
// The room count and the layout name of a code ("3LDK"), the room count alone when the master lacks the layout;
// "" for a code of 0 or less.
QString DecodeMadoriCode(qint32 code);

// The text without its n-th character (from 1); unchanged when it is shorter than n.
QString DeleteCharAt(const QString &text, qint32 n);
// True when the last character, in its narrow form, is a digit 0-9.
bool EndsWithDigit(const QString &text);
// Length in code-page-932 bytes.
qint32 AnsiByteLength(const QString &text);
QString AnsiByteLengthText(const QString &text);

// CR LF, then lone CR, then lone LF as "|CRLF|", "|CR|", "|LF|", so a multi-line text fits one CSV field; trimmed.
QString EncodeLineBreaks(const QString &text);
// The reverse of EncodeLineBreaks; trimmed.
QString DecodeLineBreaks(const QString &text);
// The text without the characters an e-mail address field must not hold, line breaks and outer blanks.
QString StripSymbols(const QString &text);
// Tabs removed and the characters that a file or folder name must not hold replaced by the replacement.
QString ReplaceFileNameChars(const QString &text, const QString &replacement);
// 0 for the key codes of "|" and "'", which a name field must swallow; any other code unchanged.
qint16 FilterKeyAscii(qint16 keyAscii);

} // namespace mShellTv
