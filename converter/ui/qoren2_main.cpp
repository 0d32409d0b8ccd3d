// The converter's one application object; the framework's entry (WinMain) runs it.
#include "qoren_app.h"

CQorenApp theApp;
