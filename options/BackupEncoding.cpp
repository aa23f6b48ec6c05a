#include "options/BackupEncoding.h"

#include <algorithm>

namespace
{
// What reading the bytes as UTF-8 finds.
struct Utf8Scan {
    qint64 validSequences = 0; // characters of two to four bytes that are well formed
    qint64 invalidBytes = 0;   // bytes that start no well-formed character
    qint64 cleanLines = 0;     // lines with a multi-byte character and no invalid byte
    qsizetype firstInvalid = -1;
};

bool isContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 character at `at` (2 to 4), or 0 when none starts there.
int sequenceAt(const unsigned char* p, qsizetype at, qsizetype size)
{
    const unsigned char c = p[at];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c == 0xE0) {
        length = 3;
        low = 0xA0; // shorter forms are overlong
    } else if (c == 0xED) {
        length = 3;
        high = 0x9F; // surrogates
    } else if (c >= 0xE1 && c <= 0xEF) {
        length = 3;
    } else if (c == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
        length = 4;
    } else if (c == 0xF4) {
        length = 4;
        high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > size || !isContinuation(p[at + 1], low, high)) {
        return 0;
    }
    for (int k = 2; k < length; ++k) {
        if (!isContinuation(p[at + k])) {
            return 0;
        }
    }
    return length;
}

Utf8Scan scanUtf8(const QByteArray& bytes)
{
    Utf8Scan scan;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qint64 lineValid = 0;
    qint64 lineInvalid = 0;
    const auto endLine = [&] {
        if (lineValid > 0 && lineInvalid == 0) {
            ++scan.cleanLines;
        }
        lineValid = 0;
        lineInvalid = 0;
    };
    qsizetype at = 0;
    while (at < size) {
        if (p[at] < 0x80) {
            if (p[at] == '\n') {
                endLine();
            }
            ++at;
            continue;
        }
        const int length = sequenceAt(p, at, size);
        if (length > 0) {
            ++scan.validSequences;
            ++lineValid;
            at += length;
            continue;
        }
        if (scan.firstInvalid < 0) {
            scan.firstInvalid = at;
        }
        ++scan.invalidBytes;
        ++lineInvalid;
        ++at;
    }
    endLine();
    return scan;
}
} // namespace

QString DetectBackupEncoding(const QByteArray& bytes, int* damagedLine, bool* sure)
{
    if (sure) {
        *sure = true;
    }
    const Utf8Scan scan = scanUtf8(bytes);
    if (scan.invalidBytes == 0) {
        return QStringLiteral("UTF-8");
    }
    // Letters of a single-byte code page seldom happen to form a well-formed UTF-8 character, and
    // a line of them almost never consists of such characters only; UTF-8 with a damaged byte is
    // full of both. Lone bytes in the continuation range (the code pages' quotes, "ё", "№") are
    // normal in the older backups, so they alone are no sign of damage.
    if (scan.validSequences >= scan.invalidBytes || scan.cleanLines > 0) {
        if (damagedLine) {
            *damagedLine = 1 + int(std::count(bytes.cbegin(), bytes.cbegin() + scan.firstInvalid, '\n'));
        }
        return QString();
    }
    qint64 high = 0;
    qint64 inRuns = 0;
    const auto isHigh = [&](qsizetype i) {
        return i >= 0 && i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0xC0;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isHigh(i)) {
            continue;
        }
        ++high;
        if (isHigh(i - 1) || isHigh(i + 1)) {
            ++inRuns;
        }
    }
    if (sure) {
        *sure = inRuns * 4 <= high || inRuns * 4 >= high * 3;
    }
    return inRuns * 2 > high ? QStringLiteral("windows-1251") : QStringLiteral("windows-1252");
}
