#pragma once
#include "mail/IFixedKeyOwner.h"
#include "mail/cSignStore.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class cFixedKey;
class cGridView;
class cRichTextSet;
class fFixedKeyMast;
class cTabOrder;

// "ひな形、署名設定": lists the boilerplates or signatures of one mail action and mail type, shows one entry for
// editing (number, title, default tick, subject, body with its keys coloured) and registers, deletes and reorders
// entries. The fixed-key master opens beside it and writes a chosen key into the subject or body.
class fSignMast : public QWidget, public IFixedKeyOwner
{
public:
    // mode 0 is the master; mode 1 lets the user pick one entry of signMode (1 boilerplates, 2 signatures) and
    // hands its subject and body back.
    explicit fSignMast(QWidget *parent = nullptr, qint16 mode = 0, qint16 signMode = 1);
    ~fSignMast() override;

    // Shows the window, modal when asked; owner is disabled until it closes.
    void SubLoad(QWidget *owner, bool modal = false);
    void LoadModal() { SubLoad(nullptr, true); }
    qint16 Mode() const { return m_mode; }
    // The choice of selection mode; Body is empty when the window was left by its close box.
    QString Subject() const { return m_subject; }
    QString Body() const { return m_body; }
    void pbSelect_Click();

    // IFixedKeyOwner: the key goes into the subject when it had the focus last, else into the body.
    void FixedKeySelect(const QString &key) override;
    void HideOwner() override { hide(); }
    void ShowOwner() override { show(); }

    // The operations, also driven by the tests.
    void RefreshSignList(qint16 kind, qint16 action, qint16 phMode, bool keepPosition);
    void SaveSign();
    void LoadSign(qint16 kind, qint32 number, qint16 action, qint16 phMode);
    bool DeleteSign();
    // True when the user chose to keep editing.
    bool ConfirmDiscardChanges();
    void ssRibon_Click(int index);
    void SSRType_Click(int index);
    void cmbType_Click(int index);
    void ListAction_Click(int index);
    void cmbPhMode_Click(int index);
    void chkRegulation_Click();
    void txtNo_Enter();
    void pbSignUp_Click();
    void pbSignDown_Click();
    void VsList_DblClick(int row);
    // Enter in the search box: the next row (backwards with Shift, Ctrl or Alt) holding the text in any column
    // but 番号, hidden ones included, compared exactly; wraps round.
    void txtSearch_Enter(bool backwards);
    void pbCallFixedKeyMast_Click();
    // The boilerplate list as CSV: "タイトル,件名,内容" and one quoted line per entry, in the grid's column order up
    // to 内容. Written whole under a temporary name and renamed in.
    void pbCsvEx_Click();
    // The operator's right to export; unset, granted.
    std::function<bool()> CheckFormAccessAuthority;
    qint32 CurrentId() const { return m_currentId; }
    bool Modified() const { return m_modified; }
    int DefaultProtection() const { return m_protect; }
    fFixedKeyMast *FixedKeyMaster() const { return m_master.data(); }

    QPushButton *SSRType[2] = {};
    QComboBox *cmbType = nullptr;
    QListWidget *ListAction = nullptr;
    QWidget *frmAction = nullptr;
    QComboBox *cmbPhMode = nullptr;
    cGridView *VsList = nullptr;
    QPushButton *ssRibon[2] = {};
    QPushButton *pbSave = nullptr;
    QPushButton *pbDelete = nullptr;
    QPushButton *pbCsvEx = nullptr;
    QPushButton *pbClose = nullptr;
    QPushButton *pbSelect = nullptr;
    QWidget *frmCommands = nullptr;
    QWidget *frmKind = nullptr;
    QPushButton *pbSignUp = nullptr;
    QPushButton *pbSignDown = nullptr;
    QPushButton *pbCallFixedKeyMast = nullptr;
    QCheckBox *chkRegulation = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtNo = nullptr;
    QLineEdit *txtMaxNo = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPlainTextEdit *rtbSubject = nullptr;
    QPlainTextEdit *rtbBody = nullptr;
    QPlainTextEdit *rtbSubjectPreview = nullptr;
    QPlainTextEdit *rtbPreview = nullptr;
    QPushButton *pbPreView = nullptr;
    QPushButton *pbCopy = nullptr;
    QPushButton *pbPaint = nullptr;
    void pbPreView_Click();
    void pbCopy_Click();
    void pbPaint_Click();
    bool PreviewShown() const { return m_previewShown; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommandBar(QVBoxLayout *outer);
    void buildList(QSplitter *split);
    void buildSettings(QSplitter *split);
    void wire();
    qint16 Kind() const;
    qint16 ActionCode() const;
    qint16 PhMode() const;
    void FillActionList(qint16 kind);
    void ClearEditor();
    void SetEditState(bool on);
    void SetRibbon(int index);
    void RefreshCurrent(bool keepPosition);
    // ▲/▼: the entries of the two rows swap their places in the order, stored and logged together.
    void SwapWithRow(int row, int other);
    void TextChanged(bool subject);
    void CollapsePreview();
    void HidePreview();

    std::unique_ptr<cFixedKey> m_keys;
    std::unique_ptr<cRichTextSet> m_richText;
    // The fixed-key master deletes itself when it closes; the guard tells when it is gone.
    QPointer<fFixedKeyMast> m_master;
    cTabOrder *m_tabs = nullptr;
    qint16 m_mode = 0;
    qint16 m_signMode = 1;
    QString m_subject, m_body;
    void OpenForSelection();
    void ColumnMenuAt(const QPoint &viewportPos);
    QWidget *m_owner = nullptr;
    qint32 m_currentId = -1;
    // The entry as last loaded: its save checks it is still stored so.
    std::optional<SignRow> m_loaded;
    int m_protect = 0;
    bool m_loading = false;
    bool m_modified = false;
    bool m_masterMode = false;
    bool m_filling = false;
    int m_editRibbon = 0;
    int m_prevKind = 0, m_prevAction = 0, m_prevPh = 0;
    bool m_subjectLast = false;
    bool m_previewShown = false;
    QString m_copySubject, m_copyBody;
    // Set by the first copy, even of empty texts; the buffer lasts until the window goes.
    bool m_copied = false;
    // Goes with the subject box: a signature has neither.
    QLabel *m_subjectLabel = nullptr;
    class QSplitter *m_editor = nullptr;
    class QSplitter *m_main = nullptr;
    // The preview pane's width in twips ([Panel-9] Width); 0 until the user dragged it.
    int m_previewWidth = 0;
    void RestorePanes();
};
