#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class cPrintDoc;
namespace RecordFields {
class cStoredRow;
}

// Flyer pages drawn from a user's template: B_Adv/<name>/<1|2|4|8>/ holds Company.txt (the frame layout line, then
// the page's own instructions) and one instruction file per property kind, drawn in every frame of that kind.
// An instruction is one line of 29 comma-separated fields ("Rec", "LIN", "TXT", "IMG", "PIC") placed in
// millimetres; its text may hold "[[ %key% ]]" placeholders filled from the office, the page and the slot's
// property. The engine keeps the texts, the frames and the slots' property data between drawings.
class cAdvTemplate
{
public:
    struct TemplateTexts
    {
        QString FolderPath; // with its trailing '/'
        QString CompanyText;
        std::array<QString, 5> KindTexts; // by 種別 0-4
    };
    struct FrameRect
    {
        double Left = 0, Top = 0, Width = 0, Height = 0; // millimetres
    };
    // Row 0 of the original grid is Keys; Rows[k] is the slot of frame k. Column 0 is "選択".
    struct SlotTable
    {
        QStringList Keys;
        QList<QStringList> Rows;
    };

    // The slot tables take their columns from the property list query of the main database.
    cAdvTemplate();
    // The slot tables with these columns after "選択" (no database is read).
    explicit cAdvTemplate(const QStringList &columns);

    cPrintDoc *VsPreview = nullptr;
    qint32 FrameType = 0; // 0-3 for 1, 2, 4, 8 frames
    QString TemplateName;
    QStringList Contents;
    QString TitleCaption;
    QString DeadlineDate;
    qint16 SelectMode = 0;
    qint16 SelectIndex = -1;
    qint16 DebugMode = 0;

    // The frame pass: every filled slot's kind text in its frame, replacing the page's previous frame pass, then
    // the selected frame's outline when SelectMode is on.
    void DocumentByTemplateEx();
    // Appends the placeholder texts of the text in order, duplicates kept; false when there is none.
    static bool GetFixedKeyFromText(const QString &text, QStringList &keys);
    // Fills or empties the slot of a frame (frame from 0).
    void SetDataByRecordset(qint32 table, qint32 frame, const RecordFields::cStoredRow &record);
    void ClearBukkenData(qint32 table, qint32 frame);
    // Reads every file of TemplateName.
    void ChangeTemplate();
    // The background pass: a new one-page document with the company text drawn; rebuilds the frame table.
    void ReloadBackImage();
    // The frame (from 0) holding the point in millimetres, edges included; 2, 4 and 8 frames only.
    bool CheckRectEnvelopmentJudging(qint32 table, double x, double y, qint16 &frame) const;

    // --- the parts, open for the windows and the tests
    static void ReadTemplateFile(const QString &path, QString &text);
    void RunInstructions(const QString &text, int mode);
    void ReadFrameLayout(const QString &line);
    void AnalysisInstruction(const QString &line);
    static qint32 HexByte(const QString &two);
    QString ExpandPlaceholders(const QString &text);
    QString RoadContactText(const QString &key) const;
    static QString GetSlotImagePath(qint32 number, qint32 slot, qint32 cls, bool web, qint32 member, qint32 kind);
    static QString AreaToTsubo(const QString &area);

    const TemplateTexts &Texts(int frameType) const { return m_texts[frameType]; }
    const QList<FrameRect> &Frames(int frameType) const { return m_frames[frameType]; }
    const SlotTable &Slots(int frameType) const { return mSlotTables[frameType]; }

    std::array<SlotTable, 4> mSlotTables;
    qint32 mSlotRow = -1; // 1-based slot row, -1 for the company text
    QList<bool> mPublishUp;
    QList<qint32> mPublishMember;
    bool mHasImageRows = false;

private:
    void createSlotTables(const QStringList &columns);
    void setupPageMargins();
    void drawFrames();
    void drawSelectedFrame();
    void resetTextAndLineColour();
    void drawRoundRect(const QList<double> &v);
    void drawText(const QStringList &f, const QString &text);
    QString cell(const QString &key) const;
    QString propertyKey(const QString &name) const;
    QString picturePath(const QString &name) const;
    cPrintDoc &page() const;

    std::array<TemplateTexts, 4> m_texts;
    std::array<QList<FrameRect>, 4> m_frames;
    std::array<bool, 4> m_layoutWarned{};
    double m_offsetX = 0, m_offsetY = 0;
    QString m_folder;
};
