#pragma once
#include <QWidget>

class cEstWidgets;

// The header of the property master above the detail pages: number, code, kind and item, class, staff and
// division, the publication switches, the check dates, the special-selection list (特選) and the page selectors.
// It only makes the widgets and registers them; the window binds them to the form state by name.
class cEstHeaderPane : public QWidget
{
    Q_OBJECT
public:
    explicit cEstHeaderPane(cEstWidgets &widgets, QWidget *parent = nullptr);
};
