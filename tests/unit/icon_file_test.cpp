// The icon generator, and the committed res/somnivo.ico that it must have made.
// The icon is decoded here by hand, following the .ico layout, rather than with the
// generator's own code, so a mistake there cannot hide itself; its PNG image is
// decoded by ImageMagick.
#include "icon_file.h"
#include "pixel_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string RES_DIR = SOMNIVO_RES_DIR;

std::string ReadTextFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> ReadBytes(const std::string &path) {
    const std::string text = ReadTextFile(path);
    return {text.begin(), text.end()};
}

unsigned U8(const std::vector<std::uint8_t> &bytes, size_t at) {
    return bytes.at(at);
}

unsigned U16(const std::vector<std::uint8_t> &bytes, size_t at) {
    return U8(bytes, at) | U8(bytes, at + 1) << 8;
}

std::uint32_t U32(const std::vector<std::uint8_t> &bytes, size_t at) {
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// The rows of a drawing as the person wrote them, comments left out.
std::vector<std::string> DrawingRows(const std::string &path) {
    std::istringstream lines(ReadTextFile(path));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] != '#')
            rows.push_back(line);
    }
    return rows;
}

// Windows' 16 standard colours as 0xRRGGBB, in palette order.
constexpr std::array<std::uint32_t, 16> STANDARD_COLOURS = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct CommittedImage {
    unsigned size;
    const char *drawing;
};
// The sizes Windows asks for at 100 %, 125 %, 150 % and 200 %, small and large.
constexpr CommittedImage COMMITTED_IMAGES[] = {
    {16, "moon-16.txt"}, {20, "moon-20.txt"}, {24, "moon-24.txt"}, {32, "moon-32.txt"},
    {40, "moon-40.txt"}, {48, "moon-48.txt"}, {64, "moon-64.txt"}};
constexpr size_t IMAGE_COUNT = sizeof COMMITTED_IMAGES / sizeof COMMITTED_IMAGES[0];
// Then the 256-pixel image, for Explorer's large views, made from the largest drawing.
constexpr unsigned LARGE_SIZE = 256;
constexpr const char *LARGE_DRAWING = "moon-64.txt";

constexpr size_t ICON_DIR_BYTES = 6;
constexpr size_t ENTRY_BYTES = 16;
constexpr size_t INFO_HEADER_BYTES = 40;
constexpr size_t PALETTE_BYTES = 16 * 4;

// Bitmap rows are padded to whole 4-byte words: two pixels a byte in the
// colour bitmap, eight in the mask.
size_t ColourRowBytes(size_t size) {
    return (size * 4 + 31) / 32 * 4;
}
size_t MaskRowBytes(size_t size) {
    return (size + 31) / 32 * 4;
}

// The directory entry of the image after the drawn ones: the PNG's bytes.
std::vector<std::uint8_t> LargeImage(const std::vector<std::uint8_t> &ico) {
    const size_t entry = ICON_DIR_BYTES + IMAGE_COUNT * ENTRY_BYTES;
    const size_t size = U32(ico, entry + 8);
    const size_t offset = U32(ico, entry + 12);
    if (offset + size > ico.size()) {
        ADD_FAILURE() << "the large image runs past the end of the file";
        return {};
    }
    return {ico.begin() + offset, ico.begin() + offset + size};
}

// A file of its own, in a directory of its own, gone at the end of the test.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string &name) {
        char directory[] = "/tmp/icon-test-XXXXXX";
        directory_ = mkdtemp(directory) ? directory : "/tmp";
        path_ = directory_ + "/" + name;
    }
    ~TemporaryFile() {
        std::remove(path_.c_str());
        rmdir(directory_.c_str());
    }
    const std::string &Path() const { return path_; }

  private:
    std::string directory_;
    std::string path_;
};

