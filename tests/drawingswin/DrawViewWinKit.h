// What the drawing viewer window's tests share: a fake owner and session, and a viewer on property 1234.
#pragma once
#include "drawings/DrawViewKit.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/windows/dDrawView.h"
#include "support/Windows.h"
#include "ui/cToolSet.h"
#include "ui/dFontSet.h"

#include <QListWidget>
#include <QTimer>
#include <functional>
#include <memory>

namespace DrawViewWinKit {
using TestSupport::S;

// The font dialog, when it opens, answers with the face of that name (of the two it lists).
inline void chooseFont(const QString &face)
{
    dFontSet::SetFaceSource([] { return QStringList({S("ゴシック体"), S("明朝体")}); });
    TestSupport::whenShown(QStringLiteral("dFontSet"), [face](QWidget *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ListView1"));
        list->setCurrentItem(list->findItems(face, Qt::MatchExactly).value(0));
        TestSupport::clickToClose(d, "cmdOk");
    });
}

struct Owner : IDrawViewOwner
{
    QStringList calls;
    void UpdateGazouCode(qint32 no, qint32 slot, qint32 cls, const QString &bit, const QString &act) override
    {
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(no).arg(slot).arg(cls).arg(bit, act);
    }
    void MailMessage(const QString &file) override { calls << QStringLiteral("mail ") + file; }
    bool IsPropertyMaster() const override { return true; }
};

struct Session : IDrawViewSession
{
    bool propertyOnly = false;
    bool CheckBukkenOnlyAuthority() override { return propertyOnly; }
    bool CheckFormAccessAuthority() override { return true; }
};

struct DrawViewWindow : DrawViewKit::Fixture
{
    std::unique_ptr<dDrawView> w;

    void SetUp() override
    {
        DrawViewKit::Fixture::SetUp();
        w = std::make_unique<dDrawView>();
        SetProps(w->Props());
    }
    void TearDown() override
    {
        dDrawView::SetSession(nullptr);
        w.reset();
    }
    bool shown(const char *id) const { return w->Tools()->IsToolVisible(QString::fromLatin1(id)); }
    // A tool started as the user starts it: its bar button, the arrow's pop-up or its menu entry.
    void use(const char *id) const { TestSupport::useCommand(w.get(), w->Tools()->Tool(QString::fromLatin1(id))); }
    // A modal opening: look runs while the window is up, then the close tool ends it.
    bool openModal(int styles, int types, IDrawViewOwner *owner, const std::function<void()> &look)
    {
        bool looked = false;
        QTimer::singleShot(0, w.get(), [&] {
            look();
            looked = true;
            use("ID_Close");
            // A dead close tool fails the test instead of leaving the modal loop waiting.
            if (w->isVisible()) {
                ADD_FAILURE() << "戻る left the viewer open";
                static_cast<QDialog *>(w.get())->reject();
            }
        });
        const bool result = w->ViewDlg(styles, types, owner);
        EXPECT_TRUE(looked);
        return result;
    }
};
} // namespace DrawViewWinKit
