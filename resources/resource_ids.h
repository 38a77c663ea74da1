#pragma once
// Resource ids shared by qorvix.rc and the code (plain defines: rc.exe and
// windres read this file too).
#define IDI_PROGRAM 129
#define IDI_START_BUTTON 130
