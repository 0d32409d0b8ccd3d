// Run-time classes, CString, CStringArray, CFile and CArchive.
#include "afx.h"
#include "afx_os.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cerrno>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// Run-time classes

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

// Walks from the object's own run-time class up its base chain, so an object counts as a kind of
// its own class and of every base. A null pClass gives FALSE, because the walk stops at null
// before comparing.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

// A class entered without a creation function gives nullptr instead of an object, as CObject's own
// entry does, so callers must check the result.
CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Compares descriptor addresses, not names, so two descriptors with the same name but different
// addresses never match. The chain ends at CObject, whose base is nullptr.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass) {
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// CString

CString& CString::operator=(LPCSTR psz) {
    // A null pointer becomes the empty string rather than reaching std::string, where constructing
    // from null is undefined.
    m_str = psz ? psz : "";
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const {
    // The index must lie in [0, GetLength() - 1]; the terminating character cannot be read here.
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCSTR psz) {
    // A null pointer appends nothing.
    if (psz) {
        m_str += psz;
    }
    return *this;
}

CString& CString::operator+=(char ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCSTR psz) const {
    // Null compares as the empty string. The order is strcmp's byte order, so "B" sorts before
    // "a".
    return std::strcmp(m_str.c_str(), psz ? psz : "");
}

// Keeps the text after the last '/' or '\\' and drops a trailing .exe in any letter case:
// "C:\\app\\Tool.EXE" gives "Tool". The length must exceed 4, so a name that is only ".exe" stays
// whole.
CString AfxModuleBaseName(LPCSTR path) {
    const char* name = path != nullptr ? path : "";
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    CString base = name;
    const int length = base.GetLength();
    if (length > 4 && base.Right(4).CompareNoCase(".exe") == 0) {
        base = base.Left(length - 4);
    }
    return base;
}

// Folds only ASCII A-Z to lower case, so bytes above 127 compare by their unsigned value. The loop
// ends at the first difference or at the shared terminator.
int CString::CompareNoCase(LPCSTR psz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b) {
        int ca = (*a >= 'A' && *a <= 'Z') ? *a + ('a' - 'A') : *a;
        int cb = (*b >= 'A' && *b <= 'Z') ? *b + ('a' - 'A') : *b;
        if (ca != cb || ca == 0) {
            return ca - cb;
        }
    }
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

// Clamps instead of failing: the start into [0, length] and the count into what remains. For
// "abcde", Mid(3, 10) gives "de" and Mid(-2, 2) gives "ab".
CString CString::Mid(int nFirst, int nCount) const {
    nFirst = std::clamp(nFirst, 0, GetLength());
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.c_str() + nFirst, nCount);
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

// Right(10) of "abc" clamps the count to 3 and returns the whole string; a negative count gives an
// empty string.
CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

// A start equal to the length is allowed and finds nothing; a negative start or one beyond the
// length returns -1 without searching.
int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart > GetLength()) {
        return -1;
    }
    size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// An empty pszSub is found at nStart itself, since std::string::find matches an empty needle at
// its start position.
int CString::Find(LPCSTR pszSub, int nStart) const {
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength()) {
        return -1;
    }
    size_t pos = m_str.find(pszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR pszCharSet) const {
    size_t pos = m_str.find_first_of(pszCharSet ? pszCharSet : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Changes only ASCII letters and ignores the C locale, so bytes of other encodings are kept as
// they are.
void CString::MakeUpper() {
    for (char& c : m_str) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - ('a' - 'A'));
        }
    }
}

void CString::MakeLower() {
    for (char& c : m_str) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
}

// The six characters the C locale's isspace accepts, tested directly so that no locale setting
// changes them.
static bool IsTrimmedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void CString::TrimLeft() {
    size_t n = 0;
    while (n < m_str.size() && IsTrimmedSpace(m_str[n])) {
        ++n;
    }
    m_str.erase(0, n);
}

void CString::TrimRight() {
    while (!m_str.empty() && IsTrimmedSpace(m_str.back())) {
        m_str.pop_back();
    }
}

// Formats twice. The first vsnprintf, given a null buffer, only measures, and it runs on a copy
// because a consumed va_list cannot be reused. The second writes n characters plus the terminator,
// which resize then drops. A format error (n < 0) leaves the string empty.
void CString::Format(LPCSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        std::string buf(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(buf.data(), buf.size(), pszFormat, args);
        buf.resize(static_cast<size_t>(n));
        m_str = std::move(buf);
    }
    va_end(args);
}

// Grows the string to nMinBufLength only when that is larger, with new bytes zero, and never
// shrinks it. Call ReleaseBuffer after writing so the length matches the text.
LPSTR CString::GetBuffer(int nMinBufLength) {
    size_t need = static_cast<size_t>(std::max(nMinBufLength, GetLength()));
    m_str.resize(need);
    return m_str.data();
}

// A negative length means up to the first zero byte, and a larger length is cut to the buffer's
// size, so this can shorten the string but never lengthen it. Example: a 10-byte buffer holding
// "abc" and then zeros, with -1, gives length 3.
void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    }
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

// ---------------------------------------------------------------------------------------------
// CStringArray

IMPLEMENT_DYNAMIC(CStringArray, CObject)

