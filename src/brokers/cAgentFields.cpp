#include "brokers/cAgentFields.h"

#include "data/cRecordset.h"

namespace cAgentFields {
namespace {
using R = cAgentRecord;
namespace C = AgentCtl;

Field F(const char16_t *column, AgentCtl::Control control, Control kind, QString R::*member, Shown shown, Stored stored,
        int limit, int checks, const char16_t *label, bool home = false, bool stamped = false)
{
    Field f;
    f.column = QString::fromUtf16(column);
    f.control = control;
    f.label = QString::fromUtf16(label);
    f.kind = kind;
    f.member = member;
    f.shown = shown;
    f.stored = stored;
    f.limit = limit;
    f.checks = checks;
    f.home = home;
    f.stamped = stamped;
    return f;
}

QList<Field> makeFields()
{
    // clang-format off
    return {
        F(u"業者No",         C::txtGyosyaNo,    Control::Text,  &R::no,          Shown::Number, Stored::Key,      9,   NoCheck, u"業者No"),
        F(u"業者名",         C::txtGyosyaName,  Control::Text,  &R::name,        Shown::Text,   Stored::Cleaned,  255, Filled | SameAsNew | SameAsStored, u"業者名"),
        F(u"業者名フリガナ", C::txtFurigana,    Control::Text,  &R::furigana,    Shown::Text,   Stored::Cleaned,  255, NoCheck, u"フリガナ"),
        F(u"業者Email",      C::txtEmail(0),    Control::Text,  &R::email,       Shown::Text,   Stored::Cleaned,  255, Filled | SameAsNew, u"E-Mail"),
        F(u"URL",            C::txtURL,         Control::Text,  &R::url,         Shown::Text,   Stored::Cleaned,  255, NoCheck, u"URL"),
        F(u"業者郵便番号",   C::txtYubin(0),    Control::Text,  &R::yubin,       Shown::Text,   Stored::Trimmed,  50,  NoCheck, u"〒"),
        F(u"住所",           C::txtAddress(0),  Control::Text,  &R::address,     Shown::Text,   Stored::Trimmed,  100, NoCheck, u"住所"),
        F(u"業者Tel",        C::txtTel(0),      Control::Text,  &R::tel,         Shown::Text,   Stored::Cleaned,  50,  Filled | SameAsNew | SameAsStored, u"TEL"),
        F(u"業者Fax",        C::txtFax(0),      Control::Text,  &R::fax,         Shown::Text,   Stored::Cleaned,  50,  Filled | SameAsNew, u"FAX"),
        F(u"携帯電話",       C::txtKeitai(0),   Control::Text,  &R::keitai,      Shown::Text,   Stored::Trimmed,  20,  Filled | SameAsNew, u"携帯電話"),
        F(u"ランク",         C::cmbRank,        Control::Combo, &R::rank,        Shown::Text,   Stored::Trimmed,  10,  NoCheck, u"ランク"),
        F(u"業者種別",       C::chkSyubetu(0),  Control::Boxes, nullptr,         Shown::Kind,   Stored::Kind,     0,   NoCheck, u"業者種別"),
        F(u"業者メモ",       C::txtMemo,        Control::Text,  &R::memo,        Shown::Text,   Stored::Trimmed,  0,   NoCheck, u"メモ"),
        F(u"メール送信日",   C::txtMailDate,    Control::Text,  &R::mailDate,    Shown::Text,   Stored::Trimmed,  50,  NoCheck, u"メール送信日", false, true),
        F(u"FAX送信日",      C::txtFaxDate,     Control::Text,  &R::faxDate,     Shown::Text,   Stored::Trimmed,  50,  NoCheck, u"Fax用紙作成日", false, true),
        F(u"自宅郵便番号",   C::txtYubin(1),    Control::Text,  &R::homeYubin,   Shown::Text,   Stored::Home,     50,  NoCheck, u"〒", true),
        F(u"自宅住所",       C::txtAddress(1),  Control::Text,  &R::homeAddress, Shown::Text,   Stored::Home,     100, NoCheck, u"住所", true),
        F(u"自宅Tel",        C::txtTel(1),      Control::Text,  &R::homeTel,     Shown::Text,   Stored::Home,     50,  NoCheck, u"TEL", true),
        F(u"自宅Fax",        C::txtFax(1),      Control::Text,  &R::homeFax,     Shown::Text,   Stored::Home,     50,  NoCheck, u"FAX", true),
        F(u"自宅携帯電話",   C::txtKeitai(1),   Control::Text,  &R::homeKeitai,  Shown::Text,   Stored::Home,     20,  NoCheck, u"携帯電話", true),
        F(u"自宅Email",      C::txtEmail(1),    Control::Text,  &R::homeEmail,   Shown::Text,   Stored::Home,     255, NoCheck, u"E-Mail", true),
        F(u"家族構成",       C::txtKazoku,      Control::Text,  &R::kazoku,      Shown::Text,   Stored::Home,     127, NoCheck, u"家族構成", true),
        F(u"備考",           C::txtFree,        Control::Text,  &R::free,        Shown::Text,   Stored::Home,     100, NoCheck, u"備考", true),
        F(u"編集日",         C::Control{},      Control::None,  nullptr,         Shown::None,   Stored::EditTime, 0,   NoCheck, u"編集日"),
    };
    // clang-format on
}
} // namespace

const QList<Field> &Fields()
{
    static const QList<Field> fields = makeFields();
    return fields;
}

const QList<Field> &TextFields()
{
    static const QList<Field> fields = [] {
        QList<Field> out;
        for (const Field &f : Fields())
            if (f.kind == Control::Text || f.kind == Control::Combo)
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
    for (const Field &f : Fields()) {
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
    }
    return r;
}

QString StoredText(const Field &f, const QString &text, bool ownerKind)
{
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
    for (const Field &f : Fields()) {
        if (f.stored == Stored::Key)
            continue;
        w.columns << f.Column();
        if (f.stored == Stored::Kind)
            w.values << newKind;
        else if (f.stored == Stored::EditTime)
            w.values << editTime;
        else
            w.values << StoredText(f, record.*f.member, newKind >= 4);
    }
    return w;
}

bool IsEmpty(const cAgentRecord &record)
{
    for (const Field &f : Fields())
        if ((f.checks & Filled) && !(record.*f.member).isEmpty())
            return false;
    return true;
}

QList<std::pair<QString, QString>> DuplicateKeys(const cAgentRecord &record, Check check)
{
    QList<std::pair<QString, QString>> keys;
    for (const Field &f : Fields())
        if (f.checks & check)
            keys.append({f.Column(), StoredText(f, record.*f.member, true)});
    return keys;
}

} // namespace cAgentFields
