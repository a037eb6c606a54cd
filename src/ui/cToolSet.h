#pragma once
#include <QHash>
#include <QIcon>
#include <QToolBar>

class QAction;
class QActionGroup;

// A window's tool strip: tools found by their ID text, each with a caption, a picture, visible, enabled and
// checked states, option groups of which exactly one tool is pressed, and one click signal carrying the ID. A
// pressed state set by code raises the same click as the user's, as the windows' handlers expect.
class cToolSet : public QToolBar
{
    Q_OBJECT
public:
    explicit cToolSet(QWidget *parent = nullptr);

    // A tool with its caption; group names the option group it belongs to (empty: a plain button). The action's
    // object name is the ID.
    QAction *AddTool(const QString &id, const QString &caption, const QString &group = {});
    void AddSeparator();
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

private:
    QAction *tool(const QString &id) const;

    QHash<QString, QAction *> m_tools;
    QHash<QString, QActionGroup *> m_groups;
    QStringList m_order;
};