void CStringArray::SetSize(INT_PTR nNewSize) {
    // Growing adds empty strings.
    ASSERT(nNewSize >= 0);
    m_items.resize(static_cast<size_t>(nNewSize));
}

const CString& CStringArray::GetAt(INT_PTR nIndex) const {
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    return m_items[static_cast<size_t>(nIndex)];
}

void CStringArray::SetAt(INT_PTR nIndex, LPCSTR newElement) {
    ElementAt(nIndex) = newElement;
}

CString& CStringArray::ElementAt(INT_PTR nIndex) {
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    return m_items[static_cast<size_t>(nIndex)];
}

INT_PTR CStringArray::Add(LPCSTR newElement) {
    return Add(CString(newElement));
}

INT_PTR CStringArray::Add(const CString& newElement) {
    m_items.push_back(newElement);
    return GetSize() - 1;
}

// An index past the end first pads the array with empty strings up to nIndex. InsertAt(5, "x") on
// 2 elements gives 6 elements, with "x" last.
void CStringArray::InsertAt(INT_PTR nIndex, LPCSTR newElement) {
    ASSERT(nIndex >= 0);
    if (nIndex > GetSize()) {
        SetSize(nIndex);
    }
    m_items.insert(m_items.begin() + nIndex, CString(newElement));
}

void CStringArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
}

void CStringArray::RemoveAll() {
    // shrink_to_fit also asks the vector to release its storage.
    m_items.clear();
    m_items.shrink_to_fit();
}

void CStringArray::Serialize(CArchive& ar) {
    // The array's own format: a count, then each string's length and bytes.
    if (ar.IsStoring()) {
        // Counts and lengths are written as raw DWORDs in the machine's byte order.
        DWORD n = static_cast<DWORD>(m_items.size());
        ar.Write(&n, sizeof n);
        for (const CString& s : m_items) {
            DWORD len = static_cast<DWORD>(s.GetLength());
            ar.Write(&len, sizeof len);
            ar.Write(static_cast<LPCSTR>(s), len);
        }
    } else {
        // Loading starts from an empty array. A short read stops early, keeps the strings read so
        // far, and reports nothing to the caller.
        RemoveAll();
        DWORD n = 0;
        if (ar.Read(&n, sizeof n) != sizeof n) {
            return;
        }
        for (DWORD i = 0; i < n; ++i) {
            DWORD len = 0;
            if (ar.Read(&len, sizeof len) != sizeof len) {
                return;
            }
            std::string text(len, '\0');
            if (ar.Read(text.data(), len) != len) {
                return;
            }
            // Add takes the text through c_str(), so a stored string containing a zero byte reads
            // back cut at that byte.
            Add(text.c_str());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// CFile and CArchive

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::~CFile() {
    // Closes any stream that is still open.
    Close();
}

// Closes any earlier stream first. modeCreate truncates ("wb", or "w+b" with modeReadWrite) unless
// modeNoTruncate asks to append ("ab"). Without modeCreate, any write flag opens an existing file
// for update ("r+b"), which fails if the file is missing; otherwise the file opens read-only.
BOOL CFile::Open(LPCSTR pszFileName, UINT nOpenFlags) {
    Close();
    const char* mode = "rb";
    if (nOpenFlags & modeCreate) {
        mode = (nOpenFlags & modeNoTruncate) ? "ab" : ((nOpenFlags & modeReadWrite) ? "w+b" : "wb");
    } else if (nOpenFlags & (modeWrite | modeReadWrite)) {
        mode = "r+b";
    }
    m_pStream = AfxOsOpenFile(pszFileName, mode);
    if (m_pStream == nullptr) {
        return FALSE;
    }
    m_strFileName = pszFileName;
    return TRUE;
}

void CFile::Close() {
    if (m_pStream) {
        std::fclose(m_pStream);
        // Resetting the pointer lets Close run again, from the destructor or from Open, without
        // closing the stream twice.
        m_pStream = nullptr;
    }
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_pStream == nullptr || nCount == 0) {
        return 0;
    }
    // Fewer bytes than nCount means end of file or an error.
    return static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_pStream));
}

BOOL CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_pStream == nullptr) {
        return FALSE;
    }
    // A zero-byte write succeeds without touching the stream; otherwise every byte must be
    // accepted.
    return nCount == 0 || std::fwrite(lpBuf, 1, nCount, m_pStream) == nCount;
}

BOOL CFile::Flush() {
    return m_pStream != nullptr && std::fflush(m_pStream) == 0;
}

void CArchive::Write(const void* lpBuf, UINT nCount) {
    ASSERT(IsStoring());
    // Failures are recorded rather than returned: a missing file or a short write sets
    // m_bWriteFailed, which Close reports.
    if (m_pFile == nullptr || !m_pFile->Write(lpBuf, nCount)) {
        m_bWriteFailed = TRUE;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nCount) {
    ASSERT(IsLoading());
    return m_pFile ? m_pFile->Read(lpBuf, nCount) : 0;
}

BOOL CArchive::Close() {
    // Flushing a storing archive makes bytes that fail to reach the file count as a failure too.
    // The result is FALSE if any write since the archive began failed.
    if (IsStoring() && m_pFile != nullptr && !m_pFile->Flush()) {
        m_bWriteFailed = TRUE;
    }
    return !m_bWriteFailed;
}
