/*
 * Searches one column of a list for a text, row by row, from a modeless dialog that stays open
 * between hits. ShowDlg or ShowDlgEx sets the list and fills the field choices only while
 * m_fieldIndex is -1, so reopening without an unload keeps the fields, keyword and position. Each
 * search continues below m_lastRow, the last hit. Closing or cancelling goes through unload, which
 * hides the dialog and makes the next opening start afresh.
 */
#include "ui/dTextFind.h"

#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "data/cGroupItems.h"
#include "ui/ButtonKeys.h"
#include "ui/ISortFindTarget.h"
#include "ui/ScreenCentre.h"
#include "ui/cComboDownKey.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

dTextFind::dTextFind(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dTextFind"));
    setWindowTitle(QStringLiteral("文字列検索"));
    setModal(false);
    txtKeyword = new QLineEdit(this);
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    cmbFields = new QComboBox(this);
    cmbFields->setObjectName(QStringLiteral("cmbFields"));
    cmbCondition = new QComboBox(this);
    cmbCondition->setObjectName(QStringLiteral("cmbCondition"));
    cmbKey = new QComboBox(this);
    cmbKey->setObjectName(QStringLiteral("cmbKey"));
    cmbKey->hide();
    pbNext = new QPushButton(QStringLiteral("次を検索"), this);
    pbNext->setObjectName(QStringLiteral("pbNext"));
    pbNext->setAutoDefault(false);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("検索する文字列"), txtKeyword);
    form->addRow(QStringLiteral("探す場所"), cmbFields);
    form->addRow(QStringLiteral("検索する条件"), cmbCondition);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(pbNext);
    buttons->addWidget(pbCancel);
    buttons->addStretch();
    auto *lay = new QHBoxLayout(this);
    lay->addLayout(form, 1);
    lay->addLayout(buttons);

    for (QWidget *w :
         {static_cast<QWidget *>(txtKeyword), static_cast<QWidget *>(cmbFields), static_cast<QWidget *>(cmbCondition)})
        w->installEventFilter(this);
    cComboDownKey::Install(cmbFields);
    cComboDownKey::Install(cmbCondition);
    // Clearing the list reports index -1, which is ignored here because -1 in m_fieldIndex means
    // that the fields must be filled.
    connect(cmbFields, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            m_fieldIndex = i;
    });
    // A changed keyword starts again from the top of the list.
    connect(txtKeyword, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_lastRow = -1;
        pbNext->setEnabled(!text.isEmpty() && cmbFields->count() > 0);
    });
    connect(pbNext, &QPushButton::clicked, this, &dTextFind::next);
    connect(pbCancel, &QPushButton::clicked, this, &dTextFind::unload);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

// Sets m_fieldIndex itself because both callers have blocked the signals of cmbFields. With no
// field it stays as it was, so after an unload the next opening tries to fill again.
void dTextFind::selectFirstField()
{
    if (cmbFields->count() > 0) {
        cmbFields->setCurrentIndex(0);
        m_fieldIndex = 0;
        cmbKey->setCurrentIndex(0);
    }
}

void dTextFind::LoadFieldsFromGrid()
{
    const QSignalBlocker block(cmbFields);
    cmbFields->clear();
    cmbKey->clear();
    // Column 0 is not offered. Header and key are added in pairs, so one index serves both combo
    // boxes.
    for (int c = 1; m_grid && c < m_grid->Cols(); ++c) {
        if (m_grid->ColIsCheckBox(c) || m_grid->ColHidden(c))
            continue;
        cmbFields->addItem(m_grid->HeaderText(c));
        cmbKey->addItem(m_grid->ColKey(c));
    }
    selectFirstField();
}

