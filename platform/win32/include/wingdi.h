// Graphics: fonts, text metrics, brushes, stock objects and text output into device contexts.
//
// Part of the window-system API subset (see windows.h).
#pragma once

#include "windef.h"

// ---------------------------------------------------------------------------------------------
// Resources, cursors, icons, GDI
// ---------------------------------------------------------------------------------------------

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define TRANSPARENT 1
#define OPAQUE 2

// ---------------------------------------------------------------------------------------------
// Structures
// ---------------------------------------------------------------------------------------------

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
typedef LPTEXTMETRICA LPTEXTMETRIC;

struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];
};
typedef LOGFONTA* LPLOGFONTA;
typedef LOGFONTA LOGFONT;

#define FW_NORMAL 400
#define FW_BOLD 700

// ---------------------------------------------------------------------------------------------
// Painting and GDI
// ---------------------------------------------------------------------------------------------

// A device context starts with the system font selected (tmAveCharWidth and tmHeight near
// 7 x 16), or the window's font when one was set with WM_SETFONT.
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);

int WINAPI SetBkMode(HDC hdc, int mode);

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);

BOOL WINAPI DeleteObject(HGDIOBJ ho);

HGDIOBJ WINAPI GetStockObject(int i);

HBRUSH WINAPI CreateSolidBrush(COLORREF color);

// The brush tiles the bitmap when it fills a rectangle (e.g. as a class background brush).
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf);

// The names without the A, as the platform's headers define them for programs built without
// UNICODE: code written with them means the same on both.
#define CreateFontIndirect CreateFontIndirectA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextMetrics GetTextMetricsA
#define TextOut TextOutA
