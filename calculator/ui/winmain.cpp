// The process entry, called by the stand-in's main(). In a file of its own so that the tests,
// which link the window code as a library, can compile it in and call WinMain as main() does.

#include "rivomat.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    // The command line and the previous instance are ignored. Without a window class or a main
    // window there is nothing to wait for: end with a failure code instead.
    if (!rivomat_register_class(instance))
        return 1;
    if (rivomat_create_window(instance, show_command) == nullptr)
        return 1;
    return rivomat_message_loop();
}
