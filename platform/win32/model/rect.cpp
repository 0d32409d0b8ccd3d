// Rectangle helpers; free of the toolkit.
#include "windows.h"

#include <algorithm>
#include <cstdint>

// The corners are stored as given; left above right is kept, and IsRectEmpty then reports the
// rectangle empty.
BOOL WINAPI SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT r) {
    return SetRect(r, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

// A negative dx or dy shrinks the rectangle and can turn it inside out.
BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left -= dx;
    r->top -= dy;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left += dx;
    r->top += dy;
    r->right += dx;
    r->bottom += dy;
    return TRUE;
}

// A null pointer, zero width or zero height all count as empty.
BOOL WINAPI IsRectEmpty(const RECT* r) {
    return !r || r->right <= r->left || r->bottom <= r->top;
}

// Example: (0,0,10,10) and (5,5,20,20) give (5,5,10,10); rectangles that do not overlap give a
// zeroed result and FALSE.
BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// An empty operand is ignored; when both are empty the result is a copy of b and the call returns
// FALSE.
BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

// Right and bottom are outside: (10,5) is not in (0,0,10,10), while (0,0) is.
BOOL WINAPI PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

// The 64-bit product cannot overflow for any int inputs; a zero denominator or a result outside
// int gives -1.
int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t divisor = denominator;
    // The sign moves onto the product so the rounding below only deals with a positive divisor:
    // MulDiv(7, 1, -2) works as -7 over 2.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Rounded half away from zero, as the platform does.
    std::int64_t result =
        product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    // Example: MulDiv(7, 1, 2) gives (7 + 1) / 2 = 4 and MulDiv(-7, 1, 2) gives -4.
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
