/*
 * Fills the box texts and Tags of cTouForm from stored data, without touching a widget.
 * ShowTouRecord walks the field table of TouFields over one row and hands the fields that need a
 * display form of their own to a callback. ShowTouSummary puts the member figures into their
 * boxes, and ClearTouFields empties the text boxes and Tags. The form's mSyubetu must be set
 * before either show function runs, because it goes into the field walk and decides which figure
 * boxes are written.
 */
#include "buildings/cTouForm.h"

#include "buildings/TouFields.h"
#include "buildings/TouTables.h"
#include "core/VbCompat.h"
#include "data/RecordFields.h"

using RecordFields::Rule;

namespace TouRecord {
QString DisplayTag(const QVariant &v)
{
    return RecordFields::ShownAsNumber(Vb::NumberOf(v) + 1);
}

void SplitBuiltDate(const QVariant &v, QString &year, QString &month)
{
    // The first three characters are the year, the last two the month, and whatever stands between
    // is dropped: "H10/04" gives "H10" and "04". "H1/04" has only five characters, so both results
    // are emptied.
    const QString t = RecordFields::ReadText(Rule::Text, v);
    if (!t.isEmpty() && t.size() > 5) {
        year = t.left(3);
        month = t.right(2);
    } else {
        year.clear();
        month.clear();
    }
}

namespace {
// A 棟マスタ row, or a member property's row read by the column that gives each field; read only.
class cShownRow final : public RecordFields::IFieldRow
{
public:
    cShownRow(const TouRow &row, bool isTou) : m_row(row), m_isTou(isTou) {}
    QVariant Field(const QString &column) const override
    {
        // A member property may keep a field under another column name than 棟マスタ does. The walk
        // goes on asking by the building's name and the table translates it; a column without a
        // memberColumn, or one the table lacks, is read under the name asked for.
        const TouFields::Field *f = m_isTou ? nullptr : TouFields::ByColumn(column);
        return m_row(f && !f->memberColumn.isEmpty() ? f->memberColumn : column);
    }
    void SetField(const QString &, const QVariant &) override {}

private:
    // Held by reference, so the row must outlive this object; in ShowTouRecord both last for the
    // one call.
    const TouRow &m_row;
    bool m_isTou;
};
} // namespace

void ShowTouRecord(cTouForm &f, const TouRow &row, bool isTou)
{
    using namespace TouFields;
    cShownRow shown(row, isTou);
    RecordFields::tFieldWalk<TouControlTag> walk(f, shown, QStringLiteral("棟マスタ"), f.mSyubetu);
    walk.ReadAll(isTou ? Fields() : MemberFields(), [&](const Field &field) {
        const QVariant v = walk.Get(field.column);
        switch (field.readStep) {
        case TagStep:
            f.SetTag(field.control, DisplayTag(v));
            break;
        case BuiltDateStep: {
            QString y, m;
            SplitBuiltDate(v, y, m);
            f.SetText(TouCtl::txtTikuY, y);
            f.SetText(TouCtl::txtTikuM, m);
            break;
        }
        case ItemStep:
            f.syumoku = RecordFields::ReadText(field.read, v);
            break;
        case PhotoStep: {
            // Null counts as off. Both arrays take the same value, so right after a show the
            // current flags equal the record's. field.index must stay within 0 to 4, as the access
            // is unchecked.
            const bool on = !v.isNull() && Vb::NumberOf(v) != 0;
            f.mPhotoKokaiRecord[std::size_t(field.index)] = on;
            f.mPhotoKokai[std::size_t(field.index)] = on;
            break;
        }
        default:
            break;
        }
    });
}

void ShowTouSummary(cTouForm &f, const TouSummary &s)
{
    using namespace TouCtl;
    // first is the position of the minimum in the control array and the maximum follows it: first
    // 2 fills boxes 2 and 3, which is how the second ratio sits beside the first.
    auto pair = [&](TouCtl::ControlArray box, const QString &min, const QString &max, int first = 0) {
        f.SetText(box(first), min);
        f.SetText(box(first + 1), max);
    };
    pair(txtKakaku, s.MinKakaku, s.MaxKakaku);
    pair(txtMadori, s.MinMadori, s.MaxMadori);
    // Boxes the kind does not use are not written and keep their text. Kind 1 shows the TateMen
    // figures in txtSenyuuMenseki, kind 2 leaves them out, and the other kinds show them in
    // txtTateMen.
    if (f.mSyubetu == 1) {
        pair(txtSenyuuMenseki, s.MinTateMen, s.MaxTateMen);
    } else {
        pair(txtTochiMen, s.MinTochiMen, s.MaxTochiMen);
        pair(txtKenpei, s.MinKenpei1, s.MaxKenpei1);
        pair(txtKenpei, s.MinKenpei2, s.MaxKenpei2, 2);
        pair(txtYouseki, s.MinYouseki1, s.MaxYouseki1);
        pair(txtYouseki, s.MinYouseki2, s.MaxYouseki2, 2);
        if (f.mSyubetu != 2)
            pair(txtTateMen, s.MinTateMen, s.MaxTateMen);
    }
    if (f.mSyubetu == 1 || f.mSyubetu == 4)
        pair(txtBaruMen, s.MinBaruMen, s.MaxBaruMen);
    f.SetText(txtSaitaKakaku, s.SaitaKakaku);
    f.saitaCount = s.SaitaCount.isEmpty() ? QStringLiteral("(0戸)") : u'(' + s.SaitaCount + QStringLiteral("戸)");
}

void ClearTouFields(cTouForm &f)
{
    for (const QString &box : TouTables::TextBoxes()) {
        f.SetText(box, QString());
        f.SetTag(box, QString());
    }
    f.syumoku.clear();
    f.saitaCount = QStringLiteral("(0戸)");
}
} // namespace TouRecord
