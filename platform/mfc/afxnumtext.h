// Number texts of the data exchange: how a double is written into a field and which field texts
// read as one. Free of any window system (part of mfc_core); afxext.h includes it for program
// code.
#pragma once

#include "afx.h"

// Text for a double as the platform's "%.*g" with precision 15 writes it: a three-digit
// exponent (1e+020), "." as the decimal point whatever the locale. Every text it gives for a
// finite double is accepted by AfxReadDouble: the few doubles whose 15 digits would overflow
// are written as the largest readable magnitude, 1.79769313486231e+308 with their sign;
// negative zero and NaN as 0. An infinity (an overflow) is "inf" or "-inf", which
// AfxReadDouble refuses and DDX_Text reads back only while the field still shows it.
CString AfxFormatDouble(double value);
// Reads a double from text as the dialog data exchange does: the whole text, blanks and tabs
// around one decimal number (no hexadecimal, infinity or NaN words), the locale ignored.
// A number too small for a double reads as the nearest double, a subnormal or zero (0.5e-400
// gives 0). Rejected: anything else around the number, a value too large for a double (1e999),
// and a zero value whose text does not start with the digit 0 (-0, .0, 1e-400). FALSE when
// rejected; *pValue is then unchanged.
BOOL AfxReadDouble(LPCSTR lpszText, double* pValue);
