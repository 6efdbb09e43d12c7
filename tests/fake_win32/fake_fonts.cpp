// The fonts' part of the fake: the stock font as the system's DPI makes it,
// fonts the program makes and deletes, and text measured in the font of a
// device context.
#include "fake_state.h"

#include <string.h>

namespace fake {

namespace {

// The height of the stock font at 96 DPI, which SetTextWidth's widths are for.
const int STOCK_HEIGHT_AT_96 = 11;

LOGFONTA FontOf(HGDIOBJ object) {
    auto made = state().fonts.find(object);
    return made != state().fonts.end() ? made->second : StockFont();
}

} // namespace

LOGFONTA StockFont() {
    LOGFONTA look;
    memset(&look, 0, sizeof look);
    // As the system rounds: a half away from zero.
    look.lfHeight = -((STOCK_HEIGHT_AT_96 * state().systemDpi + 48) / 96);
    look.lfWeight = 400;
    strcpy(look.lfFaceName, "MS Shell Dlg");
    return look;
}

void SetTextWidth(const std::string &text, int pixels) {
    state().textWidths[text] = pixels;
}

int FontsDeletedInUse() {
    return state().fontsDeletedInUse;
}

std::vector<std::string> LiveFonts() {
    std::vector<std::string> names;
    for (const auto &font : state().fonts)
        names.push_back(Name(font.first));
    return names;
}

} // namespace fake

using namespace fake;

HGDIOBJ GetStockObject(int object) {
    Record("GetStockObject", Named(object, {{DEFAULT_GUI_FONT, "DEFAULT_GUI_FONT"}}));
    return SharedHandle("DEFAULT_GUI_FONT");
}

int GetObjectA(HGDIOBJ object, int bytes, LPVOID buffer) {
    Record("GetObjectA", object, bytes, Presence{buffer != nullptr, "buffer"});
    if (bytes < static_cast<int>(sizeof(LOGFONTA)) || !buffer)
        return 0;
    LOGFONTA look = FontOf(object);
    memcpy(buffer, &look, sizeof look);
    return sizeof look;
}

HFONT CreateFontIndirectA(const LOGFONTA *look) {
    Record("CreateFontIndirectA", Field("lfHeight", look->lfHeight),
           Field("lfWeight", look->lfWeight), Field("lfFaceName", look->lfFaceName));
    HFONT font = reinterpret_cast<HFONT>(NewHandle(NumberedName(HandleKind::Font)));
    state().fonts[font] = *look;
    return font;
}

// The platform deletes a font a window still uses all the same, and the
// window draws its text with a handle that is no longer a font.
BOOL DeleteObject(HGDIOBJ object) {
    Record("DeleteObject", object);
    for (const auto &window : state().windows)
        if (!window.second.destroyed && window.second.font == object)
            ++state().fontsDeletedInUse;
    return state().fonts.erase(object) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
    Record("SelectObject", context, object);
    auto &selected = state().selected[context];
    HGDIOBJ previous = selected ? selected : SharedHandle("SYSTEM_FONT");
    selected = object;
    return previous;
}

BOOL GetTextExtentPoint32A(HDC context, LPCSTR text, int length, SIZE *size) {
    std::string measured(text, static_cast<size_t>(length));
    Record("GetTextExtentPoint32A", context, measured.c_str(), length);
    auto set = state().textWidths.find(measured);
    int atStockHeight = set != state().textWidths.end() ? set->second : 4 * length;
    int height = static_cast<int>(FontOf(state().selected[context]).lfHeight);
    height = height < 0 ? -height : height;
    size->cx = (atStockHeight * height + STOCK_HEIGHT_AT_96 / 2) / STOCK_HEIGHT_AT_96;
    size->cy = height;
    return TRUE;
}
