#pragma once

#include <cstddef>
#include <string>

// A copy of a text, then zero bytes of padding and its terminating NUL, whose NUL is the last byte before a page
// that cannot be read: a reader that goes past the zeros faults there at once instead of reading on through
// whatever memory follows. For parsers that no sanitizer instruments (the system's libraries), whose over-reads
// would otherwise go unseen in every build. When the system gives no pages, the copy is an ordinary block with the
// same bytes.
class GuardedText {
public:
    GuardedText(const char* data, size_t size, size_t padding);
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;
    ~GuardedText();

    const char* GetText() const { return m_text; }
    // The copy ends at the unreadable page.
    bool IsGuarded() const { return m_pages != nullptr; }

private:
    void* m_pages = nullptr;
    size_t m_pagesSize = 0;
    std::string m_unguarded; // the copy when no pages could be had
    const char* m_text = nullptr;
};
