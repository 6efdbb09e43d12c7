// Whether the machine sleeps in Modern Standby (S0 low power idle) rather
// than in classic sleep (S3): there sleep starts when the display goes off,
// and the suspend and resume notices reach only the programs registered for
// them.
#ifndef SOMNIVO_POWER_MODERN_STANDBY_H
#define SOMNIVO_POWER_MODERN_STANDBY_H

// False where the system cannot tell, as before Windows 8.
bool UsesModernStandby();

#endif
