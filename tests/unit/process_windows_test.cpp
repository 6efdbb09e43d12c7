// The search for a process's windows that the driver, the message-box watch
// and the bench rely on: by process, exact class and, when given, exact title.
#include "process_windows.h"

#include <gtest/gtest.h>

namespace {

const char CLASS_NAME[] = "ProcessWindowsTestClass";

// Each test gets two top-level windows of one class made by this process, and destroys them after
// the test.
class ProcessWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = CLASS_NAME;
        RegisterClassA(&windowClass);
        first = Create("First");
        second = Create("Second");
        ASSERT_TRUE(first && second);
    }

    void TearDown() override {
        DestroyWindow(first);
        DestroyWindow(second);
    }

    // WS_VISIBLE is not given, so these windows are never shown.
    static HWND Create(const char *title) {
        return CreateWindowExA(0, CLASS_NAME, title, WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }

    // Counts occurrences instead of testing membership, so a window listed twice fails the check.
    static size_t Count(const std::vector<HWND> &windows, HWND window) {
        size_t count = 0;
        for (HWND found : windows)
            count += found == window;
        return count;
    }

    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(ProcessWindows, AClassFindsEveryWindowOfItHiddenOrNot) {
    std::vector<HWND> found = TopLevelWindows(GetCurrentProcessId(), CLASS_NAME);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(Count(found, first), 1u);
    EXPECT_EQ(Count(found, second), 1u);
}

TEST_F(ProcessWindows, ATitleNarrowsTheSearchToExactlyThatTitle) {
    EXPECT_EQ(TopLevelWindows(GetCurrentProcessId(), CLASS_NAME, "Second"),
              std::vector<HWND>{second});
    // The whole title must match: a prefix finds nothing, and an empty title matches neither
    // titled window.
    EXPECT_TRUE(TopLevelWindows(GetCurrentProcessId(), CLASS_NAME, "Secon").empty());
    EXPECT_TRUE(TopLevelWindows(GetCurrentProcessId(), CLASS_NAME, "").empty());
}

TEST_F(ProcessWindows, AnotherClassOrProcessFindsNone) {
    // A class name one letter short finds nothing, and so does another process id with the right
    // class.
    EXPECT_TRUE(TopLevelWindows(GetCurrentProcessId(), "ProcessWindowsTestClas").empty());
    EXPECT_TRUE(TopLevelWindows(GetCurrentProcessId() + 4, CLASS_NAME).empty());
}

TEST_F(ProcessWindows, AWindowWithoutAnIconControlHasNone) {
    // A plain window with no child controls has no icon control to return.
    EXPECT_EQ(MessageBoxIconControl(first), nullptr);
}

} // namespace