// What a shell command writes to its standard output.
std::string OutputOf(const std::string &command) {
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The pixels of an image file as ImageMagick reads them: red, green, blue and
// alpha, a byte each, row after row from the top.
std::string RgbaPixels(const std::string &path) {
    return OutputOf("convert '" + path + "' -depth 8 rgba:-");
}

} // namespace

// The drawn images byte for byte; the large image is checked by its pixels below.
TEST(CommittedIcon, IsWhatTheDrawingsMake) {
    std::vector<PixelMap> maps;
    for (const CommittedImage &image : COMMITTED_IMAGES)
        maps.push_back(ParsePixelMap(ReadTextFile(RES_DIR + "/" + image.drawing),
                                     static_cast<int>(image.size)));
    const std::vector<std::uint8_t> committed = ReadBytes(RES_DIR + "/somnivo.ico");
    ASSERT_GE(committed.size(), ICON_DIR_BYTES + (IMAGE_COUNT + 1) * ENTRY_BYTES);
    const std::vector<std::uint8_t> built = BuildIconFile(maps, LargeImage(committed));

    size_t firstDifference = 0;
    while (firstDifference < built.size() && firstDifference < committed.size() &&
           built[firstDifference] == committed[firstDifference])
        ++firstDifference;
    EXPECT_TRUE(built == committed)
        << "res/somnivo.ico (" << committed.size() << " bytes) is not what res/moon-*.txt make ("
        << built.size() << " bytes), first difference at byte " << firstDifference
        << "; rebuild it with the host build's update_icon target";
}

TEST(CommittedIcon, DirectoryListsOneFourBitImagePerDrawingThenTheLargePng) {
    const std::vector<std::uint8_t> ico = ReadBytes(RES_DIR + "/somnivo.ico");
    ASSERT_GE(ico.size(), ICON_DIR_BYTES + (IMAGE_COUNT + 1) * ENTRY_BYTES);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u) << "type 1 is an icon";
    ASSERT_EQ(U16(ico, 4), IMAGE_COUNT + 1);

    // The images follow the directory back to back, up to the end of the file.
    size_t nextImage = ICON_DIR_BYTES + (IMAGE_COUNT + 1) * ENTRY_BYTES;
    for (size_t i = 0; i < IMAGE_COUNT; ++i) {
        const unsigned size = COMMITTED_IMAGES[i].size;
        SCOPED_TRACE("image " + std::to_string(size) + "x" + std::to_string(size));
        const size_t entry = ICON_DIR_BYTES + i * ENTRY_BYTES;
        EXPECT_EQ(U8(ico, entry), size);
        EXPECT_EQ(U8(ico, entry + 1), size);
        EXPECT_EQ(U8(ico, entry + 2), 16u) << "colour count";
        EXPECT_EQ(U8(ico, entry + 3), 0u);
        EXPECT_EQ(U16(ico, entry + 4), 1u) << "planes";
        EXPECT_EQ(U16(ico, entry + 6), 4u) << "bits per pixel";
        const size_t imageBytes =
            INFO_HEADER_BYTES + PALETTE_BYTES + size * (ColourRowBytes(size) + MaskRowBytes(size));
        EXPECT_EQ(U32(ico, entry + 8), imageBytes);
        EXPECT_EQ(U32(ico, entry + 12), nextImage);
        nextImage += imageBytes;
    }
    // A size of 256 is stored as 0; a PNG keeps its colours in itself.
    const size_t large = ICON_DIR_BYTES + IMAGE_COUNT * ENTRY_BYTES;
    EXPECT_EQ(U8(ico, large), 0u);
    EXPECT_EQ(U8(ico, large + 1), 0u);
    EXPECT_EQ(U8(ico, large + 2), 0u) << "colour count";
    EXPECT_EQ(U8(ico, large + 3), 0u);
    EXPECT_EQ(U16(ico, large + 4), 1u) << "planes";
    EXPECT_EQ(U16(ico, large + 6), 32u) << "bits per pixel";
    EXPECT_EQ(U32(ico, large + 12), nextImage);
    nextImage += U32(ico, large + 8);
    EXPECT_EQ(nextImage, ico.size());
}

