#pragma once
// Resource ids shared by qorvix.rc and the code (plain defines: rc.exe and
// windres read this file too).
#define IDI_PROGRAM 129      /* program icon: taskbar, Alt+Tab, Explorer */
#define IDI_START_BUTTON 130 /* 16 x 16 icon beside the start button's text */
