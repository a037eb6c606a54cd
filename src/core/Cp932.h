#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

class TvError;

// Windows code page 932 (Shift-JIS with the NEC and IBM extensions), byte for byte as Windows converts it.
// Settings files, CSV files and text logs are all in this code page.
namespace Cp932 {
// Never fails: a byte that does not decode becomes U+FFFD, one per bad byte, and decoding resumes at the next byte.
QString Decode(const QByteArray &bytes);
// The same, clearing *allValid when any byte did not decode.
QString Decode(const QByteArray &bytes, bool *allValid);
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
// The whole file decoded; false when it cannot be opened or a read fails.
bool ReadTextFile(const QString &path, QString &out);

// A file read one line at a time (ended by CR LF, LF or CR), so that memory stays in proportion to one line.
// A line longer than maxLineBytes ends the reading as a failed read (LineTooLong tells it): no file the program
// reads holds such a line, and a file without line ends (a device, a damaged file) must not take all memory.
class LineReader
{
public:
    // Longer than any line the importers can store: a property row with every memo at 65,535 characters of two
    // bytes, each quote doubled, is under 2 MB.
    static constexpr qsizetype kMaxLineBytes = 8 * 1024 * 1024;
    explicit LineReader(const QString &path, qsizetype maxLineBytes = kMaxLineBytes);
    // False when the file cannot be opened.
    bool Open();
    // The next line decoded; false at the end of the file or when a read failed (ReadFailed tells which).
    bool Next(QString &line);
    // The number of the line last returned, from 1.
    qint64 LineNumber() const { return m_lineNo; }
    // The bytes of the file up to the end of the line last returned, with its line break.
    qint64 BytesRead() const { return m_file.pos() - (m_buf.size() - m_pos); }
    // False when the line last returned ran to the end of the file with no line break (a file cut short).
    bool LineEnded() const { return m_ended; }
    // True when the line last returned held bytes that are no character of the code page.
    bool HadBadBytes() const { return m_bad; }
    // True when the line last returned is UTF-8 text that this code page misreads: its bytes outside ASCII all
    // form UTF-8 characters, one of them of three or more bytes (kana, kanji). Shift-JIS text almost never does:
    // its lead bytes are rarely followed by two UTF-8 continuation bytes, and half-width kana alone form none.
    bool LooksUtf8() const { return m_utf8; }
    // True when the line last returned is UTF-8 throughout (a line of ASCII alone is).
    bool IsUtf8() const { return m_isUtf8; }
    // Lines from now on decoded as UTF-8, for a file that is UTF-8 throughout (HadBadBytes then tells bytes that
    // are no UTF-8).
    void SetUtf8(bool on) { m_decodeUtf8 = on; }
    // True when the file is UTF-8 throughout with a line that LooksUtf8: read so (SetUtf8), its Japanese keeps its
    // text.
    static bool IsUtf8File(const QString &path);
    // Read in the code page, a line saved as UTF-8 amid Shift-JIS lines would be taken as other text: raises error 5
    // naming the line when the line last returned LooksUtf8, so that the reading stops before it.
    void CheckCodePage(const QString &source) const;
    // Whether e is the error CheckCodePage raises.
    static bool IsCodePageError(const TvError &e);
    bool ReadFailed() const { return m_failed; }
    bool LineTooLong() const { return m_tooLong; }
    QString ErrorString() const { return m_file.errorString(); }
    // What a failed read is told as: the line too long, or error 57's description.
    QString FailureDescription() const;

private:
    bool fill();
    void take(const char *bytes, qsizetype size, QString &line);
    QFile m_file;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_lineNo = 0;
    qsizetype m_maxLine;
    bool m_ended = true, m_bad = false, m_failed = false, m_eof = false, m_tooLong = false;
    bool m_utf8 = false, m_isUtf8 = true, m_decodeUtf8 = false;
};
// Appends line + CRLF in this code page, creating the file when missing.
bool AppendLine(const QString &path, const QString &line);
} // namespace Cp932
