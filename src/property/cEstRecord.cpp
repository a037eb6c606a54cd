/*
 * Moves a property between the form and the database, and holds the look-ups and number steps that
 * go with it. Read and Database_Write both send a walker through the same field groups; ordinary
 * fields follow the field list, while fields with a step of their own go through Reader::Step or
 * Writer::Step. The form carries the state between the two: the values and rows as read, control
 * tags with raw stored numbers, and the image slots. StoredAsRead, StoredRows and
 * KeepStoredPublication compare that state with what the database holds at save time. A read must
 * therefore come before those checks, and a save runs as one transaction.
 */
#include "property/cEstRecord.h"

#include "core/Clock.h"
#include "core/JapaneseEra.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "data/mShellTvText.h"
#include "property/EstEditStamp.h"
#include "property/cEstFields.h"
#include "property/cEstFormState.h"

#include <QRegularExpression>

namespace {
const QString kRegisterTitle = QStringLiteral("物件情報登録");

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A property number typed in the number box: digits only (leading zeros allowed).
bool BukkenNoOfText(const QString &text, qint32 &no)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = Vb::Trim(text);
    if (!digits.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Ten digits can exceed the number type, so the range is tested after the pattern:
    // "0000000123" gives 123, while "9999999999" matches the pattern and is refused here.
    if (!ok || n > std::numeric_limits<qint32>::max())
        return false;
    no = qint32(n);
    return true;
}

QVariant DefaultOf(const QString &table, const QString &column)
{
    const Schema::ColumnDef *c = Schema::FindColumn(table, column);
    // A column the schema does not know yields a null value, not an error.
    return c ? c->defaultValue : QVariant();
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
}

// The groups in the order the reader and the writer take them: the two cores the other way round, the side
// rows after the building group.
template <class Walk> void WalkGroups(Walk &w, bool reading, cEstFormState &f)
{
    // The reader learns the property number from its number step, and the price history and the
    // side rows are fetched by that number, so the group holding it has to be walked before them.
    if (reading)
        w.Group(cEstFields::CoreIdent);
    w.Group(cEstFields::CoreFlags);
    f.mHpKoukai = f.Checked(EstCtl::RbnHpUp) ? 1 : 0;
    if (!reading)
        w.Group(cEstFields::CoreIdent);
    for (cEstFields::Group g : {cEstFields::Transport, cEstFields::Location, cEstFields::Land, cEstFields::Building})
        w.Group(g);
    w.SideRows();
    w.Group(cEstFields::Brokers);
    w.Group(cEstFields::TradeTexts);
}

QString SideRowSql(const QString &table)
{
    return QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(table) +
           QStringLiteral(" WHERE 物件番号=? AND 表示順=?");
}

// Names one side row, for example "諸費用マスタ:2". The reader, StoredAsRead and StoredRows must build
// the same key, or the rows kept at reading would not be found at the save.
QString SideRowKey(const QString &table, int order)
{
    return table + u':' + QString::number(order);
}

// The side tables the reader takes for a kind: the costs always, the roads for every kind but 1.
QStringList SideTables(int kind)
{
    QStringList t{Q("諸費用マスタ")};
    if (kind != 1)
        t << Q("B_物件接道");
    return t;
}
} // namespace

cEstRecord::cEstRecord(cEstFormState &form) : f(form) {}

QString cEstRecord::ShownAsNumber(double v)
{
    return RecordFields::ShownAsNumber(v);
}

double cEstRecord::AmountOf(const QString &text)
{
    return RecordFields::AmountOf(text);
}

QString cEstRecord::ReadRule(int rule, const QVariant &stored)
{
    // The check guards the cast below: only 1 to 7 are read rules, and anything else raises error
    // 5.
    if (rule < 1 || rule > 7)
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("cEstRecord"));
    return RecordFields::ReadText(RecordFields::Rule(rule), stored);
}

QVariant cEstRecord::WriteRule(int rule, const QString &text)
{
    // Write rules run from 10 to 16 without 14; other numbers raise error 5 before the cast.
    if (rule < 10 || rule > 16 || rule == 14)
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("cEstRecord"));
    return RecordFields::WriteValue(RecordFields::Rule(rule), text);
}

QString cEstRecord::EraToWesternYearMonth(const QString &era)
{
    // A text that does not convert gives an empty string.
    return JapaneseEra::StoredToWesternYearMonth(era, u"SH", JapaneseEra::OtherLetter::Reiwa).value_or(QString());
}

qint32 cEstRecord::GetTrainNo(qint32 lineDispNo)
{
    return qint32(mShellTv::RailLineNumber(lineDispNo));
}

qint32 cEstRecord::GetStationNo(qint32 lineDispNo, qint32 stationDispNo)
{
    return qint32(mShellTv::RailStationNumber(lineDispNo, stationDispNo));
}

qint32 cEstRecord::GetAreaNo(qint32 &lngTdispNo, qint32 &lngSdispNo)
{
    // The railway table holds no area numbers: every station's is 0.
    return GetStationNo(lngTdispNo, lngSdispNo) == -1 ? -1 : 0;
}

