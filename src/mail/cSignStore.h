#pragma once
#include <QList>
#include <QString>
#include <optional>

// The boilerplates (kind 1) and signatures (kind 2, action -1) of the data set's 雛形署名マスタ<n>, for PC (mail
// type 1) and mobile mail (2): the lists, the registration that keeps one default per kind, action and mail type,
// the load, the delete and the order swap. Every value reaches SQL bound; failures are raised.
struct SignRow
{
    qint32 id = -1;
    qint32 number = 0;      // 番号
    qint16 kind = 1;        // 切替フラグ
    qint16 action = 1;      // 動作
    qint16 phMode = 1;      // 携帯フラグ
    QString title;          // タイトル
    QString subject;        // 件名
    QString body;           // 本体
    bool isDefault = false; // 規定
    qint32 order = 0;       // 表示順
    qint16 actionIndex = 0;
};

namespace cSignStore {
QString TableName();
// The rows of a kind by 表示順; a negative action lists every action, a mail type of 0 or less both types.
QList<SignRow> List(qint16 kind, qint16 action, qint16 phMode);
// The largest 番号 of the table + 1; 1 for an empty table.
qint32 NextNumber();
// True when the list of kind, action and mail type has a default row other than exceptId.
bool HasDefault(qint16 kind, qint16 action, qint16 phMode, qint32 exceptId = -1);
// Registers a new row (row.id < 0) or the edited fields (title, subject, body, default) of row.id in one write
// transaction: a new row takes 番号 (table MAX + 1), 表示順 (its list's MAX + 1) and 動作Index there; a default
// row takes the mark from the list's old default. Returns the row as stored; a failure rolls everything back and
// is raised. An edited row that no longer exists raises 3021. With asRead, an edited row whose stored title,
// subject, body or default mark is no longer the one read (another computer saved it since) is left as it is:
// changed is set and nothing is written.
SignRow Save(const SignRow &row, const SignRow *asRead = nullptr, bool *changed = nullptr);
// The row by ID (number < 0: id) or by 番号, limited to the action and mail type when they are 1 or more.
std::optional<SignRow> Load(qint16 kind, qint32 number, qint32 id, qint16 action, qint16 phMode);
// False when there was no such row.
bool Delete(qint32 id);
// Swaps the 表示順 of two rows in one transaction.
void SwapOrder(qint32 firstId, qint32 secondId);
} // namespace cSignStore
