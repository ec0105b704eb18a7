#pragma once

#include <QByteArray>

// Every byte value, and the line ends of both kinds: a text that must come back byte for byte.
inline QByteArray EveryByte()
{
    QByteArray bytes = "<p>\r\nold\n";
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}
