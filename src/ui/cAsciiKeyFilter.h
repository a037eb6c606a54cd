#pragma once
#include "ui/cAsciiCode.h"

#include <QObject>
#include <functional>

class QInputMethodEvent;
class QWidget;

// An input method's commit to field, judged as the same characters typed at caret into text by rule (control
// characters are never kept). False when all of it passes: the commit goes on as it came. Otherwise the field is sent
// the commit with what is kept, resending set while it goes so that the caller's filter lets it through, and true:
// the caller swallows the original.
bool AsciiResendCommit(QObject *field, const QInputMethodEvent &commit, const AsciiRule &rule, const QString &text,
                       int caret, bool checked, bool &resending);

// Applies the key filter to one field (a line edit, an editable or pick-only combo box, a plain or rich text
// edit): every typed character and every input-method commit is judged before the field sees it. Enter is
// always swallowed; EnterPressed tells the window, which moves the focus with it.
class cAsciiKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Called for every key with the filter already reset and Text set to the field's text; sets the rule.
    using RuleHandler = std::function<void(cAsciiCode &)>;

    // The filter belongs to the field and ends with it. checked False applies the Enter rule alone.
    cAsciiKeyFilter(QWidget *field, RuleHandler handler, bool checked = true);
    static cAsciiKeyFilter *Install(QWidget *field, AsciiField kind);
    // Free text: only Enter is swallowed.
    static cAsciiKeyFilter *InstallFreeText(QWidget *field);

signals:
    void EnterPressed(QWidget *field, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepare(cAsciiCode &filter, QString &text, int &caret) const;

    QWidget *m_field;
    RuleHandler m_handler;
    bool m_checked;
    bool m_resending = false;
};
