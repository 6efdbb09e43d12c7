// make_icon MAP... OUT.ico
// Turns the pixel maps of the application icon, one for each size Windows
// asks for, into an .ico file, in the order given. Each map's size is the
// width of its first row.
#include "icon_file.h"
#include "pixel_map.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

PixelMap ReadMap(const char *path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string(path) + ": cannot open");
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return ParsePixelMap(text.str(), DrawnSize(text.str()));
    } catch (const PixelMapError &error) {
        throw std::runtime_error(std::string(path) + ": " + error.what());
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: make_icon MAP.txt... OUT.ico\n";
        return 2;
    }
    const char *out_path = argv[argc - 1];
    try {
        std::vector<PixelMap> maps;
        for (int i = 1; i < argc - 1; ++i)
            maps.push_back(ReadMap(argv[i]));
        const std::vector<std::uint8_t> icon = BuildIconFile(maps);
        std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(icon.data()),
                  static_cast<std::streamsize>(icon.size()));
        out.close();
        if (!out)
            throw std::runtime_error(std::string(out_path) + ": cannot write");
    } catch (const std::exception &error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
