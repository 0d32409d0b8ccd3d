// The framework's object layer: CObject with run-time classes and dynamic creation, CString,
// CStringArray, CFile and a minimal CArchive. Free of any window system: the cores and their
// tests use this header with the declarations of windows.h only (they call none of its
// functions).
#pragma once

#include <windows.h>

#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#define AFXAPI
#define afx_msg

typedef const char* LPCTSTR;
typedef char* LPTSTR;
typedef char TCHAR;

// An opaque iterator over a framework list (views of a document, templates of an application).
struct __POSITION;
typedef __POSITION* POSITION;

class CObject;
class CArchive;

// ---------------------------------------------------------------------------------------------
// Run-time classes.
//
// Every class declared with DECLARE_DYNAMIC/DECLARE_DYNCREATE owns one constant CRuntimeClass
// that names it and points to its base class's record, so the chain ends at CObject. The records
// are constant-initialised statics: they exist before any constructor of this program runs, and
// nobody ever frees them.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                    // 0xFFFF: the class has no serialisation schema
    CObject* (*m_pfnCreateObject)();   // null unless the class is dynamically creatable
    const CRuntimeClass* m_pBaseClass; // null only for CObject

    // A new object made with the class's default constructor, or null when the class is not
    // dynamically creatable. The caller owns the object and deletes it through CObject*.
    CObject* CreateObject() const;
    // True when this class is pBaseClass or derives from it (a class derives from itself).
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define _RUNTIME_CLASS(class_name) (&class_name::class##class_name)
// The record is constant; the framework's functions take CRuntimeClass* as the platform's do.
#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(_RUNTIME_CLASS(class_name)))

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                       \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), wSchema, \
                                                         pfnNew, _RUNTIME_CLASS(base_class_name)}; \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The root of the framework's classes: a virtual destructor, a run-time class and Serialize.
class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    // Writes the object to, or reads it from, an archive. CObject stores nothing.
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// ---------------------------------------------------------------------------------------------
// CString: a byte string that converts to a zero-terminated const char* for as long as the
// string is neither changed nor destroyed.
class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR psz) : m_str(psz ? psz : "") {}
    CString(LPCSTR pch, int nLength) : m_str(pch, pch + (nLength > 0 ? nLength : 0)) {}
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    operator LPCSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    // nIndex must lie in 0 .. GetLength() - 1.
    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);

    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR psz);
    CString& operator+=(char ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);

    // Byte-wise comparisons, letter case included.
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.m_str == (b ? b : ""); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    int Compare(LPCSTR psz) const;
    // Compares after folding ASCII letters to lower case.
    int CompareNoCase(LPCSTR psz) const;

    // Out-of-range counts are clamped to the string, as the platform's CString does.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    // Position of the first ch or substring at or after nStart, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    // Position of the first character of this string that occurs in pszCharSet, or -1.
    int FindOneOf(LPCSTR pszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();

    // printf-style formatting into this string (no length limit).
    void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // Loads string resource nID of the program; FALSE (and the string unchanged) when there
    // is none. Defined by the window part of the framework, which owns the resources.
    BOOL LoadString(UINT nID);

    // Direct access for C functions that fill a buffer: GetBuffer returns room for at least
    // nMinBufLength characters plus the terminator; ReleaseBuffer ends the access and sets the
    // length (to the terminator's position when nNewLength is -1).
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};

// ---------------------------------------------------------------------------------------------
// CStringArray: an ordered array of CStrings indexed from 0.
class CStringArray : public CObject {
    DECLARE_DYNAMIC(CStringArray)
public:
    CStringArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    // Grows (with empty strings) or shrinks the array to nNewSize elements.
    void SetSize(INT_PTR nNewSize);

    // Element access: nIndex must lie in 0 .. GetSize() - 1.
    const CString& GetAt(INT_PTR nIndex) const;
    void SetAt(INT_PTR nIndex, LPCSTR newElement);
    CString& ElementAt(INT_PTR nIndex);
    const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    CString& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Appends a copy at the end and returns its index.
    INT_PTR Add(LPCSTR newElement);
    INT_PTR Add(const CString& newElement);
    void InsertAt(INT_PTR nIndex, LPCSTR newElement);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    // Removes every element and releases the storage.
    void RemoveAll();

    void Serialize(CArchive& ar) override;

private:
    std::vector<CString> m_items;
};

// ---------------------------------------------------------------------------------------------
// CFile: a binary file through the C library. The framework's document commands use it to
// open, create and write the files the user picks.
class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        shareExclusive = 0x0010,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };

    CFile() = default;
    ~CFile() override;

    // Opens pszFileName, only when it is a regular file, and without waiting; FALSE when the
    // system refuses or the name is something else (errno tells why: EISDIR for a folder, ENXIO
    // for a pipe, socket or device). With modeCreate the file is created or emptied (once it is
    // known to be a regular file), otherwise it must exist.
    virtual BOOL Open(LPCSTR pszFileName, UINT nOpenFlags);
    virtual void Close();
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes nCount bytes; FALSE when the C library could not write them all.
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    // Flushes buffered data to the file; FALSE on a write error.
    virtual BOOL Flush();
    BOOL IsOpen() const { return m_pStream != nullptr; }
    const CString& GetFilePath() const { return m_strFileName; }

private:
    std::FILE* m_pStream = nullptr;
    CString m_strFileName;
};

// The framework's message for a file that could not be opened (bSaving FALSE) or written: the
// program's string for the cause (ids 61857 to 61873, with the framework's own words when the
// program has none), with pathName in place of "%1". The cause comes from the C library's errno
// (CFile) or from the platform's GetLastError code (profile files); causes it does not know get
// the generic message.
CString AfxFileErrorText(LPCSTR pathName, int nErrno, BOOL bSaving);
CString AfxOsFileErrorText(LPCSTR pathName, DWORD dwOsError, BOOL bSaving);

// The program's name from its executable's path: the file's name without its folder (after the
// last slash or backslash) and without a ".exe" extension in any case ("C:\Tools\QOREN2.EXE" and
// "/usr/bin/QOREN2" both give "QOREN2").
CString AfxModuleBaseName(LPCSTR path);

// ---------------------------------------------------------------------------------------------
// CArchive: the stream a document's Serialize writes to or reads from. The archive does not own
// its file; the caller opens the file before and closes it after the archive.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    CFile* GetFile() const { return m_pFile; }

    void Write(const void* lpBuf, UINT nCount);
    UINT Read(void* lpBuf, UINT nCount);
    // Ends the archive: flushes what was stored. FALSE when the file reported a write error.
    BOOL Close();

private:
    CFile* m_pFile;
    UINT m_nMode;
    BOOL m_bWriteFailed = FALSE;
};
