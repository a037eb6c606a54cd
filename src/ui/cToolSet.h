#pragma once
#include <QHash>
#include <QIcon>
#include <QToolBar>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;

// A window's tool strip: tools found by their ID text, each with a caption, a picture, visible, enabled and
// checked states, option groups of which exactly one tool is pressed, and one click signal carrying the ID. A
// pressed state set by code raises the same click as the user's, as the windows' handlers expect. Besides plain
// buttons a set holds menus (on its menu bar or in other menus), drop-down buttons, combo boxes, edit boxes and
// labels, and further bars of its own; one tool may stand in a menu and on a bar at once.
class cToolSet : public QToolBar
{
    Q_OBJECT
public:
    explicit cToolSet(QWidget *parent = nullptr);

    // A tool with its caption; group names the option group it belongs to (empty: a plain button). The action's
    // object name is the ID.
    QAction *AddTool(const QString &id, const QString &caption, const QString &group = {});
    void AddSeparator();

    // A menu: one without a parent goes on the set's menu bar. The menu's own entry is the tool of that ID.
    QMenu *AddMenu(const QString &id, const QString &caption, const QString &parentMenu = {});
    QMenu *Menu(const QString &id) const { return m_menus.value(id); }
    // A tool in a menu; a tool of that ID already held is put there too (the caption is then not used).
    QAction *AddMenuTool(const QString &menu, const QString &id, const QString &caption = {},
                         const QString &group = {});
    void AddMenuSeparator(const QString &menu);
    // The menu bar, made on first use; the window places it.
    QMenuBar *MenuBar();
    // A button whose arrow part pops the menu up; its button part raises ToolClick.
    QAction *AddDropDown(const QString &id, const QString &caption, const QString &menu);
    QComboBox *AddCombo(const QString &id, int width = 140);
    QLineEdit *AddEdit(const QString &id, int width = 100);
    QAction *AddLabel(const QString &id, const QString &caption);
    // The widget of a combo or edit tool; nullptr for any other ID.
    QComboBox *Combo(const QString &id) const { return m_combos.value(id); }
    QLineEdit *Edit(const QString &id) const { return m_edits.value(id); }
    // A further bar under that name (also its object name), placed by the window; the tools added afterwards go
    // onto it until SetCurrentBar names another ("" for the set itself).
    QToolBar *AddBar(const QString &name);
    void SetCurrentBar(const QString &name);
    QToolBar *Bar(const QString &name) const
    {
        return name.isEmpty() ? const_cast<cToolSet *>(this) : m_bars.value(name);
    }
    // The set itself and its further bars, in the order they were added.
    QList<QToolBar *> Bars() const;
    QAction *Tool(const QString &id) const { return m_tools.value(id); }
    bool HasTool(const QString &id) const { return m_tools.contains(id); }
    QStringList ToolIds() const { return m_order; }

    QString Caption(const QString &id) const;
    void SetCaption(const QString &id, const QString &caption);
    void SetPicture(const QString &id, const QIcon &picture);
    bool IsToolVisible(const QString &id) const;
    void SetToolVisible(const QString &id, bool visible);
    bool IsToolEnabled(const QString &id) const;
    void SetToolEnabled(const QString &id, bool enabled);
    bool IsChecked(const QString &id) const;
    // Pressing a tool of an option group releases the others; either state raises ToolClick.
    void SetChecked(const QString &id, bool checked);
    // The pressed tool of an option group, empty when none.
    QString Pressed(const QString &group) const;
    // As the user's click: nothing for a disabled or hidden tool.
    void Click(const QString &id);

signals:
    void ToolClick(const QString &id);
    // A new entry chosen in a combo tool, the text of an edit tool changed.
    void ComboChange(const QString &id);
    void TextChange(const QString &id);

private:
    QAction *tool(const QString &id) const;
    QAction *registerTool(QAction *a, const QString &id, const QString &group);
    QToolBar *currentBar() const { return m_current ? m_current : const_cast<cToolSet *>(this); }

    QHash<QString, QAction *> m_tools;
    QHash<QString, QActionGroup *> m_groups;
    QStringList m_order;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QComboBox *> m_combos;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QToolBar *> m_bars;
    QList<QToolBar *> m_barOrder;
    QToolBar *m_current = nullptr;
    QMenuBar *m_menuBar = nullptr;
};
