/*
 * Cuts path texts at separators and full stops, and formats sizes and durations. HasSep and the
 * tests at a path's end look at '/' and '\' only, while LastSepText and LastDotText also take the
 * full-width forms. The path functions build on each other, so a change to VBFindPathName or
 * VBFindExtension also affects VBFindFileName. A search that is not exact folds both texts through
 * Fold and maps the hit back to the source. Only VBMakeSureDirectoryPathExists touches the disk,
 * and it shows a TvError instead of passing it on.
 */
#include "core/cShlwVB.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// A separator as an exact comparison sees it: the program's '/' and the stored names' '\'.
bool IsSep(QChar c)
{
    return c == u'/' || c == u'\\';
}
// The same under the width-blind comparison used to find the last separator.
bool IsSepText(QChar c)
{
    return IsSep(c) || c == QChar(0xFF3C);
}
bool IsDotText(QChar c)
{
    return c == u'.' || c == QChar(0xFF0E);
}

bool HasSep(const QString &s)
{
    for (QChar c : s)
        if (IsSep(c))
            return true;
    return false;
}

qsizetype LastSepText(const QString &s)
{
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (IsSepText(s[i]))
            return i;
    return -1;
}

qsizetype LastDotText(const QString &s)
{
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (IsDotText(s[i]))
            return i;
    return -1;
}

// Half-width katakana U+FF66..U+FF9D in full width.
const char16_t kHalfKana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

// One character of the text comparison: case, width and kana type folded. Returns how many source characters it
// took (a half-width kana with its voiced mark counts as one character, as its full-width form).
char16_t FoldAt(const QString &s, qsizetype i, int &taken)
{
    taken = 1;
    char16_t c = s[i].unicode();
    // Full-width ASCII lies 0xFEE0 above its plain form: U+FF21 becomes 'A', and the case folding
    // at the end makes it 'a'.
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = char16_t(c - 0xFEE0);
    else if (c == 0x3000)
        c = u' ';
    else if (c >= 0xFF61 && c <= 0xFF65)
        c = u"。「」、・"[c - 0xFF61];
    else if (c >= 0xFF66 && c <= 0xFF9D) {
        c = kHalfKana[c - 0xFF66];
        const char16_t next = i + 1 < s.size() ? s[i + 1].unicode() : 0;
        // In Unicode the voiced kana directly follows its plain one and the half-voiced comes
        // second: ハ U+30CF, バ U+30D0, パ U+30D1. ウ has its voiced form elsewhere and needs its own
        // case.
        const bool voicable = (c >= u'カ' && c <= u'ト') || (c >= u'ハ' && c <= u'ホ');
        const bool halfVoicable = c >= u'ハ' && c <= u'ホ';
        if (next == 0xFF9E && c == u'ウ') {
            c = u'ヴ';
            taken = 2;
        } else if (next == 0xFF9E && voicable) {
            ++c;
            taken = 2;
        } else if (next == 0xFF9F && halfVoicable) {
            c = char16_t(c + 2);
            taken = 2;
        }
    } else if (c == 0xFF9E)
        c = u'゛';
    else if (c == 0xFF9F)
        c = u'゜';
    // Hiragana moves up to katakana, あ U+3042 to ア U+30A2, after the width step, so that both kana
    // types meet in one form.
    if (c >= 0x3041 && c <= 0x3096)
        c = char16_t(c + 0x60);
    return QChar(c).toCaseFolded().unicode();
}

// The folded text and, for each of its characters, where it starts in the source.
QString Fold(const QString &s, QList<qsizetype> *starts = nullptr)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        int taken = 1;
        out.append(QChar(FoldAt(s, i, taken)));
        if (starts)
            starts->append(i);
        i += taken;
    }
    return out;
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(QString::number(e.Number()) + u'\n' + e.Description(), Mb::Critical);
}

} // namespace

QString cShlwVB::VBAddBackslash(const QString &path)
{
    if (!path.isEmpty() && IsSep(path.back()))
        return path;
    return path + u'/';
}

QString cShlwVB::VBRemoveBackslash(const QString &path)
{
    if (!path.isEmpty() && IsSep(path.back()))
        return path.chopped(1);
    return path;
}

QString cShlwVB::VBFindPathName(const QString &fileName, bool keepBackslash)
{
    if (!HasSep(fileName))
        return fileName;
    // HasSep has found a separator, so at is never -1 here.
    const qsizetype at = LastSepText(fileName);
    return fileName.left(keepBackslash ? at + 1 : at);
}

QString cShlwVB::VBFindFileName(const QString &fileName)
{
    const qsizetype folder = HasSep(fileName) ? VBFindPathName(fileName, true).size() : 0;
    // For "/a/b.tar.gz" this is 11 - 3 - 3 = 5, "b.tar". It turns negative when the last full stop
    // lies in a folder, as in "/a.d/b": 6 - 5 - 4 = -3.
    const qsizetype length = fileName.size() - folder - VBFindExtension(fileName, true).size();
    // A name part without a full stop of its own keeps its whole name.
    if (length < 0)
        return fileName.mid(folder);
    return fileName.mid(folder, length);
}

QString cShlwVB::VBFindExtension(const QString &fileName, bool withDot)
{
    if (!fileName.contains(u'.'))
        return fileName;
    const qsizetype at = LastDotText(fileName);
    return fileName.mid(withDot ? at : at + 1);
}

QString cShlwVB::VBRemoveExtension(const QString &fileName)
{
    const qsizetype at = LastDotText(fileName);
    return at < 0 ? fileName : fileName.left(at);
}

