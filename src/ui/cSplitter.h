#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QSplitter;

// Panes stacked top to bottom, each addressed by a key, with bars between them that the user drags. Lengths are in
// pixels. A pane's minimum height holds for drags and for heights set by code; a locked pane keeps its height and
// the bars beside it do not move. When the splitter grows or shrinks, the grow pane (the first unlocked pane
// added, unless set) takes the difference.
// Resized follows every change of the panes' sizes (the splitter resized, a height set, a bar dragged); UserMoved
// follows only a drag by the user, once the mouse is released, never a height set by code.
class cSplitter : public QWidget
{
    Q_OBJECT
public:
    explicit cSplitter(QWidget *parent = nullptr);

    // Appends a pane below the others; the splitter takes over content. A key already used is refused (false).
    bool AddPane(const QString &key, QWidget *content);
    QStringList Keys() const;
    bool HasPane(const QString &key) const { return indexOf(key) >= 0; }
    QWidget *Content(const QString &key) const;

    // 0 for an unknown key.
    int PaneWidth(const QString &key) const;
    int PaneHeight(const QString &key) const;
    // Clamped to the minimum height and to the room the other panes leave; the other unlocked panes give or take
    // the difference, the nearest first. A locked pane can be set too and stays locked at the new height.
    void SetPaneHeight(const QString &key, int height);
    int MinHeight(const QString &key) const;
    // A pane smaller than the new minimum grows to it.
    void SetMinHeight(const QString &key, int height);
    bool HeightLocked(const QString &key) const;
    void SetHeightLocked(const QString &key, bool locked);
    // A pane of one height (a button bar): minimum and height set, and locked.
    void SetFixedPaneHeight(const QString &key, int height);

    // The pane that takes a change of the splitter's own height; an empty or unknown key gives back the default.
    void SetGrowPane(const QString &key);
    QString GrowPane() const;

    int BarHeight() const;
    void SetBarHeight(int pixels);

signals:
    void Resized();
    void UserMoved();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pane
    {
        QString key;
        QWidget *holder = nullptr;
        QPointer<QWidget> content;
        int minHeight = 0;
        bool locked = false;
    };
    int indexOf(const QString &key) const;
    int growIndex() const;
    void applyConstraints();
    void applySizes(const QList<int> &sizes);

    QSplitter *m_split;
    QList<Pane> m_panes;
    QString m_growKey;
    bool m_pressed = false;
    bool m_dragged = false;
};
