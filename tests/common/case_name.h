// Names a parameterized case by what it is: "request then announcement"
// becomes RequestThenAnnouncement, so a failure says which case broke.
#ifndef SOMNIVO_TESTS_COMMON_CASE_NAME_H
#define SOMNIVO_TESTS_COMMON_CASE_NAME_H

#include <cctype>
#include <string>

inline std::string CaseName(const std::string &what) {
    std::string name;
    bool wordStart = true;
    for (unsigned char c : what) {
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        wordStart = false;
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `what`.
struct NamedByWhat {
    template <typename Info> std::string operator()(const Info &info) const {
        return CaseName(info.param.what);
    }
};

#endif
