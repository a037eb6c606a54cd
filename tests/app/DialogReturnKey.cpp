// Return in every dialog of the program, as it opens: on a button that has the focus it presses that button, and in
// a box it presses none, unless the dialog names a default button.
#include "app/dPassChg.h"
#include "app/dPassInp.h"
#include "app/dPassSet.h"
#include "app/fSysVer.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentAccuntNumber.h"
#include "brokers/windows/fAgentPrint.h"
#include "core/AppContext.h"
#include "data/cGroupItems.h"
#include "data/cItemStruct.h"
#include "data/cSubItems.h"
#include "drawings/windows/dDrawConv.h"
#include "drawings/windows/dDrawEdit.h"
#include "drawings/windows/dDrawSetEx.h"
#include "drawings/windows/dDrawView.h"
#include "flyers/windows/fAdvIconEx.h"
#include "images/windows/dMultiPageSel.h"
#include "images/windows/fEstDocSelect.h"
#include "images/windows/fEstDocuments.h"
#include "images/windows/fPictMove.h"
#include "import/windows/fRepeatConfirm.h"
#include "lists/windows/report/fEstRept.h"
#include "mail/windows/fSignChoice.h"
#include "mail/windows/fTemplateMast.h"
#include "masters/IRailSession.h"
#include "masters/windows/dGetPostData.h"
#include "masters/windows/dPostAddrEx.h"
#include "masters/windows/dRailEdit.h"
#include "masters/windows/fEstRailEx.h"
#include "masters/windows/fRankMast.h"
#include "print/windows/dPrintProgress.h"
#include "property/windows/dOrderChg.h"
#include "property/windows/dPriceHistoryEx.h"
#include "property/windows/fEstKindChg.h"
#include "property/windows/fInfoInputChk.h"
#include "property/windows/fPlanMast.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cSingleWindow.h"
#include "ui/dColumnsSet.h"
#include "ui/dExitBox.h"
#include "ui/dFileProperties.h"
#include "ui/dFontSet.h"
#include "ui/dItemsEdit.h"
#include "ui/dMsgBoxEx.h"
#include "ui/dSortChgEx.h"
#include "ui/dTextFind.h"
#include "ui/dTextFind2.h"
#include "ui/fFolderMake.h"
#include "ui/fRepear.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The least a railway dialog needs to open: no data sets, full authority and an empty number.
struct RailSessionStub : IRailSession
{
    qint32 DataSetCount() const override { return 0; }
    bool Authority() const override { return true; }
    QString SelectNumber() const override { return {}; }
};

// A dialog as its caller opens it: open shows it (a modal one returns when it has closed); the check runs on the
// shown window of that name from the event loop, and then closes it.
struct ReturnKeyCase
{
    // Must be the window's own name, since whenShown finds the window by it; it also labels a
    // failure.
    const char *name;
    std::function<void()> open;
    // Left empty, it means that Return in a box may press no button at all. Two cases name one:
    // dPassInp and dMsgBoxEx.
    const char *defaultButton = ""; // the button the dialog's Part names its default
};

// A dialog built and shown by its caller as it is.
template <class T> std::function<void()> shown(std::function<T *()> make)
{
    // The window is made on the heap because show returns at once and the window must outlive this
    // call. Closing it deletes it, so no one else has to own it.
    return [make] {
        T *w = make();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    };
}

