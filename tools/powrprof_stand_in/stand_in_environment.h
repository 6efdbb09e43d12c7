// What the stand-in powrprof.dll reads from the environment it inherits, set
// by the tests and the bench that start its callers.
#ifndef SOMNIVO_TOOLS_STAND_IN_ENVIRONMENT_H
#define SOMNIVO_TOOLS_STAND_IN_ENVIRONMENT_H

// The file each call appends its line to.
#define STAND_IN_LOG_VARIABLE "SOMNIVO_STAND_IN_LOG"
// An error number: the call fails with it.
#define STAND_IN_FAIL_VARIABLE "SOMNIVO_STAND_IN_FAIL"
// When set, GetPwrCapabilities tells of a Modern Standby machine.
#define STAND_IN_MODERN_STANDBY_VARIABLE "SOMNIVO_STAND_IN_MODERN_STANDBY"

#endif