// As Windows takes it: a PNG of 256 by 256 pixels, 8 bits each of red, green,
// blue and alpha.
TEST(CommittedIcon, LargeImageIsA256PixelRgbaPng) {
    const std::vector<std::uint8_t> png = LargeImage(ReadBytes(RES_DIR + "/somnivo.ico"));
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    const auto bigEndian = [&](size_t at) {
        return U8(png, at) << 24 | U8(png, at + 1) << 16 | U8(png, at + 2) << 8 | U8(png, at + 3);
    };
    EXPECT_EQ(bigEndian(16), LARGE_SIZE) << "width";
    EXPECT_EQ(bigEndian(20), LARGE_SIZE) << "height";
    EXPECT_EQ(U8(png, 24), 8u) << "bit depth";
    EXPECT_EQ(U8(png, 25), 6u) << "colour type: RGB with alpha";
}

// Whether a pixel of an image shows what the drawing has at a place: the
// colour of the standard palette, or full transparency.
bool Shows(const unsigned char *rgba, char drawn) {
    if (drawn == '.')
        return rgba[3] == 0;
    const std::uint32_t rgb = rgba[0] << 16 | rgba[1] << 8 | rgba[2];
    return rgba[3] == 255 &&
           rgb == STANDARD_COLOURS[std::stoul(std::string(1, drawn), nullptr, 16)];
}

// The pixels of the committed icon's large image.
std::string CommittedLargePixels() {
    const std::vector<std::uint8_t> png = LargeImage(ReadBytes(RES_DIR + "/somnivo.ico"));
    TemporaryFile file("committed.png");
    std::ofstream(file.Path(), std::ios::binary)
        .write(reinterpret_cast<const char *>(png.data()),
               static_cast<std::streamsize>(png.size()));
    return RgbaPixels(file.Path());
}

// Enlarged, each pixel shows a pixel of the drawing at most two steps away
// from the one it enlarges.
TEST(CommittedIcon, LargeImageShowsTheLargestDrawing) {
    const std::string pixels = CommittedLargePixels();
    ASSERT_EQ(pixels.size(), LARGE_SIZE * LARGE_SIZE * 4);
    const std::vector<std::string> rows = DrawingRows(RES_DIR + "/" + LARGE_DRAWING);
    const int drawn = static_cast<int>(rows.size());
    const int scale = static_cast<int>(LARGE_SIZE) / drawn;

    int wrongPixels = 0;
    std::string firstWrong;
    for (int y = 0; y < static_cast<int>(LARGE_SIZE); ++y) {
        for (int x = 0; x < static_cast<int>(LARGE_SIZE); ++x) {
            const unsigned char *rgba =
                reinterpret_cast<const unsigned char *>(&pixels[(y * LARGE_SIZE + x) * 4]);
            bool shown = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int sx = x / scale + dx;
                    const int sy = y / scale + dy;
                    if (std::abs(dx) + std::abs(dy) <= 2 && sx >= 0 && sy >= 0 && sx < drawn &&
                        sy < drawn)
                        shown = shown || Shows(rgba, rows[sy][sx]);
                }
            if (!shown && wrongPixels++ == 0)
                firstWrong = "x=" + std::to_string(x) + " y=" + std::to_string(y);
        }
    }
    EXPECT_EQ(wrongPixels, 0) << "first at " << firstWrong;
}

// The committed image is the one the drawing makes now: an edit of the drawing
// needs the update_icon target.
TEST(CommittedIcon, LargeImageIsWhatTheDrawingMakesNow) {
    TemporaryFile made("made.png");
    ASSERT_EQ(std::system((std::string(LARGE_IMAGE_SCRIPT) + " '" + MAKE_ICON + "' '" + RES_DIR +
                           "/" + LARGE_DRAWING + "' '" + made.Path() + "'")
                              .c_str()),
              0);
    const std::string madePixels = RgbaPixels(made.Path());
    ASSERT_EQ(madePixels.size(), LARGE_SIZE * LARGE_SIZE * 4);
    EXPECT_TRUE(CommittedLargePixels() == madePixels)
        << "res/somnivo.ico's large image is not what res/" << LARGE_DRAWING
        << " makes; rebuild it with the host build's update_icon target";
}

