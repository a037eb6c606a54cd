#pragma once
#include <QString>
#include <QtGlobal>

// One image or text placed on a drawing sheet or a company band, as the drawing file stores it. Placement is in
// twips from the top-left corner of the area the sheet gives to the drawing or band.
class cDrawItem
{
public:
    QString Key() const { return m_key; }
    void SetKey(const QString &v) { m_key = v; }
    qint32 Index() const { return m_index; }
    void SetIndex(qint32 v) { m_index = v; }
    qint32 Action() const { return m_action; }
    void SetAction(qint32 v) { m_action = v; }
    qint32 Order() const { return m_order; }
    void SetOrder(qint32 v) { m_order = v; }
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    bool Flags() const { return m_flags; }
    void SetFlags(bool v) { m_flags = v; }
    qint32 Number() const { return m_number; }
    void SetNumber(qint32 v) { m_number = v; }
    // 0 image, 1 text.
    qint32 ObjectType() const { return m_objectType; }
    void SetObjectType(qint32 v) { m_objectType = v; }
    // An image's full path, or a text's font name.
    QString Path() const { return m_path; }
    void SetPath(const QString &v) { m_path = v; }
    // Handles of an editor's cached copy of the image; never stored.
    quint32 hDC() const { return m_hDC; }
    void SethDC(quint32 v) { m_hDC = v; }
    quint32 hBitmap() const { return m_hBitmap; }
    void SethBitmap(quint32 v) { m_hBitmap = v; }
    // Line breaks are CR LF.
    QString Text() const { return m_text; }
    void SetText(const QString &v) { m_text = v; }
    qint32 Size() const { return m_size; }
    void SetSize(qint32 v) { m_size = v; }
    // Windows RGB value, red in the low byte.
    qint32 Color() const { return m_color; }
    void SetColor(qint32 v) { m_color = v; }
    qint32 Underline() const { return m_underline; }
    void SetUnderline(qint32 v) { m_underline = v; }
    qint32 StrikeThrough() const { return m_strikeThrough; }
    void SetStrikeThrough(qint32 v) { m_strikeThrough = v; }
    qint32 Italic() const { return m_italic; }
    void SetItalic(qint32 v) { m_italic = v; }
    qint32 Bold() const { return m_bold; }
    void SetBold(qint32 v) { m_bold = v; }
    float srcLeft() const { return m_srcLeft; }
    void SetsrcLeft(float v) { m_srcLeft = v; }
    float srcTop() const { return m_srcTop; }
    void SetsrcTop(float v) { m_srcTop = v; }
    float srcWidth() const { return m_srcWidth; }
    void SetsrcWidth(float v) { m_srcWidth = v; }
    float srcHeight() const { return m_srcHeight; }
    void SetsrcHeight(float v) { m_srcHeight = v; }
    float dstLeft() const { return m_dstLeft; }
    void SetdstLeft(float v) { m_dstLeft = v; }
    float dstTop() const { return m_dstTop; }
    void SetdstTop(float v) { m_dstTop = v; }
    float dstWidth() const { return m_dstWidth; }
    void SetdstWidth(float v) { m_dstWidth = v; }
    float dstHeight() const { return m_dstHeight; }
    void SetdstHeight(float v) { m_dstHeight = v; }

private:
    QString m_key;
    qint32 m_index = -1;
    qint32 m_action = -1;
    qint32 m_order = -1;
    QString m_name;
    bool m_flags = false;
    qint32 m_number = -1;
    qint32 m_objectType = -1;
    QString m_path;
    quint32 m_hDC = 0;
    quint32 m_hBitmap = 0;
    QString m_text;
    qint32 m_size = 8;
    qint32 m_color = 0;
    qint32 m_underline = 0, m_strikeThrough = 0, m_italic = 0, m_bold = 0;
    float m_srcLeft = 0, m_srcTop = 0, m_srcWidth = 0, m_srcHeight = 0;
    float m_dstLeft = 0, m_dstTop = 0, m_dstWidth = 0, m_dstHeight = 0;
};
