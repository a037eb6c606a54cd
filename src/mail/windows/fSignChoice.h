#pragma once
#include "mail/ISignChoice.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class cDatabase;
class cGridView;

// "ひな形・署名選択": for one mail action and mail type, lists the boilerplates and the signatures of
// 雛形署名マスタ<n> with their defaults ticked, lets the user tick one of each and hands back the composed subject
// and body (keys filled) as subject + "||||" + body. Not shown when neither list offers a choice or only the
// defaults are asked for. One object serves one mail.
class fSignChoice : public QDialog, public ISignChoice
{
public:
    explicit fSignChoice(QWidget *parent = nullptr);
    ~fSignChoice() override;

    qint16 ActionNo() const { return m_actionNo; }
    void SetActionNo(qint16 value) override { m_actionNo = value; }
    qint16 PhMode() const { return m_phMode; }
    void SetPhMode(qint16 value) override { m_phMode = value; }
    void SetAddContents(const QString &value) override { m_addContents = value; }
    void SetHeader(const QString &value) override { m_header = value; }
    void SetCustMode(qint16 value) override { m_custMode = value; }
    void SetRegulationOnly(bool value) override { m_regulationOnly = value; }
    qint16 SignNo() const { return m_signNo; }
    void SetSignNo(qint16 value) override { m_signNo = value; }
    qint16 TemplateNo() const { return m_templateNo; }
    void SetTemplateNo(qint16 value) override { m_templateNo = value; }
    // Fills the lists and, unless the OK action runs at once, shows the window modally; the result text, "" when
    // the user used no boilerplate or signature. Database failures are raised.
    QString SubLoad() override;

    // The steps, also driven by the tests. True when either list offers a choice.
    bool LoadChoiceLists();
    void BuildPreview(bool refresh);
    void pbSet_Click();
    void pbCancel_Click();
    // A press on a cell of VsTemplate or VsSign (rows and columns as the grid counts them).
    void List_MouseDown(cGridView *list, int row, int col);
    bool WasShown() const { return m_shown; }

    // Replaces the modal run of the shown window (tests): called with the window open, it ends it by one of the
    // buttons or by reject().
    static void SetModalRunner(std::function<void(fSignChoice &)> runner);

    cGridView *VsTemplate = nullptr;
    cGridView *VsSign = nullptr;
    QPlainTextEdit *rtbSubject = nullptr;
    QPlainTextEdit *rtbPreview = nullptr;
    QPushButton *pbSet = nullptr;
    QPushButton *pbCancel = nullptr;

protected:
    void reject() override;

private:
    bool FillChoiceList(cGridView *list, int kind, cDatabase &db);
    // The row the preview takes from the list: the first ticked one, or in the initial mode with a number of
    // 0 or more the preselected one (then the only ticked row); 0 for none.
    int ChosenRow(cGridView *list, qint16 number, bool refresh);
    void ApplyPaneLayout();
    void Unload();

    qint16 m_actionNo = 0;
    qint16 m_phMode = 0;
    qint16 m_templateNo = -1;
    qint16 m_signNo = -1;
    QString m_addContents;
    QString m_header;
    qint16 m_custMode = 0;
    bool m_regulationOnly = false;
    QString m_result;
    bool m_shown = false;
    bool m_unloaded = false;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_lists = nullptr;
    QTimer *m_timer = nullptr;
};
