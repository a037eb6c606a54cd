// The image window's editing tools: the tool panels, resize, trimming, rotation, the watermark, the comments,
// the edit bar with its stamp, and printing.
#include "images/windows/ImageEditHelpers.h"
#include "images/windows/cImageEditBar.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"
#include "images/processing/mImageProcessRules.h"
#include "images/processing/mImageSettings.h"
#include "paint/cImagingHelper.h"
#include "print/cPrintDoc.h"
#include "print/windows/dPrintProgress.h"
#include "ui/ByteLimit.h"
#include "ui/FontHelper.h"
#include "ui/cChooseColor.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace R = mImageProcessRules;
using cImagingHelper::RoundEven;
using ImageEditHelpers::cEditEvents;
using ImageEditHelpers::colourOf;
using ImageEditHelpers::RemoveLineBreaks;
using ImageEditHelpers::rgbValue;

namespace {
const QString kSection = QStringLiteral("ImageProperty");
const QString kPrintError = QStringLiteral("ファイル印刷エラー");

// The hook lives in a function-local static, so one hook serves every image window. It is handed
// out by reference so that SetPrintHook can replace it, and it stays empty until then; PrintImage
// tests it before the call.
std::function<void(const cPrintDoc &)> &printHook()
{
    static std::function<void(const cPrintDoc &)> h;
    return h;
}

QString sizeText(int w, int h)
{
    return QStringLiteral("%1 × %2").arg(w).arg(h);
}

// The colour carries red in its low byte, then green, then blue, and part 0, 1 or 2 picks the
// byte. For 0xFF8040 the three texts are "R = 64", "G = 128" and "B = 255". A part outside 0 to 2
// would read past the name table.
QString colourText(int part, quint32 colour)
{
    static const char *const kNames[] = {"R = ", "G = ", "B = "};
    return QString::fromLatin1(kNames[part]) + QString::number((colour >> (8 * part)) & 255);
}

void paintSwatch(QFrame *f, quint32 colour)
{
    f->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
                         .arg(colour & 255)
                         .arg((colour >> 8) & 255)
                         .arg((colour >> 16) & 255));
}

// An id that has no button in the group leaves the present choice as it was.
void select(QButtonGroup *g, int id)
{
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}

// The box's second corner lies just past the rectangle: x + width, not QRect::right(), which is
// one less. A rectangle at 10,20 of 30 × 40 gives 10,20 to 40,60, so Width() and Height() come out
// as the real size.
R::Box boxOf(const QRect &r)
{
    if (r.isNull())
        return {};
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
} // namespace

void dImageViewEx::SetPrintHook(std::function<void(const cPrintDoc &)> hook)
{
    printHook() = std::move(hook);
}

// A const method that still gives a changeable step: the constness of the window does not reach
// through the m_edit pointer.
cImageEditStep &dImageViewEx::Edits() const
{
    return m_edit->step;
}

// What is drawn in the open edit bar enters the picture, and m_modified, only when CloseEditBar
// commits it. Until then the bar has to be asked, or a drawing in progress would be lost without a
// question.
bool dImageViewEx::IsImageModified() const
{
    return m_modified || (m_edit->bar->IsOpen() && m_edit->bar->Drawn());
}

