#pragma once
// The about button's way to the maker's web page.

// How the page is opened: ShellExecuteA's arguments after the (absent) owner.
using ShellOpenFunction = void (*)(const char* operation, const char* file, const char* parameters,
                                   const char* directory, int showCommand);

// Opens the maker's page through the Windows folder's explorer.exe with `open`.
void OpenMakerPageWith(ShellOpenFunction open);
