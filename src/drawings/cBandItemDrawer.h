#pragma once
#include <QImage>
#include <QString>

class cDrawItem;
class cPrintDoc;

// Puts the items of a designed company band on a page document: texts in a cell sized to the text, pictures
// stretched into their rectangles, a framed placeholder for a missing picture. Positions are twips, the band's
// base point plus the item's offset; nothing is clipped to the band. A text leaves the page's margin, position,
// alignment and border as it set them: the caller restores its page state.
class cBandItemDrawer
{
public:
    // The company settings come from systemFile ([Printer]); empty, from the data set's system settings.
    explicit cBandItemDrawer(cPrintDoc &doc, const QString &systemFile = {}) : m_doc(doc), m_systemFile(systemFile) {}
    // The drawing viewer's rules: a missing picture's box keeps the fill style in force (the page frame's), and a
    // file that holds no picture prints nothing. Off, the box is filled and such a file drawn as the placeholder.
    void SetViewerRules(bool on) { m_viewerRules = on; }

    // The band mode (2, 3 or 4) is taken for the callers' sake; no result depends on it.
    void DrawTextStdLocate(float baseLeft, float baseTop, const cDrawItem &item, int editMode, bool custom);
    double MeasureTextCellWidth(const cDrawItem &item, bool custom, int editMode);
    // A file that holds no picture is drawn as the placeholder.
    void DrawImageStdLocate(float baseLeft, float baseTop, const QString &file, float left, float top, float width,
                            float height);
    void DrawImageStdNothing(float baseLeft, float baseTop, float left, float top, float width, float height);
    // A band text naming a company setting of [Printer] in the system settings: its value (with a label for the
    // numbers and addresses); empty when a known setting is unset; any other unset text as typed.
    static QString PseudoFixedKey(const QString &keyName, int editMode, const QString &systemFile = {});
    // The 16 x 16 picture of a missing one.
    static QImage NothingImage();

private:
    QString itemText(const cDrawItem &item, bool custom, int editMode) const;

    cPrintDoc &m_doc;
    QString m_systemFile;
    bool m_viewerRules = false;
};
