#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QEvent;
class QWidget;
class TvError;
class cGridView;
class IAgentMastHost;
class cAgentWidgets;
struct cAgentMastState;

// The record pane's field input: Enter in the number box and the fields, the reading that follows the name, the
// postal lookups, the Web button and the phone-number match list. The window owns one and hands it its widgets, its
// state and itself as the host of the steps it keeps; the field rules that need no window are cAgentInput's.
class cAgentFieldInput
{
public:
    cAgentFieldInput(cAgentWidgets &widgets, cAgentMastState &state, IAgentMastHost &host)
        : m_w(widgets), m_s(state), m_host(host)
    {}

    void fieldEnter(QWidget *field);
    // Tab's and Shift+Tab's next stop: the one after (or before) from in the path that takes the focus, round the
    // whole path; a field of the page behind brings its page to the front. False for a control outside the path.
    bool moveFocus(QWidget *from, bool forward);
    // Brings the page of a field on the page behind to the front; false for a field on no page or on the page in
    // front.
    bool revealPage(QWidget *field);
    void fieldFocused(QWidget *field);
    bool readingKey(QEvent *event);
    // Field input: Enter in the number box, the postal lookups, the Web button, the phone-number matches.
    void txtGyosyaNo_Enter();
    void pbYubinSrch_Click(int index);
    void pbWeb_Click();
    void hideTelList(bool empty);
    void txtTel_Change(int index);
    void ShowTelMatches(const QString &text);
    void VsGyosyaTelList_DblClick();
    // Tab's path in its order on screen: the command bar, the list pane (the size buttons, the List and MAIL tabs, the
    // list's commands and lists), the record pane (the kind tabs, the mode and page ribbons, the kinds, the fields in
    // Enter's order with the buttons and lists beside them), the sending row with each option frame after its arrow,
    // and the property list. Only the kinds and the fields are Enter's (enterStop); the option frames' controls keep
    // out of the window's order (optionFrameStop), the rest are Tab's stops alone.
    QList<QWidget *> order() const;
    bool enterStop(const QWidget *stop) const;
    bool optionFrameStop(const QWidget *stop) const;

private:
    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
};
