#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Text files may come from any Windows machine: with a byte order mark, as UTF-8, or in the
// Chinese code page GB18030 (a superset of GBK) that Chinese Windows writes without a mark.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Gb18030 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// A byte order mark decides; without one, valid UTF-8 is UTF-8 and anything else GB18030, so
// text never turns into replacement characters.
DecodedText DecodeText(const QByteArray &bytes);

// Why the bytes cannot be read as text, or empty. Without a byte order mark a NUL byte means
// UTF-16 without its mark, or no text at all: decoding it would give nonsense.
QString UndecodableReason(const QByteArray &bytes);

// The bytes of the text in the given encoding, with its byte order mark where it has one, so a
// file is written back the way it came.
QByteArray EncodeText(const QString &text, TextEncoding encoding);

// One line of a text with its own terminator, so that joining them gives back the text.
struct TextLine {
    QString text;
    QString end;
};

// CR LF, LF and a lone CR each end a line, as they do in files written on any system; a break
// at the very end makes no empty last line.
QList<TextLine> SplitLines(const QString &text);
