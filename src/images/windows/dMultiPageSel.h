#pragma once
#include "paint/cPageSource.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "複数イメージの選択": the user picks one page of a multi-page file, one page previewed at a time. ShowDlg
// answers the page (0-based) or -1; ErrorCode tells a failure (non-zero) from a cancel.
class dMultiPageSel : public QDialog
{
    Q_OBJECT
public:
    explicit dMultiPageSel(QWidget *parent = nullptr);

    qint16 ShowDlg(const QString &path);
    qint16 ErrorCode() const { return m_errorCode; }

    // The page shown (1-based) and the file's page count.
    int CurrentPage() const { return m_current; }
    int PageCount() const { return m_pages.PageCount(); }

    // Escape and the title bar's close button cancel.
    void reject() override;

private:
    bool ShowPage();
    void pbPrev_Click();
    void pbNext_Click();
    void pbOK_Click();
    void pbCancel_Click();

    cPageSource m_pages;
    QString m_path;
    int m_current = 0;
    qint16 m_errorCode = 0;
    QLabel *m_preview, *m_width, *m_height, *m_bits, *m_counter;
    QPushButton *m_prev, *m_next;
};

// The same picker for the imaging-kit wrapper's file conversion; it reports no error code.
class dIKPageSel : public dMultiPageSel
{
    Q_OBJECT
public:
    using dMultiPageSel::dMultiPageSel;
};