// Goes through the dialogs one at a time. Each case arms the check first, then opens the dialog,
// and the check closes it again, so the next one starts with no dialog left open.
TEST(DialogReturnKey, PressesTheFocusedButtonAndFromABoxOnlyTheNamedDefault)
{
    // Dialogs opened on empty data may raise prompts of their own; these are not what is tested
    // here.
    TestSupport::AllowUnexpectedPrompts();
    gPixelUnit = 15;
    // Static, so the lambda below can use it without a capture.
    static RailSessionStub rail;
    // Shared by the cases that work on a list. It is declared before them because they hold it by
    // reference.
    cGridView grid;
    grid.SetCols(3);
    grid.SetRows(2);
    // Starts at 1, so column 0 gets neither key nor heading. Key and heading are the same text,
    // with the heading in row 0.
    for (int c = 1; c < 3; ++c) {
        grid.SetColKey(c, QStringLiteral("列%1").arg(c));
        grid.SetTextMatrix(0, c, QStringLiteral("列%1").arg(c));
    }
    const QList<ReturnKeyCase> cases = {
        {"dExitBox", [] { dExitBox::ShowBox(nullptr, QStringLiteral("Tavro-Mizen 売買版")); }},
        {"dItemsEdit",
         [] {
             // The variables handed over in this and the later cases live in the lambda. That is
             // long enough, because a modal call returns only when its dialog has closed.
             QString name;
             dItemsEdit::Ask(name, std::make_shared<cSubItems>(), QStringLiteral("特色項目追加"));
         }},
        {"dPassInp", [] { dPassInp().ShowDlg(QString()); }, "cmdOK"},
        {"dPassSet", [] { dPassSet().ShowDlg(QString()); }},
        {"dPassChg",
         [] {
             QString password;
             qint16 enabled = 0;
             dPassChg().ShowDlg(password, enabled);
         }},
        {"fSysVer", [] { fSysVer().exec(); }},
        {"dTextFind", [&grid] { cSingleWindow<dTextFind>::Get().ShowDlg(&grid); }},
        {"dTextFind2", shown<dTextFind2>([] { return new dTextFind2; })},
        {"dSortChgEx",
         [&grid] {
             // The column named in the call, 列1, is one of the two keys given to the grid above.
             QString keys, order;
             dSortChgEx().ShowDlg(&grid, keys, order, QStringLiteral("列1"), 0);
         }},
        {"fFolderMake",
         [] {
             // The caption is set before exec, which does not return until the dialog is closed.
             fFolderMake dlg;
             dlg.SetFormCaption(QStringLiteral("フォルダ作成"));
             dlg.exec();
         }},
        {"dFileProperties", [] { dFileProperties(gAppPath + QStringLiteral("B_system/B_SysDat.ini")).exec(); }},
        {"dOrderChg", [&grid] { dOrderChg().ShowDlg(&grid); }},
        {"fPlanMast", [] { fPlanMast().ShowDlg(nullptr); }},
        {"dPriceHistoryEx", [] { dPriceHistoryEx(nullptr).ShowDlg(); }},
        {"fEstKindChg", [] { fEstKindChg::ShowDlg(0); }},
        {"dGetPostData",
         [] {
             dGetPostData dlg;
             dlg.SetTable(QStringLiteral("郵便番号"));
             dlg.ShowDlg();
         }},
        {"dPostAddrEx",
         [] {
             QString code, address;
             dPostAddrEx().PostSearch(code, address, QStringLiteral("郵便番号"), 0, 0, 1, 0);
         }},
        {"dRailEdit",
         [] {
             // Declared before the dialog and so destroyed after it: the dialog works on this list
             // and on the line just added to it.
             cGroupItems lines;
             dRailEdit dlg;
             dlg.SetTitle(QStringLiteral("路線名追加"));
             dlg.SetLabelName(QStringLiteral("路線名"));
             dlg.ShowDlg(lines.Add(QStringLiteral("1"), QString()), lines, QStringLiteral("9999"));
         }},
        {"fEstRailEx",
         [] {
             // An empty tree is enough, since only the keys are tested and no line is chosen.
             cItemStructPtr tree = std::make_shared<cItemStruct>();
             fEstRailEx(rail).ShowDlg(tree);
         }},
        {"fRankMast",
         [] {
             // Title and mode are set first, as SubLoad is the call that opens the window.
             fRankMast w;
             w.SetTitle(QStringLiteral("ランク設定"));
             w.SetMode(1);
             w.SubLoad(nullptr, nullptr);
         }},
        {"fEstDocSelect",
         [] {
             QString name = QStringLiteral("x.txt");
             short mode = 5;
             fEstDocSelect().sub_load(name, mode, gAppPath);
         }},
        {"dDrawSetEx",
         [] {
             qint32 value = 0, align = 0;
             bool refresh = false;
             QString sign;
             dDrawSetEx(nullptr).OpenDlg(value, refresh, sign, align, 0);
         }},
        {"fAdvIconEx", [] { fAdvIconEx::ShowIconWindow(nullptr, 0, 0, true); }},
        {"fAgentAccuntNumber", [] { fAgentAccuntNumber(0, 0, [] { return true; }).exec(); }},
        {"dDrawConv",
         [] {
             qint32 width = 3000, height = 2000;
             dDrawConv().OpenDlg(width, height);
         }},
        {"dMsgBoxEx",
         [] {
             // Two buttons are given, and the case names cmdButton(1) as the one that Return in a
             // box may press.
             dMsgBoxEx::ShowBox(QStringLiteral("掲載期限が迫っています。"), 1, 1, QStringLiteral("確認"), 1,
                                {QStringLiteral("はい"), QStringLiteral("いいえ")});
         },
         "cmdButton(1)"},
        {"dMultiPageSel", shown<dMultiPageSel>([] { return new dMultiPageSel; })},
        {"dPrintProgress", shown<dPrintProgress>([] { return new dPrintProgress; })},
        {"fSignChoice", shown<fSignChoice>([] { return new fSignChoice; })},
        {"fTemplateMast", [] { fTemplateMast().exec(); }},
    };
    for (const ReturnKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set by the check, so a dialog that opens under another name or not at all fails the case
        // instead of passing unseen.
        bool checked = false;
        // Has to be armed before open: a modal dialog keeps control until it is closed, and only
        // this callback closes it.
        TestSupport::whenShown(QString::fromLatin1(c.name), [&](QWidget *w) {
            checked = true;
            const QStringList faults = TestSupport::ReturnKeyFaults(w, QString::fromLatin1(c.defaultButton));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            // The buttons serve nothing now: the dialog is closed as its close box would.
            if (auto *d = qobject_cast<QDialog *>(w))
                d->done(QDialog::Rejected);
            else
                w->close();
        });
        // Comes back after the check for a modal dialog, but before it for a window that is merely
        // shown.
        c.open();
        // For a modal dialog this is true at once. For a shown window the wait runs the event loop
        // in which the check takes place, for at most 5 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return checked; }, 5000));
        // Closing only posts the deletion of a window marked for it. Sending that event here
        // removes the window before the next case opens.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
