/*
 * Asks the user for another property kind and confirms the change before returning it. ShowDlg
 * builds the dialog on the stack, runs it modally and turns its state into a kind or -1. The state
 * starts as cancelled, and a confirmed OK is the one path that clears this, so leaving in another
 * way, Esc included, reads as a cancel.
 */
#include "property/windows/fEstKindChg.h"

#include "core/Prompt.h"
#include "property/cEstKindChange.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

fEstKindChg::fEstKindChg(int currentKind, QWidget *parent)
    : QDialog(parent), m_kind(currentKind), m_current(currentKind)
{
    setObjectName(QStringLiteral("fEstKindChg"));
    setWindowTitle(QStringLiteral("種別の変更"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);

    auto *notes = new QGroupBox(QStringLiteral("ご注意"), this);
    auto *nv = new QVBoxLayout(notes);
    for (const QString &text :
         {QStringLiteral("居住用から事業用またはその逆の種別へ変更した場合、特選データもクリアされます"),
          QStringLiteral("種別を変更した場合、特色データは状態はクリアされます")}) {
        auto *l = new QLabel(text, notes);
        l->setWordWrap(true);
        nv->addWidget(l);
    }
    outer->addWidget(notes);

    auto *before = new QLabel(cEstKindChange::BeforeText(currentKind), this);
    before->setObjectName(QStringLiteral("labBefore"));
    outer->addWidget(before);

    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("種別"), this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cmbSyubetu"));
    caption->setBuddy(m_combo);
    // Each item carries its kind number as data, because its position in the list need not equal
    // the kind; cmdOk_Click reads the data and not the index.
    for (int k : cEstKindChange::OfferedKinds(currentKind))
        m_combo->addItem(cEstKindChange::KindName(k), k);
    // With no kinds on offer nothing is selected, and cmdOk_Click then does nothing.
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    row->addWidget(caption);
    row->addWidget(m_combo, 1);
    outer->addLayout(row);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

int fEstKindChg::ShowDlg(int currentKind, QWidget *owner)
{
    fEstKindChg dlg(currentKind, owner);
    ScreenCentre::Centre(&dlg);
    dlg.exec();
    return dlg.m_cancelled ? -1 : dlg.m_kind;
}

// Three cases leave the dialog open with its state unchanged: no selection, the kind the property
// already has, and an answer other than Yes to the question.
void fEstKindChg::cmdOk_Click()
{
    if (m_combo->currentIndex() < 0)
        return;
    const int chosen = m_combo->currentData().toInt();
    if (chosen == m_current)
        return;
    if (Prompt::MsgBox(cEstKindChange::Question(m_current, chosen), Mb::YesNo | Mb::Question | Mb::DefaultButton1,
                       QStringLiteral("種別変更確認")) != Mb::Yes)
        return;
    // Both members are set before accept ends the modal loop, since ShowDlg reads them as soon as
    // exec returns.
    m_cancelled = false;
    m_kind = chosen;
    accept();
}

void fEstKindChg::cmdCancel_Click()
{
    m_cancelled = true;
    reject();
}

void fEstKindChg::closeEvent(QCloseEvent *event)
{
    // The close box acts as Cancel.
    m_cancelled = true;
    QDialog::closeEvent(event);
}
