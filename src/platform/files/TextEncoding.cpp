/*
 * Reads and writes text files in the encoding they came in. DecodeText names the encoding it
 * chose, so EncodeText can write back the same bytes and mark. SplitLines keeps each line's own
 * terminator, so edited lines join back unchanged. UndecodableReason is meant to be asked before
 * decoding, since DecodeText itself never fails.
 */
#include "platform/files/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";
const char Utf16LEBom[] = "\xFF\xFE";
const char Utf16BEBom[] = "\xFE\xFF";

// The decoder is taken by value so a temporary built at the call can be used in a single
// expression.
QString decodeWith(QStringDecoder decoder, QByteArrayView bytes)
{
    return decoder.decode(bytes);
}

}

DecodedText DecodeText(const QByteArray &bytes)
{
    // The mark is cut off before decoding so the text does not begin with U+FEFF; the encoding
    // that is returned remembers to write the mark back.
    if (bytes.startsWith(Utf8Bom))
        return {decodeWith(QStringDecoder(QStringConverter::Utf8), bytes.sliced(3)), TextEncoding::Utf8Bom};
    if (bytes.startsWith(Utf16LEBom))
        return {decodeWith(QStringDecoder(QStringConverter::Utf16LE), bytes.sliced(2)), TextEncoding::Utf16LE};
    if (bytes.startsWith(Utf16BEBom))
        return {decodeWith(QStringDecoder(QStringConverter::Utf16BE), bytes.sliced(2)), TextEncoding::Utf16BE};

    // Stateless keeps nothing back for a later call, so an incomplete sequence at the end also
    // counts as an error and hasError tells whether the whole file is UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, TextEncoding::Utf8};
    return {decodeWith(QStringDecoder("GB18030"), bytes), TextEncoding::Gb18030};
}

QString UndecodableReason(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom) || bytes.startsWith(Utf16LEBom) || bytes.startsWith(Utf16BEBom))
        return QString();
    if (bytes.contains('\0'))
        return QStringLiteral("it holds NUL bytes, as UTF-16 text without a byte order mark does; save it as UTF-8, "
                              "or as UTF-16 with a byte order mark");
    return QString();
}

QByteArray EncodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringEncoder(QStringConverter::Utf8).encode(text);
    case TextEncoding::Utf8Bom:
        return QByteArray(Utf8Bom) + QStringEncoder(QStringConverter::Utf8).encode(text);
    case TextEncoding::Utf16LE:
        return QByteArray(Utf16LEBom) + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case TextEncoding::Utf16BE:
        return QByteArray(Utf16BEBom) + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    case TextEncoding::Gb18030:
        return QStringEncoder("GB18030").encode(text);
    }
    return {};
}

QList<TextLine> SplitLines(const QString &text)
{
    QList<TextLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype textEnd = start;
        while (textEnd < text.size() && text[textEnd] != u'\n' && text[textEnd] != u'\r')
            ++textEnd;
        qsizetype next = textEnd;
        // A CR directly followed by LF is one terminator, but LF then CR is two: "a\n\rb" gives
        // "a", an empty line ending in CR, and "b" with no terminator.
        if (next < text.size() && text[next] == u'\r')
            ++next;
        if (next < text.size() && text[next] == u'\n')
            ++next;
        lines.append({text.sliced(start, textEnd - start), text.sliced(textEnd, next - textEnd)});
        start = next;
    }
    return lines;
}
