/*
 * Describes the fields of the broker record in one table and answers every question about them by
 * walking it. makeFields builds the table through Row's chained setters, and TextFields and
 * TypedFields are filtered copies in the same order. Read turns a database row into a record and
 * StoredValues turns a record into columns and values, both stepping only through fields that have
 * a step for that direction. IsEmpty and DuplicateKeys pick their fields by the check bits
 * instead.
 */
#include "brokers/cAgentFields.h"

#include "data/cRecordset.h"

namespace cAgentFields {
namespace {
using R = cAgentRecord;
namespace C = AgentCtl;

// The broker's fields belong to every kind: the walks are given none.
constexpr int kNoKind = -1;

// One row of the table: the shared part of the field, then the broker's own. A field reads and writes in its own
// form, the step of every field the record shows or stores.
struct Row : RecordFields::tFieldRow<Field, Row>
{
    // Both steps start as OwnFormStep, so a field is read and written unless shown or stored takes
    // that away. A null member is allowed only with forms that never reach for the text: Kind or
    // None for showing, Kind or EditTime for storing, and no check bits.
    Row(const char16_t *column, AgentCtl::Control control, QString R::*member, const char16_t *caption)
        : tFieldRow(QString::fromUtf16(column), control)
    {
        f.member = member;
        label(QString::fromUtf16(caption));
        steps(OwnFormStep, OwnFormStep);
    }
    Row &widget(cAgentFields::Widget w) { return set(&Field::widget, w); }
    // The form and the read step are set together: a field shown as None has no step and is passed
    // over by Read.
    Row &shown(Shown s) { return set(&Field::shown, s).set(&Field::readStep, s == Shown::None ? NoStep : OwnFormStep); }
    // A Key field loses its write step, which is what keeps 業者No out of the columns of
    // StoredValues.
    Row &stored(Stored s)
    {
        return set(&Field::stored, s).set(&Field::writeStep, s == Stored::Key ? NoStep : OwnFormStep);
    }
    Row &limit(int bytes) { return set(&Field::limit, bytes); }
    Row &checks(int c) { return set(&Field::checks, c); }
    // A field of the home page, emptied on a save without the owner bit.
    Row &home() { return set(&Field::home, true).stored(Stored::Home); }
    // Marks a send date, which TypedFields then leaves out.
    Row &stamped() { return set(&Field::stamped, true); }
};

// The order of the rows is the order of the pane and of the written columns. What a row does not
// set keeps the defaults of Field: a text widget, shown as text, stored trimmed, no limit and no
// checks.
QList<Field> makeFields()
{
    // all is 1 + 2 + 4 = 7 and asNew is 1 + 2 = 3. A new broker is thus compared by name, mail
    // address, telephone, fax and mobile number, a stored one by name and telephone only.
    const int all = Filled | SameAsNew | SameAsStored, asNew = Filled | SameAsNew;
    return {
        Row(u"業者No", C::txtGyosyaNo, &R::no, u"業者No").shown(Shown::Number).stored(Stored::Key).limit(9),
        Row(u"業者名", C::txtGyosyaName, &R::name, u"業者名").stored(Stored::Cleaned).limit(255).checks(all),
        Row(u"業者名フリガナ", C::txtFurigana, &R::furigana, u"フリガナ").stored(Stored::Cleaned).limit(255),
        Row(u"業者Email", C::txtEmail(0), &R::email, u"E-Mail").stored(Stored::Cleaned).limit(255).checks(asNew),
        Row(u"URL", C::txtURL, &R::url, u"URL").stored(Stored::Cleaned).limit(255),
        Row(u"業者郵便番号", C::txtYubin(0), &R::yubin, u"〒").limit(50),
        Row(u"住所", C::txtAddress(0), &R::address, u"住所").limit(100),
        Row(u"業者Tel", C::txtTel(0), &R::tel, u"TEL").stored(Stored::Cleaned).limit(50).checks(all),
        Row(u"業者Fax", C::txtFax(0), &R::fax, u"FAX").stored(Stored::Cleaned).limit(50).checks(asNew),
        Row(u"携帯電話", C::txtKeitai(0), &R::keitai, u"携帯電話").limit(20).checks(asNew),
        Row(u"ランク", C::cmbRank, &R::rank, u"ランク").widget(Widget::Combo).limit(10),
        Row(u"業者種別", C::chkSyubetu(0), nullptr, u"業者種別")
            .widget(Widget::Boxes)
            .shown(Shown::Kind)
            .stored(Stored::Kind),
        Row(u"業者メモ", C::txtMemo, &R::memo, u"メモ"),
        Row(u"メール送信日", C::txtMailDate, &R::mailDate, u"メール送信日").limit(50).stamped(),
        Row(u"FAX送信日", C::txtFaxDate, &R::faxDate, u"Fax用紙作成日").limit(50).stamped(),
        Row(u"自宅郵便番号", C::txtYubin(1), &R::homeYubin, u"〒").home().limit(50),
        Row(u"自宅住所", C::txtAddress(1), &R::homeAddress, u"住所").home().limit(100),
        Row(u"自宅Tel", C::txtTel(1), &R::homeTel, u"TEL").home().limit(50),
        Row(u"自宅Fax", C::txtFax(1), &R::homeFax, u"FAX").home().limit(50),
        Row(u"自宅携帯電話", C::txtKeitai(1), &R::homeKeitai, u"携帯電話").home().limit(20),
        Row(u"自宅Email", C::txtEmail(1), &R::homeEmail, u"E-Mail").home().limit(255),
        Row(u"家族構成", C::txtKazoku, &R::kazoku, u"家族構成").home().limit(127),
        Row(u"備考", C::txtFree, &R::free, u"備考").home().limit(100),
        Row(u"編集日", C::Control{}, nullptr, u"編集日")
            .widget(Widget::None)
            .shown(Shown::None)
            .stored(Stored::EditTime),
    };
}
} // namespace

const QList<Field> &Fields()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<Field> fields = makeFields();
    return fields;
}