void dImageViewEx::editOpened(const QImage &image)
{
    m_edit->step.Opened(image);
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void dImageViewEx::loadEditSettings()
{
    // The panels fill from the settings the window read at load and put them back at unload.
    cImageEditTools &t = *m_edit;
    const cImageCtl::Settings &s = mToolSettings;
    const cImageViewOptions &o = mOptions;
    // Stored numbers are forced onto existing choices. For the two-way groups 0 is the first
    // button and any other value the second.
    select(t.aspectResize, s.AspectResize == 0 ? 0 : 1);
    t.notResize->setChecked(s.NotResize != 0);
    // An out-of-range choice goes to the nearest end here, while the fixed size below falls back
    // to its first entry: a stored 9 becomes 2 here but 0 there.
    select(t.selectResize, qBound(0, s.SelectResize, 2));
    t.fixedSize->setCurrentIndex(s.FixedSize < 0 || s.FixedSize > 6 ? 0 : s.FixedSize);
    t.specWidth->SetValue(s.SpecWidth);
    t.specHeight->SetValue(s.SpecHeight);
    t.ratioSize->SetValue(s.RatioSize);
    t.sourceResize->setChecked(s.SourceResize != 0);
    t.autoResize->setChecked(o.AutoResize);
    t.autoResize->setVisible(mExtendMode);
    // The inputs follow the button that is really checked, so just the fields of the chosen way of
    // sizing can be edited: the list for 0, width and height for 1, the ratio for 2.
    const int sel = t.selectResize->checkedId();
    t.fixedSize->setEnabled(sel == 0);
    t.specWidth->SetEnabled(sel == 1);
    t.specHeight->SetEnabled(sel == 1);
    t.ratioSize->SetEnabled(sel == 2);

    // Only the 24 colour bits are kept; the swatch and its labels are then painted from this
    // value, so ShowRotateColor has to come after it.
    t.rotateColor = o.RotateBackColor & 0xFFFFFF;
    t.cutRotate->setChecked(o.CutRotate);
    t.sourceRotate->setChecked(o.SourceRotate);
    ShowRotateColor();

    t.secretString->setText(s.SecretString);
    t.secretOpacity->SetValue(s.SecretOpacity);
    select(t.secretBorder, s.SecretBorder == 0 ? 0 : 1);
    select(t.secretAlign, s.SecretAlign == 0 ? 0 : 1);
    if (QAbstractButton *b = t.secretAlignPos->button(s.SecretAlignPos))
        b->setChecked(true);
    t.secretWidth->SetValue(s.SecretAlignWidth);
    t.secretHeight->SetValue(s.SecretAlignHeight);
    t.secretFont =
        cFontChoice{s.FontName, double(s.FontSize), s.FontBold, s.FontItalic, s.FontUnderline, s.FontStrikeOut};
    t.autoSecret->setChecked(o.AutoSecret);
    t.autoSecret->setVisible(mExtendMode);
    // The position buttons and the size fields matter only to a watermark at a fixed position,
    // choice 1; with choice 0 they are greyed.
    const bool fixed = t.secretAlign->checkedId() == 1;
    for (QAbstractButton *b : t.secretAlignPos->buttons())
        b->setEnabled(fixed);
    t.secretWidth->SetEnabled(fixed);
    t.secretHeight->SetEnabled(fixed);

    // One map holds the boxes of both automatic edits. Keys below 100 are the resize slots, keys
    // from 100 the watermark slots shifted by 100: key 5 is ResizeSet[5], key 105 is SecretSet[5].
    // saveEditSettings splits the keys the same way.
    for (auto it = t.slotBoxes.begin(); it != t.slotBoxes.end(); ++it) {
        const int key = it.key();
        it.value()->setChecked((key < 100 ? s.ResizeSet[key] : s.SecretSet[key - 100]) != 0);
    }
    // Row 0 is left out as the heading. Column 1 holds the slot number that looks up the comment,
    // column 3 shows it; a slot without a preset shows an empty text. The white background clears
    // the red that editPreset gives a cell.
    for (int r = 1; r < t.commentsGrid->Rows(); ++r) {
        t.commentsGrid->SetTextMatrix(r, 3, mDefEasyComments.value(t.commentsGrid->TextMatrix(r, 1).toInt()));
        t.commentsGrid->SetCellBackColor(r, 3, Qt::white);
    }
    t.selection = {};
    mToolState = 0;
    t.buttonPoll->start();
}

// Slots above the last controlled one share that slot's preset. A slot that may have no default
// comment gives an empty text even when one is stored for it.
QString dImageViewEx::PresetEasyComment(qint32 slot) const
{
    const int s = qMin(slot, cImageObject::ControlImageCount());
    return hasDefaultComment(s) ? mDefEasyComments.value(s) : QString();
}

// The reverse of loadEditSettings. An open edit bar is closed first, because that commits its
// drawing and sets an undo step; the step is cleared at the very end so that nothing of the
// picture's history outlives the panels.
void dImageViewEx::saveEditSettings()
{
    cImageEditTools &t = *m_edit;
    t.buttonPoll->stop();
    if (mToolState == 1)
        CloseEditBar();
    ShowToolPanel(false, -1);
    mToolState = 0;
    cImageCtl::Settings &s = mToolSettings;
    cImageViewOptions &o = mOptions;
    s.AspectResize = t.aspectResize->checkedId();
    s.NotResize = t.notResize->isChecked() ? 1 : 0;
    s.SelectResize = t.selectResize->checkedId();
    s.FixedSize = t.fixedSize->currentIndex();
    s.SpecWidth = qint32(t.specWidth->Value());
    s.SpecHeight = qint32(t.specHeight->Value());
    s.RatioSize = t.ratioSize->Value();
    s.SourceResize = t.sourceResize->isChecked() ? 1 : 0;
    o.AutoResize = t.autoResize->isChecked();
    o.RotateBackColor = t.rotateColor;
    o.CutRotate = t.cutRotate->isChecked();
    o.SourceRotate = t.sourceRotate->isChecked();
    s.SecretString = t.secretString->text();
    s.SecretOpacity = qint32(t.secretOpacity->Value());
    s.SecretBorder = t.secretBorder->checkedId();
    s.SecretAlign = t.secretAlign->checkedId();
    // checkedId() is -1 when no position is chosen; it is stored as 0.
    s.SecretAlignPos = qMax(0, t.secretAlignPos->checkedId());
    s.SecretAlignWidth = qint32(t.secretWidth->Value());
    s.SecretAlignHeight = qint32(t.secretHeight->Value());
    s.FontName = t.secretFont.Name;
    // The size is stored as a whole number, so a fractional font size does not survive a save and
    // a load.
    s.FontSize = qint32(RoundEven(t.secretFont.Size));
    s.FontBold = t.secretFont.Bold;
    s.FontItalic = t.secretFont.Italic;
    s.FontUnderline = t.secretFont.Underline;
    s.FontStrikeOut = t.secretFont.StrikeOut;
    o.AutoSecret = t.autoSecret->isChecked();
    for (auto it = t.slotBoxes.cbegin(); it != t.slotBoxes.cend(); ++it) {
        const int key = it.key();
        (key < 100 ? s.ResizeSet[key] : s.SecretSet[key - 100]) = it.value()->isChecked() ? 1 : 0;
    }
    t.step.Clear();
    t.selection = {};
}

// ---------------------------------------------------------------------------------------------------------------
// Panels and commands

void dImageViewEx::leaveSelectionTools()
{
    // Trimming (3) and the watermark (6) are the tools that turn the mouse into a selector. This
    // gives the mouse back to dragging the picture but leaves mToolState alone: the caller sets
    // the next state.
    if (m_view->HasImage() && (mToolState == 3 || mToolState == 6))
        SetSelectionMode(false, false);
}

// Returns true for a command that belongs to the editing tools, even when it was refused, and
// false for one the caller still has to carry out. mToolState is 0 for none, 1 edit bar, 2 resize,
// 3 trim, 4 rotate, 6 watermark, 7 automatic resize and 8 automatic watermark. The panel numbers
// given to ShowToolPanel are a separate count: resize, for example, is state 2 but panel 1.
bool dImageViewEx::editToolClick(const QString &id)
{
    static const QStringList kMine = {QStringLiteral("ID_Print"),
                                      QStringLiteral("ID_Image_Edit"),
                                      QStringLiteral("ID_Image_Resize"),
                                      QStringLiteral("ID_Image_Trim"),
                                      QStringLiteral("ID_Image_Rotate"),
                                      QStringLiteral("ID_Image_Secret"),
                                      QStringLiteral("ID_Image_AutoResize"),
                                      QStringLiteral("ID_Image_AutoSecret"),
                                      QStringLiteral("ID_Image_Comment"),
                                      QStringLiteral("ID_DefEasyComment"),
                                      QStringLiteral("ID_Image_Undo"),
                                      QStringLiteral("ID_Image_Redo"),
                                      QStringLiteral("ID_Image_Refresh")};
    cImageEditTools &t = *m_edit;
    const bool loaded = m_view->HasImage();
    // Touches the state only when the bar was the active tool, so a command that merely calls this
    // keeps, say, an open trim panel at state 3.
    auto closeBar = [this] {
        if (mToolState == 1) {
            CloseEditBar();
            mToolState = 0;
        }
    };
    if (!kMine.contains(id)) {
        // Every other command ends the drawing first; a move closes the bar itself once its question is answered,
        // so that Cancel leaves the drawing open.
        if (id != QLatin1String("ID_MoveLeft") && id != QLatin1String("ID_MoveRight"))
            closeBar();
        return false;
    }
    if (id == QLatin1String("ID_Print")) {
        // Closing the bar first commits its drawing, so the print includes it.
        closeBar();
        mToolState = 0;
        // Errors raised while the page is laid out or printed end here as a message; the command
        // still counts as handled.
        try {
            PrintImage();
        } catch (const TvError &e) {
            Prompt::MsgBox(QStringLiteral("Error : ") + QString::number(e.Number()) + QStringLiteral("\r\n") +
                               e.Description(),
                           Mb::OKOnly | Mb::Critical, kPrintError);
        }
        return true;
    }
    if (id == QLatin1String("ID_Image_Edit") || id == QLatin1String("ID_Image_Resize") ||
        id == QLatin1String("ID_Image_Trim") || id == QLatin1String("ID_Image_Rotate")) {
        const int state = id == QLatin1String("ID_Image_Edit")     ? 1
                          : id == QLatin1String("ID_Image_Resize") ? 2
                          : id == QLatin1String("ID_Image_Trim")   ? 3
                                                                   : 4;
        // The order spares the user a needless question: the confirmation is asked only when there
        // is a picture and the tool is not open already. A true answer from ConfirmPlanLinkedEdit
        // stops the tool from opening.
        if (!loaded || mToolState == state || ConfirmPlanLinkedEdit())
            return true;
        // Trimming needs the mouse selection itself and sets it up anew below, so it is the one
        // tool here that does not switch it off.
        if (state != 3)
            leaveSelectionTools();
        // Done before the new tool reads the picture, so that a drawing just finished is part of
        // what gets resized, trimmed or rotated.
        closeBar();
        if (state == 1) {
            ShowToolPanel(false, -1);
            OpenEditBar();
            mToolState = 1;
        } else if (state == 2) {
            // The source is taken before the sizes are shown, because both size texts may be
            // worked out from it when the resize from the source is ticked.
            t.step.TakeSource();
            ShowSourceSizes();
            ShowResizeSize();
            ShowToolPanel(true, 1);
            mToolState = 2;
        } else if (state == 3) {
            ShowTrimSize();
            ShowToolPanel(true, 2);
            mToolState = 3;
            // Mouse selecting goes on first, then the box is emptied: trimming starts with no area
            // chosen, not with the one left by an earlier tool.
            SetSelectionMode(true, false);
            ResetTrimSelection(0, 0, 0, 0);
            t.trimMouse[1]->setChecked(true);
        } else {
            t.step.TakeSource();
            ShowToolPanel(true, 3);
            mToolState = 4;
        }
        return true;
    }
    // Unlike the tools above, there is no check for the panel being open already: choosing the
    // command again places the watermark box afresh from the panel's present settings.
    if (id == QLatin1String("ID_Image_Secret")) {
        if (!loaded || ConfirmPlanLinkedEdit())
            return true;
        closeBar();
        ShowToolPanel(true, 6);
        mToolState = 6;
        optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
        return true;
    }
    if (id == QLatin1String("ID_Image_AutoResize") || id == QLatin1String("ID_Image_AutoSecret")) {
        const bool secret = id == QLatin1String("ID_Image_AutoSecret");
        // Tested before the picture is looked at, so the missing text is reported even with no
        // picture loaded. A text of spaces alone counts as missing.
        if (secret && t.secretString->text().trimmed().isEmpty()) {
            Prompt::MsgBox(
                QStringLiteral("透かし文字が設定されていません。電子透かしメニューから透かし文字を設定してください。"),
                Mb::OKOnly | Mb::Exclamation, QStringLiteral("透かし文字未設定"));
            return true;
        }
        const int state = secret ? 8 : 7;
        if (!loaded || mToolState == state)
            return true;
        leaveSelectionTools();
        closeBar();
        ShowToolPanel(true, state);
        mToolState = state;
        return true;
    }
    // The comment panels do not work on the picture, so they open without one, and they leave the
    // tool state at 0.
    if (id == QLatin1String("ID_Image_Comment") || id == QLatin1String("ID_DefEasyComment")) {
        leaveSelectionTools();
        closeBar();
        ShowToolPanel(true, id == QLatin1String("ID_Image_Comment") ? 4 : 9);
        mToolState = 0;
        return true;
    }
    if (id == QLatin1String("ID_Image_Undo") || id == QLatin1String("ID_Image_Redo")) {
        // While the edit bar is open its strokes are not yet a step of the history, so undo and
        // redo do nothing until it is closed.
        if (!loaded || mToolState == 1)
            return true;
        if (!(id == QLatin1String("ID_Image_Undo") ? t.step.Undo() : t.step.Redo()))
            return true;
        // The step may have brought back a picture of another size. The trim limits and the
        // watermark box were worked out from the old size and are set again from the new one.
        if (mToolState == 3) {
            SetSelectionMode(true, false);
            ResetTrimSelection(0, 0, 0, 0);
            t.trimMouse[1]->setChecked(true);
        } else if (mToolState == 6) {
            optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
        }
        return true;
    }
    // ID_Image_Refresh
    if (!loaded)
        return true;
    // The question is put only when there is something to lose, and No is its default button.
    if (IsImageModified() &&
        Prompt::MsgBox(
            QStringLiteral("画像イメージを読み込み時の状態に戻します。\r\n\r\n直前まで行っていた変更内容は全て"
                           "破棄されます。\r\nよろしいですか？"),
            Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像イメージのロールバック")) != Mb::Yes)
        return true;
    leaveSelectionTools();
    // Closing the bar may commit its drawing and set m_modified. The rollback and the reset of the
    // flag therefore come after it; the other way round the discarded drawing would be put back.
    closeBar();
    ShowToolPanel(false, -1);
    mToolState = 0;
    t.step.Rollback();
    m_modified = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Resize

namespace {
// Reads the widgets and not mToolSettings, which receives the panel's values only in
// saveEditSettings. The rule thus follows what the user sees now.
R::ResizeRule ruleOf(const cImageEditTools &t)
{
    R::ResizeRule r;
    r.Select = t.selectResize->checkedId();
    r.FixedIndex = t.fixedSize->currentIndex();
    r.SpecWidth = int(t.specWidth->Value());
    r.SpecHeight = int(t.specHeight->Value());
    r.Ratio = t.ratioSize->Value();
    r.Fit = t.aspectResize->checkedId() == 0;
    r.NotResize = t.notResize->isChecked();
    return r;
}
} // namespace

// The width and height go in as the starting size and are overwritten only on success; on false
// the caller's values stay as they were. quiet silences the message about an invalid frame, not
// the failure itself.
bool dImageViewEx::ComputeResizeSize(bool quiet, qint32 &width, qint32 &height)
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return false;
    // The size is reckoned from the kept source or from the picture as it stands, by the tick box.
    // CheckResizeNeeded picks its base the same way, so that both judge the same picture.
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : m_view->Image().size();
    QSize out(width, height);
    const R::Size result = R::ComputeResizeSize(ruleOf(t), base, out);
    if (result == R::Size::InvalidFrame && !quiet)
        Prompt::MsgBox(QStringLiteral("指定サイズが不正です。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("リサイズエラー"));
    if (result != R::Size::Ok)
        return false;
    width = out.width();
    height = out.height();
    return true;
}

// False covers no picture, a picture that already fits and any other outcome than a needed resize.
// Only the fitting picture is told to the user, and only when not quiet.
bool dImageViewEx::CheckResizeNeeded(bool quiet)
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return false;
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : m_view->Image().size();
    const R::Need need = R::CheckResizeNeeded(ruleOf(t), base);
    if (need == R::Need::Fits && !quiet)
        Prompt::MsgBox(QStringLiteral("画像サイズが指定されたサイズより小さい為、リサイズは行いません。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("画像サイズ確認"));
    return need == R::Need::Resize;
}

bool dImageViewEx::ResizeImage(qint32 width, qint32 height, bool fromSource)
{
    return m_edit->step.ResizeImage(width, height, fromSource);
}

void dImageViewEx::ShowResizeSize()
{
    qint32 w = 0, h = 0;
    // The result is not tested: on failure both stay 0 and the label reads "0 × 0".
    ComputeResizeSize(true, w, h);
    m_edit->labResizeSize->setText(sizeText(w, h));
}

void dImageViewEx::ShowSourceSizes()
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return;
    const QSize current = m_view->Image().size();
    // The first label shows what a resize starts from, the second the picture now; they differ
    // only when the source box is ticked and the picture has changed size since the source was
    // taken.
    const QSize base = t.sourceResize->isChecked() ? t.step.Source().size() : current;
    t.labSourceSize[0]->setText(sizeText(base.width(), base.height()));
    t.labSourceSize[1]->setText(sizeText(current.width(), current.height()));
}

namespace {
// The slot's box of the automatic edits: slots above the last one use the last; 3 and 10 have none.
QCheckBox *slotBox(const cImageEditTools &t, int base, int slot)
{
    // The base is 0 for the resize boxes and 100 for the watermark boxes. The result is null for a
    // slot without a box, so callers test it before asking whether it is ticked.
    return t.slotBoxes.value(base + qMin(slot, cImageObject::ControlImageCount()), nullptr);
}
} // namespace

bool dImageViewEx::AutoResizeOnOpen()
{
    cImageEditTools &t = *m_edit;
    // In extended mode one box decides for every picture; otherwise the box of the picture's own
    // slot does, and a slot without a box is not resized.
    if (mExtendMode ? !t.autoResize->isChecked()
                    : !(slotBox(t, 0, m_imgIndex) && slotBox(t, 0, m_imgIndex)->isChecked()))
        return false;
    if (!CheckResizeNeeded(true))
        return false;
    qint32 w = 0, h = 0;
    ComputeResizeSize(false, w, h);
    const bool result = ResizeImage(w, h, t.sourceResize->isChecked());
    if (result) {
        m_modified = true;
        ShowResizeSize();
    }
    return result;
}

bool dImageViewEx::AutoWatermarkOnOpen()
{
    cImageEditTools &t = *m_edit;
    if (mExtendMode ? !t.autoSecret->isChecked()
                    : !(slotBox(t, 100, m_imgIndex) && slotBox(t, 100, m_imgIndex)->isChecked()))
        return false;
    // Places the box from the panel's settings first: EmbedWatermark writes into t.selection and
    // would otherwise use whatever area was left there.
    optSecretAlign_Click(t.secretAlign->checkedId() == 1 ? 1 : 0);
    const bool result = EmbedWatermark();
    if (result)
        m_modified = true;
    // Placing the box switched the mouse to selecting; with no tool open it must go back to
    // dragging.
    SetSelectionMode(false, false);
    return result;
}

void dImageViewEx::ApplyAutoEditsOnOpen()
{
    if (!m_view->HasImage())
        return;
    // Kept before either edit so that the undo step set below holds the picture as it was opened,
    // not the resized one without its watermark. The resize runs first, so the watermark is laid
    // on the final size and is not scaled with the picture.
    const QImage before = m_view->Image();
    const bool resized = AutoResizeOnOpen();
    const bool marked = AutoWatermarkOnOpen();
    if (resized || marked)
        m_edit->step.SetUndoStep(before);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection and trimming

void dImageViewEx::setEditSelection(const R::Box &box)
{
    // The box is remembered as given, even when it is empty; the view then just has its selection
    // cleared. writingSelection is up during the change so that editSelectionChanged ignores the
    // echo of a selection made by code.
    cImageEditTools &t = *m_edit;
    t.selection = box;
    t.writingSelection = true;
    if (box.Width() > 0 && box.Height() > 0)
        m_view->SetSelection(QRect(box.X1, box.Y1, box.Width(), box.Height()));
    else
        m_view->ClearSelection();
    t.writingSelection = false;
}

void dImageViewEx::editSelectionChanged()
{
    cImageEditTools &t = *m_edit;
    // Only a selection drawn with the mouse is taken over, not one that setEditSelection is
    // writing at the moment.
    if (t.writingSelection || !m_view->MouseSelection() || !m_view->HasImage())
        return;
    t.selection = boxOf(m_view->Selection());
    const QSize s = m_view->Image().size();
    if (mToolState == 3) {
        // The four trim fields are distances from the left, top, right and bottom edges, not
        // corners. In a picture of 800 × 600 a box from 100,50 to 650,500 gives 100, 50, 150 and
        // 100. spinGuard marks the values as set by code, not typed by the user.
        t.spinGuard = true;
        t.trim[0]->SetValue(t.selection.X1);
        t.trim[1]->SetValue(t.selection.Y1);
        t.trim[2]->SetValue(t.selection.X2 > 0 ? std::abs(s.width() - t.selection.X2) : s.width());
        t.trim[3]->SetValue(t.selection.Y2 > 0 ? std::abs(s.height() - t.selection.Y2) : s.height());
        t.spinGuard = false;
        ShowTrimSize();
    } else if (mToolState == 6 && t.secretAlign->checkedId() == 1) {
        // The old size is kept because a click without a drag yields an empty selection. If the
        // field was 200 and the drag gave 0, 200 is put back, and the last call then places the
        // box from the fields.
        const double w = t.secretWidth->Value(), h = t.secretHeight->Value();
        t.spinGuard = true;
        t.secretWidth->SetValue(t.selection.Width());
        t.secretHeight->SetValue(t.selection.Height());
        t.spinGuard = false;
        if (t.secretWidth->Value() <= 0)
            t.secretWidth->SetValue(w);
        if (t.secretHeight->Value() <= 0)
            t.secretHeight->SetValue(h);
        optSecretAlign_Click(1);
    }
}

void dImageViewEx::SetSelectionMode(bool selecting, bool fixedBox)
{
    (void)fixedBox; // the centred watermark box is the whole image: the view needs no switch of its own for it
    // The mouse either selects or drags the picture, so the two switches are set as opposites.
    m_view->SetMouseSelection(selecting);
    m_view->SetDragMove(!selecting);
    ShowTrimSize();
}

// The far corner is turned into distances from the right and bottom edges: all zeros on a picture
// of 800 × 600 show 0, 0, 800 and 600, the state of no area chosen.
void dImageViewEx::ResetTrimSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    cImageEditTools &t = *m_edit;
    t.spinGuard = true;
    setEditSelection({x1, y1, x2, y2});
    const QSize s = m_view->Image().size();
    // Each limit is set before its value, since the picture may be larger than the one the old
    // limit came from and the old limit could cut the new value short.
    t.trim[0]->SetMax(s.width());
    t.trim[0]->SetValue(x1);
    t.trim[1]->SetMax(s.height());
    t.trim[1]->SetValue(y1);
    t.trim[2]->SetMax(s.width());
    t.trim[2]->SetValue(std::abs(s.width() - x2));
    t.trim[3]->SetMax(s.height());
    t.trim[3]->SetValue(std::abs(s.height() - y2));
    t.spinGuard = false;
    ShowTrimSize();
}

void dImageViewEx::ShowTrimSize()
{
    if (!m_view->HasImage())
        return;
    const R::Box &b = m_edit->selection;
    m_edit->labTrimSize->setText(sizeText(b.Width(), b.Height()));
}

bool dImageViewEx::TrimImage()
{
    // A copy, because the reset below overwrites the stored selection. After a trim the old
    // coordinates no longer fit the smaller picture; after a failed one the selection stays for
    // another try.
    const R::Box box = m_edit->selection;
    const bool ok = m_edit->step.TrimImage(box);
    if (ok)
        ResetTrimSelection(0, 0, 0, 0);
    return ok;
}

// ---------------------------------------------------------------------------------------------------------------
// Rotation

bool dImageViewEx::RotateFlipImage(int kind)
{
    return m_edit->step.RotateFlipImage(kind);
}

bool dImageViewEx::RotateImageByAngle(qint32 hundredths, quint32 colour, bool cut, bool fromSource)
{
    return m_edit->step.RotateImageByAngle(hundredths, colour, cut, fromSource);
}

void dImageViewEx::ShowRotateColor()
{
    cImageEditTools &t = *m_edit;
    paintSwatch(t.rotateBackColor, t.rotateColor);
    for (int i = 0; i < 3; ++i)
        t.rotateColorLabels[i]->setText(colourText(i, t.rotateColor));
}

void dImageViewEx::chooseRotateColor()
{
    cChooseColor c;
    c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    c.SetTitle(QStringLiteral("回転領域の背景色を指定してください"));
    c.SetColor(m_edit->rotateColor);
    if (!c.ShowColor(this))
        return;
    // Cancel has returned above with the old colour kept. Only the setting and its swatch change
    // here, the picture does not.
    m_edit->rotateColor = c.Color() & 0xFFFFFF;
    ShowRotateColor();
}

// ---------------------------------------------------------------------------------------------------------------
// Watermark

void dImageViewEx::optSecretAlign_Click(int index)
{
    // Index 1 places the box by the chosen position and the width and height fields, so only then
    // are they enabled. With no picture just this enabling is done.
    cImageEditTools &t = *m_edit;
    for (QAbstractButton *b : t.secretAlignPos->buttons())
        b->setEnabled(index == 1);
    t.secretWidth->SetEnabled(index == 1);
    t.secretHeight->SetEnabled(index == 1);
    if (!m_view->HasImage())
        return;
    SetSelectionMode(true, false);
    // Placement starts from the present selection and the result is written back through
    // setEditSelection, which keeps the stored box and the one shown in the view the same.
    R::Box box = t.selection;
    R::PlaceWatermarkBox(index, t.secretAlignPos->checkedId(), int(t.secretWidth->Value()),
                         int(t.secretHeight->Value()), m_view->Image().size(), box);
    setEditSelection(box);
    if (index == 0)
        SetSelectionMode(true, true);
}

// Writes into the area in t.selection, so optSecretAlign_Click or a mouse selection must have set
// it beforehand.
bool dImageViewEx::EmbedWatermark()
{
    cImageEditTools &t = *m_edit;
    const cFontChoice &f = t.secretFont;
    // The size is held at 1 or more, because a font cannot have a point size of 0.
    QFont font = FontHelper::MakeFont(f.Name, qMax(1, RoundEven(f.Size)), f.Bold, f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    const int depth = R::WatermarkDepth(int(t.secretOpacity->Value()), t.secretBorder->checkedId() == 0);
    return t.step.EmbedWatermark(t.selection, t.secretString->text(), font, depth);
}

void dImageViewEx::pbSecretFont_Click()
{
    // A cancelled dialog gives no font and the old one stays. The new font takes effect at the
    // next EmbedWatermark.
    if (const auto chosen =
            Prompt::Get()->ChooseFont(m_edit->secretFont, QStringLiteral("埋め込み文字のフォントを選択してください")))
        m_edit->secretFont = *chosen;
}

// ---------------------------------------------------------------------------------------------------------------
// Edit bar and stamp

void dImageViewEx::OpenEditBar()
{
    cImageEditTools &t = *m_edit;
    if (!m_view->HasImage())
        return;
    const QString &ini = SystemDataFile;
    auto readInt = [&](const char *key, int def) {
        return IniFile::ReadInt(ini, kSection, QStringLiteral("EditBar.") + QString::fromLatin1(key), def);
    };
    // The fallback rectangle serves a window that has no screen to ask.
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    int left = readInt("Left", 0), top = readInt("Top", 0);
    // A saved position outside the screen's work area goes back to 0, each direction by itself: on
    // a screen 1920 wide a left of 2500 becomes 0 while a valid top is kept. Only the bar's top
    // left corner is tested.
    if (left < 0 || left > work.right())
        left = 0;
    if (top < 0 || top > work.bottom())
        top = 0;
    cImageEditBar *bar = t.bar;
    bar->setWindowTitle(QStringLiteral("編集"));
    bar->move(left, top);
    bar->SetForeColor(colourOf(quint32(readInt("ForeColor", 0))));
    // 16777215 is 0xFFFFFF, white; the drawing colour defaults to 0, black.
    bar->SetBackColor(colourOf(quint32(readInt("BackColor", 16777215))));
    const QString face =
        IniFile::ReadString(ini, kSection, QStringLiteral("EditBar.FontName"), QStringLiteral("ＭＳ ゴシック"));
    QFont font = FontHelper::MakeFont(face, qMax(1, readInt("FontSize", 9)), readInt("FontBold", 0) != 0,
                                      readInt("FontItalic", 0) != 0);
    font.setStrikeOut(readInt("FontStrikeOut", 0) != 0);
    font.setUnderline(readInt("FontUnderline", 0) != 0);
    // The face name is given to the bar separately from the font, and CloseEditBar writes this
    // name back, not one read from the font.
    bar->SetFontFace(face);
    bar->SetDrawFont(font);
    bar->SetStampTransColor(QColor(qBound(0, readInt("StampTransRed", 0), 255),
                                   qBound(0, readInt("StampTransGreen", 0), 255),
                                   qBound(0, readInt("StampTransBlue", 0), 255)));
    bar->SetStampFile(IniFile::ReadString(ini, kSection, QStringLiteral("EditBar.StampBmpFile"), {}));
    // Reads the transparent colour and the stamp file from the bar, so both have to be set there
    // first.
    ShowStampSettings();
    bar->Begin();
    // The picture before any drawing, which CloseEditBar makes the undo step if something was
    // drawn.
    t.barRollback = m_view->Image();
    t.stampTimer->start();
}

// Returns true on every path; with no picture or no open bar it changes and writes nothing, so it
// can be called more than once.
bool dImageViewEx::CloseEditBar()
{
    cImageEditTools &t = *m_edit;
    cImageEditBar *bar = t.bar;
    if (!m_view->HasImage() || !bar->IsOpen())
        return true;
    // Only a real drawing becomes a change: opening and closing the bar untouched adds no undo
    // step and leaves m_modified alone.
    if (bar->Drawn()) {
        const QImage drawn = bar->Committed(m_view->Image());
        m_view->SetImage(drawn);
        t.step.SetUndoStep(t.barRollback);
        m_modified = true;
    }
    const QFont f = bar->DrawFont();
    auto one = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    auto key = [](const char *k) { return QStringLiteral("EditBar.") + QString::fromLatin1(k); };
    const QList<IniFile::Entry> out = {
        {kSection, key("Left"), QString::number(bar->x())},
        {kSection, key("Top"), QString::number(bar->y())},
        {kSection, key("ForeColor"), QString::number(rgbValue(bar->ForeColor()))},
        {kSection, key("BackColor"), QString::number(rgbValue(bar->BackColor()))},
        {kSection, key("FontName"), bar->FontFace()},
        {kSection, key("FontSize"), QString::number(RoundEven(f.pointSizeF()))},
        {kSection, key("FontBold"), one(f.bold())},
        {kSection, key("FontItalic"), one(f.italic())},
        {kSection, key("FontStrikeOut"), one(f.strikeOut())},
        {kSection, key("FontUnderline"), one(f.underline())},
        {kSection, key("StampTransRed"), QString::number(bar->StampTransColor().red())},
        {kSection, key("StampTransGreen"), QString::number(bar->StampTransColor().green())},
        {kSection, key("StampTransBlue"), QString::number(bar->StampTransColor().blue())},
        {kSection, key("StampBmpFile"), bar->StampFile()},
    };
    // The bar's position, colours, font and stamp are written even when nothing was drawn. They
    // are collected before Finish ends the bar's session.
    IniFile::WriteStrings(SystemDataFile, out);
    bar->Finish();
    t.barRollback = QImage();
    t.stampTimer->stop();
    // Panel 5 belongs to the stamp function and has no use without the bar; another panel stays
    // open.
    if (ShownToolPanel() == 5)
        ShowToolPanel(false, -1);
    return true;
}

void dImageViewEx::ShowStampSettings()
{
    cImageEditTools &t = *m_edit;
    const QColor c = t.bar->StampTransColor();
    const quint32 v = rgbValue(c);
    paintSwatch(t.transColor, v);
    for (int i = 0; i < 3; ++i)
        t.transColorLabels[i]->setText(colourText(i, v));
    const QString file = t.bar->StampFile();
    // An empty name, a missing file and a file that cannot be read as a picture all end as a null
    // image, which clears the preview.
    const QImage stamp = !file.isEmpty() && QFileInfo::exists(file) ? QImage(file) : QImage();
    if (stamp.isNull())
        t.stampPreview->clear();
    else
        t.stampPreview->setPixmap(QPixmap::fromImage(stamp));
}

// Keeps the stamp panel in step with the bar's current function; it acts only while the edit bar
// is the active tool.
void dImageViewEx::stampWatch()
{
    cImageEditTools &t = *m_edit;
    if (mToolState != 1)
        return;
    if (t.bar->CurrentFunction() == cImageEditBar::Stamp && m_view->HasImage()) {
        // The panel's being shown already marks the change to the stamp as dealt with, so the
        // missing file is reported once per change. The panel is opened before the message for the
        // same reason: a call arriving while the message is open returns here.
        if (ShownToolPanel() == 5)
            return;
        ShowToolPanel(false, -1);
        ShowToolPanel(true, 5);
        const QString file = t.bar->StampFile();
        if (!file.isEmpty() && !QFileInfo::exists(file)) {
            Prompt::MsgBox(QStringLiteral("スタンプ画像が見つかりません。ファイルを選択してください"),
                           Mb::OKOnly | Mb::Information, QStringLiteral("画像編集"));
            pbStampFile_Click();
        }
    } else if (ShownToolPanel() >= 0) {
        // With another function chosen in the bar, whichever panel is open is closed.
        ShowToolPanel(false, -1);
    }
}

void dImageViewEx::pbStampFile_Click()
{
    cImageEditTools &t = *m_edit;
    const QString chosen = Prompt::Get()->ChooseOpenFile(QStringLiteral("スタンプする画像ファイルを選択してください"),
                                                         t.bar->StampFile(), QStringLiteral("bmpﾌｧｲﾙ (*.bmp)"));
    if (!chosen.isEmpty()) {
        t.bar->SetStampFile(chosen);
        ShowStampSettings();
    }
    // Done after a cancel too: a file dialog can change the working directory of the whole
    // process.
    QDir::setCurrent(gAppPath);
}

void dImageViewEx::pbTransColor_Click()
{
    cImageEditTools &t = *m_edit;
    cChooseColor c;
    c.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    c.SetTitle(QStringLiteral("スタンプ画像の透過する色を指定してください"));
    c.SetColor(rgbValue(t.bar->StampTransColor()));
    if (!c.ShowColor(this))
        return;
    t.bar->SetStampTransColor(colourOf(c.Color()));
    ShowStampSettings();
}

// ---------------------------------------------------------------------------------------------------------------
// Preset short comments

void dImageViewEx::editPreset(int row)
{
    cImageEditTools &t = *m_edit;
    cGridView *g = t.commentsGrid;
    // Row 0 is the heading, and only one cell can be edited at a time.
    if (row < 1 || row >= g->Rows() || t.gridEditing)
        return;
    t.gridEditing = true;
    g->SetCellBackColor(row, 3, QColor(255, 0, 0));
    // The editor is a child of the grid's viewport laid over the cell, which turns red for as long
    // as the edit lasts.
    auto *editor = new QLineEdit(g->viewport());
    editor->setObjectName(QStringLiteral("presetEditor"));
    editor->setText(g->TextMatrix(row, 3));
    editor->setGeometry(g->visualRect(g->model()->index(row, 3)));
    new cEditEvents(editor, [editor](QEvent *e) {
        // Enter ends the edit; the text never takes a line break.
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The signal is sent by hand and the key swallowed, so Enter goes no further to
                // the line edit or the window.
                emit editor->editingFinished();
                return true;
            }
        }
        return false;
    });
    connect(editor, &QLineEdit::textChanged, editor, [editor] { RemoveLineBreaks(editor); });
    connect(editor, &QLineEdit::editingFinished, this, [this, editor, row] {
        // Enter and the loss of focus both end the edit: only the first counts.
        if (editor->property("ended").toBool())
            return;
        // Set before hide(), which takes the focus away and so can send editingFinished a second
        // time.
        editor->setProperty("ended", true);
        // deleteLater leaves the old editor among the viewport's children for a while. Without its
        // name endPresetEdit cannot find it in place of the new editor.
        editor->setObjectName(QString());
        const QString text = editor->text();
        editor->hide();
        editor->deleteLater();
        // Cleared before endPresetEdit, which may open the editor again for a text that is too
        // long; with the flag still up editPreset would refuse.
        m_edit->gridEditing = false;
        endPresetEdit(row, text);
    });
    editor->show();
    editor->setFocus();
}

void dImageViewEx::endPresetEdit(int row, const QString &text)
{
    cImageEditTools &t = *m_edit;
    cGridView *g = t.commentsGrid;
    // Ten characters pass and eleven do not. The rejected text is not stored.
    if (text.size() > 10) {
        Prompt::MsgBox(QStringLiteral("10文字以上入力はできません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("入力文字数エラー"));
        g->SetCurrentCell(row, 3);
        editPreset(row);
        // The reopened editor starts with the cell's old text; what the user typed is put back so
        // that it can be shortened instead of typed again.
        if (auto *editor = g->viewport()->findChild<QLineEdit *>(QStringLiteral("presetEditor")))
            editor->setText(text);
        return;
    }
    const int slot = g->TextMatrix(row, 1).toInt();
    // The change is collected by slot; a number outside 0 to 28 changes only the grid.
    if (slot >= 0 && slot <= 28)
        mDefEasyCommentEdits[slot] = text;
    g->SetTextMatrix(row, 3, text);
    g->SetCellBackColor(row, 3, Qt::white);
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

namespace {
// The page document's paper code of the printer's paper; 0 for a paper it has no code for.
int paperCode(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::A3:
        return 8;
    case QPageSize::A5:
        return 11;
    case QPageSize::JisB4:
        return 12;
    case QPageSize::JisB5:
        return 13;
    case QPageSize::A4:
        return 9;
    default:
        return 0;
    }
}
} // namespace

// Returns false with no picture, after a cancelled printer dialog or when the printing itself
// reports failure.
bool dImageViewEx::PrintImage()
{
    if (!m_view->HasImage()) {
        Prompt::MsgBox(QStringLiteral("印刷可能な画像が読み込まれていません。"), Mb::OKOnly | Mb::Critical,
                       kPrintError);
        return false;
    }
    // The printer dialog comes first: the page is laid out on the paper and in the orientation chosen there.
    QPrinter printer(QPrinter::HighResolution);
    // Coordinates count from the edge of the paper, not from the printer's own margins; the
    // margins are those set on the document below. A4 portrait is just what the dialog starts
    // with.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!mPagePrint::AskPrinter(printer, this, 1))
        return false;
    cPrintDoc doc;
    const QPageSize paper = printer.pageLayout().pageSize();
    // Paper without a code is passed by its measure in twips, 1440 to the inch of 25.4 mm: a width
    // of 210 mm becomes about 11906.
    if (const int code = paperCode(paper.id()))
        doc.SetPaperSize(code);
    else
        doc.SetPaperTwips(paper.size(QPageSize::Millimeter) * (1440.0 / 25.4));
    doc.SetOrientation(printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    doc.SetMarginLeft("5mm");
    doc.SetMarginRight("5mm");
    doc.SetMarginTop("7.5mm");
    doc.SetMarginBottom("5mm");
    doc.StartDoc();
    const double pageW = doc.PageWidth(), pageH = doc.PageHeight();
    const double left = std::round(doc.MarginLeft()), top = std::round(doc.MarginTop());
    const double width = std::round(pageW - doc.MarginLeft() - doc.MarginRight());
    const double height = std::round(pageH - doc.MarginTop() - doc.MarginBottom());
    // The whole picture fitted into the printable area, its proportions kept, centred there.
    const QImage picture = m_view->ViewPicture();
    // The smaller ratio wins, and small pictures are enlarged as well. A picture of 800 × 600 in
    // an area of 10000 × 14000 has the ratios 12.5 and 23.3; 12.5 gives 10000 × 7500, with 3250
    // left free above and below.
    const double scale = qMin(width / picture.width(), height / picture.height());
    const double w = picture.width() * scale, h = picture.height() * scale;
    doc.DrawPicture(picture, left + (width - w) / 2, top + (height - h) / 2, w, h);
    QString caption;
    if (!DispCode.isEmpty()) {
        caption = QStringLiteral("物件ｺｰﾄﾞ : ") + DispCode;
    } else {
        cImageObject &cat = cImageObject::Program();
        // The symbol index is set on the shared catalogue object first, because SymbolString is
        // then read from it.
        cat.SetSymbolIndex(symbol);
        // The edition letter heads building photos only: the property owners leave the viewer's "B" as it is.
        const QString edition = m_buildingOwner ? Edition : QString();
        caption = QStringLiteral("物件番号 : ") +
                  mShellTv::AddBukkenText(edition + cat.SymbolString() + QString::number(Number));
    }
    doc.SetFontSize(16);
    doc.SetTextAlign(0);
    // Measured after the font size is set, since the height depends on it and fixes where the line
    // starts.
    const double textH = doc.TextHeight(caption);
    // The caption begins 5 mm inside the left margin and ends 2.5 mm above the bottom one. It is
    // drawn after the picture and lies over it where the two meet.
    doc.SetCurrentX(doc.MarginLeft() + cLength::Parse(QStringLiteral("5mm")));
    doc.SetCurrentY(pageH - doc.MarginBottom() - textH - cLength::Parse(QStringLiteral("2.5mm")));
    doc.PrintText(caption);
    doc.EndDoc();
    // The hook sees the finished document before it goes to the printer, and so also when the
    // printing then fails.
    if (printHook())
        printHook()(doc);
    const bool printed = mPagePrint::PrintOn(doc, printer, this);
    QDir::setCurrent(gAppPath);
    return printed;
}
