// Loads a DLL by its bare name, as a program without a restricted DLL search
// does: `library_loader NAME` ends with 0 when it was loaded, 1 when not. The
// planting test uses it to learn whether the system it runs on would take a
// planted copy from the program's folder at all.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return LoadLibraryA(argv[1]) ? 0 : 1;
}
