#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

// The controls of a record window (the property, building and broker masters) as constants: each window lists its
// controls once, in a table of places. A control is its place in the table, so a misspelt name does not compile and
// a lookup is an index; its object name ("txtTrain(0)") and kind come from the table. Names that arrive as data
// (a Tag, a stored list of names) are found in the table by name.

// The kinds of control a record window makes (new kinds go at the end).
enum class RecordControlKind {
    TextBox,   // txt...: a one-line box
    MultiLine, // a pop-out editor of a long text
    Combo,     // an editable combo box
    DropList,  // a drop-down list: its index selects the entry, its text follows it
    Label,     // a caption or a count
    Picture,   // picGazou(n): a photo box
    Button,    // pb...
    Ribbon,    // a two-state button (rbn..., sp...)
    CheckBox,  // chk...
    Frame,     // fr..., panels, a splitter
    List,      // a suggestion list
    Grid,      // a list grid
    Tabs,      // a tab bar
    Option     // an option button of a group
};

// One window's table: the object name and kind of each place.
class cRecordControlTable
{
public:
    struct Place
    {
        QString name;
        RecordControlKind kind;
    };
    // Makes the table in the order of the window's list: ONE and NAMED add a place, ARRAY adds the elements
    // first .. first + count - 1 as "name(i)".
    class Builder
    {
    public:
        void One(const QString &name, RecordControlKind kind) { m_places.push_back({name, kind}); }
        void Array(const QString &name, RecordControlKind kind, int first, int count);
        std::vector<Place> Take() { return std::move(m_places); }

    private:
        std::vector<Place> m_places;
    };

    explicit cRecordControlTable(std::vector<Place> places);
    int Count() const { return int(m_places.size()); }
    // The object name of a place; empty outside the table.
    const QString &Name(int id) const;
    RecordControlKind Kind(int id) const;
    // The place of an object name; none for a name the table lacks.
    std::optional<int> Find(const QString &name) const;

private:
    std::vector<Place> m_places;
    QHash<QString, int> m_byName;
};

// One control of the window whose table Tag::Table() gives. A control made outside its array's bounds has no place
// (id -1): its name is empty and a window or form state that is asked for it treats it as no such control.
template <class Tag> struct tRecordControl
{
    int id = -1;
    bool Valid() const { return id >= 0 && id < Tag::Table().Count(); }
    const QString &str() const { return Tag::Table().Name(id); }
    operator QString() const { return str(); }
    RecordControlKind kind() const { return Tag::Table().Kind(id); }
    friend constexpr bool operator==(tRecordControl a, tRecordControl b) { return a.id == b.id; }
    friend bool operator==(const QString &a, tRecordControl b) { return a == b.str(); }
    // The control of an object name; none for a name the table lacks.
    static std::optional<tRecordControl> Find(const QString &name)
    {
        const std::optional<int> id = Tag::Table().Find(name);
        return id ? std::optional<tRecordControl>(tRecordControl{*id}) : std::nullopt;
    }
};

// A control array: its elements are named "txtTrain(0)"; first is the lowest index the array has.
template <class Tag> struct tRecordControlArray
{
    int base;
    int first;
    int count;
    constexpr tRecordControl<Tag> operator()(int i) const
    {
        return tRecordControl<Tag>{Has(i) ? base + (i - first) : -1};
    }
    constexpr bool Has(int i) const { return i >= first && i < first + count; }
    // Whether the control is one of the array's elements.
    constexpr bool Holds(tRecordControl<Tag> c) const { return c.id >= base && c.id < base + count; }
    // The element's index ("txtTel(1)" gives 1); -1 for a control or name outside the array.
    constexpr int IndexOf(tRecordControl<Tag> c) const { return Holds(c) ? c.id - base + first : -1; }
    int IndexOf(const QString &name) const
    {
        const auto c = tRecordControl<Tag>::Find(name);
        return c ? IndexOf(*c) : -1;
    }
};

