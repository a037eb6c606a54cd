#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QWidget;
class cAsciiCode;
class cAsciiKeyFilter;
class cTabOrder;

// The combo laid over a text box while the box has the focus: the record windows' shared drop-down editor. It
// takes the box's place in the Enter order, offers the box's choices with the box's key rule, checks its text on
// Enter and on leaving, and hands the text back to the box. The window decides which boxes it serves, their
// choices, rules and checks, and when the editor is left.
class cDropDownEditor : public QObject
{
public:
    // The entries of a box.
    struct Choices
    {
        QStringList items; // fixed entries after the empty first one
        int rankList = -1; // a selectable-name list of ランクマスタ (切替フラグ) instead of fixed entries
        int limit = 0;     // typing limit in bytes, 0 none
        double widthFactor = 1.; // the dropped list's width as a multiple of the box's
    };
    // What a check makes of the text: accepted (value: the text the editor then holds) or refused with its message
    // (value: what the refused editor keeps instead of the text; a null text keeps it as it is).
    struct Verdict
    {
        bool ok = true;
        QString value;
        QString message, title;
        int style = 0;
    };
    // The check of a box; none for a box that is not checked.
    using Checker = std::function<std::optional<Verdict>(const QString &box, const QString &text)>;
    // The key rule of the served box, by its name.
    using KeyRule = std::function<void(cAsciiCode &rule, const QString &box)>;

    // order gives the window's Enter order; find a box by its name (the editor's Tag names the box it serves).
    cDropDownEditor(QComboBox *combo, std::function<cTabOrder &()> order,
                    std::function<QLineEdit *(const QString &)> find, KeyRule keys, QObject *parent);

    QComboBox *Combo() const { return m_combo; }
    // The editor laid over the box with its choices.
    void Serve(QLineEdit *box, const Choices &choices);
    // The box served; nullptr when none.
    QLineEdit *Target() const;
    // The check of the text: true when accepted (the editor then holds the checked text); false after the
    // refusal's message.
    bool Check(const Checker &check);
    // Enter: the check, then the next field of the order; a refused text keeps the focus.
    void Enter(const Checker &check);
    // The text handed back through put (value: what the box takes of the text), the box shown again and the
    // editor hidden.
    void HandBack(const std::function<QString(const QString &box, const QString &text)> &value,
                  const std::function<void(QLineEdit *box, const QString &value)> &put);
    // A check's message is up, or the text is being handed back: the editor's leaving is none of the user's.
    bool Busy() const { return m_checking || m_handing; }
    bool Handing() const { return m_handing; }
    // Connects Enter in the editor to act.
    void OnEnter(std::function<void()> act);

    // The widget side, for the windows' other combos laid over a box and their suggestion lists.
    // Lays the drop over the box (one pixel to its left, as wide as the box), with the box's font size, an empty
    // entry then the choices, the choices' typing limit, 16 rows and the open list widthFactor times the box's
    // width; its Tag names the box. Then as PlaceOver.
    static void LayOver(QComboBox *drop, QLineEdit *box, const Choices &choices);
    // The combo takes the box's place and width and its text (without signals), an editable one with the entry
    // of that text current (else its empty first one), is shown in front and takes the focus when the box is
    // enabled; the box's input-method setting passes to the combo and the box is hidden, keeping its room in its
    // row.
    static void PlaceOver(QComboBox *combo, QLineEdit *box, int leftOffset = 0);
    // What a combo laid over a box hands back as it is left: its text and the entry that text stands for
    // (ChosenEntry), for the window to put into the box its own way.
    using PutBack = std::function<void(QLineEdit *box, const QString &text, int entry)>;
    // A combo laid over box (PlaceOver) handed back as it is left: the box takes its place in the order again, put
    // gets what the combo holds, the box shows again without its kept room and the combo hides. handing is set
    // meanwhile; nothing happens while it is set already or while editor (none: nullptr) hands back its own text.
    static void HandBackCombo(QComboBox *combo, QLineEdit *box, cTabOrder &order, bool &handing,
                              const cDropDownEditor *editor, const PutBack &put);
    // Whether the combo laid over box within the box's own FocusIn took the focus from it: the window's filter
    // then keeps that stale event from the box, whose caret would start and blink beside the combo's, and go on
    // blinking once the box shows again.
    static bool FocusPassedOn(const QWidget *box);
    // Whether a hidden box keeps its room in its layout. A covered box must: hidden, its row would close up and
    // the combo laid where the box stood would cover the next label and box.
    static void KeepRoom(QWidget *box, bool keep);
    // The entry a combo's text stands for when it is left: the selected one when it shows that text, else the
    // first entry equal to the text, else 0 (the empty first entry).
    static int ChosenEntry(const QComboBox *combo);
    // A suggestion list after its refill for the box: hidden when typing found nothing (none and not intoList);
    // otherwise its Tag names the box and it is shown in front, and for intoList (the Down key) it takes the
    // focus on its first entry.
    static void OfferList(QTreeWidget *list, const QString &boxName, bool none, bool intoList);

private:
    QPointer<QComboBox> m_combo;
    QPointer<cAsciiKeyFilter> m_keys;
    std::function<cTabOrder &()> m_order;
    std::function<QLineEdit *(const QString &)> m_find;
    bool m_checking = false;
    bool m_handing = false;
};
