#include "drawings/cDrawObject.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cShlwVB.h"
#include "core/cSorts.h"
#include "data/RecordFields.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <climits>
#include <cstdio>

namespace {

std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

const QString kCrLf = QStringLiteral("\r\n");
const QString kBreak = QStringLiteral("||");

// The shortest decimal that reads back as the same single-precision number, "." as separator.
QString singleText(float v)
{
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const QString s = QString::number(double(v), 'f', decimals);
        if (s.toFloat() == v)
            return s;
    }
    return QString::number(double(v), 'g', 9);
}

QString normalised(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.toLower();
}

// One section's keys, read in one pass of the settings engine; values come back whole. Keys match without
// regard to case and the first one counts, as for a single key's read.
class SectionReader
{
public:
    SectionReader(const QString &file, const QString &section)
        : SectionReader(IniFile::ReadSection(file, section, INT_MAX))
    {}
    explicit SectionReader(const QStringList &lines)
    {
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = line.left(eq).toCaseFolded();
            if (m_values.contains(key))
                continue;
            QString value = line.mid(eq + 1);
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            m_values.insert(key, value);
        }
    }
    // The whole number at the start of the value; def when the key is missing or empty.
    qint32 Int(const QString &key, qint32 def) const
    {
        const QString v = m_values.value(key.toCaseFolded());
        if (v.isEmpty())
            return def;
        qsizetype i = 0;
        while (i < v.size() && v.at(i).unicode() <= u' ')
            ++i;
        const bool negative = i < v.size() && v.at(i) == u'-';
        if (i < v.size() && (v.at(i) == u'-' || v.at(i) == u'+'))
            ++i;
        quint32 n = 0;
        for (; i < v.size() && v.at(i) >= u'0' && v.at(i) <= u'9'; ++i)
            n = n * 10u + quint32(v.at(i).unicode() - u'0');
        return qint32(negative ? 0u - n : n);
    }
    QString Text(const QString &key, const QString &def = {}) const
    {
        const auto it = m_values.constFind(key.toCaseFolded());
        return it == m_values.constEnd() ? def : *it;
    }
    // Text sections: the leading decimal number, 0 when there is none.
    float Loose(const QString &key, const char *def) const
    {
        return float(Vb::NumberOf(Text(key, QLatin1String(def))));
    }
    // Image sections: the value must be a number.
    float Strict(const QString &key, const char *def) const
    {
        const QString v = Text(key, QLatin1String(def));
        if (v.trimmed().isEmpty() || !Vb::IsNumeric(v))
            Err::Raise(13, {}, QStringLiteral("cDrawObject"));
        return Vb::CSng(v);
    }
    bool Flag(const QString &key) const
    {
        const QString v = Text(key, QStringLiteral("False"));
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (v.trimmed().isEmpty() || !Vb::IsNumeric(v))
            Err::Raise(13, {}, QStringLiteral("cDrawObject"));
        return Vb::CDbl(v) != 0;
    }

private:
    QHash<QString, QString> m_values;
};

QString itemText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return Vb::Trim(v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v));
}

} // namespace

void cDrawObject::SetWriteStepHook(std::function<void(const QString &)> hook)
{
    stepHook() = std::move(hook);
}

void cDrawObject::SetAPLSourcePath(const QString &folder)
{
    m_apl = cShlwVB::VBAddBackslash(folder);
}

qsizetype cDrawObject::keyIndex(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].key.isEmpty() && m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void cDrawObject::addEntry(const QString &key, ItemPtr item)
{
    if (!key.isEmpty() && keyIndex(key) >= 0)
        Err::Raise(457, {}, QStringLiteral("cDrawObject"));
    m_entries.append({key, std::move(item)});
}

cDrawObject::ItemPtr cDrawObject::Add(const QString &key, const QString &name)
{
    auto item = std::make_shared<cDrawItem>();
    ++m_serial;
    item->SetName(name);
    item->SetIndex(m_serial);
    if (!key.isEmpty())
        item->SetKey(key);
    addEntry(key, item);
    return item;
}

cDrawObject::ItemPtr cDrawObject::Item(qint32 position) const
{
    if (position < 1 || position > m_entries.size())
        Err::Raise(9, {}, QStringLiteral("cDrawObject"));
    return m_entries[position - 1].item;
}

