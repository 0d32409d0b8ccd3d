// Resource and command ids of Rivomat. Menu items and keypad buttons both arrive as WM_COMMAND
// with these ids; the keypad's ids minus 300 are the buttons' slots in the Keypad table, except
// the point, whose slot is 16.
#pragma once

// Resources
#define IDR_MAINMENU 7333
#define IDB_BACKGROUND 104
#define IDI_RIVOMAT 105

// Menu commands
#define IDM_BINARY 40001
#define IDM_OCTAL 40002
#define IDM_DECIMAL 40003
#define IDM_HEXADECIMAL 40004
#define IDM_ABOUT 40005
#define IDM_EXIT 40006
#define IDM_HELP 40009

// The display control: a push button, so a click on it arrives as a command.
#define IDC_DISPLAY 201

// Keypad buttons: digits 300..309, hex digits A..F 310..315.
#define IDC_KEY_0 300
#define IDC_KEY_1 301
#define IDC_KEY_2 302
#define IDC_KEY_3 303
#define IDC_KEY_4 304
#define IDC_KEY_5 305
#define IDC_KEY_6 306
#define IDC_KEY_7 307
#define IDC_KEY_8 308
#define IDC_KEY_9 309
#define IDC_KEY_A 310
#define IDC_KEY_B 311
#define IDC_KEY_C 312
#define IDC_KEY_D 313
#define IDC_KEY_E 314
#define IDC_KEY_F 315
#define IDC_KEY_DEL 317
#define IDC_KEY_ENTER 318
#define IDC_KEY_ADD 319
#define IDC_KEY_SUBTRACT 320
#define IDC_KEY_MULTIPLY 321
#define IDC_KEY_DIVIDE 322
#define IDC_KEY_POINT 323
