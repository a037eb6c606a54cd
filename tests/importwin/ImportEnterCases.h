#pragma once
// The Enter cases both import windows share: their buttons of one name run one command.
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ImportEnterCases {

// 重複処理設定 opens the duplicate rules, closed again at once; shown tells that it opened.
inline TestSupport::EnterCase Rules(bool &shown)
{
    return {"pbSet",
            [&shown] {
                TestSupport::whenShown(QStringLiteral("fRepeatConfirm"), [&shown](QWidget *d) {
                    shown = true;
                    static_cast<QDialog *>(d)->reject();
                });
            },
            [&shown] { EXPECT_TRUE(shown); }};
}

// 全件取込 over a read list ticks every row and turns into 全件解除.
inline TestSupport::EnterCase SelectAll(QWidget *window)
{
    return {"ChkGet", {}, [window] {
                EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("ChkGet"))->text(),
                          QStringLiteral("全件解除"));
            }};
}

// 取込開始 with the name box emptied says that no file is named.
inline TestSupport::EnterCase RunWithoutName(QWidget *window)
{
    return {"pbDataGet",
            [window] {
                window->findChild<QLineEdit *>(QStringLiteral("TxFileNm"))->clear();
                TestSupport::Script().Expect(QStringLiteral("ファイル名が設定されていません。"), Mb::OK);
            },
            [] { EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()); }};
}

} // namespace ImportEnterCases
