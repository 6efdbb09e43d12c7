/*
 * Builds Windows icon files from palette-indexed pixel maps and renders a map as XPM text. Each
 * map becomes a 4-bit image over the fixed 16-colour palette plus a 1-bit transparency mask, and
 * an optional PNG is added as a last image whose size is read from its header. BuildIconFile
 * writes the directory first, using ImageBytes to work out each image's offset ahead of time, then
 * writes the images in the same order. The sizes it computes must therefore match the bytes
 * PutImage writes.
 */
#include "icon_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The colours every Windows version shows the same, so the icon cannot come out
// in other colours on another display setting.
constexpr std::array<Rgb, 16> STANDARD_PALETTE = {{
    {0x00, 0x00, 0x00}, // black
    {0x80, 0x00, 0x00}, // dark red
    {0x00, 0x80, 0x00}, // dark green
    {0x80, 0x80, 0x00}, // olive
    {0x00, 0x00, 0x80}, // navy
    {0x80, 0x00, 0x80}, // purple
    {0x00, 0x80, 0x80}, // teal
    {0xC0, 0xC0, 0xC0}, // silver
    {0x80, 0x80, 0x80}, // grey
    {0xFF, 0x00, 0x00}, // red
    {0x00, 0xFF, 0x00}, // lime
    {0xFF, 0xFF, 0x00}, // yellow
    {0x00, 0x00, 0xFF}, // blue
    {0xFF, 0x00, 0xFF}, // fuchsia
    {0x00, 0xFF, 0xFF}, // aqua
    {0xFF, 0xFF, 0xFF}, // white
}};

constexpr int BITS_PER_PIXEL = 4;
constexpr std::uint32_t BITMAP_INFO_HEADER_SIZE = 40;
constexpr std::uint32_t ICON_DIR_SIZE = 6;
constexpr std::uint32_t ICON_DIR_ENTRY_SIZE = 16;
// 64 bytes: each colour takes four bytes, blue, green, red and a zero.
constexpr std::uint32_t PALETTE_BYTES = 4 * STANDARD_PALETTE.size();

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bits) {
    // Example: a 16-pixel row at 4 bits is 64 bits, and (64 + 31) / 32 * 4 gives 8 bytes; at 1 bit
    // it is 16 bits, which rounds up to 4 bytes.
    return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

std::uint32_t ColorBitmapBytes(int size) {
    return RowBytes(size, BITS_PER_PIXEL) * size;
}
std::uint32_t MaskBytes(int size) {
    return RowBytes(size, 1) * size;
}

// For a 32-pixel image: 40 header bytes, 64 palette bytes, 16 * 32 = 512 colour bytes and 4 * 32 =
// 128 mask bytes, 744 in all.
std::uint32_t ImageBytes(int size) {
    return BITMAP_INFO_HEADER_SIZE + PALETTE_BYTES + ColorBitmapBytes(size) + MaskBytes(size);
}

void PutU8(std::vector<std::uint8_t> &out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

// Little-endian: low byte first.
void PutU16(std::vector<std::uint8_t> &out, unsigned value) {
    PutU8(out, value & 0xFF);
    PutU8(out, (value >> 8) & 0xFF);
}

void PutU32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// A PNG starts with its signature and then its header chunk, which gives the width
// and the height as big-endian 32-bit numbers.
constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t PNG_WIDTH_AT = 16;
constexpr size_t PNG_HEIGHT_AT = 20;

std::uint32_t BigEndian32(const std::vector<std::uint8_t> &bytes, size_t at) {
    // The first byte is widened to 32 bits before its shift by 24; the other bytes are shifted
    // after promotion to int.
    return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
           bytes[at + 3];
}

// The size of a square PNG an icon can hold, up to 256; throws otherwise.
unsigned PngSize(const std::vector<std::uint8_t> &png) {
    // At least 24 bytes are needed for the height read to stay in range, and the first eight bytes
    // must match the signature.
    if (png.size() < PNG_HEIGHT_AT + 4 ||
        !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), png.begin()))
        throw std::invalid_argument("the large image is no PNG");
    const std::uint32_t width = BigEndian32(png, PNG_WIDTH_AT);
    // Only a square PNG of 1 to 256 pixels is accepted.
    if (width != BigEndian32(png, PNG_HEIGHT_AT) || width < 1 || width > 256)
        throw std::invalid_argument("cannot store a " + std::to_string(width) + "x" +
                                    std::to_string(BigEndian32(png, PNG_HEIGHT_AT)) +
                                    " PNG in an icon");
    return width;
}

