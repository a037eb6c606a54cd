#pragma once
#include <QString>

// The program-wide image catalogue: where the images, drawings, plans, icons and temporary files of the program
// folder lie, and which property kind is selected. Folder names are relative to APLSourcePath and end with '/'.
class cImageObject
{
public:
    // The program-wide instance, created on first use with APLSourcePath = gAppPath and SymbolIndex -1.
    static cImageObject &Program();

    cImageObject();

    QString APLSourcePath() const { return m_apl; }
    void SetAPLSourcePath(const QString &path);

    // Property kind 0 to 4, or -1 for none; setting it also sets SymbolString ("k", "m", "t", "z", "i", else "").
    qint32 SymbolIndex() const { return m_symbolIndex; }
    void SetSymbolIndex(qint32 index);
    QString SymbolString() const { return m_symbolString; }

    QString DRAWSourcePath() const { return m_draw; }
    void SetDRAWSourcePath(const QString &path) { m_draw = folder(path); }
    QString JPEGSourcePath() const { return m_jpeg; }
    void SetJPEGSourcePath(const QString &path) { m_jpeg = folder(path); }
    QString HTMLSourcePath() const { return m_html; }
    void SetHTMLSourcePath(const QString &path) { m_html = folder(path); }
    QString MEMBERSourcePath() const { return m_member; }
    void SetMEMBERSourcePath(const QString &path) { m_member = folder(path); }
    QString ICONSourcePath() const { return m_icon; }
    void SetICONSourcePath(const QString &path) { m_icon = folder(path); }
    QString TEMPSourcePath() const { return m_temp; }
    void SetTEMPSourcePath(const QString &path) { m_temp = folder(path); }
    QString PLANSourcePath() const { return m_plan; }
    void SetPLANSourcePath(const QString &path) { m_plan = folder(path); }

private:
    // Stored names carry Windows separators; ours use '/', always with one at the end.
    static QString folder(const QString &path);

    QString m_apl;
    qint32 m_symbolIndex = -1;
    QString m_symbolString;
    QString m_draw, m_jpeg, m_html, m_member, m_icon, m_temp, m_plan;
};
