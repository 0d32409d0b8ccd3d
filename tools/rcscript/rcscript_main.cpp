// The resource-script writer of one program: linked with the program's resource table, it writes
// that table as <folder>/<name>.rc (and the files the script names) for the resource compiler of
// the native Windows build.
//
//     rivomat_rcscript <folder> <name>
#include "rc_script.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <name>\n", argv[0]);
        return 2;
    }
    try {
        const rcscript::Script script = rcscript::MakeScript(ModuleResources, argv[2]);
        std::string error;
        if (!rcscript::WriteScript(script, argv[1], argv[2], &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
