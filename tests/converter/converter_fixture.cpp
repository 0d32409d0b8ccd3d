#include "converter_fixture.h"

// The test program's application object, as the real program has its own.
CQorenApp theApp;
