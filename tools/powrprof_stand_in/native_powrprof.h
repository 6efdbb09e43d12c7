// A powrprof.dll of the tests' own in the place of the system's, under Wine,
// where the system's is Wine's own. Used by the end-to-end tests and the
// bench, in Wine prefixes of their own.
#ifndef SOMNIVO_TOOLS_NATIVE_POWRPROF_H
#define SOMNIVO_TOOLS_NATIVE_POWRPROF_H

#include <string>

// Wine's load order for the program named so, and nothing else: powrprof
// native first, as Windows takes it. Wine reads WINEDLLOVERRIDES from the
// environment a process inherits from the Unix side, which a program under
// Wine cannot change for its children; it reads this key for every process
// it starts. Windows reads neither. Removed again at the end.
class NativePowrprofFirst {
  public:
    explicit NativePowrprofFirst(const std::string &exeName);
    ~NativePowrprofFirst();
    NativePowrprofFirst(const NativePowrprofFirst &) = delete;
    NativePowrprofFirst &operator=(const NativePowrprofFirst &) = delete;
    bool Set() const { return set_; }

  private:
    std::string key_;
    bool set_ = false;
};

// The DLL at standIn as System32's powrprof.dll for the program named so:
// the file Wine keeps there in its stead is set aside and put back at the
// end, also when a run before ended without putting it back.
class StandInPowrprof {
  public:
    StandInPowrprof(const std::string &standIn, const std::string &exeName);
    ~StandInPowrprof();
    StandInPowrprof(const StandInPowrprof &) = delete;
    StandInPowrprof &operator=(const StandInPowrprof &) = delete;
    bool Installed() const { return installed_; }

  private:
    NativePowrprofFirst nativeFirst_;
    std::string system32Copy_;
    std::string setAside_;
    bool installed_ = false;
};

#endif
