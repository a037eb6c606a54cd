#pragma once
#include <QList>
#include <QWidget>

class cEstPaneBuilder;
class cEstWidgets;
class QComboBox;

// One of the three detail pages frBukken(0..2) of the property master: 0 location, transport, price, areas and
// delivery; 1 legal, land, rooms, building, management, costs and roads; 2 brokers, trade terms and the long
// texts with the features (特色). It makes the widgets with their captions and registers them; the window binds
// them to the form state by name.
class cEstDetailPage : public QWidget
{
    Q_OBJECT
public:
    cEstDetailPage(int index, cEstWidgets &widgets, QWidget *parent = nullptr);

    int Index() const { return m_index; }
    // Hidden widgets that float over the detail: the auto-complete lists of this page's fields and, on page 2,
    // the six overflow boxes. They are children of the page until the window reparents them onto itself.
    const QList<QWidget *> &Floating() const { return m_floating; }
    // Hidden combos laid over a field of this page while it has the focus (page 0: cobTrain, cobStation, cobBus,
    // cobWalk, cobCar). They are children of the page, outside its layout.
    const QList<QWidget *> &Overlays() const { return m_overlays; }

    // The shared drop-down editor cmbDropDown, hidden, made on the widget that holds the three pages (it is laid
    // over fields of every page).
    static QComboBox *NewDropDown(cEstWidgets &widgets, QWidget *parent);

private:
    void buildLocation(cEstPaneBuilder &b);
    void buildLegal(cEstPaneBuilder &b);
    void buildTrade(cEstPaneBuilder &b);
    void floating(QWidget *w);
    void overlay(QWidget *w);

    int m_index;
    QList<QWidget *> m_floating;
    QList<QWidget *> m_overlays;
};
