#pragma once
#include "contracts/EstNeighbours.h"
#include "property/EstServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;
class cOFTextHelper;
class cVFCheckGrid;
class IEstMastHost;
class cEstWidgets;
struct cEstMastState;

// The field editors of the property master's second and third detail pages: setback, land and legal fields,
// rooms, building, costs, roads and management with their suggestion lists, trade terms, the brokers and owners
// of the property, the feature grid's buttons and the long texts with their overflow boxes. It also keeps the
// property's document folder in step with a copy or a deletion. The window owns one; it finds its widgets by name
// and works on the window's form state.
class cEstDetailEditors : public QObject, public IEstFieldEditors, public IAgentMastCaller
{
public:
    cEstDetailEditors(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host, cOFTextHelper &overflow,
                      cVFCheckGrid &features);

    // IEstFieldEditors: B_FileManager/<number> follows a copy and a deletion of the property.
    void CopyDocumentFolder(qint32 source, qint32 target) override;
    void DeleteDocumentFolder(const QString &number) override;

    // The suggestion lists: a blank first row, then what the query found; true when it found no row.
    bool FillKenpeiAutoComplete(const QString &column, const QString &value);
    bool FillKanriAutoComplete(const QString &text);
    bool FillAgentAutoComplete(const QString &column, const QString &text);
    // Empties the row's home-page tip when its name, Tel, Fax and Email are all empty.
    void ClearAgentUrlTip(int row);

    // 間取詳細: add the room entry of the room boxes at the caret, or take the last entry off.
    void pbMadoSet_Click();
    void pbMadoClr_Click();

    // The broker row's home page and its broker master; the broker master's call-back as it closes.
    void pbURL_Click(int row);
    void pbDisp_Click(int row);
    void Check_Agent_Status() override;

    // The feature grid's buttons: 0 items per row, 1 enlarged window, 2 clear or check all, 3 undo.
    void pbTokusyoku_Click(int index);
    // The text colour of a maskable box: the focus or the field background while masked (unreadable), else the
    // window text.
    static void SetMaskedFocusColor(QWidget *box, bool masked);
    static void SetMaskedNormalColor(QWidget *box, bool masked);

    // The PC web comment copied into the mobile one.
    void pbWebCopy_Click();
    void pbWebPaste_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installTyped();
    void installLists();
    void installRooms();
    void installAgents();
    void installFeatures();
    void installLongTexts();

    void enter(QWidget *field, Qt::KeyboardModifiers modifiers);
    void focusIn(const QString &name);
    void focusOut(const QString &name);
    void changed(const QString &name);
    void focusColour(const QString &name, bool focused);
    void maskColour(const QString &name, bool focused);

    // A suggestion list: which list a box uses and the column it types in.
    QString listOf(const QString &box) const;
    QString columnOf(const QString &box) const;
    int rowOf(const QString &box) const;
    bool fill(const QString &list, const QString &box);
    void suggest(const QString &box, bool intoList);
    void pick(QTreeWidget *list);
    bool listKey(QTreeWidget *list, int key);

    bool ownersAllowed() const { return m_ownerPassGiven; }
    void afterFeatureCheck();
    void lineBreak(QLineEdit *field);
    bool staysOpen(QPlainTextEdit *overflow, QWidget *now) const;
    void setUndoEnabled(bool on);

    QString text(const QString &name) const;
    void setText(const QString &name, const QString &value);

    cEstWidgets &m_w;
    cEstMastState &m_s;
    IEstMastHost &m_host;
    cOFTextHelper &m_of;
    cVFCheckGrid &m_features;
    bool m_picking = false;
    bool m_ownerPassGiven = false;
    qint32 m_agentMastHandle = 0;
    qint32 m_openAgentNo = 0;
    int m_openAgentRow = 0;
    bool m_pasted = false;
    QString m_copyBuffer;
    bool m_busy = false;         // the 詳細 buttons are disabled while a click runs
    bool m_featureClick = false; // a mouse click in the feature grid is under way
};
