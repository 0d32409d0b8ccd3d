/*
 * Edits the pending entry held as a NUL-terminated text in EntryLine's fixed buffer: clear it,
 * append or remove one character, and filter typed characters.
 */
#include "rivomat.h"

#include <cstring>

void entry_clear(EntryLine& entry) {
    entry.text[0] = '\0';
}

bool entry_append(EntryLine& entry, char c) {
    std::size_t length = std::strlen(entry.text);
    // Leaves a byte for the NUL, so an N-byte buffer holds N - 1 characters; false means nothing
    // changed.
    if (length + 1 >= sizeof entry.text)
        return false;
    entry.text[length] = c;
    entry.text[length + 1] = '\0';
    return true;
}

void entry_backspace(EntryLine& entry) {
    std::size_t length = std::strlen(entry.text);
    if (length > 0)
        entry.text[length - 1] = '\0';
}

bool entry_accepts(WPARAM c) {
    // Explicit ranges: the classification must not depend on the process locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}
