/*
 * Gives the list loader a stdio stream over bytes in memory, or the result of a failed open. The
 * stream's cookie is a heap Cursor that views the bytes without copying them; reads move it
 * forward, and closing the stream frees it.
 */
#include "web/list_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace web {

namespace {

// fmemopen refuses an empty buffer, and an empty list is still a list.
struct Cursor {
    std::string_view bytes;
    std::size_t pos = 0;
};

ssize_t ReadBytes(void* cookie, char* buffer, std::size_t size) {
    auto& cursor = *static_cast<Cursor*>(cookie);
    // Never reads past the end: with 10 bytes, pos 8 and size 4 it copies 2, and the next call
    // returns 0, which stdio takes as end of file.
    const std::size_t count = std::min(size, cursor.bytes.size() - cursor.pos);
    std::memcpy(buffer, cursor.bytes.data() + cursor.pos, count);
    cursor.pos += count;
    return static_cast<ssize_t>(count);
}

int CloseBytes(void* cookie) {
    delete static_cast<Cursor*>(cookie);
    return 0;
}

} // namespace

quiz::TOpenedFile OpenListBytes(std::string_view bytes) {
    quiz::TOpenedFile opened;
    auto* cursor = new Cursor{bytes};
    opened.file.reset(fopencookie(cursor, "rb", {ReadBytes, nullptr, nullptr, CloseBytes}));
    if (!opened.file) {
        // errno is saved before anything else can change it. Without a stream CloseBytes will not
        // run, so the cursor is freed here.
        opened.error = errno;
        delete cursor;
        return opened;
    }
    opened.size = bytes.size();
    return opened;
}

quiz::TOpenedFile MissingList() {
    quiz::TOpenedFile missing;
    missing.error = ENOENT;
    return missing;
}

} // namespace web
