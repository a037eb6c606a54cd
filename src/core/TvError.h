#pragma once
#include <QString>
#include <exception>
#include <functional>

// The error every operation raises and catches at its own boundary: a number, a description and a source,
// as the original's Err object carried them. Numbers follow the original's (6 overflow, 13 type mismatch,
// 94 invalid use of Null, 3343 damaged database ...), since callers act on them.
class TvError : public std::exception
{
public:
    TvError(long number, QString description, QString source = {});
    // detail: what only the text log gets (the SQL, the engine's own message); never shown to the user.
    TvError(long number, QString description, QString source, QString detail);
    long Number() const { return m_number; }
    const QString &Description() const { return m_description; }
    const QString &Source() const { return m_source; }
    const QString &Detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    QString m_detail;
    QByteArray m_what;
};

namespace Err {
// The runtime's description of a standard error number ("オーバーフローしました。" for 6).
QString StandardDescription(long number);
[[noreturn]] void Raise(long number, const QString &description = {}, const QString &source = {});

// Runs f; a TvError (or any std::exception, taken as error 5) is caught and handed to onError.
// Returns true when f finished without an error.
bool Catch(const std::function<void()> &f, const std::function<void(const TvError &)> &onError);

// Message texts of the conventions the windows use.
QString InfoText(const TvError &e);   // "エラー情報" / "ErrNo：n" / "ErrDescription：d"
QString DataText(const TvError &e);   // "エラー番号：n" / "エラー詳細：d"
QString NumberText(const TvError &e); // "ErrNumber：n" / "ErrDescription：d"

// An error no handler caught, told in the critical "ErrNumber：" box.
void ShowEscaped(const TvError &e);
// Runs an event's delivery; an error that escapes the handler is told and the event counts as handled, so the
// window stays as it was, with what was typed.
template <typename Deliver> bool Delivered(Deliver &&deliver)
{
    try {
        return deliver();
    } catch (const TvError &e) {
        ShowEscaped(e);
        return true;
    }
}
} // namespace Err
