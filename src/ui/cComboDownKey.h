#pragma once
#include <QObject>

class QComboBox;
class QWidget;

// The extended keyboard interface of a combo box: the down-arrow key without modifiers opens the list and leaves
// the value, where a plain combo box would step to the next entry unseen. A choice-only combo box also drops the
// characters typed or committed by the input method into it, which would otherwise pick the entry they start.
class cComboDownKey : public QObject
{
public:
    enum class Typing { Kept, Dropped };
    // Watches the combo box (and its line edit when it is editable); owned by the combo box. A second call for
    // the same box changes only the typing.
    static void Install(QComboBox *combo, Typing typing = Typing::Kept);
    // Every combo box under form.
    static void InstallAll(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit cComboDownKey(QComboBox *combo);
    QComboBox *m_combo;
    Typing m_typing = Typing::Kept;
};