// Any database error counts as "no row". For the modified check this means that a changed flag
// whose slot cannot be looked up is not reported.
bool cEstRecord::ImageRecordExists(const cDatabase &db, int slot, qint32 bukkenNo)
{
    try {
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            {bukkenNo, cImageSlots::Photo_GroupGet(slot), cImageSlots::Photo_OrderNumber(slot)});
        return !rs.Eof();
    } catch (const TvError &) {
        return false;
    }
}

// Returns -1 when no number could be taken. The user has then already been told, except when the
// counter is empty.
qint32 cEstRecord::GetNewBukkenNo()
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        const qint32 n = Numbering::TakeCounter(db, QStringLiteral("物件番号"));
        if (n == -1)
            Prompt::MsgBox(QStringLiteral("共通定義マスタが異常です！！"), Mb::Critical, kRegisterTitle);
        return n;
    } catch (const TvError &e) {
        // A save the engine cannot give a number (I/O error, read-only file, a lock past the busy timeout) is a
        // failed save and says so like every other; an empty counter stays the quiet refusal it always was.
        if (e.Number() != DbErr::kInvalidNull)
            Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return -1;
    }
}

// Finds a broker by exact name and telephone and returns its number, adding or updating the row
// unless lookUpOnly is set. Returns 0 when all the texts are empty or a look-up finds nothing.
// kindBits is filled only when an existing row is found. An error during a look-up also gives 0,
// but while registering it is passed on.
qint32 cEstRecord::RegisterAgent(qint16 kind, const QString &name, const QString &tel, const QString &fax,
                                 const QString &email, const QString &mobile, bool lookUpOnly, qint32 &kindBits)
{
    const QString mail = mShellTv::StripLineBreaks(email, true);
    if (name.isEmpty() && tel.isEmpty() && fax.isEmpty() && mail.isEmpty() && mobile.isEmpty())
        return 0;
    // Declared outside the try so that the handler can still cancel an edit that was begun.
    cRecordset rs;
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // The look-up and a new number stay ours until the insert: inside the caller's transaction this is a
        // savepoint, alone it takes the write lock itself.
        std::optional<cTransaction> tx;
        if (!lookUpOnly)
            tx.emplace(db);
        // The row numbered 0 is excluded, because 0 is the answer for "no broker".
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>0"),
                              {name, tel});
        auto setBroker = [&](qint32 kinds) {
            rs.SetField(QStringLiteral("業者名"), name);
            rs.SetField(QStringLiteral("業者Tel"), tel);
            rs.SetField(QStringLiteral("業者Fax"), fax);
            rs.SetField(QStringLiteral("業者Email"), mail);
            rs.SetField(QStringLiteral("携帯電話"), mobile);
            rs.SetField(QStringLiteral("業者種別"), kinds);
            for (const auto &[column, value] : EstEditStamp::Stamp(Clock::Now()))
                rs.SetField(column, value);
        };
        qint32 result = 0;
        if (!rs.Eof()) {
            result = qint32(Vb::NumberOf(rs.Field(QStringLiteral("業者No"))));
            kindBits = qint32(Vb::NumberOf(rs.Field(QStringLiteral("業者種別"))));
            if (lookUpOnly)
                return result;
            // An existing broker gathers kinds as bits: one stored with 1 and now used as kind 3
            // becomes 1 | 4 = 5. Its other texts are overwritten with those of the form.
            const qint32 bit = kind == 0 ? 1 : kind == 1 ? 2 : 4;
            const qint32 bits = kindBits | bit;
            rs.Edit();
            setBroker(bits);
            rs.Update();
            kindBits = bits;
        } else {
            if (lookUpOnly)
                return 0;
            rs.Close();
            result = Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
            rs = db.OpenRecordset(QStringLiteral("業者マスタ"));
            rs.AddNew();
            rs.SetField(QStringLiteral("業者No"), result);
            // A new broker starts with one kind. For the kinds Writer::Broker passes, 0, 1 and 3,
            // adding one gives 1, 2 and 4, the same bits as above.
            setBroker(kind + 1);
            rs.Update();
        }
        if (tx)
            tx->Commit();
        return result;
    } catch (const TvError &) {
        if (rs.IsOpen() && rs.Mode() != cRecordset::EditNone)
            rs.CancelUpdate();
        if (lookUpOnly)
            return 0;
        // Passed on so that Database_Write gives up the whole save instead of storing a property
        // without its broker.
        throw;
    }
}