QString cShlwVB::VBRenameExtension(const QString &fileName, const QString &newExtension)
{
    return VBRemoveExtension(fileName) + u'.' + newExtension;
}

QString cShlwVB::VBStripPath(const QString &path)
{
    if (!HasSep(path))
        return path;
    return path.mid(VBFindPathName(path, true).size());
}

QString cShlwVB::VBFindFolderName(const QString &path)
{
    const QString rest = VBRemoveBackslash(path);
    for (qsizetype i = rest.size() - 1; i >= 0; --i)
        if (IsSep(rest[i]))
            return rest.mid(i + 1);
    return rest;
}

bool cShlwVB::VBIsUNC(const QString &path)
{
    return path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\"));
}

bool cShlwVB::VBIsURL(const QString &text)
{
    return text.contains(QStringLiteral("://"));
}

QString cShlwVB::VBFormatKBSize(double bytes)
{
    struct Unit
    {
        double size;
        const char16_t *name;
    };
    static const Unit units[] = {{1024.0 * 1024 * 1024 * 1024, u" TB"},
                                 {1024.0 * 1024 * 1024, u" GB"},
                                 {1024.0 * 1024, u" MB"},
                                 {1024.0, u" KB"}};
    // Largest unit first, so 600 KB already shows as "0.59 MB". 512 bytes give 0.5, which rounds
    // to 0, and stay in bytes, while 513 show as "0.5 KB". Zero and negative sizes end in bytes.
    for (const Unit &u : units) {
        const double q = bytes / u.size;
        // Taken when the quotient rounds (halves to even) above 0: more than half a unit.
        if (std::nearbyint(q) > 0)
            return Vb::Format(q, QStringLiteral("###,##0.##")) + QString::fromUtf16(u.name);
    }
    return Vb::Format(bytes, QStringLiteral("###,##0")) + QStringLiteral(" ﾊﾞｲﾄ");
}

QString cShlwVB::VBFromTimeInterval(qint32 milliseconds)
{
    const double seconds = milliseconds / 1000.0;
    // The branches test the unrounded seconds while the text uses the rounded ones: 60000 ms gives
    // "60秒" and 60400 ms gives "1分", its zero seconds left out. Above an hour the seconds are
    // dropped.
    const qint64 whole = qint64(std::nearbyint(seconds));
    const qint64 minutes = whole / 60;
    if (seconds <= 60)
        return QString::number(whole) + QStringLiteral("秒");
    if (seconds <= 3600) {
        QString text = QString::number(minutes) + QStringLiteral("分");
        if (whole % 60 > 0)
            text += QString::number(whole % 60) + QStringLiteral("秒");
        return text;
    }
    QString text = QString::number(minutes / 60) + QStringLiteral("時間");
    if (minutes % 60 > 0)
        text += QString::number(minutes % 60) + QStringLiteral("分");
    return text;
}

QString cShlwVB::VBStrStr(const QString &text, const QString &sought, bool exact)
{
    if (exact) {
        const qsizetype at = text.indexOf(sought);
        return at < 0 ? QString() : text.mid(at);
    }
    // Folding can shorten the text, so a hit needs starts to find its source position: "ｶﾞA" folds
    // to "ガa" with starts 0 and 2, and a search for "a" hits 1 and returns the text from 2. An
    // empty text searched for an empty one has no starts, hence the fallback to text.size().
    QList<qsizetype> starts;
    const QString folded = Fold(text, &starts);
    const qsizetype at = folded.indexOf(Fold(sought));
    if (at < 0)
        return {};
    return text.mid(at < starts.size() ? starts[at] : text.size());
}

bool cShlwVB::VBMakeSureDirectoryPathExists(const QString &path)
{
    // The added separator keeps full from being empty, which full.front() relies on, and closes
    // the last piece for the split below.
    const QString full = VBAddBackslash(path);
    // The root that every piece is appended to: "/" for a local path, "//server/share/" for a share.
    QString current;
    qsizetype restAt = 0;
    if (VBIsUNC(full)) {
        restAt = full.size(); // a bare "//server/" is all root
        qsizetype seps = 0;
        // The root ends after the second separator behind the leading pair: "//server/share/x/"
        // gives restAt 15.
        for (qsizetype i = 2; i < full.size(); ++i) {
            if (IsSep(full[i]) && ++seps == 2) {
                restAt = i + 1;
                break;
            }
        }
        current = full.left(restAt);
    } else if (IsSep(full.front())) {
        current = QStringLiteral("/");
        restAt = 1;
    }
    try {
        if (!current.isEmpty() && !QFileInfo(current).isDir())
            Err::Raise(76);
        const QString rest = full.mid(restAt);
        QStringList pieces;
        qsizetype from = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (IsSep(rest[i])) {
                pieces.append(rest.mid(from, i - from));
                from = i + 1;
            }
        }
        for (const QString &piece : pieces) {
            // Doubled separators leave empty pieces.
            if (piece.isEmpty())
                continue;
            current = VBAddBackslash(current + piece);
            // The trailing separator is taken off so that info.path() below is the parent folder.
            const QFileInfo info(VBRemoveBackslash(current));
            if (info.isDir())
                continue;
            // exists() follows links and is false for a dangling one, so isSymLink() is needed to
            // see that the name is taken.
            if (info.exists() || info.isSymLink())
                Err::Raise(58);
            // Error 70 when the parent is there but the folder could not be made, 76 when the
            // parent is missing.
            if (!QDir().mkdir(current))
                Err::Raise(QFileInfo(info.path()).isDir() ? 70 : 76);
        }
        return false;
    } catch (const TvError &e) {
        ShowError(e);
        return true;
    }
}
