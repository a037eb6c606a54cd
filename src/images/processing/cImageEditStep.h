#pragma once
#include "images/processing/mImageProcessRules.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

// The copies of the image window's image and the one frame every editing tool runs its operation in: the checks,
// the copy to roll back to, the single undo and redo images and the messages. The shown image lives in the view;
// the window hands over how to read it and how to show a new one (which also redraws the view at its zoom).
class cImageEditStep
{
public:
    using Reader = std::function<QImage()>;
    using Shower = std::function<void(const QImage &image)>;
    // Test hook: the kit's operation ("resize", "trim", "rotate", "watermark") fails at this call (from 1) with the
    // error code it answers; 0 lets the call succeed.
    using FailHook = std::function<int(const QString &operation, int call)>;
    static void SetFailHook(FailHook hook);

    cImageEditStep();
    // The default view reads the step's own image: a copy would read another's.
    cImageEditStep(const cImageEditStep &) = delete;
    cImageEditStep &operator=(const cImageEditStep &) = delete;
    void SetView(Reader read, Shower show);

    QImage Current() const { return m_read(); }
    bool Loaded() const { return !Current().isNull(); }
    // A new image was opened: it is the source and the image as loaded; undo and redo go.
    void Opened(const QImage &image);
    void Clear();
    // The source copy the resize and rotation tools start from, taken from the shown image.
    void TakeSource() { m_source = Current(); }
    const QImage &Source() const { return m_source; }
    const QImage &LoadedImage() const { return m_loaded; }
    const QImage &UndoImage() const { return m_undo; }
    const QImage &RedoImage() const { return m_redo; }
    bool CanUndo() const { return !m_undo.isNull(); }
    bool CanRedo() const { return !m_redo.isNull(); }
    // A step whose undo image was made elsewhere (the edit bar's drawing, the automatic edits on opening).
    void SetUndoStep(const QImage &before);
    // The image as loaded becomes the shown image again; undo and redo go.
    void Rollback();

    // One step back or forward: the shown image and the undo (redo) image change places; the source follows.
    bool Undo();
    bool Redo();

    // The tools' steps; true when the image was changed. Each shows its own messages.
    bool ResizeImage(int width, int height, bool fromSource);
    bool TrimImage(const mImageProcessRules::Box &selection);
    // 0 turn left 90°, 1 turn right 90°, 2 mirror, 3 flip.
    bool RotateFlipImage(int kind);
    bool RotateImageByAngle(int hundredths, quint32 colour, bool cut, bool fromSource);
    bool EmbedWatermark(const mImageProcessRules::Box &box, const QString &text, const QFont &font, int depth);

    // The frame itself: a title, a failure text, whether the step starts from the source image, and the kit's
    // operation on the working image, which answers 0 for success or the kit's error code.
    bool Run(const QString &title, const QString &failText, bool fromSource,
             const std::function<int(QImage &image)> &operation);

private:
    bool editable(const QString &title) const;
    static int failure(const QString &operation, int call);

    Reader m_read;
    Shower m_show;
    QImage m_own;
    QImage m_source, m_loaded, m_undo, m_redo;
};