// The kind is ignored; name and telephone identify the broker. A missing broker and a database
// error both give an empty text.
QString cEstRecord::GetAgentUrl(qint16, const QString &name, const QString &tel)
{
    if (name.isEmpty() && tel.isEmpty())
        return QString();
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT URL FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>0"), {name, tel});
        return rs.Eof() ? QString() : rs.Text(QStringLiteral("URL"));
    } catch (const TvError &) {
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

// The reader's walk over the field lists, with the record's own steps.
struct cEstRecord::Reader
{
    cEstFormState &f;
    // Must stay declared before walk. Members are initialised in this order, and walk is built
    // from this row after the constructor's argument has been moved into it.
    RecordFields::cStoredRow rs;
    RecordFields::tFieldWalk<EstControlTag> walk;
    // Stays 0 until the number step has run; the price history, the side rows and the image flags
    // are all fetched with it.
    qint32 bukkenNo = 0;
    // Set by OptionStep and handed to ResetImageSlots at the end of the read.
    int option = 0;

    Reader(cEstFormState &form, RecordFields::cStoredRow r)
        : f(form), rs(std::move(r)), walk(form, rs, Q("B_物件"), form.mSyubetu)
    {}

    void Group(cEstFields::Group g)
    {
        walk.ReadAll(cEstFields::Fields(g), [this](const cEstFields::Field &r) { Step(r); });
    }
    void Step(const cEstFields::Field &r);
    void Number();
    void Delivery();
    void BuildEra();
    void FloorPlan();
    void SideRows();
    void ImageSlotsAndTail();
};

// Handles the fields whose reading is more than filling one control. Several cases also leave the
// raw stored value in a Tag, where the writer, the mode set-up or the modified check picks it up
// later.
void cEstRecord::Reader::Step(const cEstFields::Field &r)
{
    using namespace cEstFields;
    const EstCtl::Control ctl = r.ControlFor(walk.kind);
    switch (r.readStep) {
    case NumberStep:
        return Number();
    case CodeStep:
        walk.Read(r);
        f.C(ctl).Tag = f.Text(ctl);
        return;
    case ClassStep: {
        const QVariant bunrui = walk.Get(r.column);
        f.SetListIndex(ctl, int(Vb::NumberOf(bunrui)));
        f.ColourClassBox(int(Vb::NumberOf(bunrui)));
        // The stored class itself goes into the tag, and the modified check chooses its source
        // query by it.
        f.C(ctl).Tag = bunrui.isNull() ? QString() : bunrui.toString();
        f.mBunruiIndex = qint16(f.ListIndex(ctl));
        return;
    }
    case OptionStep:
        option = int(Vb::NumberOf(walk.Get(r.column)));
        // Only four option buttons exist. Another stored value raises an error, which Read
        // catches, so the whole read fails with a message.
        if (option < 0 || option > 3)
            Err::Raise(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(option),
                       QStringLiteral("fEstMastEx"));
        for (int i = 0; i < 4; ++i)
            f.SetChecked(EstCtl::rbnBukkenKoukai(i), i == option);
        f.mKoukaiOption = f.mAfterKoukaiOption = option;
        return;
    case LineStep:
    case StationStep: {
        const QVariant dispNo = walk.Get(r.column);
        // The tag is the display number plus one, with "0" for none: a stored 4 becomes "5", and a
        // stored -1 or null becomes "0". RailNumbers and the modified check subtract the one
        // again.
        f.C(ctl).Tag = dispNo.isNull() ? QStringLiteral("0") : ShownAsNumber(Vb::NumberOf(dispNo) + 1);
        return;
    }
    case PriceStep: {
        walk.Read(r);
        const double price = Vb::NumberOf(rs.Field(r.column));
        // Keeps the price as read, or nothing when it is not above zero. The button turns yellow
        // when the property has a price history.
        f.C(EstCtl::pbHistory).Tag = price > 0 ? ShownAsNumber(price) : QString();
        const qint32 n = mDbUtilities::CountPriceHistory(bukkenNo, 2);
        f.C(EstCtl::pbHistory).BackColor = n > 0 ? QColor(255, 255, 0) : QColor();
        return;
    }
    case DeliveryStep:
        return Delivery();
    case BuildEraStep:
        return BuildEra();
    case FloorPlanStep:
        return FloorPlan();
    case SpareRoomStep:
        // The stored text goes to the second box, which the first then copies.
        f.SetText(EstCtl::cmbMadoriYobi(1), RecordFields::ReadText(RecordFields::Rule::Text, walk.Get(r.column)));
        f.SetText(ctl, f.Text(EstCtl::cmbMadoriYobi(1)));
        return;
    case SetbackStep: {
        const QString sb = walk.Get(r.column).toString();
        const int idx = int(f.C(ctl).List.indexOf(sb));
        // An empty or unlisted text selects the first entry.
        f.SetListIndex(ctl, sb.isEmpty() || idx < 0 ? 0 : idx);
        return;
    }
    case BrokerStep:
        // The broker's text boxes are not filled from this number here.
        walk.Get(r.column);
        return;
    case BrokerUrlStep:
        f.C(ctl).ToolTip = Vb::Trim(rs.Text(r.column));
        return;
    case CodeListStep:
        f.ofgTokusyoku.SetCheckCode(Vb::Trim(walk.Get(r.column).toString()));
        return;
    case FeatureTextStep:
        walk.Read(r);
        f.C(ctl).Tag.clear();
        return;
    default:
        // Read by another step (自社 with the image slots, 部屋数 with the floor plan).
        return;
    }
}

void cEstRecord::Reader::Number()
{
    const QVariant no = walk.Get(Q("物件番号"));
    bukkenNo = qint32(Vb::NumberOf(no));
    f.SetText(EstCtl::txtBukkenNo, ShownAsNumber(Vb::NumberOf(no)));
    // A second copy of the number as read. The set-up of mode 2 restores the box from it when
    // another number was typed.
    f.C(EstCtl::txtBukkenNo).Tag = f.Text(EstCtl::txtBukkenNo);
    f.C(EstCtl::pbThumsList).Enabled = !f.Text(EstCtl::txtBukkenNo).isEmpty();
}

void cEstRecord::Reader::Delivery()
{
    // The boxes are emptied first, so an early return cannot leave the date of the property shown
    // before.
    f.SetText(EstCtl::txtHikiY, QString());
    f.SetText(EstCtl::txtHikiM, QString());
    f.SetListIndex(EstCtl::cobHiki, 0);
    const QString s = Vb::Trim(walk.Get(Q("引渡年月")).toString());
    if (s.isEmpty())
        return;
    // Comparing as text works because both sides are yyyy/MM/dd with fixed widths. Today's date is
    // not yet past and is kept.
    if (Clock::Today().toString(QStringLiteral("yyyy/MM/dd")) > s) {
        // A passed date is dropped; the next save stores it empty (and 即時 where shown).
        f.ReadValues.remove(Q("引渡年月"));
        const QString jiki = rs.Text(Q("引渡時期"));
        if (jiki == Q("期日指定") || jiki.isEmpty()) {
            f.SetText(EstCtl::txtHikiJiki, Q("即時"));
            f.ReadValues.remove(Q("引渡時期"));
        }
    } else {
        // Cut by position: "2024/05/20" gives "2024", "05" and day "20", which DayToJun turns into
        // the part of the month.
        f.SetText(EstCtl::txtHikiY, s.left(4));
        f.SetText(EstCtl::txtHikiM, s.mid(5, 2));
        f.SetText(EstCtl::cobHiki, mShellTv::DayToJun(s.right(2)));
    }
}

void cEstRecord::Reader::BuildEra()
{
    const QString era = ReadRule(1, walk.Get(Q("和暦築年月")));
    // Not shown in any box, but Writer::BuildEra looks for this value in ReadValues when the era
    // was left unchanged.
    walk.Get(Q("西暦築年月"));
    // A text too short for the two boxes stays stored as it is.
    const bool whole = era.size() >= 6;
    // "S55/04" gives "S55" and "04", and the writer joins them again with the slash.
    f.SetText(EstCtl::txtTikuY, whole ? era.left(3) : QString());
    f.SetText(EstCtl::txtTikuM, whole ? era.right(2) : QString());
}

void cEstRecord::Reader::FloorPlan()
{
    const QVariant rooms = walk.Get(Q("部屋数"));
    const QString madori = Vb::Trim(walk.Get(Q("間取")).toString());
    // Rooms and plan each have two controls, and both are filled alike.
    for (int i = 0; i < 2; ++i) {
        f.SetText(EstCtl::txtHeyasuu(i), ReadRule(4, rooms));
        // A plan not in the list shows the empty entry; the write keeps the stored one.
        const int idx = int(f.C(EstCtl::cmbMadori(i)).List.indexOf(madori));
        f.SetListIndex(EstCtl::cmbMadori(i), idx < 0 ? 0 : idx);
    }
    f.SetListIndex(EstCtl::cmbHeyaType, 0);
    f.SetText(EstCtl::txtHeyaSize, QString());
}

void cEstRecord::Reader::SideRows()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    auto readRows = [&](const QString &table, const QList<cEstFields::Field> &(*fields)(int)) {
        for (int i = 0; i < 4; ++i) {
            cRecordset row = db.OpenRecordset(SideRowSql(table), {bukkenNo, i});
            // Done before the test for a missing row, so that lines without a row also take part
            // in the comparison at save time.
            f.ReadRows.Keep(SideRowKey(table, i), row);
            if (row.Eof()) {
                // A line without its row (written by other means) shows empty, not the line last read.
                for (const cEstFields::Field &field : fields(i))
                    if (field.AppliesTo(walk.kind) && field.HasControl())
                        f.SetText(field.ControlFor(walk.kind), QString());
                continue;
            }
            // The prefix, such as "諸費用マスタ:2:", keeps the equal column names of the four lines
            // apart. The writer must use the same one to find what was read.
            RecordFields::tFieldWalk<EstControlTag> side(f, row, table, walk.kind,
                                                         table + u':' + QString::number(i) + u':');
            side.ReadAll(fields(i), [](const cEstFields::Field &) {});
        }
    };
    readRows(Q("諸費用マスタ"), cEstFields::CostRow);
    // Kind 1 has no road rows read, so no such rows are kept and StoredAsRead skips them.
    if (walk.kind != 1) {
        Group(cEstFields::RoadStatus);
        readRows(Q("B_物件接道"), cEstFields::RoadRow);
    }
}

