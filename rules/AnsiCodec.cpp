#include "rules/AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace rules {
namespace {

#ifdef Q_OS_WIN
QStringEncoder AnsiEncoder() { return QStringEncoder(QStringConverter::System); }
QStringDecoder AnsiDecoder() { return QStringDecoder(QStringConverter::System); }
#else
QStringEncoder AnsiEncoder() { return QStringEncoder("GBK"); }
QStringDecoder AnsiDecoder() { return QStringDecoder("GBK"); }
#endif

bool IsAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool SurvivesAnsi(QStringView character)
{
    const QByteArray bytes = ToAnsi(character);
    return FromAnsi(bytes) == character;
}

} // namespace

QByteArray ToAnsi(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    QStringEncoder encoder = AnsiEncoder();
    return encoder.encode(text);
}

QString FromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder = AnsiDecoder();
    return decoder.decode(bytes);
}

AnsiLoss FindAnsiLoss(QStringView text)
{
    AnsiLoss loss;
    if (IsAscii(text) || FromAnsi(ToAnsi(text)) == text)
        return loss;
    qsizetype line = 1;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()
                                 && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView character = text.mid(i, width);
        if (text[i] == u'\n')
            ++line;
        else if (text[i].unicode() >= 0x80 && !SurvivesAnsi(character)) {
            if (loss.count++ == 0) {
                loss.firstLine = line;
                loss.firstCharacter = character.toString();
            }
        }
        i += width;
    }
    return loss;
}

QByteArray ToGb18030(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString FromGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.decode(bytes);
}

} // namespace rules