void PutImage(std::vector<std::uint8_t> &out, const PixelMap &map) {
    const int size = map.size;

    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask together.
    PutU32(out, BITMAP_INFO_HEADER_SIZE);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(2 * size));
    PutU16(out, 1);
    PutU16(out, BITS_PER_PIXEL);
    PutU32(out, 0); // BI_RGB
    // Colour bitmap plus mask, which matches ImageBytes less the header and palette.
    PutU32(out, ColorBitmapBytes(size) + MaskBytes(size));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0); // all 16 colours used
    PutU32(out, 0);

    for (const Rgb &colour : STANDARD_PALETTE) {
        PutU8(out, colour.blue);
        PutU8(out, colour.green);
        PutU8(out, colour.red);
        PutU8(out, 0);
    }

    // Both bitmaps are stored bottom row first.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(RowBytes(size, BITS_PER_PIXEL), 0);
        for (int x = 0; x < size; ++x) {
            const int pixel = map.At(x, y);
            // A transparent pixel is written as palette index 0 and only the mask makes it
            // see-through; any other value is used as an index as it stands.
            const unsigned index = pixel == PixelMap::TRANSPARENT_PIXEL ? 0 : pixel;
            // Two pixels per byte, the even x in the high nibble: index 9 at x = 0 gives 0x90, and
            // index 15 at x = 1 then makes it 0x9F.
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(RowBytes(size, 1), 0);
        for (int x = 0; x < size; ++x)
            if (map.At(x, y) == PixelMap::TRANSPARENT_PIXEL)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<std::uint8_t> BuildIconFile(const std::vector<PixelMap> &images,
                                        const std::vector<std::uint8_t> &largePng) {
    // The count includes the PNG when one is given.
    const size_t count = images.size() + (largePng.empty() ? 0 : 1);
    if (images.empty() || count > 0xFFFF)
        throw std::invalid_argument("an icon file holds 1 to 65535 images");
    // The directory keeps a size in one byte, with 0 meaning 256, which only the PNG is.
    for (const PixelMap &map : images)
        if (map.size < 1 || map.size > 255 ||
            map.pixels.size() != static_cast<size_t>(map.size * map.size))
            throw std::invalid_argument("cannot store a " + std::to_string(map.size) + "x" +
                                        std::to_string(map.size) + " image in an icon");

    std::vector<std::uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, static_cast<unsigned>(count));

    // Image data starts after the 6-byte header and one 16-byte entry per image; with two maps and
    // a PNG, the first image is at 6 + 48 = 54.
    std::uint32_t offset = ICON_DIR_SIZE + ICON_DIR_ENTRY_SIZE * static_cast<std::uint32_t>(count);
    for (const PixelMap &map : images) {
        PutU8(out, static_cast<unsigned>(map.size));
        PutU8(out, static_cast<unsigned>(map.size));
        PutU8(out, STANDARD_PALETTE.size());
        PutU8(out, 0);
        PutU16(out, 1);
        PutU16(out, BITS_PER_PIXEL);
        PutU32(out, ImageBytes(map.size));
        PutU32(out, offset);
        offset += ImageBytes(map.size);
    }
    if (!largePng.empty()) {
        const unsigned size = PngSize(largePng);
        // For a 256-pixel PNG, 256 & 0xFF is 0, the directory's way of writing 256.
        PutU8(out, size & 0xFF);
        PutU8(out, size & 0xFF);
        PutU8(out, 0); // no palette
        PutU8(out, 0);
        PutU16(out, 1);
        PutU16(out, 32);
        // The PNG is stored whole, so its entry's length is its byte count, and its offset is the
        // one left after all the bitmap images.
        PutU32(out, static_cast<std::uint32_t>(largePng.size()));
        PutU32(out, offset);
    }
    // Images follow in the order of their entries, because each entry's offset was summed in that
    // order.
    for (const PixelMap &map : images)
        PutImage(out, map);
    out.insert(out.end(), largePng.begin(), largePng.end());
    return out;
}

std::string XpmImage(const PixelMap &map) {
    const char digits[] = "0123456789ABCDEF";
    const std::string size = std::to_string(map.size);
    std::string xpm = "/* XPM */\nstatic char *moon[] = {\n\"" + size + " " + size + " " +
                      std::to_string(STANDARD_PALETTE.size() + 1) + " 1\",\n";
    for (size_t index = 0; index < STANDARD_PALETTE.size(); ++index) {
        const Rgb &colour = STANDARD_PALETTE[index];
        char line[32];
        // Each palette colour is named by its hex digit, so index 10 is written as A.
        std::snprintf(line, sizeof line, "\"%c c #%02X%02X%02X\",\n", digits[index], colour.red,
                      colour.green, colour.blue);
        xpm += line;
    }
    // A dot stands for a transparent pixel.
    xpm += "\". c None\",\n";
    // Unlike the bitmap, the XPM rows go top row first.
    for (int y = 0; y < map.size; ++y) {
        xpm += '"';
        for (int x = 0; x < map.size; ++x) {
            const int pixel = map.At(x, y);
            xpm += pixel == PixelMap::TRANSPARENT_PIXEL ? '.' : digits[pixel];
        }
        // Only the last row leaves out the trailing comma before the closing brace.
        xpm += y + 1 < map.size ? "\",\n" : "\"\n";
    }
    return xpm + "};\n";
}
