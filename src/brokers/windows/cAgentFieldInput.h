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
    // Tab's and Shift+Tab's next field: the one after (or before) from in the record's order that takes the focus,
    // round the whole order; a field of the page behind brings its page to the front. False for a control outside
    // the order.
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
    // The keyboard's stops in their order on screen, as the window registers them: the ribbons above the record
    // (the size lock, the list's select-all, the input modes and the pages), the record's fields in Enter's order,
    // and the sending row's ribbons. The ribbons are Tab's stops alone.
    QList<QWidget *> order() const;

private:
    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
};
