#pragma once
#include "data/cCheckItems.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class cGridView;
class QWidget;

// A grid turned into check boxes in several columns over a cGroupItems list (keys "1", "2", ... in list order).
// Each item takes three grid columns: its check picture, a hidden check cell holding the state and the item's key,
// and its name. The cursor rests on name cells only; a click anywhere on an item or Space toggles it. An optional
// text box is kept in step with the names of the checked items. Rows and columns here count from 0 (the grid has
// no header row or row-header column in this use).
class cVFCheckGrid : public QObject
{
    Q_OBJECT
public:
    explicit cVFCheckGrid(QObject *parent = nullptr);
    ~cVFCheckGrid() override;

    void SetSourceVSFlexGridL(cGridView *grid);
    cGridView *SourceVSFlexGridL() const { return m_grid; }
    // A QLineEdit or QPlainTextEdit, or none.
    void SetSyncTextBox(QWidget *box);
    QWidget *SyncTextBox() const { return m_box; }
    void SetCheckItems(cGroupItemsPtr items) { m_items.SetItems(std::move(items)); }
    cGroupItemsPtr CheckItems() const { return m_items.Items(); }
    void SetColumnCount(qint32 n) { m_columnCount = n; }
    qint32 ColumnCount() const { return m_columnCount; }
    // 0x00BBGGRR.
    void SetCheckColor(quint32 colour) { m_checkColor = colour; }
    quint32 CheckColor() const { return m_checkColor; }
    void SetUndoCheckCode(const QString &code) { m_undoCode = code; }
    void SetUndoCheckText(const QString &text) { m_undoText = text; }
    void CheckAll();
    void UncheckAll();
    void Undo();
    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    void SetLocked(bool on) { m_locked = on; }
    bool Locked() const { return m_locked; }
    void SetVisible(bool on);
    bool Visible() const;
    bool Modified(qint32 mode);
    QString OriginCode();
    void SetOriginCode(const QString &code);
    QString CheckCode();
    void SetCheckCode(const QString &code);
    QString ShortCheckCode();
    QString CheckNameString(const QString &delimiter);
    // Raises 13 for text that is no whole number.
    void SetCodeCount(const QString &count) { m_items.SetCodeCount(count); }
    QString CodeCount() const { return QString::number(m_items.CodeCount()); }
    void SetColorChange(bool on) { m_colorChange = on; }
    void SetFindIndex(qint32 i) { m_findIndex = i; }
    qint32 FindIndex() const { return m_findIndex; }
    void FindReset() { m_findIndex = 0; }
    bool FindText(const QString &text, bool flag = false);
    void Clear();
    void Reset() { m_items.Reset(); }
    void SetFocus();
    void RefreshFocus();
    void Refresh();
    void SyncCheckItem(const QString &name, bool value);

    // The grid cell of the name of the item with that key (row, column), or (-1, -1).
    QPair<int, int> NameCellOf(const QString &key) const;
    int CurrentRow() const;
    int CurrentCol() const;
    void SetCurrentCell(int row, int col);
    // Toggles the item whose check cell is (row, col), as a user's click or Space does.
    void ToggleItem(int row, int checkCol);

signals:
    void ExitFocus(short &keyCode, short &shift);
    void GotFocus();
    void LostFocus();
    void ItemChecked(QString &name, bool &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool haveItems(const char *message);
    QString keyAt(int row, int slot) const;
    bool emptySlot(int row, int col) const;
    void drawItem(int row, int slot, bool checked);
    void currentMoved(int row, int col, int oldRow, int oldCol);
    bool keyDown(int key, Qt::KeyboardModifiers mods);
    void exitFocus(int key, Qt::KeyboardModifiers mods);
    void paintCell(int row, int col, const QColor &colour);
    int rows() const;
    int cols() const;

    QPointer<cGridView> m_grid;
    QPointer<QWidget> m_box;
    cCheckItems m_items;
    qint32 m_columnCount = 0;
    quint32 m_checkColor = 255;
    QString m_undoCode, m_undoText;
    bool m_enabled = true;
    bool m_locked = false;
    qint32 m_pixelUnit = 15;
    bool m_focusByMouse = false;
    int m_mouseDownRow = 0, m_mouseDownCol = 0;
    short m_mouseButtonState = 0;
    bool m_scrollAllowed = true;
    bool m_colorChange = false;
    qint32 m_findIndex = 0;
    bool m_moving = false;
    int m_lastRow = -1, m_lastCol = -1;
    QList<QStringList> m_keys; // per grid row, per slot: the item key, empty for an empty slot
};
