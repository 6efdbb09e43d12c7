#include "icon_file.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The colours every Windows version shows the same, so the icon cannot come out
// in other colours on another display setting.
constexpr std::array<Rgb, 16> standard_palette = {{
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

constexpr int bits_per_pixel = 4;
constexpr std::uint32_t bitmap_info_header_size = 40;
constexpr std::uint32_t icon_dir_size = 6;
constexpr std::uint32_t icon_dir_entry_size = 16;
constexpr std::uint32_t palette_bytes = 4 * standard_palette.size();

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bits) {
    return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

std::uint32_t ColorBitmapBytes(int size) {
    return RowBytes(size, bits_per_pixel) * size;
}
std::uint32_t MaskBytes(int size) {
    return RowBytes(size, 1) * size;
}

std::uint32_t ImageBytes(int size) {
    return bitmap_info_header_size + palette_bytes + ColorBitmapBytes(size) + MaskBytes(size);
}

void PutU8(std::vector<std::uint8_t> &out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU16(std::vector<std::uint8_t> &out, unsigned value) {
    PutU8(out, value & 0xFF);
    PutU8(out, (value >> 8) & 0xFF);
}

void PutU32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutImage(std::vector<std::uint8_t> &out, const PixelMap &map) {
    const int size = map.size;

    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask together.
    PutU32(out, bitmap_info_header_size);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(2 * size));
    PutU16(out, 1);
    PutU16(out, bits_per_pixel);
    PutU32(out, 0); // BI_RGB
    PutU32(out, ColorBitmapBytes(size) + MaskBytes(size));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0); // all 16 colours used
    PutU32(out, 0);

    for (const Rgb &colour : standard_palette) {
        PutU8(out, colour.blue);
        PutU8(out, colour.green);
        PutU8(out, colour.red);
        PutU8(out, 0);
    }

    // Both bitmaps are stored bottom row first.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(RowBytes(size, bits_per_pixel), 0);
        for (int x = 0; x < size; ++x) {
            const int pixel = map.at(x, y);
            const unsigned index = pixel == PixelMap::transparent ? 0 : pixel;
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(RowBytes(size, 1), 0);
        for (int x = 0; x < size; ++x)
            if (map.at(x, y) == PixelMap::transparent)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<std::uint8_t> BuildIconFile(const std::vector<PixelMap> &images) {
    // The directory keeps a size in one byte, with 0 meaning 256; nothing here needs that large.
    if (images.empty() || images.size() > 0xFFFF)
        throw std::invalid_argument("an icon file holds 1 to 65535 images");
    for (const PixelMap &map : images)
        if (map.size < 1 || map.size > 255 ||
            map.pixels.size() != static_cast<size_t>(map.size * map.size))
            throw std::invalid_argument("cannot store a " + std::to_string(map.size) + "x" +
                                        std::to_string(map.size) + " image in an icon");

    std::vector<std::uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, static_cast<unsigned>(images.size()));

    std::uint32_t offset =
        icon_dir_size + icon_dir_entry_size * static_cast<std::uint32_t>(images.size());
    for (const PixelMap &map : images) {
        PutU8(out, static_cast<unsigned>(map.size));
        PutU8(out, static_cast<unsigned>(map.size));
        PutU8(out, standard_palette.size());
        PutU8(out, 0);
        PutU16(out, 1);
        PutU16(out, bits_per_pixel);
        PutU32(out, ImageBytes(map.size));
        PutU32(out, offset);
        offset += ImageBytes(map.size);
    }
    for (const PixelMap &map : images)
        PutImage(out, map);
    return out;
}
