/*
 * Converts between a room layout written as text, such as 3LDK, and one integer code that packs
 * the room count with a layout number, and fills and selects list controls by layout name. Names
 * and numbers come from a database table, read on first need into a list that the conversions
 * share. Text is split into parts, then encoded; a code is decoded, then its number looked up as a
 * name. A code of -1 means none.
 */
#include "data/cRoomConverter.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/mDbFile.h"

#include <QRegularExpression>
#include <limits>

namespace {

qint32 NumberOf(const QVariant &v)
{
    return v.isNull() ? 0 : Vb::CLng(Vb::Val(v.toString()));
}
} // namespace

void cRoomConverter::SetDatabase(const cDatabase &db)
{
    m_db = db;
    // A database that is not open does not count as given, so loading falls back to the path.
    m_given = db.IsOpen();
}

void cRoomConverter::SetDatabasePath(const QString &path)
{
    m_path = path;
    m_given = false;
}

void cRoomConverter::SetPassword(const QString &password)
{
    m_password = password;
    m_given = false;
}

void cRoomConverter::LoadItems()
{
    cDatabase db = m_given ? m_db : mDbFile::OpenFile(m_path);
    // Filled apart from m_items, so a read that raises leaves the earlier list in place.
    auto items = std::make_shared<cGroupItems>();
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 表示順"));
    qint32 row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const cGroupItemPtr it =
            items->Add(QString::number(++row), Vb::Trim(rs.Text(QStringLiteral("間取"))).toUpper());
        it->SetNumber(NumberOf(rs.Field(QStringLiteral("間取番号"))));
        it->SetOrder(NumberOf(rs.Field(QStringLiteral("表示順"))));
    }
    rs.Close();
    // Only a connection opened here is closed; one handed in stays open for its owner.
    if (!m_given)
        db.Close();
    m_items = items;
}

void cRoomConverter::ensureItems()
{
    // An empty list is read again at each call; a filled one stays until LoadItems is called
    // directly.
    if (!m_items || m_items->Count() == 0)
        LoadItems();
}

qint32 cRoomConverter::EncodeCode(qint32 rooms, qint32 layoutNumber)
{
    if (rooms <= 0 || layoutNumber < 0 || layoutNumber > 99)
        return -1;
    // The room count is stored less one: 3 rooms with layout 12 give 300 + 12 - 100 = 212. The sum
    // is done in 64 bits so that a large room count reaches the check below instead of wrapping.
    const qint64 code = qint64(rooms) * 100 + layoutNumber - 100;
    if (code > std::numeric_limits<qint32>::max())
        Err::Raise(6);
    return qint32(code);
}

void cRoomConverter::DecodeCode(qint32 code, qint32 &rooms, qint32 &layoutNumber)
{
    // Leaves both outputs untouched, so callers set them beforehand.
    if (code < 0)
        return;
    // Undoes EncodeCode: 212 gives 212 / 100 + 1 = 3 rooms and layout 12.
    rooms = code / 100 + 1;
    layoutNumber = code % 100;
}

void cRoomConverter::CodeToParts(qint32 code, qint32 &rooms, QString &name)
{
    if (code < 0)
        return;
    qint32 layout = -1;
    DecodeCode(code, rooms, layout);
    if (layout < 0 || layout > 99)
        return;
    ensureItems();
    const cGroupItemPtr it = m_items->FindItem(2, layout, 1);
    name = it ? it->Name() : QString();
}

QString cRoomConverter::CodeToText(qint32 code)
{
    if (code < 0)
        return {};
    qint32 rooms = 0;
    QString name;
    CodeToParts(code, rooms, name);
    if (name.isEmpty())
        return {};
    return rooms > 0 ? QString::number(rooms) + name : name;
}

qint32 cRoomConverter::PartsToCode(qint32 rooms, const QString &name)
{
    if (name.isEmpty() || rooms <= 0)
        return -1;
    ensureItems();
    const cGroupItemPtr it = m_items->FindItem(1, name, 1);
    if (!it)
        return -1;
    return EncodeCode(rooms, it->Number());
}

qint32 cRoomConverter::TextToCode(const QString &text, qint32 &rooms, QString &name)
{
    rooms = 0;
    name.clear();
    qint32 result = -1;
    Err::Catch(
        [&] {
            // Not anchored, so the first digits directly followed by letters count, wherever they
            // stand. Digits alone do not match and give -1.
            static const QRegularExpression re(QStringLiteral("([0-9]{1,})([A-Za-z]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = re.match(text);
            if (!m.hasMatch())
                return;
            const QString digits = m.captured(1);
            const QString letters = m.captured(2);
            bool ok = false;
            const qint64 n = digits.toLongLong(&ok);
            if (!ok || n > std::numeric_limits<qint32>::max())
                Err::Raise(6);
            rooms = qint32(n);
            if (!letters.isEmpty())
                name = letters;
            // The parsed parts stay in rooms and name even when no code is found for them.
            result = PartsToCode(rooms, name);
        },
        [&](const TvError &) { result = -1; });
    return result;
}

void cRoomConverter::FillList(IListControl *control, bool addBlank)
{
    if (!control)
        return;
    ensureItems();
    control->Clear();
    if (addBlank)
        control->AddItem(QString());
    for (const cGroupItemPtr &it : m_items->NewEnum())
        control->AddItem(it->Name());
}

int cRoomConverter::SelectByName(IListControl *control, const QString &name, bool select)
{
    if (!control)
        return 0;
    int result = -1;
    if (control->ListCount() > 0 && !name.isEmpty()) {
        for (int i = 0; i < control->ListCount(); ++i) {
            // Case matters here, and the loaded names are upper case.
            if (control->List(i) == name) {
                result = i;
                break;
            }
        }
    }
    if (select)
        control->SetListIndex(result);
    return result;
}

qint32 cRoomConverter::SelectByCode(IListControl *control, qint32 code, bool select)
{
    qint32 result = -1;
    if (code >= 0 && control && control->ListCount() > 0) {
        qint32 rooms = 0;
        QString name;
        CodeToParts(code, rooms, name);
        // The room count plays no part: 12 and 212 select the same row.
        if (!name.isEmpty())
            result = SelectByName(control, name, false);
    }
    if (select && control)
        control->SetListIndex(result);
    return result;
}
