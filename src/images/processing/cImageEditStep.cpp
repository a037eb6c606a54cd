/*
 * Runs each edit of the shown image as one undoable step and keeps the copies that go with it. An
 * edit first checks that an image is shown and that its arguments hold, then hands Run a lambda
 * that changes a working copy and answers an error code. On success Run records the undo image and
 * shows the result; on a code or an exception it tells the user and shows the earlier image again.
 * The shown image is reached through m_read and m_show, which a window replaces with SetView
 * before the first edit.
 */
#include "images/processing/cImageEditStep.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "images/processing/mImageEdits.h"

#include <exception>

namespace {
// A function-local static is built on first use and shared by all steps in the process.
cImageEditStep::FailHook &failHook()
{
    static cImageEditStep::FailHook hook;
    return hook;
}

const QString kNoImage = QStringLiteral("編集可能な画像が読み込まれていません。");

// The kit answers an empty image when an edit could not be made: its error code then.
constexpr int kEditFailed = 7;
} // namespace

void cImageEditStep::SetFailHook(FailHook hook)
{
    failHook() = std::move(hook);
}

// Without a hook the answer is 0 and the edit goes on. The lambdas ask here first, so a forced
// error takes the same path through Run as a real one.
int cImageEditStep::failure(const QString &operation, int call)
{
    return failHook() ? failHook()(operation, call) : 0;
}

cImageEditStep::cImageEditStep()
{
    // Without a view the step keeps the image itself.
    m_read = [this] { return m_own; };
    m_show = [this](const QImage &image) { m_own = image; };
}

// Both functions must be callable, since Current() and the edits call them untested. An image
// already in m_own is not handed to the new view.
void cImageEditStep::SetView(Reader read, Shower show)
{
    m_read = std::move(read);
    m_show = std::move(show);
}

// Sets the copies without calling m_show, so the caller brings the image into the view itself.
void cImageEditStep::Opened(const QImage &image)
{
    m_source = m_loaded = image;
    m_undo = m_redo = QImage();
}

// m_show is not called: with a view set, Loaded() stays true until the window empties that view.
void cImageEditStep::Clear()
{
    m_source = m_loaded = m_undo = m_redo = m_own = QImage();
}

void cImageEditStep::SetUndoStep(const QImage &before)
{
    m_undo = before;
    // The redo image belonged to the state before this step, so it may not be reached from the new
    // one.
    m_redo = QImage();
}

void cImageEditStep::Rollback()
{
    if (!m_loaded.isNull())
        m_show(m_loaded);
    m_undo = m_redo = QImage();
}

bool cImageEditStep::Undo()
{
    if (!Loaded() || m_undo.isNull())
        return false;
    // The shown image must be saved before m_show replaces it. With B shown and A as undo image, A
    // is then shown, B waits in m_redo and m_undo is empty.
    m_redo = Current();
    m_show(m_undo);
    m_undo = QImage();
    // Without this, a later edit from the source would start from the image just undone.
    m_source = Current();
    return true;
}

bool cImageEditStep::Redo()
{
    if (!Loaded() || m_redo.isNull())
        return false;
    m_undo = Current();
    m_show(m_redo);
    m_redo = QImage();
    m_source = Current();
    return true;
}

bool cImageEditStep::editable(const QString &title) const
{
    if (Loaded())
        return true;
    Prompt::MsgBox(kNoImage, Mb::OKOnly | Mb::Critical, title);
    return false;
}

bool cImageEditStep::Run(const QString &title, const QString &failText, bool fromSource,
                         const std::function<int(QImage &image)> &operation)
{
    // Taken before the operation runs, this copy serves both as the way back and as the starting
    // image when no source is used.
    const QImage rollback = Current();
    auto putBack = [&] { m_show(rollback); };
    try {
        // A step from the source falls back to the shown image while no source was taken. Writing
        // to work detaches it, so m_source and rollback keep their pixels.
        QImage work = fromSource && !m_source.isNull() ? m_source : rollback;
        const int code = operation(work);
        if (code != 0) {
            Prompt::MsgBox(failText + QStringLiteral("\r\nエラーコード：") + QString::number(code),
                           Mb::OKOnly | Mb::Critical, title);
            putBack();
            return false;
        }
        // The undo image is the one the operation started from, so it is the source rather than
        // the shown image for a step from the source. m_source itself stays, and repeated resizes
        // do not add up their losses.
        m_undo = fromSource && !m_source.isNull() ? m_source : rollback;
        m_redo = QImage();
        m_show(work);
        return true;
    } catch (const TvError &e) {
        Prompt::MsgBox(failText + QStringLiteral("\r\n") + QString::number(e.Number()) + QStringLiteral("\r\n") +
                           e.Description(),
                       Mb::OKOnly | Mb::Critical, title);
    } catch (const std::exception &e) {
        // A standard exception carries no number of its own, so the text gives the same 7 as
        // kEditFailed.
        Prompt::MsgBox(failText + QStringLiteral("\r\n7\r\n") + QString::fromLocal8Bit(e.what()),
                       Mb::OKOnly | Mb::Critical, title);
    }
    // Reached after either exception; the success and error code paths have returned by then.
    putBack();
    return false;
}