cDrawObject::ItemPtr cDrawObject::Item(const QString &key) const
{
    const qsizetype i = keyIndex(key);
    if (i < 0)
        Err::Raise(5, {}, QStringLiteral("cDrawObject"));
    return m_entries[i].item;
}

void cDrawObject::Remove(qint32 position)
{
    if (position < 1 || position > m_entries.size())
        Err::Raise(9, {}, QStringLiteral("cDrawObject"));
    m_entries.removeAt(position - 1);
    if (m_entries.isEmpty())
        m_serial = 0;
}

void cDrawObject::Remove(const QString &key)
{
    const qsizetype i = keyIndex(key);
    if (i < 0)
        Err::Raise(5, {}, QStringLiteral("cDrawObject"));
    m_entries.removeAt(i);
    if (m_entries.isEmpty())
        m_serial = 0;
}

void cDrawObject::Clear()
{
    m_entries.clear();
}

QList<cDrawObject::ItemPtr> cDrawObject::Items() const
{
    QList<ItemPtr> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.append(e.item);
    return out;
}

cDrawObject::ItemPtr cDrawObject::HitTest(float x, float y, qint32 margin) const
{
    ItemPtr hit;
    qint32 best = 999999;
    for (const Entry &e : m_entries) {
        const cDrawItem &i = *e.item;
        if (i.Path().isEmpty())
            continue;
        const float l = i.dstLeft(), t = i.dstTop();
        if (x >= l - margin && x <= l + i.dstWidth() + margin && y >= t - margin && y <= t + i.dstHeight() + margin &&
            i.Order() < best) {
            best = i.Order();
            hit = e.item;
        }
    }
    return hit;
}

cDrawObject::ItemPtr cDrawObject::FindItem(qint32 selector, const QVariant &value) const
{
    const QString sought = itemText(value);
    for (const Entry &e : m_entries) {
        const cDrawItem &i = *e.item;
        QString own;
        switch (selector) {
        case 0:
            own = i.Key();
            break;
        case 1:
            own = i.Name();
            break;
        case 2:
            own = QString::number(i.Number());
            break;
        case 3:
            own = QString::number(i.Index());
            break;
        default:
            break;
        }
        if (Vb::Trim(own) == sought)
            return e.item;
    }
    return nullptr;
}

qint32 cDrawObject::TotalActionCount() const
{
    qint32 n = 0;
    for (const Entry &e : m_entries)
        n += e.item->Action() > 0;
    return n;
}

qint32 cDrawObject::ValidActionCount() const
{
    qint32 n = 0;
    for (const Entry &e : m_entries)
        n += e.item->Action() >= 0 && e.item->Action() <= 3;
    return n;
}

qint32 cDrawObject::MaxProperty(qint32 selector) const
{
    if (selector < 0 || selector > 2)
        return 0;
    qint32 m = selector == 0 ? qMax(0, m_baseNumber) : 0;
    for (const Entry &e : m_entries) {
        const cDrawItem &i = *e.item;
        m = qMax(m, selector == 0 ? i.Number() : selector == 1 ? i.Order() : i.Index());
    }
    return m;
}

qint32 cDrawObject::TextObjectCount() const
{
    qint32 n = 0;
    for (const Entry &e : m_entries)
        n += e.item->ObjectType() == 1;
    return n;
}

QList<std::array<qint32, 2>> cDrawObject::sortedPairs(qint32 byOrder) const
{
    QList<std::array<qint32, 2>> pairs;
    pairs.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        pairs.append({e.item->Index(), byOrder != 0 ? e.item->Order() : e.item->Number()});
    cSorts::ShellSortNumbers2Dimension(pairs, 1, false);
    return pairs;
}

void cDrawObject::Replace(qint32 byOrder)
{
    if (m_entries.isEmpty())
        return;
    // The items go back by their keys, so each needs one of its own.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key.isEmpty() || keyIndex(m_entries[i].key) != i)
            Err::Raise(m_entries[i].key.isEmpty() ? 5 : 457, {}, QStringLiteral("cDrawObject"));
    const auto pairs = sortedPairs(byOrder);
    QList<Entry> held = std::move(m_entries);
    m_entries.clear();
    for (const auto &p : pairs) {
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (held[i].item->Index() == p[0]) {
                m_entries.append(held.takeAt(i));
                break;
            }
        }
    }
    m_entries.append(held); // only items whose Index another item shares
}

