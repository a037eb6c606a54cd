// The image window's settings: read once at load, written once at unload, and the view aids they drive (rulers,
// grid, unit, pan window).
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/IniFile.h"
#include "core/VbCompat.h"
#include "data/cImageObject.h"
#include "images/processing/mImageSettings.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {
const QString kSection = QStringLiteral("ImageProperty");
const QString kComments = QStringLiteral("DefaultEasyComment");
// The keys of m_params and the order in which the sets are written. The digits are the ribbons'
// category numbers. readSettings and writeSettings share the list, so a key added here is both
// read and saved.
const QStringList kParamKeys = {QStringLiteral("MASTER"), QStringLiteral("PARAMS0"), QStringLiteral("PARAMS1"),
                                QStringLiteral("PARAMS2"), QStringLiteral("PARAMS4")};

// The form that readSettings reads back as a number and compares with 0.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// The slots whose new images take a preset short comment.
bool dImageViewEx::hasDefaultComment(int slot)
{
    // Of the slots 0 to 28, this leaves out 0, 3, 9 and 10.
    return slot == 1 || slot == 2 || (slot >= 4 && slot <= 8) || (slot >= 11 && slot <= 28);
}

// Needs the save options panel, the tool actions, the grid edit and the unit box to exist, as it
// fills them directly.
void dImageViewEx::readSettings()
{
    const QString &ini = SystemDataFile;
    // The sets must be in m_params before selectSaveCategory below, which shows one of them in the
    // controls.
    for (const QString &key : kParamKeys)
        m_params.insert(key, mImageSettings::ReadParams(ini, key));
    // The save options show the set of the image's own kind; building photos have only the master set.
    selectSaveCategory(mExtendMode ? -1 : cImageObject::Photo_GroupGet(m_imgIndex));

    mImageSettings::ReadSettings(ini, mToolSettings);
    auto readInt = [&](const char *key, int def) { return IniFile::ReadInt(ini, kSection, QLatin1String(key), def); };
    cImageViewOptions &o = mOptions;
    o.AutoResize = readInt("AutoResize", 0) != 0;
    // Read as text and converted to an unsigned 32-bit number, the counterpart of the decimal text
    // in writeSettings. The default 16777215 is 0xFFFFFF, white.
    o.RotateBackColor = quint32(
        Vb::Val(IniFile::ReadString(ini, kSection, QStringLiteral("RotateBackColor"), QStringLiteral("16777215"))));
    o.CutRotate = readInt("CutRotate", 1) != 0;
    o.SourceRotate = readInt("SourceRotate", 1) != 0;
    o.ShowRuler = readInt("ShowRuler", 0) != 0;
    o.ShowGrid = readInt("ShowGrid", 0) != 0;
    o.GridSpan = QString::number(readInt("GridSpan", 10));
    o.DispUnit = readInt("DispUnit", 0);
    o.ShowToolTip = readInt("ShowToolTip", 1) != 0;
    o.PanWindowLeft = readInt("PanWindow.Left", 0);
    o.PanWindowTop = readInt("PanWindow.Top", 0);
    o.PanWindowSize = readInt("PanWindow.Size", 250);
    o.ShowPanWindow = readInt("ShowPanWindow", 0) != 0;
    o.AutoSecret = readInt("AutoSecret", 0) != 0;
    o.OldDialog = readInt("OldDialog", 0) != 0;
    m_tools[QStringLiteral("ID_Screen_Ruler")]->setChecked(o.ShowRuler);
    m_tools[QStringLiteral("ID_Screen_Grid")]->setChecked(o.ShowGrid);
    m_tools[QStringLiteral("ID_PanWindow")]->setChecked(o.ShowPanWindow);
    m_gridSpan->setText(o.GridSpan);
    // The box has the units 0 to 2; any other number selects the first one. writeSettings saves
    // the box's index, so a stored 7 becomes 0 at the next unload.
    m_unit->setCurrentIndex(o.DispUnit >= 0 && o.DispUnit <= 2 ? o.DispUnit : 0);
    // Has to follow the three PanWindow values, which it checks and passes to the view.
    applyPanWindowSettings();

    // The list's index is the slot number. Slots without a preset get an empty entry, so that the
    // positions of the later ones stay right.
    mDefEasyComments.clear();
    for (int i = 0; i <= 28; ++i)
        mDefEasyComments << (hasDefaultComment(i)
                                 ? IniFile::ReadString(ini, kComments, QStringLiteral("ImageDef") + QString::number(i),
                                                       {})
                                 : QString());
    // The edits start as a copy of what was read. The write methods save the edits and then make
    // them the current values.
    mDefEasyCommentEdits = mDefEasyComments;
}

