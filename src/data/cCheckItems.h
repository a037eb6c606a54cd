#pragma once
#include "data/cGroupItems.h"

#include <QString>

// The check items of a check list without any grid: the items of a cGroupItems list filed under the keys "1",
// "2", ... in list order, with the current check in Value and the stored check in Flags. The code strings hold one
// "1"/"0" per position and are what 特選コード and 特色コード store. The check grid and the property record's form
// state both work through it.
class cCheckItems
{
public:
    static constexpr const char *kNoName = "(名称未設定)";

    cCheckItems();
    explicit cCheckItems(cGroupItemsPtr items);

    const cGroupItemsPtr &Items() const { return m_items; }
    void SetItems(cGroupItemsPtr items) { m_items = std::move(items); }
    // A new empty list in place of the old one (which is released, not emptied).
    void Reset();

    int CodeCount() const { return m_codeCount; }
    // Text holding a whole number; anything else raises 13 and changes nothing.
    void SetCodeCount(const QString &count);

    // An empty value or empty text counts as unchecked.
    static bool IsChecked(const cGroupItem &item);
    // The name the grid shows: "(名称未設定)" for an empty one.
    static QString DisplayName(const cGroupItem &item);

    // One character per item, "1" checked.
    QString ShortCheckCode() const;
    // ShortCheckCode padded with "0" or cut to CodeCount characters.
    QString CheckCode() const;
    // Position i "1" checks item i; any other character or none unchecks it; extra characters are ignored.
    void SetCheckCode(const QString &code);
    QString OriginCode() const;
    void SetOriginCode(const QString &code);
    // 0: any check differs from the stored one; 1: a stored check was taken away; 2: a check was added;
    // other modes: false.
    bool Modified(int mode) const;
    // The names of the checked items, delimiter-joined (a delimiter only after a text that is not empty).
    QString CheckNameString(const QString &delimiter) const;
    // Every Value set (CheckAll, UncheckAll); Action untouched.
    void SetAll(bool checked);
    // Value and Flags false, Action 0.
    void Clear();

    // Name search (case and width sensitive, no wildcards) from the key number findIndex to the last item, then
    // once from the start; the key number found, or 0.
    long FindText(const QString &text, long findIndex) const;

    // The grid of n items at columnCount items per row (0 or less: one row); 3 grid columns per item.
    struct Layout
    {
        int rows = 0;
        int cols = 0;
    };
    static Layout GridLayout(int itemCount, int columnCount);

    // The text box of checked names kept in step with one item: entries are "、"-separated, an entry belongs to
    // an item when it starts with its name. touched says whether the user has worked in the box (its Tag).
    // Updates text and caret.
    static void SyncText(QString &text, int &caret, bool touched, const QString &name, bool value);

private:
    QString code(bool origin) const;
    void setCode(const QString &code, bool origin);

    cGroupItemsPtr m_items;
    int m_codeCount = 200;
};
