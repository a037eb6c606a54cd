#pragma once
#include "buildings/TouControls.h"
#include "data/BuildingAggregates.h"
#include "data/RecordFields.h"
#include "data/cRowStamp.h"

#include <QString>
#include <QVariant>
#include <array>
#include <bitset>
#include <functional>

// The texts (or Tags) of the building record's controls, keyed by their constants; a control never set reads "".
class cTouValues
{
public:
    QString value(TouCtl::Control c) const { return Valid(c) ? m_values.at(std::size_t(c.id)) : QString(); }
    void insert(TouCtl::Control c, const QString &v)
    {
        if (!Valid(c))
            return;
        m_values.at(std::size_t(c.id)) = v;
        m_set.set(std::size_t(c.id));
    }
    bool contains(TouCtl::Control c) const { return Valid(c) && m_set.test(std::size_t(c.id)); }
    // By object name, for names that arrive as data; a name the table lacks is never set.
    bool contains(const QString &name) const
    {
        const auto c = TouCtl::Control::Find(name);
        return c && contains(*c);
    }

private:
    static bool Valid(TouCtl::Control c) { return c.id >= 0 && c.id < TouCtl::kCount; }
    std::array<QString, TouCtl::kCount> m_values;
    std::bitset<TouCtl::kCount> m_set;
};

// The building record as the window shows it, without widgets: the box texts and Tags by control, the item
// combo's text, the kind combo's position, the modes and the photo flags. The field walk reads and writes its
// texts; it keeps no read values, so a save writes every field as the boxes hold it.
struct cTouForm : RecordFields::tFieldForm<TouControlTag>
{
    cTouValues texts;
    cTouValues tags;
    QString syumoku;                              // cmbSyumoku
    int kindCombo = 0;                            // cmbSyubetu's list position
    QString saitaCount = QStringLiteral("(0戸)"); // lblSaitaCount

    int mSyubetu = 0;
    bool mSyubetuChange = false;
    bool mFromTou = false;
    int mInputMode = 0;
    int mCurrentMode = 0;
    bool mNoRecordShown = true;
    bool mFocusBukkenNoOnLoad = false;
    std::array<bool, 5> mPhotoKokaiRecord{};
    std::array<bool, 5> mPhotoKokai{};
    // The stored row as the window last read it, under TouSave::StampKey of its number. A member property's save,
    // an image change and a bulk edit only stamp 更新日時 and 棟情報更新: those are no save of the record.
    cRowStamp readRow{{QStringLiteral("更新日時"), QStringLiteral("棟情報更新")}};

    QString Text(TouCtl::Control control) const override { return texts.value(control); }
    void SetText(TouCtl::Control control, const QString &text) override { texts.insert(control, text); }
    QString Tag(TouCtl::Control control) const { return tags.value(control); }
    void SetTag(TouCtl::Control control, const QString &tag) { tags.insert(control, tag); }
    // By object name, for names that arrive as data; a name the table lacks reads "" and takes nothing.
    QString Text(const QString &control) const { return Named(texts, control); }
    void SetText(const QString &control, const QString &text) { SetNamed(texts, control, text); }
    QString Tag(const QString &control) const { return Named(tags, control); }
    void SetTag(const QString &control, const QString &tag) { SetNamed(tags, control, tag); }

private:
    static QString Named(const cTouValues &values, const QString &name)
    {
        const auto c = TouCtl::Control::Find(name);
        return c ? values.value(*c) : QString();
    }
    static void SetNamed(cTouValues &values, const QString &name, const QString &v)
    {
        if (const auto c = TouCtl::Control::Find(name))
            values.insert(*c, v);
    }
};

// A row's column by name (raises 3265 for a column the row lacks).
using TouRow = std::function<QVariant(const QString &column)>;

namespace TouRecord {
// The boxes of the record from a 棟マスタ row (isTou) or a property row of B_物件 form, by the window's kind.
void ShowTouRecord(cTouForm &form, const TouRow &row, bool isTou);
// The member figures into their boxes (those of the window's kind).
void ShowTouSummary(cTouForm &form, const TouSummary &figures);
// Every text box and Tag emptied, the item combo too; the kind combo stays.
void ClearTouFields(cTouForm &form);

// The record's own display forms beside RecordFields' reading rules.
QString DisplayTag(const QVariant &v); // stored number + 1 ("1" for no value)
// 和暦築年月 into year and month: both empty unless the trimmed text is longer than five characters.
void SplitBuiltDate(const QVariant &v, QString &year, QString &month);
} // namespace TouRecord
