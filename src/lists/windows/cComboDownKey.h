#pragma once
#include <QObject>

class QComboBox;

// The extended keyboard interface of a combo box: the down-arrow key without modifiers opens the list and leaves
// the value, where a plain combo box would step to the next entry unseen.
class cComboDownKey : public QObject
{
public:
    // Watches the combo box (and its line edit when it is editable); owned by the combo box.
    static void Install(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit cComboDownKey(QComboBox *combo);
    QComboBox *m_combo;
};
