#pragma once
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "HTMLタグ挿入": the one tool window of the program whose buttons wrap the selection of a web comment box in an
// HTML tag pair (the tags: property/cTagSupport.h). Modeless and without an owner, optionally on top of every
// window ("常に最前面に表示", kept in B_SysDat<n>.ini [CustomFixedProperty] WindowTab); it reopens where it was
// last closed until the program ends.
class dTagSupport : public QWidget
{
    Q_OBJECT
public:
    ~dTagSupport() override;

    // Shows the window for a target box, loading it on its first use; a later call while it is open changes the
    // target and the text type (0 the PC web comment, any other the mobile web comment).
    static void ShowDlg(int textType, QLineEdit *target);
    static void ShowDlg(int textType, QPlainTextEdit *target);
    // Whether w is the window or one of its controls (an enlarged comment editor stays open when the focus goes
    // there).
    static bool IsFocus(const QWidget *w);
    // Whether the box is the window's current target.
    static bool IsSame(const QWidget *target);
    // True while a tag button's insertion runs.
    static bool IsAction();

    // Wraps the selection of a QLineEdit or QPlainTextEdit in the type's tag pair and selects the same characters
    // again; 文字色 first asks for the colour (owner owns the chooser), and a cancelled choice leaves the text and
    // selection as they were.
    static void TagInsert(int supportType, QWidget *target, QWidget *owner);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class cSingleWindow<dTagSupport>;
    dTagSupport();
    void showFor(int textType, QWidget *target);
    void pbAction_Click(int index);
    void applyTopmost();

    QGroupBox *Frame1 = nullptr;
    QWidget *Frame2 = nullptr;
    QPushButton *pbAction[12] = {};
    QCheckBox *chkAlwayZorder0 = nullptr;
    QPointer<QWidget> m_target;
    int m_textType = 0;
};

// cSingleWindow<dTagSupport>: loaded by its first ShowDlg; its unload closes it as its close box does.
