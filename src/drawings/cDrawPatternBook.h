#pragma once
#include "data/cDatabase.h"
#include "data/cRowStamp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IDrawViewSession;

// The print patterns of the drawing sheet (rows of 図面マスタ) as the pattern editor works on them: the editing
// state its controls show, the item catalogues of each kind, the stored form of the item lists and every
// operation with its checks, confirmations and log rows. Each change of the table runs in one transaction, so a
// failure leaves the table as it was. Messages go through the prompt service.
class cDrawPatternBook
{
public:
    static constexpr int kBigRows = 2;
    static constexpr int kSmallRows = 20;

    struct Entry
    {
        QString name;
        qint32 number = 0;
    };
    // What the editor's controls hold; the window copies it in before and out after every operation.
    struct State
    {
        qint32 kind = 0;        // the kind box's choice
        qint32 loadedKind = -1; // the kind whose pattern is loaded
        QList<Entry> patterns;  // the pattern list
        int selected = -1;      // its chosen entry
        qint32 loadedNumber = 0;
        QString typedName;
        bool isDefault = false;
        int side = 0; // 0 right, 1 left
        QString split = QStringLiteral("1");
        QStringList big = QStringList(kBigRows, QString());     // shown form
        QStringList small = QStringList(kSmallRows, QString()); // shown form
        QStringList captions = QStringList(kSmallRows, QString());
        bool loadedIsDefault = false;
        bool changed = false;
        bool refresh = false; // the viewer redraws
    };
    enum class Rows { UserDefault, Number, Factory };

    // Opens its own handle on the main database; session unset grants every right.
    explicit cDrawPatternBook(IDrawViewSession *session = nullptr);
    State S;

    // The catalogues a cell's drop-down offers (the blank entry first); the big one lacks the railway entry.
    static QStringList BigCatalogue(qint32 kind);
    static QStringList SmallCatalogue(qint32 kind);
    static QString RailwayEntry();
    static QString ToStoredItemName(const QString &shown, qint32 kind);
    static QString ToShownItemName(const QString &stored, qint32 kind);

    void FillPatternList();
    // Fills the state from the first row found; a kind without it is seeded from its factory default first.
    // False when still nothing is found (the state unchanged).
    bool LoadPattern(Rows rows, qint32 number = 0, bool itemsOnly = false);
    bool IsLastUserPattern();
    bool IsPatternNameFree();
    bool LacksOtherDefault();
    // The table change of add (0), rename (1) and delete (2); a duplicate name of add is refused with its message
    // (false). Raises on a database error, the table then as it was.
    bool ApplyPatternCommand(int command);
    // Writes the state into the loaded pattern's row (added again when gone) and asks for the redraw.
    // False, with the message and nothing written, when another computer saved or deleted the loaded pattern since.
    bool SaveCurrentPattern();

    // The buttons and choices of the editor.
    void Command(int index);
    void Save();
    void Clear();
    void ChooseKind(qint32 kind);
    void ChoosePattern(int index);
    // Whether the caller may go on: false when the user chose to save and the save was refused or failed.
    bool ConfirmUnsavedChanges();
    // Cell edits of the grids (rows from 0) and the small items' moves; false where the edit is refused.
    void BigItemEdited(int row);
    void SmallItemEdited(int row);
    void CaptionEdited(int row);
    bool CanEditCaption(int row) const;
    // The row now current, or -1 after "移動項目未選択".
    int MoveSmallItem(int row, int step);
    static QString StripBars(const QString &text);

    // The viewer's default switch: the kind's user defaults cleared and the named row marked, in one
    // transaction; false (nothing changed) when no user row of the kind has the name.
    static bool SetDefaultPattern(const cDatabase &db, qint32 kind, const QString &name);

    // Runs inside each writing transaction just before its last write; a test makes it raise.
    using WriteFault = std::function<void()>;
    static void SetWriteFault(WriteFault fault);

private:
    bool allowed(const QString &caption);
    qint32 writePatternRow(qint32 number, bool *changed = nullptr);
    void selectByName(const QString &name);
    QString kindName() const;

    cDatabase m_db;
    // The loaded pattern's row as read: its save checks it is still stored so.
    cRowStamp m_read;
    IDrawViewSession *m_session = nullptr;
};
