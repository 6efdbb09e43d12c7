// Every identifier of the user interface, shared by the sources and res/somnivo.rc.
#ifndef SOMNIVO_UI_RESOURCE_H
#define SOMNIVO_UI_RESOURCE_H

#define IDI_APPICON 104

// Controls of the settings window.
#define IDC_SUSPEND_EDIT 101
#define IDC_RESUME_EDIT 102
#define IDC_SUSPEND_LABEL 104
#define IDC_RESUME_LABEL 105
#define IDC_MINIMIZE_CHECK 106

// System-menu command of the settings window; its separator carries it too.
#define IDM_ABOUT 0

// Controls of an About window. They count per parent: 106 is also the check box.
#define IDC_ABOUT_NAME 106
#define IDC_ABOUT_AUTHOR 107
#define IDC_ABOUT_COPYRIGHT 108
#define IDC_ABOUT_WEBSITE 109
#define IDC_ABOUT_OK 110

// The notification-area icon and the hiding to it.
#define TRAY_ICON_UID 1
#define WM_TRAYICON 0x8000 /* WM_APP */
#define HIDE_TIMER_ID 1234
#define HIDE_DELAY_MS 50

// The sleep companion's waiting window: its two labels, its Cancel button
// (IDCANCEL, so that Esc presses it), the timer that counts the seconds, and
// the message its worker sends once the sleep has been asked for or given up.
#define IDC_SLEEP_WAIT_TEXT 101
#define IDC_SLEEP_ELAPSED 102
#define ELAPSED_TIMER_ID 1
#define ELAPSED_TIMER_MS 1000
#define WM_SLEEP_DONE 0x8001 /* WM_APP + 1 */

#endif
