/*
 * Gives each test an empty working directory of its own under the system temp folder, at
 * somnivo-tests-<pid>/<suite>.<test>, and returns to the previous directory afterwards. SetUp must
 * run first, because WriteFile and ReadFile take names relative to the current directory and
 * DirectoryEntries lists the current path.
 */
#include "test_directory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

void InFreshDirectory::SetUp() {
    previous_ = fs::current_path();
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // A parameterized test's suite and test names hold '/', such as "Releases/SystemDlls" and
    // "ComeFromSystem32Only/0"; turning each into '_' keeps the test one folder rather than a nest
    // of them.
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps two runs at once, of two builds or two checkouts,
    // out of each other's files.
    directory_ = fs::temp_directory_path() / ("somnivo-tests-" + std::to_string(getpid())) / name;
    // Emptied first, so files left by an earlier test of the same name cannot show up in
    // DirectoryEntries.
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);
}

void InFreshDirectory::TearDown() {
    fs::current_path(previous_);
    // The error_code overloads keep a failed removal from throwing during teardown.
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
    // The process's folder goes too; the next test makes it anew.
    fs::remove(directory_.parent_path(), ignored);
}

void InFreshDirectory::WriteFile(const std::string &name, const std::string &bytes) {
    std::ofstream file(name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string InFreshDirectory::ReadFile(const std::string &name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> InFreshDirectory::DirectoryEntries() {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(fs::current_path()))
        names.push_back(entry.path().filename().string());
    // Sorted, so comparisons do not depend on the order the file system lists entries in.
    std::sort(names.begin(), names.end());
    return names;
}
