// The toolkit's application object as the process entry (main.cpp) and the backend start and
// end it. Qt-free, so that the entry needs no toolkit headers.
#pragma once

namespace win32 {

// Creates the toolkit's application object when none exists (tests), with the given program
// name; sets the fonts, the palette, the input filter and the standard control classes.
// Idempotent.
void EnsureApplication(const char* programName = nullptr);
// Destroys every window silently, closes the help viewer and deletes the widgets while the
// application still exists, then deletes the application object if the stand-in made it
// (end of main()).
void ShutdownApplication();

} // namespace win32
