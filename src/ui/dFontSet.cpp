/*
 * Lets the user choose a font face from a list and see a sample in it. OpenDlg stores the wanted
 * and fallback names, loadFaces fills the list and selects a starting entry, and the signal
 * handlers keep the sample in step until a button ends the dialog. The list comes from a
 * replaceable source shared by all instances.
 */
#include "ui/dFontSet.h"
#include "ui/ButtonKeys.h"

#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "ui/ScreenCentre.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A function-local static is built on first use, so SetFaceSource can be called even while other
// static objects are being set up.
dFontSet::FaceSource &faceSource()
{
    static dFontSet::FaceSource source;
    return source;
}

// Faces whose name starts with @, half-width or full-width (U+FF20), are the vertical-writing
// variants; loadFaces leaves them out.
bool isVertical(const QString &name)
{
    return name.startsWith(u'@') || name.startsWith(QChar(0xFF20));
}
} // namespace

void dFontSet::SetFaceSource(FaceSource source)
{
    faceSource() = std::move(source);
}

QStringList dFontSet::Faces()
{
    return faceSource() ? faceSource()() : QFontDatabase::families(QFontDatabase::Japanese);
}

dFontSet::dFontSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dFontSet"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    auto *prompt = new QLabel(QStringLiteral("使用するフォントを選択して下さい"), this);
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    auto *frame = new QGroupBox(QStringLiteral("サンプル"), this);
    labSample = new QLabel(QStringLiteral("亜あぁアァＡａ１２３"), frame);
    labSample->setObjectName(QStringLiteral("labSample"));
    labSample->setAlignment(Qt::AlignCenter);
    auto *frameLay = new QVBoxLayout(frame);
    frameLay->addWidget(labSample);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(prompt);
    lay->addWidget(ListView1, 1);
    lay->addWidget(frame);
    lay->addLayout(buttons);
    resize(320, 380);

    connect(ListView1, &QListWidget::itemClicked, this, [this] { showSample(); });
    // Both signals are needed: this one follows the arrow keys, while a click on the entry that is
    // already current emits only itemClicked.
    connect(ListView1, &QListWidget::currentItemChanged, this, [this] { showSample(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A Ctrl click leaves the current entry unselected: only a selected face is taken.
        if (const QList<QListWidgetItem *> picked = ListView1->selectedItems(); !picked.isEmpty())
            m_font = picked.first()->text();
        m_result = 0;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_result = -1;
        reject();
    });
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

void dFontSet::showSample()
{
    if (QListWidgetItem *item = ListView1->currentItem()) {
        QFont f = labSample->font();
        f.setFamilies({item->text()});
        labSample->setFont(f);
    }
}

// The starting entry is the passed face, else the default, else the first in the sorted list. With
// "B" passed but not listed and the default "A" listed, "A" is picked.
void dFontSet::loadFaces()
{
    cWaitCursor wait;
    ListView1->clear();
    QStringList faces;
    for (const QString &face : Faces())
        if (!isVertical(face))
            faces << face;
    faces.sort();
    ListView1->addItems(faces);

    // Names are compared without regard to case, and an empty name matches nothing.
    auto find = [this](const QString &name) -> QListWidgetItem * {
        if (name.isEmpty())
            return nullptr;
        for (int i = 0; i < ListView1->count(); ++i)
            if (ListView1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
                return ListView1->item(i);
        return nullptr;
    };
    QListWidgetItem *pick = find(m_font);
    if (!pick)
        pick = find(m_default);
    // The wait cursor goes before the message box, which needs the user's click.
    wait.Release();
    if (!pick && ListView1->count() == 0) {
        Prompt::MsgBox(QStringLiteral("選択可能なフォントが見つかりません"), Mb::OKOnly, windowTitle());
        // With an empty list there is nothing to accept.
        cmdOk->setEnabled(false);
    } else if (!pick) {
        pick = ListView1->item(0);
    }
    if (pick) {
        ListView1->setCurrentItem(pick);
        ListView1->scrollToItem(pick);
    }
    showSample();
}

short dFontSet::OpenDlg(QString &sFont, const QString &sDefault)
{
    // Set before loadFaces, which looks for this name; the OK handler replaces it only when an
    // entry is selected.
    m_font = sFont;
    m_default = sDefault;
    m_result = -1;
    ScreenCentre::Centre(this);
    loadFaces();
    exec();
    if (m_result == 0)
        sFont = m_font;
    return m_result;
}