void cEstRecord::Reader::ImageSlotsAndTail()
{
    // The slots are reset before the flags of this property are read into them; the other way
    // round would wipe the flags again.
    f.ResetImageSlots(qint16(option));
    f.Slots.ReadImagePublishFlags(bukkenNo, 1);
    if (f.C(EstCtl::pbMadoriSlide(0)).Tag.isEmpty()) {
        f.C(EstCtl::pbMadoriSlide(0)).Tag = QStringLiteral("0");
        f.C(EstCtl::pbMadoriSlide(1)).Enabled = false;
    }
    f.Slots.ReadImagePublishFlags(bukkenNo, 2);
    if (f.C(EstCtl::pbPicSlide(0)).Tag.isEmpty()) {
        f.C(EstCtl::pbPicSlide(0)).Tag = QStringLiteral("0");
        f.C(EstCtl::pbPicSlide(1)).Enabled = false;
    }
    f.Slots.ReadImagePublishFlags(bukkenNo, 5);
    const int p = f.C(EstCtl::pbPicSlide(0)).Tag.toInt();
    // The floor-plan tables have two pages, so whatever the tag holds is brought into 0 to 1
    // before it is used as an index.
    const int q = std::clamp(f.C(EstCtl::pbMadoriSlide(0)).Tag.toInt(), 0, 1);
    // Ribbons 4 to 8 belong to the five photos of the current page, 1 and 2 to the two floor plans
    // and 10 to the movie. The spKaiin ribbons below are numbered the same way.
    for (int c = 0; c < 5; ++c)
        f.SetRibbon(EstCtl::spHP(4 + c), f.Slots.mPhotoKokai[p][c]);
    f.SetRibbon(EstCtl::spHP(10), f.Slots.mMovieKokai);
    f.SetRibbon(EstCtl::spHP(1), f.Slots.mMadoriKokai[q][0]);
    f.SetRibbon(EstCtl::spHP(2), f.Slots.mMadoriKokai[q][1]);
    for (int c = 0; c < 5; ++c)
        f.SetRibbon(EstCtl::spKaiin(4 + c), f.Slots.mPhotoKaiin[p][c]);
    f.SetRibbon(EstCtl::spKaiin(10), f.Slots.mMovieKaiin);
    f.SetRibbon(EstCtl::spKaiin(1), f.Slots.mMadoriKaiin[q][0]);
    f.SetRibbon(EstCtl::spKaiin(2), f.Slots.mMadoriKaiin[q][1]);
    f.GoogleMap = SysLib::HasLatLong(bukkenNo);
    f.GoogleMapKaiin = SysLib::IsLatLongMemberPublic(bukkenNo);
    // Read here and not in the group walk, so the field list has to keep an entry for 自社.
    walk.Read(*cEstFields::Find(Q("自社")));
    f.mTouNo = 0;
    cDatabase none;
    const qint32 count = mDbUtilities::GetTouOfBukken(bukkenNo, f.mTouNo, none);
    f.C(EstCtl::pbOperator(12)).BackColor = count > 0 ? QColor(128, 255, 255) : QColor(224, 224, 224);
    for (int i = 0; i <= 10; ++i)
        f.C(EstCtl::picGazou(i)).Tag.clear();
    f.SetText(EstCtl::txtHeyaKai, QString());
    f.SetText(EstCtl::txtHeyaSize, QString());
    f.SetListIndex(EstCtl::cmbHeyaKai, 0);
    f.SetListIndex(EstCtl::cmbHeyaType, 0);
}

