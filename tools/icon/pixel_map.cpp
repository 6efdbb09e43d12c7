/*
 * Reads the text pixel maps described in pixel_map.h. DrawnSize finds the width of the first row
 * that is not a comment, and ParsePixelMap then checks every such line against that size, turning
 * each character into a palette index or the transparent value and throwing PixelMapError that
 * names the line (and column) of the first fault. Both functions skip '#' lines and drop a
 * trailing '\r' the same way, so they agree on which line is the first row.
 */
#include "pixel_map.h"

#include <sstream>

namespace {

// Returns 0-15 for a hex digit in either case, e.g. 'c' gives 12, and -1 for '.'; every other
// character gives -2, which no pixel can hold and which the caller reports as an error.
int PaletteIndex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c == '.')
        return PixelMap::TRANSPARENT_PIXEL;
    return -2;
}

// Printable ASCII is shown quoted; anything else as its byte number, read through unsigned char so
// that byte 0xC3 reads 195 rather than a negative number.
std::string Describe(char c) {
    if (c >= 0x20 && c < 0x7f)
        return std::string("'") + c + "'";
    std::ostringstream code;
    code << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    return code.str();
}

} // namespace

int DrawnSize(const std::string &text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An empty line counts as a row here, so an empty line before the first row gives a size
        // of 0.
        if (line.empty() || line.front() != '#')
            return static_cast<int>(line.size());
    }
    // Text made only of comments has no row and so gives 0.
    return 0;
}

PixelMap ParsePixelMap(const std::string &text, int size) {
    PixelMap map;
    map.size = size;
    map.pixels.reserve(static_cast<size_t>(size * size));

    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    int rows = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Tolerate files that went through a Windows checkout.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '#')
            continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // An extra row is reported before its width is checked, so its message names the row
        // count.
        if (rows == size)
            throw PixelMapError(where + "more than the " + std::to_string(size) + " rows of a " +
                                std::to_string(size) + "x" + std::to_string(size) + " map");
        if (line.size() != static_cast<size_t>(size))
            throw PixelMapError(where + "row has " + std::to_string(line.size()) +
                                " pixels, expected " + std::to_string(size));
        for (size_t column = 0; column < line.size(); ++column) {
            const int index = PaletteIndex(line[column]);
            if (index == -2)
                throw PixelMapError(where + "unknown pixel " + Describe(line[column]) +
                                    " in column " + std::to_string(column + 1) +
                                    " (use 0-9, A-F for a colour or '.' for transparent)");
            map.pixels.push_back(index);
        }
        ++rows;
    }
    // Too few rows, including none at all, are only found once the text has run out.
    if (rows != size)
        throw PixelMapError("map has " + std::to_string(rows) + " rows, expected " +
                            std::to_string(size));
    return map;
}
