#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include <QAbstractButton>
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class cGridView;
#include "ui/cSingleWindow.h"
#include "ui/cVFCheckGrid.h"

// The enlarged check window: the list of an owner's small check grid in a larger window of its own, sharing the
// same item list, with its own items per row, a name search, clear / check all and undo. One window serves the
// whole program; showing it for another list retargets it. Its placement is kept per list in the owner's
// settings file (keys <base key>.Ext, .Ext.Left, .Ext.Top, .Ext.Width, .Ext.Height, in twips).
class dVFCheckWin2 : public QWidget
{
    Q_OBJECT
public:
    void SetSourceCheckGrid(cVFCheckGrid *grid) { m_source = grid; }
    cVFCheckGrid *SourceCheckGrid() const { return m_source; }
    void SetTitle(const QString &title) { m_title = title; }
    void SetSystemDataFile(const QString &file) { m_file = file; }
    void SetSectionName(const QString &section) { m_section = section; }
    void SetBaseKeyName(const QString &key) { m_baseKey = key; }
    // The owner's frame around its small grid.
    void SetBasehWnd(QWidget *base) { m_base = base; }
    void SetBackgroundColor(const QColor &colour) { m_background = colour; }
    void SetSyncTextBox(QWidget *box) { m_box = box; }
    void SetSyncpbBack(QAbstractButton *button) { m_ownerBack = button; }
    void SetSyncpbBackEnabled(bool on);
    void ShowDlg(QWidget *owner);
    void RefreshChecked();

    cVFCheckGrid *CheckGrid() const { return m_grid.get(); }
    // The dialog that asks for the items per row (current value in, new value out; 0 confirmed, -1 cancelled).
    using ColumnsDialog = std::function<int(qint32 &)>;
    static void SetColumnsDialog(ColumnsDialog dialog);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class cSingleWindow<dVFCheckWin2>;
    explicit dVFCheckWin2(QWidget *parent = nullptr);
    void columnClicked();
    void clearClicked();
    void backClicked();
    void findClicked();
    void itemChecked();
    void setBackEnabled(bool on);
    void storePlacement();
    int readKey(const QString &suffix, int def) const;
    void writeKey(const QString &suffix, int value) const;

    QPointer<cVFCheckGrid> m_source;
    QString m_title, m_file, m_section, m_baseKey;
    QPointer<QWidget> m_base;
    QWidget *m_lastBase = nullptr;
    QColor m_background;
    QPointer<QWidget> m_box;
    QPointer<QAbstractButton> m_ownerBack;
    std::unique_ptr<cVFCheckGrid> m_grid;

    QPushButton *pbCheckColumn, *pbClear, *pbBack, *pbFindText;
    QLineEdit *txtFindText;
    QFrame *frCheckGrid;
    QLabel *labCheckName;
    cGridView *fgCheckGrid;
    QTimer *Timer1;
};

// The program's one window, made on first use; it takes its opener as parent and goes with it, and is loaded while
// shown.
template <> inline constexpr cSingleWindowRules cSingleWindowRulesOf<dVFCheckWin2>{.loadedWhenShown = true};