qint16 cEstRecord::Database_Read(cRecordset &rswk)
{
    // The row is taken through a function so that this happens inside Read's try block; an error
    // while taking it is then shown like any other read error.
    return Read([&rswk] { return RecordFields::cStoredRow(rswk); });
}

qint16 cEstRecord::Database_Read(const RecordFields::cStoredRow &row)
{
    return Read([&row] { return row; });
}

// Returns 0, or -1 after showing the error. Form events stay locked until the read has ended
// either way, and a failed read forgets what it kept, so half-read values cannot serve as a
// baseline.
qint16 cEstRecord::Read(const std::function<RecordFields::cStoredRow()> &take)
{
    f.SetEventLock(true);
    f.ForgetRead();
    try {
        Reader r(f, take());
        // The row exactly as this read found it: the save compares it with the row stored by then.
        QHash<QString, QVariant> read;
        // The row given may lack some of the table's columns; those are left out of the kept row.
        for (const QString &c : Schema::ColumnNames(Q("B_物件")))
            if (r.rs.HasField(c))
                read.insert(c, r.rs.Field(c));
        f.ReadRows.Keep(Q("B_物件"), read);
        WalkGroups(r, true, f);
        r.ImageSlotsAndTail();
        // Comes after the last control has been set, since the state kept here is what later
        // counts as unchanged by the user.
        f.KeepRead();
        f.SetEventLock(false);
        return 0;
    } catch (const TvError &e) {
        f.ForgetRead();
        ShowError(e);
        f.SetEventLock(false);
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

// The writer's walk over the field lists, with the record's own steps.
struct cEstRecord::Writer
{
    cEstFormState &f;
    // The table of the recordset handed in, used for the column defaults.
    QString table;
    RecordFields::tFieldWalk<EstControlTag> walk;
    qint16 kindChange;
    bool scratch;
    qint32 bukkenNo;
    // The publication option as written, which Database_Write copies back to the form once the row
    // is stored.
    QVariant option;
    // The line of each of the three transport rows as written. A station's master number depends
    // on it, so a row's line field has to be walked before its station field.
    QVariant lines[3];

    Writer(cEstFormState &form, cRecordset &rs, qint16 change, bool s, qint32 no)
        : f(form), table(rs.TableName()), walk(form, rs, table, form.mSyubetu), kindChange(change), scratch(s),
          bukkenNo(no)
    {}
    void Group(cEstFields::Group g)
    {
        walk.WriteAll(cEstFields::Fields(g), [this](const cEstFields::Field &r) { Step(walk, r); });
    }
    // The walk is a parameter because side rows are written through a walk of their own, with
    // their own row.
    void Step(RecordFields::tFieldWalk<EstControlTag> &w, const cEstFields::Field &r);
    void RailNumbers(const cEstFields::Field &r);
    void BuildEra(const cEstFields::Field &r);
    void SideRows();
    void Broker(const cEstFields::Field &r);
};

void cEstRecord::Writer::Step(RecordFields::tFieldWalk<EstControlTag> &w, const cEstFields::Field &r)
{
    using namespace cEstFields;
    const EstCtl::Control ctl = r.ControlFor(w.kind);
    const QString zeros(200, QLatin1Char('0'));
    switch (r.writeStep) {
    case ClassStep:
        w.Put(r.column, {ctl}, [&] { return QVariant(qint16(f.ListIndex(ctl))); });
        return;
    case OptionStep:
        option = w.Put(r.column, r.Controls(w.kind), [&] { return QVariant(f.GetKoukaiOption()); });
        return;
    case CodeListStep:
    case FeatureTextStep: {
        // A kind change empties what the new kind's lists cannot show.
        const bool special = r.column == Q("特選コード");
        // 特選コード is emptied only by kind change 2, the other lists and feature texts by 1 or 2.
        // Emptying means no text for a feature text and 200 zeros for a code list.
        if (special ? kindChange == 2 : kindChange == 1 || kindChange == 2)
            w.row.SetField(r.column, r.writeStep == FeatureTextStep ? QString() : zeros);
        else
            w.Write(r);
        return;
    }
    case NumberStep:
        w.row.SetField(r.column, double(bukkenNo));
        return;
    case CodeStep:
        // An empty code takes over the property number. It is put into the box first, so the form
        // shows what is stored.
        if (f.Text(ctl).isEmpty())
            f.SetText(ctl, f.Text(EstCtl::txtBukkenNo));
        w.Write(r);
        return;
    case KindStep:
        w.row.SetField(r.column, qint32(w.kind));
        return;
    case LineStep:
    case StationStep:
        return RailNumbers(r);
    case DeliveryStep:
        w.Put(r.column, r.Controls(w.kind), [&] {
            const QString y = Vb::Trim(f.Text(EstCtl::txtHikiY));
            const QString m = Vb::Trim(f.Text(EstCtl::txtHikiM));
            const QString j = Vb::Trim(f.Text(EstCtl::cobHiki));
            if (y.isEmpty() || m.isEmpty() || j.isEmpty())
                return QVariant(QString());
            return QVariant(mShellTv::JunToDate(y, m, j));
        });
        return;
    case BuildEraStep:
        return BuildEra(r);
    case FloorPlanStep: {
        const QVariant madori = w.Put(r.column, {ctl}, [&] { return WriteRule(10, f.Text(ctl)); });
        // Encoded from the plan actually written, which can differ from the box when a plan
        // missing from the list was kept.
        w.row.SetField(Q("間取番号"), mShellTv::EncodeMadoriCode(f.Text(EstCtl::txtHeyasuu(0)), madori.toString()));
        return;
    }
    case UnitStep:
        w.row.SetField(r.column, Q("円"));
        return;
    case BrokerStep:
        return Broker(r);
    default:
        // Written by another step (西暦築年月 with 和暦築年月, 間取番号 with 間取).
        return;
    }
}

// Writes the display number and the master number that goes with it. A tag of "5" gives display
// number 4, and "0" gives -1. The first row's master column has no suffix, the second's is 沿線番号2
// or 駅番号2.
void cEstRecord::Writer::RailNumbers(const cEstFields::Field &r)
{
    // Display numbers from the tags, master numbers derived from what was written.
    const EstCtl::Control ctl = r.ControlFor(walk.kind);
    const QVariant v = walk.Put(r.column, {ctl}, [&] {
        const double t = Vb::NumberOf(f.C(ctl).Tag);
        return QVariant(t > -1 ? qint32(t) - 1 : qint32(-1));
    });
    auto asLong = [](const QVariant &x) { return x.isNull() ? qint32(-1) : qint32(Vb::NumberOf(x)); };
    const QString sfx = r.row == 0 ? QString() : QString::number(r.row + 1);
    if (r.writeStep == cEstFields::LineStep) {
        lines[r.row] = v;
        walk.row.SetField(Q("沿線番号") + sfx, GetTrainNo(asLong(v)));
    } else {
        walk.row.SetField(Q("駅番号") + sfx, GetStationNo(asLong(lines[r.row]), asLong(v)));
    }
}

// Writes the era date and then its western form, which must follow the value really written. An
// empty era gives the western column its default, an era left as read falls back on the stored
// western value, and an edited one is converted afresh.
void cEstRecord::Writer::BuildEra(const cEstFields::Field &r)
{
    const QList<EstCtl::Control> tiku = r.Controls(walk.kind);
    const QVariant era = walk.Put(r.column, tiku, [&] {
        const QString y = Vb::Trim(f.Text(EstCtl::txtTikuY)), m = Vb::Trim(f.Text(EstCtl::txtTikuM));
        // With either box empty the column gets its schema default.
        return y.isEmpty() || m.isEmpty() ? DefaultOf(table, r.column) : QVariant(y + u'/' + m);
    });
    const QString eraText = era.toString();
    const QString west = Q("西暦築年月");
    if (eraText.isEmpty()) {
        walk.Default(west);
    } else if (f.UnchangedSinceRead(tiku) && f.ReadValues.contains(west)) {
        // A stored era text the boxes could not show: its western form follows it where it converts.
        QVariant v = f.ReadValues.value(west);
        // An error here is dropped and the western value as read is kept, since the user did not
        // touch this date. For an edited date the conversion below lets the error end the save.
        try {
            v = EraToWesternYearMonth(eraText);
        } catch (const TvError &) {
        }
        walk.row.SetField(west, v);
    } else {
        walk.row.SetField(west, EraToWesternYearMonth(eraText));
    }
}

void cEstRecord::Writer::SideRows()
{
    // Other-cost rows, 接道状況, road-contact rows: all four of each, inserting the missing ones.
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    auto writeRows = [&](const QString &table, const char *scratchTable,
                         const QList<cEstFields::Field> &(*fields)(int)) {
        // The duplicate check writes to its own tables, so the real side rows stay untouched.
        const QString target = scratch ? Q(scratchTable) : table;
        for (int i = 0; i < 4; ++i) {
            cRecordset row = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(target) +
                                                  QStringLiteral(" WHERE 物件番号=? AND 表示順=?"),
                                              {bukkenNo, i});
            try {
                if (row.Eof()) {
                    row.AddNew();
                    row.SetField(Q("物件番号"), bukkenNo);
                } else {
                    row.Edit();
                }
                row.SetField(Q("表示順"), qint16(i));
                RecordFields::tFieldWalk<EstControlTag> side(f, row, table, walk.kind,
                                                             table + u':' + QString::number(i) + u':');
                // Passes the side walk on to Step, so that a field with its own step writes to
                // this line and not to the property row.
                side.WriteAll(fields(i), [&](const cEstFields::Field &r) { Step(side, r); });
                row.Update();
            } catch (const TvError &) {
                // The open edit is cancelled here, where the row is still at hand, and the error
                // goes on to Database_Write.
                if (row.Mode() != cRecordset::EditNone)
                    row.CancelUpdate();
                throw;
            }
        }
    };
    writeRows(Q("諸費用マスタ"), "重複チェック諸費用", cEstFields::CostRow);
    Group(cEstFields::RoadStatus);
    writeRows(Q("B_物件接道"), "重複チェック接道", cEstFields::RoadRow);
}

void cEstRecord::Writer::Broker(const cEstFields::Field &r)
{
    // Registered in block order, each before its column; the duplicate check only looks the broker up.
    static const qint16 kBlockKind[3] = {0, 1, 3};
    const QList<EstCtl::Control> ctls = r.Controls(walk.kind);
    // The field has to list its controls in the order name, telephone, fax, mail, mobile, because
    // RegisterAgent receives the texts by position.
    QStringList t;
    for (const EstCtl::Control c : ctls)
        t << Vb::Trim(f.Text(c));
    qint32 bits = 0;
    const qint32 no = RegisterAgent(kBlockKind[r.row], t[0], t[1], t[2], t[3], t[4], scratch, bits);
    walk.Put(r.column, ctls, [&] { return QVariant(no); });
}

// Stores the form in rsBukken as a new or an edited row, together with the side rows and brokers.
// Returns 0, or -1 after a message. With scratch set it fills the tables of the duplicate check,
// only looks brokers up and leaves the written values and the building's stamp alone.
qint16 cEstRecord::Database_Write(cRecordset &rsBukken, bool blnAddNew, qint16 intSyubetuChange, bool scratch)
{
    qint32 bukkenNo = 0;
    // The duplicate check of a property not yet saved writes its scratch row under number 0.
    const bool unsavedScratch = scratch && Vb::Trim(f.Text(EstCtl::txtBukkenNo)).isEmpty();
    if (!unsavedScratch && !BukkenNoOfText(f.Text(EstCtl::txtBukkenNo), bukkenNo)) {
        Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::Exclamation, kRegisterTitle);
        return -1;
    }
    try {
        // Begun before the first change, so that brokers, side rows and the property row are
        // committed together at the end.
        cTransaction tx(MainDb::Acquire());
        if (blnAddNew)
            rsBukken.AddNew();
        else
            rsBukken.Edit();
        // Only the stored row's values become the read copy after the save; a scratch row's never do.
        if (!scratch)
            f.WrittenValues.clear();
        // Switches the recording off again when an exception leaves the block; the normal path
        // does so itself after the walk, before 物件情報更新 is set.
        struct Recording
        {
            cEstFormState &f;
            ~Recording() { f.RecordWrites = false; }
        } recording{f};
        f.RecordWrites = !scratch;
        Writer w(f, rsBukken, intSyubetuChange, scratch, bukkenNo);
        WalkGroups(w, false, f);
        f.RecordWrites = false;

        rsBukken.SetField(Q("物件情報更新"), 1);
        rsBukken.Update();
        // Taken over after Update has succeeded, from the value written and not from the buttons.
        f.mKoukaiOption = qint32(Vb::NumberOf(w.option));
        for (int i = 0; i <= 10; ++i)
            f.C(EstCtl::picGazou(i)).Tag.clear();
        if (!scratch)
            EstEditStamp::MarkBuilding(bukkenNo);
        tx.Commit();
        return 0;
    } catch (const TvError &e) {
        if (rsBukken.Mode() != cRecordset::EditNone)
            rsBukken.CancelUpdate();
        ShowError(e);
        return -1;
    }
}

