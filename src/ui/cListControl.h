#pragma once
#include "data/IListControl.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QListWidget;
class QWidget;

// A combo box or list widget handed to window-free code that fills or selects a list.
class cListControl : public IListControl
{
public:
    // nullptr unless the widget is a combo box or a list widget.
    static std::unique_ptr<cListControl> Of(QWidget *widget);

    void Clear() override;
    void AddItem(const QString &text) override;
    int ListCount() const override;
    QString List(int index) const override;
    void SetListIndex(int index) override;

private:
    QPointer<QComboBox> m_combo;
    QPointer<QListWidget> m_list;
};
