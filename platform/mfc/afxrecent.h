// The recent-file list kept in a private profile: needs no window system, so it belongs to
// mfc_core (afxext.h includes it for the application class).
#pragma once

#include "afx.h"

#include <vector>

class CRecentFileList {
public:
    CRecentFileList(LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
    // Puts a path at the head; an equal path further down moves up instead of repeating.
    void Add(LPCSTR lpszPathName);
    void ReadList(LPCSTR lpszProfile);
    // TRUE when the list differs from what ReadList read (or, before any read, is not empty):
    // there is something the profile does not hold yet.
    BOOL IsChanged() const;
    // Replaces the section with the non-empty entries, as File1 onward, in one write of the
    // profile (none when nothing changes); without entries the section is deleted. FALSE when
    // the profile could not be written (the cause in GetLastError; the old file stays).
    BOOL WriteList(LPCSTR lpszProfile) const;
    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }

private:
    CString m_strSectionName;
    CString m_strEntryFormat;
    std::vector<CString> m_arrNames;
    std::vector<CString> m_arrRead; // as ReadList left it
};