TEST(CommittedIcon, ImagesShowTheDrawingsInTheStandardPalette) {
    const std::vector<std::uint8_t> ico = ReadBytes(RES_DIR + "/somnivo.ico");
    ASSERT_EQ(U16(ico, 4), IMAGE_COUNT + 1);

    for (size_t i = 0; i < IMAGE_COUNT; ++i) {
        const unsigned size = COMMITTED_IMAGES[i].size;
        SCOPED_TRACE(COMMITTED_IMAGES[i].drawing);
        const size_t image = U32(ico, ICON_DIR_BYTES + i * ENTRY_BYTES + 12);
        ASSERT_LE(image + INFO_HEADER_BYTES + PALETTE_BYTES +
                      size * (ColourRowBytes(size) + MaskRowBytes(size)),
                  ico.size());

        // BITMAPINFOHEADER: the height counts the colour bitmap and the mask.
        EXPECT_EQ(U32(ico, image), INFO_HEADER_BYTES);
        EXPECT_EQ(U32(ico, image + 4), size);
        EXPECT_EQ(U32(ico, image + 8), 2 * size);
        EXPECT_EQ(U16(ico, image + 12), 1u) << "planes";
        EXPECT_EQ(U16(ico, image + 14), 4u) << "bits per pixel";
        EXPECT_EQ(U32(ico, image + 16), 0u) << "uncompressed";
        const std::uint32_t coloursUsed = U32(ico, image + 32);
        EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 16) << coloursUsed;

        // The palette holds blue, green, red and a zero byte per colour.
        const size_t palette = image + INFO_HEADER_BYTES;
        for (size_t c = 0; c < STANDARD_COLOURS.size(); ++c) {
            const std::uint32_t rgb = static_cast<std::uint32_t>(ico[palette + 4 * c + 2]) << 16 |
                                      ico[palette + 4 * c + 1] << 8 | ico[palette + 4 * c];
            EXPECT_EQ(rgb, STANDARD_COLOURS[c]) << "palette entry " << c;
            EXPECT_EQ(U8(ico, palette + 4 * c + 3), 0u) << "palette entry " << c;
        }

        // Both bitmaps store the bottom row first. A transparent pixel is colour 0
        // under a set mask bit, so drawing it leaves the screen as it was.
        const std::vector<std::string> rows =
            DrawingRows(RES_DIR + "/" + COMMITTED_IMAGES[i].drawing);
        ASSERT_EQ(rows.size(), size);
        const size_t colourBitmap = palette + PALETTE_BYTES;
        const size_t mask = colourBitmap + size * ColourRowBytes(size);
        int wrongPixels = 0;
        std::string firstWrong;
        for (unsigned y = 0; y < size; ++y) {
            ASSERT_EQ(rows[y].size(), size);
            const size_t storedRow = size - 1 - y;
            for (unsigned x = 0; x < size; ++x) {
                const std::uint8_t pair =
                    ico[colourBitmap + storedRow * ColourRowBytes(size) + x / 2];
                const unsigned colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
                const bool masked =
                    ico[mask + storedRow * MaskRowBytes(size) + x / 8] >> (7 - x % 8) & 1;
                const char drawn = rows[y][x];
                const bool transparent = drawn == '.';
                const unsigned expectedColour =
                    transparent ? 0 : std::stoul(std::string(1, drawn), nullptr, 16);
                if (masked != transparent || colour != expectedColour) {
                    if (wrongPixels++ == 0)
                        firstWrong = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                                     ": drawn '" + drawn + "', stored colour " +
                                     std::to_string(colour) + (masked ? " masked" : " unmasked");
                }
            }
        }
        EXPECT_EQ(wrongPixels, 0) << "first at " << firstWrong;
    }
}

