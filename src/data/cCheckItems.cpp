/*
 * Turns the checks of a shared item list into code strings, joined names and change tests, and
 * writes code strings back into the items. The public code getters and setters all run through
 * code() and setCode(), where origin picks the stored check over the current one. A character
 * belongs to an item purely by its place in the enumeration, so reordering the list changes what a
 * saved code means. The list methods here accept a null list and then do nothing or return an
 * empty result. GridLayout and SyncText use their arguments alone.
 */
#include "data/cCheckItems.h"

#include "core/TvError.h"

cCheckItems::cCheckItems() : m_items(std::make_shared<cGroupItems>()) {}

cCheckItems::cCheckItems(cGroupItemsPtr items) : m_items(std::move(items)) {}

void cCheckItems::Reset()
{
    m_items = std::make_shared<cGroupItems>();
}

void cCheckItems::SetCodeCount(const QString &count)
{
    bool ok = false;
    const int n = count.trimmed().toInt(&ok);
    // Empty text fails in toInt and so raises as well; zero is accepted and makes code() return an
    // empty string.
    if (!ok || n < 0)
        Err::Raise(13);
    m_codeCount = n;
}

bool cCheckItems::IsChecked(const cGroupItem &item)
{
    const QVariant v = item.Value();
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return false;
    // For text, toBool is false for "0" and "false" too, so only other text counts as checked.
    return v.toBool();
}

QString cCheckItems::DisplayName(const cGroupItem &item)
{
    return item.Name().isEmpty() ? QString::fromUtf8(kNoName) : item.Name();
}

QString cCheckItems::ShortCheckCode() const
{
    QString s;
    if (!m_items)
        return s;
    for (const auto &item : m_items->NewEnum())
        s += IsChecked(*item) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString cCheckItems::code(bool origin) const
{
    QString s;
    if (!m_items)
        return s;
    for (const auto &item : m_items->NewEnum())
        s += (origin ? item->Flags() : IsChecked(*item)) ? QLatin1Char('1') : QLatin1Char('0');
    // Padding first and cutting afterwards covers both cases: "101" with a count of 5 becomes
    // "10100000" and then "10100", with a count of 2 it becomes "10".
    return (s + QString(m_codeCount, QLatin1Char('0'))).left(m_codeCount);
}

void cCheckItems::setCode(const QString &code, bool origin)
{
    if (!m_items)
        return;
    int i = 0;
    for (const auto &item : m_items->NewEnum()) {
        // The size test comes first because a code may be shorter than the list; the remaining
        // items are then unchecked, not left as they were.
        const bool on = i < code.size() && code[i] == QLatin1Char('1');
        if (origin)
            item->SetFlags(on);
        else
            item->SetValue(on);
        ++i;
    }
}

QString cCheckItems::CheckCode() const
{
    return code(false);
}

void cCheckItems::SetCheckCode(const QString &c)
{
    setCode(c, false);
}

QString cCheckItems::OriginCode() const
{
    return code(true);
}

void cCheckItems::SetOriginCode(const QString &c)
{
    setCode(c, true);
}

bool cCheckItems::Modified(int mode) const
{
    if (!m_items)
        return false;
    for (const auto &item : m_items->NewEnum()) {
        const bool now = IsChecked(*item), stored = item->Flags();
        if ((mode == 0 && now != stored) || (mode == 1 && stored && !now) || (mode == 2 && !stored && now))
            return true;
    }
    return false;
}

QString cCheckItems::CheckNameString(const QString &delimiter) const
{
    QString s;
    if (!m_items)
        return s;
    for (const auto &item : m_items->NewEnum()) {
        // The test is on the text so far, not on the item's position: names "", "B" give "B", but
        // "A", "", "B" with "," give "A,,B".
        if (IsChecked(*item))
            s = s.isEmpty() ? item->Name() : s + delimiter + item->Name();
    }
    return s;
}

void cCheckItems::SetAll(bool checked)
{
    if (!m_items)
        return;
    for (const auto &item : m_items->NewEnum())
        item->SetValue(checked);
}

void cCheckItems::Clear()
{
    if (!m_items)
        return;
    for (const auto &item : m_items->NewEnum()) {
        item->SetValue(false);
        item->SetFlags(false);
        item->SetAction(0);
    }
}

long cCheckItems::FindText(const QString &text, long findIndex) const
{
    if (!m_items || m_items->Count() == 0)
        return 0;
    const auto items = m_items->NewEnum();
    const long last = items.last()->Key().toLong();
    auto search = [&](long from, long to) -> long {
        for (const auto &item : items) {
            const long k = item->Key().toLong();
            if (k >= from && k <= to && item->Name().contains(text, Qt::CaseSensitive))
                return k;
        }
        return 0;
    };
    long found = search(findIndex, last);
    // The second pass includes findIndex itself: with keys 1 to 5 and findIndex 4 the ranges are 4
    // to 5, then 0 to 4. Zero can mean "not found" because the keys start at 1.
    if (found == 0 && findIndex > 0)
        found = search(0, findIndex);
    return found;
}

cCheckItems::Layout cCheckItems::GridLayout(int n, int columnCount)
{
    Layout l;
    if (columnCount < 1) {
        l.cols = 3 * n;
        l.rows = 1;
    } else {
        l.cols = 3 * (columnCount < n ? columnCount : n);
        // Rounds up: 7 items at 3 per row give 9 grid columns and 2 + 1 = 3 rows.
        l.rows = n / columnCount + (n % columnCount ? 1 : 0);
    }
    return l;
}

void cCheckItems::SyncText(QString &text, int &caret, bool touched, const QString &name, bool value)
{
    static const QString sep = QStringLiteral("、");
    const int p = caret;
    QStringList entries = text.isEmpty() ? QStringList() : text.split(sep);
    qsizetype belongs = -1;
    for (qsizetype i = 0; i < entries.size() && belongs < 0; ++i) {
        if (entries[i].startsWith(name))
            belongs = i;
    }
    const bool present = !text.isEmpty() && belongs >= 0;
    if (!value) {
        if (present) {
            entries.removeAt(belongs);
            QString joined;
            for (const QString &e : std::as_const(entries))
                joined = joined.isEmpty() ? e : joined + sep + e;
            text = joined;
        }
        caret = int(text.size());
        return;
    }
    // An entry already there is not added twice, and an unnamed item never reaches the text; the
    // caret stays put in both cases.
    if (present || name.isEmpty() || name == QString::fromUtf8(kNoName))
        return;
    if (text.isEmpty()) {
        text = name;
        caret = int(text.size());
    } else if (touched && p == 0) {
        text = name + sep + text;
        caret = int(name.size());
    } else if (const qsizetype at = text.indexOf(sep, p); (touched || p != 0) && at >= 0) {
        // Inserts behind the entry the caret stands in: "A、C" with caret 1 and name "B" becomes
        // "A、B、C" with caret 3, just after the new name.
        text.insert(at, sep + name);
        caret = int(at + 1 + name.size());
    } else {
        // Reached when no separator follows the caret, or when the box is untouched and the caret
        // is at 0.
        text += sep + name;
        caret = int(text.size());
    }
}
