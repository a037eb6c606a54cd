#pragma once
#include <QString>
#include <functional>
#include <optional>

// The HTML tags the tag window wraps around the selection of a web comment. A support type (0 to 11) is the index
// of its button: 0 太文字 ... 8 文字色 (asks for a colour), 10 改行 (no closing tag), 11 点滅.
class cTagSupport
{
public:
    static constexpr int kTypeCount = 12;
    static constexpr int kColour = 8;
    static constexpr int kLineBreak = 10;
    static constexpr int kBlink = 11;

    // The caption of the type's button; empty outside 0 to 11.
    static QString Caption(int supportType);
    // Whether the button is offered for a text type: 0 the PC web comment (all but 点滅), any other the mobile web
    // comment (文字色, 改行 and 点滅).
    static bool Shown(int supportType, int textType);

    // A colour chosen for 文字色 (0x00BBGGRR), or none when the chooser was cancelled.
    using ColourChooser = std::function<std::optional<quint32>()>;
    // The opening and closing tag of the type. 文字色 asks chooseColour first and gives both empty when it is
    // cancelled (or missing); a type outside 0 to 11 gives both empty.
    static void GetElement(int supportType, const ColourChooser &chooseColour, QString &startEle, QString &endEle);
    // A Windows colour as six lower-case hexadecimal digits red, green, blue (0x0000FF gives "ff0000").
    static QString ColourDigits(quint32 bgr);

    // A text with its selection after a tag pair went around the selection: the same characters stay selected,
    // between the tags; with nothing selected the caret stands between them.
    struct Edit
    {
        QString text;
        int selStart = 0;
        int selLength = 0;
    };
    static Edit Wrap(const QString &text, int selStart, int selLength, const QString &startEle, const QString &endEle);
};
