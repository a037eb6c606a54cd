#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Pairs single-line field boxes with overflow boxes: a larger multi-line box on the host form, hidden until the
// field's text is wider than the field or holds a line break. It then opens under the field while the user is in
// the field, with the same text, caret and selection, and takes the focus; what is typed there is copied into the
// field at once; once the text fits again it closes and the focus goes back. The field always holds the value
// that is loaded and saved, line breaks as CR LF; the overflow box shows them as its own line ends.
//
// One helper serves every pair of a form. The overflow box must be a direct child of the host form (not inside a
// scrolling pane), hidden at start, with its own height; the field may sit anywhere on the form.
class cOFTextHelper : public QObject
{
    Q_OBJECT
public:
    // The host's Enter handling: from is the box it counts from, shift true for Shift+Enter.
    using EnterHandler = std::function<void(QWidget *from, bool shift)>;
    // A host step run for one field box (the change step before the copy, the focus step before the copy).
    using FieldHook = std::function<void(QLineEdit *field)>;

    explicit cOFTextHelper(QObject *parent = nullptr);

    // The host form: its font measures the texts; the overflow boxes are placed in its coordinates.
    void SetParentForm(QWidget *form) { m_form = form; }
    QWidget *ParentForm() const { return m_form; }
    // While on, Sync and Collapse do nothing; the host mirrors its own event lock here.
    void SetEventLock(bool on) { m_eventLock = on; }
    bool EventLock() const { return m_eventLock; }

    // The text is wider than the box's text area (in the host form's font, or the box's own without a form), or
    // holds CR LF.
    bool IsOverflow(const QLineEdit *box) const;
    // Copies text (when copyText), caret, selection and input hints from one box of a pair to the other. Each of
    // source and destination is a QLineEdit or a QPlainTextEdit.
    void Sync(QWidget *source, QWidget *destination, bool copyText);
    // Opens the overflow box when the field overflows and the focus is in the field, or closes it when the field
    // fits and the focus is in the overflow box; force skips the focus check.
    void Collapse(QLineEdit *field, QPlainTextEdit *overflow, bool force);
    // Places the overflow box just under the field, 20 pixels wider, and shows it in front.
    void Show(QLineEdit *field, QPlainTextEdit *overflow, bool takeFocus);
    // Brings the field forward and hides the overflow box.
    void Hide(QLineEdit *field, QPlainTextEdit *overflow, bool takeFocus);

    // Installs the host protocol for one pair: the copies and openings on changes and focus, Ctrl+Enter inserting
    // a line break, CR and LF typed into the field dropped, Enter and Shift+Enter handed to the Enter handler,
    // Tab and Shift+Tab in the overflow box going on from the field, and the overflow box closing when it loses
    // the focus to the form. Hides the overflow box. A field already paired is refused (false).
    bool AddPair(QLineEdit *field, QPlainTextEdit *overflow);
    QPlainTextEdit *OverflowOf(const QLineEdit *field) const;
    QLineEdit *FieldOf(const QPlainTextEdit *overflow) const;
    // A press on the caption (a label) closes that field's pair without moving the focus.
    void AddCaption(QWidget *caption, QLineEdit *field);
    // Closes every pair without moving the focus: for a scroll of the pane that holds the fields.
    void HideAll();

    // Run on every change of a field before it is copied (the host strips forbidden characters there; a text set
    // back from the hook is handled as a change of its own).
    void SetFieldChangeHook(FieldHook hook) { m_changeHook = std::move(hook); }
    // Run when a field gains the focus, before it is copied.
    void SetFieldFocusHook(FieldHook hook) { m_focusHook = std::move(hook); }
    // Without a handler, Enter and Shift+Enter in a field are left to other filters, and in an overflow box do
    // nothing; they never insert a line break.
    void SetEnterHandler(EnterHandler handler) { m_enter = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pair
    {
        QPointer<QLineEdit> field;
        QPointer<QPlainTextEdit> overflow;
    };
    struct Caption
    {
        QPointer<QWidget> caption;
        QPointer<QLineEdit> field;
    };
    const Pair *pairOfField(const QObject *o) const;
    const Pair *pairOfOverflow(const QObject *o) const;
    void fieldChanged(QLineEdit *field);
    void fieldFocused(QLineEdit *field);
    void overflowChanged(QPlainTextEdit *overflow);
    void insertLineBreak(QLineEdit *field, QPlainTextEdit *overflow);
    bool fieldKey(QLineEdit *field, QPlainTextEdit *overflow, QKeyEvent *key);
    bool overflowKey(QLineEdit *field, QPlainTextEdit *overflow, QKeyEvent *key);
    void closeQuietly(QLineEdit *field, QPlainTextEdit *overflow);

    QPointer<QWidget> m_form;
    bool m_eventLock = false;
    QList<Pair> m_pairs;
    QList<Caption> m_captions;
    FieldHook m_changeHook;
    FieldHook m_focusHook;
    EnterHandler m_enter;
    // Set while a pair is closed from outside: the field takes the focus back without reopening its box.
    bool m_quiet = false;
};
