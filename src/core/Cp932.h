#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Windows code page 932 (Shift-JIS with the NEC and IBM extensions), byte for byte as Windows converts it.
// Settings files, CSV files and text logs are all in this code page.
namespace Cp932 {
// Never fails: a byte that does not decode becomes U+FFFD, one per bad byte, and decoding resumes at the next byte.
QString Decode(const QByteArray &bytes);
// Characters without a code become "?" and clear *allMapped.
QByteArray Encode(const QString &text, bool *allMapped = nullptr);
// nullopt when any character has no code, for callers that refuse to write a lossy text.
std::optional<QByteArray> EncodeStrict(const QString &text);
bool IsMappable(const QString &text);
// Length in code-page bytes; an unmappable character counts 1, as its "?".
int ByteLength(const QString &text);
// The longest start of text that fits in n bytes, never splitting a double-byte character.
QString LeftBytes(const QString &text, int n);
// Lines ended by CRLF, LF or CR; a final line end does not add an empty line.
QStringList SplitLines(const QString &text);
// The whole file decoded; false when it cannot be read.
bool ReadTextFile(const QString &path, QString &out);
// Appends line + CRLF in this code page, creating the file when missing.
bool AppendLine(const QString &path, const QString &line);
} // namespace Cp932
