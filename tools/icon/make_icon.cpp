// make_icon MAP.txt... [LARGE.png] OUT.ico
// make_icon --xpm MAP.txt
// Turns the pixel maps of the application icon, one for each size Windows
// asks for, into an .ico file, in the order given, with the large image made
// from one of them (a .png among the arguments) as the last. Each map's size
// is the width of its first row. With --xpm, writes the map to the standard
// output as an XPM image, which ImageMagick reads.
#include "icon_file.h"
#include "pixel_map.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(path + ": cannot open");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

PixelMap ReadMap(const std::string &path) {
    const std::string text = ReadFile(path);
    try {
        return ParsePixelMap(text, DrawnSize(text));
    } catch (const PixelMapError &error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

bool IsPng(const std::string &path) {
    const std::string suffix = ".png";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void WriteIcon(int argc, char **argv) {
    const std::string outPath = argv[argc - 1];
    std::vector<PixelMap> maps;
    std::vector<std::uint8_t> largePng;
    for (int i = 1; i < argc - 1; ++i) {
        if (!IsPng(argv[i])) {
            maps.push_back(ReadMap(argv[i]));
            continue;
        }
        if (!largePng.empty())
            throw std::runtime_error("one large image at most");
        const std::string png = ReadFile(argv[i]);
        largePng.assign(png.begin(), png.end());
    }
    const std::vector<std::uint8_t> icon = BuildIconFile(maps, largePng);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(icon.data()),
              static_cast<std::streamsize>(icon.size()));
    out.close();
    if (!out)
        throw std::runtime_error(outPath + ": cannot write");
}

} // namespace

int main(int argc, char **argv) {
    const bool xpm = argc == 3 && std::string(argv[1]) == "--xpm";
    if (argc < 3 || (std::string(argv[1]) == "--xpm" && !xpm)) {
        std::cerr << "usage: make_icon MAP.txt... [LARGE.png] OUT.ico\n"
                     "       make_icon --xpm MAP.txt\n";
        return 2;
    }
    try {
        if (xpm)
            std::cout << XpmImage(ReadMap(argv[2]));
        else
            WriteIcon(argc, argv);
    } catch (const std::exception &error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
