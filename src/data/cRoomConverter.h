#pragma once
#include "data/IListControl.h"
#include "data/cDatabase.h"
#include "data/cGroupItems.h"

#include <QString>

// Converts between a layout code ((rooms - 1) * 100 + layout number) and the text a user reads and types
// ("3LDK"), with the layout names of B_間取マスタ; fills and selects list controls with them.
class cRoomConverter
{
public:
    // An open database to read from; the converter does not close it.
    void SetDatabase(const cDatabase &db);
    // Or a database file the converter opens for each load (and closes again).
    void SetDatabasePath(const QString &path);
    // Kept for callers that hand one over; our database files need none.
    void SetPassword(const QString &password);
    // The layout list: Key the row count, Name the upper-case trimmed name, Number 間取番号, Order 表示順.
    void SetItems(const cGroupItemsPtr &items) { m_items = items; }
    const cGroupItemsPtr &Items() const { return m_items; }

    // Reads the layout list anew. Raises 17 without a database or path, 3024 for a missing file, and the
    // database's errors.
    void LoadItems();
    // "3LDK" for 205 when layout 5 is LDK; empty for a negative code or an unknown layout.
    QString CodeToText(qint32 code);
    // The code of a text such as "2ldk"; rooms and name get what was read; -1 when it names no layout.
    qint32 TextToCode(const QString &text, qint32 &rooms, QString &name);
    // -1 unless rooms > 0 and the name (trimmed, any case) is a layout name.
    qint32 PartsToCode(qint32 rooms, const QString &name);
    // For a code of 0 or more: the rooms and the layout's name (empty when unknown); otherwise both unchanged.
    void CodeToParts(qint32 code, qint32 &rooms, QString &name);
    // Clears the control and adds the layout names, after an empty entry when addBlank.
    void FillList(IListControl *control, bool addBlank);
    // The index of the code's layout name in the control, or -1; selects it when select.
    qint32 SelectByCode(IListControl *control, qint32 code, bool select);
    // The index of the first entry equal to name, or -1 (0 without a control); selects it when select.
    int SelectByName(IListControl *control, const QString &name, bool select);

    // -1 for rooms <= 0 or a layout number outside 0..99.
    static qint32 EncodeCode(qint32 rooms, qint32 layoutNumber);
    // A negative code leaves both unchanged.
    static void DecodeCode(qint32 code, qint32 &rooms, qint32 &layoutNumber);

private:
    void ensureItems();

    QString m_path;
    QString m_password;
    cDatabase m_db;
    bool m_given = false;
    cGroupItemsPtr m_items;
};