void dTextFind::LoadFieldsFromItems(const cGroupItems &items)
{
    const QSignalBlocker block(cmbFields);
    cmbFields->clear();
    cmbKey->clear();
    auto &list = const_cast<cGroupItems &>(items);
    // Items are counted from 1, and their order sets the order of the choices. An item's Flags
    // decides here in place of the hidden test, and a Number outside the grid's columns is
    // skipped.
    for (int i = 1; m_grid && i <= list.Count(); ++i) {
        const auto item = list.Item(i);
        if (!item || !item->Flags())
            continue;
        const int c = item->Number();
        if (c < 0 || c >= m_grid->Cols() || m_grid->ColIsCheckBox(c))
            continue;
        cmbFields->addItem(m_grid->HeaderText(c));
        cmbKey->addItem(m_grid->ColKey(c));
    }
    selectFirstField();
}

void dTextFind::load()
{
    m_loaded = true;
    m_lastRow = -1;
    const QSignalBlocker block(cmbCondition);
    cmbCondition->clear();
    cmbCondition->addItems({QStringLiteral("前方一致"), QStringLiteral("完全一致")});
    cmbCondition->setCurrentIndex(0);
    txtKeyword->clear();
    // Needed besides the textChanged handler, which does not run when the keyword was already
    // empty.
    pbNext->setEnabled(false);
}

void dTextFind::show(QWidget *owner, bool centre)
{
    if (!m_loaded)
        load();
    // Changing the parent also replaces the window flags, so Qt::Dialog is passed along to keep
    // this a window of its own instead of a child inside the owner. It also hides the widget, so
    // the show call must come later.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    // Centred once filled and owned, at the size it is shown at.
    if (centre)
        ScreenCentre::Centre(this);
    QDialog::show();
    raise();
    activateWindow();
    txtKeyword->setFocus();
}

void dTextFind::ShowDlg(ISortFindTarget *grid, QWidget *owner)
{
    m_grid = grid;
    // Read before show, as filling sets m_fieldIndex. It also decides the centring, so a dialog
    // the user has moved stays in place when reopened with its fields kept.
    const bool fill = m_fieldIndex == -1;
    if (fill)
        LoadFieldsFromGrid();
    show(owner, fill);
}

void dTextFind::ShowDlgEx(ISortFindTarget *grid, const cGroupItems &items, QWidget *owner)
{
    m_grid = grid;
    const bool fill = m_fieldIndex == -1;
    if (fill)
        LoadFieldsFromItems(items);
    show(owner, fill);
}

void dTextFind::next()
{
    // A list without any searchable column has nothing to look in.
    if (!m_grid || cmbFields->count() == 0)
        return;
    cWaitCursor wait;
    const QString text = txtKeyword->text().trimmed();
    // After no hit (-1) the search starts at the first data row, row 1 below the header row.
    const int start = m_lastRow < 0 ? 1 : m_lastRow + 1;
    // The column is looked up by key at each search, so it is found even if its position has
    // changed since the fields were filled. A key that is no longer there gives -1 and counts as
    // no hit.
    cmbKey->setCurrentIndex(cmbFields->currentIndex());
    const int col = m_grid->ColIndex(cmbKey->currentText());
    // Entry 0 matches the beginning of the text, entry 1 the whole text.
    const bool full = cmbCondition->currentIndex() != 0;
    m_lastRow = col < 0 ? -1 : m_grid->FindRow(text, start, col, false, full);
    if (m_lastRow >= 0) {
        m_grid->ShowCell(m_lastRow, col);
        m_grid->SelectCell(m_lastRow, col);
    } else {
        // The base class hide and show are used so that fields and keyword survive the message. As
        // m_lastRow is now -1, the next search begins at the top again.
        QDialog::hide();
        wait.Release();
        Prompt::MsgBox(QStringLiteral("該当データはありません"), Mb::Information, QStringLiteral("検索終了"));
        wait.Resume();
        QDialog::show();
    }
}

// Resets the state that ShowDlg and show test, while the dialog object itself lives on. Without a
// grid, next returns at once.
void dTextFind::unload()
{
    m_grid = nullptr;
    m_fieldIndex = -1;
    m_loaded = false;
    QDialog::hide();
}

// Escape arrives here; unload does the hiding, so the base class is not called.
void dTextFind::reject()
{
    unload();
}

void dTextFind::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

// Enter in the keyword or either combo box starts the search, and returning true keeps the key
// from the control and the dialog.
bool dTextFind::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            next();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
