/*
 * Carries failures as TvError values holding a number and a text, and turns them into Japanese
 * messages. The constructor fills in a standard text when none is given; Raise throws such a
 * value, and Catch runs a function and hands what it threw to a callback. The text functions
 * format number and description, and ShowEscaped shows one of these texts in a message box.
 */
#include "core/TvError.h"
#include "core/Prompt.h"

TvError::TvError(long number, QString description, QString source)
    : TvError(number, std::move(description), std::move(source), QString())
{}

TvError::TvError(long number, QString description, QString source, QString detail)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)), m_detail(std::move(detail))
{
    // This has to precede m_what, which quotes the text: number 11 without a description yields
    // "11: 0 で除算しました。". Number 0 keeps an empty description.
    if (m_description.isEmpty() && m_number != 0)
        m_description = Err::StandardDescription(number);
    m_what = QStringLiteral("%1: %2").arg(m_number).arg(m_description).toUtf8();
}

namespace Err {

QString StandardDescription(long number)
{
    switch (number) {
    case 3:
        return QStringLiteral("Return に対応する GoSub がありません。");
    case 5:
        return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case 6:
        return QStringLiteral("オーバーフローしました。");
    case 7:
        return QStringLiteral("メモリが不足しています。");
    case 9:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case 11:
        return QStringLiteral("0 で除算しました。");
    case 13:
        return QStringLiteral("型が一致しません。");
    case 52:
        return QStringLiteral("ファイル名または番号が不正です。");
    case 53:
        return QStringLiteral("ファイルが見つかりません。");
    case 55:
        return QStringLiteral("ファイルは既に開かれています。");
    case 57:
        return QStringLiteral("デバイス I/O エラーです。");
    case 58:
        return QStringLiteral("既に同名のファイルが存在しています。");
    case 61:
        return QStringLiteral("ディスクの空き容量が不足しています。");
    case 62:
        return QStringLiteral("ファイルにこれ以上データがありません。");
    case 70:
        return QStringLiteral("書き込みできません。");
    case 75:
        return QStringLiteral("パス名が無効です。");
    case 76:
        return QStringLiteral("パスが見つかりません。");
    case 91:
        return QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。");
    case 94:
        return QStringLiteral("Null の使い方が不正です。");
    case 3011:
        return QStringLiteral("オブジェクトが見つかりませんでした。");
    case 3021:
        return QStringLiteral("カレント レコードがありません。");
    case 3050:
        return QStringLiteral("ファイルをロックできません。");
    case 3167:
        return QStringLiteral("レコードは削除されています。");
    case 3343:
        return QStringLiteral("データベースの形式が認識できません。");
    // An unlisted number still gets a text, so a nonzero TvError is not left without a
    // description.
    default:
        return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

void Raise(long number, const QString &description, const QString &source)
{
    throw TvError(number, description, source);
}

// TvError is caught first so its own number and text reach onError. Another std::exception arrives
// as number 5 with its what() text; an empty f ends up there too, through std::bad_function_call.
// Anything else thrown, and whatever onError throws, passes on to the caller.
bool Catch(const std::function<void()> &f, const std::function<void(const TvError &)> &onError)
{
    try {
        f();
        return true;
    } catch (const TvError &e) {
        if (onError)
            onError(e);
    } catch (const std::exception &e) {
        if (onError)
            onError(TvError(5, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

QString InfoText(const TvError &e)
{
    // The description is put in last, so a %1 within it stays literal.
    return QStringLiteral("エラー情報\nErrNo：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

QString DataText(const TvError &e)
{
    return QStringLiteral("エラー番号：%1\nエラー詳細：%2").arg(e.Number()).arg(e.Description());
}

QString NumberText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

void ShowEscaped(const TvError &e)
{
    // One box at a time: a handler that fails again while its box is up (a paint behind it) adds no box on top.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // Clears the flag on leaving, also when MsgBox throws; a flag left set would silence every
    // later error.
    struct Done
    {
        ~Done() { showing = false; }
    } done;
    Prompt::MsgBox(NumberText(e), Mb::Critical);
}

} // namespace Err
