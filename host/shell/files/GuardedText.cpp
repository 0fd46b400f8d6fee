/*
 * Places a copy of a text so that its terminating zero is the last byte before a page that cannot
 * be accessed. A read that runs past the end then faults at once.
 */
#include "host/shell/files/GuardedText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

GuardedText::GuardedText(const char* data, size_t size, size_t padding)
{
    const size_t bytes = size + padding + 1;
    const long pageSize = sysconf(_SC_PAGESIZE);
    const size_t page = pageSize > 0 ? size_t(pageSize) : 4096;
    // Rounds up to whole pages: size 10 and padding 5 need 16 bytes, so with 4096-byte pages one
    // page is readable and the text starts at 4080.
    const size_t readable = (bytes + page - 1) / page * page;
    void* pages = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages != MAP_FAILED && mprotect(static_cast<char*>(pages) + readable, page, PROT_NONE) != 0) {
        munmap(pages, readable + page);
        pages = MAP_FAILED;
    }
    if (pages == MAP_FAILED) {
        m_unguarded.assign(data, size);
        m_unguarded.append(padding, '\0');
        m_text = m_unguarded.c_str();
        return;
    }
    m_pages = pages;
    m_pagesSize = readable + page;
    // Fresh anonymous pages are zero: the padding and the NUL are there already.
    char* text = static_cast<char*>(pages) + readable - bytes;
    if (size)
        std::memcpy(text, data, size);
    m_text = text;
}

GuardedText::~GuardedText()
{
    if (m_pages)
        munmap(m_pages, m_pagesSize);
}
