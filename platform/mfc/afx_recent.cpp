// The recent-file list: newest first, without repeats, kept in a private profile.
#include "afxrecent.h"

#include "windows.h"

#include <string>

// A negative size becomes zero, and then Add stores nothing.
CRecentFileList::CRecentFileList(LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_arrNames(static_cast<size_t>(nSize > 0 ? nSize : 0)) {}

void CRecentFileList::Add(LPCSTR lpszPathName) {
    if (m_arrNames.empty() || lpszPathName == nullptr || lpszPathName[0] == '\0') {
        return;
    }
    size_t i = 0;
    // The search stops at the last slot, so a new name pushes the last entry out. With [A,B,C,D],
    // adding C gives [C,A,B,D], and adding E gives [E,A,B,C].
    while (i + 1 < m_arrNames.size() && !(m_arrNames[i] == lpszPathName)) {
        ++i;
    }
    // Everything above the old place (or the last entry) moves down by one.
    for (; i > 0; --i) {
        m_arrNames[i] = m_arrNames[i - 1];
    }
    m_arrNames[0] = lpszPathName;
}

void CRecentFileList::ReadList(LPCSTR lpszProfile) {
    size_t next = 0;
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        m_arrNames[i].Empty();
    }
    // Entries are numbered from 1 by the format. Empty or missing ones are skipped and later ones
    // move up, so gaps close. Values longer than 4095 characters are cut.
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, static_cast<int>(i + 1));
        char value[4096] = {};
        GetPrivateProfileStringA(m_strSectionName, entry, "", value, sizeof value, lpszProfile);
        if (value[0] != '\0') {
            m_arrNames[next++] = value;
        }
    }
    // This snapshot is what IsChanged compares against.
    m_arrRead = m_arrNames;
}

BOOL CRecentFileList::IsChanged() const {
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        // Slots beyond the snapshot are compared with an empty string.
        if (!(m_arrNames[i] == (i < m_arrRead.size() ? m_arrRead[i] : CString()))) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CRecentFileList::WriteList(LPCSTR lpszProfile) const {
    std::string entries;
    int n = 0;
    for (const CString& name : m_arrNames) {
        if (name.IsEmpty()) {
            continue;
        }
        CString entry;
        // Empty slots are skipped and the entries are renumbered from 1. Each "key=value" ends
        // with a NUL, and c_str's own NUL ends the block.
        entry.Format(m_strEntryFormat, ++n);
        entries += entry.str() + "=" + name.str();
        entries += '\0';
    }
    if (n == 0) {
        // With no names, a null key deletes the whole section.
        return WritePrivateProfileStringA(m_strSectionName, nullptr, nullptr, lpszProfile);
    }
    return WritePrivateProfileSectionA(m_strSectionName, entries.c_str(), lpszProfile);
}