// True when the property row and the side rows kept at reading still equal the stored ones. One
// difference is enough for false, so a caller can tell that the data changed after it was read.
bool cEstRecord::StoredAsRead(const cEstFormState &form, const cDatabase &db, qint32 bukkenNo, const cRecordset &row)
{
    const cRowStamp &read = form.ReadRows;
    if (!read.Same(Q("B_物件"), row))
        return false;
    for (const QString &table : {Q("諸費用マスタ"), Q("B_物件接道")}) {
        for (int i = 0; i < 4; ++i) {
            const QString key = SideRowKey(table, i);
            // Rows that were not read, such as the roads of kind 1, have nothing to be compared
            // with.
            if (!read.Has(key))
                continue;
            cRecordset side = db.OpenRecordset(SideRowSql(table), {bukkenNo, i});
            if (!read.Same(key, side))
                return false;
        }
    }
    return true;
}

// Collects the rows as they are stored now, under the keys the reader uses. The side tables follow
// the form's current kind.
cRowStamp cEstRecord::StoredRows(const cEstFormState &form, const cDatabase &db, qint32 bukkenNo)
{
    cRowStamp stored = form.ReadRows;
    stored.Clear();
    stored.Keep(Q("B_物件"), db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=?"), {bukkenNo}));
    for (const QString &table : SideTables(form.mSyubetu))
        for (int i = 0; i < 4; ++i)
            stored.Keep(SideRowKey(table, i), db.OpenRecordset(SideRowSql(table), {bukkenNo, i}));
    return stored;
}

// Merges the form's publication flags with those stored now, slot by slot. Slots the user left
// alone take the stored flags, and slots the user changed keep the form's. Returns false when a
// changed slot was also changed in the database to something else; slots merged before that keep
// their new values.
bool cEstRecord::KeepStoredPublication(const cDatabase &db, qint32 bukkenNo, const QList<bool> &originHp,
                                       const QList<qint32> &originMember, QList<bool> &hp, QList<qint32> &member)
{
    for (int slot = 0; slot < hp.size(); ++slot) {
        // Measured against the flags as read, not those stored now; a shorter list counts as false
        // or 0 for its missing slots.
        const bool changed = hp[slot] != originHp.value(slot) || member.value(slot) != originMember.value(slot);
        cRecordset row = db.OpenRecordset(
            QStringLiteral("SELECT 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            {bukkenNo, cImageSlots::Photo_GroupGet(slot), cImageSlots::Photo_OrderNumber(slot)});
        if (row.Eof())
            continue;
        const bool storedHp = Vb::NumberOf(row.Field(Q("公開"))) != 0;
        const qint32 storedMember = qint32(Vb::NumberOf(row.Field(Q("画像公開"))));
        if (changed) {
            const bool asRead =
                storedHp == originHp.value(slot) && (slot >= member.size() || storedMember == originMember.value(slot));
            const bool same = storedHp == hp[slot] && (slot >= member.size() || storedMember == member.value(slot));
            // A changed slot passes if the stored flags are still as read or already equal the
            // form's. Example: read with 公開 on and member flag 0, switched off in the form, stored
            // by now as on with member flag 1. That matches neither, so the merge is refused.
            if (!asRead && !same)
                return false;
            continue;
        }
        // The user did not touch this slot, so a flag switched off in the database since the read
        // stays off instead of being switched on again by the save.
        hp[slot] = storedHp;
        if (slot < member.size())
            member[slot] = storedMember;
    }
    return true;
}
