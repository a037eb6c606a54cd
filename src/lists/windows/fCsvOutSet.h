#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cGridView;

// The window that opened the CSV output settings: it takes the file handed back when the settings window closes.
class ICsvOutSetCaller
{
public:
    virtual ~ICsvOutSetCaller() = default;
    // The file chosen with "現在のファイルでCSV出力"; empty when the window was closed from its title bar.
    virtual void SetOutPutCSVFileName(const QString &path) = 0;
    // Runs on every close, with the table the window showed last.
    virtual void RefreshCSVSet(const QString &tableName) = 0;
};

// "CSV出力設定": builds, saves and opens the setting files that choose the columns of a table's CSV export, marks
// a file as the table's default and hands the chosen file back. Modal over its caller, which it disables.
class fCsvOutSet : public QWidget
{
    Q_OBJECT
public:
    fCsvOutSet(ICsvOutSetCaller *caller, QWidget *callerWindow);
    ~fCsvOutSet() override;

    // Set before Start.
    QString SysFolderPath;  // the program folder's B_system/, with the trailing slash
    QString SysDatFilePath; // "B_SysDat<n>.ini"
    QString SelectTabels;   // "B_物件,元付業者マスタ,客付業者マスタ"
    QString TableName;
    QString PreSetFileName;

    // Initialises the window for TableName and shows it.
    void Start();

    void pbAdd_Click();
    void pbDelete_Click();
    void MoveField(int row, int direction);
    void pbClear_Click();
    void pbOpen_Click();
    void pbSave_Click();
    void pbChangeTable_Click();
    void pbBack_Click();

    bool Changed() const { return m_changed; }
    // The field numbers of the column list, in order (-1 for a blank column).
    QList<int> Columns() const;
    int TableNumber() const { return m_table; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row
    {
        int data = -1;   // the field number saved
        QString caption; // 出力項目
        int index = -1;  // フィールドIndex as the row was made
        bool error = false;
    };
    void build();
    void initialise();
    void InitFieldList(bool choiceList);
    void LoadSetFile(const QString &path);
    bool ConfirmDiscardChanges();
    void CheckRegulationsFile();
    void chkRegulations_Changed(bool on);
    void SetButtonToolTips();
    void render(int current);
    int currentRow() const;
    QList<int> selectedRows() const;
    QString iniPath() const;
    QString outputFolder() const;
    QString withExtension(const QString &path) const;
    void setFilePath(const QString &path);

    ICsvOutSetCaller *m_caller = nullptr;
    QPointer<QWidget> m_callerWindow;
    QList<Row> m_rows;
    bool m_changed = false;
    bool m_quiet = false;
    bool m_byBack = false;
    int m_table = 0;

    QLabel *m_tableLabel = nullptr, *m_count = nullptr;
    QLineEdit *m_path = nullptr;
    QCheckBox *m_regulations = nullptr;
    QComboBox *m_fields = nullptr;
    cGridView *m_grid = nullptr;
};
