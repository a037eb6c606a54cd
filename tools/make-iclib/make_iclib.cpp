// Draws the property icons of resources/B_Icon/B_iclib.ico: 60 icons of 32x32, twelve per property kind in the
// order k, m, t, z, i (icon kind * 12 + n). Each kind has its own colour and letter; the number 1..12 is written
// in the corner. Colours come from the classic 16-colour palette, so the 16-colour copies written at start-up
// look the same.
//
// Build and run (not part of the build; the .ico is committed):
//   g++ -std=c++20 -fPIC make_iclib.cpp -o make_iclib $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make_iclib ../../resources/B_Icon/B_iclib.ico
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

void Put16(QByteArray &b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 2);
}
void Put32(QByteArray &b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 4);
}

QImage Draw(int kind, int n)
{
    struct Kind
    {
        char letter;
        QRgb fill;
        QRgb text;
    };
    static const Kind kinds[] = {
        {'K', qRgb(0x00, 0x00, 0x80), qRgb(0xFF, 0xFF, 0xFF)}, {'M', qRgb(0x00, 0x80, 0x00), qRgb(0xFF, 0xFF, 0xFF)},
        {'T', qRgb(0x80, 0x00, 0x00), qRgb(0xFF, 0xFF, 0xFF)}, {'Z', qRgb(0x80, 0x00, 0x80), qRgb(0xFF, 0xFF, 0xFF)},
        {'I', qRgb(0x00, 0x80, 0x80), qRgb(0xFF, 0xFF, 0xFF)},
    };
    const Kind &k = kinds[kind];
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // The body: a house for the even numbers, a square for the odd, so neighbours differ at a glance.
    p.setPen(QColor(0x00, 0x00, 0x00));
    p.setBrush(QColor(k.fill));
    if (n % 2 == 0) {
        const QPoint roof[] = {{1, 14}, {15, 1}, {16, 1}, {30, 14}, {27, 14}, {27, 30}, {4, 30}, {4, 14}};
        p.drawPolygon(roof, 8);
    } else {
        p.drawRect(2, 2, 27, 27);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(k.text));
    p.drawText(QRect(4, 9, 16, 16), Qt::AlignCenter, QString(QChar(k.letter)));
    // The number on a yellow tag at the lower right.
    const QString num = QString::number(n);
    const int w = num.size() == 1 ? 10 : 15;
    p.setPen(QColor(0x00, 0x00, 0x00));
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawRect(31 - w, 20, w - 1, 11);
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRect(31 - w, 20, w, 12), Qt::AlignCenter, num);
    p.end();
    return img;
}

// One 32-bit entry: the BGRA colour rows and the AND mask, both from the bottom row up.
QByteArray Dib(const QImage &img)
{
    QByteArray b;
    const int w = img.width(), h = img.height();
    Put32(b, 40);
    Put32(b, quint32(w));
    Put32(b, quint32(h * 2));
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, quint32(w * h * 4 + h * 4));
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < 32; ++x) {
            if (qAlpha(img.pixel(x, y)) == 0)
                bits |= 1u << (31 - x);
        }
        const quint32 be = qToBigEndian(bits);
        b.append(reinterpret_cast<const char *>(&be), 4);
    }
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QList<QByteArray> images;
    for (int kind = 0; kind < 5; ++kind) {
        for (int n = 1; n <= 12; ++n)
            images << Dib(Draw(kind, n));
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * images.size();
    for (const QByteArray &d : images) {
        out.append(char(32)).append(char(32)).append(char(0)).append(char(0));
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, quint32(d.size()));
        Put32(out, offset);
        offset += quint32(d.size());
    }
    for (const QByteArray &d : images)
        out += d;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        return 1;
    return 0;
}
