#include "mail/cMatchingTemplate.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/mShellTv.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral("cMatchingTemplate");

// The shortest run between "[[ %" and "% ]]" on one line: a key never spans CR or LF.
const QRegularExpression &KeyPattern()
{
    static const QRegularExpression re(QStringLiteral("\\[\\[ %[^\\r\\n]*?% \\]\\]"));
    return re;
}

QString FrameBase(int style)
{
    switch (style) {
    case 4:
        return QStringLiteral("agent_m");
    case 5:
        return QStringLiteral("agent_k");
    case 6:
        return QStringLiteral("agent_o");
    default:
        return {};
    }
}

QString PartsBase(int style)
{
    switch (style) {
    case 4:
        return QStringLiteral("agent_parts_m");
    case 5:
        return QStringLiteral("agent_parts_k");
    case 6:
        return QStringLiteral("agent_parts_o");
    default:
        return {};
    }
}

[[noreturn]] void RaiseNotFound(const QString &path)
{
    Err::Raise(53, Err::StandardDescription(53) + u'\n' + path, kSource);
}

// The frame keys in the order they are filled; a step without a key does nothing.
const char16_t *FrameKey(int step)
{
    switch (step) {
    case 0:
        return u"[[ %物件情報タイトル% ]]";
    case 2:
        return u"[[ %物件情報% ]]";
    case 3:
        return u"[[ %物件情報ヘッダ背景色% ]]";
    case 7:
        return u"[[ %物件情報ヘッダ文字色% ]]";
    case 11:
        return u"[[ %自メールアドレス% ]]";
    case 13:
        return u"[[ %送信ボタン% ]]";
    case 14:
        return u"[[ %送信フォーム% ]]";
    case 15:
        return u"[[ %沿線名ヘッダ% ]]";
    case 16:
        return u"[[ %駅名ヘッダ% ]]";
    case 17:
        return u"[[ %物件番号ヘッダ% ]]";
    case 19:
        return u"[[ %詳細リンクヘッダ% ]]";
    case 21:
        return u"[[ %動的リンクヘッダ% ]]";
    case 23:
        return u"[[ %スマートフォンリンクヘッダ% ]]";
    default:
        return nullptr;
    }
}

QString HeaderCell(const QString &caption)
{
    return QStringLiteral("<TH align=\"middle\"><FONT color=\"%1\" size=\"2\">%2</FONT></TH>")
        .arg(gHomepageColors.EkiTitleFont, caption);
}
} // namespace

cMatchingTemplate::cMatchingTemplate()
{
    mShellTv::OpenMainDatabase(m_mainDatabase);
}

cMatchingTemplate::~cMatchingTemplate() = default;

QString cMatchingTemplate::TemplatePath(const QString &baseName) const
{
    const QString path = gAppPath + QStringLiteral("B_Temp/TempMail/") + baseName +
                         (m_textmode ? QStringLiteral(".txt") : QStringLiteral(".html"));
    const QString found = FileCase::Find(path);
    return found.isEmpty() ? path : found;
}

QString cMatchingTemplate::LoadTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseNotFound(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseNotFound(path);
    file.close();
    // Code-page 932 trail bytes are never CR or LF, so the decoded text splits as the bytes would.
    const QString text = Cp932::Decode(bytes);
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = n;
        out += QStringView(text).mid(start, end - start);
        out += QStringLiteral("\r\n");
        start = end + 1;
        if (end < n && start < n && text.at(start) == u'\n')
            ++start;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return out;
}

bool cMatchingTemplate::CollectKeys(const QString &text)
{
    m_keyList.clear();
    for (auto it = KeyPattern().globalMatch(text); it.hasNext();)
        m_keyList << it.next().captured(0);
    return !m_keyList.isEmpty();
}

bool cMatchingTemplate::HasKeys(const QString &text)
{
    return KeyPattern().match(text).hasMatch();
}

QString cMatchingTemplate::RemoveLeftoverKeys(const QString &text)
{
    QString out = text;
    if (CollectKeys(out))
        for (const QString &key : std::as_const(m_keyList))
            out.replace(key, QString(), Qt::CaseSensitive);
    return out;
}

QString cMatchingTemplate::FillPropertyKeys(const QString &parts, const QString &bukkenNo, int, bool)
{
    bool isNumber = false;
    const qlonglong number = bukkenNo.toLongLong(&isNumber);
    if (!isNumber)
        return {};
    const QVariant found =
        m_mainDatabase.Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 物件番号 = ?"), {number});
    if (!found.isValid() || found.isNull())
        return {};
    return RemoveLeftoverKeys(parts);
}

QString cMatchingTemplate::PropertyBlock()
{
    const QString parts = LoadTextFile(TemplatePath(PartsBase(m_tempStyle)));
    QString block;
    for (qsizetype i = 0; i < m_selectBukkenNo.size(); ++i) {
        CollectKeys(parts);
        block += FillPropertyKeys(parts, m_selectBukkenNo.at(i), int(i + 1), m_datailFlg);
    }
    return block;
}

QString cMatchingTemplate::FrameValue(int step)
{
    const bool html = !m_textmode;
    const bool linkHeaders = html && (m_tempStyle == 5 || m_tempStyle == 6);
    switch (step) {
    case 0:
        return (m_tempStyle == 1 || m_tempStyle == 2) ? m_titleContents : QString();
    case 2:
        return PropertyBlock();
    case 3:
        return html ? gHomepageColors.EkiTitle : QString();
    case 7:
        return html ? gHomepageColors.EkiTitleFont : QString();
    case 11:
        return gCompanyEmail;
    case 13:
        return (m_tempStyle == 4 && html && gOutlookMode == 0)
                   ? QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>")
                   : QString();
    case 14:
        return (m_tempStyle == 4 && html && gOutlookMode == 0)
                   ? QStringLiteral("<FORM method=\"POST\" action=\"MAILTO:%1\" enctype=\"text/plain\">")
                         .arg(gCompanyEmail)
                   : QString();
    case 15:
        return gTrainName;
    case 16:
        return gStationName;
    case 17:
        return gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    case 19:
    case 21:
        return linkHeaders ? HeaderCell(QStringLiteral("詳細")) : QString();
    case 23:
        return linkHeaders ? HeaderCell(QStringLiteral("スマートフォン")) : QString();
    default:
        return {};
    }
}

QString cMatchingTemplate::ReadTemplate()
{
    QString text = LoadTextFile(TemplatePath(FrameBase(m_tempStyle)));
    for (int step = 0; step <= 25; ++step) {
        if (!HasKeys(text))
            break;
        const char16_t *key = FrameKey(step);
        if (!key)
            continue;
        const QString name = QString::fromUtf16(key);
        // The value is worked out only where the key stands: the property block reads the parts file and
        // every record.
        if (!text.contains(name, Qt::CaseSensitive))
            continue;
        text.replace(name, FrameValue(step), Qt::CaseSensitive);
    }
    return RemoveLeftoverKeys(text);
}
