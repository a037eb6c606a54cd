#pragma once
#include "data/RecordFields.h"
#include "property/EstControls.h"

#include <QList>
#include <QString>

// The fields of the property record, each described once: its column and control, its kinds and rules for the
// reader and the writer, how the stored-value snapshot and the modified check take it, and its test in the
// must-fill check. The reader, the writer, the snapshot, the modified check and the checks walk these lists.
namespace cEstFields {

// How the modified check takes the current value of a field (None: not compared).
enum class Compare {
    None,
    Text,            // the text trimmed of spaces
    Number,          // the number of the text
    Grouped,         // the number of the text read with its separators
    Date,            // "yy/mm/dd" when it reads as a date, else the text trimmed
    NumberOrNull,    // Null for an empty box (one Null side is a difference)
    MinusOneGrouped, // -1 for an empty box, else as Grouped
    MinusOnePlain,   // -1 for an empty box, else as Number
    TagPosition,     // the display number in the box's tag, 0-based; -1 when none
    Checked,         // the box's state as a Boolean
    ListIndex,       // the list index
    Option,          // the publication option of the ribbons
    CheckCode,       // the check list's code
    Delivery,        // the delivery date of its three boxes; only a filled date that differs counts
    BuildYearMonth,  // "yy/mm" of its two boxes, "" when one is empty
    AsShown,         // the text untrimmed
    OwnCompany,      // 1 when set, else 0
    Item             // as Text, while the kind box shows the window's kind
};

// How the snapshot takes the stored value (None: the item stays ""), and what a new property starts with.
enum class Stored { None, Trim, AsStored, Number, ListPos, YesNo, Raw, DateText, DateValue, OwnCompany };
enum class Initial { Empty, Zero, MinusOne, Null, No, Zeros, Today, Kumiai };

// The must-fill test of a field (None: not a must-fill field) and when it applies.
enum class Check { None, Text, TextAsShown, SwitchOff, OptionZero, NoDate, Joined, NothingChecked };
enum class CheckWhen { Always, BCodeMode, WalkMode };

// Where a field's column is: the property row (or the brokers joined to it), a road-contact or an other-cost row.
enum class Side { Main, Road, Cost };

// The record's own steps, called where their field stands in the lists.
enum Step {
    NoStep = 0,
    ClassStep,       // 物件分類: list index, colours, tag
    OptionStep,      // 公開オプション: the ribbon of the option
    CodeListStep,    // 特選コード / 特色コード and 特色: emptied by a kind change
    NumberStep,      // 物件番号
    CodeStep,        // 物件コード and its tag
    KindStep,        // 種別 from the window's kind
    LineStep,        // 沿線表示番号 from the box's tag, then 沿線番号
    StationStep,     // 駅表示番号 from the box's tag, then 駅番号
    PriceStep,       // 価格, then the price-history button
    DeliveryStep,    // 引渡年月 in three boxes; a passed date is dropped
    BuildEraStep,    // 和暦築年月 in two boxes, then 西暦築年月
    FloorPlanStep,   // 間取 and 部屋数: the list entry of the plan, then 間取番号
    SpareRoomStep,   // 間取予備 through the second box
    SetbackStep,     // セットバック区分: the list entry
    UnitStep,        // 単位 of an other-cost row
    BrokerStep,      // a broker block's number: registered before it is written
    BrokerUrlStep,   // the broker's URL as the button's tip
    FeatureTextStep, // 特色 and its tag
    OwnCompanyStep,  // 自社, read with the image slots
    DerivedStep,     // a column another step writes (西暦築年月, 間取番号, 部屋数 read with 間取)
};

struct Field : RecordFields::tField<EstControlTag>
{
    QString item; // the name the snapshot, the modified check and the checks know it by
    Side side = Side::Main;
    int row = 0; // the side row's 表示順
    Compare compare = Compare::None;
    Stored stored = Stored::None;
    Initial initial = Initial::Empty;
    Check check = Check::None;
    CheckWhen when = CheckWhen::Always;
    int checkKinds = RecordFields::kAllKinds;
};

// The groups of the property row, in the writer's order; the reader reads them in its own order.
enum Group {
    CoreFlags,  // class, publication, dates, special selections
    CoreIdent,  // number, code, kind, detail kind, division, staff, lie of the land
    Transport,  // railway accesses, bus stop, schools
    Location,   // name, address, price, income, delivery
    Land,       // land and legal (レインズ番号 after 方向)
    Building,   // building, management, setback
    RoadStatus, // 接道状況
    Brokers,    // the three broker blocks
    TradeTexts, // own company, trade terms and texts
    GroupCount
};
const QList<Field> &Fields(Group group);
// The fields of one side row (表示順 0-3) of 諸費用マスタ or B_物件接道.
const QList<Field> &CostRow(int row);
const QList<Field> &RoadRow(int row);
// The field a snapshot item or a must-fill name stands for; nullptr when none.
const Field *Find(const QString &item);

} // namespace cEstFields
