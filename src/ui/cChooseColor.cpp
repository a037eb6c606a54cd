/*
 * Runs a colour choice around a set of custom colours: ShowColor loads them from the INI section,
 * hands them to the chooser and saves them again, or leaves the file alone on request. The
 * constructor and SetCustColors both fill m_cust to at least 16 entries, which the loops of load
 * and save index without a check.
 */
#include "ui/cChooseColor.h"

#include "core/Prompt.h"
#include "core/cPrivateProfile.h"

namespace {
// The default of the read, a value no colour has.
constexpr qint32 kMissing = qint32(0x8FFFFFFFu);

QString keyOf(int i)
{
    return QStringLiteral("CustColor(%1)").arg(i);
}
} // namespace

cChooseColor::cChooseColor()
{
    // Runs from light to dark: slot 0 gets step 15, 16 x 15 + 15 = 255, which is white, and slot
    // 15 gets step 0, 0x0F0F0F.
    for (int i = 0; i < 16; ++i)
        m_cust.append(GrayShade(15 - i));
}

quint32 cChooseColor::GrayShade(int step)
{
    const quint32 v = quint32(16 * step + 15);
    return v | v << 8 | v << 16;
}

void cChooseColor::SetCustColors(const QList<quint32> &colors)
{
    m_cust = colors;
    // A missing slot gets the grey the constructor gives that position: a list of 14 is filled
    // with steps 1 and 0. A longer list is kept whole.
    while (m_cust.size() < 16)
        m_cust.append(GrayShade(15 - int(m_cust.size())));
}

bool cChooseColor::LoadCustColors()
{
    if (m_section.isEmpty() || m_file.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("パラメータが不足しています"), Mb::Critical);
        return true;
    }
    cPrivateProfile ini;
    ini.SetFileName(m_file);
    ini.SetSectionName(m_section);
    ini.SetDefault(QString::number(kMissing));
    for (int i = 0; i < 16; ++i) {
        ini.SetKeyName(keyOf(i));
        const qint32 v = ini.GetInteger();
        m_cust[i] = v == kMissing ? GrayShade(15 - i) : quint32(v);
    }
    return false;
}

bool cChooseColor::SaveCustColors()
{
    if (m_section.isEmpty() || m_file.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("パラメータが不足しています"), Mb::Critical);
        return true;
    }
    cPrivateProfile ini;
    ini.SetFileName(m_file);
    ini.SetSectionName(m_section);
    for (int i = 0; i < 16; ++i) {
        ini.SetKeyName(keyOf(i));
        ini.SetString(QString::number(qint32(m_cust[i])));
    }
    return false;
}

bool cChooseColor::ShowColor(QWidget *, bool keepOutOfFile)
{
    if (!keepOutOfFile && LoadCustColors())
        return false;
    const std::optional<quint32> chosen = Prompt::Get()->ChooseColor(m_color, m_cust, m_title);
    if (chosen)
        m_color = *chosen;
    if (!keepOutOfFile)
        SaveCustColors();
    return chosen.has_value();
}
