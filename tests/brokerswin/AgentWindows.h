#pragma once
// The broker master's lists and tabs as the user reaches them: clicks on a tab, a header, a cell.
#include "brokers/windows/fAgentMastEx.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QFile>
#include <QHeaderView>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace AgentWindows {
// An office program (soffice) alone on the search path while it lives: the FAX options then offer 印刷設定.
struct OfficeProgramOnPath
{
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    OfficeProgramOnPath()
    {
        qputenv("PATH", bin.path().toUtf8());
        TestSupport::WriteBytes(bin.path() + QStringLiteral("/soffice"), "#!/bin/sh\n");
        QFile::setPermissions(bin.path() + QStringLiteral("/soffice"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~OfficeProgramOnPath() { qputenv("PATH", path); }
};

// The last entry of a list, or an empty one: a message a cut button never shows fails the test, not the run.
template <typename List> auto LastOf(const List &list)
{
    return list.value(list.size() - 1);
}

// The kind tab at index (0 元付業者, 1 客付業者, 2 オーナー), clicked.
inline void ClickKindTab(fAgentMastEx *w, int index)
{
    QTabBar *tabs = w->findChild<QTabBar *>(QStringLiteral("tabGyosya"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The centre of the cell at (row, column key) of the grid, scrolled into sight; rows from 1.
inline QPoint CellPoint(cGridView *grid, int row, const QString &key)
{
    const int col = grid->ColIndex(key);
    EXPECT_GT(col, 0) << key.toStdString();
    grid->ShowCell(row, col);
    return grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(col))).center();
}

// The widget that takes the mouse over that cell (a frozen column lies over the grid's own), and the point on it.
inline std::pair<QWidget *, QPoint> CellTarget(cGridView *grid, int row, const QString &key)
{
    const QPoint at = grid->viewport()->mapTo(grid, CellPoint(grid, row, key));
    QWidget *target = grid->childAt(at);
    if (!target)
        target = grid->viewport();
    return {target, target->mapFrom(grid, at)};
}

// A click on the cell, as the user gives it.
inline void ClickCell(cGridView *grid, int row, const QString &key)
{
    const auto [target, at] = CellTarget(grid, row, key);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

// A user's double click on a cell: a click followed by the double-click event.
inline void DoubleClickCell(cGridView *grid, int row, const QString &key)
{
    const auto [target, at] = CellTarget(grid, row, key);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

// The broker of that number in the broker list, double-clicked on its name.
inline void DoubleClickBroker(fAgentMastEx *w, qint32 no)
{
    cGridView *list = w->GyosyaList();
    const long row = list->FindRowFrom(QString::number(no), 1, list->ColIndex(QStringLiteral("業者No")), false, true);
    ASSERT_GT(row, 0) << no;
    DoubleClickCell(list, int(row), QStringLiteral("業者名"));
}

// A click on the header of the column of that key.
inline void ClickHeader(cGridView *grid, const QString &key)
{
    const int col = grid->ColIndex(key);
    ASSERT_GT(col, 0) << key.toStdString();
    if (grid->Rows() > 1)
        grid->ShowCell(1, col);
    QHeaderView *header = grid->horizontalHeader();
    const int logical = grid->LogicalOf(col);
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}
} // namespace AgentWindows
