#include "core/IniFile.h"

#include "core/Cp932.h"
#include "core/FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace {

bool IsBlank(char c)
{
    // The profile functions also treat Ctrl-Z, an old end-of-file mark, as a blank.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

// One line of the file as byte offsets: the line's text and its line end ("", "\n", "\r" or "\r\n").
struct Line
{
    qsizetype start;
    qsizetype length;
    qsizetype eolLength;
};

enum class Kind { Blank, Comment, Section, Entry };

// A settings file held as its bytes, with its lines located but decoded only when a name is compared.
class Document
{
public:
    explicit Document(QByteArray bytes) : m_data(std::move(bytes))
    {
        const char *p = m_data.constData();
        const qsizetype n = m_data.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (p[i] != '\r' && p[i] != '\n')
                continue;
            const qsizetype eol = (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
            m_lines.push_back({start, i - start, eol});
            i += eol - 1;
            start = i + 1;
        }
        if (start < n)
            m_lines.push_back({start, n - start, 0});
    }

    qsizetype Count() const { return qsizetype(m_lines.size()); }

    // The line's text without the blanks at either end.
    QByteArrayView Trimmed(qsizetype i) const
    {
        const Line &l = m_lines[size_t(i)];
        qsizetype b = l.start, e = l.start + l.length;
        while (b < e && IsBlank(m_data[b]))
            ++b;
        while (e > b && IsBlank(m_data[e - 1]))
            --e;
        return QByteArrayView(m_data.constData() + b, e - b);
    }

    Kind KindOf(qsizetype i) const
    {
        const QByteArrayView t = Trimmed(i);
        if (t.isEmpty())
            return Kind::Blank;
        if (t.front() == ';')
            return Kind::Comment;
        // "]" may be the trail byte of a double-byte character, so the header is judged on the decoded text.
        if (t.front() == '[' && Cp932::Decode(t.toByteArray()).lastIndexOf(u']') > 0)
            return Kind::Section;
        return Kind::Entry;
    }

    QString SectionName(qsizetype i) const
    {
        const QString t = Cp932::Decode(Trimmed(i).toByteArray());
        return t.mid(1, t.lastIndexOf(u']') - 1);
    }

    // Key and value of an entry line; the value is null when the line has no "=". "=" never occurs as a
    // trail byte, so the line can be cut before decoding.
    QByteArrayView KeyBytes(qsizetype i) const
    {
        QByteArrayView t = Trimmed(i);
        const qsizetype eq = t.indexOf('=');
        if (eq >= 0)
            t = t.first(eq);
        while (!t.isEmpty() && IsBlank(t.back()))
            t.chop(1);
        return t;
    }

    std::optional<QByteArrayView> ValueBytes(qsizetype i) const
    {
        QByteArrayView t = Trimmed(i);
        const qsizetype eq = t.indexOf('=');
        if (eq < 0)
            return std::nullopt;
        t = t.sliced(eq + 1);
        while (!t.isEmpty() && IsBlank(t.front()))
            t = t.sliced(1);
        return t;
    }

    // Index of the section's header line, or -1.
    qsizetype FindSection(const QString &name) const
    {
        for (qsizetype i = 0; i < Count(); ++i) {
            if (KindOf(i) == Kind::Section && SectionName(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // One past the section's last line: the next header or the end of the file.
    qsizetype SectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < Count() && KindOf(i) != Kind::Section)
            ++i;
        return i;
    }

    // One past the last line of the section that is not blank, so that lines added come before the blank
    // lines that set the next section apart.
    qsizetype ContentEnd(qsizetype header) const
    {
        qsizetype end = SectionEnd(header);
        while (end > header + 1 && KindOf(end - 1) == Kind::Blank)
            --end;
        return end;
    }

    qsizetype FindKey(qsizetype header, const QString &key) const
    {
        const qsizetype end = SectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (KindOf(i) == Kind::Entry &&
                Cp932::Decode(KeyBytes(i).toByteArray()).compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // The bytes of the file with lines [from, to) replaced by the given lines, each ended by CRLF.
    QByteArray Replaced(qsizetype from, qsizetype to, const QList<QByteArray> &lines) const
    {
        QByteArray out;
        out.reserve(m_data.size() + 64);
        // A line ended by a lone CR that comes to stand before a line starting with LF would read as one CRLF,
        // and the blank line after it would be gone: such a CR gets its own LF.
        const auto append = [&out](const char *data, qsizetype length) {
            if (length > 0 && data[0] == '\n' && out.endsWith('\r'))
                out.append('\n');
            out.append(data, length);
        };
        for (qsizetype i = 0; i < from; ++i) {
            const Line &l = m_lines[size_t(i)];
            append(m_data.constData() + l.start, l.length + l.eolLength);
            // The old last line had no line end; one is needed before a line that follows it.
            if (l.eolLength == 0 && (!lines.isEmpty() || to < Count()))
                out.append("\r\n");
        }
        for (const QByteArray &line : lines) {
            append(line.constData(), line.size());
            out.append("\r\n");
        }
        for (qsizetype i = to; i < Count(); ++i) {
            const Line &l = m_lines[size_t(i)];
            append(m_data.constData() + l.start, l.length + l.eolLength);
        }
        return out;
    }

    const QByteArray &Bytes() const { return m_data; }

    bool EndsWithBlankLine() const { return m_lines.empty() || KindOf(Count() - 1) == Kind::Blank; }

private:
    QByteArray m_data;
    std::vector<Line> m_lines;
};

std::optional<Document> Load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Document(f.readAll());
}

// The file to change: an empty one when missing, nothing when it is there but cannot be read, so that
// a write never replaces a file whose lines it could not keep.
std::optional<Document> LoadForWrite(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Document(QByteArray());
    return Load(path);
}

// Whether the file may be replaced: its folder exists (every step of the path a folder) and the file, when
// present, is a plain file with a write permission. The permission bits are checked themselves because
// replacing by rename needs no right to the file, and the administrator may write anything.
bool Writable(const QString &path)
{
    const QFileInfo fi(path);
    const QFileInfo dir(fi.absolutePath());
    if (!dir.isDir() || !dir.isWritable())
        return false;
    if (!fi.exists())
        return true;
    if (!fi.isFile() || !fi.isWritable())
        return false;
    return (fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) != 0;
}

std::function<bool(const QString &)> gBeforeReplace;

bool Save(const QString &path, const QByteArray &bytes)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Settings files hold password hashes and office settings: a new one is readable by its owner and the office
    // group only, as the main database is (a replaced one keeps the mode it had).
    if (!existed && f.handle() >= 0)
        ::fchmod(f.handle(), 0660);
    if (f.write(bytes) != bytes.size() || (gBeforeReplace && !gBeforeReplace(path))) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A value or section line stays one line of the file: a line break in it would start lines of its own (other keys,
// another section). Each break (CR LF, a lone CR or a lone LF) becomes a blank, so no character the caller gave is
// lost; a break could never have been read back from the file anyway.
QString OneLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// A section or key name that would read back as another line or another name: a line break, or "=" and "]", which
// end a key and a section header.
bool BadName(const QString &name)
{
    return name.contains(u'\r') || name.contains(u'\n') || name.contains(u'=') || name.contains(u']');
}

QByteArray EntryLine(const QByteArray &key, const QString &value)
{
    return key + '=' + Cp932::Encode(OneLine(value));
}

QByteArray HeaderLine(const QString &section)
{
    return '[' + Cp932::Encode(section) + ']';
}

// The file with a new section of the given lines appended, set apart from what comes before by a blank line.
QByteArray WithNewSection(const Document &doc, const QString &section, QList<QByteArray> lines)
{
    QList<QByteArray> block;
    if (!doc.EndsWithBlankLine())
        block.append(QByteArray());
    block.append(HeaderLine(section));
    block.append(lines);
    return doc.Replaced(doc.Count(), doc.Count(), block);
}

// The file's bytes with one key set as the profile function sets it.
QByteArray WithString(const Document &doc, const QString &section, const QString &key, const QString &value)
{
    const qsizetype h = doc.FindSection(section);
    if (h < 0)
        return WithNewSection(doc, section, {EntryLine(Cp932::Encode(key), value)});
    const qsizetype k = doc.FindKey(h, key);
    if (k >= 0) // the key keeps the spelling it has in the file
        return doc.Replaced(k, k + 1, {EntryLine(doc.KeyBytes(k).toByteArray(), value)});
    const qsizetype at = doc.ContentEnd(h);
    return doc.Replaced(at, at, {EntryLine(Cp932::Encode(key), value)});
}

// The lines of the section whose header is line h (none for -1).
QStringList SectionLines(const Document &doc, qsizetype h, int bufferSize)
{
    QStringList lines;
    if (h < 0)
        return lines;
    const qsizetype end = doc.SectionEnd(h);
    qsizetype used = 1; // the closing NUL
    for (qsizetype i = h + 1; i < end; ++i) {
        if (doc.KindOf(i) != Kind::Entry)
            continue;
        QByteArray line = doc.KeyBytes(i).toByteArray();
        if (const auto v = doc.ValueBytes(i))
            line += '=' + v->toByteArray();
        if (used + line.size() + 1 > bufferSize)
            break;
        used += line.size() + 1;
        lines.append(Cp932::Decode(line));
    }
    return lines;
}

QString ReadRaw(const std::optional<Document> &doc, const QString &section, const QString &key, bool &found)
{
    found = false;
    if (!doc)
        return {};
    const qsizetype h = doc->FindSection(section);
    if (h < 0)
        return {};
    const qsizetype k = doc->FindKey(h, key);
    if (k < 0)
        return {};
    const auto v = doc->ValueBytes(k);
    if (!v)
        return {};
    found = true;
    QByteArrayView bytes = *v;
    // Only one pair of the same quote around the whole value is dropped; a lone quote stays.
    if (bytes.size() >= 2 && (bytes.front() == '"' || bytes.front() == '\'') && bytes.back() == bytes.front())
        bytes = bytes.sliced(1, bytes.size() - 2);
    // The value ends at a NUL byte, as the platform's string does.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    return Cp932::Decode(bytes.toByteArray());
}

} // namespace

namespace IniFile {

QString ReadString(const QString &file, const QString &section, const QString &key, const QString &def, int bufferSize)
{
    if (bufferSize <= 0)
        return {};
    bool found = false;
    const QString value = ReadRaw(Load(file), section, key, found);
    return Cp932::LeftBytes(found ? value : def, bufferSize - 1);
}

int ReadInt(const QString &file, const QString &section, const QString &key, int def)
{
    const QString s = ReadString(file, section, key, QString());
    if (s.isEmpty())
        return def;
    // Leading blanks, a sign, then digits up to the first other character; larger numbers wrap at 32 bits
    // as the platform's conversion does.
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        negative = s.at(i++) == u'-';
    quint32 n = 0;
    for (; i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; ++i)
        n = n * 10u + quint32(s.at(i).unicode() - u'0');
    if (negative)
        n = 0u - n;
    return qint32(n);
}

QStringList ReadSection(const QString &file, const QString &section, int bufferSize)
{
    const auto doc = Load(file);
    return doc ? SectionLines(*doc, doc->FindSection(section), bufferSize) : QStringList();
}

QList<QStringList> ReadSections(const QString &file, const QStringList &sections, int bufferSize)
{
    QList<QStringList> all;
    const auto doc = Load(file);
    if (!doc) {
        all.resize(sections.size());
        return all;
    }
    // Each header once, the first of each name counting, as FindSection has it.
    QHash<QString, qsizetype> headers;
    for (qsizetype i = 0; i < doc->Count(); ++i)
        if (doc->KindOf(i) == Kind::Section) {
            const QString name = doc->SectionName(i).toCaseFolded();
            if (!headers.contains(name))
                headers.insert(name, i);
        }
    for (const QString &section : sections)
        all.append(SectionLines(*doc, headers.value(section.toCaseFolded(), -1), bufferSize));
    return all;
}

bool WriteString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return WriteStrings(file, {Entry{section, key, value}});
}

// Every write below reads and replaces the file under its FileLock, re-reading it inside the lock, so writes from
// several computers at once all stay; a lock not had within FileLock::kWaitMs fails the write like a read-only file.
bool WriteStrings(const QString &file, const QList<Entry> &entries)
{
    for (const Entry &e : entries)
        if (BadName(e.section) || BadName(e.key))
            return false;
    if (!Writable(file))
        return false;
    const FileLock lock(file);
    if (!lock.IsLocked())
        return false;
    const auto loaded = LoadForWrite(file);
    if (!loaded)
        return false;
    Document doc = *loaded;
    for (const Entry &e : entries)
        doc = Document(WithString(doc, e.section, e.key, e.value));
    return Save(file, doc.Bytes());
}

void SetBeforeReplaceHook(std::function<bool(const QString &path)> hook)
{
    gBeforeReplace = std::move(hook);
}

bool DeleteKey(const QString &file, const QString &section, const QString &key)
{
    if (!Writable(file))
        return false;
    const FileLock lock(file);
    if (!lock.IsLocked())
        return false;
    const auto doc = Load(file);
    if (!doc)
        return true;
    const qsizetype h = doc->FindSection(section);
    const qsizetype k = h < 0 ? -1 : doc->FindKey(h, key);
    return k < 0 || Save(file, doc->Replaced(k, k + 1, {}));
}

bool DeleteSection(const QString &file, const QString &section)
{
    if (!Writable(file))
        return false;
    const FileLock lock(file);
    if (!lock.IsLocked())
        return false;
    const auto doc = Load(file);
    if (!doc)
        return true;
    const qsizetype h = doc->FindSection(section);
    return h < 0 || Save(file, doc->Replaced(h, doc->SectionEnd(h), {}));
}

bool WriteSection(const QString &file, const QString &section, const QStringList &lines)
{
    if (BadName(section))
        return false;
    if (!Writable(file))
        return false;
    // The platform takes the lines as one block separated by NULs, so a NUL inside a line starts a new line;
    // an empty line would end the block there and lose the rest, so empty lines are left out instead.
    QList<QByteArray> encoded;
    for (const QString &line : lines) {
        for (const QString &part : line.split(QChar(u'\0'), Qt::SkipEmptyParts)) {
            // A line is a key and its value: the key may not make it a header, the value may not add lines.
            const qsizetype eq = part.indexOf(u'=');
            if (BadName(eq < 0 ? part : part.left(eq)))
                return false;
            encoded.append(Cp932::Encode(OneLine(part)));
        }
    }
    const FileLock lock(file);
    if (!lock.IsLocked())
        return false;
    const auto loaded = LoadForWrite(file);
    if (!loaded)
        return false;
    const Document &doc = *loaded;
    const qsizetype h = doc.FindSection(section);
    if (h < 0)
        return Save(file, WithNewSection(doc, section, encoded));
    return Save(file, doc.Replaced(h + 1, doc.ContentEnd(h), encoded));
}

} // namespace IniFile
