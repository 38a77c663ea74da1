#pragma once
// The about button's way to the maker's web page.

// How the page is opened: ShellExecuteW's arguments after the (absent) owner.
using ShellOpenFunction = void (*)(const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                                   const wchar_t* directory, int showCommand);

// Opens the maker's page through the system's explorer.exe with `open`.
void OpenMakerPageWith(ShellOpenFunction open);

// The about button: opens the maker's web page in the browser.
void OpenMakerPage();
