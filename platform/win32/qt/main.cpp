// The process entry of a program on the stand-in: the program defines WinMain and its
// resource table; main() starts the toolkit with the program name only (the command line
// is ignored), pins the numeric locale and runs WinMain.
#include "application.h"
#include "windows.h"
#include "winres.h"

int main(int argc, char** argv) {
    win32::EnsureApplication(argc > 0 ? argv[0] : nullptr);
    SetModuleResources(&ModuleResources);
    char commandLine[] = "";
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
    win32::ShutdownApplication();
    return code;
}
