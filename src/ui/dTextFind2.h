#pragma once
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;

// "テキスト検索": finds, replaces and replaces all in a rich-text box of its caller, wrapping once past the end.
// Positions are the text box's character positions.
class dTextFind2 : public QWidget
{
    Q_OBJECT
public:
    explicit dTextFind2(QWidget *parent = nullptr);
    void SetSourceRichTextBox(QTextEdit *box);
    // Takes the box's selected text as the search text, then shows the "置換" tab (True) or "検索".
    void ChangeFindMode(bool replace);
    // 0 when a hit is selected, -1 when the pass has ended.
    int FindNext(bool replace, const QString &search, const QString &replacement);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetFromSelection();
    void AddSearchHistory(const QString &text);
    bool checkSearchText();
    void tabChanged(int index);
    void endPass();

    QTabBar *tabFind = nullptr;
    QComboBox *cobSearch = nullptr;
    QCheckBox *chkFind0 = nullptr;
    QCheckBox *chkFind1 = nullptr;
    QLabel *lblReplace = nullptr;
    QLineEdit *txtReplace = nullptr;
    QPushButton *pbSearch = nullptr;
    QPushButton *pbReplace = nullptr;
    QPushButton *pbReplaceAll = nullptr;
    QPushButton *pbCancel = nullptr;
    QPointer<QTextEdit> m_RichTextBox;
    int m_firstHit = -1;
    int m_start = 0;
    bool m_wrapped = false;
    bool m_placed = false;
};