TEST(IconFile, StoresRowsBottomUpWithTheLeftPixelInTheHighNibble) {
    // Only the two leftmost pixels of the top row are drawn.
    std::string text = "9C" + std::string(14, '.') + "\n";
    for (int row = 1; row < 16; ++row)
        text += std::string(16, '.') + "\n";
    const std::vector<std::uint8_t> ico = BuildIconFile({ParsePixelMap(text, 16)});

    const size_t colourBitmap = ICON_DIR_BYTES + ENTRY_BYTES + INFO_HEADER_BYTES + PALETTE_BYTES;
    const size_t mask = colourBitmap + 16 * 8;
    ASSERT_EQ(ico.size(), mask + 16 * 4);
    const size_t topRow = 15;
    EXPECT_EQ(U8(ico, colourBitmap + topRow * 8), 0x9Cu);
    EXPECT_EQ(U8(ico, mask + topRow * 4), 0x3Fu) << "the two leftmost mask bits clear";
    EXPECT_EQ(U8(ico, mask + topRow * 4 + 1), 0xFFu);
    EXPECT_EQ(U8(ico, colourBitmap), 0x00u) << "bottom row is transparent";
    EXPECT_EQ(U8(ico, mask), 0xFFu) << "bottom row is transparent";
}

// The start of a PNG: its signature and the header chunk with the size.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(value >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0});
    return png;
}

TEST(IconFile, RefusesALargeImageAnIconCannotHold) {
    const PixelMap map = ParsePixelMap("9\n", 1);
    struct Case {
        const char *what;
        std::vector<std::uint8_t> png;
    };
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    gif.resize(40);
    const Case cases[] = {
        {"no PNG", gif},
        {"not square", PngHeader(256, 128)},
        {"larger than 256", PngHeader(512, 512)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(BuildIconFile({map}, c.png), std::invalid_argument);
    }
    const std::vector<std::uint8_t> ico = BuildIconFile({map}, PngHeader(256, 256));
    EXPECT_EQ(U16(ico, 4), 2u);
    EXPECT_EQ(U8(ico, ICON_DIR_BYTES + ENTRY_BYTES), 0u) << "256 is stored as 0";
    EXPECT_EQ(std::vector<std::uint8_t>(ico.end() - 29, ico.end()), PngHeader(256, 256))
        << "the PNG is stored as it is, last";
}

TEST(PixelMap, ReadsColoursTransparencyAndComments) {
    const PixelMap map = ParsePixelMap("# a comment\r\n0f.\r\n#another\nA.9\n..5", 3);
    EXPECT_EQ(map.size, 3);
    const int t = PixelMap::TRANSPARENT_PIXEL;
    EXPECT_EQ(map.pixels, (std::vector<int>{0, 15, t, 10, t, 9, t, t, 5}));
}

TEST(PixelMap, RejectsMalformedMaps) {
    struct Case {
        const char *what;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"short row", "...\n..\n...\n", "line 2: row has 2 pixels, expected 3"},
        {"long row", "# 3x3\n...\n...\n....\n", "line 4: row has 4 pixels, expected 3"},
        {"empty line", "...\n\n...\n", "line 2: row has 0 pixels, expected 3"},
        {"unknown pixel", "...\n.G.\n...\n", "line 2: unknown pixel 'G' in column 2"},
        {"space for transparent", "...\n...\n.. \n", "line 3: unknown pixel ' ' in column 3"},
        {"too few rows", "...\n...\n# no third row\n", "map has 2 rows, expected 3"},
        {"too many rows", "...\n...\n...\n...\n", "line 4: more than the 3 rows"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParsePixelMap(c.text, 3);
            ADD_FAILURE() << "accepted";
        } catch (const PixelMapError &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "message: " << error.what();
        }
    }
}