const QList<Field> &TextFields()
{
    // Drops the kind boxes and the edit time, the two rows with a null member; code walking this
    // list can use member without a test.
    static const QList<Field> fields = [] {
        QList<Field> out;
        for (const Field &f : Fields())
            if (f.widget == Widget::Text || f.widget == Widget::Combo)
                out << f;
        return out;
    }();
    return fields;
}

const QList<Field> &TypedFields()
{
    static const QList<Field> fields = [] {
        QList<Field> out;
        for (const Field &f : TextFields())
            if (!f.stamped)
                out << f;
        return out;
    }();
    return fields;
}

cAgentRecord Read(const cRecordset &rs, int kindTab)
{
    cAgentRecord r;
    RecordFields::ReadAll(
        Fields(), kNoKind, [](const Field &) {},
        [&](const Field &f) {
            // The null members belong to the Kind and None rows, so the two cases that write
            // through member always have one.
            switch (f.shown) {
            case Shown::Number:
                r.*f.member = QString::number(rs.Field(f.Column()).toLongLong());
                break;
            case Shown::Text:
                r.*f.member = rs.Text(f.Column());
                break;
            case Shown::Kind:
                r.boxes = cAgentRecord::KindBoxes(rs.Field(f.Column()).toInt(), kindTab);
                break;
            case Shown::None:
                break;
            }
        });
    return r;
}

QString StoredText(const Field &f, const QString &text, bool ownerKind)
{
    // Home text survives only with the owner bit: saving a broker as kind 3 empties the home
    // address, as kind 5 keeps it. Key falls under the default and is trimmed.
    switch (f.stored) {
    case Stored::Cleaned:
        return cAgentRecord::Cleaned(text);
    case Stored::Home:
        return ownerKind ? cAgentRecord::Trimmed(text) : QString();
    default:
        return cAgentRecord::Trimmed(text);
    }
}

Write StoredValues(const cAgentRecord &record, qint16 newKind, const QString &editTime)
{
    Write w;
    // The key is the registration's own: it has no step and is not written.
    RecordFields::WriteAll(
        Fields(), kNoKind, [](const Field &) {},
        [&](const Field &f) {
            // One column and one value are added for each field, so both lists stay the same
            // length and pair up by position.
            w.columns << f.Column();
            // The kind and the edit time must be told apart before the last branch, as their
            // member is null. There, newKind >= 4 is the test for the owner bit: kinds 4 to 7
            // contain it, 1 to 3 do not.
            if (f.stored == Stored::Kind)
                w.values << newKind;
            else if (f.stored == Stored::EditTime)
                w.values << editTime;
            else
                w.values << StoredText(f, record.*f.member, newKind >= 4);
        });
    return w;
}

bool IsEmpty(const cAgentRecord &record)
{
    // Only fields with the Filled bit count, so a record holding nothing but an address or a memo
    // is still empty.
    for (const Field &f : Fields())
        if ((f.checks & Filled) && !(record.*f.member).isEmpty())
            return false;
    return true;
}

QList<std::pair<QString, QString>> DuplicateKeys(const cAgentRecord &record, Check check)
{
    // The values go through StoredText because they are compared with stored rows: a name typed
    // with blanks around it still matches its cleaned form. Passing true for the owner keeps a
    // home field from being emptied, should one ever take part in a check.
    QList<std::pair<QString, QString>> keys;
    for (const Field &f : Fields())
        if (f.checks & check)
            keys.append({f.Column(), StoredText(f, record.*f.member, true)});
    return keys;
}

} // namespace cAgentFields
