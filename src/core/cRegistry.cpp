/*
 * Keeps registry-like keys and values as sections and entries of one INI file. SectionOf turns a
 * root and a sub-key path into the section name that lookup, listing and writing share; an unknown
 * root gives an empty name, which they treat as a missing key. Reads go through RawValue, which
 * tells a missing value from an empty one, and then fall back on Default. SetString writes only to
 * an existing key, so SetSubKey has to create a new one first.
 */
#include "core/cRegistry.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/VbCompat.h"

namespace {
QString rootName(qint32 root)
{
    switch (root) {
    case cRegistry::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case cRegistry::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case cRegistry::HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case cRegistry::HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case cRegistry::HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return {};
}

// The section names of the file, in file order.
QStringList sectionNames(const QString &file)
{
    QString text;
    QStringList out;
    if (!Cp932::ReadTextFile(file, text))
        return out;
    for (const QString &raw : Cp932::SplitLines(text)) {
        const QString line = raw.trimmed();
        const int close = line.indexOf(QLatin1Char(']'));
        if (line.startsWith(QLatin1Char('[')) && close > 0)
            out << line.mid(1, close - 1).trimmed();
    }
    return out;
}

// Longest registry string value, its terminating NUL included.
constexpr int kValueBuffer = 1024;
// Sections are read whole, so a value longer than the settings reader's cut is seen at its full length.
constexpr int kSectionBuffer = 1 << 24;
} // namespace

QString cRegistry::FileName()
{
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_Registry.ini");
}

QString cRegistry::SectionOf(qint32 root, const QString &subKey)
{
    // Outer separators are dropped so that one key has one spelling: "/Excel.Application/CurVer/"
    // under HKEY_CLASSES_ROOT gives "HKEY_CLASSES_ROOT\Excel.Application\CurVer".
    QString path = subKey;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const QString r = rootName(root);
    if (r.isEmpty())
        return {};
    return path.isEmpty() ? r : r + QLatin1Char('\\') + path;
}

bool cRegistry::KeyExists(const QString &section) const
{
    if (section.isEmpty())
        return false;
    // A key also exists when only a deeper section names it: [HKEY_USERS\A\B] makes HKEY_USERS\A
    // exist. The added separator keeps HKEY_USERS\AB from counting as below HKEY_USERS\A.
    const QString below = section + QLatin1Char('\\');
    for (const QString &s : sectionNames(FileName()))
        if (s.compare(section, Qt::CaseInsensitive) == 0 || s.startsWith(below, Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList cRegistry::GetRegEnumKeys(qint32 root, const QString &subKey) const
{
    QStringList out;
    const QString section = SectionOf(root, subKey);
    if (section.isEmpty())
        return out;
    const QString below = section + QLatin1Char('\\');
    for (const QString &s : sectionNames(FileName())) {
        if (!s.startsWith(below, Qt::CaseInsensitive))
            continue;
        // Only the first component below the key counts, so sections ending in A\B and A\B\C list
        // B once for A.
        const QString child = s.mid(below.size()).section(QLatin1Char('\\'), 0, 0);
        if (!child.isEmpty() && !out.contains(child, Qt::CaseInsensitive))
            out << child;
    }
    return out;
}

std::optional<QString> cRegistry::RawValue() const
{
    const QString section = SectionOf(m_root, m_subKey);
    if (section.isEmpty())
        return std::nullopt;
    const QString name = m_valueName.isEmpty() ? QStringLiteral("@") : m_valueName;
    for (const QString &line : IniFile::ReadSection(FileName(), section, kSectionBuffer)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString v = line.mid(eq + 1).trimmed();
        // One pair of matching quotes is removed, which keeps blanks inside them; the size check
        // leaves a lone quote as it is.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return std::nullopt;
}

QString cRegistry::GetString() const
{
    const QString def = m_default.isValid() ? m_default.toString() : QString();
    const auto v = RawValue();
    if (!v || Cp932::ByteLength(*v) + 1 > kValueBuffer)
        return def;
    return *v;
}

qint32 cRegistry::GetDWORD() const
{
    const QString defText = m_default.isValid() ? m_default.toString() : QString();
    const double d = Vb::Round(Vb::Val(defText));
    // Held at the 32-bit limits before the cast, because converting a double outside the integer's
    // range is undefined.
    const qint32 def = d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? qint32(-2147483647 - 1) : qint32(d);
    const auto v = RawValue();
    if (!v)
        return def;
    bool ok = false;
    if (v->startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        // Read unsigned so that all eight digits fit: "dword:ffffffff" is 4294967295 and comes
        // back as -1.
        const quint32 n = v->mid(6).trimmed().toUInt(&ok, 16);
        return ok ? qint32(n) : def;
    }
    const qint64 n = v->toLongLong(&ok);
    // Decimal text keeps its low 32 bits: 4294967295 gives -1 and 4294967296 gives 0.
    return ok ? qint32(quint32(quint64(n))) : def;
}

qint32 cRegistry::SetString() const
{
    const QString section = SectionOf(m_root, m_subKey);
    if (!KeyExists(section))
        return 2;
    const QString name = m_valueName.isEmpty() ? QStringLiteral("@") : m_valueName;
    return IniFile::WriteString(FileName(), section, name, m_setValue) ? 0 : 5;
}

void cRegistry::SetSubKey() const
{
    const QString section = SectionOf(m_root, m_subKey);
    // WriteSection replaces the whole section, so an existing key must be left alone here or its
    // values would be lost.
    if (section.isEmpty() || KeyExists(section))
        return;
    IniFile::WriteSection(FileName(), section, {});
}