// The object names of a list of controls.
template <class Tag> QStringList RecordControlNames(std::initializer_list<tRecordControl<Tag>> controls)
{
    QStringList out;
    for (tRecordControl<Tag> c : controls)
        out << c.str();
    return out;
}

// A window's list is a macro LIST(ONE, NAMED, ARRAY, NAMED_ARRAY) that calls ONE(name, kind) for a single control,
// NAMED(id, "name", kind) where the object name is no identifier, ARRAY(name, kind, first, count) and
// NAMED_ARRAY(id, "name", kind, first, count) for arrays. TAVRO_RECORD_CONTROLS(NS, Tag, LIST) declares, in namespace
// NS, a constant for each control and array, NS::Control, NS::ControlArray and NS::kCount; Tag is a struct with
// `static const cRecordControlTable &Table();`, defined in one source file by TAVRO_RECORD_CONTROL_TABLE(Tag, LIST).
#define TAVRO_RC_INDEX_ONE(n, k) n##_,
#define TAVRO_RC_INDEX_NAMED(n, s, k) n##_,
#define TAVRO_RC_INDEX_ARRAY(n, k, f, c) n##_, n##_last = n##_ + (c)-1,
#define TAVRO_RC_INDEX_NAMED_ARRAY(n, s, k, f, c) n##_, n##_last = n##_ + (c)-1,
#define TAVRO_RC_CONST_ONE(n, k) inline constexpr Control n{detail::n##_};
#define TAVRO_RC_CONST_NAMED(n, s, k) inline constexpr Control n{detail::n##_};
#define TAVRO_RC_CONST_ARRAY(n, k, f, c) inline constexpr ControlArray n{detail::n##_, f, c};
#define TAVRO_RC_CONST_NAMED_ARRAY(n, s, k, f, c) inline constexpr ControlArray n{detail::n##_, f, c};

#define TAVRO_RECORD_CONTROLS(NS, Tag, LIST)                                                                           \
    namespace NS {                                                                                                     \
    using Control = tRecordControl<Tag>;                                                                               \
    using ControlArray = tRecordControlArray<Tag>;                                                                     \
    namespace detail {                                                                                                 \
    enum Index : int {                                                                                                 \
        LIST(TAVRO_RC_INDEX_ONE, TAVRO_RC_INDEX_NAMED, TAVRO_RC_INDEX_ARRAY, TAVRO_RC_INDEX_NAMED_ARRAY) Count         \
    };                                                                                                                 \
    }                                                                                                                  \
    LIST(TAVRO_RC_CONST_ONE, TAVRO_RC_CONST_NAMED, TAVRO_RC_CONST_ARRAY, TAVRO_RC_CONST_NAMED_ARRAY)                   \
    inline constexpr int kCount = detail::Count;                                                                       \
    }

#define TAVRO_RC_PLACE_ONE(n, k) b.One(QStringLiteral(#n), RecordControlKind::k);
#define TAVRO_RC_PLACE_NAMED(n, s, k) b.One(QStringLiteral(s), RecordControlKind::k);
#define TAVRO_RC_PLACE_ARRAY(n, k, f, c) b.Array(QStringLiteral(#n), RecordControlKind::k, f, c);
#define TAVRO_RC_PLACE_NAMED_ARRAY(n, s, k, f, c) b.Array(QStringLiteral(s), RecordControlKind::k, f, c);

#define TAVRO_RECORD_CONTROL_TABLE(Tag, LIST)                                                                          \
    const cRecordControlTable &Tag::Table()                                                                            \
    {                                                                                                                  \
        static const cRecordControlTable table = [] {                                                                  \
            cRecordControlTable::Builder b;                                                                            \
            LIST(TAVRO_RC_PLACE_ONE, TAVRO_RC_PLACE_NAMED, TAVRO_RC_PLACE_ARRAY, TAVRO_RC_PLACE_NAMED_ARRAY)           \
            return cRecordControlTable(b.Take());                                                                      \
        }();                                                                                                           \
        return table;                                                                                                  \
    }
