#pragma once
#include <QWidget>

class cEstWidgets;

// The image panel of the property master: the eleven image slots picGazou(0..10) in the frame frGazou, under
// each its HP and member publication ribbons, its 公開 check box and its keyboard stand-in, with the page
// buttons of the floor plans and photos, the bulk publication buttons and the display switches. It only makes the
// widgets and registers them; the window binds them by name.
class cEstSlotsPane : public QWidget
{
    Q_OBJECT
public:
    explicit cEstSlotsPane(cEstWidgets &widgets, QWidget *parent = nullptr);

    // The captions of the slots, by slot index.
    static QString SlotCaption(int slot);
};
