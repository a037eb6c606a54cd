#pragma once
#include "drawings/cDrawItem.h"

#include <QString>
#include <Qt>

class cToolSet;
class QWidget;

// What the drawing editor window offers the editing strategies: the canvas operations, the text panel's
// character settings, the result, and the controls the strategies show, hide and fill.
class IDrawEditHost
{
public:
    virtual ~IDrawEditHost() = default;
    // The cached copy of a new image item.
    virtual void CreatePicturehDC(cDrawItem &item) = 0;
    // Rebuilds the sorted item list.
    virtual void SetItemOrder() = 0;
    virtual void MosttopItemOrder(const QString &key) = 0;
    // Adds (tool pressed) or removes (released) the image of an image tool.
    virtual void EntryStdItem(const QString &toolId, const QString &name, qint32 slot) = 0;
    virtual void RemoveStdItem(const QString &name, qint32 slot) = 0;
    // Adds a copy of a text item on top.
    virtual void AppendExtItem(const cDrawItem &item) = 0;
    virtual void RemoveExtItem(const QString &key) = 0;
    virtual void RefreshPicturehDC() = 0;
    virtual void ReadDrawProfile(const QString &file, bool includeText) = 0;
    virtual void WriteDrawProfile(const QString &file, bool includeText) = 0;
    virtual void SetSaveReturn(bool value) = 0;
    virtual int EditMode() const = 0;
    // SSActiveToolBars1.
    virtual cToolSet *Tools() const = 0;
    // The pane "TextInput" with frTextInput beside (Horizontal) or below (Vertical) the canvas, size pixels.
    virtual void ShowTextPane(bool shown, Qt::Orientation orientation, int pixels) = 0;
    // A panel of StatusBar1 by its key.
    virtual void SetPanelText(const QString &key, const QString &text) = 0;
    // Clears picCanvas.
    virtual void ClearCanvas() = 0;
    // No item selected any more: no marks, the edit tools and the text panel as with nothing selected.
    virtual void ClearSelection() = 0;
    // Ends the editor (its result as last set).
    virtual void UnloadEditor() = 0;
    // Whether the operator may use this window.
    virtual bool CheckFormAccessAuthority() = 0;
    // The window, owner of dialogs.
    virtual QWidget *Window() = 0;
};