qint32 cDrawObject::Relocate(qint32 byOrder)
{
    if (m_entries.isEmpty())
        return 0;
    try {
        const auto pairs = sortedPairs(byOrder);
        auto byIndex = [this](qint32 index) -> cDrawItem & {
            for (const Entry &e : m_entries)
                if (e.item->Index() == index)
                    return *e.item;
            Err::Raise(5, {}, QStringLiteral("cDrawObject"));
        };
        if (byOrder != 0) {
            qint32 order = 0;
            for (const auto &p : pairs) {
                cDrawItem &i = byIndex(p[0]);
                if (i.Order() != ++order) {
                    i.SetOrder(order);
                    i.SetAction(i.Action() | 1);
                }
            }
        } else {
            qint32 next = m_baseNumber + 1;
            for (const auto &p : pairs) {
                cDrawItem &i = byIndex(p[0]);
                if (i.Number() >= next)
                    i.SetNumber(next++);
            }
            m_baseNumber = next - 1;
        }
    } catch (const TvError &e) {
        return qint32(e.Number());
    }
    return 0;
}

void cDrawObject::ReadDrawFile(bool dropMissingImages)
{
    if (m_fileName.isEmpty())
        Err::Raise(17, {}, QStringLiteral("cDrawObject"));
    if (!QFileInfo::exists(m_fileName))
        return;
    const SectionReader global(m_fileName, QStringLiteral("Global"));
    m_options = global.Int(QStringLiteral("Option"), 0);
    const qint32 count = global.Int(QStringLiteral("Count"), 0);
    qint32 added = 0;
    // The objects' sections a batch at a time from one reading of the file each, not one reading per object.
    constexpr qint32 kBatch = 256;
    QList<QStringList> sections;
    for (qint32 n = 1; n <= count; ++n) {
        if ((n - 1) % kBatch == 0) {
            QStringList names;
            for (qint32 k = n; k <= count && k < n + kBatch; ++k)
                names << QStringLiteral("Object-%1").arg(k);
            sections = IniFile::ReadSections(m_fileName, names, INT_MAX);
        }
        const SectionReader s(sections.at((n - 1) % kBatch));
        const qint32 type = s.Int(QStringLiteral("ObjectType"), 0);
        if (type == 1) {
            const ItemPtr item = Add(QString::number(added + 1), QString());
            ++added;
            item->SetPath(s.Text(QStringLiteral("File")));
            item->SetOrder(s.Int(QStringLiteral("Order"), 0));
            item->SetFlags(s.Flag(QStringLiteral("Flags")));
            item->SetdstLeft(s.Loose(QStringLiteral("Left"), "0"));
            item->SetdstTop(s.Loose(QStringLiteral("Top"), "0"));
            item->SetdstWidth(s.Loose(QStringLiteral("Width"), "15"));
            item->SetdstHeight(s.Loose(QStringLiteral("Height"), "15"));
            item->SetSize(s.Int(QStringLiteral("Size"), 8));
            item->SetText(s.Text(QStringLiteral("Text")).replace(kBreak, kCrLf));
            item->SetColor(s.Int(QStringLiteral("Color"), 0));
            item->SetUnderline(s.Int(QStringLiteral("Underline"), 0));
            item->SetStrikeThrough(s.Int(QStringLiteral("StrikeThrough"), 0));
            item->SetItalic(s.Int(QStringLiteral("Italic"), 0));
            item->SetBold(s.Int(QStringLiteral("Bold"), 0));
            item->SetObjectType(1);
        } else if (type == 0) {
            QString stored = s.Text(QStringLiteral("File"));
            QString path;
            if (stored.startsWith(QLatin1Char('/'))) {
                path = stored; // a full path outside the program folder, stored whole
            } else {
                if (stored.startsWith(QLatin1Char('\\')))
                    stored.remove(0, 1);
                path = m_apl + QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
            }
            const QString found = FileCase::Find(path);
            if (dropMissingImages && found.isEmpty())
                continue;
            const ItemPtr item = Add(QString::number(added + 1), QString());
            ++added;
            item->SetPath(found.isEmpty() ? path : found);
            item->SetName(s.Text(QStringLiteral("Name")));
            item->SetNumber(s.Int(QStringLiteral("Number"), 0));
            item->SetOrder(s.Int(QStringLiteral("Order"), 0));
            item->SetFlags(s.Flag(QStringLiteral("Flags")));
            item->SetdstLeft(s.Strict(QStringLiteral("Left"), "0"));
            item->SetdstTop(s.Strict(QStringLiteral("Top"), "0"));
            item->SetdstWidth(s.Strict(QStringLiteral("Width"), "15"));
            item->SetdstHeight(s.Strict(QStringLiteral("Height"), "15"));
            item->SetObjectType(0);
        }
    }
}

