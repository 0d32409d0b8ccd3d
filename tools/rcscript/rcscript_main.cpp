// The resource-script writer of one program: linked with the program's resource table, it writes
// that table as <folder>/<name>.rc (and the files the script names) for the resource compiler of
// the native Windows build.
//
//     rivomat_rcscript <folder> <name> [--icon <id>=<file.ico>]...
//
// --icon takes icon <id>'s images from <file.ico> instead of the table.
#include "rc_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s <folder> <name> [--icon <id>=<file.ico>]...\n", argv[0]);
        return 2;
    }
    try {
        rcscript::Script script = rcscript::MakeScript(ModuleResources, argv[2]);
        for (int i = 3; i + 1 < argc; i += 2) {
            const char* eq = std::strchr(argv[i + 1], '=');
            if (std::strcmp(argv[i], "--icon") != 0 || eq == nullptr) {
                std::fprintf(stderr, "%s: unknown option %s %s\n", argv[0], argv[i], argv[i + 1]);
                return 2;
            }
            const auto id = static_cast<WORD>(std::strtoul(argv[i + 1], nullptr, 10));
            rcscript::ReplaceIcon(script, argv[2], id, ReadFile(eq + 1));
        }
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
