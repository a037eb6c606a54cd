#pragma once
#include "data/cDatabase.h"
#include "lists/ListServices.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The title history of the printed lists (履歴マスタ): the titles of one kind, most used first, and their use
// counts. It holds its own handle on the database from DataBaseOpen until it ends.
class cHistory : public IHistory
{
public:
    struct Entry
    {
        QString title;
        qint32 id = 0;
        bool operator==(const Entry &) const = default;
    };

    cHistory();
    // Unset, the main database's path at the time of opening.
    void SetDatabasePath(const QString &path) { m_path = path; }
    // Kept for the callers that hand it on; the database has no password.
    void SetDatabasePassword(const QString &password) { m_password = password; }
    // False without a message for an empty path; "データベースにアクセスできませんでした。" when it cannot be opened.
    bool DataBaseOpen();
    bool IsOpen() const { return m_db.IsOpen(); }

    // The titles of a kind by use count (most first), then in the order they were added. Empty while no database
    // is open.
    QList<Entry> Entries(int kind) const;
    QStringList SetHistory(int kind) override;
    // mode 1 adds the title with count 1 or counts its use up; another mode deletes it. Only the first row of the
    // title in its kind is touched; nothing happens while no database is open. Failures raise TvError, the table
    // left as it was.
    void UseCountUp(const QString &title, int kind, int mode) override;

    // Runs after the write, inside its transaction; tests raise from it.
    static std::function<void()> &WriteHook();

private:
    std::optional<QString> m_path;
    QString m_password;
    cDatabase m_db;
};
