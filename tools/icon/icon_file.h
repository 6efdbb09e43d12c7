// Writes pixel maps as a Windows .ico file of 4-bit images with transparency masks,
// and a large image as the PNG it was made into.
#ifndef SOMNIVO_TOOLS_ICON_ICON_FILE_H
#define SOMNIVO_TOOLS_ICON_ICON_FILE_H

#include "pixel_map.h"

#include <cstdint>
#include <string>
#include <vector>

// One image per map, in the given order, all with the standard 16-colour palette.
// Transparent pixels get colour 0 under a set mask bit, so they leave the screen untouched.
// Then, unless largePng is empty, that PNG as the last image, stored as it is: the form
// in which Windows Vista and later take an image of 256 pixels.
// Throws std::invalid_argument for an empty list, a map size an icon cannot have, or a
// large image that is no PNG of a size an icon can have.
std::vector<std::uint8_t> BuildIconFile(const std::vector<PixelMap> &images,
                                        const std::vector<std::uint8_t> &largePng = {});

// The map as an XPM image in the same palette, for image tools such as ImageMagick.
std::string XpmImage(const PixelMap &map);

#endif