QString cDrawObject::storedImagePath(const QString &path) const
{
    if (!normalised(path).startsWith(normalised(m_apl)))
        return path;
    return path.mid(m_apl.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void cDrawObject::WriteDrawFile()
{
    if (m_fileName.isEmpty())
        Err::Raise(17, {}, QStringLiteral("cDrawObject"));
    // The new file is built beside the old one and renamed over it, also over a read-only one; until then the
    // old file stays whole, and a temporary file left by a failure removes itself.
    QTemporaryFile f(QFileInfo(m_fileName).absolutePath() + QStringLiteral("/.drawXXXXXX"));
    if (!f.open())
        Err::Raise(75, {}, QStringLiteral("cDrawObject"));
    QString out;
    auto flush = [&out, &f](const QString &name) {
        const QByteArray bytes = Cp932::Encode(out);
        if (f.write(bytes) != bytes.size())
            Err::Raise(75, {}, QStringLiteral("cDrawObject"));
        out.clear();
        if (stepHook())
            stepHook()(name);
    };
    auto line = [&out](const QString &key, const QString &value) { out += key + QLatin1Char('=') + value + kCrLf; };
    bool first = true;
    auto section = [&out, &first](const QString &name) {
        if (!first)
            out += kCrLf;
        first = false;
        out += QLatin1Char('[') + name + QLatin1Char(']') + kCrLf;
    };
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    section(QStringLiteral("Global"));
    line(QStringLiteral("Option"), QString::number(m_options));
    line(QStringLiteral("Count"), QString::number(m_entries.size()));
    flush(QStringLiteral("Global"));
    qint32 n = 0;
    for (const Entry &e : std::as_const(m_entries)) {
        const cDrawItem &i = *e.item;
        const QString name = QStringLiteral("Object-%1").arg(++n);
        section(name);
        line(QStringLiteral("Order"), QString::number(i.Order()));
        line(QStringLiteral("ObjectType"), QString::number(i.ObjectType()));
        line(QStringLiteral("Left"), singleText(i.dstLeft()));
        line(QStringLiteral("Top"), singleText(i.dstTop()));
        line(QStringLiteral("Width"), singleText(i.dstWidth()));
        line(QStringLiteral("Height"), singleText(i.dstHeight()));
        if (i.ObjectType() == 0) {
            line(QStringLiteral("File"), storedImagePath(i.Path()));
            line(QStringLiteral("Name"), i.Name());
            line(QStringLiteral("Number"), QString::number(i.Number()));
            line(QStringLiteral("Flags"), flag(i.Flags()));
        } else if (i.ObjectType() == 1) {
            line(QStringLiteral("File"), i.Path());
            line(QStringLiteral("Flags"), flag(i.Flags()));
            line(QStringLiteral("Size"), QString::number(i.Size()));
            line(QStringLiteral("Text"), QString(i.Text()).replace(kCrLf, kBreak));
            line(QStringLiteral("Color"), QString::number(i.Color()));
            line(QStringLiteral("Underline"), QString::number(i.Underline()));
            line(QStringLiteral("StrikeThrough"), QString::number(i.StrikeThrough()));
            line(QStringLiteral("Italic"), QString::number(i.Italic()));
            line(QStringLiteral("Bold"), QString::number(i.Bold()));
        }
        flush(name);
    }
    if (!f.flush())
        Err::Raise(75, {}, QStringLiteral("cDrawObject"));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(m_fileName).constData()) != 0)
        Err::Raise(75, {}, QStringLiteral("cDrawObject"));
    f.setAutoRemove(false);
}

cDrawObject::cDrawObject() : m_apl(cShlwVB::VBAddBackslash(gAppPath)) {}