bool cImageEditStep::ResizeImage(int width, int height, bool fromSource)
{
    const QString title = QStringLiteral("リサイズ実行エラー");
    if (!editable(title))
        return false;
    // Checked before Run, so a refused size leaves the undo and redo images alone.
    if (const QString refusal = mImageProcessRules::SizeRefusal(width, height); !refusal.isEmpty()) {
        Prompt::MsgBox(refusal, Mb::OKOnly | Mb::Exclamation, title);
        return false;
    }
    return Run(title, QStringLiteral("リサイズ実行時にエラーが発生しました。"), fromSource, [&](QImage &img) {
        if (const int code = failure(QStringLiteral("resize"), 1))
            return code;
        QImage out = mImageEdits::Resized(img, width, height);
        if (out.isNull())
            return kEditFailed;
        out.setDotsPerMeterX(img.dotsPerMeterX());
        out.setDotsPerMeterY(img.dotsPerMeterY());
        img = out;
        return 0;
    });
}

bool cImageEditStep::TrimImage(const mImageProcessRules::Box &s)
{
    const QString title = QStringLiteral("トリミング実行エラー");
    if (!editable(title))
        return false;
    // Crossing margins leave a rectangle of negative size: it is refused as no area at all.
    if (!s.HasArea() || s.Width() < 0 || s.Height() < 0) {
        Prompt::MsgBox(QStringLiteral("トリミングを実行する為の領域が選択されていません。"), Mb::OKOnly | Mb::Critical,
                       title);
        return false;
    }
    return Run(title, QStringLiteral("トリミング実行時にエラーが発生しました。"), false, [&](QImage &img) {
        if (const int code = failure(QStringLiteral("trim"), 1))
            return code;
        // Box ends are exclusive and Trimmed takes inclusive ones: X1 10 and X2 110 become columns
        // 10 to 109, which is 100 pixels.
        const QImage out = mImageEdits::Trimmed(img, s.X1, s.Y1, s.X2 - 1, s.Y2 - 1);
        if (out.isNull())
            return kEditFailed;
        img = out;
        return 0;
    });
}

bool cImageEditStep::RotateFlipImage(int kind)
{
    static const struct
    {
        // Hundredths of a degree, positive anticlockwise. The rows are in the order of kind, so
        // the order and the upper limit of 3 below belong together.
        int angle;
        bool mirror, flip;
    } kKinds[] = {{9000, false, false}, {-9000, false, false}, {0, true, false}, {0, false, true}};
    const QString title = QStringLiteral("回転・反転実行エラー");
    if (!editable(title) || kind < 0 || kind > 3)
        return false;
    const auto k = kKinds[kind];
    return Run(title, QStringLiteral("回転・反転実行時にエラーが発生しました。"), false, [&](QImage &img) {
        if (const int code = failure(QStringLiteral("rotate"), 1))
            return code;
        QImage out = mImageEdits::Rotated(img, k.angle, k.mirror, k.flip, Qt::black, false);
        if (out.isNull())
            return kEditFailed;
        img = out;
        return 0;
    });
}

bool cImageEditStep::RotateImageByAngle(int hundredths, quint32 colour, bool cut, bool fromSource)
{
    const QString title = QStringLiteral("回転実行エラー");
    if (!editable(title))
        return false;
    // Red is in the lowest byte: 0x336699 gives red 153, green 102 and blue 51.
    const QColor back(int(colour & 255), int((colour >> 8) & 255), int((colour >> 16) & 255));
    return Run(title, QStringLiteral("回転実行時にエラーが発生しました。"), fromSource, [&](QImage &img) {
        if (const int code = failure(QStringLiteral("rotate"), 1))
            return code;
        QImage out = mImageEdits::Rotated(img, hundredths, false, false, back, cut);
        if (out.isNull())
            return kEditFailed;
        img = out;
        return 0;
    });
}

bool cImageEditStep::EmbedWatermark(const mImageProcessRules::Box &box, const QString &text, const QFont &font,
                                    int depth)
{
    const QString title = QStringLiteral("電子透かし実行エラー");
    if (!editable(title))
        return false;
    if (!box.HasArea()) {
        Prompt::MsgBox(QStringLiteral("電子透かしを実行する為の領域が選択されていません。"), Mb::OKOnly | Mb::Critical,
                       title);
        return false;
    }
    if (text.trimmed().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("透かし文字を入力してください。"), Mb::OKOnly | Mb::Critical, title);
        return false;
    }
    return Run(title, QStringLiteral("電子透かし実行時にエラーが発生しました。"), false, [&](QImage &img) {
        // Carries the error code out of the inner lambda, which can only answer true or false. It
        // is set anew at each call, so it holds the code of the call that stopped the series.
        int code = 0;
        const bool ok = mImageProcessRules::EmbedWatermark(img, [&](QImage &work, int call) {
            code = failure(QStringLiteral("watermark"), call);
            if (code != 0)
                return false;
            if (!mImageProcessRules::WatermarkPass(work, text, font, depth, box)) {
                code = kEditFailed;
                return false;
            }
            return true;
        });
        return ok ? 0 : code;
    });
}