// Collects all entries in one list and hands them over in a single call at the end. Without a
// settings file name nothing is written.
void dImageViewEx::writeSettings()
{
    const QString &ini = SystemDataFile;
    if (ini.isEmpty())
        return;
    QList<cJpegParams> sets;
    for (const QString &key : kParamKeys) {
        // A key missing from m_params gives a default set, so the Key is filled in here to put its
        // entries in the right place. A quality or size of 0 is replaced by the usual default
        // before writing.
        cJpegParams p = m_params.value(key);
        p.Key = key;
        if (p.JpegQuantum == 0)
            p.JpegQuantum = 75;
        if (p.JpegFileSize == 0)
            p.JpegFileSize = 100;
        sets << p;
    }
    QList<IniFile::Entry> out = mImageSettings::ParamEntries(sets);
    out << mImageSettings::ToolEntries(mToolSettings);
    const cImageViewOptions &o = mOptions;
    auto put = [&](const char *key, const QString &value) {
        out << IniFile::Entry{kSection, QLatin1String(key), value};
    };
    put("AutoResize", flag(o.AutoResize));
    put("RotateBackColor", QString::number(o.RotateBackColor));
    put("CutRotate", flag(o.CutRotate));
    put("SourceRotate", flag(o.SourceRotate));
    // Ruler, grid, span, unit and pan window are taken from the controls, because the user changes
    // them there and mOptions may still hold the values read at load.
    put("ShowRuler", flag(m_tools[QStringLiteral("ID_Screen_Ruler")]->isChecked()));
    put("ShowGrid", flag(m_tools[QStringLiteral("ID_Screen_Grid")]->isChecked()));
    put("GridSpan", m_gridSpan->text());
    // With nothing selected the index is -1, which is saved as 0.
    put("DispUnit", QString::number(qMax(0, m_unit->currentIndex())));
    put("ShowToolTip", flag(o.ShowToolTip));
    put("PanWindow.Left", QString::number(o.PanWindowLeft));
    put("PanWindow.Top", QString::number(o.PanWindowTop));
    put("PanWindow.Size", QString::number(o.PanWindowSize));
    put("ShowPanWindow", flag(m_tools[QStringLiteral("ID_PanWindow")]->isChecked()));
    put("AutoSecret", flag(o.AutoSecret));
    put("OldDialog", flag(o.OldDialog));
    // Starts at 1, as slot 0 has no preset. Slots without one are still written, with an empty
    // text.
    for (int i = 1; i <= 28; ++i)
        out << IniFile::Entry{kComments, QStringLiteral("ImageDef") + QString::number(i),
                              hasDefaultComment(i) ? mDefEasyCommentEdits.value(i) : QString()};
    mDefEasyComments = mDefEasyCommentEdits;
    IniFile::WriteStrings(ini, out);
}

// The defaults of the short comments go to the file with every saved slot image.
void dImageViewEx::storeDefaultEasyComments()
{
    // Writes the comment entries alone, in the same form as writeSettings; the other settings wait
    // for the unload.
    QList<IniFile::Entry> out;
    for (int i = 1; i <= 28; ++i)
        out << IniFile::Entry{kComments, QStringLiteral("ImageDef") + QString::number(i),
                              hasDefaultComment(i) ? mDefEasyCommentEdits.value(i) : QString()};
    IniFile::WriteStrings(SystemDataFile, out);
    mDefEasyComments = mDefEasyCommentEdits;
}

// A stored position outside the screen's work area reads as 0, so the pan window never opens out of reach.
void dImageViewEx::applyPanWindowSettings()
{
    cImageViewOptions &o = mOptions;
    // Without a primary screen the position is passed on unchecked.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // On a work area 1920 wide starting at 0, right() is 1919, so a stored left of 2500
        // becomes 0, even if a second screen lies there. Only the window's top left corner is
        // tested, not its size.
        if (o.PanWindowLeft < work.left() || o.PanWindowLeft > work.right())
            o.PanWindowLeft = 0;
        if (o.PanWindowTop < work.top() || o.PanWindowTop > work.bottom())
            o.PanWindowTop = 0;
    }
    m_view->SetPanWindowGeometry(o.PanWindowLeft, o.PanWindowTop, o.PanWindowSize);
}

// Records the pan window's place in mOptions and, unless recordOnly is set, hides it. The place
// reaches the file only through writeSettings, so it has to be recorded before that call.
void dImageViewEx::closePanWindow(bool recordOnly)
{
    // Without an image the place recorded earlier is kept.
    if (!m_view->HasImage())
        return;
    const QPoint at = m_view->PanWindowPosition();
    mOptions.PanWindowLeft = at.x();
    mOptions.PanWindowTop = at.y();
    if (!recordOnly)
        m_view->ShowPanWindow(false);
}

// Brings the view in line with the ruler and grid buttons, the span and the unit. Without an image
// nothing is set.
void dImageViewEx::setRulerAndGrid()
{
    if (!m_view->HasImage())
        return;
    // The view's codes are one above the box's index, as 0 switches the aid off: index 0 gives 1,
    // index 2 gives 3, and no selection gives 0.
    const int code = m_unit->currentIndex() < 0 ? 0 : m_unit->currentIndex() + 1;
    m_view->SetRulerUnit(m_tools[QStringLiteral("ID_Screen_Ruler")]->isChecked() ? code : 0);
    if (m_tools[QStringLiteral("ID_Screen_Grid")]->isChecked()) {
        // The least span is 2. The correction goes into the edit itself, so the user sees it and
        // writeSettings saves it: "1" becomes "2".
        if (Vb::Val(m_gridSpan->text()) < 2)
            m_gridSpan->setText(QStringLiteral("2"));
        m_view->SetGridSpacing(Vb::Val(m_gridSpan->text()));
        m_view->SetGridUnit(code);
        if (mOptions.ShowToolTip)
            m_view->SetToolTipOn(true);
    } else {
        // The tool tip belongs to the grid and goes off with it, whatever the option says.
        m_view->SetGridUnit(0);
        m_view->SetToolTipOn(false);
    }
}
