#pragma once
#include <QObject>

class QFrame;
class cTabOrder;
class cTouPaneBuilder;
class cTouWidgets;
class cViewPort;

// The record area of the building master: the head (kind, number, item, page ribbons, photo boxes) over the two
// pages frTou(0) and frTou(1), with the pop-out editors and the suggestion lists floating over them, set into the
// viewport at the size of its larger page. It makes and lays out the controls; the window binds them.
namespace cTouRecordPane {
QFrame *Build(cTouPaneBuilder &b, cViewPort *viewport);
} // namespace cTouRecordPane

// The key rules of the record's own boxes: the item combo's Enter, the digits-only boxes, the postal code box (its
// Enter runs the postal search) and the two number boxes, which take digits and no clipboard keys, and keep the
// digits alone of a text the mouse puts in.
class cTouRecordKeys : public QObject
{
public:
    // Installs the rules on the boxes.
    cTouRecordKeys(const cTouWidgets &widgets, QObject *parent);
    // Once the Enter order is registered: the item combo and the postal box keep their own Enter ahead of it.
    void RunFirst(cTabOrder *order);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const cTouWidgets &m_w;
    cTabOrder *m_order = nullptr;
    bool m_resending = false; // a commit's kept part is on its way to the box
};
